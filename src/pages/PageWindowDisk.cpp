// The page and its file on disk: a file another program changed is never
// written over unasked, a page without edits follows the file, and a
// removed file is told of once.
#include "pages/PageDiskWatch.h"
#include "pages/PageHost.h"
#include "pages/PageWindow.h"
#include "desktop/Beep.h"
#include "desktop/Errors.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

using Change = FileIdentity::Change;

PageWindow::DiskVerdict PageWindow::reviewDiskBeforeWrite(bool userSave)
{
    if (m_fileName.isEmpty())
        return DiskVerdict::Write;
    FileIdentity now;
    switch (m_diskWatch->check(&now)) {
    case Change::None: return DiskVerdict::Write;
    case Change::Missing:
        // A save the user asked for writes the file again; a save on the
        // way to a compile does so only once the user knows.
        if (userSave || m_removalTold)
            return DiskVerdict::Write;
        tellRemoved();
        return DiskVerdict::Cancel;
    case Change::Changed: break;
    }
    if (!m_editor->isModified()) {
        reloadFromDisk();
        return DiskVerdict::UpToDate;
    }
    return askAboutOutsideChange(now);
}

void PageWindow::reviewDisk()
{
    if (m_fileName.isEmpty() || m_reviewing || m_closing || m_destroyed || (m_host && m_host->isClosing()))
        return;
    FileIdentity now;
    const Change change = m_diskWatch->check(&now);
    if (change == Change::None) {
        if (now.exists())
            m_removalTold = false;
        return;
    }
    if (change == Change::Changed && !m_editor->isModified()) {
        reloadFromDisk();
        return;
    }
    // A question waits until the user looks at this page, in this window.
    const bool userHere = isVisible() && window()->isActiveWindow() && !QApplication::activeModalWidget();
    if (change == Change::Missing) {
        // The page holds the only copy now: closing must ask.
        if (!m_removalTold)
            m_editor->setModified(true);
        if (!m_removalTold && userHere)
            tellRemoved();
        return;
    }
    if (userHere && !now.sameState(m_changeAnswered))
        askAboutOutsideChange(now);
}

PageWindow::DiskVerdict PageWindow::askAboutOutsideChange(const FileIdentity &now)
{
    m_reviewing = true;
    activate();
    messageBeep(BeepKind::Question);
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(),
                    QStringLiteral("%1 was changed by another program.").arg(title()), QMessageBox::NoButton, window());
    box.setObjectName(QStringLiteral("outsideChangeBox"));
    box.setInformativeText(QStringLiteral("Reload it and lose your edits, or keep your text?"));
    QPushButton *reload = box.addButton(QStringLiteral("Reload"), QMessageBox::DestructiveRole);
    QPushButton *keep = box.addButton(QStringLiteral("Keep Mine"), QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Cancel);
    box.exec();
    m_reviewing = false;
    m_changeAnswered = now;
    if (box.clickedButton() == reload) {
        reloadFromDisk();
        return DiskVerdict::UpToDate;
    }
    if (box.clickedButton() == keep) {
        // The next save writes over the file as it is now, unasked.
        m_diskWatch->setBaseline(m_fileName, now);
        return DiskVerdict::Write;
    }
    return DiskVerdict::Cancel;
}

void PageWindow::tellRemoved()
{
    m_removalTold = true;
    m_editor->setModified(true);
    m_reviewing = true;
    activate();
    QMessageBox box(
        QMessageBox::Warning, QApplication::applicationDisplayName(),
        QStringLiteral("%1 was deleted or moved by another program. Save it to keep the text.").arg(title()),
        QMessageBox::Ok, window());
    box.setObjectName(QStringLiteral("fileRemovedBox"));
    box.exec();
    m_reviewing = false;
}

void PageWindow::reloadFromDisk()
{
    const BufferCoord caret = m_editor->caretPosition();
    try {
        readFileIntoEditor();
    } catch (const std::exception &e) {
        // The page keeps its text, and closing asks for it.
        m_editor->setModified(true);
        showErrorBox(QString::fromLocal8Bit(e.what()));
        return;
    }
    const int line = std::clamp(caret.line, 1, std::max(1, m_editor->lineCount()));
    const int length = int(m_editor->line(line - 1).size());
    m_editor->setCaretPosition(BufferCoord{std::clamp(caret.column, 1, length + 1), line});
    if (m_host)
        m_host->setStatusText(QStringLiteral("Reloaded %1: changed by another program").arg(title()));
}

bool PageWindow::saveForCompile()
{
    if (m_fileName.isEmpty()) {
        saveFileAs();
        return true;
    }
    switch (reviewDiskBeforeWrite(false)) {
    case DiskVerdict::Cancel: return false;
    case DiskVerdict::UpToDate: return true;
    case DiskVerdict::Write: break;
    }
    // A file that holds what the page shows is not written again; the
    // banner put on top at load must reach it, or the compiler's line
    // numbers would not match the page's.
    if (m_editor->isModified() || m_bannerUnsaved || !FileIdentity::read(m_fileName).exists())
        writeToDisk();
    return true;
}

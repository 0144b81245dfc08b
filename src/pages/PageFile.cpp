#include "pages/PageFile.h"

#include "pages/Colourings.h"
#include "pages/PageDiskWatch.h"
#include "desktop/Errors.h"
#include "editor/EditorControl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

using Change = FileIdentity::Change;

namespace {
bool folderExists(const QString &dir) { return !dir.isEmpty() && QFileInfo(dir).isDir(); }

void enterFolder(const QString &dir)
{
    if (!QDir::setCurrent(dir))
        throw InOutError(PageFile::tr("Cannot enter folder \"%1\".").arg(dir));
}

// SQL comments begin with two dashes; Pascal, C/C++ and plain text take //.
QString commentPrefix(const QString &fileName, const Colourings *colourings)
{
    if (colourings && colourings->highlighterForFile(fileName) == &colourings->sqlHighlighter())
        return QStringLiteral("--");
    return QStringLiteral("//");
}
} // namespace

PageFile::PageFile(EditorControl *editor, FileWatchHub *hub, Questions *questions, const Colourings *colourings,
                   QObject *parent)
    : QObject(parent), m_editor(editor), m_questions(questions), m_colourings(colourings),
      m_diskWatch(new PageDiskWatch(hub, this))
{
}

PageFile::~PageFile() = default;

const TextFileFormat &PageFile::format() const { return m_editor->fileFormat(); }

void PageFile::setFileName(const QString &fileName)
{
    m_fileName = fileName;
    m_linkText = linkTextOf(fileName);
}

QString PageFile::baseName() const { return m_fileName.mid(m_fileName.lastIndexOf(QLatin1Char('/')) + 1); }

// The banner -----------------------------------------------------------------

QString PageFile::bannerMark() { return QStringLiteral("Korvane IDE"); }

QString PageFile::bannerLine(const QString &fileName, const Colourings *colourings)
{
    return commentPrefix(fileName, colourings) + QStringLiteral(" Korvane IDE ver. 1.0");
}

QString PageFile::separatorLine(const QString &fileName, const Colourings *colourings)
{
    return commentPrefix(fileName, colourings) + QStringLiteral(" ") + QString(60, QLatin1Char('-'));
}

int PageFile::unsavedBannerLines() const
{
    if (m_editor->lineCount() < 2 || !m_editor->line(0).contains(bannerMark()))
        return 0;
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray first = file.readLine(4096);
    return first.contains(bannerMark().toUtf8()) ? 0 : 2;
}

// Reading --------------------------------------------------------------------

void PageFile::load(const QString &fileName, bool withBanner)
{
    setFileName(fileName);
    m_withBanner = withBanner;
    const QFileInfo fi(fileName);
    if (!fileName.isEmpty() && fi.isFile()) {
        m_folder = fi.absolutePath();
        if (folderExists(m_folder))
            enterFolder(m_folder);
        readIntoEditor();
    } else {
        if (folderExists(m_folder))
            enterFolder(m_folder);
        m_editor->clearLines();
        // A name without a file: the file that later appears there is
        // another program's.
        m_diskWatch->setBaseline(fileName, FileIdentity::read(fileName));
    }
}

void PageFile::readIntoEditor()
{
    QString error;
    FileIdentity identity;
    QByteArray utf8;
    TextFileFormat format;
    if (!readTextFile(m_fileName, utf8, format, error, &identity))
        throw InOutError(error);
    // A file that does not carry the mark in its first line gets the
    // banner; it reaches the disk only with the next save.
    const char *begin = utf8.constData();
    const char *lineEnd = std::find_if(begin, begin + utf8.size(), [](char c) { return c == '\n' || c == '\r'; });
    const QString first = QString::fromUtf8(begin, lineEnd - begin);
    m_bannerUnsaved = m_withBanner && !first.contains(bannerMark());
    QStringList banner;
    if (m_bannerUnsaved)
        banner << bannerLine(m_fileName, m_colourings) << separatorLine(m_fileName, m_colourings);
    m_editor->loadText(utf8, format, banner);
    m_diskWatch->setBaseline(m_fileName, identity);
    m_linkText = linkTextOf(m_fileName);
    m_removalTold = false;
}

void PageFile::restore(const QString &fileName, const QByteArray &bytes, const TextFileFormat &format)
{
    setFileName(fileName);
    if (!fileName.isEmpty())
        m_folder = QFileInfo(fileName).absolutePath();
    m_editor->restoreText(bytes, format);
    // The restored text is meant to replace the file as it is now.
    m_diskWatch->setBaseline(fileName, FileIdentity::read(fileName));
}

// Writing --------------------------------------------------------------------

bool PageFile::save()
{
    switch (reviewBeforeWrite(true)) {
    case Verdict::Cancel: return false;
    case Verdict::UpToDate: return true;
    case Verdict::Write: break;
    }
    return write();
}

bool PageFile::write(FolderSync folderSync)
{
    TextFileFormat format = m_editor->fileFormat();
    // Only the whole file can change its encoding, and only when asked.
    if (!fitsTextFormat(m_editor->bytes(), format)) {
        if (!m_questions || !m_questions->askConvertToUtf8())
            return false;
        format.latin1 = false;
    }
    // Another program may have put a link in the file's place: a save would
    // reach the file it leads to (another's, or outside the folder).
    LinkHandling links = LinkHandling::WriteThrough;
    const QString linkNow = linkTextOf(m_fileName);
    if (!linkNow.isEmpty() && linkNow != m_linkText) {
        switch (m_questions ? m_questions->askAboutLink(linkNow) : Questions::LinkChange::Cancel) {
        case Questions::LinkChange::Cancel: return false;
        case Questions::LinkChange::ReplaceLink: links = LinkHandling::ReplaceLink; break;
        case Questions::LinkChange::WriteThrough: break;
        }
    }
    QString error;
    FileIdentity written;
    // A failed write leaves the old file whole and the page modified.
    if (!writeTextFile(m_fileName, m_editor->bytes(), format, error, &written, links, folderSync)) {
        m_writeFailed = true;
        emit writeFailed();
        if (m_questions)
            m_questions->showError(tr("Cannot save file \"%1\". %2.").arg(m_fileName, error));
        return false;
    }
    m_writeFailed = false;
    m_editor->setFileFormat(format);
    m_diskWatch->setBaseline(m_fileName, written);
    m_linkText = linkTextOf(m_fileName);
    m_removalTold = false;
    m_bannerUnsaved = false;
    m_editor->setModified(false);
    return true;
}

bool PageFile::saveForCompile()
{
    switch (reviewBeforeWrite(false)) {
    case Verdict::Cancel: return false;
    case Verdict::UpToDate: return true;
    case Verdict::Write: break;
    }
    // A file that holds what the page shows is not written again; the
    // banner put on top at load must reach it, or the compiler's line
    // numbers would not match the page's. The compiler waits for the save:
    // the folder reaches the disk while it runs.
    if (m_editor->isModified() || m_bannerUnsaved || !FileIdentity::read(m_fileName).exists())
        write(FolderSync::InBackground);
    return true;
}

// The file on disk -------------------------------------------------------------

PageFile::Verdict PageFile::reviewBeforeWrite(bool userSave)
{
    if (m_fileName.isEmpty())
        return Verdict::Write;
    FileIdentity now;
    switch (m_diskWatch->check(&now)) {
    case Change::None: return Verdict::Write;
    case Change::Missing:
        // A save the user asked for writes the file again; a save on the
        // way to a compile does so only once the user knows.
        if (userSave || m_removalTold)
            return Verdict::Write;
        tellRemoved();
        return Verdict::Cancel;
    case Change::Changed: break;
    }
    if (!m_editor->isModified()) {
        reloadFromDisk();
        return Verdict::UpToDate;
    }
    return askAboutOutsideChange(now);
}

void PageFile::review(bool userHere)
{
    if (m_fileName.isEmpty() || m_reviewing)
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

PageFile::Verdict PageFile::askAboutOutsideChange(const FileIdentity &now)
{
    m_reviewing = true;
    const auto answer = m_questions ? m_questions->askAboutOutsideChange() : Questions::OutsideChange::Cancel;
    m_reviewing = false;
    m_changeAnswered = now;
    switch (answer) {
    case Questions::OutsideChange::Reload: reloadFromDisk(); return Verdict::UpToDate;
    case Questions::OutsideChange::KeepMine:
        // The next save writes over the file as it is now, unasked.
        m_diskWatch->setBaseline(m_fileName, now);
        return Verdict::Write;
    case Questions::OutsideChange::Cancel: break;
    }
    return Verdict::Cancel;
}

void PageFile::tellRemoved()
{
    m_removalTold = true;
    m_editor->setModified(true);
    m_reviewing = true;
    if (m_questions)
        m_questions->tellRemoved();
    m_reviewing = false;
}

void PageFile::reloadFromDisk()
{
    const BufferCoord caret = m_editor->caretPosition();
    try {
        readIntoEditor();
    } catch (const std::exception &e) {
        // The page keeps its text, and closing asks for it.
        m_editor->setModified(true);
        if (m_questions)
            m_questions->showError(QString::fromLocal8Bit(e.what()));
        return;
    }
    const int line = std::clamp(caret.line, 1, std::max(1, m_editor->lineCount()));
    const int length = int(m_editor->line(line - 1).size());
    m_editor->setCaretPosition(BufferCoord{std::clamp(caret.column, 1, length + 1), line});
    if (m_questions)
        m_questions->setStatusText(tr("Reloaded %1: changed by another program").arg(baseName()));
}

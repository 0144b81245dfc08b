/*
 * Fills the recent files menu from m_recentFiles when it is shown, and opens the chosen entry in a
 * page. Item i, counted from 1, stands for list position i - 1 in both directions.
 */
#include "app/MainWindow.h"

#include "pages/RecentFiles.h"

#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>

void MainWindow::onFileMenuShown() { m_recentFilesMenu->setEnabled(m_recentFiles->count() > 0); }

void MainWindow::onRecentFilesMenuShown()
{
    for (int i = 1; i <= 5; ++i) {
        QAction *item = m_recentFileItems[size_t(i - 1)];
        // A slot may hold no action; its list entry is then not shown.
        if (!item)
            continue;
        const QString entry = m_recentFiles->file(i - 1);
        item->setVisible(!entry.isEmpty());
        // A file name's ampersand is text, not an access key.
        QString caption = entry;
        item->setText(caption.replace(QLatin1Char('&'), QLatin1String("&&")));
    }
}

void MainWindow::openRecentFile(QAction *sender)
{
    for (int i = 1; i <= 5; ++i) {
        if (sender != m_recentFileItems[size_t(i - 1)])
            continue;
        // A copy of the name, so it stays valid when the list changes below.
        const QString entry = m_recentFiles->file(i - 1);
        if (entry.isEmpty())
            continue;
        // A listed file that is gone does not open as an empty page.
        if (!QFileInfo(entry).isFile()) {
            QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(),
                            tr("%1 no longer exists. Remove it from the recent files?").arg(entry),
                            QMessageBox::Yes | QMessageBox::No, this);
            box.setObjectName(QStringLiteral("recentFileMissingBox"));
            box.setDefaultButton(QMessageBox::Yes);
            // Any answer but Yes, closing the box included, keeps the entry.
            if (box.exec() == QMessageBox::Yes)
                m_recentFiles->remove(entry);
            return;
        }
        openFileInPage(entry);
    }
}

/*
 * Keeps the recent-files menu in step with the command module's list: showing the File menu
 * enables the submenu, showing the submenu fills its items by position.
 */
#include "shell/MainWindow.h"

#include "pages/CommandModule.h"

#include <QMenu>

void MainWindow::onFileMenuShown()
{
    m_recentFilesMenu->setEnabled(gCommandModule && gCommandModule->recentFileCount() > 0);
}

void MainWindow::onRecentFilesMenuShown()
{
    for (int i = 1; i <= 5; ++i) {
        QAction *item = m_recentFileItems[size_t(i - 1)];
        if (!item)
            continue;
        const QString entry = gCommandModule ? gCommandModule->recentFile(i - 1) : QString();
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
        // Looked up again by position, because the item's caption has its ampersands doubled:
        // a&b.pas reads a&&b.pas there and would not open.
        const QString entry = gCommandModule ? gCommandModule->recentFile(i - 1) : QString();
        if (!entry.isEmpty())
            openFileInPage(entry);
    }
}

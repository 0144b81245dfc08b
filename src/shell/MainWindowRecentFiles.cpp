#include "shell/MainWindow.h"

#include "pages/CommandModule.h"

#include <QMenu>

void MainWindow::mFileClick()
{
    mRecentFiles->setEnabled(gCommandModule && gCommandModule->GetMRUEntries() > 0);
}

void MainWindow::mRecentFilesClick()
{
    for (int i = 1; i <= 5; ++i) {
        QAction *item = fMRUItems[size_t(i - 1)];
        if (!item)
            continue;
        const QString entry = gCommandModule ? gCommandModule->GetMRUEntry(i - 1) : QString();
        item->setVisible(!entry.isEmpty());
        // A file name's ampersand is text, not an access key.
        QString caption = entry;
        item->setText(caption.replace(QLatin1Char('&'), QLatin1String("&&")));
    }
}

void MainWindow::OnOpenMRUFile(QAction *Sender)
{
    for (int i = 1; i <= 5; ++i) {
        if (Sender != fMRUItems[size_t(i - 1)])
            continue;
        const QString entry = gCommandModule ? gCommandModule->GetMRUEntry(i - 1) : QString();
        if (!entry.isEmpty())
            OpenFileInPage(entry);
    }
}

#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <QString>
#include <QStringList>

class PageManager;
class QFileDialog;
class QWidget;

// The Open and Save As dialogs, shared by every page, and the folder they
// start in.
class FileDialogs {
    Q_DECLARE_TR_FUNCTIONS(FileDialogs)
public:
    // The name filters, their words in the window's language.
    static QStringList openFilters();
    static QStringList saveFilters();

    // parent: the window the dialogs belong to; pages: whose current page
    // names the start folder (either may be null).
    FileDialogs(QWidget *parent, const PageManager *pages);
    ~FileDialogs();
    FileDialogs(const FileDialogs &) = delete;
    FileDialogs &operator=(const FileDialogs &) = delete;

    // Built when asked for (building them costs time at start that nobody
    // may need); each is deleted once its exec() has returned: read the
    // choice right after exec(), before the event loop runs again.
    QFileDialog *openDialog();
    QFileDialog *saveDialog();

    // Asks for the name to save a page under, starting from newName (a bare
    // name starts in dialogFolder()); false when the user cancels. Throws
    // InOutError when the start folder cannot be entered.
    bool askSaveFileName(QString &newName);
    // The folder a dialog starts in, chosen as it is shown: the current
    // page's file's folder, else that of the file opened last, else the
    // working folder.
    QString dialogFolder() const;
    // Remembers the folder of a file opened in a page.
    void noteFileOpened(const QString &fileName);

private:
    QWidget *m_parent;
    const PageManager *m_pages;
    QPointer<QFileDialog> m_openDialog; // gone soon after each exec()
    QPointer<QFileDialog> m_saveDialog;
    QString m_startFolder; // the working folder when the dialogs were set up
    QString m_lastOpenedFolder;
};

#pragma once

#include <QString>
#include <QStringList>

class PageManager;
class QFileDialog;
class QWidget;

// The Open and Save As dialogs, shared by every page, and the folder they
// start in.
class FileDialogs {
public:
    static const QStringList kOpenFilters;
    static const QStringList kSaveFilters;

    // parent: the window the dialogs belong to; pages: whose current page
    // names the start folder (either may be null).
    FileDialogs(QWidget *parent, const PageManager *pages);
    ~FileDialogs();
    FileDialogs(const FileDialogs &) = delete;
    FileDialogs &operator=(const FileDialogs &) = delete;

    // Built when first asked for: building them costs time at start that
    // nobody may need.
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
    QFileDialog *m_openDialog = nullptr;
    QFileDialog *m_saveDialog = nullptr;
    QString m_startFolder; // the working folder when the dialogs were set up
    QString m_lastOpenedFolder;
};

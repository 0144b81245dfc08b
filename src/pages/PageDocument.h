#pragma once

#include "pages/PageInterfaces.h"
#include "platform/TextFile.h"

#include <QPoint>
#include <QString>
#include <memory>

class PageWindow;

// The document of one editor page. It implements the four page interfaces;
// every operation copes with a document whose window is gone.
class PageDocument final : public IEditorPage,
                           public IEditActions,
                           public IFileActions,
                           public ISearchActions,
                           public std::enable_shared_from_this<PageDocument> {
public:
    static std::shared_ptr<PageDocument> create(PageWindow *window);
    explicit PageDocument(PageWindow *window);

    // IEditorPage
    void activate() override;
    bool queryClose() override;
    bool hasWindow() override;
    void close() override;
    BufferCoord caretPosition() override;
    void setConsoleView(bool value) override;
    bool consoleView() override;
    void setMousePosition(BufferCoord pos) override;
    void mousePosition(BufferCoord &pos) override;
    QString editMode() override;
    QString fileName() override;
    QString title() override;
    bool isModified() override;
    void loadFile(const QString &fileName) override;

    // IEditActions
    bool copyAllowed() override;
    bool cutAllowed() override;
    bool deleteAllowed() override;
    bool pasteAllowed() override;
    bool redoAllowed() override;
    bool selectAllAllowed() override;
    bool undoAllowed() override;
    void copyExecute() override;
    void cutExecute() override;
    void deleteExecute() override;
    void pasteExecute() override;
    void redoExecute() override;
    void selectAllExecute() override;
    void undoExecute() override;

    // IFileActions
    bool closeAllowed() override;
    bool printAllowed() override;
    bool saveAllowed() override;
    bool saveAsAllowed() override;
    void closeExecute() override;
    void printExecute() override;
    void saveExecute() override;
    void saveAsExecute() override;
    int compileExecute() override;
    int runExecute() override;
    bool messageStepAllowed() override;
    void nextMessageExecute() override;
    void prevMessageExecute() override;

    // ISearchActions
    bool findAllowed() override;
    bool findNextAllowed() override;
    bool findPrevAllowed() override;
    bool replaceAllowed() override;
    void findExecute() override;
    void findNextExecute() override;
    void findPrevExecute() override;
    void replaceExecute() override;

    void setFileName(const QString &fileName);
    // Opens text kept from an earlier session under its file name (empty:
    // untitled) in its format, modified; the banner rule is not applied.
    void restoreText(const QString &fileName, const QByteArray &bytes, const TextFileFormat &format);
    // Moves the caret to a line and selects it in red (the compile's error line).
    void showErrorLine(int line);

    // The document seen through each interface (one shared count).
    IEditorPagePtr asPage() { return shared_from_this(); }
    std::shared_ptr<IEditActions> asEditActions() { return shared_from_this(); }
    std::shared_ptr<IFileActions> asFileActions() { return shared_from_this(); }
    std::shared_ptr<ISearchActions> asSearchActions() { return shared_from_this(); }

    // The page window (null once it is gone).
    PageWindow *window() const { return m_window; }
    void detachWindow() { m_window = nullptr; }
    // The folder of the file, made current when the page is loaded or compiled.
    const QString &fileDir() const { return m_fileDir; }
    void setFileDir(const QString &dir) { m_fileDir = dir; }
    int untitledNumber() const { return m_untitledNumber; }

    // The editor's state as its change reports left it, for the command queries.
    bool isEmpty() const { return m_isEmpty; }
    bool modifiedFlag() const { return m_modified; }
    void setEmpty(bool empty) { m_isEmpty = empty; }
    void setSelectionState(bool hasSelection, bool readOnly)
    {
        m_hasSelection = hasSelection;
        m_isReadOnly = readOnly;
    }
    void setModifiedFlag(bool modified) { m_modified = modified; }

    // The banner rule's texts for a file name (comment syntax of its language).
    static QString bannerMark();
    static QString bannerLine(const QString &fileName);
    static QString separatorLine(const QString &fileName);

private:
    QString m_fileName;
    QString m_fileDir;
    bool m_hasSelection = false;
    bool m_isEmpty = false;
    bool m_isReadOnly = false;
    bool m_modified = false;
    int m_untitledNumber = -1;
    bool m_consoleView = true;
    QPoint m_mousePosition{0, 0};
    PageWindow *m_window = nullptr;
};

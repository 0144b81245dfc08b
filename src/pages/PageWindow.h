#pragma once

#include "pages/PageKind.h"
#include "platform/EditorControl.h"

#include <QWidget>
#include <memory>

class QMenu;
class MessageList;
class MessageNavigator;
class PageDocument;
class PageHost;
class PageRecovery;
class PageSearcher;
class PageSplitter;
class PageTools;

// The window of one editor page: the editor on top, a splitter and the
// message window below.
class PageWindow : public QWidget {
    Q_OBJECT
public:
    // host and tools may be null (a window on its own, as in tests).
    PageWindow(QWidget *owner, PageHost *host, PageTools *tools);
    ~PageWindow() override;

    // The page's document (not owned); set once by the factory.
    PageDocument *document() const { return m_document; }
    void setDocument(PageDocument *document) { m_document = document; }
    PageKind kind() const { return m_kind; }
    void setKind(PageKind kind) { m_kind = kind; }
    PageHost *host() const { return m_host; }
    PageTools *tools() const { return m_tools; }

    QWidget *editorPanel() const { return m_editorPanel; }
    EditorControl *editor() const { return m_editor; }
    PageSplitter *splitter() const { return m_splitter; }
    QWidget *messagePanel() const { return m_messagePanel; }
    MessageList *messageList() const { return m_messageList; }
    // Leads from the messages to their places; marks the compile's messages.
    MessageNavigator *messageNavigator() const { return m_navigator; }
    QMenu *editorMenu() const { return m_editorMenu; }
    // Keeps the unsaved text for recovery (null when the host keeps none).
    PageRecovery *recovery() const { return m_recovery.get(); }

    void activatePage();
    void publishActivePage(bool active);
    bool confirmClose();
    bool saveFile();
    bool writeTextFile();
    bool saveFileAs();
    void refreshTitle();
    void refreshHighlighter();

    // Compile and run (build folder).
    int compileSource();
    bool runProgram();
    // Printing (print folder).
    void printPage();
    // Search and replace (search folder).
    void showSearchDialog(bool replace);
    void applySearch(bool replace, bool backwards);

    // Lays out editor, splitter and message window: shown (true) or hidden.
    void applyConsoleLayout(bool shown);
    // Asks the window to close, running its close query first.
    bool requestClose();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QString programFolder() const;
    // The compiler Compile runs; empty when there is none.
    QString compilerPath() const;
    void onActivated();
    void onShow();
    void closeQuery(bool &canClose);
    void releaseWindow();
    void tearDown();
    void layOut();
    void onEditorFocusIn();
    void onEditorChanged();
    void onEditorStatusChanged(EditorControl::StatusChanges changes);
    void onEditorKeyPressed();
    void onEditorMousePressed();
    void onEditorMouseMoved(BufferCoord pos);
    void onFocusChanged(QWidget *old, QWidget *now);

    PageHost *m_host;
    PageTools *m_tools;
    PageDocument *m_document = nullptr;
    PageKind m_kind = PageKind::Borderless;
    QWidget *m_editorPanel = nullptr;
    EditorControl *m_editor = nullptr;
    PageSplitter *m_splitter = nullptr;
    QWidget *m_messagePanel = nullptr;
    MessageList *m_messageList = nullptr;
    MessageNavigator *m_navigator = nullptr;
    QMenu *m_editorMenu = nullptr;
    std::unique_ptr<PageSearcher> m_searcher;
    std::unique_ptr<PageRecovery> m_recovery;
    bool m_closing = false;
    bool m_destroyed = false;
    bool m_folderErrorShown = false;
};

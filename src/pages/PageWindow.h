#pragma once

#include "pages/PageKind.h"
#include "platform/EditorControl.h"

#include <QWidget>
#include <memory>

class QMenu;
class PageDocument;
class MessageList;
class PageSplitter;
class PageSearch;

// The line number of the first message holding the marker (a compiler
// message name(line,column) marker), or -1.
int FindErrorLine(const QStringList &AList, const QString &AMarker);

// The window of one editor page: the editor on top, a splitter and the
// message window below.
class PageWindow : public QWidget {
    Q_OBJECT
public:
    explicit PageWindow(QWidget *AOwner);
    ~PageWindow() override;

    PageDocument *fEditor = nullptr; // the page's document (not owned)
    PageKind fKind = PageKind::ekBorderless;

    QWidget *Panel1 = nullptr;
    EditorControl *SynEditor = nullptr;
    PageSplitter *Splitter1 = nullptr;
    QWidget *Panel2 = nullptr;
    MessageList *Output = nullptr;
    QMenu *pmnuEditor = nullptr;

    void DoActivate();
    void PublishActivePage(bool Active);
    bool ConfirmClose();
    bool SaveFile();
    bool WriteTextFile();
    bool SaveFileAs();
    void RefreshTitle();
    void RefreshHighlighter();

    // Compile and run (build folder).
    int CompileSource();
    bool RunProgram();
    // Printing (print folder).
    void PrintPage();
    // Search and replace (search folder).
    void ShowSearchDialog(bool AReplace);
    void ApplySearch(bool AReplace, bool ABackwards);

    // Lays out editor, splitter and message window: shown (true) or hidden.
    void ApplyConsoleLayout(bool shown);
    // Asks the window to close, running its close query first.
    bool Close();
    PageSearch *Search() const { return fSearch.get(); }


signals:
    void ClosingPage();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    std::unique_ptr<PageSearch> fSearch;
    void FormActivate();
    void FormDeactivate();
    void FormShow();
    void FormCloseQuery(bool &CanClose);
    void FormClose();
    void FormDestroy();
    void FormResize();
    void SynEditorEnter();
    void SynEditorExit(Qt::FocusReason reason);
    void SynEditorChange();
    void SynEditorStatusChange(EditorControl::StatusChanges Changes);
    void SynEditorKeyDown();
    void SynEditorMouseDown();
    void SynEditorMouseCursor(BufferCoord pos);
    void onFocusChanged(QWidget *old, QWidget *now);
    void onWindowActivation(bool active);

    bool fClosing = false;
    bool fDestroyed = false;
    friend class PageWindowActivation;
};

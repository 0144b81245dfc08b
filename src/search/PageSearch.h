#pragma once

#include "platform/EditorControl.h"

#include <QPointer>

class QWidget;

// Find, find again and replace for one editor page: shows the dialogs,
// runs the editor's search with options from the remembered state and
// answers the editor's replace question.
class PageSearch {
public:
    PageSearch(QWidget *pageWindow, EditorControl *editor);
    ~PageSearch();
    PageSearch(const PageSearch &) = delete;
    PageSearch &operator=(const PageSearch &) = delete;

    // The search dialog (AReplace false) or the replace dialog, then one
    // pass on OK.
    void ShowSearchDialog(bool AReplace);
    // One pass with the remembered search state.
    void ApplySearch(bool AReplace, bool ABackwards);
    // The editor's question for one occurrence of a replace pass.
    EditorControl::ReplaceAction SynEditorReplaceText(const QString &ASearch, const QString &AReplace,
                                                      int Line, int Column);

    // True when the next pass of this page starts at the caret.
    bool SearchFromCaret() const { return fSearchFromCaret; }

private:
    QPointer<QWidget> fPageWindow;
    QPointer<EditorControl> fEditor;
    bool fSearchFromCaret = false;
};

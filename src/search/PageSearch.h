#pragma once

#include "pages/PageTools.h"
#include "editor/EditorControl.h"

#include <QPointer>
#include <memory>

class ConfirmReplaceDialog;
class QWidget;
struct SearchState;

// Find, find again and replace for one editor page: shows the dialogs,
// runs the editor's search with options from the remembered state and
// answers the editor's replace question.
class PageSearch final : public PageSearcher {
public:
    // state: what the dialogs remember, shared by every page; outlives this.
    PageSearch(QWidget *pageWindow, EditorControl *editor, SearchState *state);
    ~PageSearch() override;
    PageSearch(const PageSearch &) = delete;
    PageSearch &operator=(const PageSearch &) = delete;

    // The search dialog (replace false) or the replace dialog, then one
    // pass on OK.
    void showDialog(bool replace) override;
    // One pass with the remembered search state.
    void findAgain(bool replace, bool backwards) override;
    void setStatusHandler(StatusHandler handler) override { m_status = std::move(handler); }
    // The editor's question for one occurrence of a replace pass.
    EditorControl::ReplaceAction askReplace(const QString &search, const QString &replace, int line, int column);

    // True when the next pass of this page starts at the caret.
    bool searchFromCaret() const { return m_searchFromCaret; }

private:
    enum class Wrap { NoMatch, Declined, Found };
    // After a search from the caret found nothing in its direction: when the
    // text holds a match elsewhere, asks whether to go on from the other end
    // (the selection stays as it was unless the answer is yes).
    Wrap offerToWrap(EditorControl::SearchOptions options);
    void tell(const QString &text) const;

    QPointer<QWidget> m_pageWindow;
    QPointer<EditorControl> m_editor;
    SearchState *m_state;
    // Asks for each occurrence of one replace pass; made at the pass's first
    // question and gone with the pass.
    std::unique_ptr<ConfirmReplaceDialog> m_confirmDialog;
    bool m_searchFromCaret = false;
    StatusHandler m_status;
    // Occurrences the editor asked about during the replace pass under way.
    int m_occurrencesMet = 0;
};

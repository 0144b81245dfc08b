/*
 * Carries the search settings from the shared state into a dialog and back, turns them into editor
 * options and runs the passes. showDialog() stores the accepted settings and calls findAgain(),
 * which may go on to offerToWrap() when a plain find from the caret fails. During a replace pass
 * the editor calls back into askReplace(), which counts the occurrences that findAgain() looks at
 * afterwards. Dialogs and message boxes run nested event loops, so the pointers to the page and
 * the editor are tested again after them.
 */
#include "search/PageSearch.h"

#include "desktop/Beep.h"
#include "search/ConfirmReplaceDialog.h"
#include "search/ReplaceDialog.h"
#include "search/SearchState.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QWidget>

PageSearch::PageSearch(QWidget *pageWindow, EditorControl *editor, SearchState *state)
    : m_pageWindow(pageWindow), m_editor(editor), m_state(state)
{
    // The callback holds this, so the destructor has to take it out of an editor that lives
    // longer.
    m_editor->setOnReplaceText(
        [this](const QString &s, const QString &r, int line, int column) { return askReplace(s, r, line, column); });
}

PageSearch::~PageSearch()
{
    // The QPointer is null when the editor was destroyed first.
    if (m_editor)
        m_editor->setOnReplaceText(nullptr);
}

void PageSearch::showDialog(bool replace)
{
    std::unique_ptr<SearchDialog> dlg;
    ReplaceDialog *replaceDlg = nullptr;
    if (replace) {
        auto r = std::make_unique<ReplaceDialog>(m_pageWindow);
        replaceDlg = r.get();
        dlg = std::move(r);
    } else {
        dlg = std::make_unique<SearchDialog>(m_pageWindow);
    }
    // A page closed while the dialog is open takes the dialog with it.
    QPointer<SearchDialog> guard(dlg.get());

    dlg->setSearchBackwards(m_state->backwards);
    dlg->setSearchCaseSensitive(m_state->caseSensitive);
    dlg->setSearchFromCursor(m_state->fromCaret);
    dlg->setSearchInSelectionOnly(m_state->selectionOnly);
    dlg->setSearchText(m_state->searchText);
    dlg->setSearchTextHistory(m_state->searchTextHistory);
    if (replaceDlg) {
        replaceDlg->setReplaceText(m_state->replaceText);
        replaceDlg->setReplaceTextHistory(m_state->replaceTextHistory);
    }
    dlg->setSearchWholeWords(m_state->wholeWords);
    dlg->setSearchRegularExpression(m_state->regularExpression);

    const int result = dlg->exec();
    // The dialog's parent has already deleted it, so the unique_ptr must let go without deleting
    // it a second time. The remembered state stays as it was.
    if (!guard) {
        (void)dlg.release();
        return;
    }
    if (result != QDialog::Accepted)
        return;

    m_state->backwards = dlg->searchBackwards();
    m_state->caseSensitive = dlg->searchCaseSensitive();
    m_state->fromCaret = dlg->searchFromCursor();
    m_state->selectionOnly = dlg->searchInSelectionOnly();
    m_state->wholeWords = dlg->searchWholeWords();
    m_state->regularExpression = dlg->searchRegularExpression();
    m_state->searchText = dlg->searchText();
    m_state->searchTextHistory = dlg->searchTextHistory();
    if (replaceDlg) {
        m_state->replaceText = replaceDlg->replaceText();
        m_state->replaceTextHistory = replaceDlg->replaceTextHistory();
    }
    // Gone before the search starts, since findAgain() can open windows of its own.
    dlg.reset();

    // The dialog's choice of starting point holds for this first pass only. After it the flag is
    // true, so that a repeated find moves on from the caret instead of meeting the first match
    // again.
    m_searchFromCaret = m_state->fromCaret;
    if (!m_state->searchText.isEmpty()) {
        findAgain(replace, m_state->backwards);
        m_searchFromCaret = true;
    }
}

void PageSearch::findAgain(bool replace, bool backwards)
{
    if (!m_editor)
        return;
    using SO = EditorControl::SearchOption;
    EditorControl::SearchOptions options;
    // One call covers all occurrences of a replace; with Prompt set, the editor puts each one to
    // askReplace().
    if (replace)
        options |= SO::Prompt | SO::Replace | SO::ReplaceAll;
    if (backwards)
        options |= SO::Backwards;
    if (m_state->caseSensitive)
        options |= SO::MatchCase;
    // Without this option the search runs from the caret in the chosen direction, and only such a
    // search can lead to the offer to wrap.
    if (!m_searchFromCaret)
        options |= SO::EntireScope;
    if (m_state->selectionOnly)
        options |= SO::SelectedOnly;
    if (m_state->wholeWords)
        options |= SO::WholeWord;
    if (m_state->regularExpression)
        options |= SO::RegularExpression;

    // Must be zero before the pass, because askReplace() adds to it while searchReplace() is
    // running.
    m_occurrencesMet = 0;
    const int found = m_editor->searchReplace(m_state->searchText, m_state->replaceText, options);
    m_confirmDialog.reset(); // the pass is over
    if (found > 0 || !m_editor)
        return;
    // Nothing found: the selection stays where the user had it.
    if (!replace && !options.testFlag(SO::EntireScope)) {
        // Found and Declined are finished here; NoMatch goes on to the beep and the general
        // message below.
        switch (offerToWrap(options)) {
        case Wrap::Found: return;
        case Wrap::Declined:
            tell((backwards ? QCoreApplication::translate("PageSearch", "\"%1\" not found above the caret")
                            : QCoreApplication::translate("PageSearch", "\"%1\" not found below the caret"))
                     .arg(m_state->searchText));
            return;
        case Wrap::NoMatch: break;
        }
    }
    messageBeep(BeepKind::Information);
    // A replace pass whose every occurrence was skipped did find them.
    if (m_occurrencesMet == 0)
        tell(QCoreApplication::translate("PageSearch", "\"%1\" not found").arg(m_state->searchText));
}

// Runs a trial search over the whole text, so that the question is asked only when a yes can lead
// to a match. The trial moves the selection, which is put back before the question, and so a yes
// has to search once more.
PageSearch::Wrap PageSearch::offerToWrap(EditorControl::SearchOptions options)
{
    using SO = EditorControl::SearchOption;
    // Read before the trial search, which would otherwise overwrite the very positions to restore.
    const BufferCoord caret = m_editor->caretPosition();
    const BufferCoord begin = m_editor->blockBegin();
    const BufferCoord end = m_editor->blockEnd();
    const EditorControl::SearchOptions whole = options | SO::EntireScope;
    // The replacement is empty and unused, as findAgain() comes here only without the Replace
    // option.
    if (m_editor->searchReplace(m_state->searchText, QString(), whole) == 0)
        return Wrap::NoMatch;
    m_editor->setCaretAndSelection(caret, begin, end);
    const bool backwards = options.testFlag(SO::Backwards);
    const QString text = backwards
                             ? QCoreApplication::translate("PageSearch",
                                                           "\"%1\" was not found between the start of the text and "
                                                           "the caret.\n\nContinue the search from the end?")
                             : QCoreApplication::translate("PageSearch",
                                                           "\"%1\" was not found between the caret and the end of "
                                                           "the text.\n\nContinue the search from the top?");
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), text.arg(m_state->searchText),
                    QMessageBox::Yes | QMessageBox::No, m_pageWindow);
    box.setObjectName(QStringLiteral("wrapQuestion"));
    box.setDefaultButton(QMessageBox::Yes);
    // The editor may be destroyed while the box is open, so it is tested again before the second
    // search.
    if (box.exec() != QMessageBox::Yes || !m_editor)
        return Wrap::Declined;
    return m_editor->searchReplace(m_state->searchText, QString(), whole) > 0 ? Wrap::Found : Wrap::NoMatch;
}

void PageSearch::tell(const QString &text) const
{
    // The handler is optional; without one the message is dropped.
    if (m_status)
        m_status(text);
}

EditorControl::ReplaceAction PageSearch::askReplace(const QString &search, const QString &replace, int line, int column)
{
    using RA = EditorControl::ReplaceAction;
    // Counted ahead of the early returns, so that a pass in which everything was skipped is not
    // reported as "not found".
    ++m_occurrencesMet;
    // Equal texts would change nothing, so no question is asked. The comparison heeds letter case:
    // replacing foo by Foo still asks.
    if (search == replace)
        return RA::Skip;
    if (!m_editor || !m_pageWindow)
        return RA::Cancel;

    // BufferCoord takes the column first, the reverse of this method's parameters.
    const QPoint at = m_editor->bufferToScreen(BufferCoord{column, line});
    const QRect pageRect(m_pageWindow->mapToGlobal(QPoint(0, 0)), m_pageWindow->size());

    if (!m_confirmDialog)
        m_confirmDialog = std::make_unique<ConfirmReplaceDialog>();
    // The dialog has no parent and belongs to m_confirmDialog, which can be destroyed along with
    // this object while exec() runs. The local guard shows that without reading a member.
    QPointer<ConfirmReplaceDialog> dlg(m_confirmDialog.get());
    // The point's y serves as the top of the line, and one line height below it as the bottom.
    dlg->prepareShow(pageRect, at.x(), at.y(), at.y() + m_editor->lineHeight(), search);
    const int result = dlg->exec();
    if (!dlg)
        return RA::Cancel;
    // Any result other than the three listed, Esc included, ends the whole pass and not just this
    // occurrence.
    switch (result) {
    case ConfirmReplaceDialog::mrYes: return RA::Replace;
    case ConfirmReplaceDialog::mrNo: return RA::Skip;
    case ConfirmReplaceDialog::mrYesToAll: return RA::ReplaceAll;
    default: return RA::Cancel;
    }
}

#include "search/PageSearch.h"

#include "search/ConfirmReplaceDialog.h"
#include "search/ReplaceDialog.h"
#include "search/SearchState.h"

#include <QWidget>

#include <memory>

PageSearch::PageSearch(QWidget *pageWindow, EditorControl *editor) : m_pageWindow(pageWindow), m_editor(editor)
{
    m_editor->setOnReplaceText(
        [this](const QString &s, const QString &r, int line, int column) { return askReplace(s, r, line, column); });
}

PageSearch::~PageSearch()
{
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

    dlg->setSearchBackwards(gSearchBackwards);
    dlg->setSearchCaseSensitive(gSearchCaseSensitive);
    dlg->setSearchFromCursor(gSearchFromCaret);
    dlg->setSearchInSelectionOnly(gSearchSelectionOnly);
    dlg->setSearchText(gSearchText);
    dlg->setSearchTextHistory(gSearchTextHistory);
    if (replaceDlg) {
        replaceDlg->setReplaceText(gReplaceText);
        replaceDlg->setReplaceTextHistory(gReplaceTextHistory);
    }
    dlg->setSearchWholeWords(gSearchWholeWords);
    dlg->setSearchRegularExpression(gSearchRegularExpression);

    const int result = dlg->exec();
    if (!guard) {
        (void)dlg.release();
        return;
    }
    if (result != QDialog::Accepted)
        return;

    gSearchBackwards = dlg->searchBackwards();
    gSearchCaseSensitive = dlg->searchCaseSensitive();
    gSearchFromCaret = dlg->searchFromCursor();
    gSearchSelectionOnly = dlg->searchInSelectionOnly();
    gSearchWholeWords = dlg->searchWholeWords();
    gSearchRegularExpression = dlg->searchRegularExpression();
    gSearchText = dlg->searchText();
    gSearchTextHistory = dlg->searchTextHistory();
    if (replaceDlg) {
        gReplaceText = replaceDlg->replaceText();
        gReplaceTextHistory = replaceDlg->replaceTextHistory();
    }
    dlg.reset();

    m_searchFromCaret = gSearchFromCaret;
    if (!gSearchText.isEmpty()) {
        findAgain(replace, gSearchBackwards);
        m_searchFromCaret = true;
    }
}

void PageSearch::findAgain(bool replace, bool backwards)
{
    if (!m_editor)
        return;
    using SO = EditorControl::SearchOption;
    EditorControl::SearchOptions options;
    if (replace)
        options |= SO::Prompt | SO::Replace | SO::ReplaceAll;
    if (backwards)
        options |= SO::Backwards;
    if (gSearchCaseSensitive)
        options |= SO::MatchCase;
    if (!m_searchFromCaret)
        options |= SO::EntireScope;
    if (gSearchSelectionOnly)
        options |= SO::SelectedOnly;
    if (gSearchWholeWords)
        options |= SO::WholeWord;
    if (gSearchRegularExpression)
        options |= SO::RegularExpression;

    const int found = m_editor->searchReplace(gSearchText, gReplaceText, options);
    if (found == 0 && m_editor) {
        informationBeep();
        if (options.testFlag(SO::Backwards))
            m_editor->setBlockEnd(m_editor->blockBegin());
        else
            m_editor->setBlockBegin(m_editor->blockEnd());
        m_editor->setCaretPosition(m_editor->blockBegin());
    }
    delete gConfirmReplaceDialog; // clears the reference
}

EditorControl::ReplaceAction PageSearch::askReplace(const QString &search, const QString &replace, int line, int column)
{
    using RA = EditorControl::ReplaceAction;
    if (search == replace)
        return RA::Skip;
    if (!m_editor || !m_pageWindow)
        return RA::Cancel;

    const QPoint at = m_editor->bufferToScreen(BufferCoord{column, line});
    const QRect pageRect(m_pageWindow->mapToGlobal(QPoint(0, 0)), m_pageWindow->size());

    if (!gConfirmReplaceDialog)
        gConfirmReplaceDialog = new ConfirmReplaceDialog(nullptr);
    QPointer<ConfirmReplaceDialog> dlg(gConfirmReplaceDialog);
    dlg->prepareShow(pageRect, at.x(), at.y(), at.y() + m_editor->lineHeight(), search);
    const int result = dlg->exec();
    if (!dlg)
        return RA::Cancel;
    switch (result) {
    case ConfirmReplaceDialog::mrYes: return RA::Replace;
    case ConfirmReplaceDialog::mrNo: return RA::Skip;
    case ConfirmReplaceDialog::mrYesToAll: return RA::ReplaceAll;
    default: return RA::Cancel;
    }
}

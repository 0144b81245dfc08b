#include "search/PageSearch.h"

#include "search/SearchState.h"
#include "search/ConfirmReplaceDialog.h"
#include "search/ReplaceDialog.h"

#include <QWidget>

#include <memory>

PageSearch::PageSearch(QWidget *pageWindow, EditorControl *editor) : fPageWindow(pageWindow), fEditor(editor)
{
    fEditor->SetOnReplaceText([this](const QString &s, const QString &r, int line, int column) {
        return SynEditorReplaceText(s, r, line, column);
    });
}

PageSearch::~PageSearch()
{
    if (fEditor)
        fEditor->SetOnReplaceText(nullptr);
}

void PageSearch::ShowSearchDialog(bool AReplace)
{
    std::unique_ptr<SearchDialog> dlg;
    ReplaceDialog *replaceDlg = nullptr;
    if (AReplace) {
        auto r = std::make_unique<ReplaceDialog>(fPageWindow);
        replaceDlg = r.get();
        dlg = std::move(r);
    } else {
        dlg = std::make_unique<SearchDialog>(fPageWindow);
    }
    // A page closed while the dialog is open takes the dialog with it.
    QPointer<SearchDialog> guard(dlg.get());

    dlg->SetSearchBackwards(gSearchBackwards);
    dlg->SetSearchCaseSensitive(gSearchCaseSensitive);
    dlg->SetSearchFromCursor(gSearchFromCaret);
    dlg->SetSearchInSelectionOnly(gSearchSelectionOnly);
    dlg->SetSearchText(gSearchText);
    dlg->SetSearchTextHistory(gSearchTextHistory);
    if (replaceDlg) {
        replaceDlg->SetReplaceText(gReplaceText);
        replaceDlg->SetReplaceTextHistory(gReplaceTextHistory);
    }
    dlg->SetSearchWholeWords(gSearchWholeWords);
    dlg->SetSearchRegularExpression(gSearchRegularExpression);

    const int result = dlg->exec();
    if (!guard) {
        (void)dlg.release();
        return;
    }
    if (result != QDialog::Accepted)
        return;

    gSearchBackwards = dlg->GetSearchBackwards();
    gSearchCaseSensitive = dlg->GetSearchCaseSensitive();
    gSearchFromCaret = dlg->GetSearchFromCursor();
    gSearchSelectionOnly = dlg->GetSearchInSelectionOnly();
    gSearchWholeWords = dlg->GetSearchWholeWords();
    gSearchRegularExpression = dlg->GetSearchRegularExpression();
    gSearchText = dlg->GetSearchText();
    gSearchTextHistory = dlg->GetSearchTextHistory();
    if (replaceDlg) {
        gReplaceText = replaceDlg->GetReplaceText();
        gReplaceTextHistory = replaceDlg->GetReplaceTextHistory();
    }
    dlg.reset();

    fSearchFromCaret = gSearchFromCaret;
    if (!gSearchText.isEmpty()) {
        ApplySearch(AReplace, gSearchBackwards);
        fSearchFromCaret = true;
    }
}

void PageSearch::ApplySearch(bool AReplace, bool ABackwards)
{
    if (!fEditor)
        return;
    using SO = EditorControl::SearchOption;
    EditorControl::SearchOptions options;
    if (AReplace)
        options |= SO::Prompt | SO::Replace | SO::ReplaceAll;
    if (ABackwards)
        options |= SO::Backwards;
    if (gSearchCaseSensitive)
        options |= SO::MatchCase;
    if (!fSearchFromCaret)
        options |= SO::EntireScope;
    if (gSearchSelectionOnly)
        options |= SO::SelectedOnly;
    if (gSearchWholeWords)
        options |= SO::WholeWord;
    if (gSearchRegularExpression)
        options |= SO::RegularExpression;

    const int found = fEditor->SearchReplace(gSearchText, gReplaceText, options);
    if (found == 0 && fEditor) {
        InformationBeep();
        if (options.testFlag(SO::Backwards))
            fEditor->SetBlockEnd(fEditor->BlockBegin());
        else
            fEditor->SetBlockBegin(fEditor->BlockEnd());
        fEditor->SetCaretXY(fEditor->BlockBegin());
    }
    delete gConfirmReplaceDialog; // clears the reference
}

EditorControl::ReplaceAction PageSearch::SynEditorReplaceText(const QString &ASearch, const QString &AReplace,
                                                               int Line, int Column)
{
    using RA = EditorControl::ReplaceAction;
    if (ASearch == AReplace)
        return RA::Skip;
    if (!fEditor || !fPageWindow)
        return RA::Cancel;

    const QPoint P = fEditor->BufferToScreen(BufferCoord{Column, Line});
    const QRect pageRect(fPageWindow->mapToGlobal(QPoint(0, 0)), fPageWindow->size());

    if (!gConfirmReplaceDialog)
        gConfirmReplaceDialog = new ConfirmReplaceDialog(nullptr);
    QPointer<ConfirmReplaceDialog> dlg(gConfirmReplaceDialog);
    dlg->PrepareShow(pageRect, P.x(), P.y(), P.y() + fEditor->LineHeight(), ASearch);
    const int result = dlg->exec();
    if (!dlg)
        return RA::Cancel;
    switch (result) {
    case ConfirmReplaceDialog::mrYes:
        return RA::Replace;
    case ConfirmReplaceDialog::mrNo:
        return RA::Skip;
    case ConfirmReplaceDialog::mrYesToAll:
        return RA::ReplaceAll;
    default:
        return RA::Cancel;
    }
}

#include "pages/PageDocument.h"

#include "pages/CommandModule.h"
#include "pages/PageWindow.h"
#include "platform/Errors.h"

#include <QDir>
#include <QFileInfo>

namespace {
bool folderExists(const QString &dir)
{
    return !dir.isEmpty() && QFileInfo(dir).isDir();
}

void enterFolder(const QString &dir)
{
    if (!QDir::setCurrent(dir))
        throw InOutError(QStringLiteral("Cannot enter folder \"%1\".").arg(dir));
}

// SQL comments begin with two dashes; Pascal, C/C++ and plain text take //.
QString commentPrefix(const QString &fileName)
{
    if (gCommandModule && gCommandModule->GetHighlighterForFile(fileName) == &gCommandModule->SynSQLSyn1)
        return QStringLiteral("--");
    return QStringLiteral("//");
}
} // namespace

std::shared_ptr<PageDocument> PageDocument::Create(PageWindow *AForm)
{
    return std::make_shared<PageDocument>(AForm);
}

PageDocument::PageDocument(PageWindow *AForm) : fForm(AForm)
{
    if (!AForm)
        AssertionFailure("frmEditor", __LINE__);
}

QString PageDocument::BannerMark() { return QStringLiteral("Korvane IDE"); }

QString PageDocument::BannerLine(const QString &AFileName)
{
    return commentPrefix(AFileName) + QStringLiteral(" Korvane IDE ver. 1.0");
}

QString PageDocument::SeparatorLine(const QString &AFileName)
{
    return commentPrefix(AFileName) + QStringLiteral(" ") + QString(60, QLatin1Char('-'));
}

// IEditorPage -----------------------------------------------------------------

void PageDocument::Activate()
{
    if (fForm)
        fForm->DoActivate();
}

bool PageDocument::QueryClose() { return fForm ? fForm->ConfirmClose() : true; }

bool PageDocument::HasWindow() { return fForm != nullptr; }

void PageDocument::Close()
{
    if (!fFileName.isEmpty() && gCommandModule)
        gCommandModule->AddMRUEntry(fFileName);
    if (fUntitledNumber != -1 && gCommandModule)
        gCommandModule->ReleaseUntitledNumber(fUntitledNumber);
    if (fForm)
        fForm->Close();
}

BufferCoord PageDocument::GetCaretPosition()
{
    return fForm ? fForm->SynEditor->CaretXY() : BufferCoord{-1, -1};
}

void PageDocument::SetConsoleView(bool Value)
{
    if (!fForm)
        return;
    fConsoleView = Value;
    fForm->ApplyConsoleLayout(Value);
}

bool PageDocument::GetConsoleView() { return fForm ? fConsoleView : false; }

void PageDocument::SetMousePosition(BufferCoord Pos)
{
    if (fForm)
        fMousePosition = QPoint(Pos.Char, Pos.Line);
}

void PageDocument::GetMousePosition(BufferCoord &Pos)
{
    if (fForm)
        Pos = BufferCoord{fMousePosition.x(), fMousePosition.y()};
}

QString PageDocument::GetEditMode()
{
    if (!fForm)
        return QString();
    if (fForm->SynEditor->ReadOnly())
        return QStringLiteral("Read Only");
    return fForm->SynEditor->InsertMode() ? QStringLiteral("Insert") : QStringLiteral("Overwrite");
}

QString PageDocument::GetFileName() { return fFileName; }

QString PageDocument::GetTitle()
{
    if (!fFileName.isEmpty())
        return fFileName.mid(fFileName.lastIndexOf(QLatin1Char('/')) + 1);
    if (fUntitledNumber == -1 && gCommandModule)
        fUntitledNumber = gCommandModule->GetUntitledNumber();
    return QStringLiteral("Untitled") + QString::number(fUntitledNumber);
}

bool PageDocument::IsModified() { return fForm ? fForm->SynEditor->Modified() : false; }

void PageDocument::LoadFile(const QString &AFileName)
{
    fFileName = AFileName;
    if (!fForm)
        return;
    EditorControl *ed = fForm->SynEditor;
    const QFileInfo fi(AFileName);
    if (!AFileName.isEmpty() && fi.isFile()) {
        fFileDir = fi.absolutePath();
        if (folderExists(fFileDir))
            enterFolder(fFileDir);
        QString error;
        if (!ed->LoadFromFile(fFileName, error))
            throw InOutError(error);
        // A file that does not carry the mark in its first line gets the
        // banner; it reaches the disk only with the next save.
        const QString first = ed->LineCount() > 0 ? ed->Line(0) : QString();
        if (!first.contains(BannerMark())) {
            ed->InsertLineUnrecorded(0, BannerLine(fFileName));
            ed->InsertLineUnrecorded(1, SeparatorLine(fFileName));
        }
    } else {
        if (folderExists(fFileDir))
            enterFolder(fFileDir);
        ed->ClearLines();
    }
    fForm->RefreshTitle();
    fForm->RefreshHighlighter();
}

// IEditActions ----------------------------------------------------------------

bool PageDocument::CopyAllowed() { return fForm && fHasSelection; }
bool PageDocument::CutAllowed() { return fForm && fHasSelection && !fIsReadOnly; }
bool PageDocument::DeleteAllowed() { return CutAllowed(); }
bool PageDocument::PasteAllowed() { return fForm && fForm->SynEditor->CanPaste(); }
bool PageDocument::RedoAllowed() { return fForm && fForm->SynEditor->CanRedo(); }
bool PageDocument::SelectAllAllowed() { return fForm != nullptr; }
bool PageDocument::UndoAllowed() { return fForm && fForm->SynEditor->CanUndo(); }
void PageDocument::CopyExecute() { if (fForm) fForm->SynEditor->CopyToClipboard(); }
void PageDocument::CutExecute() { if (fForm) fForm->SynEditor->CutToClipboard(); }
void PageDocument::DeleteExecute() { if (fForm) fForm->SynEditor->SetSelText(QString()); }
void PageDocument::PasteExecute() { if (fForm) fForm->SynEditor->PasteFromClipboard(); }
void PageDocument::RedoExecute() { if (fForm) fForm->SynEditor->Redo(); }
void PageDocument::SelectAllExecute() { if (fForm) fForm->SynEditor->SelectAll(); }
void PageDocument::UndoExecute() { if (fForm) fForm->SynEditor->Undo(); }

// IFileActions ----------------------------------------------------------------

bool PageDocument::CloseAllowed() { return fForm != nullptr; }
bool PageDocument::PrintAllowed() { return false; }
bool PageDocument::SaveAllowed() { return fForm && (fModified || fFileName.isEmpty()); }
bool PageDocument::SaveAsAllowed() { return fForm != nullptr; }
void PageDocument::CloseExecute() { Close(); }
void PageDocument::PrintExecute() { if (fForm) fForm->PrintPage(); }

void PageDocument::SaveExecute()
{
    if (!fForm)
        return;
    if (!fFileName.isEmpty())
        fForm->SaveFile();
    else
        fForm->SaveFileAs();
}

void PageDocument::SaveAsExecute() { if (fForm) fForm->SaveFileAs(); }

int PageDocument::CompileExecute()
{
    if (!fForm)
        return 2;
    SaveExecute();
    return fForm ? fForm->CompileSource() : 2;
}

int PageDocument::RunExecute()
{
    const int r = CompileExecute();
    if (r != 0)
        return r;
    return fForm && fForm->RunProgram() ? 1 : 0;
}

// ISearchActions --------------------------------------------------------------

void PageDocument::FindExecute() { if (fForm) fForm->ShowSearchDialog(false); }
void PageDocument::FindNextExecute() { if (fForm) fForm->ApplySearch(false, false); }
void PageDocument::FindPrevExecute() { if (fForm) fForm->ApplySearch(false, true); }
void PageDocument::ReplaceExecute() { if (fForm) fForm->ShowSearchDialog(true); }

// Naming and error line -------------------------------------------------------

void PageDocument::SetFileName(const QString &AFileName)
{
    if (AFileName == fFileName)
        return;
    fFileName = AFileName;
    if (fUntitledNumber != -1) {
        if (gCommandModule)
            gCommandModule->ReleaseUntitledNumber(fUntitledNumber);
        fUntitledNumber = -1;
    }
}

void PageDocument::ShowErrorLine(int ALine)
{
    if (!fForm)
        return;
    EditorControl *ed = fForm->SynEditor;
    ed->GotoLineAndCenter(ALine);
    ed->SetSelectedColorBackground(QColor(255, 0, 0));
    ed->SetCaretAndSelection(BufferCoord{1, ALine}, BufferCoord{1, ALine}, BufferCoord{100, ALine});
}

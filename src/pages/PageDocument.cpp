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
        throw EInOutError(QStringLiteral("Cannot enter folder \"%1\".").arg(dir));
}

// SQL comments begin with two dashes; Pascal, C/C++ and plain text take //.
QString commentPrefix(const QString &fileName)
{
    if (CommandsDataModule && CommandsDataModule->GetHighlighterForFile(fileName) == &CommandsDataModule->SynSQLSyn1)
        return QStringLiteral("--");
    return QStringLiteral("//");
}
} // namespace

std::shared_ptr<TEditor> TEditor::Create(TEditorForm *AForm)
{
    return std::make_shared<TEditor>(AForm);
}

TEditor::TEditor(TEditorForm *AForm) : fForm(AForm)
{
    if (!AForm)
        AssertionFailure("frmEditor", __LINE__);
}

QString TEditor::BannerMark() { return QStringLiteral("Korvane IDE"); }

QString TEditor::BannerLine(const QString &AFileName)
{
    return commentPrefix(AFileName) + QStringLiteral(" Korvane IDE ver. 1.0");
}

QString TEditor::SeparatorLine(const QString &AFileName)
{
    return commentPrefix(AFileName) + QStringLiteral(" ") + QString(60, QLatin1Char('-'));
}

// IEditorPage -----------------------------------------------------------------

void TEditor::Activate()
{
    if (fForm)
        fForm->DoActivate();
}

bool TEditor::QueryClose() { return fForm ? fForm->ConfirmClose() : true; }

bool TEditor::HasWindow() { return fForm != nullptr; }

void TEditor::Close()
{
    if (!fFileName.isEmpty() && CommandsDataModule)
        CommandsDataModule->AddMRUEntry(fFileName);
    if (fUntitledNumber != -1 && CommandsDataModule)
        CommandsDataModule->ReleaseUntitledNumber(fUntitledNumber);
    if (fForm)
        fForm->Close();
}

TBufferCoord TEditor::GetCaretPosition()
{
    return fForm ? fForm->SynEditor->CaretXY() : TBufferCoord{-1, -1};
}

void TEditor::SetConsoleView(bool Value)
{
    if (!fForm)
        return;
    fConsoleView = Value;
    fForm->ApplyConsoleLayout(Value);
}

bool TEditor::GetConsoleView() { return fForm ? fConsoleView : false; }

void TEditor::SetMousePosition(TBufferCoord Pos)
{
    if (fForm)
        fMousePosition = QPoint(Pos.Char, Pos.Line);
}

void TEditor::GetMousePosition(TBufferCoord &Pos)
{
    if (fForm)
        Pos = TBufferCoord{fMousePosition.x(), fMousePosition.y()};
}

QString TEditor::GetEditMode()
{
    if (!fForm)
        return QString();
    if (fForm->SynEditor->ReadOnly())
        return QStringLiteral("Read Only");
    return fForm->SynEditor->InsertMode() ? QStringLiteral("Insert") : QStringLiteral("Overwrite");
}

QString TEditor::GetFileName() { return fFileName; }

QString TEditor::GetTitle()
{
    if (!fFileName.isEmpty())
        return fFileName.mid(fFileName.lastIndexOf(QLatin1Char('/')) + 1);
    if (fUntitledNumber == -1 && CommandsDataModule)
        fUntitledNumber = CommandsDataModule->GetUntitledNumber();
    return QStringLiteral("Untitled") + QString::number(fUntitledNumber);
}

bool TEditor::IsModified() { return fForm ? fForm->SynEditor->Modified() : false; }

void TEditor::LoadFile(const QString &AFileName)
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
            throw EInOutError(error);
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

bool TEditor::CopyAllowed() { return fForm && fHasSelection; }
bool TEditor::CutAllowed() { return fForm && fHasSelection && !fIsReadOnly; }
bool TEditor::DeleteAllowed() { return CutAllowed(); }
bool TEditor::PasteAllowed() { return fForm && fForm->SynEditor->CanPaste(); }
bool TEditor::RedoAllowed() { return fForm && fForm->SynEditor->CanRedo(); }
bool TEditor::SelectAllAllowed() { return fForm != nullptr; }
bool TEditor::UndoAllowed() { return fForm && fForm->SynEditor->CanUndo(); }
void TEditor::CopyExecute() { if (fForm) fForm->SynEditor->CopyToClipboard(); }
void TEditor::CutExecute() { if (fForm) fForm->SynEditor->CutToClipboard(); }
void TEditor::DeleteExecute() { if (fForm) fForm->SynEditor->SetSelText(QString()); }
void TEditor::PasteExecute() { if (fForm) fForm->SynEditor->PasteFromClipboard(); }
void TEditor::RedoExecute() { if (fForm) fForm->SynEditor->Redo(); }
void TEditor::SelectAllExecute() { if (fForm) fForm->SynEditor->SelectAll(); }
void TEditor::UndoExecute() { if (fForm) fForm->SynEditor->Undo(); }

// IFileActions ----------------------------------------------------------------

bool TEditor::CloseAllowed() { return fForm != nullptr; }
bool TEditor::PrintAllowed() { return false; }
bool TEditor::SaveAllowed() { return fForm && (fModified || fFileName.isEmpty()); }
bool TEditor::SaveAsAllowed() { return fForm != nullptr; }
void TEditor::CloseExecute() { Close(); }
void TEditor::PrintExecute() { if (fForm) fForm->PrintPage(); }

void TEditor::SaveExecute()
{
    if (!fForm)
        return;
    if (!fFileName.isEmpty())
        fForm->SaveFile();
    else
        fForm->SaveFileAs();
}

void TEditor::SaveAsExecute() { if (fForm) fForm->SaveFileAs(); }

int TEditor::CompileExecute()
{
    if (!fForm)
        return 2;
    SaveExecute();
    return fForm ? fForm->CompileSource() : 2;
}

int TEditor::RunExecute()
{
    const int r = CompileExecute();
    if (r != 0)
        return r;
    return fForm && fForm->RunProgram() ? 1 : 0;
}

// ISearchActions --------------------------------------------------------------

void TEditor::FindExecute() { if (fForm) fForm->ShowSearchDialog(false); }
void TEditor::FindNextExecute() { if (fForm) fForm->ApplySearch(false, false); }
void TEditor::FindPrevExecute() { if (fForm) fForm->ApplySearch(false, true); }
void TEditor::ReplaceExecute() { if (fForm) fForm->ShowSearchDialog(true); }

// Naming and error line -------------------------------------------------------

void TEditor::SetFileName(const QString &AFileName)
{
    if (AFileName == fFileName)
        return;
    fFileName = AFileName;
    if (fUntitledNumber != -1) {
        if (CommandsDataModule)
            CommandsDataModule->ReleaseUntitledNumber(fUntitledNumber);
        fUntitledNumber = -1;
    }
}

void TEditor::ShowErrorLine(int ALine)
{
    if (!fForm)
        return;
    EditorControl *ed = fForm->SynEditor;
    ed->GotoLineAndCenter(ALine);
    ed->SetSelectedColorBackground(QColor(255, 0, 0));
    ed->SetCaretAndSelection(TBufferCoord{1, ALine}, TBufferCoord{1, ALine}, TBufferCoord{100, ALine});
}

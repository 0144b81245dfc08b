#include "pages/CommandModule.h"

#include "pages/PageInterfaces.h"
#include "platform/Errors.h"
#include "platform/FileNames.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

CommandModule *gCommandModule = nullptr;

const QStringList CommandModule::kOpenFilters = {
    QStringLiteral("Free Pascal (*.pp *.inc)"),
    QStringLiteral("Delphi Pascal (*.pas *.dpr *.inc)"),
};
const QStringList CommandModule::kSaveFilters = {
    QStringLiteral("Free Pascal (*.pp *.inc)"),
    QStringLiteral("Pascal (*.pas *.dpr *.inc)"),
};

namespace {
void enterFolder(const QString &folder)
{
    if (!QDir::setCurrent(folder))
        throw InOutError(QStringLiteral("Cannot enter folder \"%1\".").arg(folder));
}

QFileDialog *makeDialog(QObject *owner, QFileDialog::AcceptMode mode, const QStringList &filters)
{
    auto *parent = qobject_cast<QWidget *>(owner);
    auto *d = new QFileDialog(parent);
    d->setOption(QFileDialog::DontUseNativeDialog);
    d->setAcceptMode(mode);
    d->setNameFilters(filters);
    d->selectNameFilter(filters.first());
    d->setDirectory(QDir::currentPath());
    return d;
}
} // namespace

CommandModule::CommandModule(QObject *AOwner) : QObject(AOwner)
{
    setObjectName(QStringLiteral("CommandsDataModule"));
    using M = CommandModule;
    actFileSave = addAction("actFileSave", "File", "&Save", QKeySequence(Qt::CTRL | Qt::Key_S),
                            &M::actFileSaveUpdate, &M::actFileSaveExecute);
    actFileSaveAs = addAction("actFileSaveAs", "File", "Save &As...", QKeySequence(),
                              &M::actFileSaveAsUpdate, &M::actFileSaveAsExecute);
    actFileClose = addAction("actFileClose", "File", "&Close", QKeySequence(Qt::CTRL | Qt::Key_F4),
                             &M::actFileCloseUpdate, &M::actFileCloseExecute);
    actFilePrint = addAction("actFilePrint", "File", "&Print...", QKeySequence(),
                             &M::actFilePrintUpdate, &M::actFilePrintExecute);
    actEditCut = addAction("actEditCut", "Edit", "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X),
                           &M::actEditCutUpdate, &M::actEditCutExecute);
    actEditCopy = addAction("actEditCopy", "Edit", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C),
                            &M::actEditCopyUpdate, &M::actEditCopyExecute);
    actEditPaste = addAction("actEditPaste", "Edit", "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V),
                             &M::actEditPasteUpdate, &M::actEditPasteExecute);
    actEditDelete = addAction("actEditDelete", "Edit", "De&lete", QKeySequence(),
                              &M::actEditDeleteUpdate, &M::actEditDeleteExecute);
    actEditUndo = addAction("actEditUndo", "Edit", "&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z),
                            &M::actEditUndoUpdate, &M::actEditUndoExecute);
    actEditRedo = addAction("actEditRedo", "Edit", "&Redo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                            &M::actEditRedoUpdate, &M::actEditRedoExecute);
    actEditSelectAll = addAction("actEditSelectAll", "Edit", "Select &All", QKeySequence(Qt::CTRL | Qt::Key_A),
                                 &M::actEditSelectAllUpdate, &M::actEditSelectAllExecute);
    actSearchFind = addAction("actSearchFind", "Search", "&Find...", QKeySequence(Qt::CTRL | Qt::Key_F),
                              &M::actSearchFindUpdate, &M::actSearchFindExecute);
    actSearchFindNext = addAction("actSearchFindNext", "Search", "Find &Next", QKeySequence(Qt::Key_F3),
                                  &M::actSearchFindNextUpdate, &M::actSearchFindNextExecute);
    actSearchFindPrev = addAction("actSearchFindPrev", "Search", "Find &Previous",
                                  QKeySequence(Qt::SHIFT | Qt::Key_F3), &M::actSearchFindPrevUpdate,
                                  &M::actSearchFindPrevExecute);
    actSearchReplace = addAction("actSearchReplace", "Search", "&Replace...", QKeySequence(Qt::CTRL | Qt::Key_H),
                                 &M::actSearchReplaceUpdate, &M::actSearchReplaceExecute);
    actCompile = addAction("actCompile", "Program", "&Compile", QKeySequence(Qt::Key_F9),
                           &M::actCompileUpdate, &M::actCompileExecute);
    actRun = addAction("actRun", "Program", "&Run", QKeySequence(Qt::CTRL | Qt::Key_F9),
                       &M::actRunUpdate, &M::actRunExecute);
    DataModuleCreate();
    gCommandModule = this;
}

CommandModule::~CommandModule()
{
    DataModuleDestroy();
}

Action *CommandModule::addAction(const char *name, const char *category, const char *caption,
                                        const QKeySequence &shortcut,
                                        void (CommandModule::*update)(Action *),
                                        void (CommandModule::*execute)(Action *))
{
    auto *a = new Action(QLatin1String(name), QLatin1String(category), QString::fromLatin1(caption),
                          shortcut, this);
    a->setEnabled(false);
    a->setOnUpdate([this, update](Action *s) { (this->*update)(s); });
    a->setOnExecute([this, execute](Action *s) { (this->*execute)(s); });
    actlMain.append(a);
    return a;
}

void CommandModule::DataModuleCreate()
{
    const QList<const Highlighter *> components = {&SynCppSyn1, &SynPasSyn1, &SynSQLSyn1};
    CollectHighlighters(&components, &fHighlighters, false);
    fMRUFiles.clear();
    dlgFileOpen = makeDialog(parent(), QFileDialog::AcceptOpen, kOpenFilters);
    dlgFileOpen->setFileMode(QFileDialog::ExistingFile);
    dlgFileSave = makeDialog(parent(), QFileDialog::AcceptSave, kSaveFilters);
    dlgFileSave->setDefaultSuffix(QStringLiteral("pp"));
    dlgFileSave->setFileMode(QFileDialog::AnyFile);
}

void CommandModule::DataModuleDestroy()
{
    fMRUFiles.clear();
    fHighlighters.clear();
    fUntitledNumbers.reset();
    delete dlgFileOpen;
    delete dlgFileSave;
    dlgFileOpen = dlgFileSave = nullptr;
    if (gCommandModule == this)
        gCommandModule = nullptr;
}

// Recent files -------------------------------------------------------------

void CommandModule::AddMRUEntry(const QString &AFileName)
{
    if (AFileName.isEmpty())
        return;
    RemoveMRUEntry(AFileName);
    fMRUFiles.prepend(AFileName);
    while (fMRUFiles.size() > 5)
        fMRUFiles.removeLast();
}

void CommandModule::RemoveMRUEntry(const QString &AFileName)
{
    for (int i = fMRUFiles.size() - 1; i >= 0; --i)
        if (SameFileName(fMRUFiles.at(i), AFileName))
            fMRUFiles.removeAt(i);
}

int CommandModule::GetMRUEntries() const { return int(fMRUFiles.size()); }

QString CommandModule::GetMRUEntry(int Index) const
{
    if (Index < 0 || Index >= fMRUFiles.size())
        return QString();
    return fMRUFiles.at(Index);
}

// Untitled numbers -----------------------------------------------------------

int CommandModule::GetUntitledNumber()
{
    if (!fUntitledNumbers)
        fUntitledNumbers = std::make_unique<std::vector<bool>>();
    auto &bits = *fUntitledNumbers;
    size_t i = 0;
    while (i < bits.size() && bits[i])
        ++i;
    if (i == bits.size())
        bits.resize(bits.size() + 32, false);
    bits[i] = true;
    return int(i) + 1;
}

void CommandModule::ReleaseUntitledNumber(int ANumber)
{
    if (fUntitledNumbers && ANumber >= 1 && size_t(ANumber) <= fUntitledNumbers->size())
        (*fUntitledNumbers)[size_t(ANumber) - 1] = false;
}

// Colourings ------------------------------------------------------------------

const Highlighter *CommandModule::GetHighlighterForFile(const QString &AFileName) const
{
    if (AFileName.isEmpty())
        return nullptr;
    // The extension runs from the last dot after the last path delimiter.
    const int slash = AFileName.lastIndexOf(QLatin1Char('/'));
    const int dot = AFileName.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot > slash ? AFileName.mid(dot) : QString();
    return FindHighlighterByExtension(&fHighlighters, ext);
}

// Save As name -------------------------------------------------------------

bool CommandModule::GetSaveFileName(QString &ANewName, const Highlighter *AHighlighter)
{
    Q_UNUSED(AHighlighter);
    if (!ANewName.isEmpty()) {
        const QFileInfo fi(ANewName);
        const bool bare = !ANewName.contains(QLatin1Char('/'));
        const QString folder = bare ? QDir::currentPath() : fi.path();
        enterFolder(folder);
        dlgFileSave->setDirectory(folder);
        dlgFileSave->selectFile(fi.fileName());
    } else {
        const QString folder = QDir::currentPath();
        enterFolder(folder);
        dlgFileSave->setDirectory(folder);
        dlgFileSave->setNameFilters(kSaveFilters);
        dlgFileSave->selectNameFilter(kSaveFilters.first());
    }
    if (dlgFileSave->exec() != QDialog::Accepted || dlgFileSave->selectedFiles().isEmpty())
        return false;
    ANewName = dlgFileSave->selectedFiles().first();
    return true;
}

// Actions: enabled from the active page's query, executed on the active page.

void CommandModule::actFileSaveUpdate(Action *S) { S->setEnabled(gFileActions && gFileActions->SaveAllowed()); }
void CommandModule::actFileSaveExecute(Action *) { if (auto p = gFileActions) p->SaveExecute(); }
void CommandModule::actFileSaveAsUpdate(Action *S) { S->setEnabled(gFileActions && gFileActions->SaveAsAllowed()); }
void CommandModule::actFileSaveAsExecute(Action *) { if (auto p = gFileActions) p->SaveAsExecute(); }
void CommandModule::actFileCloseUpdate(Action *S) { S->setEnabled(gFileActions && gFileActions->CloseAllowed()); }
void CommandModule::actFileCloseExecute(Action *) { if (auto p = gFileActions) p->CloseExecute(); }
void CommandModule::actFilePrintUpdate(Action *S) { S->setEnabled(gFileActions && gFileActions->SaveAsAllowed()); }
void CommandModule::actFilePrintExecute(Action *) { if (auto p = gFileActions) p->PrintExecute(); }
void CommandModule::actEditCutUpdate(Action *S) { S->setEnabled(gEditActions && gEditActions->CutAllowed()); }
void CommandModule::actEditCutExecute(Action *) { if (auto p = gEditActions) p->CutExecute(); }
void CommandModule::actEditCopyUpdate(Action *S) { S->setEnabled(gEditActions && gEditActions->CopyAllowed()); }
void CommandModule::actEditCopyExecute(Action *) { if (auto p = gEditActions) p->CopyExecute(); }
void CommandModule::actEditPasteUpdate(Action *S) { S->setEnabled(gEditActions && gEditActions->PasteAllowed()); }
void CommandModule::actEditPasteExecute(Action *) { if (auto p = gEditActions) p->PasteExecute(); }
void CommandModule::actEditDeleteUpdate(Action *S) { S->setEnabled(gEditActions && gEditActions->DeleteAllowed()); }
void CommandModule::actEditDeleteExecute(Action *) { if (auto p = gEditActions) p->DeleteExecute(); }
void CommandModule::actEditUndoUpdate(Action *S) { S->setEnabled(gEditActions && gEditActions->UndoAllowed()); }
void CommandModule::actEditUndoExecute(Action *) { if (auto p = gEditActions) p->UndoExecute(); }
void CommandModule::actEditRedoUpdate(Action *S) { S->setEnabled(gEditActions && gEditActions->RedoAllowed()); }
void CommandModule::actEditRedoExecute(Action *) { if (auto p = gEditActions) p->RedoExecute(); }
void CommandModule::actEditSelectAllUpdate(Action *S) { S->setEnabled(gEditActions && gEditActions->SelectAllAllowed()); }
void CommandModule::actEditSelectAllExecute(Action *) { if (auto p = gEditActions) p->SelectAllExecute(); }
void CommandModule::actSearchFindUpdate(Action *S) { S->setEnabled(gSearchActions && gSearchActions->FindAllowed()); }
void CommandModule::actSearchFindExecute(Action *) { if (auto p = gSearchActions) p->FindExecute(); }
void CommandModule::actSearchFindNextUpdate(Action *S) { S->setEnabled(gSearchActions && gSearchActions->FindNextAllowed()); }
void CommandModule::actSearchFindNextExecute(Action *) { if (auto p = gSearchActions) p->FindNextExecute(); }
void CommandModule::actSearchFindPrevUpdate(Action *S) { S->setEnabled(gSearchActions && gSearchActions->FindPrevAllowed()); }
void CommandModule::actSearchFindPrevExecute(Action *) { if (auto p = gSearchActions) p->FindPrevExecute(); }
void CommandModule::actSearchReplaceUpdate(Action *S) { S->setEnabled(gSearchActions && gSearchActions->ReplaceAllowed()); }
void CommandModule::actSearchReplaceExecute(Action *) { if (auto p = gSearchActions) p->ReplaceExecute(); }
void CommandModule::actCompileUpdate(Action *S) { S->setEnabled(gFileActions && gFileActions->SaveAsAllowed()); }
void CommandModule::actCompileExecute(Action *) { if (auto p = gFileActions) p->CompileExecute(); }
void CommandModule::actRunUpdate(Action *S) { S->setEnabled(gFileActions && gFileActions->SaveAsAllowed()); }
void CommandModule::actRunExecute(Action *) { if (auto p = gFileActions) p->RunExecute(); }

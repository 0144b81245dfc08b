/*
 * Holds the editor's commands and the state its pages share: recent files, numbers for untitled
 * pages, the colourings and the two file dialogs. Each command is an Action with an update member
 * that enables or disables it and an execute member that carries it out. Both go through the
 * globals gFileActions, gEditActions and gSearchActions; while one of these is null, its commands
 * are disabled and executing them does nothing. The constructor builds the actions, then the
 * shared parts, and only then publishes the module in gCommandModule; tearDown undoes this.
 */
#include "pages/CommandModule.h"

#include "pages/PageInterfaces.h"
#include "platform/Errors.h"
#include "platform/FileNames.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

// Null until a module is fully constructed and again after its tearDown. A module constructed
// later replaces an earlier one here.
CommandModule *gCommandModule = nullptr;

// makeDialog preselects the first entry with first(), so neither filter list may be empty.
const QStringList CommandModule::kOpenFilters = {
    QStringLiteral("Free Pascal (*.pp *.inc)"),
    QStringLiteral("Delphi Pascal (*.pas *.dpr *.inc)"),
};
const QStringList CommandModule::kSaveFilters = {
    QStringLiteral("Free Pascal (*.pp *.inc)"),
    QStringLiteral("Pascal (*.pas *.dpr *.inc)"),
};

namespace {
// Changes the current folder of the whole process, so relative paths everywhere resolve against
// the new one. On failure it throws InOutError, which leaves askSaveFileName before its dialog
// appears and with the caller's name unchanged.
void enterFolder(const QString &folder)
{
    if (!QDir::setCurrent(folder))
        throw InOutError(QStringLiteral("Cannot enter folder \"%1\".").arg(folder));
}

QFileDialog *makeDialog(QObject *owner, QFileDialog::AcceptMode mode, const QStringList &filters, const QString &folder)
{
    // An owner that is not a widget gives a null parent; the dialog then has no owning window and
    // tearDown alone deletes it.
    auto *parent = qobject_cast<QWidget *>(owner);
    auto *d = new QFileDialog(parent);
    // Set before the other properties, as Qt asks for this option, because it decides which kind
    // of dialog they apply to.
    d->setOption(QFileDialog::DontUseNativeDialog);
    d->setAcceptMode(mode);
    d->setNameFilters(filters);
    d->selectNameFilter(filters.first());
    d->setDirectory(folder);
    return d;
}
} // namespace

CommandModule::CommandModule(QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("CommandModule"));
    using M = CommandModule;
    actFileSave = addAction("actFileSave", "File", "&Save", QKeySequence(Qt::CTRL | Qt::Key_S), &M::actFileSaveUpdate,
                            &M::actFileSaveExecute);
    actFileSaveAs = addAction("actFileSaveAs", "File", "Save &As...", QKeySequence(), &M::actFileSaveAsUpdate,
                              &M::actFileSaveAsExecute);
    actFileClose = addAction("actFileClose", "File", "&Close", QKeySequence(Qt::CTRL | Qt::Key_F4),
                             &M::actFileCloseUpdate, &M::actFileCloseExecute);
    actFilePrint =
        addAction("actFilePrint", "File", "&Print...", QKeySequence(), &M::actFilePrintUpdate, &M::actFilePrintExecute);
    actEditCut = addAction("actEditCut", "Edit", "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X), &M::actEditCutUpdate,
                           &M::actEditCutExecute);
    actEditCopy = addAction("actEditCopy", "Edit", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C), &M::actEditCopyUpdate,
                            &M::actEditCopyExecute);
    actEditPaste = addAction("actEditPaste", "Edit", "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V),
                             &M::actEditPasteUpdate, &M::actEditPasteExecute);
    actEditDelete = addAction("actEditDelete", "Edit", "De&lete", QKeySequence(), &M::actEditDeleteUpdate,
                              &M::actEditDeleteExecute);
    actEditUndo = addAction("actEditUndo", "Edit", "&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z), &M::actEditUndoUpdate,
                            &M::actEditUndoExecute);
    actEditRedo = addAction("actEditRedo", "Edit", "&Redo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                            &M::actEditRedoUpdate, &M::actEditRedoExecute);
    actEditSelectAll = addAction("actEditSelectAll", "Edit", "Select &All", QKeySequence(Qt::CTRL | Qt::Key_A),
                                 &M::actEditSelectAllUpdate, &M::actEditSelectAllExecute);
    actSearchFind = addAction("actSearchFind", "Search", "&Find...", QKeySequence(Qt::CTRL | Qt::Key_F),
                              &M::actSearchFindUpdate, &M::actSearchFindExecute);
    actSearchFindNext = addAction("actSearchFindNext", "Search", "Find &Next", QKeySequence(Qt::Key_F3),
                                  &M::actSearchFindNextUpdate, &M::actSearchFindNextExecute);
    actSearchFindPrev = addAction("actSearchFindPrev", "Search", "Find &Previous", QKeySequence(Qt::SHIFT | Qt::Key_F3),
                                  &M::actSearchFindPrevUpdate, &M::actSearchFindPrevExecute);
    actSearchReplace = addAction("actSearchReplace", "Search", "&Replace...", QKeySequence(Qt::CTRL | Qt::Key_H),
                                 &M::actSearchReplaceUpdate, &M::actSearchReplaceExecute);
    actCompile = addAction("actCompile", "Program", "&Compile", QKeySequence(Qt::Key_F9), &M::actCompileUpdate,
                           &M::actCompileExecute);
    actRun = addAction("actRun", "Program", "&Run", QKeySequence(Qt::CTRL | Qt::Key_F9), &M::actRunUpdate,
                       &M::actRunExecute);
    // Next and Previous share one update member, so they are enabled and disabled together.
    actMessageNext = addAction("actMessageNext", "Program", "&Next Message", QKeySequence(Qt::Key_F8),
                               &M::actMessageStepUpdate, &M::actMessageNextExecute);
    actMessagePrev = addAction("actMessagePrev", "Program", "&Previous Message", QKeySequence(Qt::SHIFT | Qt::Key_F8),
                               &M::actMessageStepUpdate, &M::actMessagePrevExecute);
    createParts();
    gCommandModule = this;
}

CommandModule::~CommandModule() { tearDown(); }

// Creates one command, binds it to a pair of member functions and records it in m_actions. The
// action is a child of this module, so Qt deletes it along with the module.
Action *CommandModule::addAction(const char *name, const char *category, const char *caption,
                                 const QKeySequence &shortcut, void (CommandModule::*update)(Action *),
                                 void (CommandModule::*execute)(Action *))
{
    auto *a = new Action(QLatin1String(name), QLatin1String(category), QString::fromLatin1(caption), shortcut, this);
    // Disabled until its first update, so a command cannot be chosen before the active page has
    // been asked.
    a->setEnabled(false);
    // The lambdas hold the member pointers by value, as the parameters are gone by the time the
    // action calls back. The action passes itself as S, which lets several actions share a member.
    a->setOnUpdate([this, update](Action *s) { (this->*update)(s); });
    a->setOnExecute([this, execute](Action *s) { (this->*execute)(s); });
    m_actions.append(a);
    return a;
}

void CommandModule::createParts()
{
    const QList<const Highlighter *> components = {&m_cppHighlighter, &m_pascalHighlighter, &m_sqlHighlighter};
    collectHighlighters(&components, &m_highlighters, false);
    m_recentFiles.clear();
    // Remembered now because enterFolder later moves the current folder; a dialog first built
    // after that still starts from the folder in use at construction.
    m_dialogFolder = QDir::currentPath();
}

// Built on first request and then reused, so settings made on the dialog last from one use to the
// next.
QFileDialog *CommandModule::openDialog()
{
    if (!m_openDialog) {
        m_openDialog = makeDialog(parent(), QFileDialog::AcceptOpen, kOpenFilters, m_dialogFolder);
        m_openDialog->setFileMode(QFileDialog::ExistingFile);
    }
    return m_openDialog;
}

QFileDialog *CommandModule::saveDialog()
{
    if (!m_saveDialog) {
        m_saveDialog = makeDialog(parent(), QFileDialog::AcceptSave, kSaveFilters, m_dialogFolder);
        // Added when the user types a name without an extension: "unit1" comes back as "unit1.pp".
        m_saveDialog->setDefaultSuffix(QStringLiteral("pp"));
        // Accepts names of files that do not exist yet, unlike the open dialog's ExistingFile.
        m_saveDialog->setFileMode(QFileDialog::AnyFile);
    }
    return m_saveDialog;
}

void CommandModule::tearDown()
{
    m_recentFiles.clear();
    m_highlighters.clear();
    // From here on releaseUntitledNumber finds no table and ignores its call, so a page that
    // closes late does no harm to the numbering.
    m_untitledNumbers.reset();
    // When the owner is a widget, the dialogs are its children as well. Deleting them here takes
    // them off its child list, so the owner does not delete them a second time.
    delete m_openDialog;
    delete m_saveDialog;
    m_openDialog = m_saveDialog = nullptr;
    // Leaves the global alone if another module has taken it over in the meantime.
    if (gCommandModule == this)
        gCommandModule = nullptr;
}

// Recent files -------------------------------------------------------------

void CommandModule::addRecentFile(const QString &fileName)
{
    if (fileName.isEmpty())
        return;
    // Taking the old entry out first keeps names unique and moves a reopened file to the front:
    // with a, b, c in the list, adding c gives c, a, b.
    removeRecentFile(fileName);
    m_recentFiles.prepend(fileName);
    // Keeps at most five names. With a to e in the list, adding f drops e, the one used longest
    // ago.
    while (m_recentFiles.size() > 5)
        m_recentFiles.removeLast();
}

void CommandModule::removeRecentFile(const QString &fileName)
{
    // Runs from the end so that a removal does not shift entries still to be visited. Names are
    // compared with sameFileName rather than ==, so what counts as the same file is decided there.
    for (int i = m_recentFiles.size() - 1; i >= 0; --i)
        if (sameFileName(m_recentFiles.at(i), fileName))
            m_recentFiles.removeAt(i);
}

int CommandModule::recentFileCount() const { return int(m_recentFiles.size()); }

QString CommandModule::recentFile(int index) const
{
    // An index outside the list gives an empty name, so callers can ask for a fixed number of menu
    // entries without checking the count.
    if (index < 0 || index >= m_recentFiles.size())
        return QString();
    return m_recentFiles.at(index);
}

// Untitled numbers -----------------------------------------------------------

int CommandModule::takeUntitledNumber()
{
    // The table is made on first use. Bit i stands for number i + 1 and is true while that number
    // is taken.
    if (!m_untitledNumbers)
        m_untitledNumbers = std::make_unique<std::vector<bool>>();
    auto &bits = *m_untitledNumbers;
    size_t i = 0;
    // Finds the lowest free number, so released ones are used again: with 1 and 3 taken, i stops
    // at 1 and the result is 2.
    while (i < bits.size() && bits[i])
        ++i;
    // No gap was found, so i is the first index past the end and becomes valid by growing. The
    // first call grows 0 to 32 and returns 1; with all 32 taken the table grows to 64 and the
    // result is 33.
    if (i == bits.size())
        bits.resize(bits.size() + 32, false);
    bits[i] = true;
    return int(i) + 1;
}

void CommandModule::releaseUntitledNumber(int number)
{
    // Numbers that are zero, negative or beyond the table are ignored. The range is tested before
    // the subtraction, since 0 - 1 in size_t would wrap to a huge index.
    if (m_untitledNumbers && number >= 1 && size_t(number) <= m_untitledNumbers->size())
        (*m_untitledNumbers)[size_t(number) - 1] = false;
}

// Colourings ------------------------------------------------------------------

const Highlighter *CommandModule::highlighterForFile(const QString &fileName) const
{
    if (fileName.isEmpty())
        return nullptr;
    // The extension runs from the last dot after the last path delimiter.
    const int slash = fileName.lastIndexOf(QLatin1Char('/'));
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    // "src/unit1.pas" gives ".pas". In "src/v1.2/readme" the last dot (6) comes before the last
    // slash (8), so there is no extension; in "Makefile" both are -1, with the same result.
    const QString ext = dot > slash ? fileName.mid(dot) : QString();
    return findHighlighterByExtension(&m_highlighters, ext);
}

// Save As name -------------------------------------------------------------

bool CommandModule::askSaveFileName(QString &newName, const Highlighter *highlighter)
{
    Q_UNUSED(highlighter);
    QFileDialog *dialog = saveDialog();
    // newName works both ways: on entry it is the suggested name, on success it receives the
    // chosen path.
    if (!newName.isEmpty()) {
        const QFileInfo fi(newName);
        // A name without a slash, such as that of a page never saved, says nothing about its
        // place, so dialogFolder() supplies the folder.
        const bool bare = !newName.contains(QLatin1Char('/'));
        const QString folder = bare ? dialogFolder() : fi.path();
        enterFolder(folder);
        dialog->setDirectory(folder);
        dialog->selectFile(fi.fileName());
    } else {
        const QString folder = dialogFolder();
        enterFolder(folder);
        dialog->setDirectory(folder);
        // The dialog is reused, so a filter chosen last time is put back to the first one. The
        // branch above leaves the earlier choice standing.
        dialog->setNameFilters(kSaveFilters);
        dialog->selectNameFilter(kSaveFilters.first());
    }
    // exec() blocks until the dialog closes. Cancelling, or accepting with nothing selected,
    // returns false and leaves newName as it was.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return false;
    newName = dialog->selectedFiles().first();
    return true;
}

// Tries three places in turn: the folder of the active page's file, the folder of the last opened
// file, and the current folder. The first two count only if the folder still exists, so a deleted
// one falls through to the next.
QString CommandModule::dialogFolder() const
{
    if (IEditorPagePtr page = gActivePage) {
        const QString name = page->fileName();
        if (!name.isEmpty() && QFileInfo(QFileInfo(name).absolutePath()).isDir())
            return QFileInfo(name).absolutePath();
    }
    if (!m_lastOpenedFolder.isEmpty() && QFileInfo(m_lastOpenedFolder).isDir())
        return m_lastOpenedFolder;
    return QDir::currentPath();
}

// Stores an absolute path, so a later change of the current folder does not alter its meaning. An
// empty name keeps the previous folder.
void CommandModule::noteFileOpened(const QString &fileName)
{
    if (!fileName.isEmpty())
        m_lastOpenedFolder = QFileInfo(fileName).absolutePath();
}

// Actions: enabled from the active page's query, executed on the active page.

void CommandModule::actFileSaveUpdate(Action *S) { S->setEnabled(gFileActions && gFileActions->saveAllowed()); }
// The global is tested again here, and likewise in the other execute members, because the page may
// have gone since the last update enabled the action.
void CommandModule::actFileSaveExecute(Action *)
{
    if (auto p = gFileActions)
        p->saveExecute();
}
void CommandModule::actFileSaveAsUpdate(Action *S) { S->setEnabled(gFileActions && gFileActions->saveAsAllowed()); }
void CommandModule::actFileSaveAsExecute(Action *)
{
    if (auto p = gFileActions)
        p->saveAsExecute();
}
void CommandModule::actFileCloseUpdate(Action *S) { S->setEnabled(gFileActions && gFileActions->closeAllowed()); }
void CommandModule::actFileCloseExecute(Action *)
{
    if (auto p = gFileActions)
        p->closeExecute();
}
// Printing has no query of its own and follows saveAsAllowed, so it is enabled exactly when Save
// As is.
void CommandModule::actFilePrintUpdate(Action *S) { S->setEnabled(gFileActions && gFileActions->saveAsAllowed()); }
void CommandModule::actFilePrintExecute(Action *)
{
    if (auto p = gFileActions)
        p->printExecute();
}
// The edit commands depend on gEditActions alone, so they can be disabled while the file commands
// are still available.
void CommandModule::actEditCutUpdate(Action *S) { S->setEnabled(gEditActions && gEditActions->cutAllowed()); }
void CommandModule::actEditCutExecute(Action *)
{
    if (auto p = gEditActions)
        p->cutExecute();
}
void CommandModule::actEditCopyUpdate(Action *S) { S->setEnabled(gEditActions && gEditActions->copyAllowed()); }
void CommandModule::actEditCopyExecute(Action *)
{
    if (auto p = gEditActions)
        p->copyExecute();
}
void CommandModule::actEditPasteUpdate(Action *S) { S->setEnabled(gEditActions && gEditActions->pasteAllowed()); }
void CommandModule::actEditPasteExecute(Action *)
{
    if (auto p = gEditActions)
        p->pasteExecute();
}
void CommandModule::actEditDeleteUpdate(Action *S) { S->setEnabled(gEditActions && gEditActions->deleteAllowed()); }
void CommandModule::actEditDeleteExecute(Action *)
{
    if (auto p = gEditActions)
        p->deleteExecute();
}
void CommandModule::actEditUndoUpdate(Action *S) { S->setEnabled(gEditActions && gEditActions->undoAllowed()); }
void CommandModule::actEditUndoExecute(Action *)
{
    if (auto p = gEditActions)
        p->undoExecute();
}
void CommandModule::actEditRedoUpdate(Action *S) { S->setEnabled(gEditActions && gEditActions->redoAllowed()); }
void CommandModule::actEditRedoExecute(Action *)
{
    if (auto p = gEditActions)
        p->redoExecute();
}
void CommandModule::actEditSelectAllUpdate(Action *S)
{
    S->setEnabled(gEditActions && gEditActions->selectAllAllowed());
}
void CommandModule::actEditSelectAllExecute(Action *)
{
    if (auto p = gEditActions)
        p->selectAllExecute();
}
// The search commands hang on a third global, gSearchActions, and each has its own query, so Find
// can be enabled while Find Next is not.
void CommandModule::actSearchFindUpdate(Action *S) { S->setEnabled(gSearchActions && gSearchActions->findAllowed()); }
void CommandModule::actSearchFindExecute(Action *)
{
    if (auto p = gSearchActions)
        p->findExecute();
}
void CommandModule::actSearchFindNextUpdate(Action *S)
{
    S->setEnabled(gSearchActions && gSearchActions->findNextAllowed());
}
void CommandModule::actSearchFindNextExecute(Action *)
{
    if (auto p = gSearchActions)
        p->findNextExecute();
}
void CommandModule::actSearchFindPrevUpdate(Action *S)
{
    S->setEnabled(gSearchActions && gSearchActions->findPrevAllowed());
}
void CommandModule::actSearchFindPrevExecute(Action *)
{
    if (auto p = gSearchActions)
        p->findPrevExecute();
}
void CommandModule::actSearchReplaceUpdate(Action *S)
{
    S->setEnabled(gSearchActions && gSearchActions->replaceAllowed());
}
void CommandModule::actSearchReplaceExecute(Action *)
{
    if (auto p = gSearchActions)
        p->replaceExecute();
}
// Compile and Run are also tied to saveAsAllowed, not saveAllowed, so they do not depend on
// whether Save is enabled.
void CommandModule::actCompileUpdate(Action *S) { S->setEnabled(gFileActions && gFileActions->saveAsAllowed()); }
void CommandModule::actCompileExecute(Action *)
{
    if (auto p = gFileActions)
        p->compileExecute();
}
void CommandModule::actRunUpdate(Action *S) { S->setEnabled(gFileActions && gFileActions->saveAsAllowed()); }
void CommandModule::actRunExecute(Action *)
{
    if (auto p = gFileActions)
        p->runExecute();
}
// S is whichever of the two message actions is being updated. The query knows no direction, so
// both stay enabled even if only one way has a message left.
void CommandModule::actMessageStepUpdate(Action *S)
{
    S->setEnabled(gFileActions && gFileActions->messageStepAllowed());
}
void CommandModule::actMessageNextExecute(Action *)
{
    if (auto p = gFileActions)
        p->nextMessageExecute();
}
void CommandModule::actMessagePrevExecute(Action *)
{
    if (auto p = gFileActions)
        p->prevMessageExecute();
}

#pragma once

#include "pages/HighlighterList.h"
#include "platform/Action.h"
#include "platform/Highlighter.h"

#include <QObject>
#include <QStringList>
#include <memory>
#include <vector>

class QFileDialog;

// The command module: the page commands shared by every window, the
// recent-files list, the untitled numbers, the colourings and the file
// dialogs. One instance, CommandsDataModule, owned by the main window.
class TCommandsDataModule : public QObject {
    Q_OBJECT
public:
    explicit TCommandsDataModule(QObject *AOwner);
    ~TCommandsDataModule() override;

    // Components, in their order in the module.
    QFileDialog *dlgFileOpen = nullptr;
    QList<TAction *> actlMain;
    TAction *actFileSave = nullptr;
    TAction *actFileSaveAs = nullptr;
    TAction *actFileClose = nullptr;
    TAction *actFilePrint = nullptr;
    TAction *actEditCut = nullptr;
    TAction *actEditCopy = nullptr;
    TAction *actEditPaste = nullptr;
    TAction *actEditDelete = nullptr;
    TAction *actEditUndo = nullptr;
    TAction *actEditRedo = nullptr;
    TAction *actEditSelectAll = nullptr;
    TAction *actSearchFind = nullptr;
    TAction *actSearchFindNext = nullptr;
    TAction *actSearchFindPrev = nullptr;
    TAction *actSearchReplace = nullptr;
    TAction *actCompile = nullptr;
    TAction *actRun = nullptr;
    const Highlighter SynCppSyn1{Highlighter::Language::Cpp};
    const Highlighter SynPasSyn1{Highlighter::Language::Pascal};
    const Highlighter SynSQLSyn1{Highlighter::Language::Sql};
    QFileDialog *dlgFileSave = nullptr;

    void AddMRUEntry(const QString &AFileName);
    void RemoveMRUEntry(const QString &AFileName);
    int GetMRUEntries() const;
    QString GetMRUEntry(int Index) const;
    int GetUntitledNumber();
    void ReleaseUntitledNumber(int ANumber);
    const Highlighter *GetHighlighterForFile(const QString &AFileName) const;
    bool GetSaveFileName(QString &ANewName, const Highlighter *AHighlighter);

    // The size of the untitled-number set in bits (0 before the first use).
    int UntitledNumbersSize() const { return fUntitledNumbers ? int(fUntitledNumbers->size()) : 0; }
    const THighlighterList &Highlighters() const { return fHighlighters; }

    static const QStringList kOpenFilters;
    static const QStringList kSaveFilters;

private:
    void DataModuleCreate();
    void DataModuleDestroy();
    TAction *addAction(const char *name, const char *category, const char *caption,
                       const QKeySequence &shortcut, void (TCommandsDataModule::*update)(TAction *),
                       void (TCommandsDataModule::*execute)(TAction *));

    void actFileSaveUpdate(TAction *Sender);
    void actFileSaveExecute(TAction *Sender);
    void actFileSaveAsUpdate(TAction *Sender);
    void actFileSaveAsExecute(TAction *Sender);
    void actFileCloseUpdate(TAction *Sender);
    void actFileCloseExecute(TAction *Sender);
    void actFilePrintUpdate(TAction *Sender);
    void actFilePrintExecute(TAction *Sender);
    void actEditCutUpdate(TAction *Sender);
    void actEditCutExecute(TAction *Sender);
    void actEditCopyUpdate(TAction *Sender);
    void actEditCopyExecute(TAction *Sender);
    void actEditPasteUpdate(TAction *Sender);
    void actEditPasteExecute(TAction *Sender);
    void actEditDeleteUpdate(TAction *Sender);
    void actEditDeleteExecute(TAction *Sender);
    void actEditUndoUpdate(TAction *Sender);
    void actEditUndoExecute(TAction *Sender);
    void actEditRedoUpdate(TAction *Sender);
    void actEditRedoExecute(TAction *Sender);
    void actEditSelectAllUpdate(TAction *Sender);
    void actEditSelectAllExecute(TAction *Sender);
    void actSearchFindUpdate(TAction *Sender);
    void actSearchFindExecute(TAction *Sender);
    void actSearchFindNextUpdate(TAction *Sender);
    void actSearchFindNextExecute(TAction *Sender);
    void actSearchFindPrevUpdate(TAction *Sender);
    void actSearchFindPrevExecute(TAction *Sender);
    void actSearchReplaceUpdate(TAction *Sender);
    void actSearchReplaceExecute(TAction *Sender);
    void actCompileUpdate(TAction *Sender);
    void actCompileExecute(TAction *Sender);
    void actRunUpdate(TAction *Sender);
    void actRunExecute(TAction *Sender);

    THighlighterList fHighlighters;
    QStringList fMRUFiles;
    std::unique_ptr<std::vector<bool>> fUntitledNumbers;
};

// The one instance; empty before the main window creates it and after it is freed.
extern TCommandsDataModule *CommandsDataModule;

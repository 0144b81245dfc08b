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
// dialogs. One instance, gCommandModule, owned by the main window.
class CommandModule : public QObject {
    Q_OBJECT
public:
    explicit CommandModule(QObject *AOwner);
    ~CommandModule() override;

    // Components, in their order in the module.
    QFileDialog *dlgFileOpen = nullptr;
    QList<Action *> actlMain;
    Action *actFileSave = nullptr;
    Action *actFileSaveAs = nullptr;
    Action *actFileClose = nullptr;
    Action *actFilePrint = nullptr;
    Action *actEditCut = nullptr;
    Action *actEditCopy = nullptr;
    Action *actEditPaste = nullptr;
    Action *actEditDelete = nullptr;
    Action *actEditUndo = nullptr;
    Action *actEditRedo = nullptr;
    Action *actEditSelectAll = nullptr;
    Action *actSearchFind = nullptr;
    Action *actSearchFindNext = nullptr;
    Action *actSearchFindPrev = nullptr;
    Action *actSearchReplace = nullptr;
    Action *actCompile = nullptr;
    Action *actRun = nullptr;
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
    const HighlighterList &Highlighters() const { return fHighlighters; }

    static const QStringList kOpenFilters;
    static const QStringList kSaveFilters;

private:
    void DataModuleCreate();
    void DataModuleDestroy();
    Action *addAction(const char *name, const char *category, const char *caption,
                       const QKeySequence &shortcut, void (CommandModule::*update)(Action *),
                       void (CommandModule::*execute)(Action *));

    void actFileSaveUpdate(Action *Sender);
    void actFileSaveExecute(Action *Sender);
    void actFileSaveAsUpdate(Action *Sender);
    void actFileSaveAsExecute(Action *Sender);
    void actFileCloseUpdate(Action *Sender);
    void actFileCloseExecute(Action *Sender);
    void actFilePrintUpdate(Action *Sender);
    void actFilePrintExecute(Action *Sender);
    void actEditCutUpdate(Action *Sender);
    void actEditCutExecute(Action *Sender);
    void actEditCopyUpdate(Action *Sender);
    void actEditCopyExecute(Action *Sender);
    void actEditPasteUpdate(Action *Sender);
    void actEditPasteExecute(Action *Sender);
    void actEditDeleteUpdate(Action *Sender);
    void actEditDeleteExecute(Action *Sender);
    void actEditUndoUpdate(Action *Sender);
    void actEditUndoExecute(Action *Sender);
    void actEditRedoUpdate(Action *Sender);
    void actEditRedoExecute(Action *Sender);
    void actEditSelectAllUpdate(Action *Sender);
    void actEditSelectAllExecute(Action *Sender);
    void actSearchFindUpdate(Action *Sender);
    void actSearchFindExecute(Action *Sender);
    void actSearchFindNextUpdate(Action *Sender);
    void actSearchFindNextExecute(Action *Sender);
    void actSearchFindPrevUpdate(Action *Sender);
    void actSearchFindPrevExecute(Action *Sender);
    void actSearchReplaceUpdate(Action *Sender);
    void actSearchReplaceExecute(Action *Sender);
    void actCompileUpdate(Action *Sender);
    void actCompileExecute(Action *Sender);
    void actRunUpdate(Action *Sender);
    void actRunExecute(Action *Sender);

    HighlighterList fHighlighters;
    QStringList fMRUFiles;
    std::unique_ptr<std::vector<bool>> fUntitledNumbers;
};

// The one instance; empty before the main window creates it and after it is freed.
extern CommandModule *gCommandModule;

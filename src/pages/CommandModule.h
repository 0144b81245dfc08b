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
    explicit CommandModule(QObject *owner);
    ~CommandModule() override;

    // The page commands, with their command names.
    const QList<Action *> &actions() const { return m_actions; }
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
    Action *actMessageNext = nullptr;
    Action *actMessagePrev = nullptr;

    // The three colourings.
    const Highlighter &cppHighlighter() const { return m_cppHighlighter; }
    const Highlighter &pascalHighlighter() const { return m_pascalHighlighter; }
    const Highlighter &sqlHighlighter() const { return m_sqlHighlighter; }

    // The file dialogs, built when first asked for (building them costs
    // time at start that nobody may need).
    QFileDialog *openDialog();
    QFileDialog *saveDialog();

    void addRecentFile(const QString &fileName);
    void removeRecentFile(const QString &fileName);
    int recentFileCount() const;
    QString recentFile(int index) const;
    int takeUntitledNumber();
    void releaseUntitledNumber(int number);
    const Highlighter *highlighterForFile(const QString &fileName) const;
    bool askSaveFileName(QString &newName, const Highlighter *highlighter);
    // The folder a file dialog starts in, chosen as it is shown: the active
    // page's file's folder, else that of the file opened last, else the
    // working folder.
    QString dialogFolder() const;
    // Remembers the folder of a file opened in a page.
    void noteFileOpened(const QString &fileName);

    // The size of the untitled-number set in bits (0 before the first use).
    int untitledNumbersSize() const { return m_untitledNumbers ? int(m_untitledNumbers->size()) : 0; }
    const HighlighterList &highlighters() const { return m_highlighters; }

    static const QStringList kOpenFilters;
    static const QStringList kSaveFilters;

private:
    void createParts();
    void tearDown();
    Action *addAction(const char *name, const char *category, const char *caption, const QKeySequence &shortcut,
                      void (CommandModule::*update)(Action *), void (CommandModule::*execute)(Action *));

    void actFileSaveUpdate(Action *sender);
    void actFileSaveExecute(Action *sender);
    void actFileSaveAsUpdate(Action *sender);
    void actFileSaveAsExecute(Action *sender);
    void actFileCloseUpdate(Action *sender);
    void actFileCloseExecute(Action *sender);
    void actFilePrintUpdate(Action *sender);
    void actFilePrintExecute(Action *sender);
    void actEditCutUpdate(Action *sender);
    void actEditCutExecute(Action *sender);
    void actEditCopyUpdate(Action *sender);
    void actEditCopyExecute(Action *sender);
    void actEditPasteUpdate(Action *sender);
    void actEditPasteExecute(Action *sender);
    void actEditDeleteUpdate(Action *sender);
    void actEditDeleteExecute(Action *sender);
    void actEditUndoUpdate(Action *sender);
    void actEditUndoExecute(Action *sender);
    void actEditRedoUpdate(Action *sender);
    void actEditRedoExecute(Action *sender);
    void actEditSelectAllUpdate(Action *sender);
    void actEditSelectAllExecute(Action *sender);
    void actSearchFindUpdate(Action *sender);
    void actSearchFindExecute(Action *sender);
    void actSearchFindNextUpdate(Action *sender);
    void actSearchFindNextExecute(Action *sender);
    void actSearchFindPrevUpdate(Action *sender);
    void actSearchFindPrevExecute(Action *sender);
    void actSearchReplaceUpdate(Action *sender);
    void actSearchReplaceExecute(Action *sender);
    void actCompileUpdate(Action *sender);
    void actCompileExecute(Action *sender);
    void actRunUpdate(Action *sender);
    void actRunExecute(Action *sender);
    void actMessageStepUpdate(Action *sender);
    void actMessageNextExecute(Action *sender);
    void actMessagePrevExecute(Action *sender);

    QList<Action *> m_actions;
    const Highlighter m_cppHighlighter{Highlighter::Language::Cpp};
    const Highlighter m_pascalHighlighter{Highlighter::Language::Pascal};
    const Highlighter m_sqlHighlighter{Highlighter::Language::Sql};
    QFileDialog *m_openDialog = nullptr;
    QFileDialog *m_saveDialog = nullptr;
    QString m_dialogFolder; // where the dialogs start: the current folder when the module was made
    HighlighterList m_highlighters;
    QStringList m_recentFiles;
    QString m_lastOpenedFolder;
    std::unique_ptr<std::vector<bool>> m_untitledNumbers;
};

// The one instance; empty before the main window creates it and after it is freed.
extern CommandModule *gCommandModule;

#pragma once

#include "desktop/Action.h"

#include <QList>
#include <QObject>

class IEditorPage;
class PageManager;

// The page commands shared by every window: each is enabled at idle time by
// its query to the page manager's current page and carried out on that page.
// With no current page every one of them is disabled.
class PageCommands : public QObject {
    Q_OBJECT
public:
    // pages: whose current page the commands address (null: none ever).
    PageCommands(PageManager *pages, QObject *owner);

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
    Action *actEditGoToLine = nullptr;
    Action *actEditMatchingWord = nullptr;
    Action *actEditGoToRoutine = nullptr;

private:
    using Query = bool (*)(IEditorPage &page);
    using Command = void (*)(IEditorPage &page);
    Action *addAction(const char *name, const char *category, const char *caption, const QKeySequence &shortcut,
                      Query allowed, Command execute);
    IEditorPage *currentPage() const;

    PageManager *m_pages;
    QList<Action *> m_actions;
};

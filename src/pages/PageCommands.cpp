/*
 * Builds the commands that act on whichever page is current. The constructor makes each one
 * through addAction() with two functions, one that tells whether the command is allowed and one
 * that carries it out, and both receive the page as an argument. No action is tied to a page: its
 * callbacks ask currentPage() each time they run, so a change of page needs no rewiring here. Each
 * action is kept in its own member and also in m_actions.
 */
#include "pages/PageCommands.h"

#include "pages/PageManager.h"
#include "pages/PageInterfaces.h"

// The manager is held as a plain pointer and read again whenever a callback runs, so it must
// outlive these actions.
PageCommands::PageCommands(PageManager *pages, QObject *owner) : QObject(owner), m_pages(pages)
{
    setObjectName(QStringLiteral("PageCommands"));
    using P = IEditorPage &;
    // Query and Command are plain function pointers, so the lambdas passed here cannot capture
    // anything. QT_TR_NOOP only marks a caption for the translation tools; the lookup happens in
    // addAction().
    actFileSave = addAction(
        "actFileSave", "File", QT_TR_NOOP("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S),
        [](P p) { return p.saveAllowed(); }, [](P p) { p.saveExecute(); });
    // An empty QKeySequence leaves the command without a shortcut.
    actFileSaveAs = addAction(
        "actFileSaveAs", "File", QT_TR_NOOP("Save &As..."), QKeySequence(), [](P p) { return p.saveAsAllowed(); },
        [](P p) { p.saveAsExecute(); });
    actFileClose = addAction(
        "actFileClose", "File", QT_TR_NOOP("&Close"), QKeySequence(Qt::CTRL | Qt::Key_F4),
        [](P p) { return p.closeAllowed(); }, [](P p) { p.closeExecute(); });
    // Print, Compile and Run are there while the page is: they ask Save As.
    actFilePrint = addAction(
        "actFilePrint", "File", QT_TR_NOOP("&Print..."), QKeySequence(), [](P p) { return p.saveAsAllowed(); },
        [](P p) { p.printExecute(); });
    actEditCut = addAction(
        "actEditCut", "Edit", QT_TR_NOOP("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X),
        [](P p) { return p.cutAllowed(); }, [](P p) { p.cutExecute(); });
    actEditCopy = addAction(
        "actEditCopy", "Edit", QT_TR_NOOP("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C),
        [](P p) { return p.copyAllowed(); }, [](P p) { p.copyExecute(); });
    actEditPaste = addAction(
        "actEditPaste", "Edit", QT_TR_NOOP("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V),
        [](P p) { return p.pasteAllowed(); }, [](P p) { p.pasteExecute(); });
    actEditDelete = addAction(
        "actEditDelete", "Edit", QT_TR_NOOP("De&lete"), QKeySequence(), [](P p) { return p.deleteAllowed(); },
        [](P p) { p.deleteExecute(); });
    actEditUndo = addAction(
        "actEditUndo", "Edit", QT_TR_NOOP("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z),
        [](P p) { return p.undoAllowed(); }, [](P p) { p.undoExecute(); });
    actEditRedo = addAction(
        "actEditRedo", "Edit", QT_TR_NOOP("&Redo"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
        [](P p) { return p.redoAllowed(); }, [](P p) { p.redoExecute(); });
    actEditSelectAll = addAction(
        "actEditSelectAll", "Edit", QT_TR_NOOP("Select &All"), QKeySequence(Qt::CTRL | Qt::Key_A),
        [](P p) { return p.selectAllAllowed(); }, [](P p) { p.selectAllExecute(); });
    actSearchFind = addAction(
        "actSearchFind", "Search", QT_TR_NOOP("&Find..."), QKeySequence(Qt::CTRL | Qt::Key_F),
        [](P p) { return p.findAllowed(); }, [](P p) { p.findExecute(); });
    actSearchFindNext = addAction(
        "actSearchFindNext", "Search", QT_TR_NOOP("Find &Next"), QKeySequence(Qt::Key_F3),
        [](P p) { return p.findNextAllowed(); }, [](P p) { p.findNextExecute(); });
    actSearchFindPrev = addAction(
        "actSearchFindPrev", "Search", QT_TR_NOOP("Find &Previous"), QKeySequence(Qt::SHIFT | Qt::Key_F3),
        [](P p) { return p.findPrevAllowed(); }, [](P p) { p.findPrevExecute(); });
    actSearchReplace = addAction(
        "actSearchReplace", "Search", QT_TR_NOOP("&Replace..."), QKeySequence(Qt::CTRL | Qt::Key_H),
        [](P p) { return p.replaceAllowed(); }, [](P p) { p.replaceExecute(); });
    actCompile = addAction(
        "actCompile", "Program", QT_TR_NOOP("&Compile"), QKeySequence(Qt::Key_F9),
        [](P p) { return p.saveAsAllowed(); }, [](P p) { p.compileExecute(); });
    actRun = addAction(
        "actRun", "Program", QT_TR_NOOP("&Run"), QKeySequence(Qt::CTRL | Qt::Key_F9),
        [](P p) { return p.saveAsAllowed(); }, [](P p) { p.runExecute(); });
    // Next and Previous share one query, so they are enabled and disabled together, even at the
    // first or last message.
    actMessageNext = addAction(
        "actMessageNext", "Program", QT_TR_NOOP("&Next Message"), QKeySequence(Qt::Key_F6),
        [](P p) { return p.messageStepAllowed(); }, [](P p) { p.nextMessageExecute(); });
    actMessagePrev = addAction(
        "actMessagePrev", "Program", QT_TR_NOOP("&Previous Message"), QKeySequence(Qt::SHIFT | Qt::Key_F6),
        [](P p) { return p.messageStepAllowed(); }, [](P p) { p.prevMessageExecute(); });
    // This and the next two commands have the category Edit but follow the Program ones, so
    // m_actions is not grouped by category; code that needs groups has to go by the category.
    actEditGoToLine = addAction(
        "actEditGoToLine", "Edit", QT_TR_NOOP("&Go to Line..."), QKeySequence(Qt::CTRL | Qt::Key_G),
        [](P p) { return p.goToLineAllowed(); }, [](P p) { p.goToLineExecute(); });
    actEditMatchingWord = addAction(
        "actEditMatchingWord", "Edit", QT_TR_NOOP("&Matching Begin/End"), QKeySequence(Qt::CTRL | Qt::Key_BracketRight),
        [](P p) { return p.matchingWordAllowed(); }, [](P p) { p.matchingWordExecute(); });
    actEditGoToRoutine = addAction(
        "actEditGoToRoutine", "Edit", QT_TR_NOOP("Go to Rou&tine..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G),
        [](P p) { return p.goToRoutineAllowed(); }, [](P p) { p.goToRoutineExecute(); });
}

// Null both without a manager and when the manager has no current page, so callers need a single
// test.
IEditorPage *PageCommands::currentPage() const { return m_pages ? m_pages->currentPage() : nullptr; }

// Wraps the two page functions in callbacks that first look up the current page. The function
// pointers are captured by value because the parameters are gone by the time a callback runs.
Action *PageCommands::addAction(const char *name, const char *category, const char *caption,
                                 const QKeySequence &shortcut, Query allowed, Command execute)
{
    // The caption in the learner's language; the command name stays English.
    Action *a = Action::make(
        name, category, tr(caption), shortcut,
        [this, execute] {
            // The page is looked up when the command runs, so it may be another than the one the
            // query last saw.
            if (IEditorPage *page = currentPage())
                execute(*page);
        },
        [this, allowed] {
            IEditorPage *page = currentPage();
            // The && keeps the query from being called through a null page.
            return page && allowed(*page);
        },
        this);
    m_actions.append(a);
    return a;
}

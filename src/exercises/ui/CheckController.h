#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class Action;
class CheckJob;
class CheckPanel;
class PageManager;
class PageHost;
class PageWindow;

// Checks the current page's program against an exercise from the window,
// and makes an exercise's expected output with a reference solution.
//
// The exercise is the one the page's file lies in (its folder or that
// folder's parent holds exercise.txt), else the one chosen with Choose
// Exercise. Check saves the pages as Compile does, then a check job
// compiles and runs every case while the window goes on; the Check panel
// shows each case as it ends, the status bar "3 of 5 cases passed" at the
// end, and the caret goes to a compile or runtime error's line. Esc stops
// a check; nothing it started runs on.
class CheckController : public QObject {
    Q_OBJECT
public:
    CheckController(PageManager *pages, PageHost *host, CheckPanel *panel, QObject *parent = nullptr);
    ~CheckController() override;

    // In the order the Program menu lists them.
    const QList<Action *> &actions() const { return m_actions; }
    Action *actCheck = nullptr;
    Action *actChooseExercise = nullptr;
    Action *actMakeExpected = nullptr;

    void check();
    // Asks for an exercise folder; false when none was chosen.
    bool chooseExercise();
    void makeExpectedOutput();
    void stop();

    bool isRunning() const;
    const QString &chosenExercise() const { return m_chosen; }
    CheckJob *job() const { return m_job.get(); }
    CheckPanel *panel() const { return m_panel; }

signals:
    // A check began (the panel is to be shown).
    void started();
    // The check (or making of expected output) is over.
    void finished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PageWindow *currentPageWindow() const;
    // The exercise folder for the page's file (asking for one when there is
    // none); empty when there is none.
    QString exerciseFor(const QString &file);
    void start(bool makingExpected);
    void caseEnded(int index);
    void compileEnded(bool built);
    void jobEnded();
    void showCaseError(int index);
    void setStatus(const QString &text);

    PageManager *m_pages;
    PageHost *m_host;
    CheckPanel *m_panel;
    QList<Action *> m_actions;
    QString m_chosen;
    std::unique_ptr<CheckJob> m_job;
    QPointer<PageWindow> m_page;
    bool m_makingExpected = false;
};

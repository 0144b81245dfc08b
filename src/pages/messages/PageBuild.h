#pragma once

#include <QObject>
#include <QStringList>
#include <memory>

class CompileJob;
class MessagePage;
class RunEndReporter;
class RunJob;
class UserInputBlocker;

// Compile and Run of one page's saved file: the jobs do the work while the
// event loop runs on, the page's message window shows their messages as
// they come, the user's input is held but for Esc, and the outcome shows
// (the first error's line, boxes for a missing compiler or a refused
// target). Saving before the compile is the page's.
class PageBuild : public QObject {
    Q_OBJECT
public:
    // page: whose file is built (parent: its owner).
    PageBuild(MessagePage *page, QObject *parent);
    ~PageBuild() override;

    // Compiles the saved file with the extra options, then, when thenRun
    // and the compile succeeded, starts the program. notes: the lines
    // telling which pages were saved for it. Nothing while building.
    void start(bool thenRun, const QStringList &notes, const QStringList &extraOptions = {});
    // True from start() until compileFinished() or runFinished() tells its end.
    bool isBuilding() const { return m_building; }
    // Stops a running compile (or the start of the program); the usual
    // signal follows.
    void stop();
    // The page goes: a compile still running ends with it (the compiler is
    // killed) and nothing of it reports any more.
    void abandon();
    // Shows how the program Run started ended.
    RunEndReporter *runEndReporter() const { return m_runEnd; }

signals:
    // The results as IFileActions::compileExecute and runExecute tell them.
    void compileFinished(int result);
    void runFinished(int result);

private:
    QString compilerPath() const;
    // Starts the compile set up by start(), once the compiler's files are known.
    void launchCompile();
    void compileEnded(int result);
    // Shows what a compile that ran to its end left (thenRun: the program
    // starts next).
    void showCompileOutcome(const CompileJob &job, int result, bool thenRun);
    // After a failed compile: the first error's place, in whichever page.
    void showFirstError();
    void startProgram();
    void runEnded();

    MessagePage *m_page;
    RunEndReporter *m_runEnd;
    std::unique_ptr<CompileJob> m_compileJob;
    std::unique_ptr<RunJob> m_runJob;
    std::unique_ptr<UserInputBlocker> m_inputHold; // while building
    bool m_building = false;
    bool m_runAfterCompile = false;
    QStringList m_compileOptions;                // start()'s extra options
    QMetaObject::Connection m_waitForCompiler;   // while the compiler's files are looked for
};

#pragma once

#include "exercises/CaseResult.h"
#include "exercises/Exercise.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

class CaseRun;
class GuardedProcess;

// Checks one source against an exercise: compiles it as Compile does into
// a temporary folder of the job's own, then runs the cases, at most
// parallelRuns() at a time (in the order of the exercise; they may end in
// another), each in a fresh folder below it (never in the exercise's folder
// or the source's), with the exercise's limits (see CaseRun), and judges
// each (see judgeRun). A source that does not compile gets compile-error on
// every case.
//
// Making expected output is the same run with a reference solution: every
// case's output is written to its .out (the case's verdict is then passed,
// or what kept the output from being written).
//
// start() returns at once; the job reports through its signals, finished()
// exactly once, never from within start(). stop() ends the compiler or the
// running program with its whole process group; the folder goes with the
// job.
class CheckJob : public QObject {
    Q_OBJECT
public:
    enum class Mode { Check, MakeExpected };
    // A compile that takes longer than this is stopped (a compiler stuck).
    static constexpr int kCompileLimitMs = 120000;

    CheckJob(const Exercise &exercise, const QString &source, const QString &compiler, QObject *parent = nullptr);
    ~CheckJob() override;

    void setMode(Mode mode) { m_mode = mode; }
    // How many cases run at once (1 and up; 1 by default).
    void setParallelRuns(int runs) { m_parallel = std::max(1, runs); }
    int parallelRuns() const { return m_parallel; }
    // The compiler settings' options, as Compile gives them (see
    // checkCompilerArguments).
    void setCompilerOptions(const QStringList &options) { m_options = options; }
    void start();
    void stop();
    bool isRunning() const { return m_running; }

    const Exercise &exercise() const { return m_exercise; }
    const QString &source() const { return m_source; }
    // Why the job could not check at all (no compiler, no temporary
    // folder); empty otherwise. The results are then empty.
    const QString &error() const { return m_error; }
    bool stopped() const { return m_stopped; }
    // The compile: whether it built the program, its output, and its first
    // error (see firstCompileError).
    bool compiled() const { return m_compiled; }
    const QStringList &compilerOutput() const { return m_compilerOutput; }
    const QString &compileError() const { return m_compileError; }
    int compileErrorLine() const { return m_compileErrorLine; }
    const QString &compileErrorFile() const { return m_compileErrorFile; }
    // One per case of the exercise once the compile is over, in its order;
    // a case not judged (yet, or ever: the check was stopped) has an empty
    // name.
    const QList<CaseResult> &results() const { return m_results; }
    // The cases judged so far.
    int doneCount() const { return m_done; }
    int passedCount() const;

signals:
    void compileFinished(bool built);
    void caseFinished(int index);
    void finished();

private:
    void compilerEnded();
    void runMore();
    void caseEnded(int index);
    CaseResult makeExpected(const ExerciseCase &c, const CaseRun &run);
    void finishLater();
    void finish();

    Exercise m_exercise;
    QString m_source;
    QString m_compiler;
    Mode m_mode = Mode::Check;
    QStringList m_options;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<GuardedProcess> m_compile;
    QTimer m_compileDeadline;
    std::vector<std::unique_ptr<CaseRun>> m_runs; // by case, while it runs
    int m_parallel = 1;
    int m_nextCase = 0;
    int m_activeRuns = 0;
    int m_done = 0;
    QString m_program;
    QString m_error;
    QStringList m_compilerOutput;
    QString m_compileError;
    int m_compileErrorLine = 0;
    QString m_compileErrorFile;
    QList<CaseResult> m_results;
    bool m_running = false;
    bool m_stopped = false;
    bool m_compiled = false;
    bool m_compileTimedOut = false;
};

#pragma once

#include "exercises/Exercise.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <memory>
#include <vector>

class CheckJob;

// Checks many sources against one exercise, at most `jobs` of them at a
// time; with fewer sources than jobs, each source's cases share the jobs
// left (one source and 8 jobs: 8 cases at a time). The
// sources are reported in the order given, each once its job and those of
// the sources before it are done; a reported source's job is gone after
// its signal returns, so a class's outputs are not all held at once.
class ClassCheck : public QObject {
    Q_OBJECT
public:
    ClassCheck(const Exercise &exercise, const QStringList &sources, const QString &compiler, int jobs,
               QObject *parent = nullptr);
    ~ClassCheck() override;

    // The compiler settings' options for every source (see CheckJob).
    void setCompilerOptions(const QStringList &options) { m_options = options; }
    void start();
    void stop();

signals:
    // Source `index`'s job is over (see CheckJob for what it holds).
    void sourceChecked(int index, const CheckJob &job);
    void finished();

private:
    void startMore();
    void jobEnded(int index);
    void reportReady();

    Exercise m_exercise;
    QStringList m_sources;
    QString m_compiler;
    QStringList m_options;
    int m_jobs;
    std::vector<std::unique_ptr<CheckJob>> m_checks;
    std::vector<bool> m_done;
    int m_nextToStart = 0;
    int m_nextToReport = 0;
    int m_running = 0;
};

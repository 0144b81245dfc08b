/*
 * Runs a CheckJob per source, several at once, and hands them on in the order of the sources. Two
 * indexes walk the list: m_nextToStart in startMore() and m_nextToReport in reportReady(), which
 * waits at the first source not marked in m_done. The end of a job reaches jobEnded(), which moves
 * both on.
 */
#include "exercises/ClassCheck.h"

#include "exercises/CheckJob.h"

#include <algorithm>

ClassCheck::ClassCheck(const Exercise &exercise, const QStringList &sources, const QString &compiler, int jobs,
                       QObject *parent)
    : QObject(parent), m_exercise(exercise), m_sources(sources), m_compiler(compiler), m_jobs(std::max(1, jobs))
{
    m_checks.resize(size_t(sources.size()));
    m_done.assign(size_t(sources.size()), false);
}

ClassCheck::~ClassCheck() = default;

void ClassCheck::start()
{
    if (m_sources.isEmpty()) {
        QMetaObject::invokeMethod(this, &ClassCheck::finished, Qt::QueuedConnection);
        return;
    }
    startMore();
}

void ClassCheck::stop()
{
    // The sources not started yet are over, with nothing to report.
    for (int i = m_nextToStart; i < m_sources.size(); ++i)
        m_done[size_t(i)] = true;
    m_nextToStart = int(m_sources.size());
    for (const auto &job : m_checks)
        if (job)
            job->stop();
    if (m_running == 0)
        reportReady();
}

// With 8 jobs and 3 sources, each source runs 8 / 3 = 2 cases at a time; with 8 sources or more,
// each runs one.
void ClassCheck::startMore()
{
    while (m_running < m_jobs && m_nextToStart < m_sources.size()) {
        const int index = m_nextToStart++;
        m_checks[size_t(index)] = std::make_unique<CheckJob>(m_exercise, m_sources[index], m_compiler);
        CheckJob *job = m_checks[size_t(index)].get();
        job->setCompilerOptions(m_options);
        // Fewer sources than jobs: the cases of each share the rest.
        job->setParallelRuns(m_jobs / std::max<int>(1, std::min<int>(m_jobs, int(m_sources.size()))));
        connect(job, &CheckJob::finished, this, [this, index] { jobEnded(index); });
        ++m_running;
        job->start();
    }
}

void ClassCheck::jobEnded(int index)
{
    // Lowered first, as startMore() fills the place that this frees.
    --m_running;
    m_done[size_t(index)] = true;
    startMore();
    reportReady();
}

void ClassCheck::reportReady()
{
    // If source 1 ends before source 0, it stays in m_checks until source 0 is done, and then both
    // are reported in one go.
    while (m_nextToReport < m_sources.size() && m_done[size_t(m_nextToReport)]) {
        const int index = m_nextToReport++;
        std::unique_ptr<CheckJob> &job = m_checks[size_t(index)];
        if (job) {
            emit sourceChecked(index, *job);
            job.release()->deleteLater(); // from within its own signal
        }
    }
    if (m_nextToReport >= m_sources.size() && m_running == 0)
        emit finished();
}

#include "completion/UnitIndex.h"

#include "files/UserFolders.h"

#include <QThread>

UnitIndex::UnitIndex(const QString &compiler, const QString &cacheFolder, QObject *parent)
    : CompletionCatalog(parent), m_compiler(compiler), m_cacheFolder(cacheFolder)
{}

UnitIndex::~UnitIndex()
{
    if (!m_thread)
        return;
    m_batch->stop();
    disconnect(m_thread, nullptr, this, nullptr);
    // A stopped batch ends within moments (its program killed, its steps
    // given up); quitting waits no longer than that. One that does not end
    // in time (a disk that hangs) is left to end alone, taking its batch
    // and its thread along.
    if (m_thread->wait(kQuitWaitMs)) {
        delete m_thread;
        return;
    }
    UnitBatch *batch = m_batch.release();
    QThread *thread = m_thread;
    connect(
        thread, &QThread::finished, thread,
        [thread, batch] {
            delete batch;
            thread->deleteLater();
        },
        Qt::DirectConnection);
}

QString UnitIndex::defaultCacheFolder()
{
    return xdgBaseFolder("XDG_CACHE_HOME", QStringLiteral(".cache")) + QStringLiteral("/korvane/units");
}

CompletionEntries UnitIndex::unitEntries(const QString &unit)
{
    const QString name = unit.toLower();
    const auto it = m_known.constFind(name);
    if (it == m_known.constEnd()) {
        want(name);
        return CompletionEntries();
    }
    // A unit rebuilt since it was read is read again; meanwhile its old
    // names serve.
    if (!it->stamp.path.isEmpty() && !(UnitBatch::stampOf(it->stamp.path) == it->stamp))
        want(name);
    return it->entries;
}

void UnitIndex::want(const QString &unit)
{
    if (m_wanted.contains(unit) || m_inBatch.contains(unit))
        return;
    m_wanted.append(unit);
    // The units a page uses are asked for one after the other: they go
    // into one batch, started from the event loop.
    if (!m_startQueued) {
        m_startQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_startQueued = false;
                startBatch();
            },
            Qt::QueuedConnection);
    }
}

void UnitIndex::startBatch()
{
    if (m_thread || m_wanted.isEmpty())
        return;
    m_inBatch = m_wanted;
    m_wanted.clear();
    m_batch = std::make_unique<UnitBatch>(m_compiler, m_cacheFolder, m_facts, m_inBatch);
    UnitBatch *batch = m_batch.get();
    m_thread = QThread::create([batch] { batch->run(); });
    connect(m_thread, &QThread::finished, this, &UnitIndex::finishBatch);
    m_thread->start(QThread::LowPriority);
}

void UnitIndex::finishBatch()
{
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    m_facts = m_batch->facts();
    for (const QString &unit : std::as_const(m_inBatch))
        m_known.insert(unit, Known{m_batch->entries().value(unit), m_batch->stamps().value(unit)});
    m_problems += m_batch->problems();
    m_batch.reset();
    m_inBatch.clear();
    ++m_generation;
    emit entriesChanged();
    startBatch();
}

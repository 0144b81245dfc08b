/*
 * Keeps a copy of a page's unsaved text in the recovery store. A change marks the text as pending
 * and either writes the copy at once or starts a timer; the mark goes only when the copy is
 * written, discarded or not needed. Each copy carries the size and time noted for the page's file.
 */
#include "pages/PageRecovery.h"

#include "pages/PageWindow.h"

#include <QDateTime>
#include <QFileInfo>

PageRecovery::PageRecovery(RecoveryStore *store, PageWindow *window) : m_store(store), m_window(window)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { writeCopy(); });
    if (m_store)
        m_store->add(this);
}

PageRecovery::~PageRecovery()
{
    discard();
    if (m_store)
        m_store->remove(this);
}

void PageRecovery::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (!enabled)
        discard();
}

// A further change restarts the timer, so with a delay of 2000 ms, changes at 0 and 1500 lead to
// one copy at 3500.
void PageRecovery::textChanged()
{
    if (!m_enabled || !m_window->editor()->isModified())
        return;
    m_pending = true;
    m_changedMs = QDateTime::currentMSecsSinceEpoch();
    // A text that exists nowhere else is kept at once, and at each change:
    // no pause of the user's is waited for.
    if (m_window->textIsOnNoDisk())
        writeCopy();
    else
        m_timer.start(m_store ? m_store->copyDelayMs() : kDelayMs);
}

void PageRecovery::pageSaved()
{
    discard();
    noteDiskState();
}

void PageRecovery::discard()
{
    m_timer.stop();
    m_pending = false;
    // Emptying the path makes the next copy ask for a new one, so a copy left in place is not
    // overwritten.
    const QString path = std::exchange(m_path, QString());
    // A program ended by a signal leaves its copies for the next start.
    if (!m_store || !m_store->keepsCopiesAtExit())
        RecoveryStore::removeCopy(path);
}

bool PageRecovery::isKept() const
{
    return !m_window->editor()->isModified() || (m_enabled && !m_pending && !m_path.isEmpty());
}

void PageRecovery::flush()
{
    if (m_pending)
        writeCopy();
}

// The editor must already hold the text as modified, or writeCopy keeps nothing. Size and time
// come from the old copy, not from the file as it is now.
void PageRecovery::adopt(const RecoveryCopy &copy)
{
    m_diskSize = copy.diskSize;
    m_diskTimeMs = copy.diskTimeMs;
    m_changedMs = copy.changedMs;
    m_pending = true;
    writeCopy();
}

void PageRecovery::noteDiskState()
{
    const QString name = m_window->fileName();
    const QFileInfo info(name);
    const bool exists = !name.isEmpty() && info.isFile();
    // -1 stands for an untitled page or a missing file.
    m_diskSize = exists ? info.size() : -1;
    m_diskTimeMs = exists ? info.lastModified().toMSecsSinceEpoch() : -1;
}

void PageRecovery::writeCopy()
{
    m_timer.stop();
    if (!m_store || !m_window->editor()->isModified()) {
        m_pending = false;
        return;
    }
    RecoveryCopy copy;
    copy.fileName = m_window->fileName();
    copy.untitledNumber = m_window->untitledNumber();
    copy.changedMs = m_changedMs;
    copy.format = m_window->editor()->fileFormat();
    copy.diskSize = m_diskSize;
    copy.diskTimeMs = m_diskTimeMs;
    copy.bytes = m_window->editor()->textBytes();
    // Later copies reuse this path until discard.
    if (m_path.isEmpty())
        m_path = m_store->newCopyPath();
    QString error;
    if (!m_store->writeCopy(m_path, copy, error)) {
        // The text stays in the page; the next change tries again.
        m_store->reportFailure(error);
        return;
    }
    // Reached only on success; after a failure the text stays pending, so flush also tries again.
    m_pending = false;
}

#pragma once

#include "pages/RecoveryStore.h"

#include <QObject>
#include <QTimer>

class PageWindow;

// Keeps a modified page's text in the recovery folder: written about two
// seconds after the last change (one single-shot timer, restarted by each
// change, so typing never writes), removed once the page is saved, closed
// without saving, or the program ends normally. A page whose text exists
// nowhere else (its file gone, its last save failed) has its copy written
// at once, and again at each change.
class PageRecovery : public QObject {
    Q_OBJECT
public:
    static constexpr int kDelayMs = 2000;

    PageRecovery(RecoveryStore *store, PageWindow *window);
    ~PageRecovery() override; // the copy goes with the page

    // The text changed: the copy is due once the user pauses.
    void textChanged();
    // The page matches its file again (loaded or saved): no copy is needed.
    void pageSaved();
    // The page closes without saving: its copy goes.
    void discard();
    // Writes the copy now when one is due.
    void flush();
    // Takes over a copy of an earlier session: its record of the file on
    // disk, and the text written to this program's own copy at once.
    void adopt(const RecoveryCopy &copy);

    // Off, changes keep nothing (and any copy goes); on by default.
    void setEnabled(bool enabled);

    bool isPending() const { return m_pending; }
    // Nothing of the page is lost should the program end now: it is
    // unmodified, or its copy holds its text.
    bool isKept() const;
    void detachStore() { m_store = nullptr; }

private:
    void writeCopy();
    void noteDiskState();

    RecoveryStore *m_store;
    PageWindow *m_window;
    QTimer m_timer;
    QString m_path;
    bool m_enabled = true;
    bool m_pending = false;
    qint64 m_changedMs = 0;
    qint64 m_diskSize = -1;
    qint64 m_diskTimeMs = -1;
};

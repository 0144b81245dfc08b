#pragma once

#include "pascal/CompletionCatalog.h"
#include "completion/UnitBatch.h"

#include <QHash>
#include <QStringList>
#include <memory>

class QThread;

// The names of installed units for completion. A unit asked for the first
// time is gathered in the background (UnitBatch, in a thread of its own,
// one batch at a time): its list is kept under the cache folder, one folder
// a compiler version, and read again when the unit file changes. Nothing
// here waits: the first answer for a unit is empty, and entriesChanged
// tells when more is known. One index serves every page.
class UnitIndex : public CompletionCatalog {
    Q_OBJECT
public:
    // compiler: the fpc whose units are listed (empty: none are);
    // cacheFolder: where the lists are kept.
    UnitIndex(const QString &compiler, const QString &cacheFolder, QObject *parent = nullptr);
    // Ends a batch at work: its program is killed and its thread joined,
    // waiting at most kQuitWaitMs (then the thread ends alone).
    ~UnitIndex() override;
    static constexpr unsigned long kQuitWaitMs = 200;

    // $XDG_CACHE_HOME/korvane/units (by default ~/.cache/korvane/units).
    static QString defaultCacheFolder();

    CompletionEntries unitEntries(const QString &unit) override;
    int generation() const override { return m_generation; }

    // Whether units asked for are being gathered or wait for it.
    bool isBusy() const { return m_thread || !m_wanted.isEmpty(); }
    // What went wrong so far (a unit ppudump could not read, ppudump missing).
    const QStringList &problems() const { return m_problems; }

private:
    void want(const QString &unit);
    void startBatch();
    void finishBatch();

    QString m_compiler;
    QString m_cacheFolder;
    CompilerFacts m_facts;
    struct Known {
        CompletionEntries entries;
        UnitFileStamp stamp;
    };
    QHash<QString, Known> m_known;
    QStringList m_wanted;  // waiting for the next batch
    QStringList m_inBatch; // in the batch at work
    std::unique_ptr<UnitBatch> m_batch;
    QThread *m_thread = nullptr;
    bool m_startQueued = false;
    int m_generation = 0;
    QStringList m_problems;
};

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

// Rewrites a file in place (where a new file cannot take its place) so that
// a kill or a power loss midway can be repaired: the new bytes go first,
// synced, to a journal in a private folder, with the file's identity, its
// old bytes, the sizes and a hash; then the file is written and synced;
// then the journal goes. A journal left by a program that no longer runs is
// finished later: the file gets the journal's bytes when it is as the
// interrupted save left it (old, or partly written); when another program
// has written it since, the user decides (never overwritten unasked); when
// the journal is damaged, the file is left as it is.
class SaveJournal {
public:
    // Points of a write, told to the step hook.
    enum class Step {
        Journaling, // after each megabyte of the journal
        Journaled,  // the journal whole and synced, the file untouched
        Writing,    // after each megabyte written into the file
        Written,    // the file whole and synced, the journal still there
    };
    // What finishing a journal did to a file, said for the user.
    struct Outcome {
        QString fileName;
        QString message;
    };

    explicit SaveJournal(const QString &folder = defaultFolder()) : m_folder(folder) {}
    // $XDG_STATE_HOME/korvane/journal (~/.local/state/korvane/journal).
    static QString defaultFolder();
    const QString &folder() const { return m_folder; }
    // Called at each step of writeInPlace (tests stop the writer there).
    void setStepHook(std::function<void(Step)> hook) { m_hook = std::move(hook); }

    // Rewrites the regular file at path (not a link) with data. A failure
    // puts the old bytes, kept in memory, back; false with the reason (a
    // phrase without a final full stop). Without a journal nothing is
    // written.
    bool writeInPlace(const QByteArray &path, const QByteArray &data, QString &error);

    // What becomes of an interrupted save whose file another program has
    // changed since.
    enum class Choice {
        KeepOther, // the other program's text stays; the save is dropped
        Complete,  // the save is completed over it
        KeepBoth,  // the other text stays, the save's text goes beside it
    };
    // Asked with the file's name.
    using Decide = std::function<Choice(const QString &fileName)>;

    // Finishes the journals of programs that no longer run, and removes the
    // temporary files such programs left in the folder. With a file name,
    // only the journals of that file. A journal that cannot be finished now
    // stays for the next time. Without `decide`, a file changed since keeps
    // both texts.
    QList<Outcome> finishInterrupted(const QString &fileName = QString(), const Decide &decide = {});

private:
    void step(Step s) const
    {
        if (m_hook)
            m_hook(s);
    }

    QString m_folder;
    std::function<void(Step)> m_hook;
};

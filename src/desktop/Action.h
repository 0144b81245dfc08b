#pragma once

#include <QAction>
#include <functional>

// An action that keeps its own state current: every live Action's update
// handler runs when the event loop is about to wait for events (idle time),
// before a menu shows and before a key is tried as a shortcut. Its execute
// handler runs on trigger.
class Action : public QAction {
    Q_OBJECT
public:
    using Handler = std::function<void(Action *sender)>;
    using Query = std::function<bool()>;
    using Command = std::function<void()>;

    // How every command of the program is made: its command name, the
    // category it belongs to, its caption (as the window shows it, so
    // tr("...")) and key, owned by parent. `run` carries it out; `allowed`,
    // when given, enables it at each update (it is disabled until the first).
    static Action *make(const char *name, const char *category, const QString &caption, const QKeySequence &shortcut,
                        Command run, Query allowed, QObject *parent);

    Action(const QString &name, const QString &category, const QString &caption, const QKeySequence &shortcut,
           QObject *parent);
    ~Action() override;

    const QString &category() const { return m_category; }
    void setOnUpdate(Handler h) { m_onUpdate = std::move(h); }
    void setOnExecute(Handler h) { m_onExecute = std::move(h); }

    // Runs the update handler now (when it has one).
    void runUpdate();

    // Runs every live action's update handler; installed on the event
    // dispatcher's about-to-block signal and on every menu's about-to-show.
    static void updateAll();
    // The shortcuts of every live action (the editor leaves these keys alone).
    static QList<QKeySequence> allShortcuts();
    // Connects updateAll to the current thread's event dispatcher (once).
    static void installIdleUpdates();
    // Makes a menu refresh all actions just before it shows.
    static void updateBeforeShow(class QMenu *menu);

private:
    QString m_category;
    Handler m_onUpdate;
    Handler m_onExecute;
};

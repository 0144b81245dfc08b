/*
 * Keeps menu and shortcut actions in step with the program's state. Each action enters a shared
 * list when built and leaves it when destroyed, and updateAll runs the update handlers of those
 * listed. That happens before the event loop sleeps, before a key is matched as a shortcut, and
 * before a prepared menu opens.
 */
#include "desktop/Action.h"

#include "desktop/Errors.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QMenu>
#include <QPointer>
#include <algorithm>
#include <vector>

namespace {
std::vector<Action *> &liveActions()
{
    // Built on first use, so the list exists whenever the first action registers.
    static std::vector<Action *> list;
    return list;
}
bool gUpdating = false;

// Refreshes the actions before a key can run one as a shortcut.
class ShortcutUpdater : public QObject {
public:
    explicit ShortcutUpdater(QObject *parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ShortcutOverride)
            Action::updateAll();
        // False lets the key travel on to its receiver after the refresh.
        return false;
    }
};
} // namespace

Action::Action(const QString &name, const QString &category, const QString &caption, const QKeySequence &shortcut,
               QObject *parent)
    : QAction(caption, parent), m_category(category)
{
    setObjectName(name);
    setShortcut(shortcut);
    connect(this, &QAction::triggered, this, [this] {
        // The handler is looked up at trigger time, so one set after construction still runs.
        if (m_onExecute)
            runGuarded([this] { m_onExecute(this); });
    });
    liveActions().push_back(this);
}

Action *Action::make(const char *name, const char *category, const QString &caption, const QKeySequence &shortcut,
                     Command run, Query allowed, QObject *parent)
{
    auto *a = new Action(QLatin1String(name), QLatin1String(category), caption, shortcut, parent);
    if (allowed) {
        // Disabled until the first update asks the query, so the action cannot run before its
        // condition is known.
        a->setEnabled(false);
        a->setOnUpdate([allowed](Action *self) { self->setEnabled(allowed()); });
    }
    if (run)
        a->setOnExecute([run](Action *) { run(); });
    return a;
}

Action::~Action()
{
    auto &l = liveActions();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

void Action::runUpdate()
{
    if (m_onUpdate)
        m_onUpdate(this);
}

void Action::updateAll()
{
    // A handler that opens a menu or runs an event loop can lead back here; the nested call
    // returns at once.
    if (gUpdating)
        return;
    gUpdating = true;
    // A handler may create or destroy actions; walk a snapshot of guarded
    // pointers so that neither disturbs the loop.
    std::vector<QPointer<Action>> snapshot(liveActions().begin(), liveActions().end());
    for (auto &a : snapshot)
        if (a)
            a->runUpdate();
    gUpdating = false;
}

QList<QKeySequence> Action::allShortcuts()
{
    QList<QKeySequence> keys;
    for (Action *a : liveActions())
        for (const QKeySequence &k : a->shortcuts())
            if (!k.isEmpty())
                keys << k;
    return keys;
}

void Action::installIdleUpdates()
{
    static bool installed = false;
    if (installed)
        return;
    // Without a dispatcher the flag stays false, so a later call can still install the hooks.
    if (auto *d = QAbstractEventDispatcher::instance()) {
        QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, [] { updateAll(); });
        // Owned by the application, which outlives every action.
        QCoreApplication *app = QCoreApplication::instance();
        app->installEventFilter(new ShortcutUpdater(app));
        installed = true;
    }
}

void Action::updateBeforeShow(QMenu *menu)
{
    QObject::connect(menu, &QMenu::aboutToShow, menu, [] { updateAll(); });
}

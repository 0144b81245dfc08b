/*
 * Keeps each living TAction in one list, so that their update handlers can run together before the
 * event loop blocks, before a key is taken as a shortcut and before a menu opens. The constructor
 * enters an action and the destructor removes it. UpdateAll walks the list under a flag that stops
 * it from running inside itself.
 */
#include "platform/Action.h"

#include "platform/Errors.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QMenu>
#include <QPointer>
#include <algorithm>
#include <vector>

namespace {
std::vector<TAction *> &liveActions()
{
    static std::vector<TAction *> list;
    return list;
}
bool gUpdating = false;

// Refreshes the actions before a key can run one as a shortcut.
class ShortcutUpdater : public QObject {
protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ShortcutOverride)
            TAction::UpdateAll();
        // False passes the event on: the filter only watches.
        return false;
    }
};
} // namespace

TAction::TAction(const QString &name, const QString &category, const QString &caption,
                 const QKeySequence &shortcut, QObject *parent)
    : QAction(caption, parent), fCategory(category)
{
    setObjectName(name);
    setShortcut(shortcut);
    connect(this, &QAction::triggered, this, [this] {
        if (fOnExecute)
            RunGuarded([this] { fOnExecute(this); });
    });
    liveActions().push_back(this);
}

TAction::~TAction()
{
    auto &l = liveActions();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

void TAction::Update()
{
    if (fOnUpdate)
        fOnUpdate(this);
}

void TAction::UpdateAll()
{
    // A handler that runs an event loop or opens a menu can lead back here; the nested call
    // returns at once.
    if (gUpdating)
        return;
    gUpdating = true;
    // A handler may create or destroy actions; walk a snapshot of guarded
    // pointers so that neither disturbs the loop.
    std::vector<QPointer<TAction>> snapshot(liveActions().begin(), liveActions().end());
    for (auto &a : snapshot)
        if (a)
            a->Update();
    gUpdating = false;
}

QList<QKeySequence> TAction::AllShortcuts()
{
    QList<QKeySequence> keys;
    for (TAction *a : liveActions())
        if (!a->shortcut().isEmpty())
            keys << a->shortcut();
    return keys;
}

void TAction::InstallIdleUpdates()
{
    static bool installed = false;
    if (installed)
        return;
    // Without a dispatcher the flag stays false, so a later call can still install the hooks.
    if (auto *d = QAbstractEventDispatcher::instance()) {
        QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, [] { UpdateAll(); });
        QCoreApplication::instance()->installEventFilter(new ShortcutUpdater);
        installed = true;
    }
}

void TAction::UpdateBeforeShow(QMenu *menu)
{
    QObject::connect(menu, &QMenu::aboutToShow, menu, [] { UpdateAll(); });
}

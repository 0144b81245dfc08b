/*
 * Builds two menu actions that differ in name, keys and the distance they hand to step(), which
 * moves the tab widget's current index.
 */
#include "app/PageSwitchCommands.h"

#include "desktop/Action.h"

#include <QTabWidget>

PageSwitchCommands::PageSwitchCommands(QTabWidget *tabs, QObject *parent) : QObject(parent), m_tabs(tabs)
{
    auto add = [this](const char *name, const char *caption, const QList<QKeySequence> &keys, int by) {
        auto *a = new Action(QLatin1String(name), QStringLiteral("View"), tr(caption), QKeySequence(), this);
        a->setShortcuts(keys);
        a->setOnExecute([this, by](Action *) { step(by); });
        a->setOnUpdate([this](Action *self) { self->setEnabled(m_tabs->count() > 1); });
        m_actions.append(a);
        return a;
    };
    actViewNextPage = add("actViewNextPage", QT_TR_NOOP("Ne&xt Page"),
                          {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)}, 1);
    // Ctrl+Shift+Tab comes as Ctrl+Backtab, the one sequence Qt matches it
    // with; Ctrl+PgUp comes first, as the menu shows it.
    actViewPreviousPage = add("actViewPreviousPage", QT_TR_NOOP("Pre&vious Page"),
                              {QKeySequence(Qt::CTRL | Qt::Key_PageUp), QKeySequence(Qt::CTRL | Qt::Key_Backtab)}, -1);
}

void PageSwitchCommands::step(int by)
{
    const int count = m_tabs->count();
    // With no tabs the remainder below would divide by zero.
    if (count < 2)
        return;
    // Adding count keeps the sum from going negative: of 3 tabs, back from 0 gives (0 - 1 + 3) % 3
    // = 2, and on from 2 gives 6 % 3 = 0.
    m_tabs->setCurrentIndex((m_tabs->currentIndex() + by + count) % count);
}

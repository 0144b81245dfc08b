#pragma once

#include <QList>
#include <QObject>

class Action;
class QTabWidget;

// View > Next Page (Ctrl+Tab, Ctrl+PgDown) and Previous Page
// (Ctrl+Shift+Tab, Ctrl+PgUp): the tab beside the current one, round from
// the last to the first; there while two pages or more are open.
class PageSwitchCommands : public QObject {
    Q_OBJECT
public:
    PageSwitchCommands(QTabWidget *tabs, QObject *parent);

    const QList<Action *> &actions() const { return m_actions; }
    Action *actViewNextPage = nullptr;
    Action *actViewPreviousPage = nullptr;

private:
    void step(int by);

    QTabWidget *m_tabs;
    QList<Action *> m_actions;
};

/*
 * Keeps one page window at the sheet's full size and passes its caption to the enclosing tab
 * widget. The free event ends in deleteLater, which takes the window along.
 */
#include "pages/PageTab.h"

#include "pages/PageWindow.h"

#include <QTabWidget>

PageTab::PageTab(QWidget *parent) : QWidget(parent) {}

QTabWidget *PageTab::pageControl() const
{
    // QTabWidget keeps its pages in an inner stacked widget, so it is not the sheet's direct
    // parent.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(w))
            return tabs;
    return nullptr;
}

PageWindow *PageTab::pageWindow() const { return findChild<PageWindow *>(QString(), Qt::FindDirectChildrenOnly); }

void PageTab::setCaption(const QString &caption)
{
    if (QTabWidget *tabs = pageControl()) {
        const int i = tabs->indexOf(this);
        // An ampersand in a file name is text, not an access key.
        QString text = caption;
        text.replace(QLatin1Char('&'), QLatin1String("&&"));
        // The index is -1 while the sheet is in no tab; an unchanged text is not set again.
        if (i >= 0 && tabs->tabText(i) != text)
            tabs->setTabText(i, text);
    }
}

void PageTab::customEvent(QEvent *event)
{
    if (event->type() == kFreeSheetEvent) {
        deleteLater();
        return;
    }
    QWidget::customEvent(event);
}

void PageTab::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The page window fills the sheet.
    for (QObject *c : children())
        if (auto *w = qobject_cast<QWidget *>(c))
            w->setGeometry(rect());
}

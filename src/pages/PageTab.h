#pragma once

#include <QEvent>
#include <QWidget>

// The tab of one page. It frees itself (and the page window it holds) when
// the event loop delivers kFreeSheetEvent, which the page window posts from
// its close handler, so the window is never freed inside its own handler.
class PageTab : public QWidget {
    Q_OBJECT
public:
    static constexpr QEvent::Type kFreeSheetEvent = QEvent::Type(QEvent::User + 42);

    explicit PageTab(QWidget *parent = nullptr);
    // Sets this sheet's tab caption in its page control.
    void setCaption(const QString &caption);
    class QTabWidget *pageControl() const;
    // The page window the sheet holds (null once it is gone).
    class PageWindow *pageWindow() const;

protected:
    void customEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};

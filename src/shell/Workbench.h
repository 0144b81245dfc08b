#pragma once

#include "shell/MainWindow.h"

class QLabel;
class QTabWidget;

// The workbench: the main window with the page control that holds one tab
// per open file, the start screen shown while none is open, and Help.
class Workbench : public MainWindow {
    Q_OBJECT
public:
    explicit Workbench(QWidget *parent = nullptr);
    ~Workbench() override;

    void FormCreate() override;
    IEditorPagePtr CreatePage(const QString &AFileName) override;

    // Lays out the start screen for the current size and page count.
    void FormResize();

    // The program's own folder, without a trailing separator.
    QString glPATH;

    QTabWidget *pctrlMain = nullptr;
    QLabel *StaticText1 = nullptr;
    QLabel *StaticText3 = nullptr;
    QLabel *StaticText4 = nullptr;
    QMenu *Help1 = nullptr;
    QAction *License1 = nullptr;
    QAction *About1 = nullptr;

    // The licence and About windows, shown by the Help menu.
    QWidget *fLicenseWindow = nullptr;
    QWidget *fAboutWindow = nullptr;

    void License1Click();
    void About1Click();
    void StatusBarDblClick();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void FormCloseQuery(bool &CanClose) override;
    void acMessageWindowExecute(Action *Sender) override;
    void actMessageWindowUpdate(Action *Sender) override;

private:
    QWidget *fClient = nullptr;
};

// The workbench window; empty before it is created and while it is destroyed.
extern Workbench *gWorkbench;

// The application title, also the workbench window's caption.
extern const char *const kApplicationTitle;

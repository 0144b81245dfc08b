/*
 * Runs the whole program inside a test and gives the test ways to reach its windows, start its
 * commands and wait for their results. start() and stop() make and destroy the one KorvaneProgram,
 * while the static functions look for the main window among the application's top-level widgets
 * and go on from there to pages and commands. settle() ties these together: it brings events,
 * deferred deletions and action states up to date after each change.
 */
#include "ProgramFixture.h"

#include "pages/PageManager.h"
#include "pages/PageWindow.h"
#include "pages/messages/MessageLines.h"
#include "pages/messages/MessageList.h"
#include "desktop/Action.h"
#include "app/KorvaneProgram.h"
#include "app/SearchAndPrintTools.h"
#include "app/MainWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

ProgramFixture::ProgramFixture() = default;
ProgramFixture::~ProgramFixture() { stop(); }

MainWindow *ProgramFixture::start(const QStringList &fileArguments)
{
    if (!useSettingsFile)
        QFile::remove(settingsFile());
    m_program = std::make_unique<KorvaneProgram>(fileArguments);
    MainWindow *m = m_program->mainWindow();
    m->show();
    m->activateWindow();
    // A window that does not become active gives a warning and no failure; the test goes on with
    // it.
    if (!QTest::qWaitForWindowActive(m))
        qWarning("main window not active");
    settle();
    return m;
}

void ProgramFixture::stop()
{
    if (!m_program)
        return;
    // Destroyed before settling, so that deletions the shutdown has deferred are carried out
    // before stop() returns.
    m_program.reset();
    settle();
}

QString ProgramFixture::settingsFile()
{
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    // Drops the last suffix alone: a program named "ui.tests.bin" gets "ui.tests.cfg".
    return exe.absolutePath() + QLatin1Char('/') + exe.completeBaseName() + QStringLiteral(".cfg");
}

MainWindow *ProgramFixture::mainWindow() const { return m_program ? m_program->mainWindow() : nullptr; }

SearchState *ProgramFixture::searchState() const { return m_program ? &m_program->searchAndPrintTools()->searchState() : nullptr; }

MainWindow *ProgramFixture::shownMainWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *workbench = qobject_cast<MainWindow *>(w))
            return workbench;
    return nullptr;
}

PageManager *ProgramFixture::pages()
{
    MainWindow *m = shownMainWindow();
    return m ? m->pageManager() : nullptr;
}

PageCommands *ProgramFixture::commands()
{
    MainWindow *m = shownMainWindow();
    return m ? m->commands() : nullptr;
}

PageWindow *ProgramFixture::pageWindow(int i)
{
    PageManager *manager = pages();
    return manager && i < manager->pageCount() ? manager->page(i) : nullptr;
}

PageWindow *ProgramFixture::activePageWindow()
{
    PageManager *manager = pages();
    // Null both when there is no current page and when that page is of another class.
    return manager ? dynamic_cast<PageWindow *>(manager->currentPage()) : nullptr;
}

QString messageText(PageWindow *page)
{
    QStringList lines;
    const MessageLines *model = page->messageList()->messageLines();
    for (int i = 0; i < model->count(); ++i)
        lines << model->lineText(i);
    return lines.join(QLatin1Char('\n'));
}

void idleUpdate() { Action::updateAll(); }

void settle()
{
    // Without a window manager nothing re-activates the main window when a
    // dialog closes; do what the window manager would.
    QCoreApplication::processEvents();
    MainWindow *m = ProgramFixture::shownMainWindow();
    // An open modal dialog or an already active window keeps the activation; the main window gets
    // it when nothing else has it.
    if (!QApplication::activeWindow() && !QApplication::activeModalWidget() && m && m->isVisible())
        m->activateWindow();
    // Handling one event may post further ones, hence several rounds. Deferred deletions are sent
    // by name because processEvents() does not carry them out.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    idleUpdate();
}

namespace {
template <typename Signal> int waitForEnd(PageWindow *page, Signal signal, const std::function<void()> &trigger)
{
    // The spy has to listen before the trigger runs, since the signal may come while the trigger
    // is still at work. In that case the list is already filled and waiting is left out, as wait()
    // would look for another signal.
    QSignalSpy ended(page, signal);
    trigger();
    if (ended.isEmpty() && !ended.wait(60000))
        return kNoEnd;
    // The result is the first argument of the first signal; later signals are not looked at.
    return ended.first().first().toInt();
}
} // namespace

int compileAndWait(PageWindow *page, const std::function<void()> &trigger)
{
    return waitForEnd(
        page, &PageWindow::compileFinished, trigger ? trigger : [page] { page->compileExecute(); });
}

int runAndWait(PageWindow *page, const std::function<void()> &trigger)
{
    return waitForEnd(
        page, &PageWindow::runFinished, trigger ? trigger : [page] { page->runExecute(); });
}

void pressKey(QWidget *target, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    settle();
    QTest::keyClick(target, key, modifiers);
    settle();
}

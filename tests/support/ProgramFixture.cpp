#include "ProgramFixture.h"

#include "pages/PageDocument.h"
#include "pages/PageWindow.h"
#include "pages/PageInterfaces.h"
#include "platform/Action.h"
#include "shell/KorvaneProgram.h"
#include "shell/Workbench.h"

#include <QApplication>
#include <QAbstractButton>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

ProgramFixture::ProgramFixture() = default;
ProgramFixture::~ProgramFixture() { stop(); }

Workbench *ProgramFixture::start(const QStringList &fileArguments)
{
    if (!useSettingsFile)
        QFile::remove(settingsFile());
    m_program = std::make_unique<KorvaneProgram>(fileArguments);
    Workbench *m = m_program->workbench();
    m->show();
    m->activateWindow();
    if (!QTest::qWaitForWindowActive(m))
        qWarning("main window not active");
    settle();
    return m;
}

void ProgramFixture::stop()
{
    if (!m_program)
        return;
    m_program.reset();
    settle();
}

QString ProgramFixture::settingsFile()
{
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    return exe.absolutePath() + QLatin1Char('/') + exe.completeBaseName() + QStringLiteral(".cfg");
}

Workbench *ProgramFixture::workbench() const { return m_program ? m_program->workbench() : nullptr; }

PageWindow *ProgramFixture::pageWindow(int i)
{
    if (!gPageFactory || i >= gPageFactory->pageCount())
        return nullptr;
    auto doc = std::dynamic_pointer_cast<PageDocument>(gPageFactory->page(i));
    return doc ? doc->window() : nullptr;
}

PageWindow *ProgramFixture::activePageWindow()
{
    auto doc = std::dynamic_pointer_cast<PageDocument>(gActivePage);
    return doc ? doc->window() : nullptr;
}

void idleUpdate() { Action::updateAll(); }

void settle()
{
    // Without a window manager nothing re-activates the main window when a
    // dialog closes; do what the window manager would.
    QCoreApplication::processEvents();
    if (!QApplication::activeWindow() && !QApplication::activeModalWidget() && gWorkbench
        && gWorkbench->isVisible())
        gWorkbench->activateWindow();
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    idleUpdate();
}

std::shared_ptr<bool> whenModal(std::function<void(QWidget *)> onModal, int timeoutMs)
{
    auto seen = std::make_shared<bool>(false);
    auto *timer = new QTimer;
    auto elapsed = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [=] {
        *elapsed += 20;
        QWidget *w = QApplication::activeModalWidget();
        if (w && w->isVisible()) {
            timer->stop();
            timer->deleteLater();
            *seen = true;
            onModal(w);
        } else if (*elapsed > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(20);
    return seen;
}

std::shared_ptr<MessageBoxSeen> answerMessageBox(QMessageBox::StandardButton button)
{
    auto seen = std::make_shared<MessageBoxSeen>();
    whenModal([=](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        if (!box) {
            w->close();
            return;
        }
        seen->seen = true;
        seen->text = box->text();
        seen->title = box->windowTitle();
        box->button(button)->click();
    });
    return seen;
}

std::shared_ptr<bool> answerFileDialog(const QString &path)
{
    auto seen = std::make_shared<bool>(false);
    whenModal([=](QWidget *w) {
        auto *d = qobject_cast<QFileDialog *>(w);
        if (!d) {
            w->close();
            return;
        }
        *seen = true;
        if (path.isEmpty()) {
            d->reject();
            return;
        }
        // Typed into the name field, as a user would.
        if (auto *edit = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            edit->setText(path);
        else
            d->selectFile(path);
        QMetaObject::invokeMethod(d, "accept");
    });
    return seen;
}

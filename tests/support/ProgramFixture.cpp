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
ProgramFixture::~ProgramFixture() { Stop(); }

Workbench *ProgramFixture::Start(const QStringList &fileArguments)
{
    if (!UseSettingsFile)
        QFile::remove(SettingsFile());
    fProgram = std::make_unique<KorvaneProgram>(fileArguments);
    Workbench *m = fProgram->MainForm();
    m->show();
    m->activateWindow();
    if (!QTest::qWaitForWindowActive(m))
        qWarning("main window not active");
    Settle();
    return m;
}

void ProgramFixture::Stop()
{
    if (!fProgram)
        return;
    fProgram.reset();
    Settle();
}

QString ProgramFixture::SettingsFile()
{
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    return exe.absolutePath() + QLatin1Char('/') + exe.completeBaseName() + QStringLiteral(".cfg");
}

Workbench *ProgramFixture::Main() const { return fProgram ? fProgram->MainForm() : nullptr; }

PageWindow *ProgramFixture::PageForm(int i)
{
    if (!gPageFactory || i >= gPageFactory->GetPageCount())
        return nullptr;
    auto doc = std::dynamic_pointer_cast<PageDocument>(gPageFactory->GetPage(i));
    return doc ? doc->fForm : nullptr;
}

PageWindow *ProgramFixture::ActiveForm()
{
    auto doc = std::dynamic_pointer_cast<PageDocument>(gActivePage);
    return doc ? doc->fForm : nullptr;
}

void IdleUpdate() { Action::UpdateAll(); }

void Settle()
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
    IdleUpdate();
}

std::shared_ptr<bool> WhenModal(std::function<void(QWidget *)> onModal, int timeoutMs)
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

std::shared_ptr<MessageBoxSeen> AnswerMessageBox(QMessageBox::StandardButton button)
{
    auto seen = std::make_shared<MessageBoxSeen>();
    WhenModal([=](QWidget *w) {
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

std::shared_ptr<bool> AnswerFileDialog(const QString &path)
{
    auto seen = std::make_shared<bool>(false);
    WhenModal([=](QWidget *w) {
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

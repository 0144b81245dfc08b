#include "ModalAnswerer.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

ModalAnswerer::ModalAnswerer(Answer answer, int intervalMs) : m_answer(std::move(answer))
{
    QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
    m_timer.start(intervalMs);
}

void ModalAnswerer::poll()
{
    QWidget *w = QApplication::activeModalWidget();
    if (!w || !w->isVisible())
        return;
    auto *box = qobject_cast<QMessageBox *>(w);
    names << w->objectName();
    texts << (box ? box->text() : QString::fromLatin1(w->metaObject()->className()));
    m_answer(w);
}

ModalAnswerer::Answer ModalAnswerer::clicking(QMessageBox::StandardButton button)
{
    return [button](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        if (box && box->button(button))
            box->button(button)->click();
        else
            w->close();
    };
}

std::shared_ptr<bool> whenModal(ModalAnswerer::Answer answer, int timeoutMs)
{
    auto seen = std::make_shared<bool>(false);
    // Lives until the first answer or the timeout, then goes (with the
    // timer, which the application deletes at the latest).
    auto *once = new std::unique_ptr<ModalAnswerer>;
    auto *timeout = new QTimer(QCoreApplication::instance());
    QObject::connect(timeout, &QObject::destroyed, [once] { delete once; });
    auto finish = [timeout] { timeout->deleteLater(); };
    *once = std::make_unique<ModalAnswerer>(
        [seen, answer, finish](QWidget *w) {
            if (*seen)
                return;
            *seen = true;
            answer(w);
            finish();
        },
        20);
    timeout->setSingleShot(true);
    QObject::connect(timeout, &QTimer::timeout, [seen, finish] {
        if (!*seen)
            finish();
    });
    timeout->start(timeoutMs);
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
        // A person answers once the dialog has listed its folder. A dialog
        // built a moment ago may still be loading it; answered before that
        // ends, the load finishes in the hidden dialog, which then keeps the
        // window activation.
        if (auto *model = d->findChild<QFileSystemModel *>()) {
            QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
            loaded.wait(200);
        }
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

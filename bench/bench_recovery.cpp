// Keeping unsaved text for recovery, through the real program: typing into
// a 200,000-line page with the recovery copy on and off (each key with the
// idle action update and the repaint the event loop would run), and the
// time one copy of that page takes to write when the user pauses. Each row
// with its floor from the same run: typing without the copy, the hook
// beside a timer started again, and the copy's bytes written and synced plainly.
#include "FloorRow.h"
#include "PlainWrite.h"

#include "pages/PageManager.h"
#include "pages/PageRecovery.h"
#include "pages/PageWindow.h"
#include "desktop/Action.h"
#include "editor/EditorControl.h"
#include "app/KorvaneProgram.h"
#include "app/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kLines = 200000;
constexpr int kKeys = 60;
constexpr int kRounds = 21;
constexpr int kHookCalls = 100000;

QString writePascal(const QTemporaryDir &dir, int lines)
{
    QByteArray text;
    for (int i = 0; i < lines; ++i)
        text += "  s := s + a[" + QByteArray::number(i) + "] * 3; { running sum }\n";
    const QString path = dir.filePath(QStringLiteral("big.pas"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, 0);
        QCoreApplication::processEvents();
    }
    Action::updateAll();
}

// Milliseconds per key press in the middle of the page.
double typeKeys(PageWindow *form)
{
    QWidget *area = form->editor()->textArea();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kKeys; ++i) {
        QTest::keyClick(area, char('a' + i % 26));
        Action::updateAll();
        QCoreApplication::processEvents();
    }
    return timer.nsecsElapsed() / 1.0e6 / kKeys;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // Copies go to a folder of this run, not the user's.
    qputenv("XDG_STATE_HOME", QFile::encodeName(dir.filePath(QStringLiteral("state"))));
    const QString big = writePascal(dir, kLines);
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    QFile::remove(exe.absolutePath() + QLatin1Char('/') + exe.completeBaseName() + QStringLiteral(".cfg"));

    auto program = std::make_unique<KorvaneProgram>(QStringList());
    MainWindow *m = program->mainWindow();
    m->resize(1000, 750);
    m->show();
    settle();
    m->openFileInPage(big);
    settle();
    auto *form = dynamic_cast<PageWindow *>(m->pageManager()->currentPage());
    if (!form || !form->recovery())
        qFatal("no page with recovery opened");
    form->editor()->setCaretPosition({1, kLines / 2});

    // Short rounds alternate so that warming up and the load of a shared
    // machine favour neither side.
    std::vector<double> on, off;
    for (int round = 0; round < kRounds; ++round) {
        form->recovery()->setEnabled(true);
        on.push_back(typeKeys(form));
        form->recovery()->setEnabled(false);
        off.push_back(typeKeys(form));
    }
    const QByteArray typing = "bench_recovery: typing in the middle of " + QByteArray::number(kLines)
                              + " lines with recovery, per key (median of " + QByteArray::number(kRounds)
                              + " rounds of " + QByteArray::number(kKeys) + " keys)";
    floorRow(typing.constData(), median(on), "the same typing without recovery", median(off));

    // What recovery adds to each change on its own: the timer restarted.
    form->recovery()->setEnabled(true);
    QElapsedTimer hook;
    hook.start();
    for (int i = 0; i < kHookCalls; ++i)
        form->recovery()->textChanged();
    const double hookUs = hook.nsecsElapsed() / 1.0e3 / kHookCalls;
    // Its floor: what it must do at least, a single-shot timer started again.
    QTimer timer;
    timer.setSingleShot(true);
    QElapsedTimer bare;
    bare.start();
    for (int i = 0; i < kHookCalls; ++i)
        timer.start(1000);
    const double timerUs = bare.nsecsElapsed() / 1.0e3 / kHookCalls;
    std::printf("bench_recovery: the recovery's work per change: %.3f us | floor: a timer started again %.3f us | "
                "%.2fx\n",
                hookUs, timerUs, hookUs / timerUs);

    std::vector<double> writes;
    for (int round = 0; round < kRounds; ++round) {
        QTest::keyClick(form->editor()->textArea(), 'x');
        QElapsedTimer timer;
        timer.start();
        form->recovery()->flush();
        writes.push_back(timer.nsecsElapsed() / 1.0e6);
        if (form->recovery()->isPending())
            qFatal("the copy was not written");
    }
    const QByteArray bytes = form->editor()->textBytes();
    std::vector<double> plain;
    for (int round = 0; round < kRounds; ++round)
        plain.push_back(writeAndSyncMs(dir.filePath(QStringLiteral("plain.copy")), bytes, 1));
    const QByteArray copy = "bench_recovery: one copy of " + QByteArray::number(kLines) + " lines ("
                            + QByteArray::number(bytes.size() / 1048576.0, 'f', 1) + " MiB) written (median of "
                            + QByteArray::number(kRounds) + ")";
    floorRow(copy.constData(), median(writes), "the same bytes written to a new file and synced", median(plain));
    std::fflush(stdout);

    form->editor()->setModified(false);
    program.reset();
    return 0;
}

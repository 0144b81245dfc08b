// Editor pages through the real program: opening a 200,000-line Pascal file
// until its page is painted, typing into it (each key with the idle action
// update and the repaint the event loop would run), the memory of twenty
// open pages, and the idle update of a page of a million line breaks.
#include "pages/PageManager.h"
#include "pages/PageWindow.h"
#include "desktop/Action.h"
#include "editor/EditorControl.h"
#include "app/KorvaneProgram.h"
#include "app/MainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kBigLines = 200000;
constexpr int kSmallLines = 2000;
constexpr int kPages = 20;
constexpr int kKeys = 200;
constexpr int kBlankLines = 1000000;
constexpr int kUpdates = 50;

// A field of /proc/self/status (VmHWM, VmRSS) in MiB.
double statusMiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

QString writePascal(const QTemporaryDir &dir, const QString &name, int lines)
{
    static const char *const block[] = {
        "procedure Step%1(var a: array of Integer; n: Integer);",
        "var",
        "  i, s: Integer; { running sum }",
        "begin",
        "  s := 0;",
        "  for i := 0 to n - 1 do",
        "    s := s + a[i] * %1;",
        "  WriteLn('step %1: ', s);",
        "end;",
        "",
    };
    QByteArray text;
    for (int i = 0; i < lines; ++i)
        text += QByteArray(block[i % 10]).replace("%1", QByteArray::number(i / 10)) + '\n';
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Records which widgets have painted.
class PaintWatch : public QObject {
public:
    QSet<QObject *> Painted;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            Painted.insert(o);
        return false;
    }
};

PageWindow *activeForm(MainWindow *m) { return dynamic_cast<PageWindow *>(m->pageManager()->currentPage()); }

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    Action::updateAll();
}

void closeAllPages(MainWindow *m)
{
    PageManager *pages = m->pageManager();
    for (int i = pages->pageCount() - 1; i >= 0; --i) {
        pages->page(i)->editor()->setModified(false);
        pages->page(i)->closePage();
    }
    settle();
    if (pages->pageCount() != 0)
        qFatal("pages left open");
}

// Milliseconds from openFileInPage until the page's text has painted.
double openUntilPainted(MainWindow *m, const QString &path, PaintWatch &watch)
{
    watch.Painted.clear();
    QElapsedTimer timer;
    timer.start();
    m->openFileInPage(path);
    PageWindow *form = activeForm(m);
    if (!form)
        qFatal("no page opened");
    QWidget *area = form->editor()->textArea();
    while (!watch.Painted.contains(area)) {
        if (timer.elapsed() > 60000)
            qFatal("page never painted");
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    const double ms = timer.nsecsElapsed() / 1.0e6;
    settle();
    return ms;
}

// Milliseconds per key press, each followed by the idle update and the
// repaint the event loop runs before it waits again.
double typeKeys(PageWindow *form)
{
    QWidget *area = form->editor()->textArea();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kKeys; ++i) {
        if (i % 40 == 39)
            QTest::keyClick(area, Qt::Key_Return);
        else
            QTest::keyClick(area, char('a' + i % 26));
        Action::updateAll();
        QCoreApplication::processEvents();
    }
    return timer.nsecsElapsed() / 1.0e6 / kKeys;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString big = writePascal(dir, QStringLiteral("big.pas"), kBigLines);
    QStringList small;
    for (int i = 0; i < kPages; ++i)
        small << writePascal(dir, QStringLiteral("p%1.pas").arg(i), kSmallLines);
    // Start from the program's defaults, not from an earlier run's settings.
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    QFile::remove(exe.absolutePath() + QLatin1Char('/') + exe.completeBaseName() + QStringLiteral(".cfg"));

    auto program = std::make_unique<KorvaneProgram>(QStringList());
    MainWindow *m = program->mainWindow();
    m->resize(1000, 750);
    m->show();
    PaintWatch watch;
    app.installEventFilter(&watch);
    settle();

    // Memory first: the peak only ever grows.
    const double baseline = statusMiB("VmRSS");
    for (const QString &path : small)
        openUntilPainted(m, path, watch);
    const double peak = statusMiB("VmHWM");
    std::printf("bench_pages: %d pages of %d lines: peak %.1f MiB (baseline %.1f MiB, growth %.1f MiB, "
                "%.2f MiB per page)\n",
                kPages, kSmallLines, peak, baseline, peak - baseline, (peak - baseline) / kPages);
    std::printf("table: peak memory, %d pages of %d lines | %.1f MiB | floor: none | - | goal: under 50 MiB: %s\n",
                kPages, kSmallLines, peak, peak < 50 ? "met" : "not met");
    std::fflush(stdout);

    // Typing into a small page, for comparison.
    PageWindow *form = activeForm(m);
    form->editor()->setCaretPosition({1, kSmallLines / 2});
    const double smallMiddle = typeKeys(form);
    std::printf("bench_pages: typing in the middle of %d lines: %.3f ms per key\n", kSmallLines, smallMiddle);
    closeAllPages(m);

    double open = 1e300;
    for (int round = 0; round < 3; ++round) {
        open = std::min(open, openUntilPainted(m, big, watch));
        if (round < 2)
            closeAllPages(m);
    }
    std::printf("bench_pages: open %d lines until painted: %.1f ms (best of 3)\n", kBigLines, open);
    std::fflush(stdout);

    form = activeForm(m);
    QTest::keyClick(form->editor()->textArea(), Qt::Key_End, Qt::ControlModifier);
    const double atEnd = typeKeys(form);
    form->editor()->setCaretPosition({1, kBigLines / 2});
    const double inMiddle = typeKeys(form);
    std::printf("bench_pages: typing at the end of %d lines: %.3f ms per key\n", kBigLines, atEnd);
    std::printf("bench_pages: typing in the middle of %d lines: %.3f ms per key\n", kBigLines, inMiddle);
    closeAllPages(m);

    // The idle update asks the page whether its text is empty several times
    // over: a text of line breaks with one word at its end is the costliest
    // answer.
    m->actFileNew->trigger();
    settle();
    activeForm(m)->editor()->setText(QString(kBlankLines, QLatin1Char('\n')) + QStringLiteral("word"));
    settle();
    QElapsedTimer idle;
    idle.start();
    for (int i = 0; i < kUpdates; ++i)
        Action::updateAll();
    std::printf("bench_pages: idle update of a page of %d line breaks and a word: %.3f ms\n", kBlankLines,
                idle.nsecsElapsed() / 1.0e6 / kUpdates);

    closeAllPages(m);
    program.reset();
    return 0;
}

// The Memory view on real programs under real gdb: what their pointers reach
// drawn as boxes, arrows and nil marks, checked from the view's scene.
#include "TestSupport.h"
#include "debugger/DebugInspector.h"
#include "debugger/DebugSession.h"
#include "debugger/ui/MemoryView.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

// Upper bound in milliseconds for a single wait on the debugger. The waits end as soon as the
// signal or state arrives, so it costs time only when something fails.
constexpr int kWaitMs = 30000;

// How many items of each kind the scene holds, and how many boxes are highlighted.
struct Counts {
    // more counts the marks for content that is not drawn; changed is a part of boxes and not a
    // further kind.
    int boxes = 0, arrows = 0, nils = 0, more = 0, changed = 0;
};

// Reads the result from the scene itself. The view stores a kind with its items, and an item
// without one, such as a text inside a box, gives an empty string and is counted nowhere.
Counts countsOf(const QGraphicsScene *scene)
{
    Counts c;
    for (const QGraphicsItem *item : scene->items()) {
        const QString kind = item->data(MemoryView::kRoleKind).toString();
        if (kind == QLatin1String("box")) {
            ++c.boxes;
            // The cast is unchecked and relies on the view using a QGraphicsRectItem for each item
            // of the kind "box".
            const auto *rect = static_cast<const QGraphicsRectItem *>(item);
            // This is the fill of an unchanged box, and any other colour counts as highlighted. It
            // has to follow the colour the view uses.
            if (rect->brush().color() != QColor(250, 250, 250))
                ++c.changed;
        }
        c.arrows += kind == QLatin1String("arrow");
        c.nils += kind == QLatin1String("nil");
        c.more += kind == QLatin1String("more");
    }
    return c;
}

} // namespace

class TestMemoryView : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void drawsWhatPointersReach_data();
    void drawsWhatPointersReach();
    void aDoubleClickedBoxIsAskedFor();
    void cleanupTestCase();

private:
    void start();
    bool pauseAt(const QByteArray &marker);
    MemoryPicture readMemory();

    QTemporaryDir m_dir;
    // -1 until the pseudo-terminal is open, so the cleanup can tell whether there is something to
    // close.
    int m_master = -1;
    std::unique_ptr<DebugSession> m_session;
    // One view for all rows. A box counts as changed relative to an earlier picture, so the rows
    // must not each begin with a new view.
    MemoryView m_view;
};

// Compiles the sample program once and starts the session that the rows share. A skip here skips
// all tests of the class.
void TestMemoryView::initTestCase()
{
    const QString fpc = QStandardPaths::findExecutable(QStringLiteral("fpc"));
    if (DebugSession::debuggerPath().isEmpty() || fpc.isEmpty())
        QSKIP("needs gdb and fpc");
    // Compiled from a copy, so the program and the compiler's other files land in the temporary
    // folder and not in the source tree.
    const QString source = m_dir.filePath(QStringLiteral("pointers.pas"));
    QVERIFY(QFile::copy(sourceDir() + QStringLiteral("/tests/fixtures/debug/pointers.pas"), source));
    QProcess compiler;
    compiler.setWorkingDirectory(m_dir.path());
    // -gw writes the debug information in DWARF form for gdb, -gl adds line information, and -O-
    // turns optimisation off, so that variables stay readable and stops match their source lines.
    compiler.start(fpc, {QStringLiteral("-gw"), QStringLiteral("-gl"), QStringLiteral("-O-"), source});
    QVERIFY(compiler.waitForFinished(120000));
    QVERIFY2(compiler.exitCode() == 0, compiler.readAll().constData());
    // The debugged program gets the other end of this pseudo-terminal as its terminal. O_NOCTTY
    // keeps it from becoming the test's own controlling terminal, and O_CLOEXEC keeps the
    // descriptor out of child processes.
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    QVERIFY(m_master >= 0 && ::grantpt(m_master) == 0 && ::unlockpt(m_master) == 0);
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    // Comes after the terminal is unlocked, since start() passes on the name of its other end.
    start();
    m_view.resize(800, 600);
}

// Begins a new session at the top of the program, ending a running one first. Called once for all
// rows and again by the double-click test. A failed check in here returns from this function only,
// not from its caller.
void TestMemoryView::start()
{
    if (m_session) {
        m_session->stop();
        QTRY_VERIFY_WITH_TIMEOUT(m_session->state() == DebugSession::State::Ended, kWaitMs);
    }
    const QString source = m_dir.filePath(QStringLiteral("pointers.pas"));
    m_session = std::make_unique<DebugSession>();
    // Stops are found by comments in the Pascal source, so its lines may move as long as the
    // markers stay.
    QList<SourceLine> lines;
    for (const char *marker : {"{ list of five }", "{ one node changed }", "{ a long field }", "{ its end changed }",
                               "{ a small tree }",
                               "{ two nodes in a cycle }", "{ a nil list }", "{ a record and an array of pointers }",
                               "{ a long list }"})
        lines.append({source, lineOfMarker(source, marker)});
    // Set before the program starts, so that it cannot run past the first marker.
    m_session->setBreakpoints(lines);
    m_session->start({m_dir.filePath(QStringLiteral("pointers")), m_dir.path(), DebugSession::StartMode::Run,
                      QString::fromLocal8Bit(::ptsname(m_master))});
}

void TestMemoryView::cleanupTestCase()
{
    if (m_session) {
        // Stopping takes effect through the event loop, so the session is kept until it reports
        // its end. The tests for null and -1 cover a skipped set-up.
        m_session->stop();
        QTRY_VERIFY_WITH_TIMEOUT(m_session->state() == DebugSession::State::Ended, kWaitMs);
        m_session.reset();
    }
    if (m_master >= 0)
        ::close(m_master);
}

// Continues from stop to stop until the program is paused at the marker's line. It only moves
// forward: a marker already passed lets the program run to its end and gives false, as does a
// debugger that stays silent for the full wait.
bool TestMemoryView::pauseAt(const QByteArray &marker)
{
    const int line = lineOfMarker(m_dir.filePath(QStringLiteral("pointers.pas")), marker);
    while (m_session->state() != DebugSession::State::Ended) {
        if (m_session->state() == DebugSession::State::Paused && m_session->snapshot().place.line == line)
            return true;
        // Created before the program continues, so that a stop reported quickly is not missed.
        QSignalSpy inspected(m_session.get(), &DebugSession::inspected);
        // Right after start() the session is not paused yet; then there is nothing to continue and
        // the loop only waits for the first stop.
        if (m_session->state() == DebugSession::State::Paused)
            m_session->continueRunning();
        if (!inspected.wait(kWaitMs))
            return false;
    }
    return false;
}

// Asks the session for the memory at the current stop, waits for the answer and shows it in
// m_view, so the scene is up to date when this returns. If no answer comes, the view keeps its old
// picture and the result is an empty one.
MemoryPicture TestMemoryView::readMemory()
{
    QSignalSpy read(m_session.get(), &DebugSession::memoryRead);
    m_session->readMemory();
    if (!read.wait(kWaitMs))
        return {};
    const MemoryPicture picture = read.first().first().value<MemoryPicture>();
    m_view.showPicture(picture);
    return picture;
}

// The rows use one session and depend on their order. pauseAt() cannot go back, and a row that
// counts a change needs the picture of the row before it.
void TestMemoryView::drawsWhatPointersReach_data()
{
    QTest::addColumn<QByteArray>("marker");
    QTest::addColumn<int>("boxes");
    QTest::addColumn<int>("arrows"); // from the variable, and from each pointer field that is not nil
    QTest::addColumn<int>("nils");
    QTest::addColumn<bool>("more");
    QTest::addColumn<int>("changed"); // boxes highlighted as changed by the step
    QTest::addColumn<QString>("title"); // of the first box

    // In the order the program reaches them.
    QTest::newRow("list of five") << QByteArray("{ list of five }") << 5 << 5 << 1 << false << 0 << QStringLiteral("TNode");
    // The same list as before: one arrow from the variable and four between the nodes make 5, and
    // the last node's pointer is the single nil. Only the one highlighted box differs.
    QTest::newRow("a node changed") << QByteArray("{ one node changed }") << 5 << 5 << 1 << false << 1 << QStringLiteral("TNode");
    // A change far into a field's text, beyond what the box shows of it.
    QTest::newRow("a long field") << QByteArray("{ a long field }") << 1 << 1 << 0 << false << 0 << QStringLiteral("TNote");
    QTest::newRow("its end changed") << QByteArray("{ its end changed }") << 1 << 1 << 0 << false << 1 << QStringLiteral("TNote");
    // Five nodes have ten pointer fields. Four lead to the other nodes, which leaves 6 nils, and
    // with the arrow from the variable there are 5 arrows.
    QTest::newRow("tree of five") << QByteArray("{ a small tree }") << 5 << 5 << 6 << false << 0 << QStringLiteral("TTree");
    // Each node once: the arrow back to the first closes the cycle.
    QTest::newRow("two nodes in a cycle") << QByteArray("{ two nodes in a cycle }") << 2 << 3 << 0 << false << 0 << QStringLiteral("TNode");
    // With no box there is no title to compare, so the last column is left empty.
    QTest::newRow("nil list") << QByteArray("{ a nil list }") << 0 << 0 << 1 << false << 0 << QStringLiteral("");
    // A box of its own for each, the node both reach drawn once.
    QTest::newRow("a record and an array of pointers")
        << QByteArray("{ a record and an array of pointers }") << 4 << 6 << 4 << false << 0 << QStringLiteral("Pair");
    // Drawing stops at the limit. The variable's arrow and those between the drawn nodes equal the
    // number of boxes, and the nil at the list's end is never reached, so a "more" mark stands in
    // its place.
    QTest::newRow("longer than the view draws") << QByteArray("{ a long list }") << DebugInspector::kMemoryBoxes
                                                << DebugInspector::kMemoryBoxes << 0 << true << 0 << QStringLiteral("TNode");
}

void TestMemoryView::drawsWhatPointersReach()
{
    QFETCH(QByteArray, marker);
    QFETCH(int, boxes);
    QFETCH(int, arrows);
    QFETCH(int, nils);
    QFETCH(bool, more);
    QFETCH(int, changed);
    QFETCH(QString, title);
    QVERIFY(pauseAt(marker));
    const MemoryPicture picture = readMemory();
    QVERIFY2(picture.error.isEmpty(), qPrintable(picture.error));
    const Counts c = countsOf(m_view.scene());
    QCOMPARE(c.boxes, boxes);
    QCOMPARE(c.arrows, arrows);
    QCOMPARE(c.nils, nils);
    QCOMPARE(c.more > 0, more);
    QCOMPARE(c.changed, changed);
    // first() must not be called on an empty list, which the nil row has.
    if (boxes > 0)
        QCOMPARE(picture.boxes.first().title, title);
}

void TestMemoryView::aDoubleClickedBoxIsAskedFor()
{
    // The rows have already gone past this marker, so the program is run again from its beginning.
    start();
    QVERIFY(pauseAt("{ a small tree }"));
    readMemory();
    m_view.show();
    // The view must be on screen before positions in it are clicked.
    QVERIFY(QTest::qWaitForWindowExposed(&m_view));
    // Chosen by the expression stored with the box, not by its position, so the layout of the tree
    // may change.
    QGraphicsItem *box = nullptr;
    for (QGraphicsItem *item : m_view.scene()->items()) {
        if (item->data(MemoryView::kRoleKind).toString() == QLatin1String("box")
            && item->data(MemoryView::kRoleExpression).toString() == QLatin1String("Root^.Left^"))
            box = item;
    }
    QVERIFY(box);
    QSignalSpy chosen(&m_view, &MemoryView::boxChosen);
    // The scene has its own coordinates; the click needs those of the viewport, the widget that
    // receives a graphics view's mouse events.
    const QPoint at = m_view.mapFromScene(box->sceneBoundingRect().center());
    QTest::mouseDClick(m_view.viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(chosen.size(), 1);
    // The expression reads the box's value again, as a watch would.
    QSignalSpy read(m_session.get(), &DebugSession::expressionRead);
    m_session->readExpression(chosen.first().first().toString());
    QVERIFY(read.wait(kWaitMs));
    const DebugVariable box2 = read.first().first().value<DebugVariable>();
    // Only the beginning is compared, because the address after the dollar sign differs from run
    // to run. Key 2 identifies the left child of the root.
    QVERIFY2(box2.value.startsWith(QLatin1String("(Key: 2; Left: $")), qPrintable(box2.value));
    QVERIFY(box2.expandable);
}

QTEST_MAIN(TestMemoryView)
#include "test_memoryview.moc"

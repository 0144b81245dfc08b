// The Debug panel on a step: rows whose values changed are updated in place,
// the others are left alone (no tree rebuilt per step), watches arrive one by
// one after the variables, and opened values are read again.
#include "debugger/DebugInspector.h"
#include "debugger/ui/DebugPanel.h"

#include <QSignalSpy>
#include <QListWidget>
#include <QTreeWidget>
#include <QtTest>

namespace {

// The expression is the name in upper case, so the two differ: "Grid" has the expression "GRID",
// and showChildren() is later called with that expression. The type stays LongInt whatever the
// value is.
DebugVariable variable(const QString &name, const QString &value, bool changed = false, bool expandable = false)
{
    DebugVariable v;
    v.name = name;
    v.expression = name.toUpper();
    v.value = value;
    v.type = QStringLiteral("LongInt");
    v.changed = changed;
    v.expandable = expandable;
    return v;
}

// Locals, outer locals and watches stay empty, so the globals are the tree's top-level item 0. A
// test that needs more fills in the returned snapshot.
DebugSnapshot snapshot(const QList<DebugVariable> &globals)
{
    DebugSnapshot s;
    s.globals = globals;
    s.stack = {{0, QStringLiteral("main"), QStringLiteral("/p/a.pas"), 3}};
    return s;
}

} // namespace

class TestDebugPanel : public QObject {
    Q_OBJECT
private slots:
    void aStepUpdatesOnlyTheChangedRows();
    void anotherShapeIsShownAnew();
    void watchesArriveOneByOne();
    void openedValuesAreReadAgain();
    void theLearnersFrameComesFirst();
};

void TestDebugPanel::aStepUpdatesOnlyTheChangedRows()
{
    DebugPanel panel;
    QTreeWidget *tree = panel.variablesTree();
    panel.showSnapshot(snapshot({variable("A", "1"), variable("B", "2"), variable("C", "3")}));
    QTreeWidgetItem *globals = tree->topLevelItem(0);
    // The items themselves are kept, so that the next snapshot can be checked for the same rows
    // and not just for equal texts.
    const QList<QTreeWidgetItem *> rows = {globals->child(0), globals->child(1), globals->child(2)};

    // The spies start after the first snapshot, so filling the empty tree is not counted.
    QSignalSpy changed(tree->model(), &QAbstractItemModel::dataChanged);
    QSignalSpy relaid(tree->model(), &QAbstractItemModel::layoutChanged);
    QSignalSpy reset(tree->model(), &QAbstractItemModel::modelReset);
    panel.showSnapshot(snapshot({variable("A", "1"), variable("B", "20", true), variable("C", "3")}));
    QCOMPARE(tree->topLevelItem(0), globals);
    QCOMPARE(QList<QTreeWidgetItem *>({globals->child(0), globals->child(1), globals->child(2)}), rows);
    QCOMPARE(rows.at(1)->text(1), QStringLiteral("20"));
    QVERIFY(DebugPanel::isHighlighted(rows.at(1)));
    QVERIFY(!DebugPanel::isHighlighted(rows.at(0)));
    // Only B's row was touched.
    QVERIFY(!changed.isEmpty());
    // Argument 0 of dataChanged is the first index that changed. B is row 1, between A at 0 and C
    // at 2.
    for (const QList<QVariant> &signal : std::as_const(changed))
        QCOMPARE(signal.at(0).toModelIndex().row(), 1);
    QCOMPARE(relaid.size(), 0);
    QCOMPARE(reset.size(), 0);

    // The next step: B's highlight goes, nothing else is touched.
    changed.clear();
    // The value is still 20 and just the changed mark is gone, so comparing texts would not be
    // enough to clear the highlight.
    panel.showSnapshot(snapshot({variable("A", "1"), variable("B", "20"), variable("C", "3")}));
    QVERIFY(!DebugPanel::isHighlighted(rows.at(1)));
    for (const QList<QVariant> &signal : std::as_const(changed))
        QCOMPARE(signal.at(0).toModelIndex().row(), 1);
}

void TestDebugPanel::anotherShapeIsShownAnew()
{
    DebugPanel panel;
    panel.showSnapshot(snapshot({variable("A", "1"), variable("B", "2")}));
    // The globals shrink from two to one and two new groups come in, so the old rows cannot be
    // matched one to one.
    DebugSnapshot inRoutine = snapshot({variable("A", "1")});
    inRoutine.locals = {variable("X", "5")};
    inRoutine.outerLocals = {{QStringLiteral("Outer"), {variable("Total", "7")}}};
    panel.showSnapshot(inRoutine);
    QTreeWidget *tree = panel.variablesTree();
    // One group each for the locals, for Outer's locals and for the globals. Outer's stands in the
    // middle.
    QCOMPARE(tree->topLevelItemCount(), 3);
    QCOMPARE(tree->topLevelItem(1)->text(0), QStringLiteral("Locals of Outer"));
    QCOMPARE(tree->topLevelItem(1)->child(0)->text(1), QStringLiteral("7"));
    QCOMPARE(tree->topLevelItem(2)->childCount(), 1);
}

void TestDebugPanel::watchesArriveOneByOne()
{
    DebugPanel panel;
    panel.addWatch(QStringLiteral("A * 2"));
    panel.addWatch(QStringLiteral("length(S)"));
    // Stands in for a session's pause: each watch is there in the panel's order, with a
    // placeholder for its value. The expression is set back to the watch's own text, because
    // variable() would turn "length(S)" into "LENGTH(S)".
    const auto pause = [&] {
        DebugSnapshot s = snapshot({variable("A", "1")});
        for (const QString &w : panel.watches()) {
            DebugVariable pending = variable(w, DebugInspector::pendingText());
            pending.expression = w;
            s.watches << pending;
        }
        panel.showSnapshot(s);
    };
    const auto read = [&](int index, const QString &value, bool changed) {
        DebugVariable v = variable(panel.watches().at(index), value, changed);
        v.expression = panel.watches().at(index);
        panel.showWatch(index, v);
    };
    QTreeWidget *watches = panel.watchesTree();
    pause();
    // Watch 1 is read before watch 0, so a value placed by order of arrival instead of by index
    // would land in the wrong row.
    read(1, QStringLiteral("5"), false);
    QCOMPARE(watches->topLevelItem(1)->text(1), QStringLiteral("5"));
    QCOMPARE(watches->topLevelItem(1)->text(0), QStringLiteral("length(S)"));
    QCOMPARE(watches->topLevelItem(0)->text(1), QStringLiteral("(read at the next pause)"));
    // The next pause: the last value stays until the new one comes.
    pause();
    // The second snapshot carries the placeholder again, and it must not replace the 5 already
    // shown. Watch 0 showed the placeholder because it had no earlier value to keep.
    QCOMPARE(watches->topLevelItem(1)->text(1), QStringLiteral("5"));
    read(1, QStringLiteral("6"), true);
    QCOMPARE(watches->topLevelItem(1)->text(1), QStringLiteral("6"));
    QVERIFY(DebugPanel::isHighlighted(watches->topLevelItem(1)));
}

void TestDebugPanel::openedValuesAreReadAgain()
{
    DebugPanel panel;
    QSignalSpy wanted(&panel, &DebugPanel::childrenWanted);
    panel.showSnapshot(snapshot({variable("Grid", "(1, 2)", false, true)}));
    QTreeWidgetItem *grid = panel.variablesTree()->topLevelItem(0)->child(0);
    grid->setExpanded(true);
    QCOMPARE(wanted.size(), 1);
    // The parts find their row by its expression, GRID, and not by the name shown.
    panel.showChildren(QStringLiteral("GRID"), {variable("[1]", "1"), variable("[2]", "2")});
    QCOMPARE(grid->childCount(), 2);
    // A step: the parts are asked for again and updated in place.
    panel.showSnapshot(snapshot({variable("Grid", "(1, 3)", true, true)}));
    // Grid is still open, so the new snapshot alone asks for its parts a second time, with no
    // click in between.
    QCOMPARE(wanted.size(), 2);
    // Taken before the second answer arrives: the same item must carry the 3 afterwards, or the
    // learner's opened rows would be rebuilt at each step.
    QTreeWidgetItem *second = grid->child(1);
    DebugVariable three = variable("[2]", "3", true);
    panel.showChildren(QStringLiteral("GRID"), {variable("[1]", "1"), three});
    QCOMPARE(grid->child(1), second);
    QCOMPARE(second->text(1), QStringLiteral("3"));
    QVERIFY(DebugPanel::isHighlighted(second));
}

void TestDebugPanel::theLearnersFrameComesFirst()
{
    DebugPanel panel;
    QListWidget *list = panel.callStackList();
    const StackFrame handler{0, QStringLiteral("SYSTEM_$$_HANDLEERROR"), {}, 0};
    const StackFrame divide{1, QStringLiteral("fpc_div_longint"), {}, 0};
    const StackFrame store{2, QStringLiteral("Store"), QStringLiteral("/p/a.pas"), 9};
    const StackFrame main{3, QStringLiteral("main"), QStringLiteral("/p/a.pas"), 14};
    const auto texts = [list] {
        QStringList t;
        for (int i = 0; i < list->count(); ++i)
            t << list->item(i)->text();
        return t;
    };
    // The library's frames above the learner's go below them, greyed.
    panel.showStack({handler, divide, store, main});
    // Frames 2 and 3 move above 0 and 1, and both groups keep their own order. The file is shown
    // without its folder.
    QCOMPARE(texts(), QStringList({"Store  a.pas(9)", "main  a.pas(14)", "SYSTEM_$$_HANDLEERROR  (no source)",
                                   "fpc_div_longint  (no source)"}));
    // A default brush means that no colour was set on the learner's row.
    QCOMPARE(list->item(0)->foreground(), QBrush());
    QCOMPARE(list->item(2)->foreground().color(), panel.palette().color(QPalette::Disabled, QPalette::Text));
    // A stack with no line of the learner's is shown as it is.
    panel.showStack({handler, divide});
    QCOMPARE(texts(), QStringList({"SYSTEM_$$_HANDLEERROR  (no source)", "fpc_div_longint  (no source)"}));
}

// The panel is a widget, so this test needs the application object with a GUI that QTEST_MAIN
// makes.
QTEST_MAIN(TestDebugPanel)
#include "test_debugpanel.moc"

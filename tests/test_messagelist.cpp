// The message window on its own: a list of many lines that places rows by
// arithmetic must still answer the mouse, the keys and the scroll bar as a
// list does, and show a long line cut while keeping all of it.
#include "pages/messages/MessageModel.h"
#include "pages/messages/MessageList.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

// Loads a list with 100,000 short lines and drives it through real Qt mouse, key and scroll bar
// events, then checks which row the list reports at a given pixel. QtTest runs init() before each
// test function and each data row, and cleanup() after it, so no scroll position, selection or
// extra line carries over. Expected rows are worked out from the measured row height and viewport
// height, so the checks do not depend on one font.
class TestMessageList : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_list = std::make_unique<MessageList>();
        m_list->resize(400, 300);
        OutputLines &lines = m_list->messageLines()->lines();
        for (int i = 0; i < kRows; ++i)
            lines.append(QByteArray("message ") + QByteArray::number(i));
        // The loop appends straight to the line store, so the model is told once here, after the
        // last line, instead of 100,000 times through add().
        m_list->messageLines()->linesChanged(0, false);
        m_list->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_list.get()));
    }
    void cleanup() { m_list.reset(); }

    void mouseAndScrollBarFindTheRowUnderThePointer()
    {
        const int h = m_list->visualRect(row(0)).height();
        QVERIFY(h > 0);
        QScrollBar *bar = m_list->verticalScrollBar();
        // The division drops a partly visible row, so at the maximum the last row is shown whole.
        // With a 296 pixel viewport and 17 pixel rows, 17 rows fit and the maximum is 99983.
        QCOMPARE(bar->maximum(), kRows - m_list->viewport()->height() / h);
        bar->setValue(5000);
        QCOMPARE(m_list->indexAt(QPoint(5, 1)).row(), 5000);
        // The middle of the third visible row: with row 5000 at the top, two full rows and a half
        // further down is row 5002.
        const QPoint third(5, 2 * h + h / 2);
        QCOMPARE(m_list->indexAt(third).row(), 5002);

        QSignalSpy doubleClicked(m_list.get(), &QAbstractItemView::doubleClicked);
        QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, third);
        QCOMPARE(m_list->currentIndex().row(), 5002);
        QCOMPARE(m_list->selectionModel()->selectedRows().value(0).row(), 5002);
        QTest::mouseDClick(m_list->viewport(), Qt::LeftButton, {}, third);
        // Exactly one signal, so the single click before it must not have counted as a
        // double-click.
        QCOMPARE(doubleClicked.size(), 1);
        QCOMPARE(doubleClicked.at(0).at(0).toModelIndex().row(), 5002);

        // Below the last row there is no row.
        bar->setValue(bar->maximum());
        // The bottom pixel lies in the strip left over when the height is no multiple of h: 17
        // rows of 17 pixels end at 289, and pixel 295 is past them.
        QCOMPARE(m_list->indexAt(QPoint(5, m_list->viewport()->height() - 1)).row(), -1);
        QCOMPARE(m_list->indexAt(QPoint(5, (m_list->viewport()->height() / h - 1) * h)).row(), kRows - 1);
    }

    void keysMoveTheCurrentRowAndKeepItShown_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected"); // -1: a page further down
        QTest::newRow("down") << 10 << int(Qt::Key_Down) << 11;
        QTest::newRow("up at the top") << 0 << int(Qt::Key_Up) << 0;
        QTest::newRow("end") << 10 << int(Qt::Key_End) << kRows - 1;
        QTest::newRow("home") << 5000 << int(Qt::Key_Home) << 0;
        QTest::newRow("page down") << 10 << int(Qt::Key_PageDown) << -1;
        QTest::newRow("down at the end") << kRows - 1 << int(Qt::Key_Down) << kRows - 1;
    }
    void keysMoveTheCurrentRowAndKeepItShown()
    {
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, expected);
        // The data function runs before init(), when there is no list to measure, so the page size
        // is added here: from row 10 with 17 whole rows, row 27.
        if (expected < 0)
            expected = start + m_list->viewport()->height() / m_list->visualRect(row(0)).height();
        m_list->setFocus();
        m_list->setCurrentIndex(row(start));
        QTest::keyClick(m_list.get(), Qt::Key(key));
        QCOMPARE(m_list->currentIndex().row(), expected);
        QVERIFY(m_list->viewport()->rect().contains(m_list->visualRect(m_list->currentIndex())));
    }

    void scrollToPlacesTheRow()
    {
        const int visible = m_list->viewport()->height() / m_list->visualRect(row(0)).height();
        m_list->scrollTo(row(4000), QAbstractItemView::PositionAtTop);
        QCOMPARE(m_list->indexAt(QPoint(5, 1)).row(), 4000);
        m_list->scrollTo(row(100), QAbstractItemView::PositionAtCenter);
        // Half the visible rows go above the target, rounded down: with 17 visible, row 92 is at
        // the top.
        QCOMPARE(m_list->indexAt(QPoint(5, 1)).row(), 100 - visible / 2);
        m_list->scrollTo(row(kRows - 1), QAbstractItemView::EnsureVisible);
        // EnsureVisible scrolls no further than needed, so coming from above, the last row ends up
        // at the bottom of the viewport.
        QCOMPARE(m_list->indexAt(QPoint(5, 1)).row(), kRows - visible);
    }

    void longLineShowsCutAndCopiesWhole()
    {
        const QByteArray longLine = "start " + QByteArray(200000, 'y') + " end";
        MessageModel *lines = m_list->messageLines();
        lines->add(QString::fromLatin1(longLine));
        lines->add(QStringLiteral("after"));
        const int r = kRows;
        const QString shown = lines->data(row(r), Qt::DisplayRole).toString();
        QCOMPARE(shown.left(MessageModel::kShownCharacters), QString::fromLatin1(longLine.left(1000)));
        // The count is of the whole line, not of the hidden part: 6 + 200000 + 4 bytes.
        QCOMPARE(shown.mid(MessageModel::kShownCharacters), QStringLiteral("\u2026 [200010 bytes]"));
        QCOMPARE(lines->lineText(r), QString::fromLatin1(longLine));
        QCOMPARE(lines->data(row(r + 1), Qt::DisplayRole).toString(), QStringLiteral("after"));

        // Shown and scrolled sideways: the scroll range follows the shown text.
        m_list->scrollTo(row(r));
        QScrollBar *bar = m_list->horizontalScrollBar();
        QVERIFY(bar->maximum() > 0);
        // The bound is 100,000 average widths, while the uncut line has 200,010 characters, so a
        // range computed from the full text would be expected to exceed it.
        QVERIFY(bar->maximum() < 100 * m_list->fontMetrics().averageCharWidth() * MessageModel::kShownCharacters);
        m_list->setFocus();
        m_list->setCurrentIndex(row(r));
        QTest::keyClick(m_list.get(), Qt::Key_Right);
        QVERIFY(bar->value() > 0);
        QTest::keyClick(m_list.get(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString::fromLatin1(longLine));
    }

    void shownTextOfOddLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        // The explicit length keeps the bytes after the zero; without it the array would end at
        // "a".
        QTest::newRow("zero byte") << QByteArray("a\0b", 3) << QStringLiteral("a\u2400b");
        QTest::newRow("invalid UTF-8") << QByteArray("a\xff") << QStringLiteral("a\uFFFD");
        // The cut never splits a character that takes two UTF-16 units.
        QTest::newRow("cut before a surrogate pair")
            << QByteArray(999, 'a') + QByteArray("\xf0\x9f\x98\x80").repeated(600)
            << QString(999, QLatin1Char('a')) + QStringLiteral("\u2026 [3399 bytes]");
    }
    void shownTextOfOddLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        MessageModel lines;
        lines.lines().append(bytes);
        lines.linesChanged(0, false);
        QCOMPARE(lines.data(lines.index(0), Qt::DisplayRole).toString(), shown);
        // The full text stays uncut even where the shown text is shortened. In the surrogate row,
        // 999 letters and 600 pairs make 2199 UTF-16 units; unit 1000 would be the first half of a
        // pair, so the display stops at 999.
        QCOMPARE(lines.lineText(0).size(), OutputLines::decode(bytes).size());
    }

    void clearStartsOver()
    {
        // Clearing from the far end shows that the old scroll position is dropped too; otherwise
        // the new row 0 would not be found at the top.
        m_list->scrollTo(row(kRows - 1));
        m_list->messageLines()->clear();
        QCOMPARE(m_list->model()->rowCount(), 0);
        QCOMPARE(m_list->verticalScrollBar()->maximum(), 0);
        m_list->messageLines()->add(QStringLiteral("new"));
        QCOMPARE(m_list->indexAt(QPoint(5, 1)).row(), 0);
    }

private:
    // Must stay well above the fixed rows the tests use, such as 5000, plus a viewport of rows.
    static constexpr int kRows = 100000;
    QModelIndex row(int r) const { return m_list->model()->index(r, 0); }
    std::unique_ptr<MessageList> m_list;
};

QTEST_MAIN(TestMessageList)
#include "test_messagelist.moc"

/*
 * Drives the search and replace dialogs as a user would and checks the history, options and layout
 * they end up with. A typical test loads texts through the setters, lets runModal type and confirm
 * from inside the modal loop, and reads the getters once exec() has returned. Histories go in and
 * out as one string of lines, newest first, and come back with CR LF breaks and at most ten
 * entries. The layout tests need no modal loop: they compare named child widgets with a table and
 * then show the dialog briefly to measure it. Each test builds its own dialogs, so nothing carries
 * over between tests.
 */
#include "ModalAnswerer.h"
#include "search/ReplaceDialog.h"
#include "search/SearchDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {
const QString CRLF = QStringLiteral("\r\n");

// Builds a history of numbered entries: lines(1, 3) gives entry1, entry2 and entry3 with CR LF
// between them and none at the end. With from greater than to the result is empty.
QString lines(int from, int to)
{
    QStringList l;
    for (int i = from; i <= to; ++i)
        l << QStringLiteral("entry%1").arg(i);
    return l.join(CRLF);
}

// Shows the dialog modally; the action runs once it is up, like a user.
int runModal(QDialog &dlg, std::function<void(QDialog &)> action)
{
    // This has to be set up before exec(), which blocks until the dialog closes. The dialog is
    // captured by reference because it belongs to the caller and outlives the call; the action is
    // copied.
    whenModal([&dlg, action](QWidget *) {
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        action(dlg);
    });
    return dlg.exec();
}

// A fixed-size dialog as shown has the client area it was designed with,
// and each of its controls lies wholly inside it.
void checkShownClientArea(QDialog &dlg, QSize client)
{
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCOMPARE(dlg.size(), client);
    // Equal minimum and maximum sizes are what keeps the user from resizing the dialog.
    QCOMPARE(dlg.minimumSize(), dlg.maximumSize());
    // Only direct children are tested, because geometry() is relative to the parent: a check box
    // inside a group box has coordinates that cannot be compared with the dialog's rectangle.
    for (const QWidget *control : dlg.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        QVERIFY2(dlg.rect().contains(control->geometry()), qPrintable(control->objectName()));
    dlg.hide();
}

// Gives null for an unknown name, and the callers use the result unchecked, so a renamed field
// must be renamed here in the tests too.
QComboBox *combo(QDialog &dlg, const char *name) { return dlg.findChild<QComboBox *>(QLatin1String(name)); }

// Types into a field and confirms with Enter, as a user would.
void typeAndEnter(QDialog &dlg, const char *field, const QString &text)
{
    QLineEdit *edit = combo(dlg, field)->lineEdit();
    edit->setFocus();
    // With the old text selected, the first key typed replaces it. Empty text sends no keys and so
    // leaves the old text standing.
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}
} // namespace

class TestSearchDialogs : public QObject {
    Q_OBJECT
private slots:
    void historyTextRoundTrip_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("one") << QStringLiteral("abc") << QStringLiteral("abc");
        // Only the first ten of twelve entries come back. The rows after this one show that a
        // closing break adds no empty entry and that a lone LF or CR separates entries as well,
        // though CR LF is what is read back.
        QTest::newRow("twelve give ten") << lines(1, 12) << lines(1, 10);
        QTest::newRow("trailing break") << QStringLiteral("a\r\nb\r\n") << QStringLiteral("a\r\nb");
        QTest::newRow("lf and cr breaks") << QStringLiteral("a\nb\rc") << QStringLiteral("a\r\nb\r\nc");
    }
    void historyTextRoundTrip()
    {
        QFETCH(QString, written);
        QFETCH(QString, readBack);
        ReplaceDialog dlg;
        // The text goes in before the history, so that a list change which overwrote the field
        // would show below.
        dlg.setSearchText(QStringLiteral("typed"));
        dlg.setSearchTextHistory(written);
        dlg.setReplaceTextHistory(written);
        QCOMPARE(dlg.searchTextHistory(), readBack);
        QCOMPARE(dlg.replaceTextHistory(), readBack);
        // Writing the list leaves the field's text alone.
        QCOMPARE(dlg.searchText(), QStringLiteral("typed"));
        // The replace field was never set. QComboBox makes the first item added to an empty list
        // current, which would put that item's text into the field; it must stay empty all the
        // same.
        QCOMPARE(dlg.replaceText(), QString());
    }

    void okMovesAnExistingEntryUpWithTheTypedCase()
    {
        SearchDialog dlg;
        dlg.setSearchTextHistory(QStringLiteral("x\r\nABC\r\ny"));
        // The typed "abc" matches the stored "ABC" regardless of case. The old entry goes and the
        // new spelling takes the top, so the list still has three entries.
        const int r = runModal(dlg, [](QDialog &d) { typeAndEnter(d, "cbSearchText", QStringLiteral("abc")); });
        QCOMPARE(r, int(QDialog::Accepted));
        QCOMPARE(dlg.searchTextHistory(), QStringLiteral("abc\r\nx\r\ny"));
        QCOMPARE(dlg.searchText(), QStringLiteral("abc"));
    }

    void okPutsANewTextOnTopAndTheOldestFallsOff()
    {
        SearchDialog dlg;
        dlg.setSearchTextHistory(lines(1, 10));
        runModal(dlg, [](QDialog &d) { typeAndEnter(d, "cbSearchText", QStringLiteral("new")); });
        // Ten entries and a new one make eleven: "new" and entry1 to entry9 stay, entry10 is
        // dropped.
        QCOMPARE(dlg.searchTextHistory(), QStringLiteral("new") + CRLF + lines(1, 9));
        // The open dialog keeps all eleven; only the history text is cut.
        QCOMPARE(combo(dlg, "cbSearchText")->count(), 11);
    }

    void emptyTextOrCancelRecordNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        // The two rows differ in how the dialog ends: Enter on an empty field still accepts, Esc
        // rejects although there is text. Neither may touch the history.
        QTest::newRow("ok, empty") << QString() << int(Qt::Key_Return) << int(QDialog::Accepted);
        QTest::newRow("esc") << QStringLiteral("new") << int(Qt::Key_Escape) << int(QDialog::Rejected);
    }
    void emptyTextOrCancelRecordNothing()
    {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(int, result);
        ReplaceDialog dlg;
        dlg.setSearchTextHistory(QStringLiteral("a\r\nb"));
        dlg.setReplaceTextHistory(QStringLiteral("c"));
        const int r = runModal(dlg, [&](QDialog &d) {
            QLineEdit *edit = combo(d, "cbSearchText")->lineEdit();
            edit->setFocus();
            QTest::keyClicks(edit, typed);
            // The replace field is filled before the key is sent, since that key closes the
            // dialog.
            combo(d, "cbReplaceText")->setEditText(typed);
            QTest::keyClick(edit, Qt::Key(key));
        });
        QCOMPARE(r, result);
        QCOMPARE(dlg.searchTextHistory(), QStringLiteral("a\r\nb"));
        QCOMPARE(dlg.replaceTextHistory(), QStringLiteral("c"));
    }

    void replaceDialogRecordsOnlyNonEmptyTexts()
    {
        ReplaceDialog dlg;
        dlg.setReplaceTextHistory(QStringLiteral("old"));
        runModal(dlg, [](QDialog &d) {
            // The fields are judged one by one: an empty replacement leaves its own history as it
            // was but does not keep the search text from being recorded.
            combo(d, "cbReplaceText")->setEditText(QString());
            typeAndEnter(d, "cbSearchText", QStringLiteral("find"));
        });
        QCOMPARE(dlg.searchTextHistory(), QStringLiteral("find"));
        QCOMPARE(dlg.replaceTextHistory(), QStringLiteral("old"));

        ReplaceDialog dlg2;
        dlg2.setSearchText(QStringLiteral("s"));
        // Enter in the replace field confirms the whole dialog, so the search text set through the
        // setter is recorded along with the typed "R".
        runModal(dlg2, [](QDialog &d) { typeAndEnter(d, "cbReplaceText", QStringLiteral("R")); });
        QCOMPARE(dlg2.searchTextHistory(), QStringLiteral("s"));
        QCOMPARE(dlg2.replaceTextHistory(), QStringLiteral("R"));
        QCOMPARE(dlg2.replaceText(), QStringLiteral("R"));
    }

    void optionsRoundTrip()
    {
        SearchDialog dlg;
        QCOMPARE(dlg.searchBackwards(), false);
        QVERIFY(dlg.findChild<QRadioButton *>(QStringLiteral("rbForward"))->isChecked());
        dlg.setSearchBackwards(true);
        QVERIFY(dlg.findChild<QRadioButton *>(QStringLiteral("rbBackward"))->isChecked());
        QCOMPARE(dlg.searchBackwards(), true);
        dlg.setSearchBackwards(false);
        QCOMPARE(dlg.searchBackwards(), false);

        using Getter = bool (SearchDialog::*)() const;
        using Setter = void (SearchDialog::*)(bool);
        // Pairs each check box with its getter and setter through member pointers, so that the
        // loop below treats the options alike. A new option needs one more row.
        const struct {
            const char *box;
            Getter get;
            Setter set;
        } options[] = {
            {"cbSearchCaseSensitive", &SearchDialog::searchCaseSensitive, &SearchDialog::setSearchCaseSensitive},
            {"cbSearchWholeWords", &SearchDialog::searchWholeWords, &SearchDialog::setSearchWholeWords},
            {"cbSearchFromCursor", &SearchDialog::searchFromCursor, &SearchDialog::setSearchFromCursor},
            {"cbSearchSelectedOnly", &SearchDialog::searchInSelectionOnly, &SearchDialog::setSearchInSelectionOnly},
            {"cbRegularExpression", &SearchDialog::searchRegularExpression, &SearchDialog::setSearchRegularExpression},
        };
        for (const auto &o : options) {
            auto *box = dlg.findChild<QCheckBox *>(QLatin1String(o.box));
            QVERIFY2(box, o.box);
            // Relies on the box being off at first and on the reset at the end of each round;
            // otherwise the count below would include earlier options.
            QVERIFY(!(dlg.*o.get)());
            (dlg.*o.set)(true);
            QVERIFY(box->isChecked());
            QVERIFY((dlg.*o.get)());
            // Each property is its own box.
            int ticked = 0;
            // Asks every getter while one option is set. Two getters reading the same box would
            // make the sum 2 in that box's round.
            for (const auto &other : options)
                ticked += (dlg.*other.get)() ? 1 : 0;
            QCOMPARE(ticked, 1);
            (dlg.*o.set)(false);
        }
    }

    void accessKeysReachTheirControls()
    {
        SearchDialog dlg;
        runModal(dlg, [](QDialog &d) {
            // Access keys are shortcuts, and Qt delivers those only to the active window; being
            // visible is not enough.
            QVERIFY(QTest::qWaitForWindowActive(&d));
            // A mnemonic clicks its button a moment later, as a press would.
            QTest::keyClick(&d, Qt::Key_W, Qt::AltModifier);
            QTRY_VERIFY(d.findChild<QCheckBox *>(QStringLiteral("cbSearchWholeWords"))->isChecked());
            QTest::keyClick(&d, Qt::Key_B, Qt::AltModifier);
            QTRY_VERIFY(d.findChild<QRadioButton *>(QStringLiteral("rbBackward"))->isChecked());
            QTest::keyClick(&d, Qt::Key_A, Qt::AltModifier);
            QTRY_VERIFY(d.findChild<QCheckBox *>(QStringLiteral("cbSearchCaseSensitive"))->isChecked());
            // Closes the modal loop. The getters are asked after that, so the choices must survive
            // the dialog being accepted.
            d.findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
        });
        QVERIFY(dlg.searchWholeWords());
        QVERIFY(dlg.searchBackwards());
        QVERIFY(dlg.searchCaseSensitive());
    }

    void searchDialogLayout()
    {
        SearchDialog dlg;
        QCOMPARE(dlg.objectName(), QStringLiteral("SearchDialog"));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Search Text"));
        QCOMPARE(dlg.font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(dlg.font().pixelSize(), 11);
        // Captions are compared with their ampersands, which fixes the access keys too. Positions
        // are relative to the parent: cbSearchWholeWords at (8, 39) sits in a group box at (8,
        // 40), so it appears at (16, 79) in the dialog.
        checkControls(dlg, {
                               {"searchLabel", "&Search for:", QRect(8, 12, 52, 13)},
                               {"cbSearchText", "", QRect(96, 8, 228, 21)},
                               {"gbSearchOptions", "Options", QRect(8, 40, 154, 127)},
                               {"cbSearchCaseSensitive", "C&ase sensitivity", QRect(8, 17, 140, 17)},
                               {"cbSearchWholeWords", "&Whole words only", QRect(8, 39, 140, 17)},
                               {"cbSearchFromCursor", "Search from &caret", QRect(8, 61, 140, 17)},
                               {"cbSearchSelectedOnly", "&Selected text only", QRect(8, 83, 140, 17)},
                               {"cbRegularExpression", "&Regular expression", QRect(8, 104, 140, 17)},
                               {"rgSearchDirection", "Direction", QRect(170, 40, 154, 65)},
                               {"rbForward", "&Forward", QRect()},
                               {"rbBackward", "&Backward", QRect()},
                               {"btnOK", "OK", QRect(170, 149, 75, 23)},
                               {"btnCancel", "Cancel", QRect(249, 149, 75, 23)},
                           });
        // The default button is what lets Enter in a text field confirm the dialog.
        QVERIFY(dlg.findChild<QPushButton *>(QStringLiteral("btnOK"))->isDefault());
        QCOMPARE(dlg.findChild<QCheckBox *>(QStringLiteral("cbSearchWholeWords"))->parentWidget()->objectName(),
                 QStringLiteral("gbSearchOptions"));
        // With another policy QComboBox would itself add the typed text on Enter, beside the entry
        // the dialog records.
        QCOMPARE(combo(dlg, "cbSearchText")->insertPolicy(), QComboBox::NoInsert);
        QCOMPARE(focusChain(dlg), QStringList({"cbSearchText", "cbSearchCaseSensitive", "cbSearchWholeWords",
                                               "cbSearchFromCursor", "cbSearchSelectedOnly", "cbRegularExpression",
                                               "rbForward", "rbBackward", "btnOK", "btnCancel"}));
        checkShownClientArea(dlg, QSize(332, 180));
    }

    void replaceDialogLayout()
    {
        ReplaceDialog dlg;
        QCOMPARE(dlg.objectName(), QStringLiteral("ReplaceDialog"));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Replace text"));
        // The extra field pushes the controls below it down by 30 pixels: the group boxes from 40
        // to 70, the buttons from 149 to 179, the dialog's height from 180 to 210.
        checkControls(dlg, {
                               {"replaceLabel", "&Replace with:", QRect(8, 41, 65, 13)},
                               {"cbReplaceText", "", QRect(96, 37, 228, 21)},
                               {"gbSearchOptions", "Options", QRect(8, 70, 154, 127)},
                               {"rgSearchDirection", "Direction", QRect(170, 70, 154, 65)},
                               {"btnOK", "OK", QRect(170, 179, 75, 23)},
                               {"btnCancel", "Cancel", QRect(249, 179, 75, 23)},
                           });
        QCOMPARE(focusChain(dlg).mid(0, 3), QStringList({"cbSearchText", "cbReplaceText", "cbSearchCaseSensitive"}));
        QCOMPARE(focusChain(dlg).last(), QStringLiteral("btnCancel"));
        checkShownClientArea(dlg, QSize(332, 210));
    }

private:
    // One row of a layout table. An empty caption is expected for widgets that are neither label,
    // button nor group box, such as the combo boxes.
    struct Expected {
        const char *name;
        const char *caption;
        QRect geometry; // null: not checked
    };
    static void checkControls(QDialog &dlg, std::initializer_list<Expected> controls)
    {
        for (const Expected &e : controls) {
            auto *w = dlg.findChild<QWidget *>(QLatin1String(e.name));
            // A failed check returns from this helper only: the remaining rows are skipped, but
            // the calling test goes on.
            QVERIFY2(w, e.name);
            if (!e.geometry.isNull())
                QCOMPARE(w->geometry(), e.geometry);
            QString caption;
            if (auto *l = qobject_cast<QLabel *>(w))
                caption = l->text();
            else if (auto *b = qobject_cast<QAbstractButton *>(w))
                caption = b->text();
            else if (auto *g = qobject_cast<QGroupBox *>(w))
                caption = g->title();
            QCOMPARE(caption, QString::fromUtf8(e.caption));
        }
    }

    // The named widgets that Tab visits, from the first field on.
    static QStringList focusChain(QDialog &dlg)
    {
        QStringList names;
        QWidget *start = combo(dlg, "cbSearchText");
        QWidget *w = start;
        do {
            // Tab focus is one bit of the policy, so strong and wheel focus count as well. Unnamed
            // helper widgets are passed over. Visibility is not asked for, which lets this work
            // before the dialog is shown.
            if (w->focusPolicy() & Qt::TabFocus && !w->objectName().isEmpty() && w->isEnabled())
                names << w->objectName();
            // The focus chain is a ring, so the walk ends when it is back at the first field;
            // testing at the end of the loop gets that field listed once.
            w = w->nextInFocusChain();
        } while (w != start);
        return names;
    }
};

QTEST_MAIN(TestSearchDialogs)
#include "test_searchdialogs.moc"

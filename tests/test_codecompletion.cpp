// Completion that knows the learner's code: the members of records,
// objects and classes, the learner's own unit beside the program, with
// blocks and methods, call tips of their routines. On a real editor with
// the fixture program tests/fixtures/learner/Library.pas and its unit
// MyLib.pas in a folder of their own.
#include "TestSupport.h"

#include "completion/LearnerUnits.h"
#include "editor/EditorCompletion.h"
#include "editor/EditorControl.h"
#include "editor/EditorView.h"
#include "editor/Highlighter.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {
const Highlighter kPascal(Highlighter::Language::Pascal);
} // namespace

class TestCodeCompletion : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QByteArray m_program;
    LearnerUnits m_units;
    std::unique_ptr<EditorControl> m_ed;

    // Puts the caret where the fixture's marker ({main}, {with}, {fetch}) stood.
    void caretAt(const char *marker)
    {
        const QString text = m_ed->text();
        const QString mark = QStringLiteral("{%1}").arg(QLatin1String(marker));
        const int at = int(text.indexOf(mark));
        QVERIFY2(at >= 0, marker);
        const int line = int(text.left(at).count(QLatin1Char('\n')));
        m_ed->setText(QString(text).remove(at, mark.size()));
        const int column = at - int(text.lastIndexOf(QLatin1Char('\n'), at)) - 1;
        m_ed->setCaretPosition(BufferCoord{column + 1, line + 1});
    }
    void type(const char *text) { QTest::keyClicks(m_ed->textArea(), QString::fromUtf8(text)); }
    void ask() { QTest::keyClick(m_ed->textArea(), Qt::Key_Space, Qt::ControlModifier); }
    QStringList listed() const { return m_ed->completion()->listNames(); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString fixtures = sourceDir() + QStringLiteral("/tests/fixtures/learner/");
        m_program = readFileBytes(fixtures + QStringLiteral("Library.pas"));
        QVERIFY(!m_program.isEmpty());
        QVERIFY(writeFileBytes(m_dir.filePath(QStringLiteral("MyLib.pas")), readFileBytes(fixtures + QStringLiteral("MyLib.pas"))));
    }

    void init()
    {
        m_ed = std::make_unique<EditorControl>();
        m_ed->setHighlighter(&kPascal);
        m_ed->completion()->setSourceUnits(&m_units);
        m_ed->completion()->setSourceFolder([this] { return m_dir.path(); });
        m_ed->resize(700, 500);
        m_ed->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_ed.get()));
        m_ed->setFocus();
        m_ed->setText(QString::fromUtf8(m_program));
    }
    void cleanup()
    {
        m_ed.reset();
        m_units.setOpenText({});
    }

    // What the list offers by itself when "." is typed after an expression:
    // each case at a marker of the program, the names that must be there
    // and those that must not.
    void membersAfterDot_data()
    {
        QTest::addColumn<QString>("marker");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        const QStringList book{"Title", "Pages", "Author"};
        QTest::newRow("record") << "main" << "Book." << book << QStringList{"Dog", "Shelf", "Born"};
        QTest::newRow("nested record") << "main" << "Book.Author." << QStringList{"Name", "Born"} << book;
        QTest::newRow("pointer ^.") << "main" << "P^." << book << QStringList{"Dog"};
        QTest::newRow("array element") << "main" << "Shelf[2]." << book << QStringList{};
        QTest::newRow("record in place, its pointer") << "main" << "Node.Next^." << book << QStringList{"Value"};
        QTest::newRow("class and its parent")
            << "main" << "Dog." << QStringList{"Tricks", "Fetch", "Speak", "Create", "Describe", "Name"}
            << QStringList{"Book", "Title"};
        QTest::newRow("a function's result") << "main" << "TDog.Create('x')." << QStringList{"Tricks", "Name"}
                                             << QStringList{};
        QTest::newRow("learner's unit") << "main" << "MyLib." << QStringList{"Distance", "Shout", "Calls", "TPoint"}
                                        << QStringList{"Hidden", "Book"};
        QTest::newRow("field of a with block") << "with" << "Author." << QStringList{"Name", "Born"} << book;
        QTest::newRow("Self in a method") << "fetch" << "Self." << QStringList{"Tricks", "FName"} << book;
        QTest::newRow("unit's typed constant") << "main" << "Origin." << QStringList{"X", "Y"} << book;
    }
    void membersAfterDot()
    {
        QFETCH(QString, marker);
        QFETCH(QString, typed);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        caretAt(marker.toLatin1().constData());
        type(typed.toUtf8().constData());
        QVERIFY2(m_ed->completion()->isListShown(), qPrintable(typed));
        const QStringList names = listed();
        for (const QString &name : present)
            QVERIFY2(names.contains(name), qPrintable(name + QStringLiteral(" not in ") + names.join(',')));
        for (const QString &name : absent)
            QVERIFY2(!names.contains(name), qPrintable(name + QStringLiteral(" in ") + names.join(',')));
    }

    // Letters after the dot narrow the members; Enter puts the one chosen in.
    void memberGoesIn()
    {
        caretAt("main");
        type("Book.Pa");
        QByteArray chosen(64, '\0');
        m_ed->view()->SendScintilla(QsciScintillaBase::SCI_AUTOCGETCURRENTTEXT, 0ul, chosen.data());
        QCOMPARE(QString::fromUtf8(chosen.constData()), QStringLiteral("Pages"));
        QTest::keyClick(m_ed->textArea(), Qt::Key_Return);
        QCOMPARE(m_ed->line(m_ed->caretPosition().line - 1).trimmed(), QStringLiteral("Book.Pages"));
    }

    // A dot whose expression the code does not tell opens nothing by
    // itself: the end of the program, a number, an unknown name.
    void noListAfterOtherDots()
    {
        caretAt("main");
        for (const char *typed : {"Nothing.", "1.", "x := 'a.", "end."}) {
            type(typed);
            QVERIFY2(!m_ed->completion()->isListShown(), typed);
            QTest::keyClick(m_ed->textArea(), Qt::Key_Return);
        }
    }

    // Without a dot: the unit's routines, the with block's fields, the
    // method's own class members; a single one goes in at once.
    void namesTheCodeBrings_data()
    {
        QTest::addColumn<QString>("marker");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("line");
        QTest::newRow("learner's unit routine") << "main" << "Dista" << "Distance";
        QTest::newRow("with block field") << "with" << "Aut" << "Author";
        QTest::newRow("method's own field") << "fetch" << "Tri" << "Tricks";
        QTest::newRow("method's parameter") << "fetch" << "Thi" << "Thing";
    }
    void namesTheCodeBrings()
    {
        QFETCH(QString, marker);
        QFETCH(QString, typed);
        QFETCH(QString, line);
        caretAt(marker.toLatin1().constData());
        m_ed->completion()->setAutomatic(false);
        type(typed.toUtf8().constData());
        ask();
        QCOMPARE(m_ed->line(m_ed->caretPosition().line - 1).trimmed(), line);
    }

    // Call tips of the learner's routines and methods.
    void callTips_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("tip");
        QTest::newRow("unit's function") << "Distance(" << "Distance(const A, B: TPoint): Double";
        QTest::newRow("unit's procedure, qualified") << "MyLib.Shout(" << "Shout(const Text: string; Times: Integer = 1)";
        QTest::newRow("method") << "Dog.Fetch(" << "Fetch(const Thing: string; Times: Integer)";
        QTest::newRow("inherited method") << "Dog.Describe(" << "Describe(Loud: Boolean): string";
        QTest::newRow("page's function") << "Total(" << "Total(const S: TShelf; Upto: Integer): Integer";
    }
    void callTips()
    {
        QFETCH(QString, typed);
        QFETCH(QString, tip);
        caretAt("main");
        m_ed->completion()->setAutomatic(false);
        type(typed.toUtf8().constData());
        QCOMPARE(m_ed->completion()->callTip(), tip);
    }

    // The unit open in a page with changes not yet saved: its text counts,
    // not the file's; a file that is no unit is none.
    void openUnitAndPrograms()
    {
        const QString unitPath = QDir(m_dir.path()).absoluteFilePath(QStringLiteral("MyLib.pas"));
        QByteArray edited = readFileBytes(unitPath);
        edited.replace("procedure Shout(", "procedure Whisper(Level: Integer);\nprocedure Shout(");
        m_units.setOpenText([&](const QString &path) -> std::optional<QByteArray> {
            if (path == unitPath)
                return edited;
            return std::nullopt;
        });
        caretAt("main");
        type("MyLib.");
        QVERIFY(listed().contains(QStringLiteral("Whisper")));

        QVERIFY(writeFileBytes(m_dir.filePath(QStringLiteral("Tools.pas")), "program Tools;\nvar Hammer: Integer;\nbegin\nend.\n"));
        QVERIFY(!m_units.sourceUnit(QStringLiteral("tools"), m_dir.path()));
        QVERIFY(m_units.sourceUnit(QStringLiteral("mylib"), m_dir.path()));
        QVERIFY(!m_units.sourceUnit(QStringLiteral("mylib"), m_dir.filePath(QStringLiteral("elsewhere"))));
    }
};

QTEST_MAIN(TestCodeCompletion)
#include "test_codecompletion.moc"

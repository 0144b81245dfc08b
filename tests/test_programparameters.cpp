// Program > Parameters...: a command line split as a shell splits it (no
// shell runs) and a file read instead of the keyboard, for Run and for
// Debug, kept by the page.
#include "ModalAnswerer.h"
#include "ProgramFixture.h"
#include "TestSupport.h"

#include "app/MainWindow.h"
#include "build/ParametersDialog.h"
#include "build/ProgramParameters.h"
#include "debugger/DebugSession.h"
#include "debugger/ui/DebugController.h"
#include "desktop/Action.h"
#include "editor/EditorControl.h"
#include "pages/messages/MessageLines.h"
#include "pages/messages/MessageList.h"
#include "pages/PageWindow.h"
#include "pages/messages/RunEndReporter.h"
#include "process/ProgramLauncher.h"
#include "process/ShellWords.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>


// Checks one command line at three levels: first the splitter alone on table rows, then the dialog
// that shows the split and blocks OK, then a compiled program whose exit code reveals what it
// received. The first two need no compiler or display, while the last skips itself when a tool is
// absent. Nothing is shared between the tests, as each builds its own folders and objects. In the
// last one the order matters: the dialog stores the parameters on the page, Run uses them, and
// Debug follows without their being set again.
class TestProgramParameters : public QObject {
    Q_OBJECT
private slots:
    void splitsAsAShellWould_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("words"); // empty with an error
        // False marks a line that must be refused. Such a row expects no words and a non-empty
        // error.
        QTest::addColumn<bool>("splits");
        QTest::newRow("blanks") << "  one\ttwo   three " << QStringList{"one", "two", "three"} << true;
        QTest::newRow("nothing") << "   " << QStringList{} << true;
        // The final pair of quotes holds nothing, yet it must yield a third, empty word; a
        // splitter that drops empty words fails here.
        QTest::newRow("single quotes keep all") << "'a  b' '$HOME \\n' ''" << QStringList{"a  b", "$HOME \\n", ""}
                                                << true;
        // Inside double quotes the backslash disappears before a quote, a backslash or a dollar
        // sign, but stays before q, so \q arrives as two characters.
        QTest::newRow("double quotes escape four") << "\"say \\\"hi\\\" \\\\ \\$x \\q\""
                                                   << QStringList{"say \"hi\" \\ $x \\q"} << true;
        QTest::newRow("backslash outside") << "a\\ b c\\'d" << QStringList{"a b", "c'd"} << true;
        // Quotes do not end a word: pre, 'fix' and "ed" touch each other and give the single word
        // prefixed.
        QTest::newRow("quotes join a word") << "pre'fix'\"ed\" x" << QStringList{"prefixed", "x"} << true;
        QTest::newRow("nothing expands") << "*.pas ~ $HOME `ls` a;b" << QStringList{"*.pas", "~", "$HOME", "`ls`", "a;b"}
                                         << true;
        // The word a is complete before the quote opens, but the result must still be empty: a
        // failed split hands out no partial list.
        QTest::newRow("open single quote") << "a 'b" << QStringList{} << false;
        QTest::newRow("open double quote") << "\"a b" << QStringList{} << false;
    }
    void splitsAsAShellWould()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, words);
        QFETCH(bool, splits);
        QStringList got;
        QString error;
        const ProgramParameters parameters{line, QString()};
        QCOMPARE(parameters.arguments(&got, &error), splits);
        QCOMPARE(got, words);
        // The error text must be empty exactly when the split succeeds, so a caller can rely on
        // either one.
        QCOMPARE(error.isEmpty(), splits);
        // Each word quoted comes back as it was.
        for (const QString &word : std::as_const(words)) {
            std::vector<std::string> back;
            QVERIFY(splitShellWords(quoteShellWord(word.toStdString()), &back));
            QCOMPARE(back, std::vector<std::string>{word.toStdString()});
        }
    }

    // Walks one dialog through good and bad input in turn. Each edit builds on the fields left by
    // the previous one, so the order of the steps matters.
    void theDialogShowsTheSplitAndRefusesWhatCannotBeUsed()
    {
        QTemporaryDir dir;
        const QString input = dir.filePath(QStringLiteral("in.txt"));
        QVERIFY(writeFileBytes(input, "x\n"));
        ParametersDialog dialog({QStringLiteral("first 'second one'"), input});
        QPushButton *ok = dialog.buttons()->button(QDialogButtonBox::Ok);
        QCOMPARE(dialog.splitLabel()->text(), QStringLiteral("The program gets 2 arguments: [first] [second one]"));
        QVERIFY(ok->isEnabled());
        dialog.commandLineEdit()->setText(QStringLiteral("'open"));
        QVERIFY(dialog.splitLabel()->text().contains(QLatin1String("cannot be used")));
        QVERIFY(!ok->isEnabled());
        // Clearing the line is valid and means no arguments. The input file still names in.txt,
        // which exists.
        dialog.commandLineEdit()->setText(QString());
        QCOMPARE(dialog.splitLabel()->text(), QStringLiteral("The program gets no arguments."));
        // The command line is fine now, so only the unreadable file can be what disables OK.
        dialog.inputFileEdit()->setText(dir.filePath(QStringLiteral("missing.txt")));
        QVERIFY(dialog.splitLabel()->text().contains(QLatin1String("cannot be read")));
        QVERIFY(!ok->isEnabled());
        // An empty name is accepted as no input file, unlike a name that cannot be read.
        dialog.inputFileEdit()->setText(QString());
        QVERIFY(ok->isEnabled());
        QCOMPARE(dialog.parameters().inputFile, QString());
    }

    // Set once on the page, the parameters reach the program when Run starts
    // it and when Debug does, and stay with the page.
    void runAndDebugStartTheProgramWithThem()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY") || terminalEmulatorPath().isEmpty())
            QSKIP("needs an X display and a terminal emulator");
        // Both folders are declared before the fixture, so they are destroyed after it and the
        // program's files outlast its window.
        QTemporaryDir shared;
        QTemporaryDir dir;
        const QString folder = compilerFolder(shared.filePath(QStringLiteral("program")));
        if (folder.isEmpty())
            QSKIP("needs fpc");
        const QString source = dir.filePath(QStringLiteral("counts.pas"));
        QVERIFY(QFile::copy(sourceDir() + QStringLiteral("/tests/fixtures/parameters/counts.pas"), source));
        const QString input = dir.filePath(QStringLiteral("input.txt"));
        // Only the first line may count: abcd gives the 4 in the expected exit code, and the
        // second line must leave it unchanged.
        QVERIFY(writeFileBytes(input, "abcd\nignored\n"));
        ProgramFixture fixture;
        MainWindow *m = fixture.start({source});
        m->setProgramFolder(folder);
        settle();
        PageWindow *page = ProgramFixture::activePageWindow();
        QVERIFY(page);

        // Through the menu's dialog, as a learner sets them.
        const auto answered = whenModal([&](QWidget *w) {
            // Any other modal window is closed, so its event loop cannot hold up the test;
            // answered then stays false and the check below fails.
            auto *dialog = qobject_cast<ParametersDialog *>(w);
            if (!dialog) {
                w->close();
                return;
            }
            // Splits into three arguments: two words, b and c. The first keeps its blank only if
            // the quotes are honoured.
            dialog->commandLineEdit()->setText(QStringLiteral("'two words' b \"c\""));
            dialog->inputFileEdit()->setText(input);
            dialog->buttons()->button(QDialogButtonBox::Ok)->click();
        });
        m->actParameters()->runUpdate();
        QVERIFY(m->actParameters()->isEnabled());
        m->actParameters()->trigger();
        QVERIFY(*answered);
        QCOMPARE(page->programParameters().commandLine, QStringLiteral("'two words' b \"c\""));
        // 3 arguments, 4 characters read, a blank in the first: 134.
        QSignalSpy shown(page->runEndReporter(), &RunEndReporter::shown);
        const int run =
            runAndWait(page, [&] { pressKey(page->editor()->textArea(), Qt::Key_F9, Qt::ControlModifier); });
        QVERIFY2(run == 1, qPrintable(messageText(page)));
        // The signal may have arrived during the run already, and wait() only notices a new one,
        // so the count is looked at first.
        QVERIFY(shown.count() == 1 || shown.wait(20000));
        QVERIFY2(messageText(page).contains(QLatin1String("counts ended with exit code 134")), qPrintable(messageText(page)));
        for (qint64 helper : runHelpersOf(targetProgramPath(source)))
            ::kill(pid_t(helper), SIGTERM);

        // By this point the Run half has been checked, so a missing debugger skips only what
        // follows.
        if (DebugSession::debuggerPath().isEmpty())
            QSKIP("needs gdb for the debugging half");
        pressKey(page->editor()->textArea(), Qt::Key_F7, Qt::ControlModifier);
        // The wording differs from Run's message, which names counts, so text left from the first
        // half cannot satisfy this wait.
        QTRY_VERIFY_WITH_TIMEOUT(messageText(page).contains(QLatin1String("The program ended with exit code 134.")),
                                 30000);
        // The session must be over before the fixture and the folders go out of scope.
        QTRY_COMPARE_WITH_TIMEOUT(m->debugger()->state(), DebugController::State::Idle, 30000);
    }
};

QTEST_MAIN(TestProgramParameters)
#include "test_programparameters.moc"

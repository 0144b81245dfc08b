// The pages and their message window in the learner's language, through
// the real window: the page's own words (its tab, its question before
// closing, its edit mode, the file dialogs' filters) are translated while
// the filters keep their patterns; the editor's menu keeps one key per
// letter; and the run's lines that the window reads back (the runtime
// error at its place) stay as the message reader knows them.
#include "ProgramFixture.h"
#include "TestSupport.h"

#include "app/MainWindow.h"
#include "app/Translations.h"
#include "build/CompilerMessage.h"
#include "build/RunReport.h"
#include "editor/EditorControl.h"
#include "pages/PageCommands.h"
#include "pages/PageWindow.h"
#include "pages/messages/MessageModel.h"
#include "pages/messages/RunEndReporter.h"

#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTabWidget>
#include <QtTest>

namespace {
// The letters a menu's items take as their keys, and any taken twice.
QStringList clashes(QMenu *menu)
{
    QStringList found;
    QHash<QChar, QString> taken;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        const QString text = action->text();
        const qsizetype amp = text.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
        if (amp >= 0) {
            const QChar key = text.at(amp + 1).toLower();
            if (taken.contains(key))
                found << QStringLiteral("%1: \"%2\" and \"%3\"").arg(menu->title(), taken.value(key), text);
            taken.insert(key, text);
        }
        if (QMenu *sub = action->menu())
            found += clashes(sub);
    }
    return found;
}

// Whether the status bar's panel showing `text` shows it whole.
bool panelFits(MainWindow *m, const QString &text)
{
    for (QLabel *panel : m->statusBar()->findChildren<QLabel *>())
        if (panel->text() == text)
            return panel->fontMetrics().horizontalAdvance(text) <= panel->contentsRect().width();
    return false;
}
} // namespace

class TestPageLanguage : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { m_program.stop(); }

    void pageSpeaksTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("untitled");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("overwrite");
        QTest::addColumn<QString>("readOnly");
        QTest::addColumn<QString>("filter");
        QTest::newRow("German") << "de"
                                << "Unbenannt1"
                                << "Der Text in der Datei „Unbenannt1“ wurde geändert.\r\n\r\n"
                                   "Möchtest du die Änderungen speichern?"
                                << "Überschreiben"
                                << "Nur lesen"
                                << "Pascal-Quelltexte (*.pas *.pp *.inc *.lpr *.dpr *.lpi)";
        QTest::newRow("Russian") << "ru"
                                 << "Безымянный1"
                                 << "Текст в файле «Безымянный1» изменён.\r\n\r\nСохранить изменения?"
                                 << "Замена"
                                 << "Только чтение"
                                 << "Исходные тексты Pascal (*.pas *.pp *.inc *.lpr *.dpr *.lpi)";
        QTest::newRow("English") << "en"
                                 << "Untitled1"
                                 << "The text in the \"Untitled1\" file has changed.\r\n\r\n"
                                    "Do you want to save the modifications?"
                                 << "Overwrite"
                                 << "Read Only"
                                 << "Pascal sources (*.pas *.pp *.inc *.lpr *.dpr *.lpi)";
    }
    void pageSpeaksTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, untitled);
        QFETCH(QString, question);
        QFETCH(QString, overwrite);
        QFETCH(QString, readOnly);
        QFETCH(QString, filter);
        Translations translations;
        QCOMPARE(translations.install(language), language != "en");
        MainWindow *m = m_program.start();
        m->actFileNew->trigger();
        settle();
        PageWindow *form = ProgramFixture::activePageWindow();
        QVERIFY(form);
        QCOMPARE(m->pageControl()->tabText(0), untitled);
        pressKey(form->editor()->textArea(), Qt::Key_Insert);
        QTRY_COMPARE(m->panelText(2), overwrite);
        QVERIFY(panelFits(m, overwrite));
        form->editor()->setReadOnly(true);
        form->editor()->selectAll(); // a selection change reports the read-only state
        QTest::keyClick(form->editor()->textArea(), Qt::Key_Right, Qt::ShiftModifier);
        idleUpdate();
        QTRY_COMPARE(m->panelText(2), readOnly);
        QVERIFY(panelFits(m, readOnly));
        form->editor()->setReadOnly(false);

        // The Open dialog: the words translated, the patterns as they were
        // (a folder of .pas files must not look empty in any language).
        QStringList filters;
        const auto opened = whenModal([&](QWidget *w) {
            if (auto *dialog = qobject_cast<QFileDialog *>(w))
                filters = dialog->nameFilters();
            w->close();
        });
        m->actFileOpen->trigger();
        QTRY_VERIFY(*opened);
        settle();
        QCOMPARE(filters.value(0), filter);

        // Closing the edited page asks in the language, naming the page.
        QTest::keyClicks(form->editor()->textArea(), "x");
        const auto box = answerMessageBox(QMessageBox::No);
        m->commands()->actFileClose->trigger();
        QTRY_VERIFY(box->seen);
        QCOMPARE(box->text, question);
    }

    // The editor's own menu (a right click in the text): no two of its
    // items share the key of their underlined letter. The English
    // originals stay as they always were (&Copy and &Close share their C);
    // the menu bar's menus are checked with the window's language.
    void editorMenuKeepsOneKeyPerLetter_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("German") << "de";
        QTest::newRow("Russian") << "ru";
    }
    void editorMenuKeepsOneKeyPerLetter()
    {
        QFETCH(QString, language);
        Translations translations;
        QVERIFY(translations.install(language));
        MainWindow *m = m_program.start();
        m->actFileNew->trigger();
        settle();
        PageWindow *form = ProgramFixture::activePageWindow();
        QVERIFY(form);
        QVERIFY(form->editorMenu());
        const QStringList found = clashes(form->editorMenu());
        QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
    }

    // The end of a run in the language, with its decimal sign (as the
    // terminal writes it) and no grouping; the runtime error's line names
    // the error in the language but keeps the words the message reader
    // parses, so that it still leads to its place and its explanation.
    void runEndInTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name"); // the runtime error's
        QTest::addColumn<QString>("ended");
        QTest::addColumn<QString>("status");
        QTest::newRow("German") << "de"
                                << "Division durch null"
                                << "rt endete nach 1234,50 s mit dem Exit-Code 200"
                                << "rt ist mit dem Laufzeitfehler 200 abgebrochen";
        QTest::newRow("Russian") << "ru"
                                 << "Деление на ноль"
                                 << "Программа rt завершилась с кодом завершения 200 через 1234,50 с"
                                 << "Программа rt завершилась с ошибкой выполнения 200";
        QTest::newRow("English") << "en"
                                 << "Division by zero"
                                 << "rt ended with exit code 200 after 1234.50 s"
                                 << "rt  failed with runtime error 200";
    }
    void runEndInTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, name);
        QFETCH(QString, ended);
        QFETCH(QString, status);
        Translations translations;
        translations.install(language);
        RunReport report;
        report.exitCode = 200;
        report.seconds = 1234.5;
        report.errorCode = 200;
        report.errorFile = QStringLiteral("rt.pas");
        report.errorLine = 9;
        const QStringList lines = RunEndReporter::linesFor(report, QStringLiteral("rt"));
        QCOMPARE(lines.size(), 2);
        CompilerMessage message;
        QVERIFY2(parseCompilerMessage(lines.at(0), message), qPrintable(lines.at(0)));
        QCOMPARE(message.kind, CompilerMessage::Kind::Error);
        QCOMPARE(message.line, 9);
        QCOMPARE(message.words(), QStringLiteral("Runtime error 200: ") + name);
        QCOMPARE(lines.at(1), ended);
        QCOMPARE(RunEndReporter::statusFor(report, QStringLiteral("rt")), status);
    }

    // A line too long to show whole tells its size, in the language's
    // plural forms (Russian has three).
    void longLineTellsItsSize_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("tail");
        QTest::newRow("German") << "de" << 1022 << "\u2026 [1022 Bytes]";
        QTest::newRow("Russian few") << "ru" << 1022 << "\u2026 [1022 байта]";
        QTest::newRow("Russian many") << "ru" << 1025 << "\u2026 [1025 байт]";
        QTest::newRow("English") << "en" << 1022 << "\u2026 [1022 bytes]";
    }
    void longLineTellsItsSize()
    {
        QFETCH(QString, language);
        QFETCH(int, size);
        QFETCH(QString, tail);
        Translations translations;
        translations.install(language);
        MessageModel lines;
        lines.add(QString(size, QLatin1Char('a')));
        const QString shown = lines.data(lines.index(0), Qt::DisplayRole).toString();
        QCOMPARE(shown.mid(MessageModel::kShownCharacters), tail);
    }

private:
    ProgramFixture m_program;
};

QTEST_MAIN(TestPageLanguage)
#include "test_pagelanguage.moc"

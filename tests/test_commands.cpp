// The command module's own rules: recent files, untitled numbers, colourings.
#include "pages/CommandModule.h"

#include <QApplication>
#include <QFileDialog>
#include <QtTest>

class TestCommands : public QObject {
    Q_OBJECT
private slots:
    void init() { m_module = new CommandModule(nullptr); }
    void cleanup()
    {
        delete m_module;
        QVERIFY(gCommandModule == nullptr);
    }

    void recentFilesKeepFiveMostRecentFirst()
    {
        auto &m = *m_module;
        m.addRecentFile("/s/a.pas");
        m.addRecentFile("/s/b.pas");
        QCOMPARE(entries(), QStringList({"/s/b.pas", "/s/a.pas"}));
        // The same name in another letter case replaces the old entry at the front.
        m.addRecentFile("/s/a.PAS");
        QCOMPARE(entries(), QStringList({"/s/a.PAS", "/s/b.pas"}));
        for (int i = 1; i <= 6; ++i)
            m.addRecentFile(QString("/f%1.pp").arg(i));
        QCOMPARE(entries(), QStringList({"/f6.pp", "/f5.pp", "/f4.pp", "/f3.pp", "/f2.pp"}));
        QCOMPARE(m.recentFile(5), QString());
        QCOMPARE(m.recentFile(-1), QString());
        m.addRecentFile(QString());
        QCOMPARE(m.recentFileCount(), 5);
        m.removeRecentFile("/F4.PP");
        QCOMPARE(entries(), QStringList({"/f6.pp", "/f5.pp", "/f3.pp", "/f2.pp"}));
        // Only A to Z ignore case: a non-ASCII letter must match exactly.
        m.addRecentFile(QString::fromUtf8("/ä.pp"));
        m.removeRecentFile(QString::fromUtf8("/Ä.pp"));
        QCOMPARE(m.recentFile(0), QString::fromUtf8("/ä.pp"));
    }

    void untitledNumbersReuseTheLowestFree()
    {
        auto &m = *m_module;
        QCOMPARE(m.untitledNumbersSize(), 0);
        QCOMPARE(m.takeUntitledNumber(), 1);
        QCOMPARE(m.takeUntitledNumber(), 2);
        QCOMPARE(m.takeUntitledNumber(), 3);
        m.releaseUntitledNumber(2);
        m.releaseUntitledNumber(2);  // twice: harmless
        m.releaseUntitledNumber(0);  // nobody's: ignored
        m.releaseUntitledNumber(99); // beyond the set: ignored
        QCOMPARE(m.takeUntitledNumber(), 2);
        QCOMPARE(m.untitledNumbersSize(), 32);
        for (int n = 4; n <= 32; ++n)
            QCOMPARE(m.takeUntitledNumber(), n);
        QCOMPARE(m.untitledNumbersSize(), 32);
        QCOMPARE(m.takeUntitledNumber(), 33); // the 33rd grows the set
        QCOMPARE(m.untitledNumbersSize(), 64);
    }

    void colouringByExtension_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("language");
        QTest::newRow("pp") << "/x/a.pp"
                            << "ObjectPascal";
        QTest::newRow("pas") << "/x/a.pas"
                             << "ObjectPascal";
        QTest::newRow("dpr") << "/x/a.dpr"
                             << "ObjectPascal";
        QTest::newRow("inc") << "/x/a.inc"
                             << "ObjectPascal";
        QTest::newRow("upper PAS") << "/x/PROG.PAS"
                                   << "ObjectPascal";
        QTest::newRow("cpp") << "/x/a.cpp"
                             << "CandCPlusPlus";
        QTest::newRow("h") << "/x/a.h"
                           << "CandCPlusPlus";
        QTest::newRow("hpp") << "/x/a.hpp"
                             << "CandCPlusPlus";
        QTest::newRow("sql") << "/x/a.sql"
                             << "SQL";
        QTest::newRow("c") << "/x/a.c"
                           << "";
        QTest::newRow("p") << "/x/a.p"
                           << "";
        QTest::newRow("txt") << "/x/a.txt"
                             << "";
        QTest::newRow("no extension") << "/x/makefile"
                                      << "";
        QTest::newRow("dot in folder only") << "/x.pas/readme"
                                            << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void colouringByExtension()
    {
        QFETCH(QString, file);
        QFETCH(QString, language);
        const Highlighter *h = m_module->highlighterForFile(file);
        QCOMPARE(h ? h->languageName() : QString(), language);
    }

    void colouringListIsSortedByLanguage()
    {
        QStringList names;
        for (const auto &e : m_module->highlighters())
            names << e.first;
        QCOMPARE(names, QStringList({"CandCPlusPlus", "ObjectPascal", "SQL"}));
        QCOMPARE(m_module->highlighters().at(1).second, &m_module->pascalHighlighter());
    }

    void dialogsCarryTheirFilters()
    {
        // Built when first asked for, not with the module (they cost time at start).
        const auto dialogs = [] {
            const QWidgetList windows = QApplication::topLevelWidgets();
            return std::count_if(windows.cbegin(), windows.cend(),
                                 [](QWidget *w) { return qobject_cast<QFileDialog *>(w); });
        };
        QCOMPARE(dialogs(), 0);
        QCOMPARE(m_module->openDialog()->nameFilters(),
                 QStringList({"Free Pascal (*.pp *.inc)", "Delphi Pascal (*.pas *.dpr *.inc)"}));
        QCOMPARE(m_module->saveDialog()->nameFilters(),
                 QStringList({"Free Pascal (*.pp *.inc)", "Pascal (*.pas *.dpr *.inc)"}));
        QCOMPARE(m_module->saveDialog()->defaultSuffix(), QString("pp"));
        QCOMPARE(m_module->saveDialog()->selectedNameFilter(), QString("Free Pascal (*.pp *.inc)"));
        QCOMPARE(dialogs(), 2);
    }

    void nineteenActionsStartDisabled()
    {
        QCOMPARE(m_module->actions().size(), 19);
        for (Action *a : m_module->actions()) {
            a->runUpdate(); // no page published
            QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
        }
    }

private:
    QStringList entries() const
    {
        QStringList l;
        for (int i = 0; i < m_module->recentFileCount(); ++i)
            l << m_module->recentFile(i);
        return l;
    }
    CommandModule *m_module = nullptr;
};

QTEST_MAIN(TestCommands)
#include "test_commands.moc"

// The command module's own rules: recent files, untitled numbers, colourings.
#include "pages/CommandModule.h"

#include <QFileDialog>
#include <QtTest>

class TestCommands : public QObject {
    Q_OBJECT
private slots:
    void init() { fModule = new CommandModule(nullptr); }
    void cleanup()
    {
        delete fModule;
        QVERIFY(gCommandModule == nullptr);
    }

    void recentFilesKeepFiveMostRecentFirst()
    {
        auto &m = *fModule;
        m.AddMRUEntry("/s/a.pas");
        m.AddMRUEntry("/s/b.pas");
        QCOMPARE(entries(), QStringList({"/s/b.pas", "/s/a.pas"}));
        // The same name in another letter case replaces the old entry at the front.
        m.AddMRUEntry("/s/a.PAS");
        QCOMPARE(entries(), QStringList({"/s/a.PAS", "/s/b.pas"}));
        for (int i = 1; i <= 6; ++i)
            m.AddMRUEntry(QString("/f%1.pp").arg(i));
        QCOMPARE(entries(), QStringList({"/f6.pp", "/f5.pp", "/f4.pp", "/f3.pp", "/f2.pp"}));
        QCOMPARE(m.GetMRUEntry(5), QString());
        QCOMPARE(m.GetMRUEntry(-1), QString());
        m.AddMRUEntry(QString());
        QCOMPARE(m.GetMRUEntries(), 5);
        m.RemoveMRUEntry("/F4.PP");
        QCOMPARE(entries(), QStringList({"/f6.pp", "/f5.pp", "/f3.pp", "/f2.pp"}));
        // Only A to Z ignore case: a non-ASCII letter must match exactly.
        m.AddMRUEntry(QString::fromUtf8("/ä.pp"));
        m.RemoveMRUEntry(QString::fromUtf8("/Ä.pp"));
        QCOMPARE(m.GetMRUEntry(0), QString::fromUtf8("/ä.pp"));
    }

    void untitledNumbersReuseTheLowestFree()
    {
        auto &m = *fModule;
        QCOMPARE(m.UntitledNumbersSize(), 0);
        QCOMPARE(m.GetUntitledNumber(), 1);
        QCOMPARE(m.GetUntitledNumber(), 2);
        QCOMPARE(m.GetUntitledNumber(), 3);
        m.ReleaseUntitledNumber(2);
        m.ReleaseUntitledNumber(2);  // twice: harmless
        m.ReleaseUntitledNumber(0);  // nobody's: ignored
        m.ReleaseUntitledNumber(99); // beyond the set: ignored
        QCOMPARE(m.GetUntitledNumber(), 2);
        QCOMPARE(m.UntitledNumbersSize(), 32);
        for (int n = 4; n <= 32; ++n)
            QCOMPARE(m.GetUntitledNumber(), n);
        QCOMPARE(m.UntitledNumbersSize(), 32);
        QCOMPARE(m.GetUntitledNumber(), 33); // the 33rd grows the set
        QCOMPARE(m.UntitledNumbersSize(), 64);
    }

    void colouringByExtension_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("language");
        QTest::newRow("pp") << "/x/a.pp" << "ObjectPascal";
        QTest::newRow("pas") << "/x/a.pas" << "ObjectPascal";
        QTest::newRow("dpr") << "/x/a.dpr" << "ObjectPascal";
        QTest::newRow("inc") << "/x/a.inc" << "ObjectPascal";
        QTest::newRow("upper PAS") << "/x/PROG.PAS" << "ObjectPascal";
        QTest::newRow("cpp") << "/x/a.cpp" << "CandCPlusPlus";
        QTest::newRow("h") << "/x/a.h" << "CandCPlusPlus";
        QTest::newRow("hpp") << "/x/a.hpp" << "CandCPlusPlus";
        QTest::newRow("sql") << "/x/a.sql" << "SQL";
        QTest::newRow("c") << "/x/a.c" << "";
        QTest::newRow("p") << "/x/a.p" << "";
        QTest::newRow("txt") << "/x/a.txt" << "";
        QTest::newRow("no extension") << "/x/makefile" << "";
        QTest::newRow("dot in folder only") << "/x.pas/readme" << "";
        QTest::newRow("empty") << "" << "";
    }
    void colouringByExtension()
    {
        QFETCH(QString, file);
        QFETCH(QString, language);
        const Highlighter *h = fModule->GetHighlighterForFile(file);
        QCOMPARE(h ? h->LanguageName() : QString(), language);
    }

    void colouringListIsSortedByLanguage()
    {
        QStringList names;
        for (const auto &e : fModule->Highlighters())
            names << e.first;
        QCOMPARE(names, QStringList({"CandCPlusPlus", "ObjectPascal", "SQL"}));
        QCOMPARE(fModule->Highlighters().at(1).second, &fModule->SynPasSyn1);
    }

    void dialogsCarryTheirFilters()
    {
        QCOMPARE(fModule->dlgFileOpen->nameFilters(),
                 QStringList({"Free Pascal (*.pp *.inc)", "Delphi Pascal (*.pas *.dpr *.inc)"}));
        QCOMPARE(fModule->dlgFileSave->nameFilters(),
                 QStringList({"Free Pascal (*.pp *.inc)", "Pascal (*.pas *.dpr *.inc)"}));
        QCOMPARE(fModule->dlgFileSave->defaultSuffix(), QString("pp"));
        QCOMPARE(fModule->dlgFileSave->selectedNameFilter(), QString("Free Pascal (*.pp *.inc)"));
    }

    void seventeenActionsStartDisabled()
    {
        QCOMPARE(fModule->actlMain.size(), 17);
        for (Action *a : fModule->actlMain) {
            a->Update(); // no page published
            QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
        }
    }

private:
    QStringList entries() const
    {
        QStringList l;
        for (int i = 0; i < fModule->GetMRUEntries(); ++i)
            l << fModule->GetMRUEntry(i);
        return l;
    }
    CommandModule *fModule = nullptr;
};

QTEST_MAIN(TestCommands)
#include "test_commands.moc"

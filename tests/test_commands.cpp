// The rules of what the pages share: recent files, untitled numbers,
// colourings, the file dialogs and the page commands.
#include "pages/Colourings.h"
#include "pages/PageCommands.h"
#include "pages/FileDialogs.h"
#include "pages/RecentFiles.h"
#include "pages/UntitledNumbers.h"

#include <QApplication>
#include <QFileDialog>
#include <QSet>
#include <QtTest>

class TestCommands : public QObject {
    Q_OBJECT
private slots:
    void recentFilesKeepFiveMostRecentFirst()
    {
        RecentFiles m;
        const auto entries = [&m] {
            QStringList l;
            for (int i = 0; i < m.count(); ++i)
                l << m.file(i);
            return l;
        };
        m.add("/s/a.pas");
        m.add("/s/b.pas");
        QCOMPARE(entries(), QStringList({"/s/b.pas", "/s/a.pas"}));
        // The same name in another letter case replaces the old entry at the front.
        m.add("/s/a.PAS");
        QCOMPARE(entries(), QStringList({"/s/a.PAS", "/s/b.pas"}));
        for (int i = 1; i <= 6; ++i)
            m.add(QString("/f%1.pp").arg(i));
        QCOMPARE(entries(), QStringList({"/f6.pp", "/f5.pp", "/f4.pp", "/f3.pp", "/f2.pp"}));
        QCOMPARE(m.file(5), QString());
        QCOMPARE(m.file(-1), QString());
        m.add(QString());
        QCOMPARE(m.count(), 5);
        m.remove("/F4.PP");
        QCOMPARE(entries(), QStringList({"/f6.pp", "/f5.pp", "/f3.pp", "/f2.pp"}));
        // Only A to Z ignore case: a non-ASCII letter must match exactly.
        m.add(QString::fromUtf8("/ä.pp"));
        m.remove(QString::fromUtf8("/Ä.pp"));
        QCOMPARE(m.file(0), QString::fromUtf8("/ä.pp"));
    }

    void untitledNumbersReuseTheLowestFree()
    {
        UntitledNumbers m;
        QCOMPARE(m.take(), 1);
        QCOMPARE(m.take(), 2);
        QCOMPARE(m.take(), 3);
        m.release(2);
        m.release(2);  // twice: harmless
        m.release(0);  // nobody's: ignored
        m.release(99); // beyond the numbers taken: ignored
        QCOMPARE(m.take(), 2);
        // Many pages: numbers keep counting, and the lowest free one comes
        // back first, however far up it lies.
        for (int n = 4; n <= 100; ++n)
            QCOMPARE(m.take(), n);
        m.release(70);
        m.release(33);
        QCOMPARE(m.take(), 33);
        QCOMPARE(m.take(), 70);
        QCOMPARE(m.take(), 101);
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
        const Highlighter *h = m_colourings.highlighterForFile(file);
        QCOMPARE(h ? h->languageName() : QString(), language);
    }

    void dialogsAreBuiltWhenFirstAskedFor()
    {
        // Built when first asked for, not with the window (they cost time at start).
        const auto dialogs = [] {
            const QWidgetList windows = QApplication::topLevelWidgets();
            return std::count_if(windows.cbegin(), windows.cend(),
                                 [](QWidget *w) { return qobject_cast<QFileDialog *>(w); });
        };
        FileDialogs m(nullptr, nullptr);
        QCOMPARE(dialogs(), 0);
        // The first filter, chosen at first, shows every Pascal source.
        const QString every = "Pascal sources (*.pas *.pp *.inc *.lpr *.dpr)";
        QCOMPARE(m.openDialog()->selectedNameFilter(), "Pascal sources (*.pas *.pp *.inc *.lpr *.dpr *.lpi)");
        // Open takes several files at once; Save gives a name without an
        // extension the compiler's own.
        QCOMPARE(m.openDialog()->fileMode(), QFileDialog::ExistingFiles);
        QCOMPARE(m.saveDialog()->defaultSuffix(), QString("pp"));
        QCOMPARE(m.saveDialog()->selectedNameFilter(), every);
        QCOMPARE(dialogs(), 2);
    }

    // Without a page every command is disabled; each has a name and a
    // shortcut of its own (a shared key would reach only one of them).
    void pageCommandsStartDisabledAndApart()
    {
        PageCommands m(nullptr, nullptr);
        QSet<QString> names;
        QSet<QString> keys;
        for (Action *a : m.actions()) {
            a->runUpdate();
            QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
            QVERIFY2(!names.contains(a->objectName()), qPrintable(a->objectName()));
            names << a->objectName();
            if (a->shortcut().isEmpty())
                continue;
            QVERIFY2(!keys.contains(a->shortcut().toString()), qPrintable(a->shortcut().toString()));
            keys << a->shortcut().toString();
        }
        QVERIFY(names.contains("actFileSave") && names.contains("actMessagePrev"));
    }

private:
    const Colourings m_colourings;
};

QTEST_MAIN(TestCommands)
#include "test_commands.moc"

// Completion on a real editor control with the names of the installed units,
// read with the real compiler and ppudump into a fresh cache.
#include "TestSupport.h"

#include "editor/EditorCompletion.h"
#include "editor/EditorControl.h"
#include "editor/EditorView.h"
#include "editor/Highlighter.h"
#include "build/CompilerLocation.h"
#include "completion/UnitIndex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const Highlighter kPascal(Highlighter::Language::Pascal);

const QString kProgram = QStringLiteral("program Scores;\n"
                                        "{$mode objfpc}\n"
                                        "uses SysUtils, Math, NoSuchUnit;\n"
                                        "var\n"
                                        "  TotalScore: Integer;\n"
                                        "begin\n"
                                        "  \n"
                                        "end.\n");
const BufferCoord kBody{3, 7};

QString listSelection(EditorControl &ed)
{
    QByteArray buf(256, '\0');
    ed.view()->SendScintilla(QsciScintillaBase::SCI_AUTOCGETCURRENTTEXT, static_cast<unsigned long>(0), buf.data());
    return QString::fromUtf8(buf.constData());
}

const CompletionEntry *findEntry(const CompletionEntries &entries, const QString &tip)
{
    for (const CompletionEntry &e : entries)
        if (e.callTip == tip)
            return &e;
    return nullptr;
}
} // namespace

class TestCompletion : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_compiler;
    std::unique_ptr<EditorControl> m_ed;

    std::unique_ptr<UnitIndex> newIndex()
    {
        return std::make_unique<UnitIndex>(m_compiler, m_dir.filePath(QStringLiteral("cache")));
    }

    // Waits until the index knows the units the page asks for.
    static bool gathered(UnitIndex &index, const QStringList &units)
    {
        for (const QString &u : units)
            index.unitEntries(u);
        return QTest::qWaitFor(
            [&] {
                if (index.isBusy())
                    return false;
                for (const QString &u : units)
                    index.unitEntries(u);
                return !index.isBusy();
            },
            60000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString folder = compilerFolder(m_dir.filePath(QStringLiteral("program")));
        if (folder.isEmpty())
            QSKIP("no Free Pascal compiler");
        m_compiler = findCompiler(folder);
        if (QStandardPaths::findExecutable(QStringLiteral("ppudump")).isEmpty())
            QSKIP("no ppudump (Debian package fp-utils)");
    }

    void init()
    {
        m_ed = std::make_unique<EditorControl>();
        m_ed->setHighlighter(&kPascal);
        m_ed->resize(600, 400);
        m_ed->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_ed.get()));
        m_ed->setFocus();
        m_ed->setText(kProgram);
        m_ed->setCaretPosition(kBody);
    }
    void cleanup() { m_ed.reset(); }

    // IntT and Ctrl+Space: the list offers IntToStr once sysutils is read
    // (the first time in the background); it goes in with Enter, and "("
    // shows its forms.
    void unitRoutineAndCallTip()
    {
        QDir(m_dir.filePath(QStringLiteral("cache"))).removeRecursively();
        auto index = newIndex();
        EditorControl &ed = *m_ed;
        ed.completion()->setCatalog(index.get());
        QTest::keyClicks(ed.textArea(), "IntT");
        QTest::keyClick(ed.textArea(), Qt::Key_Space, Qt::ControlModifier);
        QTRY_VERIFY_WITH_TIMEOUT(ed.completion()->isListShown(), 60000);
        QTest::keyClicks(ed.textArea(), "oS");
        QCOMPARE(listSelection(ed), QStringLiteral("IntToStr"));
        QTest::keyClick(ed.textArea(), Qt::Key_Return);
        QCOMPARE(ed.line(6), QStringLiteral("  IntToStr"));
        QTest::keyClicks(ed.textArea(), "(");
        const QStringList tip = ed.completion()->callTip().split(QLatin1Char('\n'));
        QVERIFY2(tip.contains(QStringLiteral("IntToStr(Value: LongInt): AnsiString")), qPrintable(tip.join('|')));
        QVERIFY2(tip.contains(QStringLiteral("IntToStr(Value: Int64): AnsiString")), qPrintable(tip.join('|')));
        QTest::keyClicks(ed.textArea(), "TotalScore)");
        QVERIFY(ed.completion()->callTip().isEmpty());

        // math.ppu's dump holds Nan and Inf, which were mended: its names
        // and tips are there. A unit that is not installed has none.
        const CompletionEntries math = index->unitEntries(QStringLiteral("math"));
        QVERIFY(std::any_of(math.begin(), math.end(),
                            [](const CompletionEntry &e) { return e.callTip.startsWith("ArcTan2(y, x: "); }));
        QVERIFY(std::any_of(math.begin(), math.end(), [](const CompletionEntry &e) { return e.name == "Infinity"; }));
        QVERIFY(index->unitEntries(QStringLiteral("nosuchunit")).isEmpty());
        QVERIFY2(index->problems().isEmpty(), qPrintable(index->problems().join('\n')));
    }

    // The compiler's own routines and the page's names need no unit; a
    // single name that fits goes in at once, the word being typed is no name
    // of the page, and the page's own routines have call tips.
    void pageNamesAndIntrinsics()
    {
        EditorControl &ed = *m_ed;
        ed.completion()->setCatalog(nullptr);
        QTest::keyClicks(ed.textArea(), "TotalS");
        QTest::keyClick(ed.textArea(), Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(ed.line(6), QStringLiteral("  TotalScore"));
        QVERIFY(!ed.completion()->isListShown());

        QTest::keyClicks(ed.textArea(), " := Leng");
        QTest::keyClick(ed.textArea(), Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(ed.line(6), QStringLiteral("  TotalScore := Length"));
        QTest::keyClicks(ed.textArea(), "(");
        QCOMPARE(ed.completion()->callTip(), QStringLiteral("Length(S: string or array): SizeInt"));
        QTest::keyClick(ed.textArea(), Qt::Key_Escape);

        // The page's own function, declared above.
        ed.setText(QStringLiteral("function Twice(N: Integer): Integer;\nbegin\n  Result := 2 * N;\nend;\n\n"));
        ed.setCaretPosition(BufferCoord{1, 5});
        QTest::keyClicks(ed.textArea(), "WriteLn(Twice(");
        QCOMPARE(ed.completion()->callTip(), QStringLiteral("Twice(N: Integer): Integer"));
        QTest::keyClicks(ed.textArea(), "3)");
        QCOMPARE(ed.completion()->callTip(), QStringLiteral("WriteLn([var F: Text;] Args)"));
    }

    // The list opens by itself on the third letter of a word of code, not
    // in comments or strings, and not when turned off.
    void automaticList()
    {
        EditorControl &ed = *m_ed;
        ed.completion()->setCatalog(nullptr);
        QTest::keyClicks(ed.textArea(), "Tot");
        QVERIFY(ed.completion()->isListShown());
        QCOMPARE(listSelection(ed), QStringLiteral("TotalScore"));
        QTest::keyClick(ed.textArea(), Qt::Key_Escape);
        QTest::keyClicks(ed.textArea(), " { Tot");
        QVERIFY(!ed.completion()->isListShown());
        QTest::keyClicks(ed.textArea(), " } 'Tot");
        QVERIFY(!ed.completion()->isListShown());
        ed.completion()->setAutomatic(false);
        QTest::keyClicks(ed.textArea(), "' Tot");
        QVERIFY(!ed.completion()->isListShown());
    }

    // The lists are kept: a second index reads them from the cache, without
    // ppudump; a list whose unit file no longer fits its stamp is read again.
    void cacheKeepsAndRenewsLists()
    {
        const QStringList units{QStringLiteral("system"), QStringLiteral("sysutils")};
        {
            auto index = newIndex();
            QVERIFY(gathered(*index, units));
        }
        const QString cacheFile = QDir(m_dir.filePath(QStringLiteral("cache")))
                                      .entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)
                                      .first()
                                      .filePath()
                                  + QStringLiteral("/sysutils.json");
        QVERIFY(QFile::exists(cacheFile));
        {
            // Without ppudump on PATH only the cache can answer.
            EnvironmentOverride path("PATH", "/nonexistent");
            auto index = newIndex();
            QVERIFY(gathered(*index, units));
            QVERIFY(findEntry(index->unitEntries(QStringLiteral("sysutils")),
                              QStringLiteral("IntToStr(Value: LongInt): AnsiString")));
            QVERIFY(index->problems().isEmpty());
        }
        // As if sysutils.ppu had been rebuilt since.
        QJsonObject o = QJsonDocument::fromJson(readFileBytes(cacheFile)).object();
        const qint64 size = o.value(QStringLiteral("size")).toInteger();
        o.insert(QStringLiteral("size"), size + 1);
        QVERIFY(writeFileBytes(cacheFile, QJsonDocument(o).toJson()));
        {
            EnvironmentOverride path("PATH", "/nonexistent");
            auto index = newIndex();
            QVERIFY(gathered(*index, units));
            QVERIFY(index->unitEntries(QStringLiteral("sysutils")).isEmpty());
            QVERIFY(!index->problems().isEmpty());
        }
        auto index = newIndex();
        QVERIFY(gathered(*index, units));
        QVERIFY(findEntry(index->unitEntries(QStringLiteral("sysutils")),
                          QStringLiteral("IntToStr(Value: LongInt): AnsiString")));
        QCOMPARE(QJsonDocument::fromJson(readFileBytes(cacheFile)).object().value(QStringLiteral("size")).toInteger(),
                 size);
    }

    void plantedCacheIsIgnored_data()
    {
        QTest::addColumn<QString>("planted");
        QTest::newRow("a named pipe for a list") << "pipe";
        QTest::newRow("a link for a list") << "link";
        QTest::newRow("a version folder open to all") << "open folder";
        QTest::newRow("a cache folder open to all") << "open root";
    }
    // What another program planted in the cache is never read, nor waited
    // for: the unit's names come from ppudump, and a list that is no file
    // of the user's own gives way to the new one.
    void plantedCacheIsIgnored()
    {
        QFETCH(QString, planted);
        const QStringList units{QStringLiteral("system"), QStringLiteral("sysutils")};
        const QString root = m_dir.filePath(QStringLiteral("cache"));
        QDir(root).removeRecursively();
        {
            auto index = newIndex();
            QVERIFY(gathered(*index, units));
        }
        const QString folder = QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot).first().filePath();
        const QString list = folder + QStringLiteral("/sysutils.json");
        // The real list with one name more: a planted list would offer it.
        QJsonObject o = QJsonDocument::fromJson(readFileBytes(list)).object();
        QJsonArray entries = o.value(QStringLiteral("entries")).toArray();
        entries.append(QJsonArray{QStringLiteral("PlantedName")});
        o.insert(QStringLiteral("entries"), entries);
        const QByteArray plantedList = QJsonDocument(o).toJson();
        const QByteArray listPath = QFile::encodeName(list);
        QVERIFY(QFile::remove(list));
        if (planted == "pipe") {
            QCOMPARE(::mkfifo(listPath.constData(), 0600), 0);
        } else if (planted == "link") {
            const QString elsewhere = m_dir.filePath(QStringLiteral("elsewhere.json"));
            QVERIFY(writeFileBytes(elsewhere, plantedList));
            QVERIFY(QFile::link(elsewhere, list));
        } else {
            QVERIFY(writeFileBytes(list, plantedList));
            const QString opened = planted == "open folder" ? folder : root;
            QCOMPARE(::chmod(QFile::encodeName(opened).constData(), 0777), 0);
        }
        auto index = newIndex();
        // A reader blocked on the pipe would hold the test: a writer's
        // open and close let it go (and end the test instead of hanging).
        auto unblock = qScopeGuard([&] {
            const int fd = ::open(listPath.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
            ::chmod(QFile::encodeName(folder).constData(), 0700);
            ::chmod(QFile::encodeName(root).constData(), 0700);
        });
        QVERIFY(gathered(*index, units));
        const CompletionEntries names = index->unitEntries(QStringLiteral("sysutils"));
        QVERIFY(findEntry(names, QStringLiteral("IntToStr(Value: LongInt): AnsiString")));
        for (const CompletionEntry &e : names)
            QVERIFY(e.name != QLatin1String("PlantedName"));
        if (planted == "pipe" || planted == "link") {
            QVERIFY(QFileInfo(list).isFile() && !QFileInfo(list).isSymLink());
            QVERIFY(!readFileBytes(list).contains("PlantedName"));
        } else {
            QCOMPARE(readFileBytes(list), plantedList); // an open folder is not written either
        }
    }

    // After a dot, the members of an installed unit's class (its own, its
    // parents', not its private ones), also for the learner's class derived
    // from one, and a call tip of its method.
    void membersOfInstalledClasses()
    {
        // The unit is read in the background when the dot asks for it
        // first: the list opens once its members are known.
        auto index = newIndex();
        EditorControl &ed = *m_ed;
        ed.completion()->setCatalog(index.get());
        ed.setText(QStringLiteral("program Lists;\n{$mode objfpc}\nuses Classes;\ntype\n  TNames = class(TStringList)\n"
                                  "    Extra: Integer;\n  end;\nvar\n  L: TStringList;\n  N: TNames;\nbegin\n  \nend.\n"));
        ed.setCaretPosition(BufferCoord{3, 12});
        QTest::keyClicks(ed.textArea(), "L.");
        QTRY_VERIFY_WITH_TIMEOUT(ed.completion()->isListShown(), 60000);
        QStringList names = ed.completion()->listNames();
        for (const char *name : {"Add", "Sort", "Count", "Text", "Free", "Create"})
            QVERIFY2(names.contains(QLatin1String(name)), qPrintable(QLatin1String(name) + names.join(',')));
        QVERIFY(!names.contains(QStringLiteral("Grow")));
        QTest::keyClick(ed.textArea(), Qt::Key_Escape);
        QTest::keyClicks(ed.textArea(), "Add(");
        QVERIFY2(ed.completion()->callTip().startsWith(QStringLiteral("Add(const S: ")), qPrintable(ed.completion()->callTip()));
        QTest::keyClicks(ed.textArea(), "'x');");
        QTest::keyClick(ed.textArea(), Qt::Key_Return);
        QTest::keyClicks(ed.textArea(), "N.");
        names = ed.completion()->listNames();
        QVERIFY2(names.contains(QStringLiteral("Extra")) && names.contains(QStringLiteral("Add"))
                     && names.contains(QStringLiteral("Free")),
                 qPrintable(names.join(',')));
    }

    // Closing the IDE while a unit is read ends ppudump with it.
    void endsItsProgramWhenDestroyed()
    {
        QDir(m_dir.filePath(QStringLiteral("cache"))).removeRecursively();
        auto index = newIndex();
        index->unitEntries(QStringLiteral("classes"));
        QTRY_VERIFY(index->isBusy());
        QElapsedTimer timer;
        timer.start();
        index.reset();
        QVERIFY(timer.elapsed() < 5000);
    }
};

QTEST_MAIN(TestCompletion)
#include "test_completion.moc"

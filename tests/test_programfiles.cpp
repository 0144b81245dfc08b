// Programs of several files without a window: what a source brings in, the
// program a unit or include file belongs to, Lazarus project files, and the
// compiler settings as arguments and in the settings file, built with the
// real compiler where it matters.
#include "LinesMirror.h"
#include "ProgramSources.h"
#include "TestSupport.h"

#include "build/BuildContext.h"
#include "build/CompileJob.h"
#include "build/CompilerSettings.h"
#include "build/LazarusProject.h"
#include "build/MainProgramFinder.h"
#include "files/IniFile.h"
#include "pascal/SourceReferences.h"
#include "process/OutputLines.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
using Way = MainProgramFinder::Way;

// Joins the used units with single blanks, as "name" or "name=file" where the source gives an
// in-file: "System.SysUtils Mine=sub/mine.pas". One string thus compares the units' names, files
// and order at once, and a source without units gives an empty one.
QString unitsOf(const SourceReferences &refs)
{
    QStringList names;
    for (const SourceReferences::UsedUnit &unit : refs.units)
        names << (unit.fileName.isEmpty() ? unit.name : unit.name + "=" + unit.fileName);
    return names.join(' ');
}

// Compiles with the real compiler to the end; the job's lines and result.
int compile(CompileJob &job, OutputLines &lines)
{
    // Set before start(), because callers read the first line, which holds the compiler's command
    // line.
    job.setOutput(&lines);
    QSignalSpy finished(&job, &CompileJob::finished);
    job.start();
    // wait() answers true for a signal that arrives while it runs, so finished has to come through
    // the event loop after start() has returned. After two minutes without one the helper gives up
    // with -1.
    if (!finished.wait(120000))
        return -1;
    // The signal's first argument is the job's result; callers compare it with
    // int(CompileJob::Succeeded).
    return finished.at(0).at(0).toInt();
}

// A project file as Lazarus writes one (defaults left out).
const char kGameProject[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<CONFIG>\n"
    "  <ProjectOptions>\n"
    "    <Version Value=\"12\"/>\n"
    "    <General>\n"
    "      <Flags><MainUnitHasCreateFormStatements Value=\"False\"/></Flags>\n"
    "      <Title Value=\"game\"/>\n"
    "    </General>\n"
    "    <BuildModes><Item Name=\"Default\" Default=\"True\"/></BuildModes>\n"
    "    <Units>\n"
    "      <Unit>\n"
    "        <Filename Value=\"game.lpr\"/>\n"
    "        <IsPartOfProject Value=\"True\"/>\n"
    "      </Unit>\n"
    "      <Unit>\n"
    "        <Filename Value=\"units/scores.pas\"/>\n"
    "        <IsPartOfProject Value=\"True\"/>\n"
    "      </Unit>\n"
    "    </Units>\n"
    "  </ProjectOptions>\n"
    "  <CompilerOptions>\n"
    "    <Version Value=\"11\"/>\n"
    "    <Target><Filename Value=\"bin/thegame\"/></Target>\n"
    "    <SearchPaths>\n"
    "      <IncludeFiles Value=\"$(ProjOutDir);inc\"/>\n"
    "      <OtherUnitFiles Value=\"units;$(LazarusDir)/lcl\"/>\n"
    "      <UnitOutputDirectory Value=\"lib/$(TargetCPU)-$(TargetOS)\"/>\n"
    "    </SearchPaths>\n"
    "    <Parsing><SyntaxOptions><SyntaxMode Value=\"Delphi\"/><CStyleOperator Value=\"False\"/></SyntaxOptions></Parsing>\n"
    "    <CodeGeneration><Checks><RangeChecks Value=\"True\"/><IOChecks Value=\"True\"/></Checks></CodeGeneration>\n"
    "    <Other><CustomOptions Value=\"-dGAME\"/></Other>\n"
    "  </CompilerOptions>\n"
    "</CONFIG>\n";
} // namespace

// The compiler is looked up once for the whole class, while every test function and data row works
// in a fresh folder. Tests can therefore reuse file names such as korvane.cfg or p.lpi without
// seeing each other's files.
class TestProgramFiles : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_spare.isValid());
        // An empty answer means there is no compiler to use. A skip in initTestCase() skips the
        // whole class, including the tests that only read text and never compile.
        const QString folder = compilerFolder(m_spare.path());
        if (folder.isEmpty())
            QSKIP("no Free Pascal compiler");
        m_compiler = folder + "/lib/rtl/fpc";
    }

    // Qt calls this before each test function and again before each data row. Assigning the new
    // folder destroys the previous QTemporaryDir, which removes its files from the disk.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void sourceReferences_data()
    {
        QTest::addColumn<QByteArray>("text");
        // The kind travels as int; the rows and the test cast the enum the same way before
        // comparing.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("units");
        QTest::addColumn<QStringList>("includes");
        using K = SourceReferences::Kind;
        QTest::newRow("program, two clauses' worth") << QByteArray("program p; uses crt, MathU;\nbegin end.")
                                                     << int(K::Program) << "crt MathU" << QStringList{};
        // The units of both clauses land in one list in source order: a from the interface, then b
        // and c from the implementation.
        QTest::newRow("unit: interface and implementation uses")
            << QByteArray("unit u;\ninterface\nuses a;\nimplementation\nuses b, c;\nend.") << int(K::Unit) << "a b c"
            << QStringList{};
        QTest::newRow("dotted names and in-files")
            << QByteArray("program p;\nuses System.SysUtils, Mine in 'sub/mine.pas';\nbegin end.") << int(K::Program)
            << "System.SysUtils Mine=sub/mine.pas" << QStringList{};
        // Neither the comments ahead of the header nor the string in the body may add a unit, and
        // the header after the comments must still be recognised as a program.
        QTest::newRow("comments and strings hide uses")
            << QByteArray("// uses fake;\n{ uses fake2; }\nprogram p;\nbegin WriteLn('uses x'); end.")
            << int(K::Program) << "" << QStringList{};
        QTest::newRow("includes; I/O switches and %DATE% are none")
            << QByteArray("{$I+}{$I-}{$i part.inc}{$INCLUDE 'with blank.inc'}(*$I other*){$I %DATE%}\nbegin end.")
            << int(K::None) << "" << QStringList{"part.inc", "with blank.inc", "other"};
        QTest::newRow("library") << QByteArray("library l;\nbegin end.") << int(K::Library) << "" << QStringList{};
        QTest::newRow("an include file's statements") << QByteArray("WriteLn('x');\n") << int(K::None) << ""
                                                      << QStringList{};
    }
    void sourceReferences()
    {
        QFETCH(int, kind);
        QFETCH(QString, units);
        QFETCH(QStringList, includes);
        QFETCH(QByteArray, text);
        const SourceReferences refs = readSourceReferences(text);
        QCOMPARE(int(refs.kind), kind);
        QCOMPARE(unitsOf(refs), units);
        QCOMPARE(refs.includes, includes);
    }

    // Which program a unit or include page builds, in each of the ways,
    // with open pages whose text differs from the disk.
    void programOfAUnitOrInclude()
    {
        const QString prog = m_dir->filePath("prog.pas");
        const QString other = m_dir->filePath("other.pas");
        const QString unit = m_dir->filePath("sub/MathU.pas");
        const QString deep = m_dir->filePath("deep.pas");
        const QString inc = m_dir->filePath("part.inc");
        const QString lonely = m_dir->filePath("lonely.pas");
        // The disk version uses no unit at all, so every Reaches answer below can come only from
        // the open page's text.
        QVERIFY(writeFileBytes(prog, "program prog;\nbegin end.\n")); // the page's text uses the unit
        // The chain to follow is prog.pas, sub/MathU.pas, sub/deep.pas, part.inc. The last step is
        // written as ../part.inc and has to be resolved from the folder of deep.pas, not from that
        // of the program.
        QVERIFY(writeFileBytes(unit, "unit MathU;\ninterface\nimplementation\nuses deep;\nend.\n"));
        QVERIFY(writeFileBytes(m_dir->filePath("sub/deep.pas"), "unit deep;\ninterface\n{$I ../part.inc}\nimplementation\nend.\n"));
        QVERIFY(writeFileBytes(inc, "procedure P;\n"));
        QVERIFY(writeFileBytes(lonely, "unit lonely;\ninterface\nimplementation\nend.\n"));
        QVERIFY(writeFileBytes(other, "program other;\nbegin end.\n"));
        Q_UNUSED(deep);

        MainProgramFinder finder;
        // MathU.pas does not lie beside prog.pas; the name in the uses clause leads to it only
        // through this search path.
        finder.setSearchPaths(prog, {m_dir->filePath("sub")}, {});
        QList<MainProgramFinder::OpenSource> open{{prog, "program prog;\nuses MathU;\nbegin end.\n"},
                                                  {other, "program other;\nbegin end.\n"}};
        // Packs way and file name into one string so that a failed comparison shows both. open is
        // captured by reference, so the later change to open[1].text takes effect in the calls
        // after it.
        auto answer = [&](const QString &file) {
            const MainProgramFinder::Answer a = finder.programFor(file, readFileBytes(file), open);
            return QStringLiteral("%1 %2").arg(int(a.way)).arg(QFileInfo(a.program).fileName());
        };
        auto expect = [](Way way, const QString &name) { return QStringLiteral("%1 %2").arg(int(way)).arg(name); };

        QCOMPARE(answer(prog), expect(Way::Itself, "prog.pas"));
        // Reached through the unsaved uses, a unit's implementation uses, an include of a unit.
        QCOMPARE(answer(unit), expect(Way::Reaches, "prog.pas"));
        QCOMPARE(answer(m_dir->filePath("sub/deep.pas")), expect(Way::Reaches, "prog.pas"));
        QCOMPARE(answer(inc), expect(Way::Reaches, "prog.pas"));
        // No open program reaches this unit, so it is answered with itself.
        QCOMPARE(answer(lonely), expect(Way::Alone, "lonely.pas"));

        // A second program that reaches the unit: no answer until one is known.
        open[1].text = "program other;\nuses MathU;\nbegin end.\n";
        // From here both open programs reach MathU.pas and, through it, part.inc.
        finder.setSearchPaths(other, {m_dir->filePath("sub")}, {});
        // With two candidates the finder does not pick one. A unit can still be compiled by itself
        // and falls back to Alone, whereas an include file cannot, so the next answer is NoProgram
        // with an empty program.
        QCOMPARE(answer(unit), expect(Way::Alone, "MathU.pas"));
        QCOMPARE(answer(inc), expect(Way::NoProgram, ""));
        // A build is remembered per file it took in. The later build of prog.pas names the unit
        // alone, so the unit moves to prog.pas while part.inc stays with other.pas.
        finder.noteBuild(other, {unit, inc});
        QCOMPARE(answer(unit), expect(Way::LastBuild, "other.pas"));
        finder.noteBuild(prog, {unit});
        QCOMPARE(answer(unit), expect(Way::LastBuild, "prog.pas"));
        QCOMPARE(answer(inc), expect(Way::LastBuild, "other.pas"));

        // A chosen main program wins over both; a program page stays itself.
        finder.setMainProgram(other);
        QCOMPARE(answer(unit), expect(Way::Chosen, "other.pas"));
        // The choice holds even for a unit that the chosen program does not reach.
        QCOMPARE(answer(lonely), expect(Way::Chosen, "other.pas"));
        QCOMPARE(answer(prog), expect(Way::Itself, "prog.pas"));
        finder.clearMainProgram();
        // Clearing the choice brings back the answer from before it; nothing of the choice sticks
        // to the file.
        QCOMPARE(answer(lonely), expect(Way::Alone, "lonely.pas"));
    }

    void includeFileWithoutIncExtension()
    {
        const QString prog = m_dir->filePath("p.pas");
        const QString body = m_dir->filePath("body.pas");
        QVERIFY(writeFileBytes(body, "WriteLn('hi');\n"));
        const QList<MainProgramFinder::OpenSource> open{{prog, "program p;\nbegin\n{$I body.pas}\nend.\n"}};
        // The name ends in .pas and the text has no header, so what makes it an include is the
        // open program that names it. Without open sources, as in the next check, the same file is
        // not one.
        QVERIFY(MainProgramFinder::isInclude(body, readFileBytes(body), open));
        QVERIFY(!MainProgramFinder::isInclude(body, readFileBytes(body), {}));
        MainProgramFinder finder;
        // The program comes back as an absolute path, hence the conversion of the expected side.
        QCOMPARE(finder.programFor(body, readFileBytes(body), open).program, QFileInfo(prog).absoluteFilePath());
    }

    // The expected order is fixed: mode, then range, overflow, stack and I/O checks, then the
    // extra options. A check that is off is still passed, with a minus behind it (-Cr-), rather
    // than left out.
    void settingsArguments_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("new settings file: every check on, compiler's mode")
            << "" << QStringList{"-Cr", "-Co", "-Ct", "-Ci"};
        // Checks that the file does not name stay on: only range and stack are set to 0 here, so
        // -Co and -Ci appear without a minus.
        QTest::newRow("mode and checks off")
            << "[compiler]\nMode=ObjFPC\nRangeChecks=0\nStackChecks=0\n" << QStringList{"-Mobjfpc", "-Cr-", "-Co", "-Ct-", "-Ci"};
        // An unknown mode yields no -M argument at all. The quotes keep -dNAME WITH BLANK together
        // as one argument and are removed themselves. The section is found as [Compiler] here and
        // as [compiler] in the row above.
        QTest::newRow("unknown mode: the compiler's; quoted extra options")
            << "[Compiler]\nMode=klingon\nExtraOptions=-Sa \"-dNAME WITH BLANK\"\n"
            << QStringList{"-Cr", "-Co", "-Ct", "-Ci", "-Sa", "-dNAME WITH BLANK"};
    }
    void settingsArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, ini);
        const QString file = m_dir->filePath("korvane.cfg");
        // The file is written only for a row that has text; otherwise the settings are read from a
        // file that does not exist and must come out as the defaults.
        if (!ini.isEmpty())
            QVERIFY(writeFileBytes(file, ini.toUtf8()));
        QCOMPARE(CompilerSettings::read(IniFile(file)).arguments(), arguments);
    }

    void settingsKeptInTheFile()
    {
        const QString file = m_dir->filePath("korvane.cfg");
        QVERIFY(writeFileBytes(file, "[Editor]\nZoom=3\n"));
        CompilerSettings settings;
        settings.mode = CompilerSettings::Mode::Delphi;
        settings.overflowChecks = false;
        settings.extraOptions = "-Sa";
        IniFile ini(file);
        settings.write(ini);
        QVERIFY(ini.save());
        // Read through a second IniFile, so the comparison covers what save() put on the disk and
        // not what the first object holds in memory.
        QCOMPARE(CompilerSettings::read(IniFile(file)), settings);
        // Saving must leave the sections of others as they were, in place and byte for byte.
        QVERIFY(readFileBytes(file).startsWith("[Editor]\nZoom=3\n"));
    }

    // The settings reach the compiler: the sum that leaves SmallInt's range
    // stops with runtime error 201 under the defaults, wraps with range
    // checks off, and a {$R-} in the source wins over the settings.
    void settingsReachTheCompiler_data()
    {
        QTest::addColumn<bool>("rangeChecks");
        QTest::addColumn<QByteArray>("directive");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("defaults") << true << QByteArray() << 201;
        QTest::newRow("range checks off") << false << QByteArray() << 0;
        QTest::newRow("{$R-} in the source wins") << true << QByteArray("{$R-}") << 0;
    }
    void settingsReachTheCompiler()
    {
        QFETCH(QByteArray, directive);
        QFETCH(int, exitCode);
        QFETCH(bool, rangeChecks);
        const QString source = m_dir->filePath("sum.pas");
        // The directive goes ahead of the program text, so it applies to the whole source.
        QVERIFY(writeFileBytes(source, directive + kSumOverflowsSmallInt));
        CompilerSettings settings;
        settings.rangeChecks = rangeChecks;
        CompileJob job(source, m_compiler);
        job.setCompilerSettings(settings);
        OutputLines lines;
        QCOMPARE(compile(job, lines), int(CompileJob::Succeeded));
        const QString executing = lines.texts().first();
        // The first line is the command line. It has to end with the settings' arguments in their
        // order, followed by the source as the last argument.
        QVERIFY2(executing.endsWith(settings.arguments().join(' ') + " " + source), qPrintable(executing));
        QByteArray output;
        // The program is expected beside its source under the name without extension: sum.pas
        // gives sum.
        QCOMPARE(runToEnd(m_dir->filePath("sum"), &output), exitCode);
        // A 16-bit result wraps by 65536: 41748 - 65536 = -23788. The {$R-} row has rangeChecks
        // true and is judged by its exit code alone.
        if (!rangeChecks)
            QCOMPARE(output.trimmed(), QByteArray("-23788"));
    }

    // A project as Lazarus writes one: its main source in the project's
    // folder, a unit in a subfolder found through the unit path, the
    // units' output folder and the program's name from the file.
    void lazarusProjectBuilds()
    {
        const QString lpi = m_dir->filePath("proj/game.lpi");
        QVERIFY(writeFileBytes(lpi, kGameProject));
        // The source is laid out so that the build proves the settings: Show is declared in
        // inc/banner.inc, found through the include path, and the call is compiled only if -dGAME
        // arrives.
        QVERIFY(writeFileBytes(m_dir->filePath("proj/game.lpr"),
                               "program game;\nuses scores;\n{$I banner.inc}\nbegin\n  {$IFDEF GAME}Show(Best);{$ENDIF}\nend.\n"));
        QVERIFY(writeFileBytes(m_dir->filePath("proj/units/scores.pas"),
                               "unit scores;\ninterface\nfunction Best: Integer;\nimplementation\n"
                               "function Best: Integer; begin Result := High(Integer); end;\nend.\n"));
        QVERIFY(writeFileBytes(m_dir->filePath("proj/inc/banner.inc"),
                               "procedure Show(n: Integer); begin WriteLn('best ', n); end;\n"));

        const LazarusProject project = LazarusProject::read(lpi);
        QCOMPARE(project.error(), QString());
        const QString folder = QFileInfo(lpi).absolutePath();
        QCOMPARE(project.mainSource(), folder + "/game.lpr");
        QCOMPARE(project.unitPaths(), QStringList{folder + "/units"});
        // A path with a macro that is not resolved is left out of the unit paths and reported as
        // it stands in the file.
        QCOMPARE(project.skippedPaths(), QStringList{"$(LazarusDir)/lcl"});
        // The middle of the name is the processor, which depends on the machine, so only the start
        // and the system at the end are compared.
        QVERIFY(project.unitOutputFolder().startsWith(folder + "/lib/"));
        QVERIFY(project.unitOutputFolder().endsWith("-linux"));
        // $(ProjOutDir) becomes the units' output folder and keeps its place ahead of inc.
        QCOMPARE(project.includePaths(), (QStringList{project.unitOutputFolder(), folder + "/inc"}));
        QCOMPARE(project.targetProgram(), folder + "/bin/thegame");
        // Overflow and stack checks are missing from the file and count as off here, unlike in
        // CompilerSettings, where a missing check is on.
        QCOMPARE(project.settings().arguments(), (QStringList{"-Mdelphi", "-Cr", "-Co-", "-Ct-", "-Ci", "-dGAME"}));
        // CStyleOperator is False in the file, so -Sc is absent; the older project below, which
        // does not mention it, gets -Sc.
        QCOMPARE(project.syntaxOptions(), (QStringList{"-Sg", "-Si", "-Sh"}));

        // Built as every compile of the IDE is set up; the project's
        // settings stand in for the IDE's.
        BuildContext context;
        CompilerSettings ide;
        // A marker that must not turn up in the project's command line, which is checked after the
        // build.
        ide.extraOptions = "-dIDE";
        context.setCompilerSettings(ide);
        context.addProject(project);
        QCOMPARE(context.programs().mainProgram(), project.mainSource());
        CompileJob job(project.mainSource(), m_compiler);
        // The project's target must be known to the job before it starts, as the check on
        // targetProgram() shows.
        context.configure(job, project.mainSource());
        QCOMPARE(job.targetProgram(), project.targetProgram());
        OutputLines lines;
        QCOMPARE(compile(job, lines), int(CompileJob::Succeeded));
        QByteArray output;
        QCOMPARE(runToEnd(project.targetProgram(), &output), 0);
        // The number shows that -Mdelphi arrived: High(Integer) is 2147483647 there, but 32767 in
        // Free Pascal's default mode, where Integer has 16 bits.
        QCOMPARE(output.trimmed(), QByteArray("best 2147483647")); // delphi mode's Integer
        QVERIFY(QFileInfo::exists(project.unitOutputFolder() + "/scores.ppu"));

        QVERIFY2(!lines.texts().first().contains("-dIDE"), qPrintable(lines.texts().first()));
        // The finder looks for the project's units on its paths.
        QVERIFY(context.programs().reachedFrom(project.mainSource(), {}).contains(folder + "/inc/banner.inc"));
    }

    // The rows give fragments of the message, and the test looks for them with contains(), so the
    // wording around them may change.
    void lazarusProjectErrors_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("error");
        QTest::newRow("not XML") << QByteArray("<CONFIG><ProjectOptions>") << "is not a Lazarus project";
        QTest::newRow("no units") << QByteArray("<CONFIG><ProjectOptions/></CONFIG>") << "names no main source";
        // Units count from 0, so with the single entry Unit0 the index 3 points at nothing and the
        // project has no main source.
        QTest::newRow("main unit out of range")
            << QByteArray("<CONFIG><ProjectOptions><General><MainUnit Value=\"3\"/></General>"
                          "<Units Count=\"1\"><Unit0><Filename Value=\"a.lpr\"/></Unit0></Units>"
                          "</ProjectOptions></CONFIG>")
            << "names no main source";
    }
    void lazarusProjectErrors()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, error);
        const QString lpi = m_dir->filePath("p.lpi");
        QVERIFY(writeFileBytes(lpi, xml));
        const LazarusProject project = LazarusProject::read(lpi);
        QVERIFY2(project.error().contains(error), qPrintable(project.error()));
        // A file that cannot be opened has its own message, distinct from those for bad content.
        QVERIFY(LazarusProject::read(m_dir->filePath("missing.lpi")).error().contains("cannot be read"));
    }

    // Older files number their units; Lazarus' defaults fill what is missing.
    void lazarusOlderFormatAndDefaults()
    {
        const QString lpi = m_dir->filePath("old.lpi");
        QVERIFY(writeFileBytes(lpi, "<CONFIG><ProjectOptions><General><MainUnit Value=\"1\"/></General>"
                                    "<Units Count=\"2\"><Unit0><Filename Value=\"u.pas\"/></Unit0>"
                                    "<Unit1><Filename Value=\"old.lpr\"/></Unit1></Units>"
                                    "</ProjectOptions></CONFIG>"));
        // MainUnit 1 means the second entry, Unit1 with old.lpr; taking it as a count from 1 would
        // wrongly pick u.pas.
        const LazarusProject project = LazarusProject::read(lpi);
        QCOMPARE(project.mainSource(), m_dir->filePath("old.lpr"));
        // Without a Target entry the program takes the main source's path without its extension.
        QCOMPARE(project.targetProgram(), m_dir->filePath("old"));
        QCOMPARE(project.settings().arguments(), (QStringList{"-Mobjfpc", "-Cr-", "-Co-", "-Ct-", "-Ci-"}));
        QCOMPARE(project.buildArguments(), (QStringList{"-Sc", "-Sg", "-Si", "-Sh", "-o" + m_dir->filePath("old")}));
    }

private:
    // Handed to compilerFolder() and kept as long as the test object, unlike m_dir, which init()
    // replaces before every test.
    QTemporaryDir m_spare;
    QString m_compiler;
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Runs on QCoreApplication, which needs no display but still provides the event loop that
// compile() waits in.
QTEST_GUILESS_MAIN(TestProgramFiles)
#include "test_programfiles.moc"

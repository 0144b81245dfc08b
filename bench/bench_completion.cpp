// Completion's cost: typing a line of code key by key into a page of a
// learner's size (2,000 lines) and into a 200,000-line page, with the list
// opening by itself and the installed units' names known, against typing with
// completion off (each key with the repaint the event loop would run); and
// how long the first Ctrl+Space takes to offer a unit's routine with a fresh
// cache, a kept cache, and the names already in memory; and the members'
// list "." opens in a page of 2,000 lines that uses a unit of the learner's
// own (the page read again after the change the dot is), beside the list
// Ctrl+Space opens for an installed unit's routine with its names in
// memory, and the dot typed with completion off as the floor.
#include "editor/EditorCompletion.h"
#include "editor/EditorControl.h"
#include "editor/EditorView.h"
#include "editor/Highlighter.h"
#include "build/CompilerLocation.h"
#include "completion/LearnerUnits.h"
#include "completion/UnitBatch.h"
#include "completion/UnitIndex.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr int kRounds = 15;
const char kQuietLine[] = "a := b + 12345 * c - 42; { for the tenth time }";
const char kCallsLine[] = "Total := Total + StrToIntDef(Names[Index], 0) * Weight(Index);";

const QString kUses = QStringLiteral("uses SysUtils, Classes, Math, StrUtils, Crt, DateUtils;\n");

// A program of `lines` lines in the shape learners write.
QString program(int lines)
{
    QString text = QStringLiteral("program Bench;\n{$mode objfpc}\n") + kUses;
    text += QStringLiteral("var\n  Total, Index: Integer;\n  Names: array of string;\n\n");
    int n = 0;
    for (int count = 7; count < lines - 7; count += 12) {
        text += QStringLiteral("function Weight%1(Value: Integer): Integer;\nvar\n  Step%1: Integer;\nbegin\n"
                               "  Step%1 := Value * %1;\n  if Step%1 > 100 then\n    Result := Step%1 - 100\n"
                               "  else\n    Result := Step%1;\n  WriteLn('Weight ', Result);\nend;\n\n")
                    .arg(n++);
    }
    text += QStringLiteral("function Weight(I: Integer): Integer;\nbegin\n  Result := I;\nend;\n\nbegin\n  \nend.\n");
    return text;
}

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, 0);
        QCoreApplication::processEvents();
    }
}

// Microseconds per key for one line typed before the main block's end.
double typeLine(EditorControl &ed, const char *line)
{
    ed.setCaretPosition(BufferCoord{3, ed.lineCount() - 2});
    const int keys = int(std::strlen(line));
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < keys; ++i) {
        QTest::keyClick(ed.textArea(), line[i]);
        QCoreApplication::processEvents();
    }
    const double perKey = timer.nsecsElapsed() / 1.0e3 / keys;
    QTest::keyClick(ed.textArea(), Qt::Key_Escape);
    ed.undo();
    return perKey;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void measureTyping(EditorControl &ed, UnitIndex &index, int lines, const char *what, const char *line)
{
    ed.setText(program(lines));
    settle();
    // Short rounds alternate so that warming up and the load of a shared
    // machine favour neither side.
    std::vector<double> on, off;
    for (int round = 0; round < kRounds; ++round) {
        ed.completion()->setCatalog(&index);
        ed.completion()->setAutomatic(true);
        on.push_back(typeLine(ed, line));
        ed.completion()->setCatalog(nullptr);
        ed.completion()->setAutomatic(false);
        off.push_back(typeLine(ed, line));
    }
    std::printf("bench_completion: typing %s in %d lines: %.1f us per key with completion (median of %d rounds of "
                "%d keys) | floor: the same typing with completion off %.1f us | %.2fx\n",
                what, lines, median(on), kRounds, int(std::strlen(line)), median(off), median(on) / median(off));
}

// Milliseconds from Ctrl+Space after "IntT" to a list that offers IntToStr.
double firstCompletion(EditorControl &ed, UnitIndex &index)
{
    ed.completion()->setCatalog(&index);
    ed.setText(program(40));
    ed.setCaretPosition(BufferCoord{3, ed.lineCount() - 2});
    QTest::keyClicks(ed.textArea(), "IntT");
    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(ed.textArea(), Qt::Key_Space, Qt::ControlModifier);
    if (!QTest::qWaitFor([&] { return ed.completion()->isListShown(); }, 60000))
        qFatal("no list offered IntToStr");
    const double ms = timer.nsecsElapsed() / 1.0e6;
    QTest::keyClick(ed.textArea(), Qt::Key_Escape);
    return ms;
}

// The floor of reading the units' names with a fresh cache: the programs the
// reading runs, alone and one after the other: the compiler asked for its
// version and for its unit folders, then one ppudump over the units' files.
// Milliseconds, or a negative number when a program did not run.
double programsAloneMs(const QString &compiler, const QString &folder)
{
    UnitBatch ask(compiler, folder + QStringLiteral("/floor-cache"), CompilerFacts(), {QStringLiteral("system")});
    ask.run();
    QStringList files{QStringLiteral("-Fj")};
    for (const char *unit : {"system", "sysutils", "classes", "math", "strutils", "crt", "dateutils"})
        files << UnitBatch::findUnitFile(ask.facts().unitFolders, QString::fromLatin1(unit));
    if (files.contains(QString()))
        return -1;
    auto run = [&](const QString &program, const QStringList &args) {
        QProcess p;
        p.setWorkingDirectory(folder);
        p.start(program, args);
        return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit;
    };
    QElapsedTimer timer;
    timer.start();
    run(compiler, {QStringLiteral("-iVTPTO")});
    run(compiler, {QStringLiteral("-vt"), folder + QStringLiteral("/korvane-unit-folders.pp")});
    const bool dumped = run(QStringLiteral("ppudump"), files);
    return dumped ? timer.nsecsElapsed() / 1.0e6 : -1;
}

// A page of `lines` lines with a record, a class and a unit of the learner's.
QString programWithTypes(int lines)
{
    QString text = program(lines);
    text.replace(kUses, QStringLiteral("uses SysUtils, Classes, Math, StrUtils, Crt, DateUtils, MyLib;\n"
                                       "type\n  TAuthor = record\n    Name: string;\n    Born: Integer;\n  end;\n"
                                       "  TBook = record\n    Title: string;\n    Pages: Integer;\n    Author: TAuthor;\n"
                                       "  end;\n  TShelf = class\n    Books: array of TBook;\n"
                                       "    procedure Add(const B: TBook);\n  end;\n"
                                       "var\n  Book: TBook;\n  Shelf: TShelf;\n  List: TStringList;\n"));
    return text;
}

// Best and median milliseconds from "." typed after `before` to the list shown.
void memberList(EditorControl &ed, const char *before, bool listed, double &best, double &med)
{
    std::vector<double> times;
    for (int round = 0; round < kRounds; ++round) {
        ed.setCaretPosition(BufferCoord{3, ed.lineCount() - 2});
        QTest::keyClicks(ed.textArea(), before);
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(ed.textArea(), '.');
        QCoreApplication::processEvents(); // the repaint, with the list when it opened
        times.push_back(timer.nsecsElapsed() / 1.0e6);
        if (listed && !ed.completion()->isListShown())
            qFatal("no members' list after %s.", before);
        QTest::keyClick(ed.textArea(), Qt::Key_Escape);
        ed.setCaretPosition(BufferCoord{3, ed.lineCount() - 2});
        ed.view()->SendScintilla(QsciScintillaBase::SCI_LINEDELETE);
        ed.view()->SendScintilla(QsciScintillaBase::SCI_NEWLINE);
        settle();
    }
    best = *std::min_element(times.begin(), times.end());
    med = median(times);
}

double installedList(EditorControl &ed)
{
    std::vector<double> times;
    for (int round = 0; round < kRounds; ++round) {
        ed.setCaretPosition(BufferCoord{3, ed.lineCount() - 2});
        QTest::keyClicks(ed.textArea(), "IntT");
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(ed.textArea(), Qt::Key_Space, Qt::ControlModifier);
        QCoreApplication::processEvents();
        times.push_back(timer.nsecsElapsed() / 1.0e6);
        QTest::keyClick(ed.textArea(), Qt::Key_Escape);
        ed.setCaretPosition(BufferCoord{3, ed.lineCount() - 2});
        ed.view()->SendScintilla(QsciScintillaBase::SCI_LINEDELETE);
        ed.view()->SendScintilla(QsciScintillaBase::SCI_NEWLINE);
        settle();
    }
    return median(times);
}

void measureMembers(EditorControl &ed, UnitIndex &index, const QString &folder)
{
    QFile unit(folder + QStringLiteral("/MyLib.pas"));
    unit.open(QIODevice::WriteOnly);
    unit.write("unit MyLib;\ninterface\nfunction Twice(X: Integer): Integer;\nimplementation\n"
               "function Twice(X: Integer): Integer;\nbegin\n  Twice := 2 * X;\nend;\nend.\n");
    unit.close();
    LearnerUnits units;
    ed.completion()->setCatalog(&index);
    ed.completion()->setSourceUnits(&units);
    ed.completion()->setSourceFolder([folder] { return folder; });
    ed.completion()->setAutomatic(true);
    ed.setText(programWithTypes(2000));
    settle();
    double best = 0, med = 0, nestedBest = 0, nestedMed = 0, unitBest = 0, unitMed = 0, offBest = 0, offMed = 0;
    double classBest = 0, classMed = 0;
    memberList(ed, "  Book.Author", true, best, med); // warms the unit index and the learner's unit
    memberList(ed, "  Book", true, best, med);
    memberList(ed, "  Shelf.Books[1].Author", true, nestedBest, nestedMed);
    memberList(ed, "  MyLib", true, unitBest, unitMed);
    memberList(ed, "  List", true, classBest, classMed);
    const double installed = installedList(ed);
    ed.completion()->setAutomatic(false);
    memberList(ed, "  Book", false, offBest, offMed);
    std::printf("bench_completion: members' list after \".\" (2000 lines, warm): Book. %.2f ms (median %.2f), "
                "Shelf.Books[1].Author. %.2f ms (median %.2f), MyLib. %.2f ms (median %.2f), List. (a TStringList of "
                "Classes) %.2f ms (median %.2f); Ctrl+Space for an "
                "installed unit's IntToStr %.2f ms (median) | floor: \".\" typed and shown with completion "
                "off %.2f ms (median %.2f) | %.1fx (medians)\n",
                best, med, nestedBest, nestedMed, unitBest, unitMed, classBest, classMed, installed, offBest, offMed,
                med / offMed);
    ed.completion()->setSourceUnits(nullptr);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform's notes on each list and tip window shown.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type != QtWarningMsg && type != QtInfoMsg && type != QtDebugMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString compiler = findCompiler(qEnvironmentVariable("KORVANE_BUILD_DIR"));
    if (compiler.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("ppudump")).isEmpty()) {
        std::printf("bench_completion: skipped (needs fpc and ppudump)\n");
        return 0;
    }
    const Highlighter pascal(Highlighter::Language::Pascal);
    EditorControl ed;
    ed.setHighlighter(&pascal);
    ed.resize(900, 700);
    ed.show();
    ed.setFocus();
    settle();

    const QString cache = dir.filePath(QStringLiteral("cache"));
    double fresh = 0;
    {
        UnitIndex index(compiler, cache);
        fresh = firstCompletion(ed, index);
        const double inMemory = firstCompletion(ed, index);
        UnitIndex kept(compiler, cache);
        const double fromCache = firstCompletion(ed, kept);
        // The floors: for a fresh cache the programs its reading runs, for
        // a kept one the same list once the names are in memory.
        const double programs = programsAloneMs(compiler, dir.path());
        std::printf("bench_completion: first Ctrl+Space to a list with IntToStr (6 units used): %.0f ms with a fresh "
                    "cache | floor: the compiler asked twice and ppudump over the 7 units' files, alone, %.0f ms | "
                    "%.2fx\n",
                    fresh, programs, fresh / programs);
        std::printf("bench_completion: the same with the cache kept %.0f ms | floor: the same list with the names in "
                    "memory %.1f ms | %.1fx\n",
                    fromCache, inMemory, fromCache / inMemory);

        measureMembers(ed, index, dir.path());
        for (int lines : {2000, 200000}) {
            measureTyping(ed, index, lines, "a line without names", kQuietLine);
            measureTyping(ed, index, lines, "a line of calls", kCallsLine);
        }
    }
    std::fflush(stdout);
    return 0;
}

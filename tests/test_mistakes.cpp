// The first-year mistakes of tests/fixtures/mistakes.txt through the real
// compiler and, for runtime errors, the real run helper: each row's first
// error (or, after a build that worked, the warning that matters, or the
// run's end) diagnosed from the real output and the row's source, with the
// place of the mistake and a word its explanation must hold. The rows
// compile in parallel; those marked "window" are also tried through the
// real window (test_messages).
#include "MistakeTable.h"
#include "TestSupport.h"

#include "build/CompilerMessage.h"
#include "build/RunReport.h"
#include "explain/ExplanationCatalogue.h"
#include "explain/MistakeFinder.h"
#include "explain/SourceFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
struct Outcome {
    QString compilerOutput;
    int compilerExit = -1;
    std::optional<RunReport> report;
};

// What a learner is shown first: the first error, else (the build worked)
// the first warning that predicts a wrong result.
bool firstShown(const QString &output, CompilerMessage &shown)
{
    CompilerMessage warning;
    for (const QString &line : output.split(QLatin1Char('\n'))) {
        CompilerMessage m;
        if (!parseCompilerMessage(line, m))
            continue;
        if (m.kind == CompilerMessage::Kind::Error || m.kind == CompilerMessage::Kind::Fatal) {
            shown = m;
            return true;
        }
        if (m.kind == CompilerMessage::Kind::Warning && warning.number == 0 && MistakeFinder::warningMatters(m.number))
            warning = m;
    }
    shown = warning;
    return warning.number != 0;
}
} // namespace

class TestMistakes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString folder = compilerFolder(m_work.filePath(QStringLiteral("compiler")));
        if (folder.isEmpty())
            QSKIP("no Free Pascal compiler");
        m_compiler = folder + QStringLiteral("/lib/rtl/fpc");
        m_rows = readMistakeTable(sourceDir() + QStringLiteral("/tests/fixtures/mistakes.txt"));
        QVERIFY(m_rows.size() >= 100);
        m_outcomes.resize(m_rows.size());
        for (int i = 0; i < m_rows.size(); ++i)
            QVERIFY(m_rows.at(i).writeTo(rowFolder(i)));
        // Eight compiles at a time, then eight runs at a time.
        runAll([&](int i) -> std::unique_ptr<QProcess> {
            auto p = std::make_unique<QProcess>();
            p->setWorkingDirectory(rowFolder(i));
            p->setProcessChannelMode(QProcess::MergedChannels);
            p->start(m_compiler, {QStringLiteral("-vq"), QStringLiteral("-gl"), QStringLiteral("p.pas")});
            return p;
        }, [&](int i, QProcess &p) {
            m_outcomes[i].compilerOutput = QString::fromUtf8(p.readAll());
            m_outcomes[i].compilerExit = p.exitCode();
        }, [](const MistakeRow &) { return true; });
        const QString helper = QCoreApplication::applicationDirPath() + QStringLiteral("/korvane-run");
        QVERIFY2(QFileInfo(helper).isExecutable(), "korvane-run is not beside the tests");
        runAll([&](int i) -> std::unique_ptr<QProcess> {
            auto p = std::make_unique<QProcess>();
            p->setWorkingDirectory(rowFolder(i));
            p->setProcessChannelMode(QProcess::MergedChannels);
            p->start(helper, {QStringLiteral("--report"), rowFolder(i) + QStringLiteral("/report"),
                              rowFolder(i) + QStringLiteral("/p")});
            // What the row types, then Enter for the helper's "Press Enter".
            // The program may read all of it: the end of the input ends the wait too.
            p->write(m_rows.at(i).input + "\n");
            p->closeWriteChannel();
            return p;
        }, [&](int i, QProcess &) {
            m_outcomes[i].report = RunReport::read(rowFolder(i) + QStringLiteral("/report"));
        }, [&](const MistakeRow &row) { return row.kind == MistakeRow::Kind::Run; });
    }

    void mistake_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < m_rows.size(); ++i)
            QTest::newRow(qPrintable(m_rows.at(i).name)) << i;
    }
    void mistake()
    {
        QFETCH(int, row);
        const MistakeRow &r = m_rows.at(row);
        const Outcome &o = m_outcomes.at(row);
        SourceFiles files;
        files.setFolder(rowFolder(row));
        Diagnosis d;
        CompilerMessage shown;
        const bool hasMessage = firstShown(o.compilerOutput, shown);
        if (r.kind == MistakeRow::Kind::Run) {
            QVERIFY2(o.compilerExit == 0, qPrintable(o.compilerOutput));
            QVERIFY2(o.report.has_value(), "the run helper wrote no report");
            d = m_catalogue.diagnose(*o.report, QStringLiteral("p.pas"), files);
        } else {
            QVERIFY2(hasMessage, qPrintable(o.compilerOutput));
            QCOMPARE(o.compilerExit == 0, r.kind == MistakeRow::Kind::Warning);
            d = m_catalogue.diagnose(shown, files);
        }
        const bool placeRight = r.placeRight(d.file, d.line, d.column);
        const bool wordsRight = d.text.contains(r.word, Qt::CaseInsensitive);
        m_placesRight += placeRight;
        m_wordsRight += wordsRight;
        // What the message alone gives (its own place, its number's
        // explanation), for the comparison in the summary.
        if (r.kind != MistakeRow::Kind::Run) {
            m_messagePlacesRight += r.placeRight(files.resolve(shown.file), shown.line, shown.column);
            m_messageWordsRight += m_catalogue.explain(shown).text.contains(r.word, Qt::CaseInsensitive);
        } else if (o.report) {
            m_messagePlacesRight += r.placeRight(files.resolve(o.report->errorFile), o.report->errorLine, 0);
            m_messageWordsRight += m_catalogue.explainRuntimeError(o.report->errorCode, o.report->exception)
                                       .text.contains(r.word, Qt::CaseInsensitive);
        }
        const QString seen = QStringLiteral("%1 %2:%3 [%4] %5\n---\n%6\n---\n%7")
                                 .arg(QFileInfo(d.file).fileName())
                                 .arg(d.line)
                                 .arg(d.column)
                                 .arg(d.mistake, shown.text, d.text, o.compilerOutput);
        QVERIFY2(placeRight, qPrintable(seen));
        QVERIFY2(wordsRight, qPrintable(seen));
    }

    void cleanupTestCase()
    {
        qInfo("mistakes: %lld, place right: %d, words right: %d (the message alone: place right %d, words right %d)",
              qlonglong(m_rows.size()), m_placesRight, m_wordsRight, m_messagePlacesRight, m_messageWordsRight);
    }

private:
    QString rowFolder(int i) const { return m_work.filePath(QStringLiteral("row%1").arg(i)); }

    // Runs a process for each row that `wanted` takes, eight at a time.
    template <typename Start, typename Done, typename Wanted>
    void runAll(Start start, Done done, Wanted wanted)
    {
        std::vector<std::pair<int, std::unique_ptr<QProcess>>> running;
        int next = 0;
        while (next < m_rows.size() || !running.empty()) {
            while (running.size() < 8 && next < m_rows.size()) {
                if (wanted(m_rows.at(next)))
                    running.emplace_back(next, start(next));
                ++next;
            }
            auto &[i, p] = running.front();
            if (!p->waitForFinished(60000))
                p->kill();
            p->waitForFinished();
            done(i, *p);
            running.erase(running.begin());
        }
    }

    QTemporaryDir m_work;
    QString m_compiler;
    QList<MistakeRow> m_rows;
    std::vector<Outcome> m_outcomes;
    ExplanationCatalogue m_catalogue;
    int m_placesRight = 0;
    int m_wordsRight = 0;
    int m_messagePlacesRight = 0;
    int m_messageWordsRight = 0;
};

QTEST_GUILESS_MAIN(TestMistakes)
#include "test_mistakes.moc"

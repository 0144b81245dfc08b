/*
 * Turns the report of a program's end into lines in the message window, a status text and a shown
 * place in the source. startRun() hands out the path the report is awaited at, and runStarted()
 * opens the way for showing it; a report that comes before that is held, so the two may happen in
 * either order. show() then diagnoses the report against the sources, words it, adds the lines and
 * lets the page's navigator lead to the place. forget() drops whatever belongs to an earlier run.
 */
#include "pages/messages/RunEndReporter.h"

#include "pages/messages/MessageExplainer.h"
#include "pages/messages/MessageModel.h"
#include "pages/messages/MessageList.h"
#include "pages/messages/MessageNavigator.h"
#include "pages/messages/MessagePage.h"
#include "pages/messages/PageSources.h"
#include "explain/ExplanationCatalogue.h"
#include "explain/SourceFiles.h"
#include "process/ProgramLauncher.h"
#include "build/RunReportWatcher.h"
#include "pascal/LocalRuntimeErrorName.h"
#include "pascal/RuntimeErrorNames.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <cstring>

RunEndReporter::RunEndReporter(MessagePage *page, QObject *parent) : QObject(parent), m_window(page) {}

RunEndReporter::~RunEndReporter() = default;

// Must come before the job starts, since the job is given the returned path. The name, source and
// folder are kept here because the report is worded and diagnosed later, when the run has ended.
QString RunEndReporter::startRun(const QString &sourceFile)
{
    forget();
    m_programName = QFileInfo(targetProgramPath(sourceFile)).fileName();
    m_sourceFile = sourceFile;
    m_folder = QFileInfo(sourceFile).absolutePath();
    m_watcher = std::make_unique<RunReportWatcher>();
    connect(m_watcher.get(), &RunReportWatcher::arrived, this, &RunEndReporter::arrived);
    return m_watcher->path();
}

void RunEndReporter::runStarted()
{
    m_started = true;
    // The held report is taken out before it is shown, so a second call finds nothing waiting and
    // cannot show it twice.
    if (m_waiting)
        show(*std::exchange(m_waiting, std::nullopt));
}

void RunEndReporter::forget()
{
    // Dropping the watcher also ends its connection, so a program still running from an earlier
    // start can no longer report here.
    m_watcher.reset();
    m_waiting.reset();
    m_started = false;
}

void RunEndReporter::arrived(const RunReport &report)
{
    if (m_started)
        show(report);
    else
        m_waiting = report;
}

// A runtime error's line comes first and the line on how the program ended follows. show() relies
// on this order, and on getting exactly one line when errorCode is 0.
QStringList RunEndReporter::linesFor(const RunReport &report, const QString &programName)
{
    QStringList lines;
    if (report.errorCode != 0) {
        // The name in the learner's language; the words around it stay as
        // the message reader knows them.
        QString description = localRuntimeErrorName(report.errorCode);
        // The exception's name follows in brackets, with a space only after a description: "text
        // (EName)", or "(EName)" alone when the code has no name.
        if (!report.exception.isEmpty())
            description += (description.isEmpty() ? QString() : QStringLiteral(" ")) + QLatin1Char('(')
                           + report.exception + QLatin1Char(')');
        lines << MessageExplainer::runtimeErrorLine(report.errorFile, report.errorLine, report.errorCode, description);
    }
    // With the language's decimal sign, as the terminal writes it; never
    // grouped ("1234.50", not "1,234.50").
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const QString took = locale.toString(report.seconds, 'f', 2);
    switch (report.end) {
    case RunReport::End::Exited:
        lines
            << tr("%1 ended with exit code %2 after %3 s").arg(programName).arg(report.exitCode).arg(took);
        break;
    case RunReport::End::Signalled:
        lines << tr("%1 was ended by signal %2 (%3) after %4 s")
                     .arg(programName)
                     .arg(report.signal)
                     .arg(QString::fromLocal8Bit(strsignal(report.signal)), took);
        break;
    case RunReport::End::NotStarted:
        lines << tr("%1 could not be started: %2").arg(programName, report.failure);
        break;
    }
    return lines;
}

QString RunEndReporter::statusFor(const RunReport &report, const QString &programName)
{
    // A runtime error outranks the way the program ended: with errorCode 201 and exit code 201 the
    // status tells of the error, not of the exit code.
    if (report.errorCode != 0)
        return tr("%1  failed with runtime error %2").arg(programName).arg(report.errorCode);
    switch (report.end) {
    case RunReport::End::Exited:
        return report.exitCode == 0
                   ? tr("%1  ended normally").arg(programName)
                   : tr("%1  ended with exit code %2").arg(programName).arg(report.exitCode);
    case RunReport::End::Signalled:
        return tr("%1  was ended by signal %2").arg(programName).arg(report.signal);
    case RunReport::End::NotStarted: return tr("%1  can not be execute, sorry").arg(programName);
    }
    return {};
}

void RunEndReporter::show(const RunReport &report)
{
    MessageModel *lines = m_window->messages()->messageLines();
    // The row the first new line will get, read before anything is added; the diagnosis and the
    // navigator both address the message by it.
    const int first = lines->count();
    // The mistake behind the end, found in the program's source: a place
    // the report did not name (an error inside the runtime library, an end
    // it did not report at all) and the words for it.
    std::shared_ptr<const SourceFiles> sources = pageSources(m_window, m_folder, *lines);
    const ExplanationCatalogue *catalogue = m_window->pages()->explanations();
    const Diagnosis found = catalogue ? catalogue->diagnose(report, m_sourceFile, *sources) : Diagnosis();
    QStringList texts = linesFor(report, m_programName);
    const bool placed = found.found() && found.line > 0;
    const QString file = placed ? QDir(m_folder).relativeFilePath(found.file) : QString();
    // An end counts as unreported when no error code came but a signal did, or an exit code that
    // is a known runtime error from 200 up. Exit code 201 qualifies; 3 does not, even if it has a
    // name, and stays an ordinary exit code.
    const bool unreported = report.errorCode == 0
        && ((report.end == RunReport::End::Exited && runtimeErrorName(report.exitCode) && report.exitCode >= 200)
            || report.end == RunReport::End::Signalled);
    if (report.errorCode != 0 && placed && report.errorLine != found.line) {
        RunReport atCause = report;
        atCause.errorFile = file;
        atCause.errorLine = found.line;
        texts.first() = linesFor(atCause, m_programName).first();
    } else if (unreported && (placed || report.end == RunReport::End::Exited)) {
        // Named (and placed where the source tells) though the program said nothing.
        const QString what = report.end == RunReport::End::Signalled
            ? tr("Signal %1 (%2), not reported by the program")
                  .arg(report.signal)
                  .arg(QString::fromLocal8Bit(strsignal(report.signal)))
            // "Runtime error N: name" stays as the message reader knows it;
            // the note in brackets is the learner's language.
            : QStringLiteral("Runtime error %1: %2 (%3)")
                  .arg(report.exitCode)
                  .arg(localRuntimeErrorName(report.exitCode),
                       tr("the program ended with this code without reporting it"));
        // With a place the line takes the compiler's form, such as "prog.pas(12) Error: ...", so
        // that it can be led from like a compiler message. A signal without a place never gets
        // here, as its end line already names it.
        texts.prepend(placed ? QStringLiteral("%1(%2) Error: %3").arg(file).arg(found.line).arg(what) : what);
    }
    for (const QString &line : std::as_const(texts))
        lines->add(line);
    lines->setSources(sources);
    if (placed && !found.text.isEmpty())
        lines->setDiagnosis(first, found);
    m_window->pages()->showStatus(statusFor(report, m_programName));
    m_window->setConsoleView(true);
    // The runtime error's place: marked and shown as a double-click would.
    MessageNavigator *navigator = m_window->navigator();
    // Collects only now, after the new lines were added, because the navigator takes its places
    // from the window's messages and showRow() needs the new row among them.
    navigator->collect(m_folder);
    // More than one text with errorCode 0 means a line was put in front above. When its row names
    // no place, the row itself is selected and scrolled into view; an ordinary end moves neither
    // caret nor selection here.
    if ((report.errorCode != 0 || texts.size() > 1) && !navigator->showRow(first)) {
        MessageList *list = m_window->messages();
        list->setCurrentIndex(list->model()->index(first, 0));
        list->scrollTo(list->currentIndex());
    }
    emit shown();
}

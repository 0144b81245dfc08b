// korvane-check: checks pupils' sources against an exercise folder, as the
// IDE's Check does, and prints a line per source or a CSV table.
#include "build/CompilerLocation.h"
#include "build/CompilerSettings.h"
#include "exercises/CheckJob.h"
#include "exercises/CheckReport.h"
#include "exercises/ClassCheck.h"
#include "exercises/ExerciseFolder.h"
#include "files/IniFile.h"
#include "files/SafeFile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QThread>

#include <cstdio>

namespace {
// The program's exit codes. Help also gives 0; bad arguments, an exercise that cannot be read, a
// missing compiler or a job's own error give 2.
constexpr int kAllPassed = 0;
constexpr int kNotAllPassed = 1;
constexpr int kUnusable = 2;

// The settings file of the Korvane whose compiler settings the checks use,
// as the IDE finds its own: korvane.cfg beside this program (a build folder
// or a portable copy), else the user's ($XDG_CONFIG_HOME/korvane/korvane.cfg).
QString ideSettingsFile()
{
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("korvane.cfg"));
    if (QFileInfo::exists(beside))
        return beside;
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // An unset, empty or relative value is passed over for ~/.config; a relative one would depend
    // on the folder the program is started from.
    if (config.isEmpty() || QDir::isRelativePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/korvane/korvane.cfg");
}

// Writes the bytes as they are, not as a format, so a '%' in a file name does no harm. The flush
// lets a script read each line as soon as its source is done, and keeps stdout and stderr in step.
void print(FILE *to, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), to);
    std::fflush(to);
}

// Returns the exit code, so main can report and leave in one statement.
int unusable(const QString &why)
{
    print(stderr, QStringLiteral("korvane-check: %1\n").arg(why));
    return kUnusable;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("korvane-check"));
    // Its lines and CSV are read by scripts: English, whatever the locale.
    QLocale::setDefault(QLocale::c());
    letWritesFailAtFileSizeLimit();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Checks pupils' Free Pascal sources against an exercise: each "
                                                    "source is compiled and run on every case of the exercise."));
    parser.addHelpOption();
    const QCommandLineOption csv(QStringLiteral("csv"),
                                 QStringLiteral("Print a CSV table: source,case,verdict,time_ms, a row per case."));
    const QCommandLineOption jobs(QStringLiteral("jobs"),
                                  QStringLiteral("Check N sources at a time (default: the number of cores)."),
                                  QStringLiteral("N"));
    parser.addOption(csv);
    parser.addOption(jobs);
    parser.addPositionalArgument(QStringLiteral("EXERCISE_DIR"), QStringLiteral("The exercise folder."));
    parser.addPositionalArgument(QStringLiteral("SOURCE"), QStringLiteral("The sources to check."),
                                 QStringLiteral("SOURCE..."));
    // parse() only reports a mistake, where process() would end the program itself; this way
    // mistakes give kUnusable like the other failures.
    if (!parser.parse(QCoreApplication::arguments()))
        return unusable(parser.errorText());
    if (parser.isSet(QStringLiteral("help"))) {
        print(stdout, parser.helpText());
        return kAllPassed;
    }
    int jobCount = QThread::idealThreadCount();
    if (parser.isSet(jobs)) {
        bool ok = false;
        jobCount = parser.value(jobs).toInt(&ok);
        // Refuses "0", "-2" and "abc" alike.
        if (!ok || jobCount < 1)
            return unusable(
                QStringLiteral("--jobs needs a whole number of 1 or more, not \"%1\"").arg(parser.value(jobs)));
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() < 2)
        return unusable(QStringLiteral("usage: korvane-check [--csv] [--jobs N] EXERCISE_DIR SOURCE..."));
    const QStringList sources = positional.mid(1);
    // Looked at before anything is compiled, so a mistyped last name is reported at once and not
    // after all the others were checked.
    for (const QString &source : sources)
        if (!QFileInfo(source).isFile())
            return unusable(QFileInfo::exists(source) ? QStringLiteral("%1 is not a file").arg(source)
                                                      : QStringLiteral("there is no source %1").arg(source));

    Exercise exercise;
    QString error;
    if (!ExerciseFolder::read(positional.first(), ExerciseFolder::Purpose::Check, exercise, error))
        return unusable(error);
    // Warnings go to stderr, so they never mix with the CSV on stdout, and they do not change the
    // exit code.
    for (const QString &warning : std::as_const(exercise.warnings))
        print(stderr, QStringLiteral("korvane-check: warning: %1\n").arg(warning));
    const QString compiler = findCompiler(QCoreApplication::applicationDirPath());
    if (compiler.isEmpty())
        return unusable(QStringLiteral("the Free Pascal compiler was found neither below this program's folder nor "
                                       "as fpc on PATH (Debian: sudo apt install fp-compiler)"));

    const bool asCsv = parser.isSet(csv);
    if (asCsv)
        print(stdout, csvHeader());
    int exitCode = kAllPassed;
    ClassCheck check(exercise, sources, compiler, jobCount);
    // Built as the IDE's Compile builds them (a missing file: the defaults).
    check.setCompilerOptions(CompilerSettings::read(IniFile(ideSettingsFile())).arguments());
    // Runs while main waits in app.exec(), so the locals it holds by reference are still alive.
    // `index` is the source's place in `sources`.
    QObject::connect(&check, &ClassCheck::sourceChecked, [&](int index, const CheckJob &job) {
        // An error here means the check itself failed, not the pupil's program: the remaining
        // sources are given up.
        if (!job.error().isEmpty()) {
            print(stderr, QStringLiteral("korvane-check: %1: %2\n").arg(sources[index], job.error()));
            exitCode = kUnusable;
            check.stop();
            return;
        }
        // Raises the code only from 0, so a 2 set by an error is never lowered to 1.
        if (job.passedCount() != job.results().size() && exitCode == kAllPassed)
            exitCode = kNotAllPassed;
        print(stdout, asCsv ? csvRows(sources[index], job.results())
                            : checkSummaryLine(sources[index], job.results()) + QLatin1Char('\n'));
    });
    // Queued, because quit() has no effect before exec() runs: were finished emitted inside
    // start(), a direct call would be lost and the program would wait for ever.
    QObject::connect(&check, &ClassCheck::finished, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    check.start();
    app.exec();
    // The event loop's own result is not used; the code was gathered by the handler above.
    return exitCode;
}

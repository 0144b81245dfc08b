#include "process/CompileJob.h"

#include "process/BuildSink.h"
#include "process/ConsoleRunner.h"
#include "process/ProcessControl.h"
#include "process/ProgramLauncher.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

int findErrorLine(const QStringList &lines, const QString &marker)
{
    for (const QString &entry : lines) {
        if (!entry.contains(marker))
            continue;
        QString s = entry;
        const int paren = int(s.indexOf(QLatin1Char('('))) + 1; // from 1; 0 when absent
        const int comma = int(s.indexOf(QLatin1Char(','))) + 1;
        if (comma > 0)
            s.truncate(comma - 1);
        // What follows the "(": nothing when it lay in the part cut away.
        s = s.mid(paren);
        // An integer: leading spaces and a sign allowed, nothing else (no
        // tab, no blank after the digits; toInt would take both).
        int i = 0;
        while (i < s.size() && s.at(i) == QLatin1Char(' '))
            ++i;
        const QString number = s.mid(i);
        const int sign = number.startsWith(QLatin1Char('-')) || number.startsWith(QLatin1Char('+')) ? 1 : 0;
        const bool digitsOnly = number.size() > sign && std::all_of(number.begin() + sign, number.end(), [](QChar c) {
                                    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
                                });
        bool ok = false;
        const int line = number.toInt(&ok);
        return digitsOnly && ok ? line : -1;
    }
    return -1;
}

int CompileJob::firstErrorLine(const QStringList &lines)
{
    const int error = findErrorLine(lines, QStringLiteral("Error:"));
    const int fatal = findErrorLine(lines, QStringLiteral("Fatal:"));
    if (error < 0)
        return fatal < 0 ? 0 : fatal;
    return fatal < 0 ? error : std::min(error, fatal);
}

CompileJob::CompileJob(const QString &sourceFile, const QString &compiler) : m_source(sourceFile), m_compiler(compiler)
{}

int CompileJob::run(BuildSink &sink)
{
    m_finished = false;
    m_errorLine = 0;
    m_folder.clear();
    if (!QFileInfo(m_compiler).isFile())
        return CompilerMissing;
    try {
        const QString folder = QFileInfo(m_source).absolutePath();
        if (m_source.isEmpty() || !QDir::setCurrent(folder))
            return StepFailed;
        m_folder = folder;
        const QString target = targetProgramPath(m_source);
        if (mayStopCopiesOf(m_source, target))
            stopRunningCopies(target);

        sink.clearLines();
        sink.addLine(QStringLiteral("Executing ") + m_compiler + QLatin1Char(' ') + m_source);
        const quint32 code = runConsoleApp(
            m_compiler, {m_source}, &sink.lines(), [&sink] { sink.linesChanged(); },
            [&sink] { return sink.stopRequested(); });
        sink.linesChanged();
        m_finished = true;
        if (code == 0) {
            sink.addLine(QString::asprintf("Compilation completed successfully: %d", 0));
            sink.setStatusText(QStringLiteral("Compilation completed successfully"));
            return Succeeded;
        }
        sink.addLine(QString::asprintf("Compilation failed: %d", int(code)));
        m_errorLine = firstErrorLine(sink.lines());
        return int(code);
    } catch (...) {
        return StepFailed;
    }
}

/*
 * Puts together the compiler arguments for a check, and picks one readable error out of a
 * compile's output. The first function serves before the compile, the second works on its lines
 * and exit code afterwards; they share no state.
 */
#include "exercises/CheckCompiler.h"

#include "build/CompileJob.h"
#include "build/CompilerMessage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
// The checker's words about the compile, for the translations.
struct CheckCompiler {
    Q_DECLARE_TR_FUNCTIONS(CheckCompiler)
};
} // namespace

// For folder /tmp/c and program p the list ends with -FE/tmp/c, -o/tmp/c/p and the source.
QStringList checkCompilerArguments(const QString &source, const QString &outputFolder, const QString &program,
                                   const QStringList &options)
{
    // Those of Compile, then the folder of all output.
    return CompileJob::baseOptions() + options
           + QStringList{QStringLiteral("-FE") + outputFolder,
                         QStringLiteral("-o") + QDir(outputFolder).filePath(program), source};
}

QString firstCompileError(const QStringList &output, const QString &source, int exitCode, int &line, QString &file)
{
    // Reset first, so 0 and an empty name tell the caller that no place was found.
    line = 0;
    file.clear();
    const QString sourceName = QFileInfo(source).fileName();
    QString fatal;
    for (const QString &text : output) {
        CompilerMessage message;
        if (parseCompilerMessage(text, message)) {
            if (message.kind != CompilerMessage::Kind::Error && message.kind != CompilerMessage::Kind::Fatal)
                continue;
            line = message.line;
            file = message.file;
            const QString name = QFileInfo(message.file).fileName();
            const QString words = message.words().toString();
            // Name and words are filled in by one arg() call, so a % sequence in the name is not
            // taken for a placeholder.
            return name == sourceName ? CheckCompiler::tr("line %1: %2").arg(message.line).arg(words)
                                      : CheckCompiler::tr("line %1 of %2: %3").arg(message.line).arg(name, words);
        }
        const QString plain = withoutMessageNumber(text);
        // Both prefixes have seven characters, so mid(7) fits either. Later hits overwrite earlier
        // ones.
        if (plain.startsWith(QLatin1String("Fatal: ")) || plain.startsWith(QLatin1String("Error: ")))
            fatal = plain.mid(7);
    }
    if (!fatal.isEmpty())
        return fatal;
    return CheckCompiler::tr("the compiler ended with exit code %1").arg(exitCode);
}

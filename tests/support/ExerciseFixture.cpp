/*
 * Copies the example exercise for a test, makes the Pascal programs to run against it and finds
 * the processes running from a folder. The constructor fills the folder that writeIni() later
 * writes into, so isValid() is to be asked before the copy is used. The program texts, except the
 * one that does not compile, come from rightWith(), which puts a statement before the output or
 * exchanges the line that writes the total.
 */
#include "ExerciseFixture.h"

#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

ExerciseFixture::ExerciseFixture(const QString &root) : m_root(root)
{
    const QString example = QDir(sourceDir()).filePath(QStringLiteral("examples/shopping-total"));
    m_folder = QDir(root).filePath(QStringLiteral("shopping-total"));
    m_valid = QFileInfo(example).isDir();
    QDirIterator it(example, QDir::Files, QDirIterator::Subdirectories);
    // The first file that cannot be written ends the copying and leaves the fixture invalid.
    while (m_valid && it.hasNext()) {
        const QString from = it.next();
        // Cutting off the example's own path leaves a part that starts with a slash, such as
        // "/exercise.ini", so subfolders keep their place in the copy.
        m_valid = writeFileBytes(m_folder + from.mid(example.size()), readFileBytes(from));
    }
}

QString ExerciseFixture::writeProgram(const QString &fileName, const QByteArray &source) const
{
    const QString path = QDir(m_root).filePath(QStringLiteral("pupils/") + fileName);
    return writeFileBytes(path, source) ? path : QString();
}

bool ExerciseFixture::writeIni(const QByteArray &text) const
{
    return writeFileBytes(QDir(m_folder).filePath(QStringLiteral("exercise.ini")), text);
}

namespace {
// The right program, with `change` put in before the output is written.
QByteArray rightWith(const QByteArray &beforeOutput, const QByteArray &totalLine = "  WriteLn('Total: ', total);\n")
{
    return "program ShoppingList;\n"
           "var n, i, price, total, largest: Integer;\n"
           "begin\n"
           "  ReadLn(n); total := 0; largest := 0;\n"
           "  for i := 1 to n do begin\n"
           "    ReadLn(price); total := total + price;\n"
           "    if (i = 1) or (price > largest) then largest := price; end;\n"
           + beforeOutput + "  WriteLn('Items: ', n);\n" + totalLine
           + "  WriteLn('Most expensive: ', largest);\n"
             "end.\n";
}
} // namespace

QByteArray ExerciseFixture::rightProgram() { return rightWith(""); }

QByteArray ExerciseFixture::wrongOnCase4()
{
    return rightWith("", "  if n = 4 then WriteLn('Total:', total) else WriteLn('Total: ', total);\n");
}

QByteArray ExerciseFixture::trailingSpaces() { return rightWith("", "  WriteLn('Total: ', total, '   ');\n"); }

QByteArray ExerciseFixture::divisionByZeroOnCase3()
{
    // Line 9 of the program: the division.
    return rightWith("  if n = 5 then\n    total := total div (n - 5);\n");
}

// With n = 1 the loop's body never changes n, so it does not end; with another n it is not entered
// and the output stays right.
QByteArray ExerciseFixture::endlessOnCase2() { return rightWith("  while n = 1 do largest := largest + 0;\n"); }

QByteArray ExerciseFixture::compileError() { return "program Broken;\nbegin\n  WriteLn(totl);\nend.\n"; }

QList<qint64> processesRunningFrom(const QString &folder)
{
    QList<qint64> found;
    // The links in /proc hold resolved paths, so the folder is resolved too. The slash at the end
    // keeps "/tmp/ab/prog" from counting as below "/tmp/a".
    const QString below = QFileInfo(folder).canonicalFilePath() + QLatin1Char('/');
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        // /proc also has folders that are no processes, such as "sys".
        if (!number)
            continue;
        const QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
        if (exe.startsWith(below) && processAlive(pid))
            found.append(pid);
    }
    return found;
}

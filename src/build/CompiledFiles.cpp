/*
 * Collects the source paths a compile reports and uses them to turn the bare file name of a
 * message into a full path. Output lines and the starting source go through addSource into
 * m_compiled, in order and without duplicates. resolve and folders search that list and read the
 * listed sources from disk again when they need their directives, so nothing is cached between
 * calls. The compile's folder has to be set before relative paths are added, because they are made
 * absolute on entry and a later setFolder does not move them.
 */
#include "build/CompiledFiles.h"

#include "files/SmallFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
constexpr qint64 kMaxSource = 8 * 1024 * 1024;

// The directives of a source that name files and folders: {$I name},
// {$INCLUDE name}, {$UNITPATH folder}, {$INCLUDEPATH folder}, as written.
QStringList namedInSource(const QString &path, bool folders)
{
    const std::optional<QByteArray> bytes = readSmallFile(path, kMaxSource);
    if (!bytes)
        return {};
    static const QRegularExpression includes(QStringLiteral("\\{\\$(?:I|INCLUDE)\\s+([^}\\s]+)\\s*\\}"),
                                             QRegularExpression::CaseInsensitiveOption);
    // The value may hold blanks and several folders, which the loop below splits at semicolons:
    // {$UNITPATH units;../lib} yields units and ../lib.
    static const QRegularExpression paths(QStringLiteral("\\{\\$(?:UNITPATH|INCLUDEPATH)\\s+([^}]+)\\}"),
                                          QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    const QString text = QString::fromUtf8(*bytes);
    auto it = (folders ? paths : includes).globalMatch(text);
    while (it.hasNext()) {
        const QString named = it.next().captured(1).trimmed();
        // {$I+} and {$I-} switch I/O checks; they name no file.
        if (!folders && (named == QLatin1String("+") || named == QLatin1String("-")))
            continue;
        for (const QString &part : named.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            found << part.trimmed().remove(QLatin1Char('\''));
    }
    return found;
}
} // namespace

QString CompiledFiles::absolute(const QString &file) const
{
    return QDir::cleanPath(QDir(m_folder).absoluteFilePath(file));
}

void CompiledFiles::addOutputLine(QStringView line)
{
    // "(3104) Compiling ./units/geometry.pas", with or without the number.
    // With it the word may be another language's ("Übersetze",
    // "Компиляция"): one word before the path in each of them.
    if (line.startsWith(kNumberedLine)) {
        // The search starts after the number's own blank, so it finds the one behind the
        // translated word; what follows is the path, and blanks inside it survive.
        const qsizetype blank = line.indexOf(QLatin1Char(' '), kNumberedLine.size());
        if (blank > 0)
            addSource(line.mid(blank + 1).trimmed().toString());
        return;
    }
    if (line.startsWith(QLatin1Char('('))) {
        const qsizetype close = line.indexOf(QLatin1String(") "));
        if (close < 0)
            return;
        line = line.mid(close + 2);
    }
    if (!line.startsWith(QLatin1String("Compiling ")))
        return;
    // 10 is the length of "Compiling " with its blank.
    addSource(line.mid(10).trimmed().toString());
}

void CompiledFiles::addSource(const QString &path)
{
    const QString full = absolute(path);
    if (!m_compiled.contains(full))
        m_compiled << full;
}

QString CompiledFiles::resolve(const QString &file) const
{
    const QString here = absolute(file);
    // A name with a folder in it is returned even when no such file exists: the searches by name
    // below compare bare file names and could not match it.
    if (file.isEmpty() || QFileInfo(here).isFile() || file.contains(QLatin1Char('/')))
        return here;
    for (const QString &compiled : m_compiled)
        if (QFileInfo(compiled).fileName() == file)
            return compiled;
    for (const QString &compiled : m_compiled) {
        const QDir folder = QFileInfo(compiled).absoluteDir();
        // Include names count from the folder of the source that holds the directive, not from the
        // compile's folder: inc/a.inc in /p/units/b.pas is /p/units/inc/a.inc.
        for (const QString &named : namedInSource(compiled, false))
            if (QFileInfo(named).fileName() == file && QFileInfo(folder.absoluteFilePath(named)).isFile())
                return QDir::cleanPath(folder.absoluteFilePath(named));
    }
    for (const QString &folder : folders())
        if (QFileInfo(QDir(folder).absoluteFilePath(file)).isFile())
            return QDir::cleanPath(QDir(folder).absoluteFilePath(file));
    return here;
}

QStringList CompiledFiles::folders() const
{
    QStringList found;
    const auto add = [&](const QString &folder) {
        const QString clean = QDir::cleanPath(folder);
        // resolve tries the compile's folder before it asks for this list, so that folder is left
        // out.
        if (clean != QDir::cleanPath(QDir(m_folder).absolutePath()) && !found.contains(clean))
            found << clean;
    };
    for (const QString &compiled : m_compiled) {
        const QDir folder = QFileInfo(compiled).absoluteDir();
        add(folder.absolutePath());
        for (const QString &named : namedInSource(compiled, true))
            add(folder.absoluteFilePath(named));
        // The folder of an include file is added without a check that the file exists.
        for (const QString &named : namedInSource(compiled, false))
            add(QFileInfo(folder.absoluteFilePath(named)).absolutePath());
    }
    return found;
}

/*
 * Collects the identifiers of Pascal sources by their upper-case form and uses them to undo gdb's
 * upper case. readFolder() feeds each source to readText(), a small scanner that steps over
 * strings, comments and numbers and records the words between them. spell() looks a name up among
 * these words first, then among the built-in names, and otherwise returns it unchanged; spellAll()
 * does so for each identifier in a longer text. Reading adds to what is there, so clear() has to
 * come first when another program is read.
 */
#include "debugger/SourceNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr qint64 kLargestSource = 4 * 1024 * 1024;

bool isIdentifierStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isIdentifierPart(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Built once, at the first call, with the same upper-case keys as the names from the sources.
const QHash<QString, QString> &builtInNames()
{
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> h;
        for (const char *name :
             {"Byte",     "ShortInt", "SmallInt",    "Word",       "LongInt",       "LongWord",   "Cardinal",
              "Integer",  "Int64",    "QWord",       "Boolean",    "ByteBool",      "WordBool",   "LongBool",
              "Char",     "WideChar", "AnsiChar",    "Real",       "Single",        "Double",     "Extended",
              "Currency", "Comp",     "ShortString", "AnsiString", "UnicodeString", "WideString", "String",
              "Pointer",  "PChar",    "PInteger",    "TObject",    "True",          "False",      "nil",
              "Result",   "Self",     "SizeInt",     "PtrInt",     "PtrUInt",       "NativeInt",  "NativeUInt",
              "Text",     "File"})
            h.insert(QString::fromLatin1(name).toUpper(), QString::fromLatin1(name));
        return h;
    }();
    return names;
}

} // namespace

void SourceNames::readFolder(const QString &folder)
{
    const QDir dir(folder);
    // Sorting by name fixes the order of reading, and with it which file's spelling wins when two
    // files differ.
    const QStringList files = dir.entryList({QStringLiteral("*.pas"), QStringLiteral("*.pp"), QStringLiteral("*.lpr"),
                                             QStringLiteral("*.inc"), QStringLiteral("*.PAS")},
                                            QDir::Files | QDir::Readable, QDir::Name);
    for (const QString &name : files) {
        QFile file(dir.filePath(name));
        // A file that is too large or cannot be opened is passed over; its names then keep gdb's
        // spelling unless another source or the built-in names have them.
        if (file.size() > kLargestSource || !file.open(QIODevice::ReadOnly))
            continue;
        readText(QString::fromUtf8(file.readAll()));
    }
}

void SourceNames::readText(const QString &text)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = text.at(i);
        // Whichever of these openers comes first decides how the text goes on: a '{' in a string
        // starts no comment, and an apostrophe in a comment starts no string.
        if (c == QLatin1Char('\'')) { // a string
            const qsizetype end = text.indexOf(QLatin1Char('\''), i + 1);
            // Text that is never closed runs to the end, here and in the block comments below.
            i = end < 0 ? n : end + 1;
        } else if (c == QLatin1Char('{')) { // { comment }
            const qsizetype end = text.indexOf(QLatin1Char('}'), i + 1);
            i = end < 0 ? n : end + 1;
        } else if (c == QLatin1Char('(') && i + 1 < n && text.at(i + 1) == QLatin1Char('*')) { // (* comment *)
            const qsizetype end = text.indexOf(QLatin1String("*)"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == QLatin1Char('/') && i + 1 < n && text.at(i + 1) == QLatin1Char('/')) { // // comment
            const qsizetype end = text.indexOf(QLatin1Char('\n'), i + 2);
            i = end < 0 ? n : end + 1;
        } else if (c == QLatin1Char('#') || c == QLatin1Char('$') || c == QLatin1Char('&') || c.isDigit()) {
            // #13, $FF, &17, 1e5: numbers, not names
            ++i;
            // Takes the letters of a number along with it; otherwise $FF would record a name FF,
            // and 1e5 a name e5.
            while (i < n && isIdentifierPart(text.at(i)))
                ++i;
        } else if (isIdentifierStart(c)) {
            const qsizetype start = i;
            while (i < n && isIdentifierPart(text.at(i)))
                ++i;
            const QString word = text.mid(start, i - start);
            // Pascal ignores case, so Count and COUNT share one key. Keywords are recorded like
            // other words, which does no harm to the lookup.
            const QString upper = word.toUpper();
            if (!m_names.contains(upper)) // the first spelling stands
                m_names.insert(upper, word);
        } else {
            ++i;
        }
    }
}

QString SourceNames::spell(const QString &name) const
{
    // The sources go before the built-in names: where a program writes longint, LONGINT comes back
    // as longint and not as LongInt.
    const QString upper = name.toUpper();
    if (const auto found = m_names.constFind(upper); found != m_names.cend())
        return *found;
    if (const auto found = builtInNames().constFind(upper); found != builtInNames().cend())
        return *found;
    return name;
}

QString SourceNames::spellAll(const QString &text) const
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\'')) {
            const qsizetype end = text.indexOf(QLatin1Char('\''), i + 1);
            const qsizetype next = end < 0 ? n : end + 1;
            // Quoted text is a value of the program and is copied as it is, even where it contains
            // a known name.
            out += text.mid(i, next - i);
            i = next;
        } else if (isIdentifierStart(c) && (i == 0 || !isIdentifierPart(text.at(i - 1)))) {
            const qsizetype start = i;
            while (i < n && isIdentifierPart(text.at(i)))
                ++i;
            out += spell(text.mid(start, i - start));
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

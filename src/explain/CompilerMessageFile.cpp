/*
 * Reads a compiler message file into a table by number and turns a message written in one language
 * into another language's text. load clears the old content and hands the text to parse, which
 * walks it line by line and attaches "%" lines to the message just before them. The lookups then
 * read the table, and LaTeX is converted only when an explanation is asked for. wordsFrom works on
 * two loaded files: the other one supplies a pattern that picks the arguments out of the words,
 * and this one supplies the text they are put into.
 */
#include "explain/CompilerMessageFile.h"

#include "explain/LatexText.h"
#include "files/SmallFile.h"

#include <QRegularExpression>

namespace {

bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// "name=NNNNN_T_text": the name, number and text; false for other lines.
// Multi-line texts ("name=NNNNN_[") have no type and are refused with them.
bool parseEntry(QStringView line, QString &name, int &number, QString &text)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // Refuses a line without "=" as well as one with nothing before it.
    if (eq < 1)
        return false;
    for (const QChar c : line.left(eq))
        if (!isNameChar(c))
            return false;
    qsizetype at = eq + 1;
    const qsizetype digits = at;
    // Nine digits at most, so the number fits an int. A tenth digit would stand where "_" is
    // required, and the line is refused.
    while (at < line.size() && line.at(at).isDigit() && at - digits < 9)
        ++at;
    if (at == digits || at >= line.size() || line.at(at) != QLatin1Char('_'))
        return false;
    bool ok = false;
    number = line.mid(digits, at - digits).toInt(&ok);
    if (!ok || number <= 0)
        return false;
    // The type: capitals, perhaps after a "-" (off by default), then "_".
    qsizetype type = at + 1;
    if (type < line.size() && line.at(type) == QLatin1Char('-'))
        ++type;
    const qsizetype typeStart = type;
    while (type < line.size() && line.at(type) >= QLatin1Char('A') && line.at(type) <= QLatin1Char('Z'))
        ++type;
    // In "05000_E_Identifier" the type is "E" and the text starts after the second "_". In
    // "05000_[" no capital follows, so the line is refused here and parse sees it as the start of
    // a multi-line text.
    if (type == typeStart || type >= line.size() || line.at(type) != QLatin1Char('_'))
        return false;
    name = line.left(eq).toString();
    text = line.mid(type + 1).toString();
    return true;
}

// Lines that close a section of messages rather than explain the last one.
bool endsSection(QStringView latex)
{
    return latex.contains(QLatin1String("\\end{description}")) || latex.contains(QLatin1String("\\begin{description}"))
           || latex.contains(QLatin1String("\\section"));
}

} // namespace

bool CompilerMessageFile::load(const QString &path)
{
    // Cleared before reading, so a failed load leaves nothing of the previous file.
    clear();
    const std::optional<QByteArray> bytes = readSmallFile(path, kMaxBytes);
    if (!bytes)
        return false;
    parse(QString::fromUtf8(*bytes));
    return !isEmpty();
}

void CompilerMessageFile::clear()
{
    m_entries.clear();
    // The patterns are kept by number alone, so they must go with the texts they were made from.
    m_patterns.clear();
}

void CompilerMessageFile::parse(const QString &content)
{
    Entry *current = nullptr; // the message whose explanation may follow
    bool inMultiLine = false;
    for (QStringView line : QStringView(content).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (inMultiLine) {
            // The text lasts until a line that starts with "]"; that line is skipped too.
            inMultiLine = !line.startsWith(QLatin1Char(']'));
            continue;
        }
        if (line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('%'))) {
            QStringView latex = line.mid(1);
            if (latex.startsWith(QLatin1Char(' ')))
                latex = latex.mid(1);
            // From here on "%" lines belong to nothing until the next message is read.
            if (endsSection(latex))
                current = nullptr;
            else if (current)
                current->latex << latex.toString();
            continue;
        }
        QString name;
        QString text;
        int number = 0;
        // Any other line, even a blank one, ends the explanation. This also drops the pointer
        // before the insert below, which may move the table's entries.
        current = nullptr;
        if (parseEntry(line, name, number, text)) {
            // For a repeated number current stays null, so the explanation under the repeat is
            // dropped as well.
            if (!m_entries.contains(number)) // the first of a number counts
                current = &m_entries.insert(number, {name, text, {}}).value();
        } else if (line.endsWith(QLatin1String("_["))) {
            inMultiLine = true;
        }
    }
    // A trailing "%" line is no explanation.
    for (Entry &entry : m_entries)
        while (!entry.latex.isEmpty() && entry.latex.last().trimmed().isEmpty())
            entry.latex.removeLast();
}

int CompilerMessageFile::explainedCount() const
{
    int explained = 0;
    for (const Entry &entry : m_entries)
        explained += entry.latex.isEmpty() ? 0 : 1;
    return explained;
}

QString CompilerMessageFile::explanation(int number) const
{
    const auto it = m_entries.constFind(number);
    return it == m_entries.cend() ? QString() : plainTextFromLatex(it->latex);
}

// An unknown number gives a default entry, and so an empty string.
QString CompilerMessageFile::name(int number) const { return m_entries.value(number).name; }

QString CompilerMessageFile::text(int number) const { return m_entries.value(number).text; }

namespace {
// Compiled once and used for both languages. One digit is taken, so "$12" is argument 1 followed
// by "2".
const QRegularExpression &argumentMark()
{
    static const QRegularExpression argument(QStringLiteral("\\$(\\d)"));
    return argument;
}
} // namespace

const CompilerMessageFile::ArgumentPattern &CompilerMessageFile::argumentPattern(int number, const QString &text) const
{
    // The number is the only key, so text must be this file's own text for it.
    auto cached = m_patterns.constFind(number);
    if (cached != m_patterns.cend())
        return *cached;
    // Each $N takes any words; the order of the arguments may differ
    // between the languages.
    ArgumentPattern made;
    QString pattern = QStringLiteral("^");
    qsizetype at = 0;
    for (QRegularExpressionMatchIterator it = argumentMark().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The literal parts are escaped, or a "(" or "." in a message would act as pattern syntax.
        pattern += QRegularExpression::escape(QStringView(text).mid(at, m.capturedStart() - at)) + QStringLiteral("(.*?)");
        made.order << m.capturedView(1).toInt();
        at = m.capturedEnd();
    }
    // The anchors make the whole message fit; without the final "$" a last argument would match as
    // empty.
    made.words.setPattern(pattern + QRegularExpression::escape(QStringView(text).mid(at)) + QLatin1Char('$'));
    return *m_patterns.insert(number, made);
}

QString CompilerMessageFile::wordsFrom(const CompilerMessageFile &language, int number, QStringView words) const
{
    const auto own = m_entries.constFind(number);
    const auto other = language.m_entries.constFind(number);
    // Both files must know the number.
    if (own == m_entries.cend() || other == language.m_entries.cend())
        return {};
    const ArgumentPattern &pattern = language.argumentPattern(number, other->text);
    const QList<int> &order = pattern.order;
    const QRegularExpressionMatch found = pattern.words.match(words.toString());
    if (!found.hasMatch())
        return {};
    // In one pass, so that an argument's own "$2" stays as it is.
    QString english;
    qsizetype at = 0;
    for (QRegularExpressionMatchIterator it = argumentMark().globalMatch(own->text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Turns an argument number into a capture. If the other text reads "$2 before $1", order
        // is 2, 1, so $1 is found at index 1 and taken from capture 2.
        const qsizetype index = order.indexOf(m.capturedView(1).toInt());
        english += QStringView(own->text).mid(at, m.capturedStart() - at);
        // A placeholder the other text does not have is left out of the result.
        if (index >= 0)
            english += found.capturedView(int(index) + 1);
        at = m.capturedEnd();
    }
    english += QStringView(own->text).mid(at);
    return english;
}

/*
 * Reads gdb's printed values into a tree by recursive descent over one text and one position.
 * value() decides between a composite in braces and a scalar, member() finds out what stands
 * before a member's value and calls value() again one level deeper, and scalar() takes the text up
 * to the next separator. Incomplete text raises no error: a missing '}' simply ends the composite.
 * isArray() and fields() then tell the reader of the tree how to treat its members.
 */
#include "debugger/PrintedValue.h"

namespace {

class Parser {
public:
    explicit Parser(QStringView text) : m_text(text) {}

    PrintedValue value(int depth)
    {
        skipSpaces();
        PrintedValue v;
        // The depth limit bounds the recursion. From level 100 on, a '{' is read by scalar(),
        // which counts braces, so the whole nested value becomes one text.
        if (depth < 100 && peek() == QLatin1Char('{')) {
            ++m_pos;
            v.composite = true;
            skipSpaces();
            while (!atEnd() && peek() != QLatin1Char('}')) {
                // Another round needs a ',' after the member, so every round moves forward and the
                // loop ends on any text.
                v.members.append(member(depth));
                skipSpaces();
                if (peek() == QLatin1Char(','))
                    ++m_pos;
                else
                    break;
            }
            if (peek() == QLatin1Char('}'))
                ++m_pos;
            return v;
        }
        // The last element of a list gdb cut short keeps its dots here: {1, 2...} ends with the
        // text "2...".
        v.text = scalar().trimmed().toString();
        return v;
    }

    bool atEnd() const { return m_pos >= m_text.size(); }

private:
    QChar peek() const { return atEnd() ? QChar() : m_text.at(m_pos); }
    void skipSpaces()
    {
        while (!atEnd() && peek().isSpace())
            ++m_pos;
    }

    PrintedValue::Member member(int depth)
    {
        using Kind = PrintedValue::Member::Kind;
        PrintedValue::Member m;
        skipSpaces();
        const qsizetype start = m_pos;
        const QChar open = peek();
        if (open == QLatin1Char('[') || open == QLatin1Char('<')) {
            const QChar close = open == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('>');
            const qsizetype end = m_text.indexOf(close, m_pos + 1);
            // Only a bracket followed by " = " is a label. A set such as [RED, BLUE] also starts
            // with '[' and falls through to a bare item.
            if (end > 0 && m_text.mid(end + 1).startsWith(QLatin1String(" = "))) {
                m.kind = open == QLatin1Char('[') ? Kind::Index : Kind::Base;
                m.name = m_text.mid(m_pos + 1, end - m_pos - 1).toString();
                // Steps over the closing bracket and the three characters of " = ", four in all; a
                // field name has no bracket, so three are enough there.
                m_pos = end + 4;
                m.value = value(depth + 1);
                return m;
            }
        } else {
            qsizetype end = m_pos;
            while (end < m_text.size()
                   && (m_text.at(end).isLetterOrNumber() || m_text.at(end) == QLatin1Char('_')
                       || m_text.at(end) == QLatin1Char('$')))
                ++end;
            if (end > m_pos && m_text.mid(end).startsWith(QLatin1String(" = "))) {
                m.kind = Kind::Field;
                m.name = m_text.mid(m_pos, end - m_pos).toString();
                m_pos = end + 3;
                m.value = value(depth + 1);
                return m;
            }
        }
        m_pos = start;
        // Without a label the whole text is the value, and the name stays empty.
        m.kind = Kind::Item;
        m.value = value(depth + 1);
        return m;
    }

    // Up to a ',' or '}' outside quotes and brackets.
    QStringView scalar()
    {
        const qsizetype start = m_pos;
        int depth = 0;
        while (!atEnd()) {
            const QChar c = peek();
            if (c == QLatin1Char('\'')) {
                // Pascal quoting: '' inside stands for one quote.
                ++m_pos;
                while (!atEnd() && peek() != QLatin1Char('\''))
                    ++m_pos;
                // Steps over the closing quote. In 'it''s' the next quote opens a second stretch
                // at once, so a comma after it is still inside the text.
                ++m_pos;
                continue;
            }
            if (c == QLatin1Char('"')) {
                ++m_pos;
                // A backslash takes the next character with it, so \" does not end the string.
                while (!atEnd() && peek() != QLatin1Char('"'))
                    m_pos += peek() == QLatin1Char('\\') ? 2 : 1;
                ++m_pos;
                continue;
            }
            if (c == QLatin1Char('[') || c == QLatin1Char('(') || c == QLatin1Char('<') || c == QLatin1Char('{'))
                ++depth;
            else if (depth > 0
                     && (c == QLatin1Char(']') || c == QLatin1Char(')') || c == QLatin1Char('>')
                         || c == QLatin1Char('}')))
                --depth;
            else if (depth == 0 && (c == QLatin1Char(',') || c == QLatin1Char('}')))
                break;
            ++m_pos;
        }
        // An unclosed quote can leave the position past the end, so the length is cut to the text.
        return m_text.mid(start, std::min(m_pos, m_text.size()) - start);
    }

    QStringView m_text;
    qsizetype m_pos = 0;
};

} // namespace

PrintedValue PrintedValue::parse(QStringView text)
{
    Parser parser(text);
    PrintedValue v = parser.value(0);
    // A scalar that is not all of the text (a stray '}' or ','): the whole
    // text stands as it is.
    if (!v.composite && !parser.atEnd())
        v.text = text.trimmed().toString();
    return v;
}

bool PrintedValue::isArray() const
{
    // An empty composite could be a record as well as an array, and is not taken for an array.
    if (!composite || members.isEmpty())
        return false;
    for (const Member &m : members) {
        if (m.kind != Member::Kind::Index && m.kind != Member::Kind::Item)
            return false;
    }
    return true;
}

QList<PrintedValue::Member> PrintedValue::fields() const
{
    QList<Member> out;
    for (const Member &m : members) {
        // The recursion puts the fields of the base in its place: {<TOBJECT> = {_vptr$TOBJECT =
        // 0x4}, LEGS = 4} gives LEGS alone, as the table pointer is dropped on the way.
        if (m.kind == Member::Kind::Base)
            out += m.value.fields();
        else if (!m.name.startsWith(QLatin1String("_vptr")))
            out.append(m);
    }
    return out;
}

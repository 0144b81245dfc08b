/*
 * Reads a line of gdb's machine interface by recursive descent, and quotes text for the way back.
 * MiRecord::parse() deals with the prompt, the token and the kind character itself, then lets
 * Reader walk the rest, its steps sharing one position that moves forward. A step that fails may
 * leave the position and its output half done, so the whole line is given up at the first false. A
 * record other than the prompt counts only when the line is used up to its end.
 */
#include "debugger/mi/MiRecord.h"

namespace {

// A reader over one line; every step answers false on malformed input.
class Reader {
public:
    explicit Reader(const QByteArray &line) : m_line(line) {}

    bool atEnd() const { return m_pos >= m_line.size(); }
    // The '\0' at the end matches none of the characters the grammar looks for, so callers need no
    // bounds check of their own.
    char peek() const { return atEnd() ? '\0' : m_line.at(m_pos); }
    bool take(char c)
    {
        if (peek() != c)
            return false;
        ++m_pos;
        return true;
    }

    // A C string: escapes \n \t \" \\ and octal \NNN (bytes of UTF-8 text).
    bool cString(QString &out)
    {
        if (!take('"'))
            return false;
        // Gathered as bytes and decoded at the closing quote, because one character may be spread
        // over several escapes: \303\251 is a single é.
        QByteArray bytes;
        while (!atEnd()) {
            char c = m_line.at(m_pos++);
            if (c == '"') {
                out = QString::fromUtf8(bytes);
                return true;
            }
            if (c != '\\') {
                bytes.append(c);
                continue;
            }
            if (atEnd())
                return false;
            c = m_line.at(m_pos++);
            switch (c) {
            case 'n': bytes.append('\n'); break;
            case 't': bytes.append('\t'); break;
            case 'r': bytes.append('\r'); break;
            case 'f': bytes.append('\f'); break;
            case 'v': bytes.append('\v'); break;
            case 'a': bytes.append('\a'); break;
            case 'b': bytes.append('\b'); break;
            case 'e': bytes.append('\x1b'); break;
            default:
                if (c >= '0' && c <= '7') {
                    int value = c - '0';
                    // At most two more digits: \101 goes 1, 8, 65 and gives 'A'. A digit above 7
                    // ends the number and is read as plain text.
                    for (int i = 0; i < 2 && peek() >= '0' && peek() <= '7'; ++i)
                        value = value * 8 + (m_line.at(m_pos++) - '0');
                    bytes.append(char(value));
                } else {
                    bytes.append(c); // \" \\ and anything else stand for themselves
                }
            }
        }
        // The line ended before the closing quote.
        return false;
    }

    // Stops at the delimiter without taking it, so the caller can check for '='. An empty name
    // fails.
    bool name(QString &out)
    {
        const qsizetype start = m_pos;
        while (!atEnd()) {
            const char c = peek();
            if (c == '=' || c == ',' || c == '{' || c == '}' || c == '[' || c == ']' || c == '"')
                break;
            ++m_pos;
        }
        if (m_pos == start)
            return false;
        out = QString::fromUtf8(m_line.mid(start, m_pos - start));
        return true;
    }

    bool value(MiValue &out, int depth = 0)
    {
        // Each nested tuple or list adds one level of recursion; the limit keeps a broken line
        // from exhausting the stack.
        if (depth > 200) // no input of gdb's nests this deep
            return false;
        if (peek() == '"') {
            QString text;
            if (!cString(text))
                return false;
            out = MiValue::text(text);
            return true;
        }
        if (take('{')) {
            out = MiValue::tuple();
            // The empty tuple is settled here, since the loop below demands a member. For the same
            // reason a comma before the closing brace fails.
            if (take('}'))
                return true;
            do {
                QString n;
                MiValue v;
                if (!name(n) || !take('=') || !value(v, depth + 1))
                    return false;
                out.addMember(n, std::move(v));
            } while (take(','));
            return take('}');
        }
        if (take('[')) {
            out = MiValue::list();
            if (take(']'))
                return true;
            do {
                MiValue v;
                // The first character decides for each element: ["a","b"] fills the items,
                // [frame={...},frame={...}] the members, where both frames are kept.
                if (peek() == '"' || peek() == '{' || peek() == '[') {
                    if (!value(v, depth + 1))
                        return false;
                    out.addItem(std::move(v));
                } else {
                    QString n;
                    if (!name(n) || !take('=') || !value(v, depth + 1))
                        return false;
                    out.addMember(n, std::move(v));
                }
            } while (take(','));
            return take(']');
        }
        return false;
    }

    // ,name=value,... up to the end of the line.
    bool results(MiValue &out)
    {
        // The comma comes before each result, so a bare "^done" leaves the tuple empty and still
        // succeeds, while other text after the class fails at atEnd().
        while (take(',')) {
            QString n;
            MiValue v;
            if (!name(n) || !take('=') || !value(v))
                return false;
            out.addMember(n, std::move(v));
        }
        return atEnd();
    }

    // Leaves the comma unread, as results() expects to start on it.
    bool className(QString &out)
    {
        const qsizetype start = m_pos;
        while (!atEnd() && peek() != ',')
            ++m_pos;
        out = QString::fromUtf8(m_line.mid(start, m_pos - start));
        return !out.isEmpty();
    }

    qsizetype pos() const { return m_pos; }
    void skip(qsizetype n) { m_pos += n; }

private:
    // A reference: the line must outlive the reader, as the local copy in parse() does.
    const QByteArray &m_line;
    qsizetype m_pos = 0;
};

} // namespace

std::optional<MiRecord> MiRecord::parse(const QByteArray &raw)
{
    QByteArray line = raw;
    // Lines are cut at '\n' alone, so a "\r\n" ending leaves its '\r' here.
    if (line.endsWith('\r'))
        line.chop(1);
    MiRecord record;
    // Trimmed because gdb prints its prompt with a space after it.
    if (line.trimmed() == "(gdb)") {
        record.type = Type::Prompt;
        return record;
    }
    Reader in(line);
    qsizetype digits = 0;
    while (digits < line.size() && line.at(digits) >= '0' && line.at(digits) <= '9')
        ++digits;
    if (digits > 0) {
        // Any 18 digits fit a qint64, whose largest value has 19, so the conversion below can't
        // overflow.
        if (digits > 18)
            return std::nullopt;
        record.token = line.left(digits).toLongLong();
        in.skip(digits);
    }
    const char kind = in.peek();
    // At the end of the line this steps past it, which does no harm: kind is '\0' then and the
    // switch gives up.
    in.skip(1);
    switch (kind) {
    case '~':
    case '@':
    case '&':
        // Stream records carry no token, and nothing may follow their string.
        if (digits > 0 || !in.cString(record.streamText) || !in.atEnd())
            return std::nullopt;
        record.type = kind == '~' ? Type::ConsoleStream : kind == '@' ? Type::TargetStream : Type::LogStream;
        return record;
    case '^': record.type = Type::Result; break;
    case '*': record.type = Type::ExecAsync; break;
    case '+': record.type = Type::StatusAsync; break;
    case '=': record.type = Type::NotifyAsync; break;
    default: return std::nullopt;
    }
    // The order matters, as both read on from the same position: 12^done,value="3" gives token 12,
    // class "done" and one member.
    if (!in.className(record.resultClass) || !in.results(record.results))
        return std::nullopt;
    return record;
}

QByteArray MiRecord::quote(const QString &text)
{
    QByteArray out = "\"";
    // Works on UTF-8 bytes: those of a non-ASCII character match no case and pass through
    // unchanged.
    for (const char c : text.toUtf8()) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: out += c;
        }
    }
    return out + '"';
}

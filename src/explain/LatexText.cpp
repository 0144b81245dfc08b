#include "explain/LatexText.h"

#include <QList>

#include <algorithm>
#include <vector>

namespace {

// Macros that stand for words in the compiler's manual.
struct WordMacro {
    QLatin1String name;
    QLatin1String text;
};
constexpr WordMacro kWordMacros[] = {
    {QLatin1String("fpc"), QLatin1String("Free Pascal")},
    {QLatin1String("tp"), QLatin1String("Turbo Pascal")},
    {QLatin1String("dos"), QLatin1String("DOS")},
    {QLatin1String("windows"), QLatin1String("Windows")},
    {QLatin1String("linux"), QLatin1String("Linux")},
    {QLatin1String("progref"), QLatin1String("Programmer's Guide")},
    {QLatin1String("ldots"), QLatin1String("...")},
    {QLatin1String("dots"), QLatin1String("...")},
};

bool isLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// Where each "{" ends: the index of its "}", or the text's size when it is
// never closed (-1 at every other index). A backslash escapes the character
// after it, so "\{" and "\}" do not count. One pass, with a stack of the
// open braces: a message file may nest groups as deep as it likes.
std::vector<qsizetype> groupEnds(const QString &s)
{
    std::vector<qsizetype> ends(size_t(s.size()), -1);
    std::vector<qsizetype> open;
    for (qsizetype at = 0; at < s.size(); ++at) {
        const QChar c = s.at(at);
        if (c == QLatin1Char('\\')) {
            ++at;
        } else if (c == QLatin1Char('{')) {
            open.push_back(at);
        } else if (c == QLatin1Char('}') && !open.empty()) {
            ends[size_t(open.back())] = at;
            open.pop_back();
        }
    }
    for (const qsizetype o : open)
        ends[size_t(o)] = s.size();
    return ends;
}

// The text being written, a command's argument nested in the paragraph or
// in another argument: each of them has its runs of blanks made one and
// none at either end, as if each were simplified on its own, but in one
// pass over one buffer.
class PlainWriter {
public:
    PlainWriter() { m_groups.push_back({}); }

    void put(QChar c)
    {
        if (c.isSpace()) {
            if (!m_groups.back().empty)
                m_groups.back().pending = true;
            return;
        }
        // The innermost argument that has written something holds the
        // blank (if any) that comes before; those inside it start now.
        size_t k = m_groups.size() - 1;
        while (k > 0 && m_groups[k].empty)
            --k;
        if (m_groups[k].pending)
            m_out += QLatin1Char(' ');
        m_groups[k].pending = false;
        for (size_t i = k; i < m_groups.size(); ++i)
            m_groups[i].empty = false;
        m_out += c;
    }
    void put(const QString &text)
    {
        for (const QChar c : text)
            put(c);
    }

    void openGroup(qsizetype end) { m_groups.push_back({end}); }
    // The end of the innermost argument (-1 in the paragraph itself).
    qsizetype groupEnd() const { return m_groups.back().end; }
    void closeGroup() { m_groups.pop_back(); } // a blank at its end is dropped
    int depth() const { return int(m_groups.size()) - 1; }

    QString take() { return std::move(m_out); }

private:
    struct Group {
        qsizetype end = -1;
        bool empty = true;    // nothing written in it yet
        bool pending = false; // a blank waits for the next character
    };
    std::vector<Group> m_groups;
    QString m_out;
};

// One command at `at` (just after its backslash); `at` moves past its name,
// and for a command with an argument into it (the argument's group is
// opened on `out`). `limit` is where the text the command stands in ends.
void command(const QString &s, const std::vector<qsizetype> &ends, qsizetype &at, qsizetype limit,
             PlainWriter &out)
{
    qsizetype end = at;
    while (end < limit && isLetter(s.at(end)))
        ++end;
    const QStringView name = QStringView(s).mid(at, end - at);
    at = end;
    if (name == QLatin1String("verb") && at < limit) {
        // \verb|text|: any character ends it as it began it; the text is as written.
        const QChar delimiter = s.at(at);
        qsizetype close = at + 1;
        while (close < limit && s.at(close) != delimiter)
            ++close;
        for (qsizetype i = at + 1; i < close; ++i)
            out.put(s.at(i));
        at = close < limit ? close + 1 : limit;
        return;
    }
    for (const WordMacro &macro : kWordMacros) {
        if (name == macro.name) {
            out.put(macro.text);
            return;
        }
    }
    if (at < limit && s.at(at) == QLatin1Char('{')) {
        if (name == QLatin1String("seeo")) // a reference to an option's section
            out.put(QLatin1Char('-'));
        // Never past the text it stands in (a brace \verb's text made look escaped).
        const qsizetype end = ends[size_t(at)];
        out.openGroup(end >= 0 ? std::min(end, limit) : limit);
        ++at;
        return;
    }
    if (name == QLatin1String("item"))
        out.put(QStringLiteral("\u2022 "));
}

// The text of a paragraph: commands, escapes, groups and quotes undone,
// runs of blanks made one. Iterative and linear in the paragraph's length,
// however deep its groups nest.
QString inlineText(const QString &s)
{
    const std::vector<qsizetype> ends = groupEnds(s);
    PlainWriter out;
    bool afterCommand = false; // a "$" right after a command closes math
    for (qsizetype at = 0;;) {
        const qsizetype limit = out.depth() > 0 ? out.groupEnd() : s.size();
        if (at >= limit) {
            if (out.depth() == 0)
                break;
            out.closeGroup(); // past its "}" (or at the end: never closed)
            at = limit + 1;
            afterCommand = true;
            continue;
        }
        const QChar c = s.at(at);
        const bool wasAfterCommand = afterCommand;
        afterCommand = false;
        if (c == QLatin1Char('\\') && at + 1 < limit) {
            const QChar next = s.at(at + 1);
            if (isLetter(next)) {
                ++at;
                const int depth = out.depth();
                command(s, ends, at, limit, out);
                afterCommand = out.depth() == depth; // else once its argument closes
            } else if (next == QLatin1Char('\\')) {
                out.put(QLatin1Char(' ')); // a forced line break
                at += 2;
            } else {
                out.put(next); // \$ \{ \} \_ \# \% \& and "\ "
                at += 2;
            }
            continue;
        }
        if (c == QLatin1Char('{') || c == QLatin1Char('}')) {
            ++at; // grouping only
            continue;
        }
        if (c == QLatin1Char('$') && ((at + 1 < limit && s.at(at + 1) == QLatin1Char('\\')) || wasAfterCommand)) {
            ++at; // math mode around a command: $\ldots$
            continue;
        }
        if (c == QLatin1Char('~')) {
            out.put(QLatin1Char(' '));
            ++at;
            continue;
        }
        if ((c == QLatin1Char('`') || c == QLatin1Char('\'')) && at + 1 < limit && s.at(at + 1) == c) {
            out.put(QLatin1Char('"')); // ``quoted''
            at += 2;
            continue;
        }
        out.put(c);
        ++at;
    }
    return out.take();
}

// A paragraph, a list item or a verbatim block of the output.
struct Block {
    enum class Type { Paragraph, Item, Code };
    Type type;
    QString text;
};

class Converter {
public:
    void line(const QString &raw)
    {
        const QString trimmed = raw.trimmed();
        if (m_inVerbatim) {
            if (trimmed.startsWith(QLatin1String("\\end{verbatim}"))) {
                m_inVerbatim = false;
                flushCode();
            } else {
                m_code << QStringLiteral("    ") + tabless(raw);
            }
            return;
        }
        if (trimmed.startsWith(QLatin1String("\\begin{"))) {
            flushText();
            if (trimmed.startsWith(QLatin1String("\\begin{verbatim}")))
                m_inVerbatim = true;
            else if (trimmed.startsWith(QLatin1String("\\begin{itemize}")))
                m_lists.append(0);
            else if (trimmed.startsWith(QLatin1String("\\begin{enumerate}")))
                m_lists.append(1);
            return;
        }
        if (trimmed.startsWith(QLatin1String("\\end{"))) {
            flushText();
            if ((trimmed.startsWith(QLatin1String("\\end{itemize}"))
                 || trimmed.startsWith(QLatin1String("\\end{enumerate}")))
                && !m_lists.isEmpty())
                m_lists.removeLast();
            return;
        }
        if (trimmed.startsWith(QLatin1String("\\section")) || trimmed.startsWith(QLatin1String("\\subsection"))) {
            flushText();
            return;
        }
        if (trimmed.isEmpty()) {
            flushText();
            return;
        }
        if (trimmed.startsWith(QLatin1String("\\item")) && !(trimmed.size() > 5 && isLetter(trimmed.at(5)))) {
            flushText();
            QString rest = trimmed.mid(5);
            QString label;
            if (rest.startsWith(QLatin1Char('['))) {
                const qsizetype close = rest.indexOf(QLatin1Char(']'));
                label = inlineText(rest.mid(1, close < 0 ? -1 : close - 1));
                rest = close < 0 ? QString() : rest.mid(close + 1);
            }
            m_itemMarker = itemMarker(label);
            m_text = rest;
            return;
        }
        if (!m_text.isEmpty())
            m_text += QLatin1Char(' ');
        m_text += trimmed;
    }

    QString finish()
    {
        flushText();
        flushCode();
        QString out;
        for (qsizetype i = 0; i < m_blocks.size(); ++i) {
            if (i > 0) {
                const bool listGoesOn =
                    m_blocks.at(i).type == Block::Type::Item && m_blocks.at(i - 1).type == Block::Type::Item;
                out += listGoesOn ? QStringLiteral("\n") : QStringLiteral("\n\n");
            }
            out += m_blocks.at(i).text;
        }
        return out;
    }

private:
    static QString tabless(const QString &line)
    {
        QString out = line;
        out.replace(QLatin1Char('\t'), QLatin1String("    "));
        while (out.endsWith(QLatin1Char(' ')))
            out.chop(1);
        return out;
    }

    QString itemMarker(const QString &label)
    {
        const QString indent(qMax(qsizetype(0), m_lists.size() - 1) * 2, QLatin1Char(' '));
        if (!label.isEmpty())
            return indent + label + QStringLiteral(": ");
        if (!m_lists.isEmpty() && m_lists.last() > 0)
            return indent + QString::number(m_lists.last()++) + QStringLiteral(". ");
        return indent + QStringLiteral("\u2022 ");
    }

    void flushText()
    {
        const QString text = inlineText(m_text);
        const bool item = !m_itemMarker.isNull();
        if (!text.isEmpty() || item)
            m_blocks.append({item ? Block::Type::Item : Block::Type::Paragraph, m_itemMarker + text});
        m_text.clear();
        m_itemMarker = QString();
    }

    void flushCode()
    {
        if (!m_code.isEmpty())
            m_blocks.append({Block::Type::Code, m_code.join(QLatin1Char('\n'))});
        m_code.clear();
    }

    QList<Block> m_blocks;
    QString m_text;       // the paragraph or item being read, as LaTeX
    QString m_itemMarker; // null outside an item
    QStringList m_code;   // the verbatim block being read
    QList<int> m_lists;   // open lists: 0 a bulleted one, else the next number
    bool m_inVerbatim = false;
};

} // namespace

QString plainTextFromLatex(const QStringList &lines)
{
    Converter converter;
    for (const QString &line : lines)
        converter.line(line);
    return converter.finish();
}

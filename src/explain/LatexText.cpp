#include "explain/LatexText.h"

#include <QList>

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

// The text of a {group} starting at `at` (at the "{"), nested groups
// included; `at` moves past its "}" (or to the end when it is not closed).
QString groupAt(const QString &s, qsizetype &at)
{
    int depth = 0;
    const qsizetype start = at + 1;
    for (; at < s.size(); ++at) {
        const QChar c = s.at(at);
        if (c == QLatin1Char('\\')) {
            ++at; // an escaped brace does not count
            continue;
        }
        if (c == QLatin1Char('{'))
            ++depth;
        else if (c == QLatin1Char('}') && --depth == 0)
            return s.mid(start, at++ - start);
    }
    return s.mid(start);
}

QString inlineText(const QString &s);

// One command at `at` (just after its backslash); `at` moves past it and
// its argument.
QString command(const QString &s, qsizetype &at)
{
    qsizetype end = at;
    while (end < s.size() && isLetter(s.at(end)))
        ++end;
    const QString name = s.mid(at, end - at);
    at = end;
    if (name == QLatin1String("verb") && at < s.size()) {
        // \verb|text|: any character ends it as it began it; the text is as written.
        const QChar delimiter = s.at(at);
        const qsizetype close = s.indexOf(delimiter, at + 1);
        const qsizetype stop = close < 0 ? s.size() : close;
        const QString text = s.mid(at + 1, stop - at - 1);
        at = close < 0 ? s.size() : close + 1;
        return text;
    }
    for (const WordMacro &macro : kWordMacros)
        if (name == macro.name)
            return macro.text;
    if (at < s.size() && s.at(at) == QLatin1Char('{')) {
        const QString argument = inlineText(groupAt(s, at));
        if (name == QLatin1String("seeo")) // a reference to an option's section
            return QStringLiteral("-") + argument;
        return argument;
    }
    if (name == QLatin1String("item"))
        return QStringLiteral("\u2022 ");
    return {};
}

// The text of a paragraph: commands, escapes, groups and quotes undone,
// runs of blanks made one.
QString inlineText(const QString &s)
{
    QString out;
    out.reserve(s.size());
    bool afterCommand = false; // a "$" right after a command closes math
    for (qsizetype at = 0; at < s.size();) {
        const QChar c = s.at(at);
        const bool wasAfterCommand = afterCommand;
        afterCommand = false;
        if (c == QLatin1Char('\\') && at + 1 < s.size()) {
            const QChar next = s.at(at + 1);
            if (isLetter(next)) {
                ++at;
                out += command(s, at);
                afterCommand = true;
            } else if (next == QLatin1Char('\\')) {
                out += QLatin1Char(' '); // a forced line break
                at += 2;
            } else {
                out += next; // \$ \{ \} \_ \# \% \& and "\ "
                at += 2;
            }
            continue;
        }
        if (c == QLatin1Char('{') || c == QLatin1Char('}')) {
            ++at; // grouping only
            continue;
        }
        if (c == QLatin1Char('$') && ((at + 1 < s.size() && s.at(at + 1) == QLatin1Char('\\')) || wasAfterCommand)) {
            ++at; // math mode around a command: $\ldots$
            continue;
        }
        if (c == QLatin1Char('~')) {
            out += QLatin1Char(' ');
            ++at;
            continue;
        }
        if ((c == QLatin1Char('`') || c == QLatin1Char('\'')) && at + 1 < s.size() && s.at(at + 1) == c) {
            out += QLatin1Char('"'); // ``quoted''
            at += 2;
            continue;
        }
        out += c;
        ++at;
    }
    return out.simplified();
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

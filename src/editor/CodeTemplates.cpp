/*
 * Reads code templates from a text file and expands one for insertion. A line "==name:
 * description" opens a template and the lines below it are its body, up to the next such line.
 * find looks names up without regard to case, both for callers and for parse's duplicate check.
 * The pointer it returns goes stale when load or parse runs again, as both clear the list.
 */
#include "editor/CodeTemplates.h"

#include "files/DataFiles.h"
#include "files/SmallFile.h"

QString CodeTemplates::defaultPath() { return installedDataFile(QStringLiteral("templates.txt")); }

bool CodeTemplates::load(const QString &path)
{
    // Cleared before reading, so a failed load leaves no templates rather than the former ones.
    m_templates.clear();
    const std::optional<QByteArray> bytes = readSmallFile(path, kMaxBytes);
    if (!bytes)
        return false;
    parse(QString::fromUtf8(*bytes));
    return true;
}

void CodeTemplates::parse(const QString &content)
{
    m_templates.clear();
    Template *current = nullptr;
    // Drops blank lines at a body's end, such as those separating it from the next head; blank
    // lines inside stay.
    auto finish = [&] {
        if (current)
            while (!current->lines.isEmpty() && current->lines.last().trimmed().isEmpty())
                current->lines.removeLast();
    };
    for (QString line : content.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Holds inside bodies too, but only in the first column: an indented # is kept as text.
        if (line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QStringLiteral("=="))) {
            finish();
            const QString head = line.mid(2);
            const int colon = int(head.indexOf(QLatin1Char(':')));
            const QString name = (colon < 0 ? head : head.left(colon)).trimmed();
            // With current null, the body under a rejected head is skipped as well. It is also
            // reset before append, which may move the elements it points into.
            current = nullptr;
            // A name is one word; the first template of a name wins.
            if (name.isEmpty() || name.contains(QLatin1Char(' ')) || find(name))
                continue;
            m_templates.append(Template{name, colon < 0 ? QString() : head.mid(colon + 1).trimmed(), {}});
            current = &m_templates.last();
            continue;
        }
        if (current)
            current->lines.append(line);
    }
    finish();
}

const CodeTemplates::Template *CodeTemplates::find(const QString &name) const
{
    for (const Template &t : m_templates)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

CodeTemplates::Expansion CodeTemplates::expand(const Template &t, const QString &indent, const QString &step)
{
    Expansion out;
    out.caret = -1;
    for (int i = 0; i < t.lines.size(); ++i) {
        QString line = t.lines[i];
        int steps = 0;
        // Each pair of leading blanks becomes one step; an odd blank stays, so five give two steps
        // and a blank.
        while (line.startsWith(QStringLiteral("  "))) {
            line.remove(0, 2);
            ++steps;
        }
        // An empty line stays empty: no blanks at the end of lines.
        QString written = i > 0 && !(steps == 0 && line.isEmpty()) ? indent : QString();
        for (int s = 0; s < steps; ++s)
            written += step;
        written += line;
        if (i > 0)
            out.text += QLatin1Char('\n');
        const int bar = int(written.indexOf(QLatin1Char('|')));
        if (bar >= 0 && out.caret < 0) {
            written.remove(bar, 1);
            // The offset is taken before the line is added: after "begin" and its line break (6
            // characters), a bar at 2 puts the caret at 8. Later bars stay in the text.
            out.caret = int(out.text.size()) + bar;
        }
        out.text += written;
    }
    // Without a bar the caret goes to the end.
    if (out.caret < 0)
        out.caret = int(out.text.size());
    return out;
}

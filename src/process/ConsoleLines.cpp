#include "process/ConsoleLines.h"

#include <QString>

ConsoleLines::ConsoleLines(QStringList *output)
    : fOutput(output)
{
}

void ConsoleLines::feed(const char *data, qsizetype size)
{
    if (!fOutput)
        return;
    const char *p = data;
    const char *const end = data + size;
    while (p < end) {
        const char *q = p;
        while (q < end && *q != '\r' && *q != '\n')
            ++q;
        if (q > p) {
            fLine.append(p, q - p);
            fAfterCR = false;
        }
        if (q == end)
            break;
        if (*q == '\r') {
            flush();
            fNewLine = false;
            fAfterCR = true;
        } else {
            // The CR of a CR LF pair has already flushed the line.
            if (!fAfterCR)
                flush();
            fNewLine = true;
            fAfterCR = false;
        }
        p = q + 1;
    }
}

void ConsoleLines::finish()
{
    if (fOutput)
        flush();
}

bool ConsoleLines::takeChanged()
{
    const bool changed = fChanged;
    fChanged = false;
    return changed;
}

void ConsoleLines::flush()
{
    // A CR with no text after it leaves the entry as it was.
    if (!fNewLine && fLine.isEmpty())
        return;
    QString text = QString::fromUtf8(fLine);
    text.replace(QChar(0), QChar(0x2400));
    if (fNewLine || fOutput->isEmpty())
        fOutput->append(text);
    else
        fOutput->last() = text;
    fLine.resize(0);
    fNewLine = false;
    fChanged = true;
}

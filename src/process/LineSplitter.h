#pragma once

#include <QByteArray>

class OutputLines;

// Turns a console program's output bytes into list entries, the way a
// terminal shows them:
// - LF, or CR LF, ends a line (CR LF gives one entry, also when CR and LF
//   arrive in different chunks);
// - a lone CR makes the text after it rewrite the current entry, so a
//   redrawn progress line keeps only its last state; a CR that no text
//   follows rewrites nothing;
// - a line has no length limit; its bytes are kept as they came (see
//   OutputLines for how they decode).
// finish() is the final flush: it always runs, so output that ends with a
// line break leaves one empty entry, and no output at all gives one.
class LineSplitter {
public:
    // output may be null: the bytes are then dropped.
    explicit LineSplitter(OutputLines *output);

    void feed(const char *data, qsizetype size);
    void finish();

    // The lowest row appended or rewritten since the last call, -1 when
    // nothing changed. Only the last row is ever rewritten, so everything
    // from that row to the end is new or rewritten.
    int takeChangedFrom();

private:
    // Ends the line collected so far, whose last piece is [begin, end).
    void flush(const char *begin, const char *end);

    OutputLines *m_output;
    QByteArray m_line;      // the start of a line that a later chunk ends
    bool m_newLine = true;  // next flush appends (else it rewrites the last entry)
    bool m_afterCR = false; // the last byte seen was a CR
    int m_changedFrom = -1;
};

/*
 * Feeds the Pascal tokenizer from the text and styles held by the Scintilla view. pascalLine() and
 * pascalSpan() both work on whole lines and ask pascalStateAt() whether their first line begins
 * inside a comment. A line is copied and tokenized at once, while a span only points at the
 * characters.
 */
#include "editor/PascalLineState.h"

#include "editor/EditorView.h"

#include <Qsci/qscilexerpascal.h>

#include <algorithm>

using SB = QsciScintillaBase;

PascalTokenizer::State pascalStateAt(EditorView *view, long position)
{
    if (position <= 0)
        return PascalTokenizer::State::Code;
    // Scintilla styles text lazily, so a style past this point is not yet computed. Styling goes
    // on from there, which spares the text already done.
    const long styled = view->send(SB::SCI_GETENDSTYLED);
    if (styled < position)
        view->send(SB::SCI_COLOURISE, static_cast<unsigned long>(styled), position);
    // Both callers below ask at a line start, where the byte before is a line break; it carries
    // the comment's style when the comment runs on. A // comment gives Code, as it ends with its
    // line.
    switch (int(view->send(SB::SCI_GETSTYLEAT, static_cast<unsigned long>(position - 1)))) {
    case QsciLexerPascal::Comment:
    case QsciLexerPascal::PreProcessor: return PascalTokenizer::State::BraceComment;
    case QsciLexerPascal::CommentParenthesis:
    case QsciLexerPascal::PreProcessorParenthesis: return PascalTokenizer::State::ParenComment;
    default: return PascalTokenizer::State::Code;
    }
}

PascalLine pascalLine(EditorView *view, int line)
{
    PascalLine out;
    out.start = view->send(SB::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long end = view->send(SB::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    // An empty line returns with its start set but no text or tokens.
    if (end <= out.start)
        return out;
    const PascalTokenizer::State state = pascalStateAt(view, out.start);
    out.text = QByteArray(view->characters(out.start, end - out.start), int(end - out.start));
    PascalTokenizer tokenizer(out.text.constData(), int(out.text.size()), state, line);
    PascalToken t;
    while (tokenizer.next(t))
        out.tokens.push_back(t);
    return out;
}

PascalSpan pascalSpan(EditorView *view, long from, long to)
{
    const long length = view->send(SB::SCI_GETLENGTH);
    PascalSpan span;
    // With from at 300000, the reach of 262144 leads to position 37856, and the span begins with
    // the line holding it. Near the ends of the text the clamps apply.
    const int firstLine =
        int(view->send(SB::SCI_LINEFROMPOSITION, static_cast<unsigned long>(std::max(0L, from - kPascalSpanReach))));
    const int lastLine =
        int(view->send(SB::SCI_LINEFROMPOSITION, static_cast<unsigned long>(std::min(length, to + kPascalSpanReach))));
    span.start = view->send(SB::SCI_POSITIONFROMLINE, static_cast<unsigned long>(firstLine));
    const long end = view->send(SB::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(lastLine));
    span.length = end - span.start;
    span.firstLine = firstLine;
    span.fromTextStart = span.start == 0;
    span.toTextEnd = end == length;
    span.state = pascalStateAt(view, span.start);
    span.data = view->characters(span.start, span.length);
    return span;
}

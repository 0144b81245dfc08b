/*
 * Indents new lines and aligns closing words as the user types, driven by the component's notice
 * of each character added. A line break leads to indentNewLine(), after a lone closer above has
 * been aligned; another character that ends a closing word leads to alignCloser(). The Pascal
 * steps depend on the highlighter's language at that moment, so other pages just copy the
 * indentation of the line above.
 */
#include "editor/EditorIndenter.h"

#include "editor/EditorControl.h"
#include "editor/EditorView.h"
#include "editor/Highlighter.h"
#include "pascal/PascalBlocks.h"
#include "editor/PascalLineState.h"

#include <algorithm>

using SB = QsciScintillaBase;

namespace {
// Words after which the next line is indented one step more.
const char *const kOpeners[] = {"begin", "then",   "do",  "else",   "repeat",  "of",  "var",   "const",
                                "type",  "record", "try", "except", "finally", "asm", "class", "object"};

bool opensIndent(const char *data, const PascalToken &t)
{
    for (const char *w : kOpeners)
        if (pascalTokenIs(data, t, w))
            return true;
    return false;
}

bool isCloser(const char *data, const PascalToken &t)
{
    return pascalTokenIs(data, t, "end") || pascalTokenIs(data, t, "until");
}
} // namespace

EditorIndenter::EditorIndenter(EditorControl *editor) : QObject(editor), m_editor(editor), m_view(editor->view())
{
    // New lines are indented here, by the rules above, not by the component.
    m_view->setAutoIndent(false);
    // With these two on, Tab and Backspace within a line's leading white space change its
    // indentation by steps.
    m_view->send(SB::SCI_SETTABINDENTS, 1);
    m_view->send(SB::SCI_SETBACKSPACEUNINDENTS, 1);
    setUsesTabs(false);
    setWidth(kDefaultWidth);
    connect(m_view, &QsciScintillaBase::SCN_CHARADDED, this, &EditorIndenter::onCharAdded);
}

void EditorIndenter::setWidth(int columns)
{
    // Indent step and tab width are kept equal to m_width, which indentNewLine() adds by itself; 0
    // becomes 1 and 40 becomes 16.
    m_width = std::clamp(columns, 1, kMaximumWidth);
    m_view->send(SB::SCI_SETINDENT, m_width);
    m_view->send(SB::SCI_SETTABWIDTH, m_width);
}

bool EditorIndenter::usesTabs() const { return m_view->send(SB::SCI_GETUSETABS) != 0; }

void EditorIndenter::setUsesTabs(bool tabs) { m_view->send(SB::SCI_SETUSETABS, tabs ? 1 : 0); }

bool EditorIndenter::pascalRules() const
{
    const Highlighter *h = m_editor->highlighter();
    return h && h->language() == Highlighter::Language::Pascal;
}

void EditorIndenter::onCharAdded(int ch)
{
    const long caret = m_view->send(SB::SCI_GETCURRENTPOS);
    const int line = int(m_view->send(SB::SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret)));
    // With CR LF breaks both characters are reported, so a CR counts only where it is the whole
    // break; otherwise one Enter would indent twice.
    const bool newLine = ch == '\n' || (ch == '\r' && m_view->eolMode() == QsciScintilla::EolMac);
    if (newLine) {
        if (line == 0)
            return;
        if (pascalRules()) {
            // `end` and Enter: the word is complete when it ends its line.
            const PascalLine above = pascalLine(m_view, line - 1);
            if (above.tokens.size() == 1 && isCloser(above.text.constData(), above.tokens.front()))
                alignCloser(line - 1);
        }
        // Must follow the alignment above, because the new line copies the indentation the closer
        // has ended up with.
        indentNewLine(line);
        return;
    }
    // The word may still be growing: `end` could become `ending`.
    if (ch > 0 && ch < 128 && PascalTokenizer::isWordChar(char(ch)))
        return;
    if (!pascalRules())
        return;
    // A character that completes `end` or `until` at the start of the line.
    const PascalLine current = pascalLine(m_view, line);
    if (current.tokens.empty())
        return;
    const PascalToken &first = current.tokens.front();
    const long typedAt = m_view->send(SB::SCI_POSITIONBEFORE, static_cast<unsigned long>(caret));
    // The character typed must directly follow the closer, so typing further along the line does
    // not move it again. With the line at 40, offset 2 and length 3, it has to stand at 45.
    if (isCloser(current.text.constData(), first) && current.start + first.offset + first.length == typedAt)
        alignCloser(line);
}

void EditorIndenter::indentNewLine(int line)
{
    const int above = line - 1;
    int indent = int(m_view->send(SB::SCI_GETLINEINDENTATION, static_cast<unsigned long>(above)));
    if (pascalRules()) {
        const PascalLine prev = pascalLine(m_view, above);
        // Only the last token counts: after `if x then` indented by 4, a width of 2 gives 6.
        if (!prev.tokens.empty() && opensIndent(prev.text.constData(), prev.tokens.back()))
            indent += m_width;
    }
    m_view->send(SB::SCI_SETLINEINDENTATION, static_cast<unsigned long>(line), indent);
    const long indentEnd = m_view->send(SB::SCI_GETLINEINDENTPOSITION, static_cast<unsigned long>(line));
    // A caret left before the new indentation would type in front of it; one already past it
    // stays.
    if (m_view->send(SB::SCI_GETCURRENTPOS) < indentEnd)
        m_view->send(SB::SCI_SETEMPTYSELECTION, static_cast<unsigned long>(indentEnd));
}

void EditorIndenter::alignCloser(int line)
{
    // The opener is found by pairing the blocks of the text up to this line.
    const long lineStart = m_view->send(SB::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long lineEnd = m_view->send(SB::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    PascalSpan span = pascalSpan(m_view, lineStart, lineEnd);
    // Cut at the end of this line, so that blocks further down take no part in the pairing.
    span.length = lineEnd - span.start;
    const std::vector<PascalToken> tokens = pascalTokens(span.data, int(span.length), span.state, span.firstLine);
    const PascalBlocks blocks(span.data, tokens);
    // The line's first token.
    int first = int(tokens.size());
    // Walks back from the last token; `first` stays at tokens.size() when the line holds none.
    while (first > 0 && tokens[size_t(first - 1)].line == line)
        --first;
    if (first == int(tokens.size()) || !isCloser(span.data, tokens[size_t(first)]))
        return;
    const int opener = blocks.partner(first);
    if (opener < 0)
        return;
    const int openerLine = tokens[size_t(opener)].line;
    // The indentation of the opener's line is used, not the opener's own column: for `if x then
    // begin` indented by 4, the `end` goes to 4.
    const long indent = m_view->send(SB::SCI_GETLINEINDENTATION, static_cast<unsigned long>(openerLine));
    // A line already in place is not written, so it causes no text change.
    if (indent != m_view->send(SB::SCI_GETLINEINDENTATION, static_cast<unsigned long>(line)))
        m_view->send(SB::SCI_SETLINEINDENTATION, static_cast<unsigned long>(line), indent);
}

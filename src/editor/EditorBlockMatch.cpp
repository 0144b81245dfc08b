/*
 * Finds the partner of the Pascal block word at the caret, boxes both words with an indicator, and
 * moves the caret to a matching bracket or word. Each update notice from the view runs refresh,
 * which looks up the pair and has it marked again when something differs. The lookup works on a
 * cached analysis of a span around the caret, dropped when the text changes and replaced when the
 * caret comes too near a cut edge. markedWords reads the boxes back from the view, not from the
 * stored pair.
 */
#include "editor/EditorBlockMatch.h"

#include "editor/EditorControl.h"
#include "editor/EditorView.h"
#include "editor/Highlighter.h"
#include "pascal/PascalBlocks.h"
#include "editor/PascalLineState.h"

#include <algorithm>

using SB = QsciScintillaBase;

namespace {
const QColor kMatchColour(120, 170, 255);
// Notes of a change of the text (only those before it reach here unless an
// assistive technology listens, see EditorControl); marks and colours
// changing are none.
constexpr int kTextChanges =
    SB::SC_MOD_INSERTTEXT | SB::SC_MOD_DELETETEXT | SB::SC_MOD_BEFOREINSERT | SB::SC_MOD_BEFOREDELETE;

// In lower case, as isBlockWord compares. The lengths run from 3 (end) to 13 (dispinterface), the
// bounds blockPairAtCaret tests first: a word outside them needs those changed too.
const char *const kBlockWords[] = {"begin", "end",   "case",   "record",    "try",           "repeat",
                                   "until", "class", "object", "interface", "dispinterface", "asm"};

bool isBlockWord(const QByteArray &word)
{
    const QByteArray lower = word.toLower();
    return std::any_of(std::begin(kBlockWords), std::end(kBlockWords), [&](const char *w) { return lower == w; });
}

bool isBracket(long ch) { return ch == '(' || ch == ')' || ch == '[' || ch == ']' || ch == '{' || ch == '}'; }
} // namespace

struct EditorBlockMatch::Analysis {
    // Members are built in the order of their declaration, which must stay: the tokens need the
    // span, the blocks need the tokens.
    explicit Analysis(const PascalSpan &s)
        : span(s), tokens(pascalTokens(s.data, int(s.length), s.state, s.firstLine)), blocks(s.data, tokens)
    {}
    // Whether the analysis serves a caret there (the text unchanged).
    bool covers(long caret) const
    {
        // A cut edge keeps half a reach of distance, since a partner beyond it would be missed; a
        // real end of the text needs none. Were the reach 1000, a span from 5000 to 7000 cut at
        // both ends would serve carets from 5500 to 6500.
        const long low = span.fromTextStart ? 0 : span.start + kPascalSpanReach / 2;
        const long high = span.start + span.length - (span.toTextEnd ? 0 : kPascalSpanReach / 2);
        return caret >= low && caret <= high;
    }
    PascalSpan span; // its data pointer is not kept valid
    std::vector<PascalToken> tokens;
    PascalBlocks blocks;
};

EditorBlockMatch::EditorBlockMatch(EditorControl *editor)
    : QObject(editor), m_editor(editor), m_view(editor->view()),
      m_indicator(m_view->indicatorDefine(QsciScintilla::StraightBoxIndicator))
{
    m_view->setIndicatorForegroundColor(kMatchColour, m_indicator);
    m_view->setIndicatorDrawUnder(true, m_indicator);
    m_view->send(SB::SCI_INDICSETALPHA, static_cast<unsigned long>(m_indicator), 90);
    m_view->setBraceMatching(QsciScintilla::SloppyBraceMatch);
    m_view->setMatchedBraceBackgroundColor(kMatchColour.lighter(130));

    // The analysis holds positions of the text it was read from. The flag makes refresh mark again
    // even when the pair's positions come out the same, as an edit can shift or cut the boxes.
    connect(m_view, &QsciScintillaBase::SCN_MODIFIED, this, [this](int, int type) {
        if (type & kTextChanges) {
            m_analysis.reset();
            m_changedSinceMark = true;
        }
    });
    connect(m_view, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) { refresh(); });
    connect(editor, &EditorControl::highlighterChanged, this, [this] {
        m_view->setMatchedBraceBackgroundColor(kMatchColour.lighter(130));
        refresh();
    });
}

// Defined here, where Analysis is complete, because the unique_ptr has to delete it.
EditorBlockMatch::~EditorBlockMatch() = default;

// In the result, first is the word at the caret, even when its partner stands earlier in the text;
// both are -1 when there is no pair.
EditorBlockMatch::Pair EditorBlockMatch::blockPairAtCaret()
{
    const Highlighter *h = m_editor->highlighter();
    if (!h || h->language() != Highlighter::Language::Pascal)
        return Pair();
    // Cheap checks first: most caret places touch no block word at all.
    const long caret = m_view->send(SB::SCI_GETCURRENTPOS);
    const long start = m_view->send(SB::SCI_WORDSTARTPOSITION, static_cast<unsigned long>(caret), 1);
    const long end = m_view->send(SB::SCI_WORDENDPOSITION, static_cast<unsigned long>(caret), 1);
    if (end - start < 3 || end - start > 13
        || !isBlockWord(QByteArray(m_view->characters(start, end - start), int(end - start))))
        return Pair();
    if (!m_analysis || !m_analysis->covers(caret))
        m_analysis = std::make_unique<Analysis>(pascalSpan(m_view, caret, caret));
    const std::vector<PascalToken> &tokens = m_analysis->tokens;
    const long base = m_analysis->span.start;
    // Token offsets count from the span's start and must ascend for this search. With the span at
    // 1000, a word at 1040 is looked up as 40, and a partner at offset 90 is returned as 1090.
    const auto it = std::lower_bound(tokens.begin(), tokens.end(), start - base,
                                     [](const PascalToken &t, long offset) { return t.offset < offset; });
    if (it == tokens.end() || it->offset != start - base)
        return Pair(); // inside a comment or a string
    const int index = int(it - tokens.begin());
    const int partner = m_analysis->blocks.partner(index);
    if (partner < 0)
        return Pair();
    const PascalToken &other = tokens[size_t(partner)];
    return Pair{start, it->length, base + other.offset, other.length};
}

void EditorBlockMatch::refresh()
{
    const Pair pair = blockPairAtCaret();
    if (pair.first < 0 && m_marked.first < 0)
        return;
    if (pair.first == m_marked.first && pair.second == m_marked.second && !m_changedSinceMark)
        return;
    mark(pair);
}

void EditorBlockMatch::mark(const Pair &pair)
{
    // The clear and fill messages act on the current indicator, so it is chosen first. An empty
    // pair just clears the old boxes.
    m_view->send(SB::SCI_SETINDICATORCURRENT, static_cast<unsigned long>(m_indicator));
    // The marks moved with any text changed since: clear them all.
    if (m_marked.first >= 0)
        m_view->send(SB::SCI_INDICATORCLEARRANGE, 0, m_view->send(SB::SCI_GETLENGTH));
    if (pair.first >= 0) {
        m_view->send(SB::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(pair.first), pair.firstLength);
        m_view->send(SB::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(pair.second), pair.secondLength);
    }
    m_marked = pair;
    m_changedSinceMark = false;
}

bool EditorBlockMatch::jumpToMatch()
{
    const long caret = m_view->send(SB::SCI_GETCURRENTPOS);
    // A bracket before the caret first, then one after it, as they are lit.
    for (long at : {caret - 1, caret}) {
        // With "(a)" at the start of the text, a caret at 1 finds the match at 2 and goes to 3; a
        // caret at 0 passes over -1 and goes to 2.
        if (at < 0 || !isBracket(m_view->send(SB::SCI_GETCHARAT, static_cast<unsigned long>(at))))
            continue;
        const long match = m_view->send(SB::SCI_BRACEMATCH, static_cast<unsigned long>(at), 0);
        if (match < 0)
            continue;
        // The caret lands on the same side of the match as it stood of the bracket.
        const long target = at == caret - 1 ? match + 1 : match;
        // Opens a folded target line first, so that the caret does not land out of sight.
        m_view->send(
            SB::SCI_ENSUREVISIBLEENFORCEPOLICY,
            static_cast<unsigned long>(m_view->send(SB::SCI_LINEFROMPOSITION, static_cast<unsigned long>(target))));
        m_view->send(SB::SCI_GOTOPOS, static_cast<unsigned long>(target));
        return true;
    }
    const Pair pair = blockPairAtCaret();
    if (pair.second < 0)
        return false;
    m_view->send(
        SB::SCI_ENSUREVISIBLEENFORCEPOLICY,
        static_cast<unsigned long>(m_view->send(SB::SCI_LINEFROMPOSITION, static_cast<unsigned long>(pair.second))));
    m_view->send(SB::SCI_GOTOPOS, static_cast<unsigned long>(pair.second));
    return true;
}

QList<BufferCoord> EditorBlockMatch::markedWords() const
{
    QList<BufferCoord> words;
    const long length = m_view->send(SB::SCI_GETLENGTH);
    long pos = 0;
    while (pos < length) {
        const long end = m_view->send(SB::SCI_INDICATOREND, static_cast<unsigned long>(m_indicator), pos);
        if (m_view->send(SB::SCI_INDICATORVALUEAT, static_cast<unsigned long>(m_indicator), pos)) {
            const long line = m_view->send(SB::SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos));
            const long lineStart = m_view->send(SB::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
            const long column = m_view->send(SB::SCI_COUNTCHARACTERS, static_cast<unsigned long>(lineStart), pos);
            words.append(BufferCoord{int(column) + 1, int(line) + 1});
        }
        // Without a step forward the loop would not end.
        if (end <= pos)
            break;
        pos = end;
    }
    return words;
}

#include "editor/ByteMatcher.h"
#include "editor/EditorControl.h"
#include "editor/EditorView.h"
#include "editor/TextMatcher.h"
#include "editor/Utf8Offsets.h"

#include <algorithm>
#include <optional>
#include <vector>

using SB = QsciScintillaBase;

namespace {
// One occurrence as the buffer holds it: byte positions at the time the
// pass started, and how to write its replacement.
struct Occurrence {
    long begin;
    long end;
    TextMatch match;
};
} // namespace

// One search or replace pass of an editor control. Occurrences are found
// front to back, each after the one before, so a replacement is never
// searched again and a pass cannot run forever. Positions are those of the
// text as the pass found it; they are carried over to the changing buffer
// by the length the replacements before them added (m_delta).
//
// A plain search text is looked for in the editor's bytes themselves
// (ByteMatcher: the text after the last occurrence is as it was); any other
// search decodes the text once at the start and searches that copy.
class EditorSearch {
public:
    EditorSearch(EditorControl &editor, const QString &search, const QString &replace,
                 EditorControl::SearchOptions options);
    int run();

private:
    bool has(EditorControl::SearchOption o) const { return m_options.testFlag(o); }
    long send(unsigned int msg, unsigned long w = 0, long l = 0) const { return m_view->send(msg, w, l); }
    void readText(long rangeBegin, long rangeEnd);
    // The next occurrence in the range, after the one found before.
    bool findNext(Occurrence &o);
    // Handles one occurrence of a replace pass; false ends the pass.
    bool replaceOne(const Occurrence &o);
    // Replaces occurrences (front to back, all `delta` bytes from where the
    // pass found them) without asking, in few changes of the buffer: each
    // change costs the component time of its own.
    void replaceAllOf(const std::vector<Occurrence> &occurrences, long delta);
    bool replacingRest() const { return m_replaceAll && !m_prompt; }
    void replaceRange(long begin, long end, const QByteArray &bytes);
    // Tells the editor's listeners once about the replacements made so far.
    void reportChange();
    void select(long begin, long end);
    void finish();

    EditorControl &m_editor;
    EditorView *m_view;
    const QString m_search;
    const QString m_replace;
    const EditorControl::SearchOptions m_options;
    const bool m_backwards;
    const TextMatcher m_matcher;
    std::optional<ByteMatcher> m_bytes; // set for a plain search

    // Searching the bytes: the range and where the next search starts.
    long m_byteFrom = 0;
    long m_byteLimit = 0;
    const char *m_characters = nullptr; // the buffer's bytes until it changes
    // Searching a decoded copy: the whole buffer and the range, as indexes
    // into it.
    QString m_text;
    qsizetype m_rangeBegin = 0;
    qsizetype m_rangeEnd = 0;
    qsizetype m_textFrom = 0;
    std::optional<Utf8Offsets> m_offsets;

    long m_bufferLength = 0; // what the buffer's length must be now
    long m_delta = 0;        // what replacements before the next occurrence added

    bool m_prompt = false;
    bool m_replaceAll = false;
    bool m_undoGroupOpen = false;
    bool m_changeToReport = false;
    int m_count = 0;
    long m_finalCaret = -1; // where the caret goes when the pass ends
};

EditorSearch::EditorSearch(EditorControl &editor, const QString &search, const QString &replace,
                           EditorControl::SearchOptions options)
    : m_editor(editor), m_view(editor.view()), m_search(search), m_replace(replace), m_options(options),
      m_backwards(options.testFlag(EditorControl::SearchOption::Backwards)),
      m_matcher(search, options.testFlag(EditorControl::SearchOption::MatchCase),
                options.testFlag(EditorControl::SearchOption::WholeWord),
                options.testFlag(EditorControl::SearchOption::RegularExpression))
{
    using SO = EditorControl::SearchOption;
    if (ByteMatcher::suits(search, has(SO::MatchCase), has(SO::RegularExpression)))
        m_bytes.emplace(search, has(SO::MatchCase), has(SO::WholeWord));
}

void EditorSearch::readText(long rangeBegin, long rangeEnd)
{
    if (m_bytes) {
        m_byteFrom = rangeBegin;
        m_byteLimit = rangeEnd;
        return;
    }
    // Decoded piece by piece, so the indexes of the range ends come for free.
    const char *data = m_view->characters();
    m_text = decodeEditorBytes(data, rangeBegin);
    m_rangeBegin = m_text.size();
    m_text += decodeEditorBytes(data + rangeBegin, rangeEnd - rangeBegin);
    m_rangeEnd = m_text.size();
    m_text += decodeEditorBytes(data + rangeEnd, m_bufferLength - rangeEnd);
    m_textFrom = m_rangeBegin;
    m_offsets.emplace(m_text);
    m_offsets->seek(m_rangeBegin, rangeBegin);
}

bool EditorSearch::findNext(Occurrence &o)
{
    if (m_bytes) {
        // The buffer as it is now: what lies after the last occurrence is
        // unchanged, m_delta bytes further on.
        qsizetype begin = 0;
        qsizetype end = 0;
        if (!m_characters)
            m_characters = m_view->characters();
        if (!m_bytes->find(m_characters, m_bufferLength, m_byteFrom + m_delta, m_byteLimit + m_delta, begin, end))
            return false;
        o.begin = long(begin) - m_delta;
        o.end = long(end) - m_delta;
        m_byteFrom = o.end;
        return true;
    }
    TextMatch m;
    if (!m_matcher.findNext(m_text, m_textFrom, m_rangeEnd, m))
        return false;
    o.begin = long(m_offsets->byteOffset(m.start));
    o.end = long(m_offsets->byteOffset(m.start + m.length));
    o.match = m;
    m_textFrom = m.start + m.length;
    return true;
}

int EditorSearch::run()
{
    using SO = EditorControl::SearchOption;
    if (!m_matcher.isValid())
        return 0;
    const bool replacing = has(SO::Replace) || has(SO::ReplaceAll);
    if (replacing && m_editor.isReadOnly())
        return 0;
    m_replaceAll = has(SO::ReplaceAll);
    // Nobody to ask: every occurrence is replaced.
    m_prompt = has(SO::Prompt) && bool(m_editor.m_onReplaceText);

    m_bufferLength = send(SB::SCI_GETLENGTH);
    const long selStart = send(SB::SCI_GETSELECTIONSTART);
    const long selEnd = send(SB::SCI_GETSELECTIONEND);
    const bool selectedOnly = has(SO::SelectedOnly) && selStart != selEnd;
    const long scopeBegin = selectedOnly ? selStart : 0;
    const long scopeEnd = selectedOnly ? selEnd : m_bufferLength;
    long start;
    // Within a selection the whole selection is searched: the caret always
    // lies at one of its ends, so from the caret would search nothing.
    if (has(SO::EntireScope) || selectedOnly)
        start = m_backwards ? scopeEnd : scopeBegin;
    else
        // From the caret: past the selection going forward, so a found
        // occurrence is not found again; before it going backward.
        start = m_backwards ? selStart : selEnd;
    start = std::clamp(start, scopeBegin, scopeEnd);
    const long rangeBegin = m_backwards ? scopeBegin : start;
    const long rangeEnd = m_backwards ? start : scopeEnd;
    readText(rangeBegin, rangeEnd);

    Occurrence o;
    if (!m_backwards) {
        std::vector<Occurrence> rest;
        while (findNext(o)) {
            if (!replacing) {
                select(o.begin, o.end);
                return 1;
            }
            // Nothing more to ask: the rest is gathered and replaced at once.
            if (replacingRest()) {
                rest.push_back(o);
                continue;
            }
            if (!replaceOne(o))
                break;
        }
        replaceAllOf(rest, m_delta);
    } else {
        // Expressions cannot run backwards: list the range's occurrences
        // front to back, then take them from the back.
        std::vector<Occurrence> found;
        while (findNext(o)) {
            if (!replacing)
                found.clear(); // a find wants only the last one
            found.push_back(o);
        }
        if (!replacing) {
            if (found.empty())
                return 0;
            select(found.back().begin, found.back().end);
            return 1;
        }
        // Replacing behind the occurrences still to come leaves them in place.
        for (auto it = found.rbegin(); it != found.rend(); ++it) {
            if (replacingRest()) {
                found.erase(it.base(), found.end());
                replaceAllOf(found, 0);
                break;
            }
            if (!replaceOne(*it))
                break;
        }
    }
    finish();
    return m_count;
}

bool EditorSearch::replaceOne(const Occurrence &o)
{
    using Answer = EditorControl::ReplaceAction;
    const long begin = o.begin + m_delta;
    const long end = o.end + m_delta;
    ++m_count;
    Answer action = Answer::Replace;
    if (m_prompt) {
        reportChange();
        select(begin, end);
        m_finalCaret = -1;
        const BufferCoord at = m_editor.coordOf(int(begin));
        action = m_editor.m_onReplaceText(m_search, m_replace, at.line, at.column);
        // The text must be as it was left; if it changed behind the pass's
        // back, no position can be trusted any more.
        if (send(SB::SCI_GETLENGTH) != m_bufferLength)
            return false;
        if (action == Answer::Cancel)
            return false;
        if (action == Answer::ReplaceAll) {
            m_prompt = false;
            m_replaceAll = true;
        }
    }
    if (action == Answer::Skip) {
        --m_count;
    } else {
        if (!m_undoGroupOpen) {
            send(SB::SCI_BEGINUNDOACTION);
            m_undoGroupOpen = true;
        }
        const QByteArray bytes = encodeEditorBytes(m_matcher.replacement(o.match, m_replace));
        replaceRange(begin, end, bytes);
        const long added = long(bytes.size()) - (end - begin);
        if (!m_backwards)
            m_delta += added;
        m_bufferLength += added;
        m_finalCaret = m_backwards ? begin : begin + long(bytes.size());
    }
    // Without "replace all" a pass handles one occurrence.
    return m_replaceAll;
}

void EditorSearch::replaceAllOf(const std::vector<Occurrence> &occurrences, long delta)
{
    if (occurrences.empty())
        return;
    if (!m_undoGroupOpen) {
        send(SB::SCI_BEGINUNDOACTION);
        m_undoGroupOpen = true;
    }
    // A plain replacement is the same bytes every time.
    const bool perMatch = m_matcher.isRegularExpression();
    const QByteArray fixed = perMatch ? QByteArray() : encodeEditorBytes(m_replace);
    // Pieces of about this many bytes each go in as one change: few changes,
    // and no copy of the whole text to build.
    constexpr long kPiece = 64 * 1024;
    QByteArray bytes;
    bytes.reserve(kPiece * 2);
    long shift = delta; // what the pieces before added
    auto it = occurrences.cbegin();
    while (it != occurrences.cend()) {
        const long begin = it->begin + shift;
        auto last = it;
        while (last + 1 != occurrences.cend() && (last + 1)->end - it->begin <= kPiece)
            ++last;
        const long end = last->end + shift;
        // Just the piece: the buffer's gap sits where the piece before
        // ended, so reading this one moves nothing.
        const char *piece = m_view->characters(begin, end - begin);
        long kept = begin;
        bytes.resize(0);
        for (++last; it != last; ++it) {
            bytes.append(piece + (kept - begin), it->begin + shift - kept);
            bytes.append(perMatch ? encodeEditorBytes(m_matcher.replacement(it->match, m_replace)) : fixed);
            kept = it->end + shift;
        }
        replaceRange(begin, end, bytes);
        shift += long(bytes.size()) - (end - begin);
        m_finalCaret = m_backwards ? occurrences.front().begin + delta : begin + long(bytes.size());
    }
    m_count += int(occurrences.size());
    m_bufferLength += shift - delta;
}

void EditorSearch::replaceRange(long begin, long end, const QByteArray &bytes)
{
    m_characters = nullptr;
    m_editor.view()->withoutChangeNotices([&] {
        send(SB::SCI_SETTARGETRANGE, begin, end);
        m_view->sendText(SB::SCI_REPLACETARGET, uintptr_t(bytes.size()), bytes.constData());
    });
    m_changeToReport = true;
}

void EditorSearch::reportChange()
{
    if (!m_changeToReport)
        return;
    m_changeToReport = false;
    m_editor.m_changePending = true;
    m_editor.flushChange();
}

void EditorSearch::select(long begin, long end)
{
    // The caret goes to the end the search moves towards.
    const long anchor = m_backwards ? end : begin;
    const long caret = m_backwards ? begin : end;
    send(SB::SCI_SETSEL, anchor, caret);
    send(SB::SCI_SCROLLRANGE, anchor, caret);
}

void EditorSearch::finish()
{
    if (m_undoGroupOpen)
        send(SB::SCI_ENDUNDOACTION);
    reportChange();
    if (m_finalCaret >= 0)
        send(SB::SCI_GOTOPOS, m_finalCaret);
}

int EditorControl::searchReplace(const QString &search, const QString &replace, SearchOptions options)
{
    EditorSearch pass(*this, search, replace, options);
    return pass.run();
}

#include "platform/EditorControl.h"
#include "platform/EditorView.h"
#include "platform/TextMatcher.h"
#include "platform/Utf8Offsets.h"

#include <algorithm>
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

// One search or replace pass of an editor control. The text is read once at
// the start; occurrences are found in that copy, so a replacement is never
// searched again and a pass cannot run forever, and positions are carried
// over to the changing buffer by the length the replacements added.
class EditorSearch {
public:
    EditorSearch(EditorControl &editor, const QString &search, const QString &replace,
                 EditorControl::SearchOptions options);
    int Run();

private:
    bool has(EditorControl::SearchOption o) const { return fOptions.testFlag(o); }
    long send(unsigned int msg, unsigned long w = 0, long l = 0) const { return fView->send(msg, w, l); }
    void readText(long rangeBegin, long rangeEnd);
    // Handles one occurrence of a replace pass; false ends the pass.
    bool replaceOne(const Occurrence &o, long &delta);
    void replaceRange(long begin, long end, const QByteArray &bytes);
    // Tells the editor's listeners once about the replacements made so far.
    void reportChange();
    void select(long begin, long end);
    void finish();

    EditorControl &fEditor;
    EditorView *fView;
    const QString fSearch;
    const QString fReplace;
    const EditorControl::SearchOptions fOptions;
    const bool fBackwards;
    const TextMatcher fMatcher;

    QString fText;             // the whole buffer, decoded
    qsizetype fRangeBegin = 0; // the searched range, as indexes into fText
    qsizetype fRangeEnd = 0;
    long fBufferLength = 0;    // what the buffer's length must be now

    bool fPrompt = false;
    bool fReplaceAll = false;
    bool fUndoGroupOpen = false;
    bool fChangeToReport = false;
    int fCount = 0;
    long fFinalCaret = -1; // where the caret goes when the pass ends
};

EditorSearch::EditorSearch(EditorControl &editor, const QString &search, const QString &replace,
                           EditorControl::SearchOptions options)
    : fEditor(editor), fView(editor.fView), fSearch(search), fReplace(replace), fOptions(options),
      fBackwards(options.testFlag(EditorControl::SearchOption::Backwards)),
      fMatcher(search, options.testFlag(EditorControl::SearchOption::MatchCase),
               options.testFlag(EditorControl::SearchOption::WholeWord),
               options.testFlag(EditorControl::SearchOption::RegularExpression))
{
}

void EditorSearch::readText(long rangeBegin, long rangeEnd)
{
    // Decoded piece by piece, so the indexes of the range ends come for free.
    const char *data = reinterpret_cast<const char *>(send(SB::SCI_GETCHARACTERPOINTER));
    fText = DecodeEditorBytes(data, rangeBegin);
    fRangeBegin = fText.size();
    fText += DecodeEditorBytes(data + rangeBegin, rangeEnd - rangeBegin);
    fRangeEnd = fText.size();
    fText += DecodeEditorBytes(data + rangeEnd, fBufferLength - rangeEnd);
}

int EditorSearch::Run()
{
    using SO = EditorControl::SearchOption;
    if (!fMatcher.IsValid())
        return 0;
    const bool replacing = has(SO::Replace) || has(SO::ReplaceAll);
    if (replacing && fEditor.ReadOnly())
        return 0;
    fReplaceAll = has(SO::ReplaceAll);
    // Nobody to ask: every occurrence is replaced.
    fPrompt = has(SO::Prompt) && bool(fEditor.fOnReplaceText);

    fBufferLength = send(SB::SCI_GETLENGTH);
    const long selStart = send(SB::SCI_GETSELECTIONSTART);
    const long selEnd = send(SB::SCI_GETSELECTIONEND);
    const bool selectedOnly = has(SO::SelectedOnly) && selStart != selEnd;
    const long scopeBegin = selectedOnly ? selStart : 0;
    const long scopeEnd = selectedOnly ? selEnd : fBufferLength;
    long start;
    // Within a selection the whole selection is searched: the caret always
    // lies at one of its ends, so from the caret would search nothing.
    if (has(SO::EntireScope) || selectedOnly)
        start = fBackwards ? scopeEnd : scopeBegin;
    else
        // From the caret: past the selection going forward, so a found
        // occurrence is not found again; before it going backward.
        start = fBackwards ? selStart : selEnd;
    start = std::clamp(start, scopeBegin, scopeEnd);
    const long rangeBegin = fBackwards ? scopeBegin : start;
    const long rangeEnd = fBackwards ? start : scopeEnd;
    readText(rangeBegin, rangeEnd);

    Utf8Offsets offsets(fText);
    offsets.Seek(fRangeBegin, rangeBegin);
    long delta = 0;
    if (!fBackwards) {
        TextMatch m;
        qsizetype from = fRangeBegin;
        while (fMatcher.FindNext(fText, from, fRangeEnd, m)) {
            const Occurrence o{long(offsets.ByteOffset(m.start)), long(offsets.ByteOffset(m.start + m.length)), m};
            if (!replacing) {
                select(o.begin, o.end);
                return 1;
            }
            if (!replaceOne(o, delta))
                break;
            from = m.start + m.length;
        }
    } else {
        // Expressions cannot run backwards: list the range's occurrences
        // front to back, then take them from the back.
        std::vector<Occurrence> found;
        TextMatch m;
        qsizetype from = fRangeBegin;
        while (fMatcher.FindNext(fText, from, fRangeEnd, m)) {
            if (!replacing)
                found.clear(); // a find wants only the last one
            found.push_back({long(offsets.ByteOffset(m.start)), long(offsets.ByteOffset(m.start + m.length)), m});
            from = m.start + m.length;
        }
        if (!replacing) {
            if (found.empty())
                return 0;
            select(found.back().begin, found.back().end);
            return 1;
        }
        // Replacing behind the occurrences still to come leaves them in place.
        for (auto it = found.rbegin(); it != found.rend(); ++it)
            if (!replaceOne(*it, delta))
                break;
    }
    finish();
    return fCount;
}

bool EditorSearch::replaceOne(const Occurrence &o, long &delta)
{
    using Answer = EditorControl::ReplaceAction;
    const long begin = o.begin + delta;
    const long end = o.end + delta;
    ++fCount;
    Answer action = Answer::Replace;
    if (fPrompt) {
        reportChange();
        select(begin, end);
        fFinalCaret = -1;
        const BufferCoord at = fEditor.coordOf(int(begin));
        action = fEditor.fOnReplaceText(fSearch, fReplace, at.Line, at.Char);
        // The text must be as it was left; if it changed behind the pass's
        // back, no position can be trusted any more.
        if (send(SB::SCI_GETLENGTH) != fBufferLength)
            return false;
        if (action == Answer::Cancel)
            return false;
        if (action == Answer::ReplaceAll) {
            fPrompt = false;
            fReplaceAll = true;
        }
    }
    if (action == Answer::Skip) {
        --fCount;
    } else {
        if (!fUndoGroupOpen) {
            send(SB::SCI_BEGINUNDOACTION);
            fUndoGroupOpen = true;
        }
        const QByteArray bytes = EncodeEditorBytes(fMatcher.Replacement(o.match, fReplace));
        replaceRange(begin, end, bytes);
        const long added = long(bytes.size()) - (end - begin);
        if (!fBackwards)
            delta += added;
        fBufferLength += added;
        fFinalCaret = fBackwards ? begin : begin + long(bytes.size());
    }
    // Without "replace all" a pass handles one occurrence.
    return fReplaceAll;
}

void EditorSearch::replaceRange(long begin, long end, const QByteArray &bytes)
{
    fEditor.view()->withoutChangeNotices([&] {
        send(SB::SCI_SETTARGETRANGE, begin, end);
        send(SB::SCI_REPLACETARGET, bytes.size(), reinterpret_cast<long>(bytes.constData()));
    });
    fChangeToReport = true;
}

void EditorSearch::reportChange()
{
    if (!fChangeToReport)
        return;
    fChangeToReport = false;
    fEditor.fChangePending = true;
    fEditor.flushChange();
}

void EditorSearch::select(long begin, long end)
{
    // The caret goes to the end the search moves towards.
    const long anchor = fBackwards ? end : begin;
    const long caret = fBackwards ? begin : end;
    send(SB::SCI_SETSEL, anchor, caret);
    send(SB::SCI_SCROLLRANGE, anchor, caret);
}

void EditorSearch::finish()
{
    if (fUndoGroupOpen)
        send(SB::SCI_ENDUNDOACTION);
    reportChange();
    if (fFinalCaret >= 0)
        send(SB::SCI_GOTOPOS, fFinalCaret);
}

int EditorControl::SearchReplace(const QString &search, const QString &replace, SearchOptions options)
{
    EditorSearch pass(*this, search, replace, options);
    return pass.Run();
}

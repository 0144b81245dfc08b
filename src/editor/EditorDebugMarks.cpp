/*
 * Keeps the breakpoints, the paused line and the followed lines as markers inside the Scintilla
 * component, which moves them as the text is edited. Breakpoints are read back from the component
 * by their marker number, while the paused line and the followed lines are found again through
 * handles kept here. Callers count lines from 1 and the component from 0, hence the shift by one
 * around its messages. followLines() takes the snapshot that lineNow() and lineThen() translate
 * by, until stopFollowingLines() drops it.
 */
#include "editor/EditorDebugMarks.h"

#include "editor/EditorControl.h"
#include "editor/EditorView.h"
#include "editor/EditorMarkers.h"

#include <algorithm>

using SB = QsciScintillaBase;

namespace {
constexpr int kDebugMargin = EditorMargin::Debug;
constexpr int kBreakpointMarker = EditorMarker::Breakpoint;
constexpr int kArrowMarker = EditorMarker::Arrow;
constexpr int kCurrentLineMarker = EditorMarker::CurrentLine;
constexpr int kFollowedMarker = EditorMarker::FollowedLine;
} // namespace

EditorDebugMarks::EditorDebugMarks(EditorControl *editor) : QObject(editor), m_editor(editor), m_view(editor->view())
{
    m_view->markerDefine(QsciScintilla::Circle, kBreakpointMarker);
    m_view->setMarkerBackgroundColor(QColor(200, 0, 0), kBreakpointMarker);
    m_view->setMarkerForegroundColor(QColor(110, 0, 0), kBreakpointMarker);
    m_view->markerDefine(QsciScintilla::RightArrow, kArrowMarker);
    m_view->setMarkerBackgroundColor(QColor(255, 200, 0), kArrowMarker);
    m_view->setMarkerForegroundColor(QColor(90, 60, 0), kArrowMarker);
    m_view->markerDefine(QsciScintilla::Background, kCurrentLineMarker);
    m_view->setMarkerBackgroundColor(QColor(255, 240, 160), kCurrentLineMarker);
    // Draws nothing: the marker exists for its handle, which tells where its line has gone.
    m_view->markerDefine(QsciScintilla::Invisible, kFollowedMarker);
    m_view->setMarginType(kDebugMargin, QsciScintilla::SymbolMargin);
    // The mask lets just the circle and the arrow into this margin; the tint and the followed
    // lines' marker stay out of it.
    m_view->setMarginMarkerMask(kDebugMargin, (1 << kBreakpointMarker) | (1 << kArrowMarker));
    m_view->setMarginWidth(kDebugMargin, 14);
    m_view->setMarginSensitivity(kDebugMargin, true);
    connect(m_view, &QsciScintilla::marginClicked, this, [this](int margin, int line, Qt::KeyboardModifiers) {
        // The signal carries the margin clicked, so a click in another sensitive margin must not
        // toggle anything.
        if (margin == kDebugMargin)
            toggleBreakpoint(line + 1);
    });
}

bool EditorDebugMarks::hasBreakpoint(int line) const
{
    if (line < 1 || line > m_editor->lineCount())
        return false;
    // The component answers a bit mask with bit n set for marker number n.
    return m_view->send(SB::SCI_MARKERGET, line - 1) & (1 << kBreakpointMarker);
}

void EditorDebugMarks::setBreakpoint(int line, bool on)
{
    // Comparing with the present state keeps a second circle off the line and the signal from
    // being sent when nothing changes.
    if (line < 1 || line > m_editor->lineCount() || hasBreakpoint(line) == on)
        return;
    if (on) {
        m_view->send(SB::SCI_MARKERADD, line - 1, kBreakpointMarker);
    } else {
        // Lines joined by an edit can carry two.
        while (hasBreakpoint(line))
            m_view->send(SB::SCI_MARKERDELETE, line - 1, kBreakpointMarker);
    }
    emit breakpointsChanged();
}

void EditorDebugMarks::toggleBreakpoint(int line) { setBreakpoint(line, !hasBreakpoint(line)); }

QList<int> EditorDebugMarks::breakpointLines() const
{
    QList<int> lines;
    const long mask = 1L << kBreakpointMarker;
    for (long l = m_view->send(SB::SCI_MARKERNEXT, 0, mask); l >= 0; l = m_view->send(SB::SCI_MARKERNEXT, l + 1, mask))
        lines.append(int(l) + 1);
    return lines;
}

void EditorDebugMarks::setCurrentLine(int line)
{
    // The old marks go before the range check, so that 0 or a line outside the text just unmarks.
    m_view->send(SB::SCI_MARKERDELETEALL, kArrowMarker);
    m_view->send(SB::SCI_MARKERDELETEALL, kCurrentLineMarker);
    m_currentHandle = -1;
    if (line < 1 || line > m_editor->lineCount())
        return;
    // The arrow's handle alone is kept: currentLine() needs one, and the tint sits on the same
    // line.
    m_currentHandle = int(m_view->send(SB::SCI_MARKERADD, line - 1, kArrowMarker));
    m_view->send(SB::SCI_MARKERADD, line - 1, kCurrentLineMarker);
    // The caret goes along, so that run to cursor and the status bar start
    // from there; the view scrolls only when the line is not shown.
    m_view->send(SB::SCI_ENSUREVISIBLE, line - 1);
    m_editor->setCaretPosition(BufferCoord{1, line});
    m_view->send(SB::SCI_SCROLLCARET);
}

int EditorDebugMarks::currentLine() const
{
    if (m_currentHandle < 0)
        return 0;
    const long line = m_view->send(SB::SCI_MARKERLINEFROMHANDLE, m_currentHandle);
    return line < 0 ? 0 : int(line) + 1;
}

void EditorDebugMarks::followLines()
{
    stopFollowingLines();
    // Handles are appended in line order, so index i stands for line i + 1 of the text at this
    // moment.
    const int lines = m_editor->lineCount();
    m_lineHandles.reserve(lines);
    for (int l = 0; l < lines; ++l)
        m_lineHandles.append(int(m_view->send(SB::SCI_MARKERADD, l, kFollowedMarker)));
}

void EditorDebugMarks::stopFollowingLines()
{
    if (!m_lineHandles.isEmpty())
        m_view->send(SB::SCI_MARKERDELETEALL, kFollowedMarker);
    m_lineHandles.clear();
}

int EditorDebugMarks::lineThen(int lineNow) const
{
    if (m_lineHandles.isEmpty())
        return lineNow;
    // Lines joined by an edit carry several: the first of them counts.
    for (int i = 0; i < m_lineHandles.size(); ++i) {
        if (m_view->send(SB::SCI_MARKERLINEFROMHANDLE, m_lineHandles.at(i)) == lineNow - 1)
            return i + 1;
    }
    return 0;
}

int EditorDebugMarks::lineNow(int lineThen) const
{
    // Covers the empty list too: while nothing is followed, a line number comes back unchanged.
    if (lineThen < 1 || lineThen > m_lineHandles.size())
        return lineThen;
    const long line = m_view->send(SB::SCI_MARKERLINEFROMHANDLE, m_lineHandles.at(lineThen - 1));
    return line < 0 ? lineThen : int(line) + 1;
}

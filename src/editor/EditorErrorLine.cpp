#include "editor/EditorErrorLine.h"

#include "editor/EditorControl.h"
#include "editor/EditorView.h"
#include "editor/EditorMarkers.h"

#include <algorithm>

using SB = QsciScintillaBase;

namespace {
// No margin shows this marker: it colours the line's background only.
constexpr int kErrorLineMarker = EditorMarker::ErrorLine;
const QColor kErrorLineColour(255, 200, 200);
} // namespace

EditorErrorLine::EditorErrorLine(EditorControl *editor) : QObject(editor), m_editor(editor), m_view(editor->view())
{
    m_view->markerDefine(QsciScintilla::Background, kErrorLineMarker);
    m_view->setMarkerBackgroundColor(kErrorLineColour, kErrorLineMarker);
    // The notes before an edit always reach us (see EditorControl).
    connect(m_view, &QsciScintillaBase::SCN_MODIFIED, this, [this](int position, int type, const char *, int length) {
        if (m_handle >= 0 && (type & (SB::SC_MOD_BEFOREINSERT | SB::SC_MOD_BEFOREDELETE)))
            beforeEdit(position, (type & SB::SC_MOD_BEFOREDELETE) ? length : 0);
    });
}

void EditorErrorLine::show(int line, int byteColumn)
{
    clear();
    const int lines = std::max(1, m_editor->lineCount());
    const int l = std::clamp(line, 1, lines);
    m_handle = int(m_view->send(SB::SCI_MARKERADD, l - 1, kErrorLineMarker));
    m_editor->gotoLineAndCenter(l);
    const long start = m_view->send(SB::SCI_POSITIONFROMLINE, l - 1);
    const long end = m_view->send(SB::SCI_GETLINEENDPOSITION, l - 1);
    long pos = start;
    if (byteColumn > 1) {
        // The editor holds UTF-8: a Latin-1 file's byte is one character here.
        pos = m_editor->fileFormat().latin1 ? m_view->send(SB::SCI_POSITIONRELATIVE, start, byteColumn - 1)
                                            : start + byteColumn - 1;
        pos = std::clamp(pos, start, end);
        if (pos > start && pos < end)
            pos = m_view->send(SB::SCI_POSITIONBEFORE, pos + 1); // not inside a character's bytes
    }
    // The horizontal scroll range grows as lines are drawn, and this one
    // may not have been yet: without room the caret cannot be scrolled to.
    const long lineEnd = m_view->send(SB::SCI_POINTXFROMPOSITION, 0, static_cast<unsigned long>(end))
        + m_view->send(SB::SCI_GETXOFFSET) + m_view->SendScintilla(SB::SCI_TEXTWIDTH, SB::STYLE_DEFAULT, "MM");
    if (lineEnd > m_view->send(SB::SCI_GETSCROLLWIDTH))
        m_view->send(SB::SCI_SETSCROLLWIDTH, static_cast<unsigned long>(lineEnd));
    m_view->send(SB::SCI_SETEMPTYSELECTION, static_cast<unsigned long>(pos));
    m_view->send(SB::SCI_SCROLLCARET);
}

void EditorErrorLine::clear()
{
    if (m_handle >= 0)
        m_view->send(SB::SCI_MARKERDELETEHANDLE, static_cast<unsigned long>(m_handle));
    m_handle = -1;
}

int EditorErrorLine::line() const
{
    if (m_handle < 0)
        return 0;
    const long l = m_view->send(SB::SCI_MARKERLINEFROMHANDLE, static_cast<unsigned long>(m_handle));
    return l < 0 ? 0 : int(l) + 1;
}

void EditorErrorLine::beforeEdit(long position, long length)
{
    const long marked = m_view->send(SB::SCI_MARKERLINEFROMHANDLE, static_cast<unsigned long>(m_handle));
    if (marked < 0) {
        m_handle = -1;
        return;
    }
    const long first = m_view->send(SB::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
    const long last = m_view->send(SB::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position + length));
    // An insert touches one line; a delete every line it spans, but whole
    // lines deleted above the mark only move it.
    const long lineStart = m_view->send(SB::SCI_POSITIONFROMLINE, static_cast<unsigned long>(marked));
    const bool linesAbove = first < marked && position + length == lineStart
                            && position == m_view->send(SB::SCI_POSITIONFROMLINE, static_cast<unsigned long>(first));
    if (first <= marked && marked <= last && !linesAbove)
        clear();
}

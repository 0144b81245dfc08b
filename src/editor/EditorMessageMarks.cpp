/*
 * Puts the compiler's messages into the editor as component markers and keeps a tool tip for each.
 * add() stores the handle the component returns beside the text, not a line number, since edits
 * move the marker; toolTip() therefore asks where each handle's marker stands now. linesMarked()
 * also reads the component's present state, while clear() drops markers and notes together.
 * Callers count lines from 1 and the component from 0, so the methods convert at every crossing.
 */
#include "editor/EditorMessageMarks.h"

#include "editor/EditorControl.h"
#include "editor/EditorMarkers.h"
#include "editor/EditorView.h"

#include <QImage>
#include <QPainter>
#include <QStringList>
#include <algorithm>

using SB = QsciScintillaBase;

namespace {
// An error's mark: a red square with a white cross. A breakpoint is a red
// dot, and the two must not be taken for each other.
QImage errorMarkImage()
{
    QImage image(12, 12, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(120, 0, 0));
    p.setBrush(QColor(220, 0, 0));
    p.drawRoundedRect(QRectF(0.5, 0.5, 11, 11), 2, 2);
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(QPointF(3.5, 3.5), QPointF(8.5, 8.5));
    p.drawLine(QPointF(8.5, 3.5), QPointF(3.5, 8.5));
    return image;
}

// One bit per marker number: 0, 1 and 2 give 7. The message margin draws only markers in this
// mask, which keeps breakpoints and the arrow out of it.
constexpr int kMarkerMask = (1 << EditorMarker::Error) | (1 << EditorMarker::Warning) | (1 << EditorMarker::Hint);

int markerOf(EditorMessageMarks::Kind kind)
{
    switch (kind) {
    case EditorMessageMarks::Kind::Error: return EditorMarker::Error;
    case EditorMessageMarks::Kind::Warning: return EditorMarker::Warning;
    case EditorMessageMarks::Kind::Hint: return EditorMarker::Hint;
    }
    return EditorMarker::Error;
}
} // namespace

EditorMessageMarks::EditorMessageMarks(EditorControl *editor)
    : QObject(editor), m_editor(editor), m_view(editor->view())
{
    // Drawn in their own margin, there with or without marks: the text
    // does not move sideways as marks come and go.
    updateMarginWidth();
    m_view->markerDefine(errorMarkImage(), EditorMarker::Error);
    m_view->markerDefine(QsciScintilla::RightTriangle, EditorMarker::Warning);
    m_view->setMarkerBackgroundColor(QColor(240, 160, 0), EditorMarker::Warning);
    m_view->setMarkerForegroundColor(QColor(140, 80, 0), EditorMarker::Warning);
    m_view->markerDefine(QsciScintilla::SmallRectangle, EditorMarker::Hint);
    m_view->setMarkerBackgroundColor(QColor(40, 110, 220), EditorMarker::Hint);
    m_view->setMarkerForegroundColor(QColor(20, 60, 140), EditorMarker::Hint);
    m_view->setMarginMarkerMask(EditorMargin::Messages, kMarkerMask);
    m_view->setMarginSensitivity(EditorMargin::Messages, false);
    // The margin is as wide as a line is high, which follows the zoom and the font.
    connect(m_view, &QsciScintillaBase::SCN_ZOOM, this, &EditorMessageMarks::updateMarginWidth);
    connect(m_editor, &EditorControl::highlighterChanged, this, &EditorMessageMarks::updateMarginWidth);
}

void EditorMessageMarks::updateMarginWidth()
{
    // Never narrower than the 12 pixel error image: a line height of 18 gives 18, one of 9 gives
    // 12.
    m_view->setMarginWidth(EditorMargin::Messages, std::max(m_editor->lineHeight(), 12));
}

void EditorMessageMarks::add(int line, Kind kind, const QString &toolTip)
{
    if (line < 1 || line > m_editor->lineCount())
        return;
    // The handle names this one marker, even when several share a line; -1 means none was added,
    // and then no note is kept.
    const int handle = int(m_view->send(SB::SCI_MARKERADD, line - 1, markerOf(kind)));
    if (handle < 0)
        return;
    m_notes.push_back(Note{handle, toolTip});
}

void EditorMessageMarks::clear()
{
    // Deleted number by number, because passing -1 would remove the debugger's markers as well.
    for (int marker : {EditorMarker::Error, EditorMarker::Warning, EditorMarker::Hint})
        m_view->send(SB::SCI_MARKERDELETEALL, marker);
    m_notes.clear();
}

QList<int> EditorMessageMarks::linesMarked(Kind kind) const
{
    QList<int> lines;
    const long mask = 1L << markerOf(kind);
    for (long l = m_view->send(SB::SCI_MARKERNEXT, 0, mask); l >= 0; l = m_view->send(SB::SCI_MARKERNEXT, l + 1, mask))
        lines.append(int(l) + 1);
    return lines;
}

QString EditorMessageMarks::toolTip(int line) const
{
    QStringList texts;
    // Tips come in the order they were added. A handle whose marker is gone yields -1, which
    // matches no line from 1 up.
    for (const Note &note : m_notes)
        if (m_view->send(SB::SCI_MARKERLINEFROMHANDLE, note.handle) == line - 1)
            texts.append(note.toolTip);
    return texts.join(QLatin1Char('\n'));
}

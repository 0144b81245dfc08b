#include "editor/EditorControl.h"

#include "editor/EditorBlockMatch.h"
#include "editor/EditorCompletion.h"
#include "editor/EditorTemplates.h"
#include "editor/EditorDebugMarks.h"
#include "editor/EditorErrorLine.h"
#include "editor/EditorFolding.h"
#include "editor/EditorIndenter.h"
#include "editor/EditorMessageMarks.h"
#include "editor/EditorView.h"
#include "editor/EditorMarkers.h"
#include "editor/EditorZoom.h"
#include "editor/Highlighter.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qscilexer.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QVBoxLayout>

#include <algorithm>

using SB = QsciScintillaBase;

namespace {
// Whether the clipboard holds text, kept current from the clipboard's change
// signal: asking the clipboard itself at every idle update would cost a round
// trip to the window system each time.
bool clipboardHasText()
{
    static bool hooked = false;
    static bool hasText = false;
    if (!hooked) {
        hooked = true;
        QClipboard *cb = QApplication::clipboard();
        auto refresh = [cb] {
            const QMimeData *md = cb->mimeData();
            hasText = md && md->hasText();
        };
        refresh();
        QObject::connect(cb, &QClipboard::dataChanged, cb, refresh);
    }
    return hasText;
}

// Room kept free after a file's text when it is loaded: the first edits need
// no growth, which would copy the whole text.
constexpr uintptr_t kLoadSlack = 4096;

// The component binds keys in Qt's combined form (key and modifiers).
int keyCode(const QKeySequence &k) { return k.isEmpty() ? 0 : k[0].toCombined(); }
} // namespace

// --- EditorControl ----------------------------------------------------------

namespace {
void updateCaretBlink(EditorView *view)
{
    // Each blink repaints the caret's line, which costs time growing with
    // the line's length: on a very long line the caret stays lit, so an
    // idle editor costs nothing whatever it holds.
    constexpr long kLongLine = 16 * 1024; // bytes
    static const long normalPeriod = view->send(SB::SCI_GETCARETPERIOD);
    const long line = view->send(SB::SCI_LINEFROMPOSITION, view->send(SB::SCI_GETCURRENTPOS));
    const long period = view->send(SB::SCI_LINELENGTH, line) > kLongLine ? 0 : normalPeriod;
    if (view->send(SB::SCI_GETCARETPERIOD) != period)
        view->send(SB::SCI_SETCARETPERIOD, period);
}
} // namespace

EditorControl::EditorControl(QWidget *parent) : QWidget(parent), m_view(new EditorView(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    setFocusProxy(m_view);
    setFocusPolicy(Qt::StrongFocus);

    m_view->setUtf8(true);
    m_view->setEolMode(QsciScintilla::EolUnix);
    m_view->setMarginLineNumbers(EditorMargin::LineNumbers, true);
    m_view->setMarginType(EditorMargin::LineNumbers, QsciScintilla::NumberMargin);
    // The horizontal scroll range follows the longest line shown.
    m_view->send(SB::SCI_SETSCROLLWIDTH, 1);
    m_view->send(SB::SCI_SETSCROLLWIDTHTRACKING, 1);
    updateGutterWidth();

    EditorView::installPlainAccessible();
    // Only the notes before an edit reach us: the component's handling of
    // the notes after it is the costly part (see plainEditorAccessible).
    if (!QAccessible::isActive())
        m_view->send(SB::SCI_SETMODEVENTMASK, SB::SC_MOD_BEFOREINSERT | SB::SC_MOD_BEFOREDELETE);
    connect(m_view, &QsciScintillaBase::SCN_MODIFIED, this, [this](int, int type) {
        if (type & (SB::SC_MOD_BEFOREINSERT | SB::SC_MOD_BEFOREDELETE))
            noteChange();
    });
    connect(m_view, &QsciScintilla::selectionChanged, this, [this] { emit statusChanged(StatusChange::Selection); });
    connect(m_view, &QsciScintilla::modificationChanged, this,
            [this](bool) { emit statusChanged(StatusChange::Modified); });
    connect(m_view, &QsciScintilla::cursorPositionChanged, this, [this](int, int) {
        updateCaretBlink(m_view);
        emit statusChanged(StatusChange::Caret);
    });
    // Margins measured in text sizes follow the zoom.
    connect(m_view, &QsciScintillaBase::SCN_ZOOM, this, [this] {
        m_gutterDigits = 0;
        updateGutterWidth();
    });

    m_zoom = new EditorZoom(this);
    m_indenter = new EditorIndenter(this);
    m_blockMatch = new EditorBlockMatch(this);
    m_folding = new EditorFolding(this);
    m_templates = new EditorTemplates(this);
    m_completion = new EditorCompletion(this);
    m_debugMarks = new EditorDebugMarks(this);
    m_errorLine = new EditorErrorLine(this);
    m_messageMarks = new EditorMessageMarks(this);
}

// The view outlives this part of the control while QWidget's destructor
// takes the focus away from it: its events must no longer reach us.
EditorControl::~EditorControl() { m_view->detachOwner(); }

void EditorControl::noteChange()
{
    ++m_textGeneration;
    m_changePending = true;
    // Changes made outside the control's own operations and events are
    // reported from the event loop, before the next idle update.
    if (!m_flushQueued) {
        m_flushQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_flushQueued = false;
                flushChange();
            },
            Qt::QueuedConnection);
    }
}

void EditorControl::flushChange()
{
    ++m_textGeneration;
    if (!m_changePending)
        return;
    m_changePending = false;
    updateCaretBlink(m_view);
    updateGutterWidth();
    emit changed();
}

void EditorControl::updateGutterWidth()
{
    int digits = 1;
    for (int n = lineCount(); n >= 10; n /= 10)
        ++digits;
    digits = std::max(digits, 3);
    if (digits == m_gutterDigits)
        return;
    m_gutterDigits = digits;
    m_view->setMarginWidth(EditorMargin::LineNumbers, QString(digits + 1, QLatin1Char('9')));
}

// Lines ----------------------------------------------------------------------

void EditorControl::loadText(const QByteArray &utf8, const TextFileFormat &format, const QStringList &headLines)
{
    setFileFormat(format);
    // Lines put on top go in first: inserted afterwards, they would move
    // the whole text in the component's buffer.
    const char *eol = format.crlf ? "\r\n" : format.cr ? "\r" : "\n";
    QByteArray head;
    for (const QString &line : headLines)
        head += line.toUtf8() + eol;
    // A load is no step to undo: nothing of the old or new text is copied
    // into the undo history. The buffer takes the text's size at once, as
    // each growth copies it all.
    // (The component fills what it allocates with zeros there and then, so
    // its buffers cannot be marked for huge pages before they are touched;
    // readTextFile marks the block the file is read into.)
    m_markedModified = false;
    m_view->send(SB::SCI_SETUNDOCOLLECTION, 0);
    m_view->send(SB::SCI_CLEARALL);
    m_view->send(SB::SCI_ALLOCATE, uintptr_t(head.size() + utf8.size()) + kLoadSlack);
    // Appending by length keeps NUL bytes, which a terminated string would cut.
    m_view->sendText(SB::SCI_APPENDTEXT, uintptr_t(head.size()), head.constData());
    m_view->sendText(SB::SCI_APPENDTEXT, uintptr_t(utf8.size()), utf8.constData());
    m_view->send(SB::SCI_SETUNDOCOLLECTION, 1);
    m_view->send(SB::SCI_EMPTYUNDOBUFFER);
    m_view->send(SB::SCI_SETSAVEPOINT);
    m_view->send(SB::SCI_GOTOPOS, 0);
    // The whole text was replaced (even by an equal one): one change report.
    m_changePending = true;
    flushChange();
    emit statusChanged(StatusChange::All);
    // Once the window is laid out, before its first paint.
    QMetaObject::invokeMethod(this, [this] { fitScrollWidthToShownLines(); }, Qt::QueuedConnection);
}

void EditorControl::fitScrollWidthToShownLines()
{
    // The component widens its horizontal scroll range to the longest line
    // it painted, 50 ms after the paint; when that brings the scroll bar,
    // the view shrinks and is painted again. The lines about to be shown
    // are measured now: the same range, with the first paint.
    if (!m_view->isVisible())
        return;
    const long first = m_view->send(SB::SCI_GETFIRSTVISIBLELINE);
    const long shown = m_view->send(SB::SCI_LINESONSCREEN) + 1; // the last one partly
    const long lines = m_view->send(SB::SCI_GETLINECOUNT);
    long widest = m_view->send(SB::SCI_GETSCROLLWIDTH);
    for (long visible = first; visible < first + shown; ++visible) {
        const long line = m_view->send(SB::SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(visible));
        if (line >= lines)
            break;
        const long start = m_view->send(SB::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
        const long end = m_view->send(SB::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
        widest = std::max(widest, m_view->send(SB::SCI_POINTXFROMPOSITION, 0, end)
                                      - m_view->send(SB::SCI_POINTXFROMPOSITION, 0, start));
    }
    if (widest != m_view->send(SB::SCI_GETSCROLLWIDTH))
        m_view->send(SB::SCI_SETSCROLLWIDTH, static_cast<unsigned long>(widest));
}

QByteArray EditorControl::textBytes() const
{
    const long len = m_view->send(SB::SCI_GETLENGTH);
    return QByteArray(m_view->characters(), len);
}

void EditorControl::restoreText(const QByteArray &bytes, const TextFileFormat &format)
{
    setFileFormat(format);
    m_markedModified = false;
    m_view->send(SB::SCI_CLEARALL);
    m_view->send(SB::SCI_EMPTYUNDOBUFFER);
    // The save point is left on an undone step: once the text goes in after
    // it, no undo or redo reaches it, and the page stays modified until saved.
    m_view->sendText(SB::SCI_APPENDTEXT, 1, "x");
    m_view->send(SB::SCI_SETSAVEPOINT);
    m_view->send(SB::SCI_UNDO);
    m_view->sendText(SB::SCI_APPENDTEXT, uintptr_t(bytes.size()), bytes.constData());
    m_view->send(SB::SCI_GOTOPOS, 0);
    m_changePending = true;
    flushChange();
    emit statusChanged(StatusChange::All);
}

QByteArray EditorControl::bytes() const
{
    const long len = m_view->send(SB::SCI_GETLENGTH);
    return QByteArray::fromRawData(m_view->characters(), len);
}

void EditorControl::setFileFormat(const TextFileFormat &format)
{
    m_format = format;
    m_view->setEolMode(format.crlf ? QsciScintilla::EolWindows
                       : format.cr ? QsciScintilla::EolMac
                                   : QsciScintilla::EolUnix);
}

void EditorControl::clearLines()
{
    m_format = TextFileFormat();
    m_markedModified = false;
    m_view->setEolMode(QsciScintilla::EolUnix);
    m_view->send(SB::SCI_CLEARALL);
    m_view->send(SB::SCI_EMPTYUNDOBUFFER);
    m_view->send(SB::SCI_SETSAVEPOINT);
    m_changePending = true;
    flushChange();
    emit statusChanged(StatusChange::All);
}

int EditorControl::lineCount() const { return int(m_view->send(SB::SCI_GETLINECOUNT)); }

QString EditorControl::line(int index) const
{
    if (index < 0 || index >= lineCount())
        return QString();
    const long start = m_view->send(SB::SCI_POSITIONFROMLINE, index);
    const long end = m_view->send(SB::SCI_GETLINEENDPOSITION, index);
    // Copied out as a range: asking for all characters as one block would
    // move the component's gap, i.e. copy the whole text, to read one line.
    QByteArray bytes(end - start + 1, Qt::Uninitialized);
    m_view->SendScintilla(SB::SCI_GETTEXTRANGE, start, end, bytes.data());
    return QString::fromUtf8(bytes.constData(), end - start);
}

QString EditorControl::text() const { return m_view->text(); }

void EditorControl::setText(const QString &text)
{
    m_view->setText(text);
    flushChange();
}

bool EditorControl::isTextEmpty() const
{
    // A line break takes one or two bytes: a longer text holds a character
    // (the usual case, told at once). Otherwise the text is mostly line
    // breaks, and its bytes tell.
    if (m_view->send(SB::SCI_GETLENGTH) > 2L * (lineCount() - 1))
        return false;
    const QByteArray text = bytes();
    return std::all_of(text.cbegin(), text.cend(), [](char c) { return c == '\r' || c == '\n'; });
}

// Positions ------------------------------------------------------------------

int EditorControl::positionOf(BufferCoord pos) const
{
    const int lines = lineCount();
    const int line = std::clamp(pos.line, 1, std::max(1, lines)) - 1;
    const long start = m_view->send(SB::SCI_POSITIONFROMLINE, line);
    const long end = m_view->send(SB::SCI_GETLINEENDPOSITION, line);
    if (pos.column <= 1)
        return int(start);
    long p = m_view->send(SB::SCI_POSITIONRELATIVE, start, pos.column - 1);
    if (p == 0)
        p = end; // past the end of the text (a move of at least one character)
    return int(std::min(p, end));
}

BufferCoord EditorControl::coordOf(int position) const
{
    const long line = m_view->send(SB::SCI_LINEFROMPOSITION, position);
    const long start = m_view->send(SB::SCI_POSITIONFROMLINE, line);
    const long chars = m_view->send(SB::SCI_COUNTCHARACTERS, start, position);
    return BufferCoord{int(chars) + 1, int(line) + 1};
}

BufferCoord EditorControl::caretPosition() const
{
    // Asked at every idle moment: counting the characters before the caret
    // costs time growing with the line, so the answer is kept until the
    // caret or the text changes.
    const long pos = m_view->send(SB::SCI_GETCURRENTPOS);
    const long length = m_view->send(SB::SCI_GETLENGTH);
    if (pos != m_caretCache.position || length != m_caretCache.length || m_textGeneration != m_caretCache.generation) {
        m_caretCache.position = pos;
        m_caretCache.length = length;
        m_caretCache.generation = m_textGeneration;
        m_caretCache.coord = coordOf(int(pos));
    }
    return m_caretCache.coord;
}

void EditorControl::setCaretPosition(BufferCoord pos) { m_view->send(SB::SCI_GOTOPOS, positionOf(pos)); }

BufferCoord EditorControl::blockBegin() const { return coordOf(int(m_view->send(SB::SCI_GETSELECTIONSTART))); }

BufferCoord EditorControl::blockEnd() const { return coordOf(int(m_view->send(SB::SCI_GETSELECTIONEND))); }

void EditorControl::setBlockBegin(BufferCoord pos)
{
    // The block keeps its end unless the new begin lies behind it, in which
    // case the block collapses there.
    const int p = positionOf(pos);
    int end = int(m_view->send(SB::SCI_GETSELECTIONEND));
    if (end < p)
        end = p;
    m_view->send(SB::SCI_SETSEL, p, end);
}

void EditorControl::setBlockEnd(BufferCoord pos)
{
    const int p = positionOf(pos);
    int begin = int(m_view->send(SB::SCI_GETSELECTIONSTART));
    if (begin > p)
        begin = p;
    m_view->send(SB::SCI_SETSEL, begin, p);
}

bool EditorControl::hasSelection() const
{
    return m_view->send(SB::SCI_GETSELECTIONSTART) != m_view->send(SB::SCI_GETSELECTIONEND);
}

QString EditorControl::selectedText() const { return m_view->selectedText(); }

void EditorControl::replaceSelection(const QString &text)
{
    m_view->replaceSelectedText(text);
    flushChange();
}

void EditorControl::setCaretAndSelection(BufferCoord caret, BufferCoord blockBegin, BufferCoord blockEnd)
{
    const int c = positionOf(caret);
    const int b = positionOf(blockBegin);
    const int e = positionOf(blockEnd);
    // The caret is one end of the selection; the anchor is the other.
    const int anchor = (c == b) ? e : b;
    m_view->send(SB::SCI_SETSEL, anchor, c);
}

void EditorControl::gotoLineAndCenter(int line)
{
    const int lines = lineCount();
    const int l = std::clamp(line, 1, std::max(1, lines)) - 1;
    // Folded and wrapped lines make the view's line numbers differ from
    // the text's: the first line shown is counted in the view's.
    m_view->send(SB::SCI_ENSUREVISIBLE, l);
    m_view->send(SB::SCI_GOTOLINE, l);
    const long onScreen = m_view->send(SB::SCI_LINESONSCREEN);
    const long shown = m_view->send(SB::SCI_VISIBLEFROMDOCLINE, l);
    m_view->send(SB::SCI_SETFIRSTVISIBLELINE, std::max(0L, shown - onScreen / 2));
}

QColor EditorControl::selectedColorBackground() const { return m_selectionColor; }

void EditorControl::setSelectedColorBackground(const QColor &color)
{
    // Pages set it at every key: the component takes any new colour as a
    // change of the whole view's style and lays out and repaints every line.
    if (color == m_selectionColor)
        return;
    m_selectionColor = color;
    m_view->setSelectionBackgroundColor(color);
}

// States -------------------------------------------------------------------

bool EditorControl::isModified() const { return m_markedModified || m_view->isModified(); }

void EditorControl::setModified(bool value)
{
    // The component can only be told that its text is saved; a text marked
    // modified stays so, undo or not, until it is saved or replaced.
    const bool was = isModified();
    m_markedModified = value;
    if (!value)
        m_view->send(SB::SCI_SETSAVEPOINT);
    if (isModified() != was)
        emit statusChanged(StatusChange::Modified);
}

bool EditorControl::isReadOnly() const { return m_view->isReadOnly(); }

void EditorControl::setReadOnly(bool value)
{
    if (value == isReadOnly())
        return;
    m_view->setReadOnly(value);
    emit statusChanged(StatusChange::ReadOnly);
}

bool EditorControl::isInsertMode() const { return !m_view->overwriteMode(); }

void EditorControl::setInsertMode(bool value)
{
    m_view->setOverwriteMode(!value);
    emit statusChanged(StatusChange::InsertMode);
}

bool EditorControl::canUndo() const { return m_view->isUndoAvailable(); }
bool EditorControl::canRedo() const { return m_view->isRedoAvailable(); }
bool EditorControl::canPaste() const { return !isReadOnly() && clipboardHasText(); }
void EditorControl::undo()
{
    if (!canUndo())
        return;
    m_view->withoutChangeNotices([this] { m_view->undo(); });
    m_changePending = true;
    flushChange();
}

void EditorControl::redo()
{
    if (!canRedo())
        return;
    m_view->withoutChangeNotices([this] { m_view->redo(); });
    m_changePending = true;
    flushChange();
}

void EditorControl::cutToClipboard()
{
    m_view->cut();
    flushChange();
}
void EditorControl::copyToClipboard() { m_view->copy(); }
void EditorControl::pasteFromClipboard()
{
    m_view->paste();
    flushChange();
}
void EditorControl::selectAll() { m_view->selectAll(true); }

// Appearance ---------------------------------------------------------------

void EditorControl::setHighlighter(const Highlighter *highlighter)
{
    if (highlighter == m_highlighter && (highlighter == nullptr) == (m_view->lexer() == nullptr))
        return;
    m_highlighter = highlighter;
    QsciLexer *old = m_view->lexer();
    if (highlighter) {
        m_view->setLexer(highlighter->createLexer(m_view, m_font));
    } else {
        m_view->setLexer(nullptr);
        m_view->setFont(m_font);
    }
    delete old;
    // The lexer resets the margin's font and the selection colour.
    m_view->setMarginsFont(m_gutterFont);
    if (m_selectionColor.isValid())
        m_view->setSelectionBackgroundColor(m_selectionColor);
    m_gutterDigits = 0;
    updateGutterWidth();
    emit highlighterChanged();
}

void EditorControl::setEditorFont(const QFont &font)
{
    m_font = font;
    m_view->setFont(font);
    if (QsciLexer *l = m_view->lexer())
        l->setFont(font, -1);
}

void EditorControl::setGutterFont(const QFont &font)
{
    m_gutterFont = font;
    m_view->setMarginsFont(font);
    m_gutterDigits = 0;
    updateGutterWidth();
}

int EditorControl::tabWidth() const { return m_view->tabWidth(); }

void EditorControl::setPopupMenu(QMenu *menu)
{
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, menu,
            [this, menu](const QPoint &pos) { menu->exec(m_view->mapToGlobal(pos)); });
}

void EditorControl::removeKeyBinding(const QKeySequence &key)
{
    const int code = keyCode(key);
    for (QsciCommand *cmd : m_view->standardCommands()->commands()) {
        if (cmd->key() == code)
            cmd->setKey(0);
        if (cmd->alternateKey() == code)
            cmd->setAlternateKey(0);
    }
}

void EditorControl::setActionKeys(const QList<QKeySequence> &keys)
{
    m_view->setActionKeys(keys);
    for (const QKeySequence &k : keys)
        removeKeyBinding(k);
}

void EditorControl::ensureFileColumnVisible(int line, int byteColumn)
{
    if (line < 1 || line > lineCount() || byteColumn < 1)
        return;
    const long start = m_view->send(SB::SCI_POSITIONFROMLINE, line - 1);
    const long end = m_view->send(SB::SCI_GETLINEENDPOSITION, line - 1);
    // The editor holds UTF-8: a Latin-1 file's byte is one character here.
    long pos = m_format.latin1 ? positionOf(BufferCoord{byteColumn, line}) : std::min(start + byteColumn - 1, end);
    pos = m_view->send(SB::SCI_POSITIONBEFORE, pos + 1); // not inside a character's bytes
    // Only the column itself: a range from the line's start keeps the
    // line's start in view and so column 1 when the line is long.
    m_view->send(SB::SCI_SCROLLRANGE, pos, pos);
}

// Geometry -------------------------------------------------------------------

QPoint EditorControl::bufferToScreen(BufferCoord pos) const
{
    const int p = positionOf(pos);
    const int x = int(m_view->send(SB::SCI_POINTXFROMPOSITION, 0, p));
    const int y = int(m_view->send(SB::SCI_POINTYFROMPOSITION, 0, p));
    return m_view->viewport()->mapToGlobal(QPoint(x, y));
}

int EditorControl::lineHeight() const { return int(m_view->send(SB::SCI_TEXTHEIGHT, 0)); }

QWidget *EditorControl::textArea() const { return m_view->viewport(); }

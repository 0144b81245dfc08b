/*
 * Turns calls in character columns and lines counted from 1 into messages to a Scintilla view,
 * which holds UTF-8 and counts bytes from 0; positionOf and coordOf convert between the two. Edits
 * are noted before they happen, and flushChange reports them with one Change signal when the
 * operation is over, or from the event loop if they came from elsewhere. Operations that hold back
 * the view's notices, such as Undo, set the pending flag themselves before flushing. Loading and
 * clearing also empty the undo history and set the save point, so the new text counts as
 * unmodified.
 */
#include "platform/EditorControl.h"

#include "platform/EditorView.h"
#include "platform/Highlighter.h"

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
        // Both variables are static because the lambda below still writes hasText long after this
        // call has returned.
        hooked = true;
        QClipboard *cb = QApplication::clipboard();
        auto refresh = [cb] {
            const QMimeData *md = cb->mimeData();
            hasText = md && md->hasText();
        };
        // The signal tells only of later changes, so the present content is read once here.
        refresh();
        QObject::connect(cb, &QClipboard::dataChanged, cb, refresh);
    }
    return hasText;
}

// The component binds keys in Qt's combined form (key and modifiers).
int keyCode(const QKeySequence &k)
{
    // Only the first key of a sequence counts. An empty sequence gives 0, which stands for no key.
    return k.isEmpty() ? 0 : k[0].toCombined();
}
} // namespace

// --- EditorControl ----------------------------------------------------------

EditorControl::EditorControl(QWidget *parent) : QWidget(parent), fView(new EditorView(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fView);
    // Focus given to this control goes on to the view, which takes the typing.
    setFocusProxy(fView);
    setFocusPolicy(Qt::StrongFocus);

    fView->setUtf8(true);
    fView->setEolMode(QsciScintilla::EolUnix);
    fView->setMarginLineNumbers(0, true);
    fView->setMarginType(0, QsciScintilla::NumberMargin);
    fView->setMarginWidth(1, 0);
    fView->setAutoIndent(true);
    fView->setTabWidth(8);
    // The horizontal scroll range follows the longest line shown.
    fView->send(SB::SCI_SETSCROLLWIDTH, 1);
    // Tracking widens the range but never narrows it, hence the start at 1.
    fView->send(SB::SCI_SETSCROLLWIDTHTRACKING, 1);
    updateGutterWidth();

    EditorView::InstallPlainAccessible();
    // Only the notes before an edit reach us: the component's handling of
    // the notes after it is the costly part (see plainEditorAccessible).
    if (!QAccessible::isActive())
        fView->send(SB::SCI_SETMODEVENTMASK, SB::SC_MOD_BEFOREINSERT | SB::SC_MOD_BEFOREDELETE);
    // The type is tested although the mask above narrows it: with accessibility active the mask is
    // left alone and other notices arrive too.
    connect(fView, &QsciScintillaBase::SCN_MODIFIED, this, [this](int, int type) {
        if (type & (SB::SC_MOD_BEFOREINSERT | SB::SC_MOD_BEFOREDELETE))
            noteChange();
    });
    connect(fView, &QsciScintilla::selectionChanged, this,
            [this] { emit StatusChanged(StatusChange::Selection); });
    connect(fView, &QsciScintilla::modificationChanged, this,
            [this](bool) { emit StatusChanged(StatusChange::Modified); });
    connect(fView, &QsciScintilla::cursorPositionChanged, this,
            [this](int, int) { emit StatusChanged(StatusChange::Caret); });
}

EditorControl::~EditorControl() = default;

void EditorControl::noteChange()
{
    fChangePending = true;
    // Changes made outside the control's own operations and events are
    // reported from the event loop, before the next idle update.
    if (!fFlushQueued) {
        // At most one call waits in the queue, however many edits come before it runs. If an
        // operation has flushed by then, the queued call finds nothing pending and emits nothing.
        fFlushQueued = true;
        QMetaObject::invokeMethod(this, [this] {
            fFlushQueued = false;
            flushChange();
        }, Qt::QueuedConnection);
    }
}

void EditorControl::flushChange()
{
    if (!fChangePending)
        return;
    // Cleared before the signal goes out: a listener that edits the text sets the flag again, and
    // that change is not lost.
    fChangePending = false;
    updateGutterWidth();
    emit Change();
}

void EditorControl::updateGutterWidth()
{
    // Counts decimal digits, with at least 3 as the result: 57 lines give 3 and 1234 lines give 4.
    // The margin is then made as wide as one digit more, so 1234 lines get the width of "99999".
    int digits = 1;
    for (int n = LineCount(); n >= 10; n /= 10)
        ++digits;
    digits = std::max(digits, 3);
    if (digits == fGutterDigits)
        return;
    // The last digit count is kept so that the margin is measured again only when it changes.
    // Callers that change the font set it to 0 first, a count that never occurs.
    fGutterDigits = digits;
    fView->setMarginWidth(0, QString(digits + 1, QLatin1Char('9')));
}

// Lines ----------------------------------------------------------------------

bool EditorControl::LoadFromFile(const QString &fileName, QString &error)
{
    QByteArray utf8;
    TextFileFormat format;
    // The file is read into locals, so a failure leaves the present text and format as they were.
    if (!ReadTextFile(fileName, utf8, format, error))
        return false;
    // Kept for SaveToFile, which writes the text back in this format.
    fFormat = format;
    fView->setEolMode(format.crlf ? QsciScintilla::EolWindows
                      : format.cr ? QsciScintilla::EolMac
                                  : QsciScintilla::EolUnix);
    fView->send(SB::SCI_CLEARALL);
    // Appending by length keeps NUL bytes, which a terminated string would cut.
    fView->send(SB::SCI_APPENDTEXT, utf8.size(), reinterpret_cast<long>(utf8.constData()));
    // The history must be emptied after the text is in, or Undo could take the loaded text away
    // again.
    fView->send(SB::SCI_EMPTYUNDOBUFFER);
    fView->send(SB::SCI_SETSAVEPOINT);
    fView->send(SB::SCI_GOTOPOS, 0);
    // The whole text was replaced (even by an equal one): one change report.
    fChangePending = true;
    flushChange();
    emit StatusChanged(StatusChange::All);
    return true;
}

bool EditorControl::SaveToFile(const QString &fileName, QString &error)
{
    const long len = fView->send(SB::SCI_GETLENGTH);
    // The pointer leads into the component's own buffer and the byte array below wraps it without
    // a copy. The text must therefore not change before WriteTextFile returns.
    const char *data = reinterpret_cast<const char *>(fView->send(SB::SCI_GETCHARACTERPOINTER));
    const QByteArray utf8 = QByteArray::fromRawData(data, int(len));
    return WriteTextFile(fileName, utf8, fFormat, error);
}

void EditorControl::ClearLines()
{
    // The format of a file loaded earlier no longer applies; the next save uses the defaults.
    fFormat = TextFileFormat();
    fView->setEolMode(QsciScintilla::EolUnix);
    fView->send(SB::SCI_CLEARALL);
    fView->send(SB::SCI_EMPTYUNDOBUFFER);
    fView->send(SB::SCI_SETSAVEPOINT);
    fChangePending = true;
    flushChange();
    emit StatusChanged(StatusChange::All);
}

int EditorControl::LineCount() const
{
    return int(fView->send(SB::SCI_GETLINECOUNT));
}

QString EditorControl::Line(int index) const
{
    if (index < 0 || index >= LineCount())
        return QString();
    const long start = fView->send(SB::SCI_POSITIONFROMLINE, index);
    const long end = fView->send(SB::SCI_GETLINEENDPOSITION, index);
    // This too points into the component's buffer and holds only until the text changes; fromUtf8
    // copies it at once.
    const char *data = reinterpret_cast<const char *>(fView->send(SB::SCI_GETRANGEPOINTER, start, end - start));
    return QString::fromUtf8(data, int(end - start));
}

void EditorControl::InsertLineUnrecorded(int index, const QString &text)
{
    // Read before the insertion, which would itself mark the text as modified.
    const bool wasModified = Modified();
    const int lines = LineCount();
    const QsciScintilla::EolMode mode = fView->eolMode();
    const QString eol = mode == QsciScintilla::EolWindows ? QStringLiteral("\r\n")
                        : mode == QsciScintilla::EolMac   ? QStringLiteral("\r")
                                                          : QStringLiteral("\n");
    QByteArray bytes;
    long pos;
    // Before an existing line the break follows the new text; at the end it must come first, since
    // the last line has none. With lines "a" and "b", inserting "x" at index 1 gives a, x, b, and
    // at index 2 gives a, b, x.
    if (index < lines) {
        pos = fView->send(SB::SCI_POSITIONFROMLINE, index);
        bytes = (text + eol).toUtf8();
    } else {
        pos = fView->send(SB::SCI_GETLENGTH);
        bytes = (eol + text).toUtf8();
    }
    // Undo steps recorded earlier would keep their old byte positions and no longer fit the text,
    // so the history should be empty when this is called.
    fView->send(SB::SCI_SETUNDOCOLLECTION, 0);
    fView->send(SB::SCI_INSERTTEXT, pos, reinterpret_cast<long>(bytes.constData()));
    fView->send(SB::SCI_SETUNDOCOLLECTION, 1);
    if (!wasModified)
        fView->send(SB::SCI_SETSAVEPOINT);
    flushChange();
}

QString EditorControl::Text() const
{
    return fView->text();
}

void EditorControl::SetText(const QString &text)
{
    fView->setText(text);
    flushChange();
}

bool EditorControl::IsTextEmpty() const
{
    for (int line = LineCount() - 1; line >= 0; --line) {
        if (fView->send(SB::SCI_GETLINEENDPOSITION, line) > fView->send(SB::SCI_POSITIONFROMLINE, line))
            return false;
    }
    return true;
}

// Positions ------------------------------------------------------------------

int EditorControl::positionOf(BufferCoord pos) const
{
    // A line out of range becomes the nearest one, and a column is cut to the line's ends. If the
    // line "äb" starts at byte 10, column 2 is byte 12, because "ä" takes two bytes, and column 9
    // is cut to the line's end, byte 13.
    const int lines = LineCount();
    const int line = std::clamp(pos.Line, 1, std::max(1, lines)) - 1;
    const long start = fView->send(SB::SCI_POSITIONFROMLINE, line);
    const long end = fView->send(SB::SCI_GETLINEENDPOSITION, line);
    if (pos.Char <= 1)
        return int(start);
    // This counts on across line breaks, so the result can lie in a later line; the minimum below
    // brings it back.
    long p = fView->send(SB::SCI_POSITIONRELATIVE, start, pos.Char - 1);
    if (p == 0)
        p = end; // past the end of the text (a move of at least one character)
    return int(std::min(p, end));
}

BufferCoord EditorControl::coordOf(int position) const
{
    const long line = fView->send(SB::SCI_LINEFROMPOSITION, position);
    const long start = fView->send(SB::SCI_POSITIONFROMLINE, line);
    // Counts characters, not bytes: in a line "äb" that starts at byte 10, byte 12 is one
    // character in and so column 2.
    const long chars = fView->send(SB::SCI_COUNTCHARACTERS, start, position);
    return BufferCoord{int(chars) + 1, int(line) + 1};
}

BufferCoord EditorControl::CaretXY() const
{
    return coordOf(int(fView->send(SB::SCI_GETCURRENTPOS)));
}

void EditorControl::SetCaretXY(BufferCoord pos)
{
    fView->send(SB::SCI_GOTOPOS, positionOf(pos));
}

BufferCoord EditorControl::BlockBegin() const
{
    // The component gives the lower end of the selection here, whichever end the caret is at.
    return coordOf(int(fView->send(SB::SCI_GETSELECTIONSTART)));
}

BufferCoord EditorControl::BlockEnd() const
{
    return coordOf(int(fView->send(SB::SCI_GETSELECTIONEND)));
}

void EditorControl::SetBlockBegin(BufferCoord pos)
{
    // Like the original control: the block keeps its end unless the new
    // begin lies behind it, in which case the block collapses there.
    const int p = positionOf(pos);
    int end = int(fView->send(SB::SCI_GETSELECTIONEND));
    if (end < p)
        end = p;
    // The first value is the anchor and the second the caret, so the caret lands at the block's
    // end.
    fView->send(SB::SCI_SETSEL, p, end);
}

void EditorControl::SetBlockEnd(BufferCoord pos)
{
    const int p = positionOf(pos);
    // The mirror of SetBlockBegin: an end before the present begin pulls the begin to it, which
    // leaves an empty block.
    int begin = int(fView->send(SB::SCI_GETSELECTIONSTART));
    if (begin > p)
        begin = p;
    fView->send(SB::SCI_SETSEL, begin, p);
}

bool EditorControl::SelAvail() const
{
    return fView->send(SB::SCI_GETSELECTIONSTART) != fView->send(SB::SCI_GETSELECTIONEND);
}

QString EditorControl::SelText() const
{
    return fView->selectedText();
}

void EditorControl::SetSelText(const QString &text)
{
    fView->replaceSelectedText(text);
    flushChange();
}

void EditorControl::SetCaretAndSelection(BufferCoord caret, BufferCoord blockBegin, BufferCoord blockEnd)
{
    const int c = positionOf(caret);
    const int b = positionOf(blockBegin);
    const int e = positionOf(blockEnd);
    // The caret is one end of the selection; the anchor is the other.
    const int anchor = (c == b) ? e : b;
    // If the caret matches neither end, the selection runs from blockBegin to the caret and
    // blockEnd plays no part.
    fView->send(SB::SCI_SETSEL, anchor, c);
}

void EditorControl::GotoLineAndCenter(int line)
{
    const int lines = LineCount();
    const int l = std::clamp(line, 1, std::max(1, lines)) - 1;
    fView->send(SB::SCI_GOTOLINE, l);
    const long onScreen = fView->send(SB::SCI_LINESONSCREEN);
    fView->send(SB::SCI_SETFIRSTVISIBLELINE, std::max(0L, long(l) - onScreen / 2));
}

QColor EditorControl::SelectedColorBackground() const
{
    return fView->property("korvaneSelBack").value<QColor>();
}

void EditorControl::SetSelectedColorBackground(const QColor &color)
{
    // Also kept as a property, because a new lexer resets the view's colour and SetHighlighter
    // restores it from here.
    fView->setProperty("korvaneSelBack", color);
    fView->setSelectionBackgroundColor(color);
}

// States -------------------------------------------------------------------

bool EditorControl::Modified() const { return fView->isModified(); }

void EditorControl::SetModified(bool value)
{
    if (!value)
        fView->send(SB::SCI_SETSAVEPOINT);
    else
        fView->setModified(true);
}

bool EditorControl::ReadOnly() const { return fView->isReadOnly(); }

void EditorControl::SetReadOnly(bool value)
{
    // Setting the present value again sends no signal.
    if (value == ReadOnly())
        return;
    fView->setReadOnly(value);
    emit StatusChanged(StatusChange::ReadOnly);
}

bool EditorControl::InsertMode() const { return !fView->overwriteMode(); }

void EditorControl::SetInsertMode(bool value)
{
    fView->setOverwriteMode(!value);
    emit StatusChanged(StatusChange::InsertMode);
}

bool EditorControl::CanUndo() const { return fView->isUndoAvailable(); }
bool EditorControl::CanRedo() const { return fView->isRedoAvailable(); }
bool EditorControl::CanPaste() const { return !ReadOnly() && clipboardHasText(); }
void EditorControl::Undo()
{
    if (!CanUndo())
        return;
    // One undo step can hold many edits, such as a whole "replace all". Their notices are held
    // back, so noteChange is not reached and the flag is set by hand below; listeners get a single
    // Change.
    fView->withoutChangeNotices([this] { fView->undo(); });
    fChangePending = true;
    flushChange();
}

void EditorControl::Redo()
{
    if (!CanRedo())
        return;
    // Handled as in Undo, with one report for the whole step.
    fView->withoutChangeNotices([this] { fView->redo(); });
    fChangePending = true;
    flushChange();
}

// Flushing here reports the cut at once instead of from the event loop. A cut that alters nothing
// leaves no flag set and emits nothing.
void EditorControl::CutToClipboard() { fView->cut(); flushChange(); }
void EditorControl::CopyToClipboard() { fView->copy(); }
void EditorControl::PasteFromClipboard() { fView->paste(); flushChange(); }
void EditorControl::SelectAll() { fView->selectAll(true); }

// Appearance ---------------------------------------------------------------

void EditorControl::SetHighlighter(const Highlighter *highlighter)
{
    // The pointer alone does not decide: the view must also have a lexer exactly when a
    // highlighter is set, otherwise the lexer is set up again.
    if (highlighter == fHighlighter && (highlighter == nullptr) == (fView->lexer() == nullptr))
        return;
    fHighlighter = highlighter;
    QsciLexer *old = fView->lexer();
    if (highlighter) {
        // The lexer is created with the editor font, since its styles carry their own fonts.
        fView->setLexer(highlighter->createLexer(fView, fFont));
    } else {
        fView->setLexer(nullptr);
        fView->setFont(fFont);
    }
    // Deleted only now that the view has let go of it.
    delete old;
    // The lexer resets the margin's font and the selection colour.
    fView->setMarginsFont(fView->property("korvaneGutterFont").value<QFont>());
    const QColor sel = SelectedColorBackground();
    if (sel.isValid())
        fView->setSelectionBackgroundColor(sel);
    // The margin's font was just set again, so its width must be measured anew even if the digit
    // count is the same.
    fGutterDigits = 0;
    updateGutterWidth();
}

void EditorControl::SetEditorFont(const QFont &font)
{
    fFont = font;
    fView->setFont(font);
    // While a lexer is set its styles decide the fonts, so it has to be told too; -1 means all
    // styles.
    if (QsciLexer *l = fView->lexer())
        l->setFont(font, -1);
}

void EditorControl::SetGutterFont(const QFont &font)
{
    // SetHighlighter reads this property to restore the font after a lexer change.
    fView->setProperty("korvaneGutterFont", font);
    fView->setMarginsFont(font);
    fGutterDigits = 0;
    updateGutterWidth();
}

int EditorControl::TabWidth() const { return fView->tabWidth(); }

void EditorControl::SetPopupMenu(QMenu *menu)
{
    fView->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is the connection's context object: when it is destroyed the connection goes too,
    // and the captured pointer is not used again.
    connect(fView, &QWidget::customContextMenuRequested, menu,
            [this, menu](const QPoint &pos) { menu->exec(fView->mapToGlobal(pos)); });
}

void EditorControl::RemoveKeyBinding(const QKeySequence &key)
{
    const int code = keyCode(key);
    for (QsciCommand *cmd : fView->standardCommands()->commands()) {
        // A command can have two keys. Each is tested by itself, so the other one keeps working.
        if (cmd->key() == code)
            cmd->setKey(0);
        if (cmd->alternateKey() == code)
            cmd->setAlternateKey(0);
    }
}

void EditorControl::SetActionKeys(const QList<QKeySequence> &keys)
{
    // The view gets its own copy of the list, and the editor's bindings of these keys are removed.
    // Bindings removed for an earlier list do not come back when a new one is set.
    fActionKeys = keys;
    fView->actionKeys = keys;
    for (const QKeySequence &k : keys)
        RemoveKeyBinding(k);
}

// Geometry -------------------------------------------------------------------

QPoint EditorControl::BufferToScreen(BufferCoord pos) const
{
    const int p = positionOf(pos);
    // These pixels are relative to the text area, so the viewport, not this control, maps them to
    // the screen.
    const int x = int(fView->send(SB::SCI_POINTXFROMPOSITION, 0, p));
    const int y = int(fView->send(SB::SCI_POINTYFROMPOSITION, 0, p));
    return fView->viewport()->mapToGlobal(QPoint(x, y));
}

int EditorControl::LineHeight() const
{
    return int(fView->send(SB::SCI_TEXTHEIGHT, 0));
}

QWidget *EditorControl::TextArea() const { return fView->viewport(); }

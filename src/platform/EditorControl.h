#pragma once

#include "platform/BufferCoord.h"
#include "platform/TextFile.h"

#include <QColor>
#include <QFlags>
#include <QFont>
#include <QKeySequence>
#include <QList>
#include <QWidget>
#include <functional>

class Highlighter;
class QMenu;
class EditorView;

// The source-editor control of a page: a thin layer over the editing
// component. Positions are BufferCoord (character column, line; from 1).
class EditorControl : public QWidget {
    Q_OBJECT
public:
    enum class StatusChange {
        All = 0x01,
        Selection = 0x02,
        Modified = 0x04,
        Caret = 0x08,
        ReadOnly = 0x10,
        InsertMode = 0x20,
    };
    Q_DECLARE_FLAGS(StatusChanges, StatusChange)

    enum class SearchOption {
        MatchCase = 0x01,
        WholeWord = 0x02,
        Backwards = 0x04,
        EntireScope = 0x08,
        SelectedOnly = 0x10,
        Replace = 0x20,
        ReplaceAll = 0x40,
        Prompt = 0x80,
        RegularExpression = 0x100,
    };
    Q_DECLARE_FLAGS(SearchOptions, SearchOption)

    enum class ReplaceAction { Cancel, Skip, Replace, ReplaceAll };
    // Asked for each occurrence while Prompt is set (line and column from 1).
    using ReplaceTextHandler = std::function<ReplaceAction(
        const QString &search, const QString &replace, int line, int column)>;

    explicit EditorControl(QWidget *parent = nullptr);
    ~EditorControl() override;

    // Lines
    bool LoadFromFile(const QString &fileName, QString &error);
    bool SaveToFile(const QString &fileName, QString &error);
    void ClearLines();
    int LineCount() const;
    QString Line(int index) const; // 0-based, without the line break
    // Inserts a line without an undo step and without touching the modified
    // flag; meant for a text just loaded.
    void InsertLineUnrecorded(int index, const QString &text);
    QString Text() const;
    void SetText(const QString &text);
    // True when no line holds a character; scans from the last line and stops
    // at the first that is not empty.
    bool IsTextEmpty() const;

    // Caret and selection
    BufferCoord CaretXY() const;
    void SetCaretXY(BufferCoord pos);
    BufferCoord BlockBegin() const;
    void SetBlockBegin(BufferCoord pos);
    BufferCoord BlockEnd() const;
    void SetBlockEnd(BufferCoord pos);
    bool SelAvail() const;
    QString SelText() const;
    void SetSelText(const QString &text);
    void SetCaretAndSelection(BufferCoord caret, BufferCoord blockBegin, BufferCoord blockEnd);
    void GotoLineAndCenter(int line);
    QColor SelectedColorBackground() const;
    void SetSelectedColorBackground(const QColor &color);

    // States
    bool Modified() const;
    void SetModified(bool value);
    bool ReadOnly() const;
    void SetReadOnly(bool value);
    bool InsertMode() const;
    void SetInsertMode(bool value);

    // Clipboard and history
    bool CanUndo() const;
    bool CanRedo() const;
    bool CanPaste() const;
    void Undo();
    void Redo();
    void CutToClipboard();
    void CopyToClipboard();
    void PasteFromClipboard();
    void SelectAll();

    // Appearance
    void SetHighlighter(const Highlighter *highlighter);
    const Highlighter *GetHighlighter() const { return fHighlighter; }
    void SetEditorFont(const QFont &font);
    QFont EditorFont() const { return fFont; }
    void SetGutterFont(const QFont &font);
    int TabWidth() const;
    // The menu shown on a right click in the text (replaces the component's own).
    void SetPopupMenu(QMenu *menu);
    // Removes the editor's own binding of a key.
    void RemoveKeyBinding(const QKeySequence &key);
    // Keys that belong to the window's actions: the editor never takes them.
    void SetActionKeys(const QList<QKeySequence> &keys);

    // Search and replace; answers the occurrences found less those skipped.
    int SearchReplace(const QString &search, const QString &replace, SearchOptions options);
    void SetOnReplaceText(ReplaceTextHandler handler) { fOnReplaceText = std::move(handler); }

    // Geometry: the top-left screen pixel of a text position, and the height
    // of one line in pixels.
    QPoint BufferToScreen(BufferCoord pos) const;
    int LineHeight() const;

    // The widget that takes keys and mouse clicks (tests drive it).
    QWidget *TextArea() const;
    EditorView *view() const { return fView; }

signals:
    void Change();
    void StatusChanged(EditorControl::StatusChanges changes);
    void Enter();
    void Exit(Qt::FocusReason reason);
    void KeyDown(int key);
    void MouseDown();
    void MouseCursor(BufferCoord pos);

private:
    friend class EditorView;
    friend class EditorSearch;
    int positionOf(BufferCoord pos) const;
    BufferCoord coordOf(int position) const;
    void updateGutterWidth();
    // Text changes are noted before they happen and reported (Change) once
    // the operation that made them is over.
    void noteChange();
    void flushChange();

    EditorView *fView;
    const Highlighter *fHighlighter = nullptr;
    QFont fFont;
    TextFileFormat fFormat;
    ReplaceTextHandler fOnReplaceText;
    QList<QKeySequence> fActionKeys;
    int fGutterDigits = 0;
    bool fChangePending = false;
    bool fFlushQueued = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(EditorControl::StatusChanges)
Q_DECLARE_OPERATORS_FOR_FLAGS(EditorControl::SearchOptions)

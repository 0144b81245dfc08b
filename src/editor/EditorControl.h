#pragma once

#include "editor/BufferCoord.h"
#include "files/TextFile.h"

#include <QColor>
#include <QFlags>
#include <QFont>
#include <QKeySequence>
#include <QList>
#include <QWidget>
#include <functional>
#include <vector>

class Highlighter;
class QMenu;
class EditorView;
class EditorBlockMatch;
class EditorCompletion;
class EditorDebugMarks;
class EditorErrorLine;
class EditorFolding;
class EditorIndenter;
class EditorMessageMarks;
class EditorTemplates;
class EditorZoom;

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
    using ReplaceTextHandler =
        std::function<ReplaceAction(const QString &search, const QString &replace, int line, int column)>;

    explicit EditorControl(QWidget *parent = nullptr);
    ~EditorControl() override;

    // Lines
    // Replaces the whole text by a file's text just read (UTF-8 bytes, as
    // readTextFile gives them) in its format: no undo step, not modified.
    // headLines go on top of it, each with the format's line break.
    void loadText(const QByteArray &utf8, const TextFileFormat &format, const QStringList &headLines = {});
    // The editor's bytes (UTF-8, raw bytes kept), a copy that stays valid.
    QByteArray textBytes() const;
    // The whole text as the component holds it, not copied (valid until
    // the next change).
    QByteArray bytes() const;
    // Puts back text kept from an earlier session: its bytes and format,
    // modified, and with no undo step that would make it count as saved.
    void restoreText(const QByteArray &bytes, const TextFileFormat &format);
    // How the page's file stores the text (encoding, mark, line breaks):
    // the line breaks typed follow it, and so do the compiler's byte columns.
    const TextFileFormat &fileFormat() const { return m_format; }
    void setFileFormat(const TextFileFormat &format);
    void clearLines();
    int lineCount() const;
    QString line(int index) const; // 0-based, without the line break
    QString text() const;
    void setText(const QString &text);
    // True when no line holds a character. Asked at every idle update: the
    // usual text is told by its length alone.
    bool isTextEmpty() const;

    // Caret and selection
    BufferCoord caretPosition() const;
    void setCaretPosition(BufferCoord pos);
    BufferCoord blockBegin() const;
    void setBlockBegin(BufferCoord pos);
    BufferCoord blockEnd() const;
    void setBlockEnd(BufferCoord pos);
    bool hasSelection() const;
    QString selectedText() const;
    void replaceSelection(const QString &text);
    void setCaretAndSelection(BufferCoord caret, BufferCoord blockBegin, BufferCoord blockEnd);
    // Caret to the line's start (the line shown, unfolded if need be), the
    // line in the middle of the view.
    void gotoLineAndCenter(int line);
    QColor selectedColorBackground() const;
    void setSelectedColorBackground(const QColor &color);

    // States
    bool isModified() const;
    void setModified(bool value);
    bool isReadOnly() const;
    void setReadOnly(bool value);
    bool isInsertMode() const;
    void setInsertMode(bool value);

    // Clipboard and history
    bool canUndo() const;
    bool canRedo() const;
    bool canPaste() const;
    void undo();
    void redo();
    void cutToClipboard();
    void copyToClipboard();
    void pasteFromClipboard();
    void selectAll();

    // Appearance
    void setHighlighter(const Highlighter *highlighter);
    const Highlighter *highlighter() const { return m_highlighter; }
    void setEditorFont(const QFont &font);
    QFont editorFont() const { return m_font; }
    void setGutterFont(const QFont &font);
    int tabWidth() const;
    // The menu shown on a right click in the text (replaces the component's own).
    void setPopupMenu(QMenu *menu);
    // Removes the editor's own binding of a key.
    void removeKeyBinding(const QKeySequence &key);
    // Keys that belong to the window's actions: the editor never takes them.
    void setActionKeys(const QList<QKeySequence> &keys);

    // Scrolls sideways so that a column shows that the compiler counted in
    // bytes of the line as saved (UTF-8, or Latin-1 for a Latin-1 file).
    void ensureFileColumnVisible(int line, int byteColumn);

    // Search and replace; answers the occurrences found less those skipped.
    int searchReplace(const QString &search, const QString &replace, SearchOptions options);
    void setOnReplaceText(ReplaceTextHandler handler) { m_onReplaceText = std::move(handler); }

    // Geometry: the top-left screen pixel of a text position, and the height
    // of one line in pixels.
    QPoint bufferToScreen(BufferCoord pos) const;
    int lineHeight() const;

    // The widget that takes keys and mouse clicks (tests drive it).
    QWidget *textArea() const;
    EditorView *view() const { return m_view; }

    // The editing comforts, each a helper attached to this control.
    EditorZoom *zoom() const { return m_zoom; }
    EditorIndenter *indenter() const { return m_indenter; }
    EditorTemplates *templates() const { return m_templates; }
    EditorBlockMatch *blockMatch() const { return m_blockMatch; }
    EditorFolding *folding() const { return m_folding; }
    EditorCompletion *completion() const { return m_completion; }
    EditorDebugMarks *debugMarks() const { return m_debugMarks; }
    // The line of the error a compile or a run led to.
    EditorErrorLine *errorLine() const { return m_errorLine; }
    // The compiler's message marks in the margin.
    EditorMessageMarks *messageMarks() const { return m_messageMarks; }

signals:
    void changed();
    void statusChanged(EditorControl::StatusChanges changes);
    void focusEntered();
    void focusLeft(Qt::FocusReason reason);
    void keyPressed(int key);
    void mousePressed();
    void mouseMoved(BufferCoord pos);
    // A colouring was set (the component's lexer was replaced).
    void highlighterChanged();

private:
    friend class EditorView;
    friend class EditorSearch;
    int positionOf(BufferCoord pos) const;
    BufferCoord coordOf(int position) const;
    void updateGutterWidth();
    // The horizontal scroll range at least as wide as the lines shown.
    void fitScrollWidthToShownLines();
    // Text changes are noted before they happen and reported (Change) once
    // the operation that made them is over.
    void noteChange();
    void flushChange();

    EditorView *m_view;
    const Highlighter *m_highlighter = nullptr;
    QFont m_font;
    QFont m_gutterFont;
    QColor m_selectionColor; // invalid until set: the component's own
    TextFileFormat m_format;
    ReplaceTextHandler m_onReplaceText;
    int m_gutterDigits = 0;
    // The caret's coordinates as last computed, with what they depend on.
    struct CaretCache {
        long position = -1;
        long length = -1;
        quint64 generation = 0;
        BufferCoord coord{-1, -1};
    };
    mutable CaretCache m_caretCache;
    quint64 m_textGeneration = 0;
    bool m_changePending = false;
    bool m_markedModified = false; // setModified(true): modified whatever the save point
    bool m_flushQueued = false;
    EditorZoom *m_zoom;
    EditorIndenter *m_indenter;
    EditorTemplates *m_templates;
    EditorBlockMatch *m_blockMatch;
    EditorFolding *m_folding;
    EditorCompletion *m_completion;
    EditorDebugMarks *m_debugMarks;
    EditorErrorLine *m_errorLine;
    EditorMessageMarks *m_messageMarks;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(EditorControl::StatusChanges)
Q_DECLARE_OPERATORS_FOR_FLAGS(EditorControl::SearchOptions)

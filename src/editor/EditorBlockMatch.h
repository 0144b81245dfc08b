#pragma once

#include "editor/BufferCoord.h"

#include <QList>
#include <QObject>
#include <memory>

class EditorControl;
class EditorView;
class PascalBlocks;
struct PascalToken;

// Shows what belongs together at the caret: the bracket matching the one
// beside the caret (the component's brace matching) and, in Pascal pages,
// the block word matching the begin, end, case, record, try, repeat, until,
// class, object or asm that the caret touches (both words boxed); jumps to
// the match on request. Comments and strings are passed over.
class EditorBlockMatch : public QObject {
    Q_OBJECT
public:
    explicit EditorBlockMatch(EditorControl *editor);
    ~EditorBlockMatch() override;

    // Moves the caret to the bracket or block word that matches the one at
    // the caret; false when there is none.
    bool jumpToMatch();
    // The starts of the block words boxed now (none, or the pair).
    QList<BufferCoord> markedWords() const;

private:
    struct Pair {
        long first = -1, firstLength = 0;
        long second = -1, secondLength = 0;
    };
    // The block word the caret touches and its partner, when both exist.
    Pair blockPairAtCaret();
    void refresh();
    void mark(const Pair &pair);

    EditorControl *m_editor;
    EditorView *m_view;
    int m_indicator;
    Pair m_marked;
    // The tokens and pairs around the caret, dropped when the text changes.
    struct Analysis;
    std::unique_ptr<Analysis> m_analysis;
    bool m_changedSinceMark = false;
};

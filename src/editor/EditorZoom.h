#pragma once

#include <QObject>

class EditorControl;
class EditorView;

// The zoom of an editor's text, in points added to its font size (0 is the
// normal size): in and out by a point, back to normal, with Ctrl+= (also
// Ctrl++), Ctrl+-, Ctrl+0 and Ctrl with the mouse wheel.
class EditorZoom : public QObject {
    Q_OBJECT
public:
    static constexpr int kMinimum = -10;
    static constexpr int kMaximum = 20;

    explicit EditorZoom(EditorControl *editor);

    int level() const;
    // Clamped to kMinimum..kMaximum.
    void setLevel(int level);
    void zoomIn();
    void zoomOut();
    void resetZoom();

signals:
    void levelChanged(int level);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    EditorView *m_view;
    int m_reported = 0;
    int m_wheelRest = 0; // wheel turn not yet a whole notch
};

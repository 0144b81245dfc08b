#pragma once

#include <QList>
#include <QObject>

class Action;
class EditorPreferences;
class PageManager;
class QWidget;

// The commands that change what every page's editor shares: Zoom In
// (Ctrl++, also Ctrl+=), Zoom Out (Ctrl+-) and Normal Size (Ctrl+0), there
// while a page is open, and Indentation... and Banner in Opened Files,
// always there.
class PreferenceCommands : public QObject {
    Q_OBJECT
public:
    // window: the owner, and the parent of the dialog.
    PreferenceCommands(EditorPreferences *preferences, const PageManager *pages, QWidget *window);

    const QList<Action *> &actions() const { return m_actions; }
    Action *actViewZoomIn = nullptr;
    Action *actViewZoomOut = nullptr;
    Action *actViewZoomNormal = nullptr;
    Action *actEditIndentation = nullptr;
    // Checked: files the learner opens get the banner on top.
    Action *actEditBanner = nullptr;

    // Asks for the indentation of every page.
    void showIndentationDialog();

private:
    EditorPreferences *m_preferences;
    const PageManager *m_pages;
    QWidget *m_window;
    QList<Action *> m_actions;
};

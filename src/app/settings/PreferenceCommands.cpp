/*
 * Creates the zoom, indentation and banner actions and ties each to a call on the shared
 * EditorPreferences object. An execute handler changes the preferences, while an update handler
 * copies the present state back into the action, so the actions keep no setting of their own. The
 * preferences object is used without a null test and has to outlive the actions.
 */
#include "app/settings/PreferenceCommands.h"

#include "pages/EditorPreferences.h"
#include "pages/PageManager.h"
#include "desktop/Action.h"
#include "app/settings/IndentationDialog.h"

#include <QWidget>

// The window becomes the QObject parent and so deletes this object, which in turn is the parent of
// its actions. The handlers capture this, so they rely on that ownership.
PreferenceCommands::PreferenceCommands(EditorPreferences *preferences, const PageManager *pages, QWidget *window)
    : QObject(window), m_preferences(preferences), m_pages(pages), m_window(window)
{
    setObjectName(QStringLiteral("PreferenceCommands"));
    auto add = [this](const char *name, const char *category, const char *caption, const QList<QKeySequence> &keys,
                      std::function<void()> execute) {
        auto *a = new Action(QLatin1String(name), QLatin1String(category), tr(caption), QKeySequence(),
                             this);
        a->setShortcuts(keys);
        // The callback is captured by value, because the parameter is gone once add() returns,
        // long before the action runs.
        a->setOnExecute([execute](Action *) { execute(); });
        m_actions.append(a);
        return a;
    };
    // Ctrl++ is Ctrl+Shift+= on most keyboards; Qt matches that key
    // against Ctrl++ and Ctrl+Shift+= alike, so only one of the two may be
    // a shortcut (two that match one key are ambiguous and run nothing).
    // Ctrl+= is there for the same key without Shift.
    actViewZoomIn = add("actViewZoomIn", "View", QT_TR_NOOP("Zoom &In"),
                        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
                        [this] { m_preferences->zoomIn(); });
    actViewZoomOut = add("actViewZoomOut", "View", QT_TR_NOOP("Zoom &Out"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
                         [this] { m_preferences->zoomOut(); });
    actViewZoomNormal = add("actViewZoomNormal", "View", QT_TR_NOOP("&Normal Size"), {QKeySequence(Qt::CTRL | Qt::Key_0)},
                            [this] { m_preferences->resetZoom(); });
    // With no page manager or no open page the three zoom actions are disabled.
    for (Action *zoom : {actViewZoomIn, actViewZoomOut, actViewZoomNormal})
        zoom->setOnUpdate([this](Action *self) { self->setEnabled(m_pages && m_pages->pageCount() > 0); });
    actEditIndentation = add("actEditIndentation", "Edit", QT_TR_NOOP("&Indentation..."), {}, [this] { showIndentationDialog(); });
    // Flips the stored preference, not the action's check mark; the update handler then sets the
    // mark from the preference.
    actEditBanner = add("actEditBanner", "Edit", QT_TR_NOOP("&Banner in Opened Files"), {},
                        [this] { m_preferences->setBannerOnOpenedFiles(!m_preferences->bannerOnOpenedFiles()); });
    actEditBanner->setCheckable(true);
    actEditBanner->setOnUpdate([this](Action *self) { self->setChecked(m_preferences->bannerOnOpenedFiles()); });
}

void PreferenceCommands::showIndentationDialog()
{
    IndentationDialog dialog(m_preferences->indentWidth(), m_preferences->indentUsesTabs(), m_window);
    // Cancel or closing the window ends here, with both preferences untouched.
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_preferences->setIndentWidth(dialog.indentWidth());
    m_preferences->setIndentUsesTabs(dialog.usesTabs());
}

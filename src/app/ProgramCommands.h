#pragma once

#include <QList>
#include <QObject>

class Action;
class BuildContext;
class PageManager;
class PageWindow;
class QWidget;

// The Program menu's commands about what is built: Compiler Settings...
// (the mode, checks and options of every compile), Set as Main Program (the
// current program page is built from every unit's and include file's page)
// and Clear Main Program.
class ProgramCommands : public QObject {
    Q_OBJECT
public:
    // window: the owner, and the parent of the dialog.
    ProgramCommands(BuildContext *context, PageManager *pages, QWidget *window);

    const QList<Action *> &actions() const { return m_actions; }
    Action *actCompilerSettings = nullptr;
    Action *actSetMainProgram = nullptr;
    Action *actClearMainProgram = nullptr;

    // Asks for the compiler settings; true when they changed.
    bool showCompilerSettings();

signals:
    // The compiler settings changed (to be stored in the settings file).
    void compilerSettingsChanged();
    // The main program was chosen or cleared.
    void mainProgramChanged();

private:
    PageWindow *currentSavedPage() const;
    void setMainProgram();

    BuildContext *m_context;
    PageManager *m_pages;
    QWidget *m_window;
    QList<Action *> m_actions;
};

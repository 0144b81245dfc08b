/*
 * Creates the Program menu's actions and carries them out on the build context. The main program
 * is taken from the current page, the compiler settings from a dialog. Both are stored in the
 * context first and announced by a signal afterwards, so a receiver that asks the context finds
 * the new value.
 */
#include "app/ProgramCommands.h"

#include "app/settings/CompilerSettingsDialog.h"
#include "build/BuildContext.h"
#include "desktop/Action.h"
#include "pages/PageManager.h"
#include "pages/PageWindow.h"

#include <QFileInfo>
#include <QWidget>

ProgramCommands::ProgramCommands(BuildContext *context, PageManager *pages, QWidget *window)
    : QObject(window), m_context(context), m_pages(pages), m_window(window)
{
    setObjectName(QStringLiteral("ProgramCommands"));
    actCompilerSettings = Action::make(
        "actCompilerSettings", "Program", tr("Compiler &Settings..."), QKeySequence(),
        [this] { showCompilerSettings(); }, [] { return true; }, this);
    actSetMainProgram = Action::make(
        "actSetMainProgram", "Program", tr("Set as &Main Program"), QKeySequence(), [this] { setMainProgram(); },
        [this] { return currentSavedPage() != nullptr; }, this);
    actClearMainProgram = Action::make(
        "actClearMainProgram", "Program", tr("C&lear Main Program"), QKeySequence(),
        [this] {
            m_context->programs().clearMainProgram();
            emit mainProgramChanged();
        },
        [this] { return !m_context->programs().mainProgram().isEmpty(); }, this);
    m_actions = {actCompilerSettings, actSetMainProgram, actClearMainProgram};
}

PageWindow *ProgramCommands::currentSavedPage() const
{
    // Asked at every idle moment: nothing here reads the page's text.
    auto *page = dynamic_cast<PageWindow *>(m_pages->currentPage());
    // The main program is kept by file name, so a page without one counts as no page, as does a
    // current page of another type.
    return page && !page->fileName().isEmpty() ? page : nullptr;
}

void ProgramCommands::setMainProgram()
{
    PageWindow *page = currentSavedPage();
    // Asked again here, as the action's enabled state may date from before the page changed.
    if (!page)
        return;
    // A unit or include file builds no program of its own.
    const QByteArray text = page->editor()->bytes();
    if (MainProgramFinder::isUnit(text) || MainProgramFinder::isInclude(page->fileName(), text, {})) {
        m_pages->showStatus(tr("%1 is no program: choose the page of the program that uses it").arg(page->title()));
        return;
    }
    m_context->programs().setMainProgram(page->fileName());
    m_pages->showStatus(tr("Main program: %1").arg(page->title()));
    emit mainProgramChanged();
}

bool ProgramCommands::showCompilerSettings()
{
    CompilerSettingsDialog dialog(m_context->compilerSettings(), m_window);
    // Accepting the dialog with nothing changed counts as no change: false is returned and no
    // signal is sent.
    if (dialog.exec() != QDialog::Accepted || dialog.settings() == m_context->compilerSettings())
        return false;
    m_context->setCompilerSettings(dialog.settings());
    emit compilerSettingsChanged();
    return true;
}

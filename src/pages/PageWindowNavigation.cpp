// Moving about the page's text: Go to Line, the matching begin/end or
// bracket, and the list of the page's routines.
#include "pages/PageHost.h"
#include "pages/PageWindow.h"
#include "pages/RoutineListDialog.h"
#include "desktop/Beep.h"
#include "editor/EditorBlockMatch.h"
#include "editor/Highlighter.h"
#include "pascal/RoutineScanner.h"

#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>

bool PageWindow::goToLineAllowed() { return true; }

bool PageWindow::matchingWordAllowed() { return true; }

// The routines are read the Pascal way.
bool PageWindow::goToRoutineAllowed()
{
    // A page without a highlighter, or with one for another language, offers no routine list.
    const Highlighter *h = m_editor->highlighter();
    return h && h->language() == Highlighter::Language::Pascal;
}

void PageWindow::goToLineExecute()
{
    const int lines = std::max(1, m_editor->lineCount());
    QInputDialog dialog(window());
    dialog.setObjectName(QStringLiteral("GoToLineDialog"));
    dialog.setWindowTitle(tr("Go to Line"));
    dialog.setLabelText(tr("&Line number (1 - %1):").arg(lines));
    dialog.setInputMode(QInputDialog::IntInput);
    dialog.setIntRange(1, lines);
    dialog.setIntValue(std::clamp(m_editor->caretPosition().line, 1, lines));
    // Wide enough for its title in every language: the window manager cuts
    // a title longer than the narrow dialog ("Zu Zei…ringen"), and its
    // buttons and icon take room beside it. The dialog's layout sets its
    // size from its parts, so the label carries the width.
    QFont titleFont = dialog.font();
    titleFont.setBold(true);
    if (auto *label = dialog.findChild<QLabel *>())
        label->setMinimumWidth(QFontMetrics(titleFont).horizontalAdvance(dialog.windowTitle())
                               + 8 * titleFont.pointSize() + 40);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_editor->gotoLineAndCenter(dialog.intValue());
    m_editor->setFocus(Qt::OtherFocusReason);
}

void PageWindow::matchingWordExecute()
{
    if (m_editor->blockMatch()->jumpToMatch())
        return;
    messageBeep(BeepKind::Information);
    if (m_host)
        m_host->setStatusText(tr("No matching begin/end or bracket at the caret"));
}

void PageWindow::goToRoutineExecute()
{
    const QList<PascalRoutine> routines = scanRoutines(m_editor->textBytes());
    if (routines.isEmpty()) {
        messageBeep(BeepKind::Information);
        if (m_host)
            m_host->setStatusText(tr("No procedures or functions in \"%1\"").arg(title()));
        return;
    }
    RoutineListDialog dialog(routines, m_editor->caretPosition().line, window());
    if (dialog.exec() != QDialog::Accepted || dialog.chosenLine() <= 0)
        return;
    m_editor->gotoLineAndCenter(dialog.chosenLine());
    m_editor->setFocus(Qt::OtherFocusReason);
}

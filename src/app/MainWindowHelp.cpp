// The window's Help pane (F1) and what completion and the templates need
// of the window: the learner's units open in pages, the templates file.
#include "app/MainWindow.h"

#include "completion/LearnerUnits.h"
#include "editor/CodeTemplates.h"
#include "editor/EditorControl.h"
#include "help/HelpLibrary.h"
#include "help/ui/HelpPane.h"
#include "pages/EditorPreferences.h"
#include "pages/PageManager.h"
#include "pages/PageWindow.h"
#include "pages/messages/MessageModel.h"
#include "pages/messages/MessageList.h"

#include <QApplication>
#include <QDockWidget>
#include <QFileInfo>
#include <QLineEdit>

namespace {
// The Help pane's share of the window's width when it first shows: room
// for the reference's pages beside an editor that keeps most of its own.
constexpr double kHelpShare = 0.4;
constexpr int kHelpMinimumWidth = 320;
} // namespace

void MainWindow::makeCodeHelpers()
{
    m_templates = std::make_unique<CodeTemplates>();
    m_templates->load(CodeTemplates::defaultPath());
    m_learnerUnits = std::make_unique<LearnerUnits>();
    // A unit open in a page counts with the edits not yet saved.
    m_learnerUnits->setOpenText([this](const QString &path) -> std::optional<QByteArray> {
        if (PageWindow *page = m_pages->pageForFile(path))
            return page->editor()->textBytes();
        return std::nullopt;
    });
    m_editorPreferences->setSourceUnits(m_learnerUnits.get());
    m_editorPreferences->setTemplates(m_templates.get());
}

void MainWindow::makeHelpPane()
{
    m_helpLibrary = std::make_unique<HelpLibrary>();
    m_helpDock = new QDockWidget(tr("Help"), this);
    m_helpDock->setObjectName(QStringLiteral("helpDock"));
    m_helpPane = new HelpPane(m_helpLibrary.get(), m_helpDock);
    m_helpPane->setMinimumWidth(kHelpMinimumWidth);
    m_helpDock->setWidget(m_helpPane);
    addDockWidget(Qt::RightDockWidgetArea, m_helpDock);
    // The Debug panel stands beside the editor too: the two share that
    // place as tabs, each with the editor's full height.
    if (m_debugDock)
        tabifyDockWidget(m_debugDock, m_helpDock);
    m_helpDock->hide();

    actHelpWord = Action::make(
        "actHelpWord", "Help", tr("Help on the &Word"), QKeySequence(Qt::Key_F1), [this] { helpOnFocus(); }, {}, this);
    actHelpReference = Action::make(
        "actHelpReference", "Help", tr("Free Pascal &Reference"), QKeySequence(Qt::SHIFT | Qt::Key_F1),
        [this] {
            showHelpPane();
            m_helpPane->searchField()->setFocus();
            m_helpPane->searchField()->selectAll();
        },
        {}, this);
}

void MainWindow::setHelpFolder(const QString &folder)
{
    m_helpLibrary = std::make_unique<HelpLibrary>(folder, HelpLibrary::defaultSummaries());
    delete m_helpPane;
    m_helpPane = new HelpPane(m_helpLibrary.get(), m_helpDock);
    m_helpPane->setMinimumWidth(kHelpMinimumWidth);
    m_helpDock->setWidget(m_helpPane);
}

void MainWindow::showHelpPane()
{
    if (!m_helpDockPlaced) {
        m_helpDockPlaced = true;
        m_helpDock->show();
        resizeDocks({m_helpDock}, {std::max(kHelpMinimumWidth, int(width() * kHelpShare))}, Qt::Horizontal);
    }
    m_helpDock->show();
    m_helpDock->raise();
}

void MainWindow::helpOnFocus()
{
    auto *page = dynamic_cast<PageWindow *>(m_pages->currentPage());
    QWidget *focus = QApplication::focusWidget();
    // F1 in the message window: the chosen message's entry.
    if (page && focus && (focus == page->messageList() || page->messageList()->isAncestorOf(focus))) {
        MessageList *list = page->messageList();
        const QModelIndex row = list->currentIndex();
        if (row.isValid()) {
            showHelpPane();
            m_helpPane->helpOnMessage(list->messageLines()->lineText(row.row()));
            return;
        }
    }
    // In the Help pane itself F1 leaves it as it is.
    if (focus && m_helpDock->isAncestorOf(focus)) {
        showHelpPane();
        return;
    }
    if (page) {
        showHelpPane();
        m_helpPane->helpOnEditor(page->editor());
        return;
    }
    showHelpPane();
    m_helpPane->searchField()->setFocus();
}

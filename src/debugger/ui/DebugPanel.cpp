#include "debugger/ui/DebugPanel.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {
constexpr int kVariableRole = Qt::UserRole;
constexpr int kRequestedRole = Qt::UserRole + 1;
constexpr int kHighlightRole = Qt::UserRole + 2;
constexpr int kFileRole = Qt::UserRole;
constexpr int kLineRole = Qt::UserRole + 1;

QTreeWidget *makeValueTree(const QString &name, QWidget *parent)
{
    auto *tree = new QTreeWidget(parent);
    tree->setObjectName(name);
    tree->setColumnCount(3);
    tree->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Value"), QStringLiteral("Type")});
    tree->setUniformRowHeights(true);
    tree->header()->setStretchLastSection(true);
    tree->setColumnWidth(0, 140);
    tree->setColumnWidth(1, 220);
    return tree;
}

// A titled column of the panel.
QWidget *titled(const QString &title, QWidget *content, QWidget *below = nullptr)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(new QLabel(title, box));
    layout->addWidget(content, 1);
    if (below)
        layout->addWidget(below);
    return box;
}
} // namespace

DebugPanel::DebugPanel(QWidget *parent)
    : QWidget(parent), m_status(new QLabel(this)), m_variables(makeValueTree(QStringLiteral("variablesTree"), this)),
      m_stack(new QListWidget(this)), m_watchTree(makeValueTree(QStringLiteral("watchesTree"), this)),
      m_watchEdit(new QLineEdit(this)), m_addWatch(new QPushButton(QStringLiteral("&Add Watch"), this)),
      m_removeWatch(new QPushButton(QStringLiteral("Remo&ve"), this))
{
    setObjectName(QStringLiteral("debugPanel"));
    m_status->setObjectName(QStringLiteral("debugStatus"));
    m_stack->setObjectName(QStringLiteral("callStackList"));
    m_watchEdit->setObjectName(QStringLiteral("watchEdit"));
    m_watchEdit->setPlaceholderText(QStringLiteral("Expression to watch"));
    m_addWatch->setObjectName(QStringLiteral("addWatchButton"));
    m_removeWatch->setObjectName(QStringLiteral("removeWatchButton"));

    auto *watchRow = new QWidget(this);
    auto *rowLayout = new QHBoxLayout(watchRow);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->addWidget(m_watchEdit, 1);
    rowLayout->addWidget(m_addWatch);
    rowLayout->addWidget(m_removeWatch);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter = splitter;
    m_normalFont = font();
    m_status->setWordWrap(true);
    splitter->addWidget(titled(QStringLiteral("Variables"), m_variables));
    splitter->addWidget(titled(QStringLiteral("Call Stack"), m_stack));
    splitter->addWidget(titled(QStringLiteral("Watches"), m_watchTree, watchRow));
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    splitter->setStretchFactor(2, 2);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_status);
    layout->addWidget(splitter, 1);

    for (QTreeWidget *tree : {m_variables, m_watchTree})
        connect(tree, &QTreeWidget::itemExpanded, this, &DebugPanel::onExpanded);
    connect(m_stack, &QListWidget::itemActivated, this, &DebugPanel::onFrameActivated);
    connect(m_watchEdit, &QLineEdit::returnPressed, this, &DebugPanel::addWatchFromEdit);
    connect(m_addWatch, &QPushButton::clicked, this, &DebugPanel::addWatchFromEdit);
    connect(m_removeWatch, &QPushButton::clicked, this, &DebugPanel::removeSelectedWatch);
}

void DebugPanel::setZoom(int points)
{
    QFont zoomed = m_normalFont;
    if (m_normalFont.pointSizeF() > 0)
        zoomed.setPointSizeF(qMax(4.0, m_normalFont.pointSizeF() + points));
    else
        zoomed.setPixelSize(qMax(5, m_normalFont.pixelSize() + points));
    setFont(zoomed);
}

void DebugPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_splitter->setOrientation(height() > width() ? Qt::Vertical : Qt::Horizontal);
}

DebugVariable DebugPanel::variableOf(const QTreeWidgetItem *item)
{
    return item ? item->data(0, kVariableRole).value<DebugVariable>() : DebugVariable();
}

bool DebugPanel::isHighlighted(const QTreeWidgetItem *item) { return item && item->data(0, kHighlightRole).toBool(); }

QTreeWidgetItem *DebugPanel::addVariable(QTreeWidgetItem *parent, const DebugVariable &variable)
{
    auto *item = new QTreeWidgetItem(parent, {variable.name, variable.value, variable.type});
    item->setData(0, kVariableRole, QVariant::fromValue(variable));
    item->setToolTip(1, variable.value);
    if (variable.expandable)
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    if (variable.error)
        item->setForeground(1, QColor(150, 150, 150));
    if (variable.changed || m_changed.contains(variable.expression)) {
        m_changed.insert(variable.expression);
        item->setData(0, kHighlightRole, true);
        QFont bold = item->font(1);
        bold.setBold(true);
        for (int column = 0; column < 3; ++column)
            item->setBackground(column, QColor(255, 236, 150));
        item->setFont(1, bold);
    }
    return item;
}

QSet<QString> DebugPanel::expandedExpressions() const
{
    QSet<QString> open;
    for (QTreeWidget *tree : {m_variables, m_watchTree}) {
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            const DebugVariable v = variableOf(*it);
            if ((*it)->isExpanded() && !v.expression.isEmpty())
                open.insert(v.expression);
        }
    }
    return open;
}

void DebugPanel::showSnapshot(const DebugSnapshot &snapshot, bool samePause)
{
    m_expanded = expandedExpressions();
    if (!samePause)
        m_changed.clear();
    {
        const QSignalBlocker quiet(m_variables);
        m_variables->clear();
        // The routine as the sources spell it: the first frame with a source line.
        QString routine;
        for (const StackFrame &frame : snapshot.stack) {
            if (!frame.file.isEmpty()) {
                routine = QStringLiteral(" of ") + frame.routine;
                break;
            }
        }
        const std::pair<QString, const QList<DebugVariable> *> groups[] = {
            {QStringLiteral("Locals") + routine, &snapshot.locals},
            {QStringLiteral("Globals"), &snapshot.globals},
        };
        for (const auto &[title, variables] : groups) {
            if (variables->isEmpty())
                continue;
            auto *group = new QTreeWidgetItem(m_variables, {title});
            QFont bold = group->font(0);
            bold.setBold(true);
            group->setFont(0, bold);
            group->setFirstColumnSpanned(true);
            for (const DebugVariable &v : *variables)
                addVariable(group, v);
            group->setExpanded(true);
        }
    }
    m_stack->clear();
    for (const StackFrame &frame : snapshot.stack) {
        const QString where = frame.file.isEmpty()
                                  ? QStringLiteral("(no source)")
                                  : QStringLiteral("%1(%2)").arg(QFileInfo(frame.file).fileName()).arg(frame.line);
        auto *item = new QListWidgetItem(QStringLiteral("%1  %2").arg(frame.routine, where), m_stack);
        item->setData(kFileRole, frame.file);
        item->setData(kLineRole, frame.line);
    }
    fillWatches(snapshot.watches);
    // What the learner had open opens again; its parts are read anew.
    for (QTreeWidget *tree : {m_variables, m_watchTree}) {
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            if (m_expanded.contains(variableOf(*it).expression))
                (*it)->setExpanded(true);
        }
    }
}

void DebugPanel::fillWatches(const QList<DebugVariable> &watches)
{
    const QSignalBlocker quiet(m_watchTree);
    m_watchTree->clear();
    for (int i = 0; i < m_watches.size(); ++i) {
        if (i < watches.size()) {
            DebugVariable v = watches.at(i);
            v.name = m_watches.at(i);
            addVariable(m_watchTree->invisibleRootItem(), v);
        } else {
            new QTreeWidgetItem(m_watchTree, {m_watches.at(i), QStringLiteral("(read at the next pause)")});
        }
    }
}

void DebugPanel::showChildren(const QString &expression, const QList<DebugVariable> &children)
{
    for (QTreeWidget *tree : {m_variables, m_watchTree}) {
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            QTreeWidgetItem *item = *it;
            if (item->childCount() > 0 || variableOf(item).expression != expression)
                continue;
            for (const DebugVariable &child : children)
                addVariable(item, child);
            if (children.isEmpty())
                item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
            // Parts that were open at the last pause open again.
            for (int i = 0; i < item->childCount(); ++i) {
                if (m_expanded.contains(variableOf(item->child(i)).expression))
                    item->child(i)->setExpanded(true);
            }
        }
    }
}

void DebugPanel::onExpanded(QTreeWidgetItem *item)
{
    const DebugVariable v = variableOf(item);
    if (!v.expandable || item->childCount() > 0 || item->data(0, kRequestedRole).toBool())
        return;
    item->setData(0, kRequestedRole, true);
    emit childrenWanted(v);
}

void DebugPanel::onFrameActivated(QListWidgetItem *item)
{
    const QString file = item->data(kFileRole).toString();
    if (!file.isEmpty())
        emit frameChosen(file, item->data(kLineRole).toInt());
}

void DebugPanel::setStatus(const QString &text) { m_status->setText(text); }

void DebugPanel::clear()
{
    m_variables->clear();
    m_stack->clear();
    m_changed.clear();
    m_expanded.clear();
    fillWatches({});
}

void DebugPanel::addWatch(const QString &expression)
{
    const QString text = expression.trimmed();
    if (text.isEmpty())
        return;
    m_watches.append(text);
    new QTreeWidgetItem(m_watchTree, {text, QStringLiteral("(read at the next pause)")});
    emit watchesChanged(m_watches);
}

void DebugPanel::removeWatch(int index)
{
    if (index < 0 || index >= m_watches.size())
        return;
    m_watches.removeAt(index);
    delete m_watchTree->takeTopLevelItem(index);
    emit watchesChanged(m_watches);
}

void DebugPanel::addWatchFromEdit()
{
    addWatch(m_watchEdit->text());
    m_watchEdit->clear();
}

void DebugPanel::removeSelectedWatch()
{
    QTreeWidgetItem *item = m_watchTree->currentItem();
    while (item && item->parent())
        item = item->parent();
    if (item)
        removeWatch(m_watchTree->indexOfTopLevelItem(item));
}

/*
 * Shows what the program holds at a pause in three side-by-side parts: variables (with a drawn
 * memory view on a second tab), the call stack and the watches, under a status line. A snapshot is
 * pushed in through showSnapshot, which updates existing rows where the expressions still match
 * and rebuilds them where they don't, so open rows stay open. The parts of a structured value are
 * read on demand: expanding a row emits childrenWanted, and the answer comes back through
 * showChildren, matched by expression and a per-row request flag. The watch expressions are kept
 * in a list whose order matches the top-level rows of the watch tree, and both must change
 * together.
 */
#include "debugger/ui/DebugPanel.h"

#include "debugger/DebugInspector.h"
#include "debugger/ui/MemoryView.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {
// Data kept in column 0 of tree rows: the variable itself, whether a request for its parts is out,
// whether it is drawn highlighted, and whether it is the heading made by showChosen.
constexpr int kVariableRole = Qt::UserRole;
constexpr int kRequestedRole = Qt::UserRole + 1;
constexpr int kHighlightRole = Qt::UserRole + 2;
constexpr int kChosenGroupRole = Qt::UserRole + 3;
// These reuse the numbers of the tree roles without a clash, because they are set on items of the
// call stack list and the others on tree rows.
constexpr int kFileRole = Qt::UserRole;
constexpr int kLineRole = Qt::UserRole + 1;

QTreeWidget *makeValueTree(const QString &name, QWidget *parent)
{
    auto *tree = new QTreeWidget(parent);
    tree->setObjectName(name);
    tree->setColumnCount(3);
    // A free function has no tr of its own, so the headings are translated in the panel's context.
    tree->setHeaderLabels({DebugPanel::tr("Name"), DebugPanel::tr("Value"), DebugPanel::tr("Type")});
    tree->setUniformRowHeights(true);
    tree->header()->setStretchLastSection(true);
    tree->setColumnWidth(0, 140);
    tree->setColumnWidth(1, 220);
    return tree;
}

// A titled column of the panel.
QWidget *titled(const QString &title, QWidget *content, QWidget *below = nullptr)
{
    // The box starts without a parent: the splitter takes ownership when it is added, and the
    // layout moves the content and the row below from the panel into the box.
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
      m_memory(new MemoryView(this)), m_views(new QTabWidget(this)), m_stack(new QListWidget(this)),
      m_watchTree(makeValueTree(QStringLiteral("watchesTree"), this)), m_watchEdit(new QLineEdit(this)),
      m_addWatch(new QPushButton(tr("&Add Watch"), this)), m_removeWatch(new QPushButton(tr("Remo&ve"), this))
{
    setObjectName(QStringLiteral("debugPanel"));
    m_status->setObjectName(QStringLiteral("debugStatus"));
    m_stack->setObjectName(QStringLiteral("callStackList"));
    m_watchEdit->setObjectName(QStringLiteral("watchEdit"));
    m_watchEdit->setPlaceholderText(tr("Expression to watch"));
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
    // Taken before any zoom, as setZoom computes each size from this font.
    m_normalFont = font();
    m_status->setWordWrap(true);
    // Memory beside Variables: the same values, drawn.
    m_views->setObjectName(QStringLiteral("debugViews"));
    m_views->setDocumentMode(true);
    m_views->addTab(m_variables, tr("&Variables"));
    m_views->addTab(m_memory, tr("&Memory"));
    splitter->addWidget(m_views);
    splitter->addWidget(titled(tr("Call Stack"), m_stack));
    splitter->addWidget(titled(tr("Watches"), m_watchTree, watchRow));
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    splitter->setStretchFactor(2, 2);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_status);
    layout->addWidget(splitter, 1);

    // Both trees share one handler, so a watch loads its parts on demand just as a variable does.
    for (QTreeWidget *tree : {m_variables, m_watchTree})
        connect(tree, &QTreeWidget::itemExpanded, this, &DebugPanel::onExpanded);
    connect(m_stack, &QListWidget::itemActivated, this, &DebugPanel::onFrameActivated);
    connect(m_watchEdit, &QLineEdit::returnPressed, this, &DebugPanel::addWatchFromEdit);
    connect(m_addWatch, &QPushButton::clicked, this, &DebugPanel::addWatchFromEdit);
    connect(m_removeWatch, &QPushButton::clicked, this, &DebugPanel::removeSelectedWatch);
    // The picture is asked for when the Memory tab comes to the front, whether by a click or
    // through setMemoryShown; choosing the tab already shown emits nothing.
    connect(m_views, &QTabWidget::currentChanged, this, [this] {
        if (isMemoryShown())
            emit memoryWanted();
    });
    connect(m_memory, &MemoryView::boxChosen, this, &DebugPanel::expressionWanted);
}

bool DebugPanel::isMemoryShown() const { return m_views->currentWidget() == m_memory; }

void DebugPanel::setMemoryShown(bool shown)
{
    // The cast gives both branches a common type, since neither widget class converts to the
    // other.
    m_views->setCurrentWidget(shown ? static_cast<QWidget *>(m_memory) : m_variables);
}

void DebugPanel::showMemory(const MemoryPicture &picture) { m_memory->showPicture(picture); }

// Puts a value under a heading of its own at the top of the variables. The heading is recognised
// by its role, not its title, and is reused with its previous row deleted, so it holds one value
// at a time. It lasts until fillVariables next rebuilds the headings.
void DebugPanel::showChosen(const DebugVariable &variable)
{
    m_chosen = variable;
    QTreeWidgetItem *group = m_variables->topLevelItemCount() > 0 ? m_variables->topLevelItem(0) : nullptr;
    if (!group || !group->data(0, kChosenGroupRole).toBool()) {
        group = new QTreeWidgetItem({tr("Chosen in Memory")});
        group->setData(0, kChosenGroupRole, true);
        QFont bold = group->font(0);
        bold.setBold(true);
        group->setFont(0, bold);
        group->setFirstColumnSpanned(true);
        m_variables->insertTopLevelItem(0, group);
    }
    qDeleteAll(group->takeChildren());
    group->setExpanded(true);
    QTreeWidgetItem *item = addVariable(group, variable);
    m_views->setCurrentWidget(m_variables);
    m_variables->scrollToItem(item);
    m_variables->setCurrentItem(item);
    // Expansion is kept by the view, so this has to follow the insertion. For an expandable value
    // it runs onExpanded, which asks for the parts at once.
    item->setExpanded(true);
}

// Sizes are counted from the normal font, so repeated calls don't add up: with a 9 point font, 2
// gives 11, and -6 gives 4 because of the lower limit. A font set in pixels reports a point size
// of -1 and is changed in pixels instead, with a limit of 5.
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
    // Columns are stacked when the panel is taller than wide, such as 300 by 500; a square panel
    // keeps them side by side.
    m_splitter->setOrientation(height() > width() ? Qt::Vertical : Qt::Horizontal);
}

// A null item or a heading row gives a default variable, so callers can test the expression
// without checking the row first.
DebugVariable DebugPanel::variableOf(const QTreeWidgetItem *item)
{
    return item ? item->data(0, kVariableRole).value<DebugVariable>() : DebugVariable();
}

bool DebugPanel::isHighlighted(const QTreeWidgetItem *item) { return item && item->data(0, kHighlightRole).toBool(); }

namespace {
void setHighlighted(QTreeWidgetItem *item, bool on)
{
    // The role remembers the state drawn last, so a row whose state hasn't changed is left alone.
    if (item->data(0, kHighlightRole).toBool() == on)
        return;
    item->setData(0, kHighlightRole, on);
    QFont font = item->font(1);
    font.setBold(on);
    item->setFont(1, font);
    // An empty brush gives the cell back the view's own background.
    for (int column = 0; column < 3; ++column)
        item->setBackground(column, on ? QBrush(QColor(255, 236, 150)) : QBrush());
}

void setText(QTreeWidgetItem *item, int column, const QString &text)
{
    if (item->text(column) != text)
        item->setText(column, text);
}
} // namespace

// With a null parent the row belongs to no tree, and the caller must insert it, as showWatch does.
QTreeWidgetItem *DebugPanel::addVariable(QTreeWidgetItem *parent, const DebugVariable &variable)
{
    auto *item = new QTreeWidgetItem(parent, {variable.name, variable.value, variable.type});
    item->setData(0, kVariableRole, QVariant::fromValue(variable));
    item->setToolTip(1, variable.value);
    if (variable.expandable)
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    if (variable.error)
        item->setForeground(1, QColor(150, 150, 150));
    setHighlighted(item, variable.changed);
    return item;
}

// Brings an existing row up to date in place, keeping its selection and open state. The callers
// have already matched the expression, so the comparison below leaves it out.
void DebugPanel::updateVariable(QTreeWidgetItem *item, const DebugVariable &variable)
{
    const DebugVariable before = variableOf(item);
    const bool same = before.name == variable.name && before.value == variable.value && before.type == variable.type
                      && before.expandable == variable.expandable && before.changed == variable.changed
                      && before.error == variable.error;
    if (!same)
        item->setData(0, kVariableRole, QVariant::fromValue(variable));
    setText(item, 0, variable.name);
    setText(item, 1, variable.value);
    setText(item, 2, variable.type);
    if (before.value != variable.value)
        item->setToolTip(1, variable.value);
    if (before.error != variable.error)
        item->setForeground(1, variable.error ? QBrush(QColor(150, 150, 150)) : QBrush());
    setHighlighted(item, variable.changed);
    if (before.expandable != variable.expandable) {
        // Parts read for the old kind of value no longer apply, and clearing the flag also makes
        // showChildren ignore an answer still on its way for this row.
        qDeleteAll(item->takeChildren());
        item->setData(0, kRequestedRole, false);
        item->setChildIndicatorPolicy(variable.expandable ? QTreeWidgetItem::ShowIndicator
                                                          : QTreeWidgetItem::DontShowIndicator);
    }
    // Open parts are read again: they may have changed below what the value shows.
    if (item->isExpanded() && variable.expandable) {
        // The flag goes up before the signal because showChildren skips rows without it, and the
        // answer may come during the emit. The old parts stay visible until then; as they are
        // updated, open ones among them ask in turn, so a refresh goes down level by level.
        item->setData(0, kRequestedRole, true);
        emit childrenWanted(variable);
    } else if (item->childCount() > 0) {
        // A closed row drops its parts instead of reading them again; with no children left,
        // onExpanded asks for current ones at the next opening.
        qDeleteAll(item->takeChildren());
        item->setData(0, kRequestedRole, false);
    }
}

void DebugPanel::showVariables(QTreeWidgetItem *parent, const QList<DebugVariable> &variables)
{
    // Rows are reused when the same expressions come in the same order. Going from i, n to i, n
    // with new values updates two rows; going to i, n, s deletes both and makes three.
    bool same = parent->childCount() == variables.size();
    for (int i = 0; same && i < variables.size(); ++i)
        same = variableOf(parent->child(i)).expression == variables.at(i).expression;
    if (same) {
        for (int i = 0; i < variables.size(); ++i)
            updateVariable(parent->child(i), variables.at(i));
        return;
    }
    qDeleteAll(parent->takeChildren());
    for (const DebugVariable &v : variables)
        addVariable(parent, v);
    // New rows start closed, so those open before are opened again here. Each opening asks for its
    // parts, whose answer comes through this method too, and so nested rows reopen one level at a
    // time.
    for (int i = 0; i < parent->childCount(); ++i) {
        if (m_expanded.contains(variableOf(parent->child(i)).expression))
            parent->child(i)->setExpanded(true);
    }
}

QSet<QString> DebugPanel::expandedExpressions() const
{
    QSet<QString> open;
    for (QTreeWidget *tree : {m_variables, m_watchTree}) {
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            const DebugVariable v = variableOf(*it);
            // Headings have no expression and are left out. Both trees feed one set, so an
            // expression open in one may also be reopened in the other when its row is rebuilt.
            if ((*it)->isExpanded() && !v.expression.isEmpty())
                open.insert(v.expression);
        }
    }
    return open;
}

void DebugPanel::fillVariables(const DebugSnapshot &snapshot)
{
    // The routine as the sources spell it: the first frame with a source line.
    QString locals = tr("Locals");
    for (const StackFrame &frame : snapshot.stack) {
        if (!frame.file.isEmpty()) {
            locals = tr("Locals of %1").arg(frame.routine);
            break;
        }
    }
    // The pairs point into the snapshot instead of copying its lists, so they must not outlive
    // this call.
    QList<std::pair<QString, const QList<DebugVariable> *>> groups;
    if (!snapshot.locals.isEmpty())
        groups.append({locals, &snapshot.locals});
    for (const VariableGroup &outer : snapshot.outerLocals) {
        if (!outer.variables.isEmpty())
            groups.append({tr("Locals of %1").arg(outer.routine), &outer.variables});
    }
    if (!snapshot.globals.isEmpty())
        groups.append({tr("Globals"), &snapshot.globals});
    // The headings are kept while their number and titles match. A heading from showChosen breaks
    // the match, so it goes at the next snapshot; entering another routine does too, as the title
    // names the routine.
    bool same = m_variables->topLevelItemCount() == groups.size();
    for (int i = 0; same && i < groups.size(); ++i)
        same = m_variables->topLevelItem(i)->text(0) == groups.at(i).first;
    if (!same) {
        // The tree is silent just for this block. The rows filled in afterwards need itemExpanded
        // to reach onExpanded, or reopened values would stay without parts.
        const QSignalBlocker quiet(m_variables);
        m_variables->clear();
        for (const auto &[title, variables] : groups) {
            auto *group = new QTreeWidgetItem(m_variables, {title});
            QFont bold = group->font(0);
            bold.setBold(true);
            group->setFont(0, bold);
            group->setFirstColumnSpanned(true);
        }
    }
    for (int i = 0; i < groups.size(); ++i)
        showVariables(m_variables->topLevelItem(i), *groups.at(i).second);
    // Just new headings are opened, so one the learner closed stays closed while the groups match.
    if (!same) {
        for (int i = 0; i < groups.size(); ++i)
            m_variables->topLevelItem(i)->setExpanded(true);
    }
}

void DebugPanel::showSnapshot(const DebugSnapshot &snapshot)
{
    // Has to come first: the calls below may delete the rows this is read from.
    m_expanded = expandedExpressions();
    fillVariables(snapshot);
    showStack(snapshot.stack);
    fillWatches(snapshot.watches);
}

void DebugPanel::showStack(const QList<StackFrame> &stack)
{
    // The learner's own frame comes first: the run-time library's frames
    // above it (its error handler at a runtime error) go below the
    // learner's, greyed, as every frame without a source line is.
    qsizetype first = 0;
    while (first < stack.size() && stack.at(first).file.isEmpty())
        ++first;
    // With no source line in any frame, or an empty stack, the order is left as it came.
    if (first == stack.size())
        first = 0;
    // If the first two of four frames have no source, first is 2 and the frames are listed as 2,
    // 3, 0, 1.
    QList<StackFrame> frames = stack.mid(first) + stack.first(first);
    QStringList texts;
    for (const StackFrame &frame : std::as_const(frames)) {
        const QString where = frame.file.isEmpty()
                                  ? tr("(no source)")
                                  : QStringLiteral("%1(%2)").arg(QFileInfo(frame.file).fileName()).arg(frame.line);
        texts << QStringLiteral("%1  %2").arg(frame.routine, where);
    }
    bool sameStack = m_stack->count() == texts.size();
    for (int i = 0; sameStack && i < texts.size(); ++i)
        sameStack = m_stack->item(i)->text() == texts.at(i);
    // An unchanged list isn't refilled, which keeps its selection and scroll position.
    if (sameStack)
        return;
    m_stack->clear();
    for (int i = 0; i < texts.size(); ++i) {
        auto *item = new QListWidgetItem(texts.at(i), m_stack);
        item->setData(kFileRole, frames.at(i).file);
        item->setData(kLineRole, frames.at(i).line);
        if (frames.at(i).file.isEmpty())
            item->setForeground(palette().brush(QPalette::Disabled, QPalette::Text));
    }
}

// Makes one row for each watch in the panel's list, pairing it with the value at the same index.
// The list given may be shorter: with three watches and two values, the third row gets the
// placeholder text.
void DebugPanel::fillWatches(const QList<DebugVariable> &watches)
{
    QList<DebugVariable> rows;
    for (int i = 0; i < m_watches.size(); ++i) {
        DebugVariable v;
        QTreeWidgetItem *shown = m_watchTree->topLevelItem(i);
        if (i < watches.size() && watches.at(i).value == DebugInspector::pendingText() && shown
            && variableOf(shown).expression == watches.at(i).expression) {
            // Being read again: the last value stays until the new one comes.
            v = variableOf(shown);
        } else if (i < watches.size()) {
            v = watches.at(i);
        } else {
            v.expression = m_watches.at(i);
            v.value = tr("(read at the next pause)");
        }
        // The row shows the expression as the learner typed it, whatever name came with the value.
        v.name = m_watches.at(i);
        rows.append(v);
    }
    showVariables(m_watchTree->invisibleRootItem(), rows);
}

// Replaces the value of a single watch between snapshots. An index beyond the rows or the list is
// ignored, as the watch may have been removed since it was asked for.
void DebugPanel::showWatch(int index, const DebugVariable &watch)
{
    if (index < 0 || index >= m_watchTree->topLevelItemCount() || index >= m_watches.size())
        return;
    DebugVariable v = watch;
    v.name = m_watches.at(index);
    QTreeWidgetItem *item = m_watchTree->topLevelItem(index);
    if (variableOf(item).expression == v.expression) {
        updateVariable(item, v);
        return;
    }
    // Deleting the item takes it out of the tree, so inserting the new one at the same index keeps
    // the rows in step with the list of watches.
    delete item;
    QTreeWidgetItem *row = addVariable(nullptr, v);
    m_watchTree->insertTopLevelItem(index, row);
    if (m_expanded.contains(v.expression))
        row->setExpanded(true);
}

// Gives the parts to the first row that has this expression and is waiting for them, looking in
// the variables before the watches. When two rows wait for the same expression, the first answer
// clears the flag of one and the next answer reaches the other. An answer no row waits for is
// dropped.
void DebugPanel::showChildren(const QString &expression, const QList<DebugVariable> &children)
{
    for (QTreeWidget *tree : {m_variables, m_watchTree}) {
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            QTreeWidgetItem *item = *it;
            if (variableOf(item).expression != expression || !item->data(0, kRequestedRole).toBool())
                continue;
            item->setData(0, kRequestedRole, false);
            showVariables(item, children);
            // Nothing came back, so the arrow is taken away.
            if (children.isEmpty())
                item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
            return;
        }
    }
}

void DebugPanel::onExpanded(QTreeWidgetItem *item)
{
    const DebugVariable v = variableOf(item);
    // Nothing is asked for when the value has no parts, when they are already there, or when a
    // request is still out; opening and closing a row quickly therefore sends one request.
    if (!v.expandable || item->childCount() > 0 || item->data(0, kRequestedRole).toBool())
        return;
    // A request is out until its parts arrive.
    item->setData(0, kRequestedRole, true);
    emit childrenWanted(v);
}

void DebugPanel::onFrameActivated(QListWidgetItem *item)
{
    const QString file = item->data(kFileRole).toString();
    // A frame without a source line has no place to go to, so activating it does nothing.
    if (!file.isEmpty())
        emit frameChosen(file, item->data(kLineRole).toInt());
}

void DebugPanel::setStatus(const QString &text) { m_status->setText(text); }

// Empties what was read from the program but keeps the watch expressions, whose rows come back
// with the placeholder text. The set of open expressions is cleared before those rows are made, so
// none of them is reopened.
void DebugPanel::clear()
{
    m_variables->clear();
    m_stack->clear();
    m_memory->clear();
    m_expanded.clear();
    m_watchTree->clear();
    fillWatches({});
}

// Surrounding blanks are removed and an empty expression is ignored. The same expression may be
// added twice and then has two rows.
void DebugPanel::addWatch(const QString &expression)
{
    const QString text = expression.trimmed();
    if (text.isEmpty())
        return;
    m_watches.append(text);
    DebugVariable pending;
    pending.name = text;
    pending.expression = text;
    pending.value = tr("(read at the next pause)");
    // Appending to both the list and the tree keeps their indexes equal.
    addVariable(m_watchTree->invisibleRootItem(), pending);
    emit watchesChanged(m_watches);
}

void DebugPanel::removeWatch(int index)
{
    if (index < 0 || index >= m_watches.size())
        return;
    m_watches.removeAt(index);
    // Taking the item out hands its ownership to the caller, so it is deleted here.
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
    // The current row may be a part inside a watched value; climbing to the top finds the watch it
    // belongs to.
    while (item && item->parent())
        item = item->parent();
    if (item)
        removeWatch(m_watchTree->indexOfTopLevelItem(item));
}

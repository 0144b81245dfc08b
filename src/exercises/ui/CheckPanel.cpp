/*
 * Builds the check view and keeps it in step with a running check. One index ties everything
 * together: row i of the case list, case i of m_exercise and entry i of m_results are the same
 * case. begin lays out the rows and drops the last run's state, so it comes first; showResult then
 * fills in rows as cases end, and end labels those that never ran. Selecting a row leads to
 * showDetails, which fills the panes on the right from that stored state, and a stored compile
 * error takes precedence there over any result.
 */
#include "exercises/ui/CheckPanel.h"

#include "build/CompilerMessage.h"
#include "exercises/CheckSettings.h"
#include "files/SmallFile.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The order must match the header labels set in the constructor, since these values are used as
// column numbers.
enum Column { CaseColumn, VerdictColumn, TimeColumn };

// Output as text to look at: NUL bytes (which would end the text) shown as
// a symbol.
QString viewText(const QByteArray &bytes)
{
    // One symbol replaces one NUL, so the number of lines stays the same and line numbers from a
    // comparison still fit the text.
    QString text = QString::fromUtf8(bytes);
    text.replace(QChar(0), QChar(0x2400));
    return text;
}

// Every verdict other than Passed is red, a compile error included.
QColor verdictColour(Verdict v) { return v == Verdict::Passed ? QColor(0x1b, 0x7a, 0x2f) : QColor(0xb0, 0x1c, 0x1c); }

// A titled, read-only text pane in a fixed-width font.
QPlainTextEdit *textPane(const QString &title, const QString &name, QWidget *parent, QLayout *into)
{
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(title, box);
    // The title's name is made from the view's: "checkActual" gives "checkActualTitle", which
    // showDetails looks up to change the heading. Renaming either side breaks that lookup without
    // an error.
    label->setObjectName(name + QStringLiteral("Title"));
    layout->addWidget(label);
    auto *view = new QPlainTextEdit(box);
    view->setObjectName(name);
    view->setReadOnly(true);
    // Without wrapping, one line of output takes one row, so the expected and actual panes can be
    // compared row by row.
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(view);
    into->addWidget(box);
    return view;
}
} // namespace

CheckPanel::CheckPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("checkPanel"));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("checkTitle"));
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    top->addWidget(m_title, 1);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("checkStatus"));
    top->addWidget(m_status);
    m_stop = new QPushButton(tr("Stop (Esc)"), this);
    m_stop->setObjectName(QStringLiteral("checkStop"));
    // Only begin enables the button; end and showError disable it again.
    m_stop->setEnabled(false);
    // The panel stops nothing itself, it only passes the wish on.
    connect(m_stop, &QPushButton::clicked, this, &CheckPanel::stopRequested);
    top->addWidget(m_stop);
    layout->addLayout(top);

    m_warnings = new QLabel(this);
    m_warnings->setObjectName(QStringLiteral("checkWarnings"));
    m_warnings->setWordWrap(true);
    m_warnings->setStyleSheet(QStringLiteral("color: #8a5a00"));
    m_warnings->hide();
    layout->addWidget(m_warnings);

    auto *split = new QSplitter(Qt::Horizontal, this);
    // The cases first; the statement a click away.
    m_sides = new QTabWidget(split);
    m_sides->setObjectName(QStringLiteral("checkSides"));
    m_sides->setMinimumWidth(250); // the case, its result and its time without a scroll bar
    m_cases = new QTreeWidget(m_sides);
    m_cases->setObjectName(QStringLiteral("checkCases"));
    m_cases->setRootIsDecorated(false);
    m_cases->setHeaderLabels({tr("Case"), tr("Result"), tr("Time")});
    m_cases->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // This runs for a change made in code as well as for a click, so selectCase also leads to
    // caseChosen. With no current row the index is -1: the panes are emptied and nothing is
    // emitted.
    connect(m_cases, &QTreeWidget::currentItemChanged, this, [this] {
        const int index = selectedCase();
        showDetails(index);
        if (index >= 0)
            emit caseChosen(index);
    });
    m_sides->addTab(m_cases, tr("Cases"));
    m_statement = new QTextBrowser(m_sides);
    m_statement->setObjectName(QStringLiteral("checkStatement"));
    m_sides->addTab(m_statement, tr("Exercise"));

    auto *right = new QWidget(split);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    m_sentence = new QLabel(right);
    m_sentence->setObjectName(QStringLiteral("checkSentence"));
    m_sentence->setWordWrap(true);
    m_sentence->setTextInteractionFlags(Qt::TextSelectableByMouse);
    rightLayout->addWidget(m_sentence);
    auto *panes = new QHBoxLayout;
    m_input = textPane(tr("Input"), QStringLiteral("checkInput"), right, panes);
    m_expected = textPane(tr("Expected output"), QStringLiteral("checkExpected"), right, panes);
    m_actual = textPane(tr("Your program's output"), QStringLiteral("checkActual"), right, panes);
    rightLayout->addLayout(panes, 1);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 3);
    layout->addWidget(split, 1);
}

void CheckPanel::begin(const Exercise &exercise, const QString &source, bool makingExpected)
{
    // Kept for the whole check, because showDetails looks up the input and expected files here
    // long after this call.
    m_exercise = exercise;
    m_makingExpected = makingExpected;
    m_results.clear();
    // A message left from the last run would make showDetails report a compile error for every
    // case and keep end from labelling the rows that did not run.
    m_compileError.clear();
    m_compilerOutput.clear();
    // Both values go into one arg call, so a "%2" inside an exercise's title is not taken for the
    // place of the file name.
    m_title->setText(
        makingExpected ? tr("%1 — making the expected output with %2").arg(exercise.title, QFileInfo(source).fileName())
                       : tr("%1 — checking %2").arg(exercise.title, QFileInfo(source).fileName()));
    // Set as plain text, so anything in the statement that looks like HTML is shown as written.
    m_statement->setPlainText(exercise.statement);
    m_warnings->setText(exercise.warnings.join(QLatin1Char('\n')));
    m_warnings->setVisible(!exercise.warnings.isEmpty());
    m_sides->setCurrentWidget(m_cases);
    m_cases->clear();
    for (const ExerciseCase &c : std::as_const(exercise.cases)) {
        auto *item = new QTreeWidgetItem(m_cases);
        item->setText(CaseColumn, c.name);
        item->setText(VerdictColumn, tr("waiting"));
    }
    m_sentence->clear();
    m_input->clear();
    m_expected->clear();
    m_actual->clear();
    m_markedExpected = m_markedActual = 0;
    m_stop->setEnabled(true);
    setStatus(tr("Compiling…"));
}

void CheckPanel::showError(const QString &text)
{
    // With an empty exercise every index is out of range for showDetails, so no details of the
    // earlier check can come back.
    m_exercise = Exercise();
    m_results.clear();
    m_cases->clear();
    m_statement->clear();
    m_warnings->hide();
    m_title->setText(tr("No check"));
    m_sentence->setText(text);
    m_input->clear();
    m_expected->clear();
    m_actual->clear();
    m_stop->setEnabled(false);
    setStatus(QString());
}

void CheckPanel::showCompileError(const QString &message, const QStringList &compilerOutput)
{
    // Stored for showDetails, which reads both when a row is selected; the panes are not refreshed
    // here. m_results stays untouched, as the error belongs to the source and not to one case.
    m_compileError = message;
    m_compilerOutput = compilerOutput;
    for (int i = 0; i < m_cases->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = m_cases->topLevelItem(i);
        item->setText(VerdictColumn, verdictWords(Verdict::CompileError));
        item->setForeground(VerdictColumn, verdictColour(Verdict::CompileError));
        item->setToolTip(VerdictColumn, message);
    }
}

void CheckPanel::showResult(int index, const CaseResult &result)
{
    // Results may arrive with gaps. If only case 0 is held and case 3 arrives, entries 1 to 3 are
    // added empty and the last is then overwritten; 1 and 2 keep an empty name, which end and
    // showDetails read as "not run". The index must not be negative.
    while (m_results.size() <= index)
        m_results.append(CaseResult());
    m_results[index] = result;
    QTreeWidgetItem *item = m_cases->topLevelItem(index);
    if (!item)
        return;
    // When expected output is being made, Passed means the case's output was produced, not
    // compared, so the row says so.
    const QString words =
        m_makingExpected && result.verdict == Verdict::Passed ? tr("written") : verdictWords(result.verdict);
    item->setText(VerdictColumn, words);
    item->setForeground(VerdictColumn, verdictColour(result.verdict));
    // A negative time means there is none to show, and the cell stays blank.
    item->setText(TimeColumn, result.timeMs >= 0 ? tr("%1 ms").arg(result.timeMs) : QString());
    item->setToolTip(VerdictColumn, result.sentence);
    // Only the selected case is on view; the others are read from m_results when their row is
    // chosen.
    if (index == selectedCase())
        showDetails(index);
}

void CheckPanel::end(const QString &status)
{
    m_stop->setEnabled(false);
    // After a compile error the loop does not run at all, so the rows keep that verdict.
    // Otherwise, with five cases stopped after results for 0, 1 and 2, rows 3 and 4 become "not
    // run".
    for (int i = 0; i < m_cases->topLevelItemCount() && m_compileError.isEmpty(); ++i)
        if (i >= m_results.size() || m_results[i].name.isEmpty())
            m_cases->topLevelItem(i)->setText(VerdictColumn, tr("not run"));
    setStatus(status);
}

void CheckPanel::setStatus(const QString &text) { m_status->setText(text); }

void CheckPanel::selectCase(int index)
{
    // An index without a row changes nothing. Selecting the row that is already current does not
    // signal a change, so it does not redraw the details.
    if (QTreeWidgetItem *item = m_cases->topLevelItem(index))
        m_cases->setCurrentItem(item);
}

int CheckPanel::selectedCase() const
{
    QTreeWidgetItem *item = m_cases->currentItem();
    return item ? m_cases->indexOfTopLevelItem(item) : -1;
}

void CheckPanel::showDetails(int index)
{
    // Cleared before the early returns below, so that a case without a difference reports 0 for
    // both lines.
    m_markedExpected = m_markedActual = 0;
    // The last case's marks go with its text.
    markLine(m_expected, 0);
    markLine(m_actual, 0);
    // Covers both no selection (-1) and an index beyond the exercise's cases.
    if (index < 0 || index >= m_exercise.cases.size()) {
        m_sentence->clear();
        m_input->clear();
        m_expected->clear();
        m_actual->clear();
        return;
    }
    const ExerciseCase &c = m_exercise.cases[index];
    // The input as far as it is shown: a huge one is not read whole.
    if (c.inputFile.isEmpty()) {
        m_input->setPlainText(QString());
        m_input->setPlaceholderText(tr("(no input: the case has no .in file)"));
    } else {
        QFile in(c.inputFile);
        QString text;
        if (in.open(QIODevice::ReadOnly)) {
            // At most 65536 bytes are read. A file of exactly that size is shown whole without the
            // note; one byte more adds it.
            text = viewText(in.read(kInputShown));
            if (in.size() > kInputShown)
                text += tr("\n… (%n bytes in all; only the start is shown)", "", int(in.size()));
        } else {
            text = tr("(%1 cannot be read)").arg(c.inputFile);
        }
        m_input->setPlainText(text);
    }
    // While expected output is being made the old file is not shown. A file that cannot be read,
    // or is refused for its size, leaves the pane empty.
    m_expected->setPlainText(
        m_makingExpected ? QString()
                         : viewText(readSmallFile(c.expectedFile, CheckSettings::kOutputLimit).value_or(QByteArray())));
    // The third pane holds the compiler's lines when there is no program.
    if (auto *title = findChild<QLabel *>(QStringLiteral("checkActualTitle")))
        title->setText(m_compileError.isEmpty() ? tr("Your program's output") : tr("The compiler's messages"));
    // Comes before the look at m_results, since without a program no case has a result of its own.
    if (!m_compileError.isEmpty()) {
        m_sentence->setText(tr("Your program does not compile: %1").arg(m_compileError));
        // As the message window shows them: without the message numbers.
        QStringList lines;
        for (const QString &line : std::as_const(m_compilerOutput))
            lines << withoutMessageNumber(line);
        m_actual->setPlainText(lines.join(QLatin1Char('\n')));
        return;
    }
    // Either no result has reached this index yet, or showResult put an empty entry here to fill a
    // gap.
    if (index >= m_results.size() || m_results[index].name.isEmpty()) {
        m_sentence->setText(tr("Not run yet."));
        m_actual->clear();
        return;
    }
    const CaseResult &r = m_results[index];
    m_sentence->setText(r.sentence);
    QString actual = viewText(r.output);
    // Error output is added only for a runtime error, below the program's own output and under a
    // heading that keeps the two apart.
    if (r.verdict == Verdict::RuntimeError && !r.errorOutput.isEmpty())
        actual += QLatin1Char('\n') + tr("— on standard error —") + QLatin1Char('\n') + viewText(r.errorOutput);
    m_actual->setPlainText(actual);
    // Marking has to follow setPlainText, because it looks the lines up in the text now in each
    // pane. The two numbers can differ, so each pane has its own.
    if (r.verdict == Verdict::Wrong && !r.difference.same) {
        m_markedExpected = r.difference.expectedLine;
        m_markedActual = r.difference.actualLine;
        markLine(m_expected, m_markedExpected);
        markLine(m_actual, m_markedActual);
    }
}

void CheckPanel::markLine(QPlainTextEdit *view, int line)
{
    QList<QTextEdit::ExtraSelection> marks;
    if (line > 0) {
        QTextEdit::ExtraSelection mark;
        mark.format.setBackground(QColor(0xff, 0xd7, 0xd7));
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        QTextCursor cursor(view->document()->findBlockByNumber(line - 1));
        mark.cursor = cursor;
        marks.append(mark);
        // Moving the caret there is what lets ensureCursorVisible scroll to the marked line.
        view->setTextCursor(cursor);
        view->ensureCursorVisible();
    }
    view->setExtraSelections(marks);
}

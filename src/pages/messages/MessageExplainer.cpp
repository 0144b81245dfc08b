/*
 * Explains the chosen line of the message list in a text pane, and the line under the mouse in a
 * tool tip. Changes of the current row, the rows, the sources or the catalogue all lead to
 * showCurrent, which gets its text from textFor. That asks explanationOf, where a diagnosis of the
 * source comes before the catalogue's general words, and adds the compiler's own place if it
 * differs from the one found. Diagnoses are stored in the message model, so repeated questions
 * about a row are cheap.
 */
#include "pages/messages/MessageExplainer.h"

#include "pages/messages/MessageModel.h"
#include "pages/messages/MessageList.h"
#include "build/CompilerMessage.h"
#include "explain/ExplanationCatalogue.h"
#include "explain/SourceFiles.h"

#include <QFileInfo>
#include <QHelpEvent>
#include <QTextBrowser>
#include <QToolTip>

namespace {
const QLatin1String kRuntimeError("Runtime error ");

// A runtime error line's code and the exception it names in brackets
// ("Runtime error 217: Unhandled exception (EDivByZero: Division by
// zero)"); code 0 when the words are no runtime error.
struct RuntimeError {
    int code = 0;
    QStringView exception;
};

RuntimeError runtimeErrorOf(QStringView words)
{
    if (!words.startsWith(kRuntimeError))
        return {};
    words = words.mid(kRuntimeError.size());
    qsizetype digits = 0;
    // At most nine digits are taken, which always fit an int.
    while (digits < words.size() && digits < 9 && words.at(digits).isDigit())
        ++digits;
    bool ok = false;
    const int code = words.left(digits).toInt(&ok);
    if (!ok || code <= 0)
        return {};
    RuntimeError error{code, {}};
    const qsizetype open = words.indexOf(QLatin1String(" ("));
    // In "217: Unhandled exception (EDivByZero: Division by zero)" the bracket's blank is at 24 of
    // 55 characters, so the 28 from 26 on are taken, without the brackets. The view points into
    // the caller's text, which must outlive it.
    if (open >= 0 && words.endsWith(QLatin1Char(')')))
        error.exception = words.mid(open + 2, words.size() - open - 3);
    return error;
}

// Paragraphs and the indented examples kept as written, wrapped to the
// tool tip's width.
QString toolTipHtml(const QString &text)
{
    // Escaped, because "<" and "&" in the examples would otherwise be read as markup.
    return QStringLiteral("<div style=\"white-space:pre-wrap\">%1</div>").arg(text.toHtmlEscaped());
}
} // namespace

MessageExplainer::MessageExplainer(MessageList *list, QTextBrowser *pane, ExplanationCatalogue *catalogue,
                                   QObject *parent)
    : QObject(parent), m_list(list), m_pane(pane), m_catalogue(catalogue)
{
    hook();
    // After the lines were replaced, the old connections no longer serve, so they are made anew
    // before the pane is brought up to date.
    connect(list, &MessageList::linesReplaced, this, [this] {
        hook();
        showCurrent();
    });
    // The compiler's own words arrive once its message file has been read.
    if (catalogue)
        connect(catalogue, &ExplanationCatalogue::compilerMessagesChanged, this, [this] { showCurrent(); });
    m_viewport = list->viewport();
    m_viewport->installEventFilter(this);
    // Follows the link that showCurrent writes, such as "compiler:7", whose path is the message's
    // row. Other links do nothing here.
    connect(pane, &QTextBrowser::anchorClicked, this, [this](const QUrl &link) {
        if (link.scheme() == QLatin1String("compiler"))
            emit compilerPlaceWanted(link.path().toInt());
    });
}

// The old connections are cut first, so calling this again does not leave showCurrent connected
// twice to the same signal.
void MessageExplainer::hook()
{
    for (const QMetaObject::Connection &c : std::as_const(m_hooks))
        disconnect(c);
    m_hooks = {
        connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { showCurrent(); }),
        // Rows going (a new compile) take their explanation along.
        connect(m_list->model(), &QAbstractItemModel::modelReset, this, [this] { showCurrent(); }),
        connect(m_list->model(), &QAbstractItemModel::rowsRemoved, this, [this] { showCurrent(); }),
        // The mistakes behind the messages are found once the compile ended.
        connect(m_list->messageLines(), &MessageModel::sourcesChanged, this, [this] { showCurrent(); }),
    };
}

const Diagnosis *MessageExplainer::diagnosisOf(int row) const
{
    return diagnose(m_list->messageLines(), row, m_catalogue);
}

// Gives the row's diagnosis, worked out at the first request and then kept in lines. Null when
// there is no catalogue, no such row, no sources yet, or no numbered compiler message in the line.
// A diagnosis returned may still have found nothing, so callers ask found() as well.
const Diagnosis *MessageExplainer::diagnose(MessageModel *lines, int row, const ExplanationCatalogue *catalogue)
{
    if (!catalogue || row < 0 || row >= lines->count())
        return nullptr;
    if (const Diagnosis *known = lines->diagnosis(row))
        return known;
    CompilerMessage message;
    if (!lines->sources() || !parseCompilerMessage(lines->lineText(row), message) || message.number == 0)
        return nullptr;
    lines->setDiagnosis(row, catalogue->diagnose(message, *lines->sources()));
    return lines->diagnosis(row);
}

// Tries the most specific source first: the mistake found in the program, then a runtime error by
// its code and exception, then the compiler message, and last the line as plain text.
Explanation MessageExplainer::explanationOf(int row) const
{
    const MessageModel *lines = m_list->messageLines();
    if (!m_catalogue || row < 0 || row >= lines->count())
        return {};
    if (const Diagnosis *diagnosis = diagnosisOf(row); diagnosis && diagnosis->found() && !diagnosis->text.isEmpty())
        return {Explanation::Source::Learner, diagnosis->text};
    const QString line = lines->lineText(row);
    CompilerMessage message;
    const bool placed = parseCompilerMessage(line, message);
    // A line with a place is tested by the message's words, since "Runtime error" does not stand
    // at its start; runtimeErrorLine writes such lines.
    if (const RuntimeError error = runtimeErrorOf(placed ? message.words() : QStringView(line)); error.code > 0)
        return m_catalogue->explainRuntimeError(error.code, error.exception);
    return placed ? m_catalogue->explain(message) : m_catalogue->explainLine(line);
}

// Empty unless a mistake was found at a known line that is not where the compiler points. Another
// file is named; the same file is not.
QString MessageExplainer::compilerPlaceLine(int row) const
{
    const Diagnosis *found = diagnosisOf(row);
    CompilerMessage message;
    if (!found || !found->found() || found->line <= 0 || !m_list->messageLines()->sources()
        || !parseCompilerMessage(m_list->messageLines()->lineText(row), message))
        return {};
    const QString file = m_list->messageLines()->sources()->resolve(message.file);
    // The places count as the same when the message's column lies within the found range or just
    // behind it: for columns 5 to 8, that is 5 to 9. Without an end column, 5 and 6 match. If
    // either side has no column, the same line is enough.
    const bool same = found->file == file && found->line == message.line
        && (message.column == 0 || found->column == 0
            || (message.column >= found->column && message.column <= std::max(found->column, found->endColumn) + 1));
    if (same)
        return {};
    // Counted as the page shows the file (a banner not saved yet above it).
    const int line = message.line + m_list->messageLines()->sources()->linesAbove(file);
    const QString name = QFileInfo(file).fileName();
    if (message.column > 0)
        return found->file == file
                   ? tr("The compiler's message points at line %1, column %2.").arg(line).arg(message.column)
                   : tr("The compiler's message points at line %1, column %2 of %3.")
                         .arg(line)
                         .arg(message.column)
                         .arg(name);
    return found->file == file ? tr("The compiler's message points at line %1.").arg(line)
                               : tr("The compiler's message points at line %1 of %2.").arg(line).arg(name);
}

// The text of the pane. A line that is recognizably a message but has no explanation says so; any
// other line, such as plain progress output, leaves the pane empty.
QString MessageExplainer::textFor(int row) const
{
    const Explanation explanation = explanationOf(row);
    if (!explanation.isEmpty()) {
        const QString place = compilerPlaceLine(row);
        return place.isEmpty() ? explanation.text : explanation.text + QLatin1Char('\n') + place;
    }
    const MessageModel *lines = m_list->messageLines();
    if (!m_catalogue || row < 0 || row >= lines->count())
        return {};
    const QString line = lines->lineText(row);
    CompilerMessage message;
    const bool isMessage =
        parseCompilerMessage(line, message) || findMessageNumber(line).number != 0 || runtimeErrorOf(line).code > 0;
    return isMessage ? tr("No explanation is known for this message.") : QString();
}

QString MessageExplainer::runtimeErrorLine(const QString &file, int line, int code, const QString &description)
{
    QString text = kRuntimeError + QString::number(code);
    if (!description.isEmpty())
        text += QStringLiteral(": ") + description;
    if (file.isEmpty() || line <= 0)
        return text;
    return QStringLiteral("%1(%2) Error: %3").arg(file).arg(line).arg(text);
}

void MessageExplainer::showCurrent()
{
    const QModelIndex current = m_list->currentIndex();
    const QString text = current.isValid() ? textFor(current.row()) : QString();
    if (m_pane->toPlainText() == text)
        return;
    const QString place = current.isValid() ? compilerPlaceLine(current.row()) : QString();
    // Plain text will do when there is no place to link. The check of the ending makes sure that
    // the cut below removes just the place.
    if (place.isEmpty() || !text.endsWith(place)) {
        m_pane->setPlainText(text);
        return;
    }
    // The message's own place as a link at the end.
    const QString words = text.left(text.size() - place.size());
    m_pane->setHtml(QStringLiteral("<div style=\"white-space:pre-wrap\">%1<a href=\"compiler:%2\">%3</a></div>")
                        .arg(words.toHtmlEscaped())
                        .arg(current.row())
                        .arg(place.toHtmlEscaped()));
}

bool MessageExplainer::eventFilter(QObject *watched, QEvent *event)
{
    // The type first, and the viewport as remembered: the filter also sees
    // the events of the list's destruction, when the list is no longer one.
    if (event->type() == QEvent::ToolTip && watched == m_viewport) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex index = m_list->indexAt(help->pos());
        // The tool tip has the explanation alone, without the compiler's place or the note that
        // none is known: a link could not be followed there.
        const QString text = index.isValid() ? explanationOf(index.row()).text : QString();
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), toolTipHtml(text), m_list->viewport());
        // The event counts as handled even without a text, so the list shows no tool tip of its
        // own.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

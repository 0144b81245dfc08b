/*
 * Turns Ctrl+J into inserted template text. An event filter on the view sees the key before the
 * component does and hands it to expandAtCaret(), which looks up the word before the caret. A
 * known name goes straight to insert(); with no word there, a list is shown and the choice reaches
 * insert() later through a signal. Without a template set the filter lets every event through.
 */
#include "editor/EditorTemplates.h"

#include "editor/EditorControl.h"
#include "editor/EditorIndenter.h"
#include "editor/EditorView.h"
#include "pascal/PascalTokenizer.h"

#include <QKeyEvent>

using SB = QsciScintillaBase;

namespace {
// The list of templates Ctrl+J shows, told apart from other lists.
constexpr int kChoiceList = 33;
} // namespace

EditorTemplates::EditorTemplates(EditorControl *editor) : QObject(editor), m_editor(editor), m_view(editor->view())
{
    m_view->installEventFilter(this);
    connect(m_view, qOverload<const char *, int>(&QsciScintillaBase::SCN_USERLISTSELECTION), this, [this](const char *text, int id) {
        // The signal serves every user list of the component, so the id picks out this one.
        if (id != kChoiceList || !m_templates)
            return;
        // Entries read "name - description", so the name ends at the first space; a name
        // containing a space would not be found again.
        const QString name = QString::fromUtf8(text).section(QLatin1Char(' '), 0, 0);
        if (const CodeTemplates::Template *t = m_templates->find(name)) {
            // The list opens only when no word stands before the caret, so nothing typed has to be
            // replaced and the range is empty.
            const long caret = m_view->send(SB::SCI_GETCURRENTPOS);
            insert(*t, caret, caret);
        }
    });
}

bool EditorTemplates::isTemplateKey(QEvent *event)
{
    const auto *key = static_cast<QKeyEvent *>(event);
    return key->key() == Qt::Key_J && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

bool EditorTemplates::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_view || !m_templates)
        return false;
    // Ctrl+J belongs to the editor, even were a menu to claim it.
    if (event->type() == QEvent::ShortcutOverride && isTemplateKey(event)) {
        // Accepting the override makes Qt deliver the key as an ordinary key press, which the next
        // test then handles.
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress && isTemplateKey(event))
        return expandAtCaret();
    return false;
}

// True for any list the component has open, a completion list included.
bool EditorTemplates::isChoiceShown() const { return m_view->send(SB::SCI_AUTOCACTIVE) != 0; }

bool EditorTemplates::expandAtCaret()
{
    if (!m_templates || m_templates->templates().isEmpty())
        return false;
    const long caret = m_view->send(SB::SCI_GETCURRENTPOS);
    long start = caret;
    // Steps back over word characters to the start of the name: in "x := forb" with the caret at
    // 9, start ends at 5.
    while (start > 0
           && PascalTokenizer::isWordChar(char(m_view->send(SB::SCI_GETCHARAT, static_cast<unsigned long>(start - 1)))))
        --start;
    const QString word = QString::fromUtf8(m_view->characters(start, caret - start), int(caret - start));
    if (const CodeTemplates::Template *t = word.isEmpty() ? nullptr : m_templates->find(word)) {
        insert(*t, start, caret);
        return true;
    }
    if (!word.isEmpty())
        return true; // no template of that name: nothing happens
    QStringList entries;
    for (const CodeTemplates::Template &t : m_templates->templates())
        entries.append(t.name + QStringLiteral(" - ") + t.description);
    // The component separates entries at spaces by default, which would split these; the separator
    // must be set before the list is shown.
    m_view->send(SB::SCI_AUTOCSETSEPARATOR, '\n');
    m_view->sendText(SB::SCI_USERLISTSHOW, kChoiceList, entries.join(QLatin1Char('\n')).toUtf8().constData());
    return true;
}

void EditorTemplates::insert(const CodeTemplates::Template &t, long start, long end)
{
    // The line's own indentation, and a step as the page indents.
    const int line = int(m_view->send(SB::SCI_LINEFROMPOSITION, static_cast<unsigned long>(start)));
    const long lineStart = m_view->send(SB::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    QString indent;
    // Copies tabs and spaces just as they stand. At the end of the text the component returns 0,
    // which ends the loop.
    for (long p = lineStart;; ++p) {
        const char c = char(m_view->send(SB::SCI_GETCHARAT, static_cast<unsigned long>(p)));
        if (c != ' ' && c != '\t')
            break;
        indent += QLatin1Char(c);
    }
    const EditorIndenter *indenter = m_editor->indenter();
    const QString step = indenter->usesTabs() ? QStringLiteral("\t") : QString(indenter->width(), QLatin1Char(' '));
    const CodeTemplates::Expansion e = CodeTemplates::expand(t, indent, step);
    const long eol = m_view->send(SB::SCI_GETEOLMODE);
    const QString lineEnd = eol == SB::SC_EOL_CRLF ? QStringLiteral("\r\n")
                            : eol == SB::SC_EOL_CR ? QStringLiteral("\r")
                                                   : QStringLiteral("\n");
    // Split at the caret before converting, since line ends and UTF-8 change the length. With
    // CRLF, "begin", a newline and two spaces are 8 characters but 9 bytes, so a start of 100 puts
    // the caret at 109.
    const QByteArray before = QString(e.text.left(e.caret)).replace(QLatin1Char('\n'), lineEnd).toUtf8();
    const QByteArray after = QString(e.text.mid(e.caret)).replace(QLatin1Char('\n'), lineEnd).toUtf8();
    m_view->send(SB::SCI_BEGINUNDOACTION);
    // With start equal to end this is a pure insertion, as after a choice from the list.
    m_view->send(SB::SCI_SETTARGETRANGE, static_cast<unsigned long>(start), end);
    const QByteArray all = before + after;
    m_view->SendScintilla(SB::SCI_REPLACETARGET, static_cast<unsigned long>(all.size()), all.constData());
    m_view->send(SB::SCI_GOTOPOS, static_cast<unsigned long>(start + before.size()));
    m_view->send(SB::SCI_ENDUNDOACTION);
}

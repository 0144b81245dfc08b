#include "editor/EditorCompletion.h"

#include "editor/EditorControl.h"
#include "editor/EditorTemplates.h"
#include "editor/EditorView.h"
#include "editor/Highlighter.h"
#include "pascal/PascalIntrinsics.h"
#include "pascal/PascalScope.h"
#include "pascal/PascalSourceUnits.h"
#include "editor/PascalLineState.h"
#include "pascal/PascalTokenizer.h"
#include "pascal/PascalUses.h"
#include "pascal/RoutineScanner.h"

#include <QKeyEvent>
#include <QSet>
#include <algorithm>
#include <string_view>
#include <unordered_set>

using SB = QsciScintillaBase;

namespace {
constexpr int kMaxCallTipLines = 10;
constexpr int kListRows = 10;

char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// Words compared and hashed without regard to ASCII letter case.
struct CaseFreeHash {
    size_t operator()(std::string_view s) const
    {
        size_t h = 14695981039346656037ull;
        for (char c : s) {
            h ^= static_cast<unsigned char>(lower(c));
            h *= 1099511628211ull;
        }
        return h;
    }
};
struct CaseFreeEqual {
    bool operator()(std::string_view a, std::string_view b) const
    {
        return a.size() == b.size()
               && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
    }
};

template <typename Name> void sortByKey(std::vector<Name> &names)
{
    std::sort(names.begin(), names.end(), [](const Name &a, const Name &b) { return a.key < b.key; });
}

// Appends the names whose key starts with the prefix, each key once.
template <typename Name>
void collect(const std::vector<Name> &names, const QString &prefix, QStringList &out, QSet<QString> &seen)
{
    auto it =
        std::lower_bound(names.begin(), names.end(), prefix, [](const Name &n, const QString &p) { return n.key < p; });
    for (; it != names.end() && it->key.startsWith(prefix); ++it) {
        if (!seen.contains(it->key)) {
            seen.insert(it->key);
            out.append(it->text);
        }
    }
}
// Whether the name may be declared as a routine there: it follows a
// routine word, or a dot (a method's heading, or a call by a qualified
// name). A quick look without the routines' analysis, which most calls (to
// the units' routines) do not need.
bool mayDeclare(const PascalSpan &span, const QByteArray &lowerName)
{
    static const char *const kRoutineWords[] = {"procedure", "function", "constructor", "destructor", "operator"};
    PascalTokenizer tokenizer(span.data, int(span.length), span.state, span.firstLine);
    PascalToken t;
    PascalToken before{PascalToken::Kind::Symbol, 0, 0, 0};
    while (tokenizer.next(t)) {
        if (before.length > 0 && pascalTokenIs(span.data, t, lowerName.constData())
            && (pascalTokenIs(span.data, before, '.')
                || std::any_of(std::begin(kRoutineWords), std::end(kRoutineWords),
                               [&](const char *w) { return pascalTokenIs(span.data, before, w); })))
            return true;
        before = t;
    }
    return false;
}
} // namespace

EditorCompletion::EditorCompletion(EditorControl *editor) : QObject(editor), m_editor(editor), m_view(editor->view())
{
    // The component's own completion and call tips stay off: this object
    // drives its list and tip windows.
    m_view->setAutoCompletionSource(QsciScintilla::AcsNone);
    m_view->setCallTipsStyle(QsciScintilla::CallTipsNone);
    m_view->send(SB::SCI_AUTOCSETIGNORECASE, 1);
    m_view->send(SB::SCI_AUTOCSETCASEINSENSITIVEBEHAVIOUR, SB::SC_CASEINSENSITIVEBEHAVIOUR_IGNORECASE);
    m_view->send(SB::SCI_AUTOCSETORDER, SB::SC_ORDER_PERFORMSORT);
    m_view->send(SB::SCI_AUTOCSETAUTOHIDE, 1);
    m_view->send(SB::SCI_AUTOCSETMAXHEIGHT, kListRows);
    // Entries are separated by line breaks: a template's carries its description.
    m_view->send(SB::SCI_AUTOCSETSEPARATOR, '\n');
    m_view->installEventFilter(this);

    connect(m_view, &QsciScintillaBase::SCN_MODIFIED, this, [this](int, int type) {
        if (type & (SB::SC_MOD_INSERTTEXT | SB::SC_MOD_DELETETEXT | SB::SC_MOD_BEFOREINSERT | SB::SC_MOD_BEFOREDELETE)) {
            m_pageChanged = true;
            m_modelStale = true;
        }
    });
    connect(m_view, &QsciScintillaBase::SCN_CHARADDED, this, &EditorCompletion::onCharAdded);
    // A list chosen from or put away is done with: names arriving later
    // do not bring it back.
    connect(m_view, &QsciScintillaBase::SCN_AUTOCCANCELLED, this, [this] { m_waitingWordStart = -1; });
    connect(m_view, &QsciScintillaBase::SCN_AUTOCCOMPLETED, this,
            [this](const char *, int, int, int) { m_waitingWordStart = -1; });
    // A template chosen from the list goes in whole, in place of its name.
    connect(m_view, qOverload<const char *, int>(&QsciScintillaBase::SCN_AUTOCSELECTION), this, [this](const char *text, int position) {
        const QString chosen = QString::fromUtf8(text);
        if (!m_templateEntries.contains(chosen) || !m_editor->templates()->templates())
            return;
        const CodeTemplates::Template *t = m_editor->templates()->templates()->find(m_templateEntries.value(chosen));
        if (!t)
            return;
        m_view->send(SB::SCI_AUTOCCANCEL);
        m_waitingWordStart = -1;
        m_editor->templates()->insert(*t, position, m_view->send(SB::SCI_GETCURRENTPOS));
    });
}

EditorCompletion::~EditorCompletion() = default;

void EditorCompletion::setCatalog(CompletionCatalog *catalog)
{
    if (m_catalog)
        disconnect(m_catalog, nullptr, this, nullptr);
    m_catalog = catalog;
    m_indexedGeneration = -1;
    if (catalog) {
        // Names that arrive while a list is asked for join it.
        connect(catalog, &CompletionCatalog::entriesChanged, this, [this] {
            if (m_waitingWordStart >= 0)
                showList(Trigger::Refresh);
        });
    }
}

bool EditorCompletion::isPascal() const
{
    const Highlighter *h = m_editor->highlighter();
    return h && h->language() == Highlighter::Language::Pascal;
}

bool EditorCompletion::isListShown() const { return m_view->send(SB::SCI_AUTOCACTIVE) != 0; }

QStringList EditorCompletion::listNames() const { return isListShown() ? m_listNames : QStringList(); }

QString EditorCompletion::callTip() const { return m_view->send(SB::SCI_CALLTIPACTIVE) ? m_callTip : QString(); }

bool EditorCompletion::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_view || event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Space || !(key->modifiers() & Qt::ControlModifier)
        || (key->modifiers() & (Qt::AltModifier | Qt::MetaModifier)))
        return false;
    if (key->modifiers() & Qt::ShiftModifier)
        showCallTip();
    else
        complete();
    return true;
}

void EditorCompletion::onCharAdded(int ch)
{
    if (!isPascal())
        return;
    if (ch == '(' || (ch == ')' && m_view->send(SB::SCI_CALLTIPACTIVE))) {
        // After ")" the tip of an enclosing call, if any, shows again.
        showCallTip();
        return;
    }
    if (ch == '.' && m_automatic && !isListShown()) {
        // A dot of code after a name, ^, ] or ): the members, when the
        // learner's code tells them.
        const long caret = m_view->send(SB::SCI_GETCURRENTPOS);
        const int line = int(m_view->send(SB::SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret)));
        const PascalLine current = pascalLine(m_view, line);
        const long column = caret - current.start;
        const auto dot = std::find_if(current.tokens.begin(), current.tokens.end(),
                                      [column](const PascalToken &t) { return t.offset == column - 1; });
        if (dot != current.tokens.end() && dot != current.tokens.begin() && pascalTokenIs(current.text.constData(), *dot, '.')) {
            const PascalToken &before = *(dot - 1);
            const char *data = current.text.constData();
            if (before.kind == PascalToken::Kind::Word || pascalTokenIs(data, before, '^')
                || pascalTokenIs(data, before, ']') || pascalTokenIs(data, before, ')'))
                showList(Trigger::Dot);
        }
        return;
    }
    const bool wordChar = ch > 0 && ch < 128 && PascalTokenizer::isWordChar(char(ch));
    if (!wordChar) {
        m_waitingWordStart = -1;
        return;
    }
    if (!m_automatic || isListShown())
        return;
    // The third letter of a word of code (not one inside a comment or a
    // string): once a word, so a word no name fits costs one look.
    const long caret = m_view->send(SB::SCI_GETCURRENTPOS);
    const int line = int(m_view->send(SB::SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret)));
    const PascalLine current = pascalLine(m_view, line);
    const long column = caret - current.start;
    const auto it = std::find_if(current.tokens.begin(), current.tokens.end(), [column](const PascalToken &t) {
        return t.offset < column && t.offset + t.length >= column;
    });
    if (it == current.tokens.end() || it->kind != PascalToken::Kind::Word || it->offset + it->length != column
        || it->length != kAutoLetters || !PascalTokenizer::isWordStart(current.text[it->offset]))
        return;
    showList(Trigger::Typed);
}

void EditorCompletion::complete()
{
    if (isPascal())
        showList(Trigger::Asked);
}

void EditorCompletion::readModel()
{
    const long caret = m_view->send(SB::SCI_GETCURRENTPOS);
    if (!m_modelStale && caret >= m_modelStart && caret <= m_modelStart + m_model.text().size())
        return;
    const PascalSpan span = pascalSpan(m_view, caret, caret);
    m_model.parse(span.data, int(span.length), span.state);
    m_modelStart = span.start;
    m_modelStale = false;
}

void EditorCompletion::scanPage()
{
    const long caret = m_view->send(SB::SCI_GETCURRENTPOS);
    const PascalSpan span = pascalSpan(m_view, caret, caret);
    std::unordered_set<std::string_view, CaseFreeHash, CaseFreeEqual> words;
    PascalTokenizer tokenizer(span.data, int(span.length), span.state, span.firstLine);
    PascalToken t;
    while (tokenizer.next(t)) {
        if (t.kind != PascalToken::Kind::Word)
            continue;
        // The word being typed is no name of the page.
        const long at = span.start + t.offset;
        if (at <= caret && caret <= at + t.length)
            continue;
        const char *word = span.data + t.offset;
        if (t.length < 2 || word[0] == '&' || isPascalReservedWord(word, t.length))
            continue;
        words.insert(std::string_view(word, size_t(t.length)));
    }
    m_pageWords.clear();
    m_pageWords.reserve(words.size());
    for (std::string_view w : words) {
        const QString text = QString::fromUtf8(w.data(), int(w.size()));
        m_pageWords.push_back(Name{text.toLower(), text});
    }
    sortByKey(m_pageWords);

    // The units in use: uses clauses are near the top, and a unit's second
    // one starts its implementation.
    if (span.fromTextStart) {
        m_units = pascalUsedUnits(span.data, int(span.length));
    } else {
        const PascalSpan head = pascalSpan(m_view, 0, 0);
        m_units = pascalUsedUnits(head.data, int(head.length));
        for (const QString &unit : pascalUsedUnits(span.data, int(span.length)))
            if (!m_units.contains(unit))
                m_units.append(unit);
    }
    m_pageChanged = false;
    m_scannedCaret = caret;
}

void EditorCompletion::refreshUnitNames()
{
    const int generation = m_catalog ? m_catalog->generation() : 0;
    if (generation == m_indexedGeneration && m_units == m_indexedUnits)
        return;
    m_indexedGeneration = generation;
    m_indexedUnits = m_units;
    m_unitNames.clear();
    m_unitTips.clear();
    m_unitMembers.clear();
    m_unitParents.clear();
    QSet<QString> seen;
    auto add = [&](const CompletionEntries &entries) {
        for (const CompletionEntry &e : entries) {
            // A type's member ("TStringList.Add") or parent ("TStringList.").
            if (const int dot = int(e.name.indexOf(QLatin1Char('.'))); dot > 0) {
                const QString owner = e.name.left(dot).toLower();
                if (dot == e.name.size() - 1)
                    m_unitParents.insert(owner, e.callTip);
                else
                    m_unitMembers[owner].append(CompletionEntry{e.name.mid(dot + 1), e.callTip});
                continue;
            }
            const QString key = e.name.toLower();
            if (!seen.contains(key)) {
                seen.insert(key);
                m_unitNames.push_back(Name{key, e.name});
            }
            if (!e.callTip.isEmpty()) {
                QStringList &tips = m_unitTips[key];
                if (!tips.contains(e.callTip))
                    tips.append(e.callTip);
            }
        }
    };
    add(pascalIntrinsics());
    if (m_catalog)
        for (const QString &unit : std::as_const(m_units))
            // The learner's own units are read from their source instead.
            if (!m_sourceUnits || !m_sourceUnits->sourceUnit(unit, folder()))
                add(m_catalog->unitEntries(unit));
    sortByKey(m_unitNames);
}

bool EditorCompletion::gatherNames(Trigger trigger, long start, const QString &prefix, QStringList &names)
{
    const long caret = m_view->send(SB::SCI_GETCURRENTPOS);
    m_templateEntries.clear();
    // After a dot come the members of what stands before it, as the
    // learner's code tells them; where it tells nothing, the page's words.
    const bool members = start > 0 && m_view->send(SB::SCI_GETCHARAT, static_cast<unsigned long>(start - 1)) == '.';
    if (m_pageChanged || caret != m_scannedCaret)
        scanPage();
    QSet<QString> seen;
    if (members && memberNames(start, prefix, names))
        return true;
    if (trigger == Trigger::Dot || (members && trigger == Trigger::Refresh)) {
        // Nothing known of it: no list opens by itself, unless a unit still
        // being read tells its members (a class of Classes, asked for first).
        if (trigger == Trigger::Dot)
            m_waitingWordStart = m_catalog ? start : -1;
        return false;
    }
    collect(m_pageWords, prefix, names, seen);
    if (members)
        return true;
    // The names the learner's units bring, and when asked for, those of the
    // with blocks and the method's class too (their own names are the
    // page's words already: the list that opens by itself does without
    // reading the page's declarations).
    const QList<PascalDeclaration> brought =
        trigger == Trigger::Asked ? scope().namesAt(int(caret - m_modelStart)) : learnerUnitNames();
    for (const PascalDeclaration &d : brought) {
        const QString key = d.name.toLower();
        if (key.startsWith(prefix) && !seen.contains(key)) {
            seen.insert(key);
            names.append(d.name);
        }
    }
    refreshUnitNames();
    collect(m_unitNames, prefix, names, seen);
    addTemplates(prefix, names);
    return true;
}

void EditorCompletion::showList(Trigger trigger)
{
    const long caret = m_view->send(SB::SCI_GETCURRENTPOS);
    long start = caret;
    while (start > 0
           && PascalTokenizer::isWordChar(char(m_view->send(SB::SCI_GETCHARAT, static_cast<unsigned long>(start - 1)))))
        --start;
    if (trigger == Trigger::Refresh && start != m_waitingWordStart)
        return;
    const QString typed = QString::fromLatin1(m_view->characters(start, caret - start), int(caret - start));
    QStringList names;
    if (!gatherNames(trigger, start, typed.toLower(), names))
        return;
    if (names.isEmpty()) {
        if (isListShown())
            m_view->send(SB::SCI_AUTOCCANCEL);
    } else if (trigger == Trigger::Asked && names.size() == 1) {
        // A single name that fits goes in at once (a template whole).
        if (isListShown())
            m_view->send(SB::SCI_AUTOCCANCEL);
        const CodeTemplates *templates = m_editor->templates()->templates();
        if (m_templateEntries.contains(names.front()) && templates) {
            if (const CodeTemplates::Template *t = templates->find(m_templateEntries.value(names.front())))
                m_editor->templates()->insert(*t, start, caret);
            m_waitingWordStart = -1;
            return;
        }
        if (names.front() != typed) {
            m_view->send(SB::SCI_SETSEL, static_cast<unsigned long>(start), caret);
            m_view->replaceSelectedText(names.front());
        }
        m_waitingWordStart = -1;
        return;
    } else {
        m_listNames = names;
        m_view->sendText(SB::SCI_AUTOCSHOW, uintptr_t(caret - start),
                         names.join(QLatin1Char('\n')).toUtf8().constData());
    }
    // Names of units still being read join when they arrive.
    m_waitingWordStart = m_catalog ? start : -1;
}

void EditorCompletion::addTemplates(const QString &prefix, QStringList &names)
{
    m_templateEntries.clear();
    const CodeTemplates *templates = m_editor->templates()->templates();
    if (!templates || prefix.isEmpty())
        return;
    for (const CodeTemplates::Template &t : templates->templates()) {
        if (!t.name.toLower().startsWith(prefix))
            continue;
        const QString entry = tr("%1 - template: %2").arg(t.name, t.description);
        m_templateEntries.insert(entry, t.name);
        names.append(entry);
    }
}

namespace {
// The name a unit's source gives it (unit MyLib;).
QString unitName(const PascalDeclarations &unit)
{
    const auto &tokens = unit.tokens();
    for (size_t k = 0; k + 1 < tokens.size(); ++k)
        if (pascalTokenIs(unit.text().constData(), tokens[k], "unit"))
            return pascalTokenText(unit.text().constData(), tokens[k + 1]);
    return {};
}
} // namespace

bool EditorCompletion::findDeclaration(const QString &name, long nameStart, Declared &found)
{
    readLearnerUnits();
    const int firstLine = int(m_view->send(SB::SCI_LINEFROMPOSITION, static_cast<unsigned long>(m_modelStart)));
    // Where a declaration of one of the texts stands: its line, its unit.
    auto place = [&](const PascalDeclarations *model, const PascalDeclaration &d) {
        found.declaration = d;
        found.line = 1 + int(model->text().left(d.offset).count('\n')) + (model == &m_model ? firstLine : 0);
        found.unit = model == &m_model ? QString() : unitName(*model);
        return true;
    };
    if (nameStart > 0 && m_view->send(SB::SCI_GETCHARAT, static_cast<unsigned long>(nameStart - 1)) == '.') {
        // A member (Dog.Fetch): where its record, object or class declares it.
        const PascalScope::Members members = scope().membersAfter(int(nameStart - 1 - m_modelStart));
        for (qsizetype i = 0; i < members.names.size(); ++i)
            if (members.names[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return place(members.declaredIn.value(i, &m_model), members.names[i]);
        return false;
    }
    auto search = [&](const PascalDeclarations &model, const QList<PascalDeclaration> &names) {
        for (const PascalDeclaration &d : names)
            if (d.name.compare(name, Qt::CaseInsensitive) == 0)
                return place(&model, d);
        return false;
    };
    // The routine around the caret first, then the page, then its units.
    const long caret = m_view->send(SB::SCI_GETCURRENTPOS);
    for (const PascalRoutineScope &r : m_model.routines())
        if (r.start <= caret - m_modelStart && caret - m_modelStart < r.end && search(m_model, r.locals))
            return true;
    if (search(m_model, m_model.globals()))
        return true;
    for (const auto &unit : m_learnerUnits)
        if (search(*unit, unit->exported()))
            return true;
    return false;
}

QString EditorCompletion::folder() const { return m_folder ? m_folder() : QString(); }

QList<PascalDeclaration> EditorCompletion::learnerUnitNames()
{
    QList<PascalDeclaration> names;
    if (m_sourceUnits)
        for (const QString &unit : std::as_const(m_units))
            if (const auto declarations = m_sourceUnits->sourceUnit(unit, folder()))
                names += declarations->exported();
    return names;
}

void EditorCompletion::readLearnerUnits()
{
    readModel();
    if (m_pageChanged)
        scanPage();
    // The unit named last hides the names of those before it.
    m_learnerUnits.clear();
    if (m_sourceUnits)
        for (auto it = m_units.crbegin(); it != m_units.crend(); ++it)
            if (auto unit = m_sourceUnits->sourceUnit(*it, folder()))
                m_learnerUnits.push_back(std::move(unit));
}

PascalScope EditorCompletion::scope()
{
    readLearnerUnits();
    QList<const PascalDeclarations *> units;
    for (const auto &unit : m_learnerUnits)
        units.append(unit.get());
    return PascalScope(m_model, units);
}

QStringList EditorCompletion::installedTypesBefore(long dotEnd)
{
    if (dotEnd <= 0 || m_view->send(SB::SCI_GETCHARAT, static_cast<unsigned long>(dotEnd - 1)) != '.')
        return {};
    QString type = scope().membersAfter(int(dotEnd - 1 - m_modelStart)).unknownType;
    refreshUnitNames();
    QStringList types;
    for (int depth = 0; depth < 16 && !type.isEmpty() && !types.contains(type, Qt::CaseInsensitive); ++depth) {
        types.append(type);
        type = m_unitParents.value(type.toLower());
    }
    return types;
}

CompletionEntries EditorCompletion::installedMembers(const QString &type)
{
    refreshUnitNames();
    CompletionEntries members;
    QString owner = type.toLower();
    // The type's own members, then its parents' (to TObject).
    for (int depth = 0; depth < 16 && !owner.isEmpty(); ++depth) {
        members += m_unitMembers.value(owner);
        owner = m_unitParents.value(owner).toLower();
    }
    return members;
}

bool EditorCompletion::memberNames(long start, const QString &prefix, QStringList &names)
{
    QSet<QString> seen;
    auto add = [&](const QString &name) {
        const QString key = name.toLower();
        if (key.startsWith(prefix) && !seen.contains(key)) {
            seen.insert(key);
            names.append(name);
        }
    };
    const PascalScope::Members members = scope().membersAfter(int(start - 1 - m_modelStart));
    for (const PascalDeclaration &d : members.names)
        add(d.name);
    // A class of an installed unit (L: TStringList), or one the learner's
    // class derives from: its members as ppudump lists them.
    const CompletionEntries installed =
        members.unknownType.isEmpty() ? CompletionEntries() : installedMembers(members.unknownType);
    for (const CompletionEntry &e : installed)
        add(e.name);
    if (members.known || !installed.isEmpty())
        return true;
    // An installed unit's name: its routines, types and constants (SysUtils.).
    long wordStart = start - 1;
    while (wordStart > 0
           && PascalTokenizer::isWordChar(char(m_view->send(SB::SCI_GETCHARAT, static_cast<unsigned long>(wordStart - 1)))))
        --wordStart;
    const QString unit =
        QString::fromLatin1(m_view->characters(wordStart, start - 1 - wordStart), int(start - 1 - wordStart)).toLower();
    if (!m_catalog || unit.isEmpty() || !m_units.contains(unit))
        return false;
    for (const CompletionEntry &e : m_catalog->unitEntries(unit))
        add(e.name);
    return true;
}

QStringList EditorCompletion::callTipsFor(const QString &name)
{
    QStringList tips;
    const QString key = name.toLower();
    // The page's own routines first, then those of the learner's units:
    // they hide an installed unit's of the same name.
    const long caret = m_view->send(SB::SCI_GETCURRENTPOS);
    const PascalSpan span = pascalSpan(m_view, caret, caret);
    const QList<PascalRoutine> routines = mayDeclare(span, key.toLatin1())
                                              ? scanRoutines(span.data, int(span.length), span.state, span.firstLine)
                                              : QList<PascalRoutine>();
    for (const PascalRoutine &r : routines) {
        const QString own = r.name.mid(r.name.lastIndexOf(QLatin1Char('.')) + 1);
        if (own.toLower() == key && !tips.contains(own + r.signature))
            tips.append(own + r.signature);
    }
    if (m_pageChanged)
        scanPage();
    for (const PascalDeclaration &d : learnerUnitNames())
        if (d.isRoutine() && d.name.toLower() == key && !tips.contains(d.callTip()))
            tips.append(d.callTip());
    refreshUnitNames();
    for (const QString &tip : m_unitTips.value(key))
        if (!tips.contains(tip))
            tips.append(tip);
    return tips;
}

void EditorCompletion::showCallTip()
{
    if (!isPascal())
        return;
    // The innermost "(" left open before the caret on its line.
    const long caret = m_view->send(SB::SCI_GETCURRENTPOS);
    const int line = int(m_view->send(SB::SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret)));
    const PascalLine current = pascalLine(m_view, line);
    const char *data = current.text.constData();
    const long column = caret - current.start;
    int open = -1;
    for (int i = int(current.tokens.size()) - 1, level = 0; i >= 0; --i) {
        const PascalToken &t = current.tokens[size_t(i)];
        if (t.offset >= column)
            continue;
        if (pascalTokenIs(data, t, ')'))
            ++level;
        else if (pascalTokenIs(data, t, '(') && level-- == 0) {
            open = i;
            break;
        }
    }
    QStringList tips;
    long at = -1;
    if (open > 0 && current.tokens[size_t(open - 1)].kind == PascalToken::Kind::Word) {
        const PascalToken &nameToken = current.tokens[size_t(open - 1)];
        at = current.start + nameToken.offset;
        // A qualified name: a method or a learner's unit's routine, which
        // the learner's code tells, or an installed unit's (SysUtils.IntToStr).
        if (open >= 3 && pascalTokenIs(data, current.tokens[size_t(open - 2)], '.')) {
            if (m_pageChanged)
                scanPage();
            tips = scope().callTips(int(at - m_modelStart));
            if (tips.isEmpty() && m_units.contains(pascalTokenText(data, current.tokens[size_t(open - 3)]).toLower()))
                tips = callTipsFor(pascalTokenText(data, nameToken));
            if (tips.isEmpty()) {
                // A method of an installed unit's class (L.Add().
                const long dot = current.start + current.tokens[size_t(open - 2)].offset;
                const QString type = scope().membersAfter(int(dot - m_modelStart)).unknownType;
                const QString method = pascalTokenText(data, nameToken);
                for (const CompletionEntry &e : type.isEmpty() ? CompletionEntries() : installedMembers(type))
                    if (e.name.compare(method, Qt::CaseInsensitive) == 0 && !e.callTip.isEmpty()
                        && !tips.contains(e.callTip))
                        tips.append(e.callTip);
            }
        } else {
            tips = callTipsFor(pascalTokenText(data, nameToken));
        }
    }
    if (tips.isEmpty()) {
        if (m_view->send(SB::SCI_CALLTIPACTIVE))
            m_view->send(SB::SCI_CALLTIPCANCEL);
        m_callTip.clear();
        return;
    }
    if (tips.size() > kMaxCallTipLines) {
        const int more = int(tips.size()) - (kMaxCallTipLines - 1);
        tips = tips.mid(0, kMaxCallTipLines - 1);
        tips.append(tr("(%n more)", nullptr, more));
    }
    m_callTip = tips.join(QLatin1Char('\n'));
    m_view->sendText(SB::SCI_CALLTIPSHOW, uintptr_t(at), m_callTip.toUtf8().constData());
}

/*
 * Works out what a name or a dotted expression such as a.b^.c[1] means at an offset of the page,
 * from tokens and declarations parsed beforehand. The expression is read backwards into steps; its
 * first name is looked up in the scopes around the place, each later one among the members of the
 * type reached so far. A type travels as its text together with the model it was written in, since
 * the same text can mean something else in another unit. With blocks make this recursive: looking
 * up a name may need the type of a with expression, which starts from a name itself. Nothing is
 * cached between calls.
 */
#include "pascal/PascalScope.h"

#include <QSet>
#include <algorithm>

namespace {
// Source being edited can hold circles such as A = B; B = A, or a class that is its own ancestor.
// The limit makes the loops over them end.
constexpr int kMaxDepth = 16; // aliases, parents and chains followed at most
using Kind = PascalDeclaration::Kind;

bool sameName(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
} // namespace

// The page is kept by reference and the units by pointer, none of them owned. They must outlive
// the scope and not be parsed again while its results are in use, since declaredIn and the
// internal lookups point into them.
PascalScope::PascalScope(const PascalDeclarations &page, QList<const PascalDeclarations *> units)
    : m_page(page), m_units(std::move(units))
{}

// Gives the index of the first token that starts at or after the offset. With tokens at 0, 4 and
// 5, offset 4 gives 1, offset 2 also gives 1, and offset 9 gives 3, which is one past the last
// token, so callers that index with the result must check it.
int PascalScope::tokenAt(int offset) const
{
    const auto &tokens = m_page.tokens();
    const auto it = std::lower_bound(tokens.begin(), tokens.end(), offset,
                                     [](const PascalToken &t, int o) { return t.offset < o; });
    return int(it - tokens.begin());
}

// Follows aliases to the first type that is not one, and returns it with the model that declares
// it. The result is empty for an unknown name, an empty reference or a circle of aliases.
PascalScope::Resolved PascalScope::resolve(TypeRef ref) const
{
    for (int depth = 0; depth < kMaxDepth && !ref.isNull(); ++depth) {
        const PascalTypeInfo *type = nullptr;
        const PascalDeclarations *model = ref.model;
        type = model->findType(ref.text);
        // The model the name was written in goes first, then the page, then the units in their
        // order. An "@n" is an index into one model's own types, so looking it up elsewhere would
        // hit an unrelated type.
        if (!type && !ref.text.startsWith(QLatin1Char('@'))) {
            for (const PascalDeclarations *other : QList<const PascalDeclarations *>{&m_page} + m_units) {
                if ((type = other->findType(ref.text))) {
                    model = other;
                    break;
                }
            }
        }
        if (!type)
            return {};
        if (type->kind != PascalTypeInfo::Kind::Alias)
            return Resolved{model, type};
        // The base was written in the model where the alias was found, so the search goes on from
        // there, not from where it began.
        ref = TypeRef{model, type->base};
    }
    return {};
}

// Follows aliases within the reference's own model only, and drops a unit prefix, so that the
// caller gets a bare type name to look for elsewhere.
QString PascalScope::aliasEnd(TypeRef ref) const
{
    // TList = TStringList in the learner's code: the name it ends in.
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        const PascalTypeInfo *type = ref.model ? ref.model->findType(ref.text) : nullptr;
        if (!type || type->kind != PascalTypeInfo::Kind::Alias)
            break;
        ref.text = type->base;
    }
    const int dot = int(ref.text.lastIndexOf(QLatin1Char('.')));
    return dot >= 0 ? ref.text.mid(dot + 1) : ref.text; // Classes.TStringList
}

// Collects the members of a type and then those of its ancestors, nearest first. known turns true
// once a record, object or class is reached and stays so even if a parent cannot be found. For
// TMyList = class(TStringList) with TStringList undeclared here, out holds TMyList's own members
// and unknownType becomes "TStringList".
QList<PascalDeclaration> PascalScope::membersOf(TypeRef ref, bool &known,
                                                QList<const PascalDeclarations *> *declaredIn,
                                                QString *unknownType) const
{
    QList<PascalDeclaration> out;
    QSet<QString> seen;
    known = false;
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        Resolved r = resolve(ref);
        // A pointer to a record is followed by a dot as by ^. (as the
        // compiler does in its Delphi modes).
        if (r.type && r.type->kind == PascalTypeInfo::Kind::Pointer)
            r = resolve(TypeRef{r.model, r.type->base});
        if (!r.type) {
            // A plain name the learner's code does not declare: a unit's type.
            if (unknownType && !ref.text.startsWith(QLatin1Char('@')) && !ref.text.startsWith(QLatin1Char('^'))
                && !ref.text.contains(QLatin1Char(' ')))
                *unknownType = aliasEnd(ref);
            break;
        }
        const auto kind = r.type->kind;
        if (kind != PascalTypeInfo::Kind::Record && kind != PascalTypeInfo::Kind::Object
            && kind != PascalTypeInfo::Kind::Class)
            break;
        known = true;
        for (const PascalDeclaration &m : r.type->members) {
            // Pascal ignores case, so names are compared in lower case; the first one met wins,
            // which is the most derived.
            if (!seen.contains(m.name.toLower())) {
                seen.insert(m.name.toLower());
                out.append(m);
                // Appended in step with out, so that index i in both lists speaks of the same
                // member.
                if (declaredIn)
                    declaredIn->append(r.model);
            }
        }
        // The parent's members follow (a derived class hides those of its name).
        ref = TypeRef{r.model, r.type->base};
        if (ref.text.isEmpty())
            break;
    }
    return out;
}

// Finds one member by name, the type's own before its ancestors'. The pointer returned points into
// the declaring model's list.
const PascalDeclaration *PascalScope::memberOf(TypeRef ref, const QString &name, TypeRef &owner) const
{
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        Resolved r = resolve(ref);
        if (r.type && r.type->kind == PascalTypeInfo::Kind::Pointer)
            r = resolve(TypeRef{r.model, r.type->base});
        if (!r.type)
            return nullptr;
        for (const PascalDeclaration &m : r.type->members) {
            if (sameName(m.name, name)) {
                // Only the model is filled in; the text stays empty, so isNull() is true for this
                // owner and callers read just its model.
                owner = TypeRef{r.model, QString()};
                return &m;
            }
        }
        if (r.type->base.isEmpty())
            return nullptr;
        ref = TypeRef{r.model, r.type->base};
    }
    return nullptr;
}

// The type text is paired with the model that declares the name, because that is where the text
// has its meaning.
PascalScope::TypeRef PascalScope::typeOfDeclaration(const PascalDeclarations *model, const PascalDeclaration &d) const
{
    // A type's name stands for the type (TDog.Create, an enumeration's values).
    if (d.kind == Kind::Type)
        return TypeRef{model, d.name};
    QString type = d.type.trimmed();
    // ^TNode written in place.
    if (type.startsWith(QLatin1Char('^')))
        return TypeRef{model, type};
    return TypeRef{model, type};
}

// Applies the operators in written order, each to the type left by the one before. For a pointer
// to an array of TBook, "^[" goes first to the array and then to TBook. An operator that does not
// fit the type gives an empty reference.
PascalScope::TypeRef PascalScope::applyOps(TypeRef ref, const QString &ops) const
{
    for (const QChar op : ops) {
        if (ref.isNull())
            return {};
        // This serves casts too: in TBook(x) the name already stands for the type TBook, and the
        // parenthesis leaves it so.
        if (op == QLatin1Char('(')) // a call: the function's result, already the type
            continue;
        if (ref.text.startsWith(QLatin1Char('^'))) {
            // A pointer written in place: ^TNode.
            if (op == QLatin1Char('^'))
                ref.text = ref.text.mid(1).trimmed();
            continue;
        }
        const Resolved r = resolve(ref);
        if (!r.type)
            return {};
        if (op == QLatin1Char('^') && r.type->kind == PascalTypeInfo::Kind::Pointer)
            ref = TypeRef{r.model, r.type->base};
        else if (op == QLatin1Char('[') && r.type->kind == PascalTypeInfo::Kind::Array)
            ref = TypeRef{r.model, r.type->base};
        else if (op == QLatin1Char('[') && r.type->kind == PascalTypeInfo::Kind::Pointer)
            ref = TypeRef{r.model, r.type->base}; // p[i] of a typed pointer
        else
            return {};
    }
    return ref;
}

// Returns the first declaration that matches and sets model to the one that holds it; on null,
// model is left as it was. owner is filled only for a member found through a with block or a
// method's class.
const PascalDeclaration *PascalScope::lookup(const QString &name, int offset, const PascalDeclarations *&model,
                                              TypeRef &owner) const
{
    owner = {};
    // The routines around the place, innermost first: their parameters and locals.
    QList<const PascalRoutineScope *> around;
    for (const PascalRoutineScope &r : m_page.routines())
        if (r.start <= offset && offset < r.end)
            around.append(&r);
    // Routines nest, so among those that hold the offset the one starting last is the innermost.
    std::sort(around.begin(), around.end(),
              [](const PascalRoutineScope *a, const PascalRoutineScope *b) { return a->start > b->start; });
    for (const PascalRoutineScope *r : std::as_const(around)) {
        for (const PascalDeclaration &d : r->locals) {
            if (sameName(d.name, name)) {
                model = &m_page;
                return &d;
            }
        }
    }
    // The members of the with blocks around it, innermost first.
    const QList<With> withs = withsAt(offset);
    for (auto it = withs.crbegin(); it != withs.crend(); ++it) {
        // The expression is looked up at the with's own offset, where withsAt sees only tokens
        // before that with. Each round therefore moves further up the text, which is what ends the
        // recursion.
        const TypeRef t = typeOfChain(it->expression, it->offset);
        TypeRef o;
        if (const PascalDeclaration *m = memberOf(t, name, o)) {
            model = o.model;
            owner = t;
            return m;
        }
    }
    // In a method: the members of its class.
    for (const PascalRoutineScope *r : std::as_const(around)) {
        // "TCircle.Area" gives the class "TCircle". A routine nested in a method has no dot in its
        // name and is skipped, but the method around it is in the list too and brings its class.
        const int dot = int(r->name.lastIndexOf(QLatin1Char('.')));
        if (dot < 0)
            continue;
        const TypeRef cls{&m_page, r->name.left(dot)};
        TypeRef o;
        if (const PascalDeclaration *m = memberOf(cls, name, o)) {
            model = o.model;
            owner = cls;
            return m;
        }
    }
    for (const PascalDeclaration &d : m_page.globals()) {
        if (sameName(d.name, name)) {
            model = &m_page;
            return &d;
        }
    }
    // The first unit that exports the name wins, so the order given to the constructor decides
    // between units.
    for (const PascalDeclarations *unit : m_units) {
        for (const PascalDeclaration &d : unit->exported()) {
            if (sameName(d.name, name)) {
                model = unit;
                return &d;
            }
        }
    }
    return nullptr;
}

// Reads backwards from the token before end. For a.b^.c[1] the steps are a with no operators, b
// with "^" and c with "[". What stands inside brackets is skipped, and an expression that does not
// come down to a name gives an empty list.
QList<PascalScope::Step> PascalScope::chainBefore(int end) const
{
    const auto &tokens = m_page.tokens();
    const char *data = m_page.text().constData();
    QList<Step> chain;
    int j = end - 1;
    for (int guard = 0; j >= 0 && guard < kMaxDepth; ++guard) {
        QString ops;
        // The operators after a name, read backwards: ^ [..] (..).
        while (j >= 0) {
            const PascalToken &t = tokens[size_t(j)];
            if (pascalTokenIs(data, t, '^')) {
                ops.prepend(QLatin1Char('^'));
                --j;
            } else if (pascalTokenIs(data, t, ']') || pascalTokenIs(data, t, ')')) {
                const char close = data[t.offset];
                const char open = close == ']' ? '[' : '(';
                int depth = 0;
                // Starts on the closing bracket itself, so depth is 1 after the first pass and
                // returns to 0 at its partner. Without a partner j runs below zero, and the check
                // after the loop returns an empty list.
                for (; j >= 0; --j) {
                    if (pascalTokenIs(data, tokens[size_t(j)], close))
                        ++depth;
                    else if (pascalTokenIs(data, tokens[size_t(j)], open) && --depth == 0)
                        break;
                }
                // Only the opening bracket is recorded, in front of the operators already read,
                // which keeps them in written order.
                ops.prepend(QLatin1Char(open));
                --j;
            } else {
                break;
            }
        }
        if (j < 0 || tokens[size_t(j)].kind != PascalToken::Kind::Word)
            return {};
        chain.prepend(Step{pascalTokenText(data, tokens[size_t(j)]), ops});
        // Two steps back pass over the dot and land on the last token of the part before it, which
        // may be an operator of that part.
        if (j >= 1 && pascalTokenIs(data, tokens[size_t(j - 1)], '.'))
            j -= 2;
        else
            break;
    }
    return chain;
}

// Only the first name depends on the place in the text; the rest are sought in the type before
// them. Any name that cannot be found makes the whole result empty.
PascalScope::TypeRef PascalScope::typeOfChain(const QList<Step> &chain, int offset) const
{
    if (chain.isEmpty())
        return {};
    const PascalDeclarations *model = nullptr;
    TypeRef owner;
    const QString &first = chain.first().name;
    TypeRef type;
    if (sameName(first, QStringLiteral("self"))) {
        if (const PascalRoutineScope *r = m_page.routineAt(offset)) {
            const int dot = int(r->name.lastIndexOf(QLatin1Char('.')));
            if (dot > 0)
                type = TypeRef{&m_page, r->name.left(dot)};
        }
    } else if (sameName(first, QStringLiteral("result"))) {
        if (const PascalRoutineScope *r = m_page.routineAt(offset)) {
            const int colon = int(r->signature.lastIndexOf(QLatin1Char(':')));
            // In "(A, B: Integer): Integer" the last colon comes before the result type. In a
            // procedure's "(A, B: Integer)" it belongs to a parameter, which the closing
            // parenthesis after it gives away.
            if (colon > 0 && !r->signature.mid(colon).contains(QLatin1Char(')')))
                type = TypeRef{&m_page, r->signature.mid(colon + 1).trimmed()};
        }
    }
    // Also reached when self or result gave no type above, so a variable with such a name can
    // still be found.
    if (type.isNull()) {
        const PascalDeclaration *d = lookup(first, offset, model, owner);
        if (!d)
            return {};
        type = typeOfDeclaration(model, *d);
    }
    type = applyOps(type, chain.first().ops);
    for (int i = 1; i < chain.size() && !type.isNull(); ++i) {
        TypeRef o;
        const PascalDeclaration *m = memberOf(type, chain[i].name, o);
        if (!m)
            return {};
        // TDog.Create gives a TDog.
        if (!m->isConstructor)
            type = typeOfDeclaration(o.model, *m);
        type = applyOps(type, chain[i].ops);
    }
    return type;
}

// Replays the tokens from the begin of the block up to the offset, keeping a stack of the withs
// still open. depth counts the blocks open at each point.
QList<PascalScope::With> PascalScope::withsAt(int offset) const
{
    // The block around the place: its routine's body, or the main block.
    int from = m_page.mainStart();
    if (const PascalRoutineScope *r = m_page.routineAt(offset))
        from = r->bodyStart;
    if (from < 0 || from > offset)
        return {};
    const auto &tokens = m_page.tokens();
    const char *data = m_page.text().constData();
    struct Open {
        QList<With> exprs;
        int depth;
        bool block;
    };
    QList<Open> open;
    int depth = 0;
    const int last = tokenAt(offset);
    for (int j = tokenAt(from); j < last; ++j) {
        const PascalToken &t = tokens[size_t(j)];
        if (pascalTokenIs(data, t, "begin") || pascalTokenIs(data, t, "case") || pascalTokenIs(data, t, "try")
            || pascalTokenIs(data, t, "repeat")) {
            ++depth;
        } else if (pascalTokenIs(data, t, "end") || pascalTokenIs(data, t, "until")) {
            --depth;
            // A with whose statement is a block has the depth inside that block, so the end that
            // lowers the count below it closes it. Withs left open inside go with it.
            while (!open.isEmpty() && open.last().depth > depth)
                open.removeLast();
        } else if (pascalTokenIs(data, t, ';')) {
            // A semicolon ends a with over a single statement, and several nested ones at once. In
            // "with r do if x then begin a; b end;" the first semicolon is one level deeper than
            // the with and leaves it open; the last one closes it.
            while (!open.isEmpty() && !open.last().block && open.last().depth >= depth)
                open.removeLast();
        } else if (pascalTokenIs(data, t, "with")) {
            Open w;
            int k = j + 1;
            int exprStart = k;
            for (; k < last && !pascalTokenIs(data, tokens[size_t(k)], "do"); ++k) {
                if (pascalTokenIs(data, tokens[size_t(k)], ',')) {
                    w.exprs.append(With{chainBefore(k), t.offset});
                    exprStart = k + 1;
                }
            }
            if (k >= last)
                break; // the caret is in the with's own expressions
            if (k > exprStart)
                w.exprs.append(With{chainBefore(k), t.offset});
            // With depth 1 before "with r do begin", the entry gets depth 2, the value that the
            // begin is about to bring.
            w.block = k + 1 < last && pascalTokenIs(data, tokens[size_t(k + 1)], "begin");
            w.depth = w.block ? depth + 1 : depth;
            open.append(w);
            // Goes on after the do, so that a begin there is still counted and a with there is
            // still seen.
            j = k;
        }
    }
    QList<With> out;
    for (const Open &w : std::as_const(open))
        out += w.exprs;
    return out;
}

// A single plain name that lookup does not find is tried as a unit's name; everything else goes by
// the expression's type. If that has no type, the result stays unknown and empty.
PascalScope::Members PascalScope::membersAfter(int dot) const
{
    Members result;
    const int index = tokenAt(dot);
    const QList<Step> chain = chainBefore(index);
    if (chain.isEmpty())
        return result;
    // Unit.Name: a learner's unit by its name.
    if (chain.size() == 1 && chain.first().ops.isEmpty()) {
        const PascalDeclarations *model = nullptr;
        TypeRef owner;
        // A declared name comes before a unit of the same name.
        if (!lookup(chain.first().name, dot, model, owner)) {
            for (const PascalDeclarations *unit : m_units) {
                const auto &tokens = unit->tokens();
                for (size_t k = 0; k + 1 < tokens.size(); ++k) {
                    if (pascalTokenIs(unit->text().constData(), tokens[k], "unit")) {
                        if (sameName(pascalTokenText(unit->text().constData(), tokens[k + 1]), chain.first().name)) {
                            result.known = true;
                            result.names = unit->exported();
                            for (qsizetype n = 0; n < result.names.size(); ++n)
                                result.declaredIn.append(unit);
                            return result;
                        }
                        // Only the first "unit" token counts, as the heading names the unit; the
                        // search then moves to the next unit.
                        break;
                    }
                }
            }
        }
    }
    const TypeRef type = typeOfChain(chain, dot);
    if (type.isNull())
        return result;
    result.names = membersOf(type, result.known, &result.declaredIn, &result.unknownType);
    return result;
}

// Joins the lists without removing duplicates, so a name may come up more than once. The page's
// own globals are not among them; callTips adds those itself.
QList<PascalDeclaration> PascalScope::namesAt(int offset) const
{
    QList<PascalDeclaration> out;
    bool known = false;
    for (const With &with : withsAt(offset))
        out += membersOf(typeOfChain(with.expression, with.offset), known);
    if (const PascalRoutineScope *r = m_page.routineAt(offset)) {
        const int dot = int(r->name.lastIndexOf(QLatin1Char('.')));
        if (dot > 0)
            out += membersOf(TypeRef{&m_page, r->name.left(dot)}, known);
    }
    for (const PascalDeclarations *unit : m_units)
        out += unit->exported();
    return out;
}

// Gathers matching forms from all the scopes it reads instead of stopping at the first, so
// overloads appear together. Equal tips are kept once, as when a heading is declared twice.
// nameOffset must be where the name starts, since an offset inside it would pick the next token.
QStringList PascalScope::callTips(int nameOffset) const
{
    QStringList tips;
    const int index = tokenAt(nameOffset);
    const auto &tokens = m_page.tokens();
    if (index >= int(tokens.size()))
        return tips;
    const char *data = m_page.text().constData();
    const QString name = pascalTokenText(data, tokens[size_t(index)]);
    auto addForms = [&](const QList<PascalDeclaration> &names) {
        for (const PascalDeclaration &d : names)
            if (d.isRoutine() && sameName(d.name, name) && !tips.contains(d.callTip()))
                tips.append(d.callTip());
    };
    // After a dot only the members of what stands before it can be meant, so the scopes around the
    // place are not asked, even if no form is found.
    if (index >= 2 && pascalTokenIs(data, tokens[size_t(index - 1)], '.')) {
        // obj.Method( or Unit.Routine(
        const Members members = membersAfter(tokens[size_t(index - 1)].offset);
        addForms(members.names);
        return tips;
    }
    for (const PascalRoutineScope *r : [&] {
             QList<const PascalRoutineScope *> list;
             for (const PascalRoutineScope &s : m_page.routines())
                 if (s.start <= nameOffset && nameOffset < s.end)
                     list.append(&s);
             return list;
         }())
        addForms(r->locals);
    addForms(namesAt(nameOffset));
    addForms(m_page.globals());
    return tips;
}

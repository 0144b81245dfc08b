/*
 * Reads Pascal source into flat lists of declarations, types and routine scopes. parse() copies
 * and tokenizes the text, clears the old results and runs a recursive descent reader, which passes
 * token indexes along and writes straight into the PascalDeclarations it was given. Declarations
 * point to types by text, either a written name or "@n" for entry n of m_types, and findType
 * resolves both. routineAt works on the source offsets noted while reading. Token tests past the
 * last token answer false, so source that breaks off still gives what was read up to there.
 */
#include "pascal/PascalDeclarations.h"

#include <cstring>

namespace {
const char *const kRoutineWords[] = {"procedure", "function", "constructor", "destructor", "operator"};
// `strict private` needs no case of its own: readMembers passes over these words one at a time.
const char *const kVisibility[] = {"private", "protected", "public", "published", "strict", "automated"};
// Words that may follow a routine's heading, each up to its semicolon.
const char *const kDirectives[] = {
    "abstract", "alias",     "assembler",   "cdecl",      "cppdecl",  "deprecated", "dynamic",      "experimental",
    "export",   "external",  "far",         "final",      "forward",  "inline",     "interrupt",    "iocheck",
    "local",    "message",   "near",        "noreturn",   "overload", "override",   "pascal",       "platform",
    "register",  "reintroduce", "safecall",   "static",   "stdcall",    "unimplemented", "varargs",
    "virtual",  "winapi",    "default",     "nodefault",  "stored",
};
// Hint directives, the only words after a field's type and its semicolon.
const char *const kHints[] = {"deprecated", "experimental", "platform", "unimplemented"};
} // namespace

// Reads the declarations token by token; each read... function starts at a
// token index and answers the index after what it read.
class PascalDeclarationReader {
public:
    // Keeps a pointer into m_text and a reference to m_tokens, so both must be filled before the
    // reader is made and stay unchanged while it runs.
    explicit PascalDeclarationReader(PascalDeclarations &out)
        : m_out(out), m_data(out.m_text.constData()), m_tokens(out.m_tokens), m_count(int(out.m_tokens.size()))
    {}

    void read()
    {
        int i = 0;
        readBlock(i, nullptr, true);
    }

private:
    // What a bare word at declaration level begins: under Type a type's name, under Var a variable
    // list, under Const a constant. Under None such words are passed over.
    enum class Section { None, Type, Var, Const };

    // Only the upper bound is checked. Looking ahead with i + 1 may run off the end and answers
    // false, but looking back with i - 1 needs a token before.
    bool is(int i, const char *word) const { return i < m_count && pascalTokenIs(m_data, m_tokens[size_t(i)], word); }
    bool sym(int i, char c) const { return i < m_count && pascalTokenIs(m_data, m_tokens[size_t(i)], c); }
    bool isWord(int i) const { return i < m_count && m_tokens[size_t(i)].kind == PascalToken::Kind::Word; }
    template <size_t N> bool isOneOf(int i, const char *const (&words)[N]) const
    {
        for (const char *w : words)
            if (is(i, w))
                return true;
        return false;
    }
    QString text(int i) const { return i < m_count ? pascalTokenText(m_data, m_tokens[size_t(i)]) : QString(); }
    // Past the last token this is the length of the text, so a scope that is never closed reaches
    // to the end of the source.
    int offset(int i) const { return i < m_count ? m_tokens[size_t(i)].offset : int(m_out.m_text.size()); }
    // The source from token a to just before token b, blanks made single.
    QString source(int a, int b) const
    {
        // The text ends with token b - 1 rather than at the start of b, so what lies between the
        // two stays out. b may be m_count, but no more, because b - 1 is looked up.
        if (a >= b)
            return {};
        const int from = offset(a);
        const int to = m_tokens[size_t(b - 1)].offset + m_tokens[size_t(b - 1)].length;
        return QString::fromUtf8(m_data + from, to - from).simplified();
    }

    // Past a ( ) or [ ] group that starts at i.
    int skipGroup(int i) const
    {
        // Both kinds of bracket share one depth: `(a[1])` counts 1, 2, 1, 0 and the answer is the
        // index after the last parenthesis. A group that is never closed answers m_count.
        int depth = 0;
        for (; i < m_count; ++i) {
            if (sym(i, '(') || sym(i, '['))
                ++depth;
            else if ((sym(i, ')') || sym(i, ']')) && --depth <= 0)
                return i + 1;
        }
        return i;
    }
    // To the ; that ends a declaration (not consumed), or an end that closes
    // the type around it.
    int toSemicolon(int i) const
    {
        // Groups and nested types are jumped over whole, because the semicolons between parameters
        // or fields would otherwise end the declaration too early. Without a semicolon the answer
        // can be m_count, and callers that add 1 go beyond it; the loops and token tests allow for
        // that.
        while (i < m_count && !sym(i, ';') && !is(i, "end")) {
            if (sym(i, '(') || sym(i, '['))
                i = skipGroup(i);
            else if (is(i, "record") || is(i, "object") || is(i, "class"))
                i = matchEnd(i);
            else
                ++i;
        }
        return i;
    }
    // Past the end that closes the block opened at i (begin, case, try,
    // asm, record, object, class).
    int matchEnd(int i) const
    {
        // Normally i is on the opener, which takes the depth to 1. A start just after the opener,
        // as for an interface, works through the `<= 0`: with no block word in between, the first
        // end takes the depth to -1 and stops. The long test on class leaves out the uses that
        // have no end of their own, such as `class of` or `class function`.
        int depth = 0;
        for (; i < m_count; ++i) {
            if (is(i, "begin") || is(i, "case") || is(i, "try") || is(i, "asm") || is(i, "record") || is(i, "object")
                || (is(i, "class") && !sym(i + 1, ';') && !is(i + 1, "of") && !isRoutineAhead(i + 1)
                    && !is(i + 1, "var") && !is(i + 1, "property")))
                ++depth;
            else if (is(i, "end") && --depth <= 0)
                return i + 1;
        }
        return i;
    }
    bool isRoutineAhead(int i) const { return isOneOf(i, kRoutineWords); }
    // Expects i on the semicolon before a possible directive. In `; overload; stdcall;` it moves
    // from semicolon to semicolon and then steps past the last. Fields ask for hints only, since a
    // word such as Message or Default may be the name of the next field and would be swallowed
    // with the full list.
    int skipDirectives(int i, bool hintsOnly = false) const
    {
        while (sym(i, ';') && (hintsOnly ? isOneOf(i + 1, kHints) : isOneOf(i + 1, kDirectives)))
            i = toSemicolon(i + 1);
        return sym(i, ';') ? i + 1 : i;
    }

    // The declaration of the name at token i.
    PascalDeclaration named(int i, PascalDeclaration::Kind kind) const
    {
        PascalDeclaration d;
        d.kind = kind;
        d.name = text(i);
        d.offset = offset(i);
        return d;
    }

    void add(QList<PascalDeclaration> *into, PascalDeclaration d) const
    {
        // A null list stands for the top level, so callers pass `into` on without caring whether
        // they are inside a routine.
        if (into)
            into->append(d);
        else
            m_out.m_globals.append(d);
    }

    // Declarations and nested routines of a program, unit or routine, to
    // the end of its block. scope: the routine read (null at the top).
    int readBlock(int &i, PascalRoutineScope *scope, bool top)
    {
        Section section = Section::None;
        QList<PascalDeclaration> *into = scope ? &scope->locals : nullptr;
        bool inInterface = false;
        while (i < m_count) {
            if (is(i, "begin") || is(i, "asm")) {
                // A routine's declarations stop at its first begin or asm. The block is skipped
                // whole, statements are not read, and the semicolon after its end is taken along
                // so that the caller goes on with the next declaration.
                if (scope) {
                    scope->bodyStart = offset(i);
                    i = matchEnd(i);
                    if (sym(i, ';'))
                        ++i;
                    return i;
                }
                // Only the first of begin, asm, initialization and finalization sets the start;
                // later ones leave it alone.
                if (m_out.m_mainStart < 0)
                    m_out.m_mainStart = offset(i);
                i = matchEnd(i);
                section = Section::None;
                continue;
            }
            if (top && (is(i, "initialization") || is(i, "finalization"))) {
                if (m_out.m_mainStart < 0)
                    m_out.m_mainStart = offset(i);
                ++i;
                // Statements follow here. With a Var section still active, the X of `X := 1` would
                // be taken for a variable's name.
                section = Section::None;
                continue;
            }
            if (top && is(i, "unit")) {
                m_out.m_isUnit = true;
                i = toSemicolon(i) + 1;
            } else if (top && is(i, "interface")) {
                // While this is set, readRoutine takes a heading as complete. Otherwise it would
                // look for a body and read the unit's next declarations as the routine's locals.
                inInterface = true;
                ++i;
            } else if (top && is(i, "implementation")) {
                inInterface = false;
                m_out.m_interfaceEnd = offset(i);
                section = Section::None;
                ++i;
            } else if (is(i, "uses") || is(i, "program") || is(i, "library") || is(i, "label") || is(i, "exports")) {
                i = toSemicolon(i) + 1;
            } else if (is(i, "type")) {
                section = Section::Type;
                ++i;
            } else if (is(i, "var") || is(i, "threadvar")) {
                section = Section::Var;
                ++i;
            } else if (is(i, "const") || is(i, "resourcestring")) {
                section = Section::Const;
                ++i;
            } else if (is(i, "class") && isRoutineAhead(i + 1)) {
                // Steps over the class of `class function TShape.Make` so that the next turn reads
                // the routine.
                ++i;
            } else if (isRoutineAhead(i)) {
                section = Section::None;
                i = readRoutine(i, into, inInterface, false);
            } else if (is(i, "generic")) {
                // Must be tested before the type section below, where generic itself would be
                // taken for the type's name. The section stays as it is, so the next word is read
                // as that name.
                ++i;
            } else if (isWord(i) && section == Section::Type) {
                i = readTypeDeclaration(i, into);
            } else if (isWord(i) && section == Section::Var) {
                i = readFields(i, into, PascalDeclaration::Kind::Variable);
            } else if (isWord(i) && section == Section::Const) {
                i = readConstant(i, into);
            } else if (scope && is(i, "end")) {
                // A routine without a body where one was expected: give up on it.
                return i;
            } else {
                ++i;
            }
        }
        return i;
    }

    // procedure Name[.Name](params)[: Result]; directives [declarations begin ... end;]
    int readRoutine(int i, QList<PascalDeclaration> *into, bool declarationOnly, bool inType)
    {
        // Works through the heading first and then, unless the routine is bodiless, reads its
        // declarations and body with readBlock. For `function Add(a, b: Integer): Integer;` the
        // locals start with a and b, the result is "Integer" and the signature is "(a, b:
        // Integer): Integer".
        const int start = i;
        const bool isConstructor = is(i, "constructor");
        ++i;
        int nameStart = i;
        QString name = text(i);
        ++i;
        while (sym(i, '.') && isWord(i + 1)) {
            name += QLatin1Char('.') + text(i + 1);
            i += 2;
        }
        if (sym(i, '<'))
            while (i < m_count && !sym(i, '>'))
                ++i, (void)0;
        if (sym(i, '>'))
            ++i;
        const int signatureStart = i;
        PascalRoutineScope scope;
        if (sym(i, '('))
            i = readParameters(i, scope.locals);
        QString result;
        if (sym(i, ':')) {
            const int r = i + 1;
            i = toSemicolon(r);
            result = source(r, i);
        }
        const QString signature = source(signatureStart, i);
        // A heading in a unit's interface or in a type stands alone. The directives are looked
        // through while i is still on the first semicolon, before skipDirectives moves past them.
        bool bodiless = declarationOnly || inType;
        // Look at the directives: forward and external ones have no body.
        for (int j = i; sym(j, ';') && isOneOf(j + 1, kDirectives); j = toSemicolon(j + 1))
            if (is(j + 1, "forward") || is(j + 1, "external"))
                bodiless = true;
        i = skipDirectives(i);
        PascalDeclaration d;
        d.isConstructor = isConstructor;
        d.kind = inType ? PascalDeclaration::Kind::Method : PascalDeclaration::Kind::Routine;
        // For TShape.Area this is "Area". Without a dot lastIndexOf answers -1, and mid(0) keeps
        // the whole name. The scope below keeps the full name.
        d.name = name.mid(name.lastIndexOf(QLatin1Char('.')) + 1);
        d.type = result;
        d.signature = signature;
        d.offset = offset(nameStart);
        // A method's body (TShape.Area) declares nothing new outside.
        if (!name.contains(QLatin1Char('.')))
            add(into, d);
        if (bodiless)
            return i;
        scope.name = name;
        scope.signature = signature;
        scope.start = offset(start);
        // Adds the local declarations after the parameters already in scope.locals and sets
        // bodyStart. Nested routines come back through readRoutine, which puts their names into
        // these locals and appends their scopes to m_routines before this one.
        readBlock(i, &scope, false);
        // The end lies just behind the last token read. If reading ran beyond the tokens, offset()
        // gives the text's length and nothing is added to it.
        scope.end = offset(i - 1) + (i - 1 < m_count ? m_tokens[size_t(i - 1)].length : 0);
        m_out.m_routines.append(scope);
        return i;
    }

    // ( [const|var|out|constref] a, b: Type [= default]; ... )
    int readParameters(int i, QList<PascalDeclaration> &into)
    {
        // skipGroup answers the index after the closing parenthesis, so one less is the
        // parenthesis itself, which bounds the loops below.
        const int close = skipGroup(i) - 1;
        ++i;
        while (i < close) {
            if (is(i, "const") || is(i, "var") || is(i, "out") || is(i, "constref"))
                ++i;
            QList<PascalDeclaration> names = readNames(i, close, PascalDeclaration::Kind::Parameter);
            QString type;
            if (sym(i, ':')) {
                const int t = i + 1;
                // Stops at `=` so that a default value stays out of the type; the loop after it
                // then skips that value. In `a, b: Integer = 1` both names get "Integer". A
                // parameter without a colon, as in `var Buffer`, keeps an empty type.
                while (i < close && !sym(i, ';') && !sym(i, '='))
                    i = (sym(i, '(') || sym(i, '[')) ? skipGroup(i) : i + 1;
                type = source(t, i);
            }
            while (i < close && !sym(i, ';'))
                i = (sym(i, '(') || sym(i, '[')) ? skipGroup(i) : i + 1;
            for (PascalDeclaration &p : names) {
                p.type = type;
                into.append(p);
            }
            ++i;
        }
        return close + 1;
    }

    // Name [<params>] = [type] [packed] type-definition;
    int readTypeDeclaration(int i, QList<PascalDeclaration> *into)
    {
        PascalDeclaration d = named(i, PascalDeclaration::Kind::Type);
        ++i;
        if (sym(i, '<'))
            while (i < m_count && !sym(i, '>'))
                ++i;
        if (sym(i, '>'))
            ++i;
        // Not a type declaration, for example the `stdcall;` left over after `TProc = procedure;`.
        // It is skipped without adding anything.
        if (!sym(i, '='))
            return toSemicolon(i) + 1;
        ++i;
        // `TId = type Integer` is read like `TId = Integer`.
        if (is(i, "type"))
            ++i;
        // The definition is read before the type is added, so the values of an enumeration come
        // before the enumeration's own name in the list.
        d.type = readTypeDefinition(i, d.name, into);
        add(into, d);
        i = toSemicolon(i);
        return i + 1;
    }

    // Answers an index and not a reference, because types nested in this one append to the same
    // list and may move its entries. For the same reason callers look up m_types[t] anew each
    // time. The entry is made before its contents are read, so an outer type has a lower number
    // than those inside it.
    int newType(PascalTypeInfo::Kind kind, const QString &name)
    {
        PascalTypeInfo t;
        t.kind = kind;
        t.name = name;
        m_out.m_types.append(t);
        return int(m_out.m_types.size()) - 1;
    }
    static QString ref(int type) { return QStringLiteral("@%1").arg(type); }

    // A type's definition from i on; answers the type's text ("Integer",
    // "@3" for one written out here). i ends after it.
    QString readTypeDefinition(int &i, const QString &name, QList<PascalDeclaration> *into)
    {
        while (is(i, "packed") || is(i, "bitpacked"))
            ++i;
        if (is(i, "record") || is(i, "object")) {
            const int t = newType(is(i, "record") ? PascalTypeInfo::Kind::Record : PascalTypeInfo::Kind::Object, name);
            ++i;
            if (is(i - 1, "object") && sym(i, '(')) {
                // Only the first name in the parentheses is kept as the base.
                m_out.m_types[t].base = text(i + 1);
                i = skipGroup(i);
            }
            i = readMembers(i, t, false);
            return ref(t);
        }
        // `class of TShape` is left to the last branch, which keeps it as written text.
        if (is(i, "class") && !is(i + 1, "of")) {
            const int t = newType(PascalTypeInfo::Kind::Class, name);
            ++i;
            while (is(i, "sealed") || is(i, "abstract"))
                ++i;
            if (sym(i, '(')) {
                m_out.m_types[t].base = text(i + 1);
                i = skipGroup(i);
            }
            // A forward declaration (class;) or one without members (class(Exception);).
            if (!sym(i, ';'))
                i = readMembers(i, t, false);
            return ref(t);
        }
        // Interfaces get no entry in m_types: the body is passed over, and the empty answer leaves
        // the declaration with a name but no type text.
        if (is(i, "interface") || is(i, "dispinterface")) {
            i = matchEnd(i + 1);
            return {};
        }
        if (sym(i, '^')) {
            const int t = newType(PascalTypeInfo::Kind::Pointer, name);
            m_out.m_types[t].base = text(i + 1);
            i += 2;
            return ref(t);
        }
        if (is(i, "array")) {
            const int t = newType(PascalTypeInfo::Kind::Array, name);
            ++i;
            if (sym(i, '['))
                i = skipGroup(i);
            if (is(i, "of")) {
                ++i;
                // The element type is read by the same function without a name. `array[0..9] of
                // array of Integer` as the first type gives entry 0 with base "@1" and entry 1
                // with base "Integer"; the bounds are not kept.
                const QString element = readTypeDefinition(i, QString(), into);
                m_out.m_types[t].base = element;
            }
            return ref(t);
        }
        if (sym(i, '(')) {
            // An enumeration: its values are constants of the type.
            const int close = skipGroup(i) - 1;
            const int t = newType(PascalTypeInfo::Kind::Enumeration, name);
            for (int j = i + 1; j < close; ++j) {
                // Only a word right after the opening parenthesis or a comma is a value's name.
                // `(Red, Green = 5, Blue)` gives Red, Green and Blue, and a constant used after
                // `=` is not taken for another value.
                if (isWord(j) && (sym(j - 1, '(') || sym(j - 1, ','))) {
                    PascalDeclaration c;
                    c.kind = PascalDeclaration::Kind::Constant;
                    c.name = text(j);
                    // Values of a named enumeration carry its name, those of one written out in
                    // place carry "@n".
                    c.type = name.isEmpty() ? ref(t) : name;
                    c.offset = offset(j);
                    add(into, c);
                }
            }
            i = close + 1;
            return ref(t);
        }
        // These types are kept as text and get no entry of their own. Groups are skipped whole, so
        // the semicolons between the parameters of `procedure(A: Integer; B: Byte) of object` do
        // not cut it short.
        if (is(i, "procedure") || is(i, "function") || is(i, "reference") || is(i, "set") || is(i, "file")) {
            const int start = i;
            while (i < m_count && !sym(i, ';') && !sym(i, ')') && !is(i, "end"))
                i = (sym(i, '(') || sym(i, '[')) ? skipGroup(i) : i + 1;
            return source(start, i);
        }
        if (is(i, "specialize"))
            ++i;
        // A name (Unit.Name, string[20], TList<Integer>) or a range (1..10).
        const int start = i;
        // Stopping at `=` and absolute keeps an initial value or an address out of the type: `X:
        // Integer = 5` answers "Integer".
        while (i < m_count && !sym(i, ';') && !sym(i, ')') && !sym(i, '=') && !is(i, "end") && !is(i, "absolute")
               && !isOneOf(i, kDirectives))
            i = (sym(i, '(') || sym(i, '[')) ? skipGroup(i) : i + 1;
        const QString written = source(start, i);
        // A name is passed only for a type declaration. The alias entry lets findType find the new
        // name and leads from there to the written one; a variable's or field's type needs no
        // entry.
        if (!name.isEmpty()) {
            const int t = newType(PascalTypeInfo::Kind::Alias, name);
            m_out.m_types[t].base = written;
        }
        return written;
    }

    // The members of a record, object or class to its end (or, in a
    // record's variant part, to the closing parenthesis).
    int readMembers(int i, int type, bool toParenthesis)
    {
        while (i < m_count) {
            if (is(i, "end"))
                return i + 1;
            if (toParenthesis && sym(i, ')'))
                return i + 1;
            if (isOneOf(i, kVisibility) || is(i, "var") || (is(i, "class") && !isRoutineAhead(i + 1))) {
                ++i;
            } else if (is(i, "class")) {
                ++i;
            } else if (is(i, "case")) {
                i = readVariants(i + 1, type);
                // readVariants has already stepped past an end, so looping on here would read what
                // follows the record as its members.
                return i;
            } else if (isRoutineAhead(i)) {
                // With inType set readRoutine adds one Method to the list and returns before
                // making a scope, so the parameters live on only in its signature.
                QList<PascalDeclaration> methods;
                i = readRoutine(i, &methods, true, true);
                m_out.m_types[type].members += methods;
            } else if (is(i, "property")) {
                PascalDeclaration p;
                p.kind = PascalDeclaration::Kind::Property;
                p.name = text(i + 1);
                p.offset = offset(i + 1);
                i += 2;
                if (sym(i, '['))
                    i = skipGroup(i);
                if (sym(i, ':')) {
                    const int t = i + 1;
                    i = t;
                    // read, write and the like follow the type with nothing in between, so the
                    // words themselves have to end it: `Count: Integer read FCount` gives
                    // "Integer". A property without a colon keeps an empty type.
                    while (isWord(i) || sym(i, '.')) {
                        if (is(i, "read") || is(i, "write") || is(i, "index") || is(i, "default") || is(i, "stored"))
                            break;
                        ++i;
                    }
                    p.type = source(t, i);
                }
                i = skipDirectives(toSemicolon(i));
                m_out.m_types[type].members.append(p);
            } else if (is(i, "const") || is(i, "type")) {
                // Nested constants and types of a class: passed over.
                ++i;
                while (isWord(i) && (sym(i + 1, '=') || sym(i + 1, ':')) && !isOneOf(i, kVisibility))
                    i = toSemicolon(i) + 1;
            } else if (isWord(i)) {
                // Collected in a list of their own first: a field with a record written out adds
                // to m_types while it is read, and a pointer to this type's members could then
                // dangle.
                QList<PascalDeclaration> fields;
                i = readFields(i, &fields, PascalDeclaration::Kind::Field);
                m_out.m_types[type].members += fields;
            } else {
                ++i;
            }
        }
        return i;
    }

    // case [Tag:] Type of  1: (fields); 2, 3: (fields); ... end
    int readVariants(int i, int type)
    {
        // `case Kind: Integer of` declares a real field, Kind, while `case Integer of` names only
        // a type and adds nothing.
        if (isWord(i) && sym(i + 1, ':')) {
            PascalDeclaration tag;
            tag.kind = PascalDeclaration::Kind::Field;
            tag.name = text(i);
            tag.type = text(i + 2);
            tag.offset = offset(i);
            m_out.m_types[type].members.append(tag);
        }
        while (i < m_count && !is(i, "of"))
            ++i;
        ++i;
        while (i < m_count && !is(i, "end")) {
            if (sym(i, '('))
                i = readMembers(i + 1, type, true);
            else
                ++i;
        }
        return i + 1;
    }

    // a, b: Type [= value | absolute x]; (variables and fields)
    // a, b, c (up to the token at `end`): names of one kind.
    QList<PascalDeclaration> readNames(int &i, int end, PascalDeclaration::Kind kind) const
    {
        // Leaves i on the first token after the names, the colon in a complete declaration.
        QList<PascalDeclaration> names;
        while (i < end && isWord(i)) {
            names.append(named(i, kind));
            ++i;
            if (!sym(i, ','))
                break;
            ++i;
        }
        return names;
    }

    int readFields(int i, QList<PascalDeclaration> *into, PascalDeclaration::Kind kind)
    {
        QList<PascalDeclaration> names = readNames(i, m_count, kind);
        // No colon means no declaration, as with a `stdcall;` left over after a procedural
        // variable. Nothing is added, and since i is already past the names the caller still moves
        // forward.
        if (!sym(i, ':'))
            return sym(i, ';') ? i + 1 : i + (names.isEmpty() ? 1 : 0);
        ++i;
        // The type is read once for all the names, so in `a, b: record ... end` both refer to the
        // same "@n" entry.
        const QString type = readTypeDefinition(i, QString(), into);
        for (PascalDeclaration &d : names) {
            d.type = type;
            add(into, d);
        }
        i = toSemicolon(i);
        // Hint directives of fields (deprecated; platform;) end at their own ;
        i = skipDirectives(i, true);
        return i;
    }

    // Name = value; or Name: Type = value;
    int readConstant(int i, QList<PascalDeclaration> *into)
    {
        PascalDeclaration d = named(i, PascalDeclaration::Kind::Constant);
        ++i;
        if (sym(i, ':')) {
            ++i;
            d.type = readTypeDefinition(i, QString(), into);
        }
        // The value is not kept, and `Max = 10` has an empty type, since only a constant written
        // with a colon names one.
        add(into, d);
        return toSemicolon(i) + 1;
    }

    PascalDeclarations &m_out;
    const char *m_data;
    const std::vector<PascalToken> &m_tokens;
    int m_count;
};

// Works on its own copy of the source, so data may go away afterwards. Each call replaces all
// results, and pointers got earlier from findType or routineAt must not be used after it.
void PascalDeclarations::parse(const char *data, int length, PascalTokenizer::State start)
{
    m_text = QByteArray(data, length);
    m_tokens = pascalTokens(m_text.constData(), int(m_text.size()), start);
    m_isUnit = false;
    m_interfaceEnd = -1;
    m_mainStart = -1;
    m_globals.clear();
    m_exported.clear();
    m_types.clear();
    m_routines.clear();
    PascalDeclarationReader(*this).read();
    // A program, or a unit whose implementation word has not been found, exports all its globals.
    // Otherwise the offset of that word divides them, and those declared before it are exported.
    if (!m_isUnit || m_interfaceEnd < 0) {
        m_exported = m_globals;
    } else {
        for (const PascalDeclaration &d : std::as_const(m_globals))
            if (d.offset < m_interfaceEnd)
                m_exported.append(d);
    }
}

const PascalTypeInfo *PascalDeclarations::findType(const QString &name) const
{
    if (name.startsWith(QLatin1Char('@'))) {
        const int index = name.mid(1).toInt();
        return index >= 0 && index < m_types.size() ? &m_types[index] : nullptr;
    }
    // The last declaration of a name is the full one (a class declared forward first).
    const PascalTypeInfo *found = nullptr;
    // Types without a name are passed over, as they are reached through "@n" only. A later entry
    // replaces an earlier one unless it has no members and the earlier one has: the full class
    // wins over its forward declaration, and between two empty ones the later wins.
    for (const PascalTypeInfo &t : m_types)
        if (!t.name.isEmpty() && t.name.compare(name, Qt::CaseInsensitive) == 0)
            if (!found || !t.members.isEmpty() || found->members.isEmpty())
                found = &t;
    return found;
}

const PascalRoutineScope *PascalDeclarations::routineAt(int offset) const
{
    const PascalRoutineScope *found = nullptr;
    // Of the routines around the offset, the one that starts last is the innermost. With an outer
    // routine at 10 to 200 and a nested one at 50 to 120, offset 60 gives the nested one and 150
    // the outer; the end offset itself is outside.
    for (const PascalRoutineScope &r : m_routines)
        if (r.start <= offset && offset < r.end && (!found || r.start >= found->start))
            found = &r;
    return found;
}

#pragma once

#include "pascal/PascalTokenizer.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <vector>

// A name that Pascal source declares: a variable, constant, type or
// routine of a program or unit, a field, method or property of a record,
// object or class, or a routine's parameter or local.
struct PascalDeclaration {
    enum class Kind : unsigned char { Variable, Constant, Type, Routine, Field, Method, Property, Parameter };
    Kind kind = Kind::Variable;
    QString name;
    // The type as written ("TBook", "^TNode", "Integer"), "@3" for one
    // written in place (the types' index), a function's result type, empty
    // when none is known.
    QString type;
    // Of a routine or method: what follows its name, "(A, B: Integer): Integer".
    QString signature;
    int offset = 0; // of the name in the text
    bool isConstructor = false; // its call gives an object of its class

    bool isRoutine() const { return kind == Kind::Routine || kind == Kind::Method; }
    // "Max(A, B: Integer): Integer", as call tips show it.
    QString callTip() const { return name + signature; }
};

// A type the source writes out: its members, and what it stands on.
struct PascalTypeInfo {
    enum class Kind : unsigned char { Record, Object, Class, Pointer, Array, Alias, Enumeration, Other };
    Kind kind = Kind::Other;
    QString name; // empty for a type written in place
    // Pointer: the type pointed at; Array: the element type; Alias: the
    // type it names; Class and Object: the parent.
    QString base;
    QList<PascalDeclaration> members;
};

// A routine with a body: its parameters and locals, where it lies.
struct PascalRoutineScope {
    QString name; // "Area", "TCircle.Area"
    QString signature;
    QList<PascalDeclaration> locals; // parameters first
    int start = 0;      // offset of the heading
    int bodyStart = -1; // offset of its begin (or asm)
    int end = 0;        // just after its end
};

// The declarations of a program or unit, read from its source without the
// compiler: what completion needs to know of the learner's own code (the
// fields of a record variable, the routines of a unit of theirs). It reads
// on over what it does not understand; a text that does not compile gives
// what could be read.
class PascalDeclarations {
public:
    PascalDeclarations() = default;
    PascalDeclarations(const char *data, int length) { parse(data, length); }

    // start: where the text starts (in code, or inside a comment left open above).
    void parse(const char *data, int length, PascalTokenizer::State start = PascalTokenizer::State::Code);

    bool isUnit() const { return m_isUnit; }
    // Every name declared outside routines (a unit's interface and
    // implementation), in text order.
    const QList<PascalDeclaration> &globals() const { return m_globals; }
    // What a unit offers to those that use it (its interface part); a
    // program's globals.
    const QList<PascalDeclaration> &exported() const { return m_exported; }
    const QList<PascalTypeInfo> &types() const { return m_types; }
    const QList<PascalRoutineScope> &routines() const { return m_routines; }
    // The main block's begin (program) or the initialization's (unit); -1: none.
    int mainStart() const { return m_mainStart; }
    const std::vector<PascalToken> &tokens() const { return m_tokens; }
    const QByteArray &text() const { return m_text; }

    // A type by its name (case ignored) or "@n"; null when unknown here.
    const PascalTypeInfo *findType(const QString &name) const;
    // The innermost routine whose heading or body holds the offset.
    const PascalRoutineScope *routineAt(int offset) const;

private:
    friend class PascalDeclarationReader;
    QByteArray m_text;
    std::vector<PascalToken> m_tokens;
    bool m_isUnit = false;
    int m_interfaceEnd = -1;
    int m_mainStart = -1;
    QList<PascalDeclaration> m_globals;
    QList<PascalDeclaration> m_exported; // those of m_globals a unit's users see
    QList<PascalTypeInfo> m_types;
    QList<PascalRoutineScope> m_routines;
};

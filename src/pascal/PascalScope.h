#pragma once

#include "pascal/PascalDeclarations.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the names of a page mean at a place in it, from its declarations
// and those of the learner's units it uses: the members after "name." (of
// a record, object or class; through ^, [ ], calls and with blocks), the
// names a with block or a method's class brings, the forms of a routine
// called.
class PascalScope {
public:
    // units: the learner's units the page uses, the one named last first.
    PascalScope(const PascalDeclarations &page, QList<const PascalDeclarations *> units);

    struct Members {
        bool known = false; // the expression's type is known (it may have no members)
        QList<PascalDeclaration> names;
        QList<const PascalDeclarations *> declaredIn; // of each name: whose text its offset counts in
        // The type the learner's code does not declare where the members
        // end: the expression's own (TStringList) or a parent of its class.
        QString unknownType;
    };
    // The members after the dot that stands at offset `dot` of the page.
    Members membersAfter(int dot) const;
    // Names a place sees besides the page's own words: the members of the
    // with blocks around it and of the class of the method it is in, the
    // routines, types, constants and variables of the learner's units.
    QList<PascalDeclaration> namesAt(int offset) const;
    // The forms of the routine or method whose name starts at offset, as
    // call tips ("Max(A, B: Integer): Integer"); empty when the learner's
    // code declares none.
    QStringList callTips(int nameOffset) const;

private:
    struct TypeRef {
        const PascalDeclarations *model = nullptr;
        QString text;
        bool isNull() const { return !model || text.isEmpty(); }
    };
    struct Resolved {
        const PascalDeclarations *model = nullptr;
        const PascalTypeInfo *type = nullptr;
    };
    struct Step {
        QString name;
        QString ops; // ^ [ ( after the name, in order
    };

    Resolved resolve(TypeRef ref) const;
    QString aliasEnd(TypeRef ref) const;
    QList<PascalDeclaration> membersOf(TypeRef ref, bool &known,
                                       QList<const PascalDeclarations *> *declaredIn = nullptr,
                                       QString *unknownType = nullptr) const;
    const PascalDeclaration *memberOf(TypeRef ref, const QString &name, TypeRef &owner) const;
    TypeRef applyOps(TypeRef ref, const QString &ops) const;
    TypeRef typeOfDeclaration(const PascalDeclarations *model, const PascalDeclaration &d) const;
    // What a name means at an offset: its declaration and where it lies.
    const PascalDeclaration *lookup(const QString &name, int offset, const PascalDeclarations *&model,
                                    TypeRef &owner) const;
    // The chain of names before the token at index `end` (exclusive): a.b^.c[1].
    QList<Step> chainBefore(int end) const;
    TypeRef typeOfChain(const QList<Step> &chain, int offset) const;
    struct With {
        QList<Step> expression;
        int offset; // of the with: its expressions mean what they mean there
    };
    // The expressions of the with blocks open at an offset, innermost last.
    QList<With> withsAt(int offset) const;
    int tokenAt(int offset) const;

    const PascalDeclarations &m_page;
    QList<const PascalDeclarations *> m_units;
};

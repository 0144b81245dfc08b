#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// A value as gdb prints it for a Pascal program, read into a tree:
//   42   'text'   0x428028 'Hello'   81 'Q'   [RED, BLUE]   0x0    (scalars)
//   {[1] = 10, [2] = 20}                        (an array, printed with its indexes)
//   {X = 3, NAME = 'pt'}                        (a record)
//   {<TOBJECT> = {_vptr$TOBJECT = 0x4}, LEGS = 4} (an object with its base class)
class PrintedValue {
public:
    struct Member;

    // The text read: a scalar's whole text, or empty for a composite.
    QString text;
    // A composite's members in order (empty for a scalar).
    QList<Member> members;
    bool composite = false;

    static PrintedValue parse(QStringView text);

    // True when the members are array elements ([index] = value, or bare values).
    bool isArray() const;
    // An object's fields with its base classes' fields first, without the
    // hidden table pointers (_vptr$...).
    QList<Member> fields() const;
};

struct PrintedValue::Member {
    enum class Kind { Field, Index, Base, Item };
    Kind kind = Kind::Item;
    QString name; // the field's name, the index, or the base class; empty for a bare item
    PrintedValue value;
};

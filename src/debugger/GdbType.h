#pragma once

#include <QList>
#include <QString>

class SourceNames;
class PrintedValue;

// A type as gdb names it in its C view (the Pascal view crashes gdb 13 on
// arrays): "LONGINT", "ANSISTRING", "struct ShortString", "LONGINT [3][4]",
// "TREC (*)[]" (a dynamic array), "TREC *".
class GdbType {
public:
    enum class Shape { Unknown, Plain, String, ShortString, StaticArray, DynamicArray, Pointer };

    static GdbType parse(const QString &cType);

    Shape shape() const { return m_shape; }
    const QString &cType() const { return m_cType; }
    // The elements' type of an array (one dimension less for a static one),
    // the target's of a pointer; else empty.
    const QString &elementType() const { return m_element; }
    // An integer or real type, which gdb prints alike in its C and Pascal views.
    bool isNumber() const;

    // As Pascal writes the type: "LongInt", "array[1..3, 1..4] of LongInt"
    // (bounds from the printed value), "array of TRec", "^TRec".
    QString pascalName(const SourceNames &names, const PrintedValue *value = nullptr) const;

private:
    Shape m_shape = Shape::Unknown;
    QString m_cType;
    QString m_element;
    QString m_base; // a static array's type of its innermost elements
};

#pragma once

#include <QList>
#include <QString>

#include <utility>

// A value of gdb's machine interface: a C string, a tuple {name=value,...}
// or a list [value,...] / [name=value,...]. Tuples and lists of results keep
// their names in order (a name may repeat: frame=...,frame=...).
class MiValue {
public:
    enum class Kind { None, Text, Tuple, List };

    MiValue() = default;
    static MiValue text(const QString &text);
    static MiValue tuple();
    static MiValue list();

    Kind kind() const { return m_kind; }
    bool isNone() const { return m_kind == Kind::None; }
    // The text of a Text value; empty for the others.
    const QString &text() const { return m_text; }

    // Named members (tuples, lists of results) in order, and unnamed items
    // (lists of values).
    const QList<std::pair<QString, MiValue>> &members() const { return m_members; }
    const QList<MiValue> &items() const { return m_items; }
    // The members' values, or the items: what a list holds either way.
    QList<MiValue> values() const;

    // The first member of that name; a None value when there is none.
    const MiValue &operator[](QStringView name) const;
    // The text of the first member of that name (empty when absent).
    QString string(QStringView name) const { return (*this)[name].text(); }

    void addMember(const QString &name, MiValue value);
    void addItem(MiValue value);

private:
    Kind m_kind = Kind::None;
    QString m_text;
    QList<std::pair<QString, MiValue>> m_members;
    QList<MiValue> m_items;
};

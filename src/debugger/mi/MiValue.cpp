/*
 * Builds and searches MiValue trees: a factory sets the kind, addMember() and addItem() append
 * without checking it, and lookup scans the members in order.
 */
#include "debugger/mi/MiValue.h"

MiValue MiValue::text(const QString &text)
{
    MiValue v;
    v.m_kind = Kind::Text;
    v.m_text = text;
    return v;
}

MiValue MiValue::tuple()
{
    MiValue v;
    v.m_kind = Kind::Tuple;
    return v;
}

MiValue MiValue::list()
{
    MiValue v;
    v.m_kind = Kind::List;
    return v;
}

QList<MiValue> MiValue::values() const
{
    // In a list that mixes both, items come before members, whatever their order in the line.
    QList<MiValue> all = m_items;
    for (const auto &member : m_members)
        all.append(member.second);
    return all;
}

const MiValue &MiValue::operator[](QStringView name) const
{
    // Static, so the returned reference stays valid and lookups can be chained through absent
    // names.
    static const MiValue none;
    for (const auto &member : m_members) {
        if (member.first == name)
            return member.second;
    }
    return none;
}

void MiValue::addMember(const QString &name, MiValue value) { m_members.append({name, std::move(value)}); }

void MiValue::addItem(MiValue value) { m_items.append(std::move(value)); }

#include "debugger/ChangedValues.h"

void ChangedValues::beginPause()
{
    // Values not read at this pause (a part that was closed) keep their
    // older value for the comparison.
    m_before.insert(m_now);
    m_now.clear();
}

void ChangedValues::mark(DebugVariable &variable)
{
    const auto before = m_before.constFind(variable.expression);
    variable.changed = !variable.error && before != m_before.cend() && *before != variable.value;
    m_now.insert(variable.expression, variable.value);
}

void ChangedValues::mark(QList<DebugVariable> &variables)
{
    for (DebugVariable &v : variables)
        mark(v);
}

void ChangedValues::clear()
{
    m_before.clear();
    m_now.clear();
}

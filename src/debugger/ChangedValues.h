#pragma once

#include "debugger/DebugData.h"

#include <QHash>
#include <QString>

// Which values changed since the last pause: the one place that knows.
// A value is known by its expression; one seen for the first time has not
// changed. Reading again at the same pause (a watch was added) compares
// with the same earlier pause, so the step's highlights stay.
class ChangedValues {
public:
    // A new pause: what was shown at the one before becomes the comparison.
    void beginPause();
    // Marks `variable` changed or not, and remembers its value for the next pause.
    void mark(DebugVariable &variable);
    void mark(QList<DebugVariable> &variables);
    void clear();

private:
    QHash<QString, QString> m_before; // expression -> value at the last pause
    QHash<QString, QString> m_now;    // expression -> value at this pause
};

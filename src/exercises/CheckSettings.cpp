/*
 * Turns comparison modes into their names and back, and a number of seconds into text.
 */
#include "exercises/CheckSettings.h"

QString compareModeName(CompareMode mode)
{
    switch (mode) {
    case CompareMode::Lines: return QStringLiteral("lines");
    case CompareMode::Exact: return QStringLiteral("exact");
    case CompareMode::Numbers: return QStringLiteral("numbers");
    }
    return QString();
}

bool compareModeFromName(const QString &name, CompareMode &mode)
{
    // Compares with what compareModeName() gives, so each spelling stands in one place; mode keeps
    // its value when no name matches.
    for (const CompareMode m : {CompareMode::Lines, CompareMode::Exact, CompareMode::Numbers})
        if (name.compare(compareModeName(m), Qt::CaseInsensitive) == 0) {
            mode = m;
            return true;
        }
    return false;
}

QString secondsText(double seconds) { return QString::number(seconds, 'g', 6) + QStringLiteral(" s"); }

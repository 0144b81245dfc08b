#pragma once

#include <QFont>
#include <QString>

// A font of the windows' design, asked by family name and pixel height.
// Where a Windows UI family (Tahoma, MS Sans Serif) is not installed, a
// metric-compatible family stands in for it, so that the designed control
// sizes still hold their texts; other families go to the system's own choice.
QFont formFont(const QString &family, int pixelSize, bool italic = false);

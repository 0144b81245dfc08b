#include "TestSupport.h"

#include <QtGlobal>

QString BuildDir() { return qEnvironmentVariable("KORVANE_BUILD_DIR"); }
QString SourceDir() { return qEnvironmentVariable("KORVANE_SOURCE_DIR"); }

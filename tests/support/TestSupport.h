#pragma once

#include <QString>

// Folders of the build and source trees, handed to the tests by ctest.
QString BuildDir();
QString SourceDir();

#pragma once

#include "pascal/RuntimeErrorNames.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <string_view>

// A runtime error's name in the language of the default locale (the
// window's language: main() sets it), English where that language has no
// name; empty for a code without one.
inline QString localRuntimeErrorName(int code)
{
    const QByteArray language = QLocale().name().section(QLatin1Char('_'), 0, 0).toLatin1();
    const char *name = runtimeErrorName(code, std::string_view(language.constData(), std::size_t(language.size())));
    return name ? QString::fromUtf8(name) : QString();
}

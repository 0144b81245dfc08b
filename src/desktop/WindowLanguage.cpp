/*
 * Reduces the default locale to its language code, without the territory.
 */
#include "desktop/WindowLanguage.h"

#include <QLocale>

QString windowLanguage() { return QLocale::languageToCode(QLocale().language()); }

#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class QTranslator;

// The language of the window: chosen from the settings file's
// [Main] Language key (de, ru, en or system), and for "system" from the
// locale as gettext reads it. Installs the program's own translation and
// those of Qt's and QScintilla's dialogs on the running application.
class Translations {
public:
    // The languages the program is translated into, besides English.
    static const QStringList &languages();
    static const QString kSection; // "Main"
    static const QString kKey;     // "Language"
    static const QString kSystem;  // "system"

    // "de", "ru" or "en" for the locale in `environment`: the first of
    // LANGUAGE's colon-separated list that Korvane speaks, else the
    // language of LC_ALL, LC_MESSAGES or LANG (the first one set). As with
    // gettext, LANGUAGE counts only when that locale is not C or POSIX.
    static QString systemLanguage(const QProcessEnvironment &environment);
    // The language for the setting's value: a known language as it is,
    // anything else (system, empty, unknown) from the environment.
    static QString chosenLanguage(const QString &setting, const QProcessEnvironment &environment);

    // Where korvane_<language>.qm is looked for: translations/ beside the
    // program (the build folder), then <prefix>/share/korvane/translations.
    static QStringList folders();

    // Installs the translators for `language` on the application (none for
    // English) and makes it the default locale's language. True when the
    // program's own translation was found.
    bool install(const QString &language);
    ~Translations();

private:
    void load(const QString &name, const QStringList &folders);
    QList<QTranslator *> m_translators;
};

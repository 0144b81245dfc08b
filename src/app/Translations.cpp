/*
 * Picks the window's language and loads the matching translations into the running application. A
 * setting that names a spoken language wins; otherwise the locale variables decide, with English
 * as the last resort. The resulting code goes to install(), which sets the default locale and
 * calls load() once for each catalogue. The translators that loaded are kept in m_translators
 * until the destructor takes them out again.
 */
#include "app/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

const QString Translations::kSection = QStringLiteral("Main");
const QString Translations::kKey = QStringLiteral("Language");
const QString Translations::kSystem = QStringLiteral("system");

namespace {
const QString kEnglish = QStringLiteral("en");

// "de" of "de_DE.UTF-8@euro"; empty for none.
QString languageOf(const QString &locale)
{
    qsizetype end = 0;
    while (end < locale.size() && locale.at(end).isLetter())
        ++end;
    return locale.left(end).toLower();
}

bool spoken(const QString &language)
{
    // English is tested apart because languages() lists only what needs a translation file.
    return language == kEnglish || Translations::languages().contains(language);
}
} // namespace

const QStringList &Translations::languages()
{
    static const QStringList list{QStringLiteral("de"), QStringLiteral("ru")};
    return list;
}

QString Translations::systemLanguage(const QProcessEnvironment &environment)
{
    QString locale;
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = environment.value(QString::fromLatin1(name));
        if (!locale.isEmpty())
            break;
    }
    // This test comes before LANGUAGE is read, so LANG=C.UTF-8 with LANGUAGE=de still gives "en".
    if (locale.isEmpty() || locale == QLatin1String("C") || locale.startsWith(QLatin1String("C."))
        || locale == QLatin1String("POSIX"))
        return kEnglish;
    // With LANGUAGE=fr:de_AT:ru, "fr" is passed over and "de" returned. An unset variable splits
    // into one empty entry, which matches nothing, so the locale decides.
    const QStringList wanted = environment.value(QStringLiteral("LANGUAGE")).split(QLatin1Char(':'));
    for (const QString &entry : wanted)
        if (const QString language = languageOf(entry); spoken(language))
            return language;
    const QString language = languageOf(locale);
    return spoken(language) ? language : kEnglish;
}

QString Translations::chosenLanguage(const QString &setting, const QProcessEnvironment &environment)
{
    // The whole value must match: " DE " becomes "de", but "de_DE" is not a known language and
    // falls through to the environment.
    const QString value = setting.trimmed().toLower();
    return spoken(value) ? value : systemLanguage(environment);
}

QStringList Translations::folders()
{
    const QString folder = QCoreApplication::applicationDirPath();
    return {folder + QStringLiteral("/translations"), folder + QStringLiteral("/../share/korvane/translations")};
}

bool Translations::install(const QString &language)
{
    // The compiler's messages follow the window's language (see
    // CompilerLanguage), as do numbers and dates.
    QLocale::setDefault(QLocale(language));
    // English stops here with false, after the default locale has been set.
    if (!languages().contains(language))
        return false;
    const qsizetype before = m_translators.size();
    load(QStringLiteral("korvane_") + language, folders());
    // load() appends at most one translator and reports nothing itself, so a grown list means the
    // file was found.
    const bool own = m_translators.size() > before;
    // The standard dialogs (file, print, colour) and the editor's own words.
    const QStringList qtFolder{QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    load(QStringLiteral("qtbase_") + language, qtFolder);
    load(QStringLiteral("qscintilla_") + language, qtFolder);
    return own;
}

void Translations::load(const QString &name, const QStringList &folders)
{
    for (const QString &folder : folders) {
        auto translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(name, QDir::cleanPath(folder))) {
            QCoreApplication::installTranslator(translator);
            m_translators.append(translator);
            // The first folder that has the file wins; later ones are not tried.
            return;
        }
        delete translator;
    }
}

Translations::~Translations()
{
    for (QTranslator *translator : std::as_const(m_translators)) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

// The window's language: chosen from the settings value and the locale as
// gettext reads it, and the translations found beside the built program.
#include "app/Translations.h"

#include <QCoreApplication>
#include <QtTest>

// The choice is tested against a made-up environment, so the locale of the machine has no effect.
// The installation loads real .qm files and needs KORVANE_BUILD_DIR to name the build folder.
class TestTranslations : public QObject {
    Q_OBJECT
private slots:
    void choosesLanguage_data();
    void choosesLanguage();
    void installsBuiltTranslations_data();
    void installsBuiltTranslations();
};

void TestTranslations::choosesLanguage_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("environment"); // NAME=value;NAME=value
    QTest::addColumn<QString>("language");
    QTest::newRow("nothing set") << "" << "" << "en";
    QTest::newRow("LANG") << "system" << "LANG=de_DE.UTF-8" << "de";
    QTest::newRow("LANG Russian") << "" << "LANG=ru_RU.UTF-8" << "ru";
    QTest::newRow("other language") << "" << "LANG=fr_FR.UTF-8" << "en";
    // fr is passed over, and ru wins over de by its place in the list; LANG, though it says
    // German, is not reached.
    QTest::newRow("LANGUAGE list first spoken") << "" << "LANGUAGE=fr:ru:de;LANG=de_DE.UTF-8" << "ru";
    QTest::newRow("LANGUAGE with country") << "" << "LANGUAGE=de_AT;LANG=en_US.UTF-8" << "de";
    // LC_ALL comes before LANG, so the locale is C, and gettext ignores LANGUAGE in that locale.
    // The next row gets there with no locale variable set.
    QTest::newRow("LANGUAGE ignored in C") << "" << "LANGUAGE=ru:de;LC_ALL=C;LANG=de_DE.UTF-8" << "en";
    QTest::newRow("LANGUAGE ignored unset") << "" << "LANGUAGE=ru" << "en";
    QTest::newRow("LANGUAGE none spoken") << "" << "LANGUAGE=fr:it;LANG=ru_RU.UTF-8" << "ru";
    QTest::newRow("C.UTF-8") << "" << "LANG=C.UTF-8" << "en";
    QTest::newRow("POSIX") << "" << "LC_ALL=POSIX;LANG=de_DE" << "en";
    QTest::newRow("LC_ALL before LANG") << "" << "LC_ALL=ru_RU.UTF-8;LANG=de_DE.UTF-8" << "ru";
    QTest::newRow("LC_MESSAGES before LANG") << "" << "LC_MESSAGES=de_DE@euro;LANG=ru_RU.UTF-8" << "de";
    QTest::newRow("setting wins") << "ru" << "LANG=de_DE.UTF-8" << "ru";
    QTest::newRow("setting English") << " EN " << "LANG=de_DE.UTF-8" << "en";
    // A setting that names no known language counts as none, and the environment decides.
    QTest::newRow("setting unknown") << "klingon" << "LANG=de_DE.UTF-8" << "de";
}

void TestTranslations::choosesLanguage()
{
    QFETCH(QString, setting);
    QFETCH(QString, environment);
    QFETCH(QString, language);
    // Starts empty instead of copying the process's variables.
    QProcessEnvironment env;
    // Pairs are split at semicolons because LANGUAGE uses colons inside its value. Skipping empty
    // parts makes "" an environment without variables.
    for (const QString &pair : environment.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    QCOMPARE(Translations::chosenLanguage(setting, env), language);
}

void TestTranslations::installsBuiltTranslations_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("find");   // the search dialog's title
    QTest::addColumn<QString>("cancel"); // a word of Qt's own dialogs
    QTest::newRow("de") << "de" << "Text suchen" << "Abbrechen";
    QTest::newRow("ru") << "ru" << "Поиск текста" << "Отмена";
}

void TestTranslations::installsBuiltTranslations()
{
    QFETCH(QString, language);
    QFETCH(QString, find);
    QFETCH(QString, cancel);
    // Built beside the program, and copied beside the tests.
    const QString buildFolder = qEnvironmentVariable("KORVANE_BUILD_DIR");
    // Checked first, so that a catalogue that was not built fails here and not as a wrong word
    // below.
    QVERIFY(QFileInfo::exists(buildFolder + QStringLiteral("/translations/korvane_") + language + ".qm"));
    {
        Translations translations;
        // English is the language of the source strings; install() answers false for it, and the
        // same object can still take another language.
        QVERIFY(!translations.install(QStringLiteral("en")));
        QVERIFY(translations.install(language));
        QCOMPARE(QCoreApplication::translate("SearchDialog", "Search Text"), find);
        // This text belongs to Qt's own context, so Qt's translations must be loaded along with
        // the program's.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), cancel);
    }
    // Gone with the object: the next language starts from English.
    QCOMPARE(QCoreApplication::translate("SearchDialog", "Search Text"), QStringLiteral("Search Text"));
}

QTEST_GUILESS_MAIN(TestTranslations)
#include "test_translations.moc"

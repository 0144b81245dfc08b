// The window in the learner's language: the language chosen from the locale
// as main() chooses it, the menus' titles, a question of the window and the
// recovery offer in it, Qt's own buttons too, and no two entries of one menu
// on the same access key; with LANG=C all of it as the English original.
#include "ProgramFixture.h"
#include "TestSupport.h"
#include "app/MainWindow.h"
#include "app/RecoveryDialog.h"
#include "app/Translations.h"
#include "files/IniFile.h"

#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {
// The access key of a menu entry's text ("Ö&ffnen" -> "f"), empty for none.
QString accessKey(const QString &text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1].toLower();
        ++i; // "&&" is an ampersand
    }
    return {};
}

// The texts of a menu's entries and of its submenus' entries.
QSet<QString> entryTexts(const QList<QAction *> &entries)
{
    QSet<QString> texts;
    for (QAction *entry : entries) {
        texts.insert(entry->text());
        if (entry->menu())
            texts.unite(entryTexts(entry->menu()->actions()));
    }
    return texts;
}

// Every translated entry of the menu (and of its submenus) that shares its
// access key with another translated one of the same menu, as "menu: key:
// first / second". Entries still in English (`english`) are left out: they
// keep the original's keys until their own area is translated, and the
// translations check tells about them.
QStringList keyClashes(const QString &menuTitle, const QList<QAction *> &entries, const QSet<QString> &english)
{
    QStringList clashes;
    QHash<QString, QString> taken;
    for (QAction *entry : entries) {
        if (entry->isSeparator())
            continue;
        if (entry->menu())
            clashes << keyClashes(entry->text(), entry->menu()->actions(), english);
        const QString key = accessKey(entry->text());
        if (key.isEmpty() || english.contains(entry->text()))
            continue;
        if (taken.contains(key))
            clashes << QStringLiteral("%1: %2: %3 / %4").arg(menuTitle, key, taken[key], entry->text());
        taken.insert(key, entry->text());
    }
    return clashes;
}
} // namespace

class TestWindowLanguage : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        m_program.stop();
        m_translations.reset();
        QLocale::setDefault(QLocale::system());
    }

    void windowSpeaksTheLocalesLanguage_data()
    {
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("question"); // %1: the missing file
        QTest::addColumn<QString>("yes");
        QTest::newRow("German") << QByteArray("de_DE.UTF-8")
                                << QStringList{"&Datei", "&Bearbeiten", "&Ansicht", "&Programm", "Deb&uggen", "&Hilfe"}
                                << "%1 gibt es nicht mehr. Aus der Liste der zuletzt geöffneten Dateien entfernen?"
                                << "&Ja";
        QTest::newRow("Russian") << QByteArray("ru_RU.UTF-8")
                                 << QStringList{"&Файл", "&Правка", "&Вид", "П&рограмма", "&Отладка", "&Справка"}
                                 << "Файла %1 больше нет. Убрать его из недавних файлов?"
                                 << "&Да";
        QTest::newRow("C") << QByteArray("C") << QStringList{"&File", "&Edit", "&View", "&Program", "&Debug", "&Help"}
                           << "%1 no longer exists. Remove it from the recent files?"
                           << "&Yes";
    }
    void windowSpeaksTheLocalesLanguage()
    {
        QFETCH(QByteArray, lang);
        QFETCH(QStringList, titles);
        QFETCH(QString, question);
        QFETCH(QString, yes);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString gone = dir.filePath(QStringLiteral("gone.pas"));

        // The menus in English, as the sources have them.
        m_program.useSettingsFile = false;
        const QSet<QString> english = entryTexts(m_program.start()->menuBar()->actions());
        m_program.stop();
        QVERIFY(writeFileBytes(ProgramFixture::settingsFile(), "[MRUFiles]\nMRUFile1=" + gone.toUtf8() + "\n"));
        installLanguageOf(lang);
        m_program.useSettingsFile = true;
        MainWindow *m = m_program.start();

        QStringList shown;
        for (QAction *menu : m->menuBar()->actions())
            shown << menu->text();
        QCOMPARE(shown, titles);
        // With LANG=C every entry is the English original, kept as it is
        // (Paste and Find Previous share their P there); a translation has
        // its keys distinct.
        if (lang == "C") {
            QCOMPARE(entryTexts(m->menuBar()->actions()), english);
        } else {
            const QStringList clashes = keyClashes(QStringLiteral("menu bar"), m->menuBar()->actions(), english);
            QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QLatin1Char('\n'))));
        }

        // A question of the window, with Qt's own buttons.
        QString text, yesText;
        auto met = whenModal([&](QWidget *w) {
            if (auto *box = qobject_cast<QMessageBox *>(w)) {
                text = box->text();
                yesText = box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes)->text() : QString();
                box->button(QMessageBox::No)->click();
            } else {
                w->close();
            }
        });
        emit m->recentFilesMenu()->aboutToShow();
        m->recentFileItems()[0]->trigger();
        settle();
        QVERIFY(*met);
        QCOMPARE(text, question.arg(gone));
        QCOMPARE(yesText, yes);
    }

    // The recovery offer's title and sizes, each with its language's plural
    // (the locale's own size text says "5 байты").
    void recoveryOfferInTheLanguage_data()
    {
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("sizes"); // of 1, 3, 5, 22, 131 bytes
        QTest::newRow("German") << QByteArray("de_DE.UTF-8") << "Ungespeicherte Seiten wiederherstellen"
                                << QStringList{"1 Byte", "3 Bytes", "5 Bytes", "22 Bytes", "131 Bytes"};
        QTest::newRow("Russian") << QByteArray("ru_RU.UTF-8") << "Восстановить несохранённые вкладки"
                                 << QStringList{"1 байт", "3 байта", "5 байт", "22 байта", "131 байт"};
        QTest::newRow("C") << QByteArray("C") << "Recover unsaved pages"
                           << QStringList{"1 byte", "3 bytes", "5 bytes", "22 bytes", "131 bytes"};
    }
    void recoveryOfferInTheLanguage()
    {
        QFETCH(QByteArray, lang);
        QFETCH(QString, title);
        QFETCH(QStringList, sizes);
        installLanguageOf(lang);
        QList<RecoveryCopy> copies;
        for (int size : {1, 3, 5, 22, 131}) {
            RecoveryCopy copy;
            copy.bytes = QByteArray(size, 'x');
            copies << copy;
        }
        RecoveryDialog dialog(copies, QString());
        QCOMPARE(dialog.windowTitle(), title);
        QStringList shown;
        for (int i = 0; i < dialog.list()->topLevelItemCount(); ++i)
            shown << dialog.list()->topLevelItem(i)->text(3);
        QCOMPARE(shown, sizes);
    }

private:
    // The language as main() chooses it: the setting (none here), else the
    // locale, here LANG alone.
    void installLanguageOf(const QByteArray &lang)
    {
        const EnvironmentOverride language("LANGUAGE", QByteArray());
        const EnvironmentOverride all("LC_ALL", QByteArray());
        const EnvironmentOverride messages("LC_MESSAGES", QByteArray());
        const EnvironmentOverride locale("LANG", lang);
        m_translations = std::make_unique<Translations>();
        m_translations->install(Translations::chosenLanguage(
            IniFile(MainWindow::settingsFileName())
                .readString(Translations::kSection, Translations::kKey, Translations::kSystem),
            QProcessEnvironment::systemEnvironment()));
    }

    std::unique_ptr<Translations> m_translations;
    ProgramFixture m_program;
};

QTEST_MAIN(TestWindowLanguage)
#include "test_windowlanguage.moc"

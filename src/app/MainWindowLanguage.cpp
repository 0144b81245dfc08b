// View > Language: the window's language, kept in the settings file and
// applied when Korvane starts (see Translations and main()).
#include "app/MainWindow.h"

#include "app/Translations.h"
#include "files/IniFile.h"

#include <QActionGroup>
#include <QLockFile>
#include <QMenu>
#include <QStatusBar>

namespace {
constexpr int kLanguageMessageMs = 15000;
constexpr int kLockWaitMs = 2000;
} // namespace

// Runs once per menu: the stored code is read here to set the check mark, and a click passes the
// code in the action's data to chooseLanguage().
void MainWindow::buildLanguageMenu(QMenu *viewMenu)
{
    viewMenu->addSeparator();
    QMenu *menu = viewMenu->addMenu(tr("&Language"));
    menu->setObjectName(QStringLiteral("languageMenu"));
    // Trimming and lower case let a hand-edited value match: " DE " is read as "de" and checks
    // Deutsch.
    QString stored = IniFile(settingsFileName())
                         .readString(Translations::kSection, Translations::kKey, Translations::kSystem)
                         .trimmed()
                         .toLower();
    // A language added to Translations::languages() needs a row in choices below as well; without
    // one its stored code passes this test and no entry is checked.
    if (stored != QLatin1String("en") && !Translations::languages().contains(stored))
        stored = Translations::kSystem;
    auto *group = new QActionGroup(menu);
    // Each language by its own name, so that anyone finds theirs.
    const QList<QPair<QString, QString>> choices{{QStringLiteral("en"), QStringLiteral("English")},
                                                 {QStringLiteral("de"), QStringLiteral("Deutsch")},
                                                 {QStringLiteral("ru"), QStringLiteral("Русский")},
                                                 {Translations::kSystem, tr("As the &System")}};
    for (const auto &[code, name] : choices) {
        QAction *action = menu->addAction(name);
        action->setObjectName(QStringLiteral("actLanguage_") + code);
        action->setCheckable(true);
        action->setChecked(code == stored);
        action->setData(code);
        group->addAction(action);
    }
    // triggered comes from the user's choice and not from setChecked() above, so building the menu
    // writes nothing to the file.
    connect(group, &QActionGroup::triggered, this,
            [this](QAction *action) { chooseLanguage(action->data().toString()); });
}

void MainWindow::chooseLanguage(const QString &language)
{
    const QString fileName = settingsFileName();
    // As the other settings: under their lock, every other key kept.
    QLockFile lock(fileName + QStringLiteral(".lock"));
    lock.tryLock(kLockWaitMs);
    IniFile ini(fileName);
    // The order matters: a file that could not be read stops the chain here, before anything is
    // written over it.
    if (!ini.readError().isEmpty() || !ini.writeString(Translations::kSection, Translations::kKey, language)
        || !ini.save()) {
        // A read error is the earlier cause, so it is shown ahead of the error from writing or
        // saving.
        const QString why = !ini.readError().isEmpty() ? ini.readError() : ini.errorString();
        statusBar()->showMessage(tr("The language could not be stored in %1: %2").arg(fileName, why),
                                 kLanguageMessageMs);
        return;
    }
    statusBar()->showMessage(tr("The new language is used from the next start of Korvane."), kLanguageMessageMs);
}

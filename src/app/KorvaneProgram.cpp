#include "app/KorvaneProgram.h"

#include "app/about/AboutWindow.h"
#include "app/about/DonationWindow.h"
#include "app/about/LicenceWindow.h"
#include "pages/PageManager.h"
#include "desktop/Action.h"
#include "files/SafeFile.h"
#include "process/GroupGuard.h"
#include "process/ProgramLauncher.h"
#include "app/SearchAndPrintTools.h"
#include "app/MainWindow.h"

#include <QApplication>

void initializeApplication()
{
    // Before anything is written: a full file-size limit fails the write,
    // which says so, instead of ending the program with the user's text.
    letWritesFailAtFileSizeLimit();
    QCoreApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));
    // Wayland matches windows to their desktop entry by this name; it also
    // tells an installed copy (see MainWindow::settingsFileName).
    QGuiApplication::setDesktopFileName(QStringLiteral("example.korvane.Korvane"));
    Action::installIdleUpdates();
    // Before any program starts: none may outlive the IDE, even a killed one.
    if (!GroupGuard::start(helperProgramPath(QStringLiteral("korvane-guard"))))
        qWarning("korvane-guard was not found beside Korvane: programs it starts may outlive a killed IDE.");
}

KorvaneProgram::KorvaneProgram(const QStringList &fileArguments) : m_tools(std::make_unique<SearchAndPrintTools>())
{
    initializeApplication();
    m_mainWindow = std::make_unique<MainWindow>();
    m_mainWindow->pageManager()->setTools(m_tools.get());
    m_mainWindow->setCommandLineArguments(fileArguments);
    m_mainWindow->initialize();
    // Then, hidden and owned by the main window: licence, About, donation.
    m_licenceWindow = new LicenceWindow(m_mainWindow.get());
    m_aboutWindow = new AboutWindow(m_mainWindow.get(), nullptr);
    m_donationWindow = new DonationWindow(m_mainWindow.get());
    m_aboutWindow->setDonationWindow(m_donationWindow);
    m_mainWindow->setHelpWindows(m_licenceWindow, m_aboutWindow);
}

KorvaneProgram::~KorvaneProgram() { m_mainWindow.reset(); }

#include "app/KorvaneProgram.h"

#include "app/about/AboutWindow.h"
#include "app/about/DonationWindow.h"
#include "app/about/LicenceWindow.h"
#include "pages/PageFactory.h"
#include "desktop/Action.h"
#include "files/SafeFile.h"
#include "process/GroupGuard.h"
#include "process/ProgramLauncher.h"
#include "app/PageToolbox.h"
#include "app/Workbench.h"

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

KorvaneProgram::KorvaneProgram(const QStringList &fileArguments) : m_tools(std::make_unique<PageToolbox>())
{
    initializeApplication();
    m_workbench = std::make_unique<Workbench>();
    m_workbench->pageFactory()->setTools(m_tools.get());
    m_workbench->setCommandLineArguments(fileArguments);
    m_workbench->initialize();
    // Then, hidden and owned by the main window: licence, About, donation.
    m_licenceWindow = new LicenceWindow(m_workbench.get());
    m_aboutWindow = new AboutWindow(m_workbench.get(), nullptr);
    m_donationWindow = new DonationWindow(m_workbench.get());
    m_aboutWindow->setDonationWindow(m_donationWindow);
    m_workbench->setHelpWindows(m_licenceWindow, m_aboutWindow);
}

KorvaneProgram::~KorvaneProgram() { m_workbench.reset(); }

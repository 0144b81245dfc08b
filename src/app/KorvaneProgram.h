#pragma once

#include <QStringList>
#include <memory>

class SearchAndPrintTools;
class MainWindow;
class LicenceWindow;
class AboutWindow;
class DonationWindow;

// Program start and end around the message loop: the application title,
// the page tools, the forms in their order, and shutdown.
class KorvaneProgram {
public:
    // Starts the program with the command line's file arguments; the main
    // window is created (its command-line files open) but not yet shown.
    explicit KorvaneProgram(const QStringList &fileArguments);
    ~KorvaneProgram();

    MainWindow *mainWindow() const { return m_mainWindow.get(); }
    // The search and print tools of the pages, with the search state.
    SearchAndPrintTools *searchAndPrintTools() const { return m_tools.get(); }
    LicenceWindow *licenceWindow() const { return m_licenceWindow; }
    AboutWindow *aboutWindow() const { return m_aboutWindow; }
    DonationWindow *donationWindow() const { return m_donationWindow; }

private:
    std::unique_ptr<SearchAndPrintTools> m_tools; // outlives the pages that use it
    std::unique_ptr<MainWindow> m_mainWindow;
    LicenceWindow *m_licenceWindow = nullptr;
    AboutWindow *m_aboutWindow = nullptr;
    DonationWindow *m_donationWindow = nullptr;
};

// Sets the application's title and desktop entry name on the running
// application object, and lets writes past the file-size limit fail rather
// than end the program.
void initializeApplication();

#pragma once

#include <QStringList>
#include <memory>

class Workbench;
class LicenceWindow;
class AboutWindow;
class DonationWindow;

// Program start and end around the message loop: the factory before any
// window, the application title, the forms in their order, and shutdown.
class KorvaneProgram {
public:
    // Starts the program with the command line's file arguments; the main
    // window is created (its command-line files open) but not yet shown.
    explicit KorvaneProgram(const QStringList &fileArguments);
    ~KorvaneProgram();

    Workbench *MainForm() const { return fMainForm.get(); }
    LicenceWindow *LicForm = nullptr;
    AboutWindow *Form1 = nullptr;
    DonationWindow *Form2 = nullptr;

private:
    std::unique_ptr<Workbench> fMainForm;
};

// Sets the application's title on the running application object.
void InitializeApplication();

#pragma once

#include <QStringList>
#include <memory>

class TKorvaneMainForm;
class TLicForm;
class TForm1;
class TForm2;

// Program start and end around the message loop: the factory before any
// window, the application title, the forms in their order, and shutdown.
class TKorvaneProgram {
public:
    // Starts the program with the command line's file arguments; the main
    // window is created (its command-line files open) but not yet shown.
    explicit TKorvaneProgram(const QStringList &fileArguments);
    ~TKorvaneProgram();

    TKorvaneMainForm *MainForm() const { return fMainForm.get(); }
    TLicForm *LicForm = nullptr;
    TForm1 *Form1 = nullptr;
    TForm2 *Form2 = nullptr;

private:
    std::unique_ptr<TKorvaneMainForm> fMainForm;
};

// Sets the application's title on the running application object.
void InitializeApplication();

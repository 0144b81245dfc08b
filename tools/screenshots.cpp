// Saves pictures of the program for the documentation:
//   korvane_screenshots <folder>  ->  main.png, about.png, donation.png, license.png
// Run under an X server (xvfb-run -a); `make screenshots` does it all.
#include "info/AboutWindow.h"
#include "info/DonationWindow.h"
#include "info/LicenceWindow.h"
#include "pages/PageFactory.h"
#include "pages/PageWindow.h"
#include "shell/KorvaneProgram.h"
#include "shell/Workbench.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {
bool save(QWidget &window, const QString &file)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    QTest::qWait(200); // let the window settle and paint
    const bool ok = window.grab().save(file);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(file));
    return ok;
}
// The workbench with a program whose compile failed: the messages below the
// editor and the error line marked.
bool saveWorkbench(const QString &file)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("hello.pas"));
    QFile f(source);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write("program hello;\n\nvar\n  count: integer;\n\nbegin\n  count := 3;\n"
            "  writeln('Hello, world! ', count)\n  writeln('Bye')\nend.\n");
    f.close();
    KorvaneProgram program({source});
    Workbench *main = program.workbench();
    // The compiler lies below the build folder, one level above this tool.
    main->setProgramFolder(QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).absolutePath());
    main->show();
    main->activateWindow();
    if (!QTest::qWaitForWindowExposed(main))
        return false;
    QTest::qWait(200);
    if (main->pageFactory()->pageCount() > 0) {
        PageWindow *page = main->pageFactory()->page(0);
        QSignalSpy compiled(page, &PageWindow::compileFinished);
        page->compileExecute();
        compiled.wait(60000);
        page->activate();
    }
    QTest::qWait(300);
    const bool ok = main->grab().save(file);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(file));
    return ok;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    bool ok = saveWorkbench(out.filePath(QStringLiteral("main.png")));
    LicenceWindow licence(nullptr);
    DonationWindow donation(nullptr);
    AboutWindow about(nullptr, &donation);
    // The About window first: showing it fills the donation window's note.
    ok = save(about, out.filePath(QStringLiteral("about.png")));
    ok = save(donation, out.filePath(QStringLiteral("donation.png"))) && ok;
    ok = save(licence, out.filePath(QStringLiteral("license.png"))) && ok;
    return ok ? 0 : 1;
}

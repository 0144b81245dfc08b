// Saves pictures of the information windows for the documentation:
//   korvane_screenshots <folder>  ->  about.png, donation.png, license.png
// Run under an X server (xvfb-run -a); `make screenshots` does it all.
#include "info/Licencja.h"
#include "info/donate.h"
#include "info/frmAbout.h"

#include <QApplication>
#include <QDir>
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
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    TLicForm licence(nullptr);
    TForm2 donation(nullptr);
    TForm1 about(nullptr, &donation);
    // The About window first: showing it fills the donation window's note.
    bool ok = save(about, out.filePath(QStringLiteral("about.png")));
    ok = save(donation, out.filePath(QStringLiteral("donation.png"))) && ok;
    ok = save(licence, out.filePath(QStringLiteral("license.png"))) && ok;
    return ok ? 0 : 1;
}

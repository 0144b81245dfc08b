#include "desktop/ShellOpen.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
ShellOpenHook &hook()
{
    static ShellOpenHook h;
    return h;
}
} // namespace

void setShellOpenHook(ShellOpenHook h) { hook() = std::move(h); }

void shellOpen(const QString &target, const QString &parameters)
{
    if (hook()) {
        hook()(target, parameters);
        return;
    }
    // The desktop decides which program handles the file or address.
    QDesktopServices::openUrl(QUrl::fromUserInput(target));
}

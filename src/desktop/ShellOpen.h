#pragma once

#include <QString>
#include <functional>

// Opens a file or web address with the desktop's default handler; the outcome
// is not looked at.
void shellOpen(const QString &target, const QString &parameters = QString());

// Test seam: when set, shellOpen hands its arguments here instead.
using ShellOpenHook = std::function<void(const QString &target, const QString &parameters)>;
void setShellOpenHook(ShellOpenHook hook);

#pragma once

#include <QString>

// The user's home folder: $HOME, else the home of the user's account.
QString homeFolder();

// An XDG base folder: the variable's value when it is an absolute path (a
// relative one is to be ignored), else the given folder below the home.
QString xdgBaseFolder(const char *variable, const QString &belowHome);

// Makes a folder and its missing parents, private to the user (mode 0700)
// as the XDG rules ask. False when a part of the path is a file or a link,
// or cannot be made.
bool makePrivateFolder(const QString &path);

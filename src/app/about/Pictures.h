#pragma once

#include <QIcon>
#include <QPixmap>

// The program's own pictures, kept in its resources.

// The soft background shared by the information windows (410 x 330).
QPixmap backgroundPicture();
// The small icon picture of the About window (41 x 42).
QPixmap smallIconPicture();
// The window icon, in a large and a small size.
QIcon korvaneWindowIcon();

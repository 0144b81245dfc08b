#include "app/about/Pictures.h"

#include <QtGlobal>

// The resources live in a static library; naming their initialiser here
// makes the linker keep them in every program that shows a picture. (The
// initialiser's declaration must not sit in a namespace.)
static void ensureResources()
{
    static bool done = false;
    if (!done) {
        done = true;
        Q_INIT_RESOURCE(korvane);
    }
}

QPixmap backgroundPicture()
{
    ensureResources();
    return QPixmap(QStringLiteral(":/pictures/background.png"));
}

QPixmap smallIconPicture()
{
    ensureResources();
    return QPixmap(QStringLiteral(":/pictures/smallicon.png"));
}

QIcon korvaneWindowIcon()
{
    ensureResources();
    QIcon icon;
    icon.addFile(QStringLiteral(":/pictures/korvane.png"));
    icon.addFile(QStringLiteral(":/pictures/korvane16.png"));
    return icon;
}

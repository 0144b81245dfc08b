#include "desktop/FormFont.h"

#include <QFontDatabase>
#include <QStringList>

namespace {
void substituteIfMissing(const QString &family)
{
    static const QStringList windowsUiFamilies = {QStringLiteral("Tahoma"), QStringLiteral("MS Sans Serif")};
    if (!windowsUiFamilies.contains(family) || QFontDatabase::hasFamily(family)
        || !QFont::substitutes(family).isEmpty())
        return;
    // The usual fallback (a wide sans) would overflow the designed labels;
    // the Arial-metric family is close in width to both.
    QFont::insertSubstitutions(family, {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
}
} // namespace

QFont formFont(const QString &family, int pixelSize, bool italic)
{
    substituteIfMissing(family);
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setItalic(italic);
    return font;
}

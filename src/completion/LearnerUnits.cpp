#include "completion/LearnerUnits.h"

#include "files/SmallFile.h"

#include <QDir>
#include <QFileInfo>

QString LearnerUnits::sourceFile(const QString &unit, const QString &folder) const
{
    if (folder.isEmpty() || unit.isEmpty() || unit.contains(QLatin1Char('/')))
        return {};
    const QDir dir(folder);
    // Name filters ignore letter case: MyLib.pas serves "uses mylib".
    const QStringList found = dir.entryList({unit + QStringLiteral(".pas"), unit + QStringLiteral(".pp"),
                                             unit + QStringLiteral(".p")},
                                            QDir::Files | QDir::Readable, QDir::Name);
    for (const QString &suffix : {QStringLiteral(".pas"), QStringLiteral(".pp"), QStringLiteral(".p")})
        for (const QString &name : found)
            if (name.endsWith(suffix, Qt::CaseInsensitive) && name.size() == unit.size() + suffix.size())
                return dir.absoluteFilePath(name);
    return {};
}

std::shared_ptr<const PascalDeclarations> LearnerUnits::sourceUnit(const QString &unit, const QString &folder)
{
    const QString path = sourceFile(unit, folder);
    if (path.isEmpty())
        return nullptr;
    std::optional<QByteArray> text = m_openText ? m_openText(path) : std::nullopt;
    if (!text)
        text = readSmallFile(path, kMaxBytes);
    if (!text)
        return nullptr;
    const size_t hash = qHash(*text);
    Read &read = m_read[path];
    if (!read.declarations || read.textHash != hash) {
        read.textHash = hash;
        read.declarations = std::make_shared<PascalDeclarations>(text->constData(), int(text->size()));
    }
    // A program of that name beside the page is no unit of it.
    return read.declarations->isUnit() ? read.declarations : nullptr;
}

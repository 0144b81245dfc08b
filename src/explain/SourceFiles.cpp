/*
 * Maps the file names in messages to paths and hands out their parsed text. resolve tries the
 * working folder, then the compiled files, then the search folders; text caches what it reads
 * under the resolved path. An open page's bytes win over the disk in both.
 */
#include "explain/SourceFiles.h"

#include "files/SmallFile.h"

#include <QDir>
#include <QFileInfo>

void SourceFiles::addOpenText(const QString &path, const QByteArray &utf8, int linesAbove)
{
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    m_open.insert(clean, utf8);
    if (linesAbove > 0)
        m_linesAbove.insert(clean, linesAbove);
    // Cached texts may be out of date now. Pointers that text() gave before this call must not be
    // used after it.
    m_read.clear();
}

QString SourceFiles::resolve(const QString &file) const
{
    if (file.isEmpty())
        return {};
    const QString here = QDir::cleanPath(QDir(m_folder).absoluteFilePath(file));
    if (m_open.contains(here) || QFileInfo(here).isFile())
        return here;
    // Only a bare name is looked for in other folders.
    if (file.contains(QLatin1Char('/')))
        return {};
    if (const QString compiled = m_compiled.resolve(file); m_open.contains(compiled) || QFileInfo(compiled).isFile())
        return compiled;
    for (const QString &folder : m_searchFolders + m_compiled.folders()) {
        const QString there = QDir::cleanPath(QDir(QDir(m_folder).absoluteFilePath(folder)).absoluteFilePath(file));
        if (m_open.contains(there) || QFileInfo(there).isFile())
            return there;
    }
    return {};
}

const SourceText *SourceFiles::text(const QString &file) const
{
    const QString path = resolve(file);
    if (path.isEmpty())
        return nullptr;
    auto found = m_read.constFind(path);
    if (found != m_read.cend())
        return found->get();
    std::shared_ptr<const SourceText> text;
    if (const auto open = m_open.constFind(path); open != m_open.cend())
        text = std::make_shared<SourceText>(*open);
    else if (const std::optional<QByteArray> bytes = readSmallFile(path, kMaxBytes))
        text = std::make_shared<SourceText>(*bytes);
    // A failed read is stored as null too, so it is not tried again until the cache is cleared.
    m_read.insert(path, text);
    return text.get();
}

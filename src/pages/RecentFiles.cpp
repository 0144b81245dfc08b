#include "pages/RecentFiles.h"

#include "platform/FileNames.h"

void RecentFiles::add(const QString &fileName)
{
    if (fileName.isEmpty())
        return;
    remove(fileName);
    m_files.prepend(fileName);
    while (m_files.size() > kMaxCount)
        m_files.removeLast();
}

void RecentFiles::remove(const QString &fileName)
{
    for (int i = int(m_files.size()) - 1; i >= 0; --i)
        if (sameFileName(m_files.at(i), fileName))
            m_files.removeAt(i);
}

QString RecentFiles::file(int index) const
{
    if (index < 0 || index >= m_files.size())
        return QString();
    return m_files.at(index);
}

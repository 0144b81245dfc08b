/*
 * Keeps the encoded strings in m_bytes and points into them, so argv() is good only while the
 * object lives.
 */
#include "process/ArgVector.h"

#include <QFile>

ArgVector::ArgVector(const QString &program, const QStringList &arguments)
{
    m_bytes.reserve(arguments.size() + 1);
    m_bytes.push_back(QFile::encodeName(program));
    for (const QString &argument : arguments)
        m_bytes.push_back(argument.toLocal8Bit());
    m_pointers.reserve(m_bytes.size() + 1);
    for (const QByteArray &bytes : m_bytes)
        m_pointers.push_back(bytes.constData());
    // This null marks the end of the vector.
    m_pointers.push_back(nullptr);
}

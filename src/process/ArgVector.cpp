#include "process/ArgVector.h"

#include <QFile>

ArgVector::ArgVector(const QString &program, const QStringList &arguments)
{
    fBytes.reserve(arguments.size() + 1);
    fBytes.push_back(QFile::encodeName(program));
    for (const QString &argument : arguments)
        fBytes.push_back(argument.toLocal8Bit());
    fPointers.reserve(fBytes.size() + 1);
    for (const QByteArray &bytes : fBytes)
        fPointers.push_back(bytes.constData());
    fPointers.push_back(nullptr);
}

/*
 * Splits the command line with splitShellWords() and carries its words and its reason over into
 * Qt's strings.
 */
#include "build/ProgramParameters.h"

#include "process/ShellWords.h"

bool ProgramParameters::arguments(QStringList *words, QString *error) const
{
    std::vector<std::string> split;
    std::string why;
    // Emptied before the split, so a failure does not leave words from an earlier call.
    words->clear();
    if (!splitShellWords(commandLine.toStdString(), &split, &why)) {
        if (error)
            *error = QString::fromStdString(why);
        return false;
    }
    for (const std::string &word : split)
        words->append(QString::fromStdString(word));
    return true;
}

QStringList ProgramParameters::arguments() const
{
    QStringList words;
    return arguments(&words) ? words : QStringList();
}

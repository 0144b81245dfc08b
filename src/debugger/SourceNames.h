#pragma once

#include <QHash>
#include <QString>

// gdb names a Pascal program's identifiers in upper case (COUNT, TANIMAL,
// GREEN). This gives them back as the learner spelled them: the first
// spelling met in the Pascal sources of the program's folder (strings and
// comments left out), else the usual spelling of the built-in types
// (LongInt, AnsiString), else the name as gdb gave it.
class SourceNames {
public:
    // Reads the .pas, .pp, .lpr and .inc files of a folder (not its subfolders).
    void readFolder(const QString &folder);
    // Reads one source text.
    void readText(const QString &text);
    void clear() { m_names.clear(); }

    QString spell(const QString &name) const;
    // Every identifier of a text (enum values in a set, a type name) spelled.
    QString spellAll(const QString &text) const;

private:
    QHash<QString, QString> m_names; // upper case -> as written
};

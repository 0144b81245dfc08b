#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The files of one compile, for the messages that name a file by its bare
// name ("geometry.pas(7,19) Error: ...") though the compiler found it
// elsewhere: its "Compiling ./units/geometry.pas" lines name each unit it
// compiled, and the sources it compiled name their include files
// ({$I inc/interest.inc}) and folders ({$UNITPATH units}, {$INCLUDEPATH
// inc}).
class CompiledFiles {
public:
    explicit CompiledFiles(const QString &folder = QString()) : m_folder(folder) {}

    void setFolder(const QString &folder) { m_folder = folder; }
    // A line of the compiler's output; only "Compiling" lines count.
    void addOutputLine(QStringView line);
    // How such a line begins when the compiler numbers its messages.
    static constexpr QLatin1String kNumberedLine{"(3104) "};
    // A source the compile began with (the page's file).
    void addSource(const QString &path);

    // The path of a file a message names: relative to the compile's
    // folder when it is there (or names a folder), else where a compiled
    // file, an include directive or a unit or include folder has it; the
    // folder-relative path when it is nowhere.
    QString resolve(const QString &file) const;
    // The folders besides the compile's where files were compiled from or
    // are looked for.
    QStringList folders() const;

private:
    QString absolute(const QString &file) const;

    QString m_folder;
    QStringList m_compiled; // absolute paths
};

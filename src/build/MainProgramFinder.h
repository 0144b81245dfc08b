#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// Which program a source belongs to, so that Compile and Run on a unit's or
// an include file's page build the program that uses it. For a program
// (a `program` heading, or none in a file that is no include file) the
// answer is the source itself. For a unit or include file, in this order:
// - the main program the learner chose (Program > Set as Main Program, or
//   the main source of a Lazarus project): a choice made wins;
// - the program whose last compile's messages named the file;
// - the one open program whose uses clauses and include directives reach
//   the file, through the units and include files they name in turn
//   (found beside the source that names them and on the search paths).
// With none of these, a unit is compiled alone (Alone) and an include file
// is not compiled at all (NoProgram); two open programs that reach it are
// no answer either. Files compare by their canonical paths. No widgets: the
// window gives the open pages' texts, which may differ from the disk.
class MainProgramFinder {
public:
    struct OpenSource {
        QString file;
        QByteArray text;
    };
    enum class Way { Itself, Chosen, LastBuild, Reaches, Alone, NoProgram };
    struct Answer {
        QString program; // absolute; empty for NoProgram
        Way way = Way::Itself;
    };

    void setMainProgram(const QString &file);
    void clearMainProgram() { m_main.clear(); }
    // Absolute; empty when none is chosen.
    const QString &mainProgram() const { return m_main; }
    // Where the units and include files of a program are looked for besides
    // its folder (a project's search paths).
    void setSearchPaths(const QString &program, const QStringList &unitPaths, const QStringList &includePaths);

    // A compile of `program` ended; its messages named these files.
    void noteBuild(const QString &program, const QStringList &namedFiles);

    Answer programFor(const QString &file, const QByteArray &text, const QList<OpenSource> &open) const;

    // Whether the text (of a file so named) is an include file or a unit,
    // which cannot be run by themselves.
    static bool isUnit(const QByteArray &text);
    static bool isInclude(const QString &file, const QByteArray &text, const QList<OpenSource> &open);

    // Files reached from a program through its uses clauses and include
    // directives (canonical paths, the program's own included).
    QSet<QString> reachedFrom(const QString &program, const QList<OpenSource> &open) const;

private:
    struct Build {
        QString program;
        QSet<QString> named;
    };
    struct Paths {
        QStringList units;
        QStringList includes;
    };
    QString m_main;
    QList<Build> m_builds; // the newest first
    QHash<QString, Paths> m_paths;
};

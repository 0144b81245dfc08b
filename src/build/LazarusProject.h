#pragma once

#include "build/CompilerSettings.h"

#include <QString>
#include <QStringList>

// A Lazarus project file (.lpi) as far as a build with the Free Pascal
// compiler needs it: the main source, the unit and include search paths,
// the unit output folder, the program's file name, the mode, the run-time
// checks and the project's own options, read from the XML of the
// project's default build mode. Relative paths count from the .lpi's
// folder; the macros $(ProjPath), $(ProjOutDir), $(TargetCPU) and
// $(TargetOS) are filled in, a path with any other macro is left out
// (skippedPaths() names it). What is missing takes Lazarus' default:
// mode objfpc, checks off, the program beside the main source under its
// name.
class LazarusProject {
public:
    // Reads the file; a file that cannot be read or holds no main source
    // gives an error() and nothing else.
    static LazarusProject read(const QString &lpiFile);

    // Why the project cannot be built; empty when it can.
    const QString &error() const { return m_error; }
    const QString &fileName() const { return m_fileName; }
    // The absolute path of the main source (the .lpr, say).
    const QString &mainSource() const { return m_mainSource; }
    const QStringList &unitPaths() const { return m_unitPaths; }
    const QStringList &includePaths() const { return m_includePaths; }
    // Where the compiled units go; empty: beside their sources.
    const QString &unitOutputFolder() const { return m_unitOutput; }
    // The absolute path of the program the build writes.
    const QString &targetProgram() const { return m_target; }
    // The mode, checks and custom options, in place of the IDE's settings.
    const CompilerSettings &settings() const { return m_settings; }
    // The syntax options Lazarus adds (-Sc -Sg -Si -Sh by default).
    const QStringList &syntaxOptions() const { return m_syntax; }
    const QStringList &skippedPaths() const { return m_skipped; }

    // The options that place the build: -Fu, -Fi, -FU, -o, and the syntax
    // options; the settings' arguments() come from settings().
    QStringList buildArguments() const;
    // Makes the unit output folder (the compiler does not); false when
    // that failed.
    bool makeOutputFolder() const;

private:
    QString m_error;
    QString m_fileName;
    QString m_mainSource;
    QStringList m_unitPaths;
    QStringList m_includePaths;
    QString m_unitOutput;
    QString m_target;
    CompilerSettings m_settings;
    QStringList m_syntax;
    QStringList m_skipped;
};

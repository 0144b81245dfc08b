#pragma once

#include "build/CompilerSettings.h"
#include "build/LazarusProject.h"
#include "build/MainProgramFinder.h"

#include <QList>
#include <QString>
#include <QStringList>

class CompileJob;
class RunJob;

// What every compile of the IDE shares, with one owner (the window): the
// compiler settings, the Lazarus projects opened (each main source builds
// with its project's paths, target and options in place of the settings),
// and which program a unit or include file belongs to. Compile, Run, the
// debugger's build and the exercise checker all set their jobs up here, so
// they build alike.
class BuildContext {
public:
    const CompilerSettings &compilerSettings() const { return m_settings; }
    void setCompilerSettings(const CompilerSettings &settings) { m_settings = settings; }

    MainProgramFinder &programs() { return m_programs; }
    const MainProgramFinder &programs() const { return m_programs; }

    // A project opened: its main source builds as the project says, and is
    // the main program.
    void addProject(const LazarusProject &project);
    // The project whose main source the file is; null for none.
    const LazarusProject *projectOf(const QString &source) const;

    // The compiler's options for a source, before the source itself: the
    // settings' (or its project's) and the project's paths and target.
    QStringList compilerArguments(const QString &source) const;
    // Sets a compile of the source up: options, target, and a project's
    // output folders made. extraOptions come after (a debug build's).
    void configure(CompileJob &job, const QString &source, const QStringList &extraOptions = {}) const;
    // The program a compile of the source writes.
    QString targetProgram(const QString &source) const;
    void configure(RunJob &job, const QString &source) const;

private:
    CompilerSettings m_settings;
    MainProgramFinder m_programs;
    QList<LazarusProject> m_projects;
};

/*
 * Decides for a source file whether a registered project or the shared settings supply its options
 * and target program. The lookups go through projectOf(), which compares canonical paths, so the
 * compile and run jobs reach the same answer for one source.
 */
#include "build/BuildContext.h"

#include "build/CompileJob.h"
#include "build/RunJob.h"
#include "process/ProgramLauncher.h"

#include <QFileInfo>

namespace {
QString canonical(const QString &file)
{
    // Resolves symbolic links, so two routes to one file compare equal. The result is empty for a
    // file that does not exist, hence the absolute path instead.
    const QString path = QFileInfo(file).canonicalFilePath();
    return path.isEmpty() ? QFileInfo(file).absoluteFilePath() : path;
}
} // namespace

void BuildContext::addProject(const LazarusProject &project)
{
    const QString main = canonical(project.mainSource());
    for (int i = 0; i < m_projects.size(); ++i)
        if (canonical(m_projects[i].mainSource()) == main) {
            // A project opened again replaces its earlier entry. That keeps one entry per main
            // source, so the search can end at the first match.
            m_projects.removeAt(i);
            break;
        }
    m_projects.append(project);
    m_programs.setSearchPaths(project.mainSource(), project.unitPaths(), project.includePaths());
    m_programs.setMainProgram(project.mainSource());
}

// The pointer leads into m_projects, so it must not be kept across addProject(), which changes the
// list.
const LazarusProject *BuildContext::projectOf(const QString &source) const
{
    if (source.isEmpty())
        return nullptr;
    const QString file = canonical(source);
    for (const LazarusProject &project : m_projects)
        if (canonical(project.mainSource()) == file)
            return &project;
    return nullptr;
}

QStringList BuildContext::compilerArguments(const QString &source) const
{
    if (const LazarusProject *project = projectOf(source))
        return project->settings().arguments() + project->buildArguments();
    return m_settings.arguments();
}

void BuildContext::configure(CompileJob &job, const QString &source, const QStringList &extraOptions) const
{
    if (const LazarusProject *project = projectOf(source)) {
        project->makeOutputFolder();
        job.setCompilerSettings(project->settings());
        // The caller's options follow the project's, matching the order without a project:
        // settings first, extras last.
        job.setExtraOptions(project->buildArguments() + extraOptions);
        job.setTargetProgram(project->targetProgram());
        return;
    }
    job.setCompilerSettings(m_settings);
    job.setExtraOptions(extraOptions);
}

QString BuildContext::targetProgram(const QString &source) const
{
    if (const LazarusProject *project = projectOf(source))
        return project->targetProgram();
    // CompileJob::targetProgram() falls back to the same function, so Run looks for the file the
    // compile writes.
    return targetProgramPath(source);
}

void BuildContext::configure(RunJob &job, const QString &source) const { job.setProgram(targetProgram(source)); }

/*
 * Picks the program to build for a source by trying one clue after another and stopping at the
 * first that answers. programFor() sorts the file with isInclude() and isUnit(), then asks for the
 * chosen program, the history noteBuild() keeps, and last reachedFrom(), which walks uses clauses
 * and include directives breadth first. The open pages' texts come in with each query and are not
 * stored, and they take the place of what is on the disk. Paths pass through canonical() before
 * they are compared, so a link and its target count as one file.
 */
#include "build/MainProgramFinder.h"

#include "files/SmallFile.h"
#include "pascal/SourceReferences.h"

#include <QDir>
#include <QFileInfo>

namespace {
// A learner's source is far smaller; a larger file is not looked into.
constexpr qint64 kMaxSourceBytes = 4 * 1024 * 1024;
// Enough for any course's program; a bound on a search through a large tree.
constexpr int kMaxFiles = 400;

QString canonical(const QString &file)
{
    // Empty for a file that does not exist, such as a page not saved yet; the absolute path then
    // still gives it a key to compare by.
    const QString path = QFileInfo(file).canonicalFilePath();
    return path.isEmpty() ? QFileInfo(file).absoluteFilePath() : path;
}

// The pointer leads into the caller's list and holds only as long as that list does; nullptr sends
// the caller to the disk.
const QByteArray *openText(const QString &canonicalFile, const QList<MainProgramFinder::OpenSource> &open)
{
    for (const MainProgramFinder::OpenSource &source : open)
        if (canonical(source.file) == canonicalFile)
            return &source.text;
    return nullptr;
}

// The first of the names that is a file in one of the folders.
QString findIn(const QStringList &folders, const QStringList &names)
{
    // Folders are the outer loop: an earlier folder wins with any of its names, even the last one,
    // over a better name in a later folder.
    for (const QString &folder : folders)
        for (const QString &name : names) {
            const QString path = QDir(folder).absoluteFilePath(name);
            if (QFileInfo(path).isFile())
                return canonical(path);
        }
    return QString();
}

// The spelling in the uses clause comes first, then lower case, for file systems that tell case
// apart: Graph gives Graph.pas, Graph.pp, Graph.p, graph.pas and so on. For a name already in
// lower case the two halves are equal, and three names remain.
QStringList unitFileNames(const QString &unit)
{
    QStringList names;
    for (const QString &base : {unit, unit.toLower()})
        for (const char *ext : {".pas", ".pp", ".p"})
            names << base + QLatin1String(ext);
    names.removeDuplicates();
    return names;
}

// The name as written goes first; only one without a suffix gets more, so defs also tries
// defs.inc, defs.pp and defs.pas, while defs.inc stands alone.
QStringList includeFileNames(const QString &include)
{
    QStringList names{include};
    if (QFileInfo(include).suffix().isEmpty())
        for (const char *ext : {".inc", ".pp", ".pas"})
            names << include + QLatin1String(ext);
    return names;
}
} // namespace

void MainProgramFinder::setMainProgram(const QString &file) { m_main = QFileInfo(file).absoluteFilePath(); }

void MainProgramFinder::setSearchPaths(const QString &program, const QStringList &unitPaths,
                                       const QStringList &includePaths)
{
    m_paths.insert(canonical(program), Paths{unitPaths, includePaths});
}

void MainProgramFinder::noteBuild(const QString &program, const QStringList &namedFiles)
{
    const QString key = canonical(program);
    // A program keeps one entry, that of its newest compile, so files named by an older one no
    // longer count. The break right after the removal keeps the shifted indexes from mattering.
    for (int i = 0; i < m_builds.size(); ++i)
        if (m_builds[i].program == key) {
            m_builds.removeAt(i);
            break;
        }
    Build build{key, {}};
    for (const QString &file : namedFiles)
        build.named.insert(canonical(file));
    m_builds.prepend(build);
}

bool MainProgramFinder::isUnit(const QByteArray &text)
{
    return readSourceReferences(text).kind == SourceReferences::Kind::Unit;
}

bool MainProgramFinder::isInclude(const QString &file, const QByteArray &text, const QList<OpenSource> &open)
{
    if (readSourceReferences(text).kind != SourceReferences::Kind::None)
        return false;
    if (QFileInfo(file).suffix().compare(QLatin1String("inc"), Qt::CaseInsensitive) == 0)
        return true;
    // A file without a heading that an open source includes.
    const QString self = canonical(file);
    // Only direct includes count here, looked for beside the open source and not on the search
    // paths.
    for (const OpenSource &source : open) {
        const QDir folder = QFileInfo(source.file).absoluteDir();
        for (const QString &include : readSourceReferences(source.text).includes)
            for (const QString &name : includeFileNames(include))
                if (canonical(folder.absoluteFilePath(name)) == self)
                    return true;
    }
    return false;
}

QSet<QString> MainProgramFinder::reachedFrom(const QString &program, const QList<OpenSource> &open) const
{
    const QString root = canonical(program);
    const Paths paths = m_paths.value(root);
    const QString programFolder = QFileInfo(root).absolutePath();
    QSet<QString> reached{root};
    QStringList queue{root};
    // The bound is tested between files, so the last one read may take the set somewhat past it.
    while (!queue.isEmpty() && reached.size() < kMaxFiles) {
        const QString file = queue.takeFirst();
        QByteArray text;
        if (const QByteArray *shown = openText(file, open))
            text = *shown;
        else if (std::optional<QByteArray> bytes = readSmallFile(file, kMaxSourceBytes))
            text = *bytes;
        else
            continue;
        const SourceReferences refs = readSourceReferences(text);
        const QString folder = QFileInfo(file).absolutePath();
        // A file is marked when it is queued, not when it is read, so units that use each other do
        // not go round forever.
        auto visit = [&](const QString &found) {
            if (!found.isEmpty() && !reached.contains(found)) {
                reached.insert(found);
                queue << found;
            }
        };
        for (const SourceReferences::UsedUnit &unit : refs.units) {
            // A unit given with a file name is looked for only beside the source that names it,
            // without the search paths.
            if (!unit.fileName.isEmpty())
                visit(findIn({folder}, {unit.fileName}));
            else
                visit(findIn(QStringList{folder, programFolder} + paths.units, unitFileNames(unit.name)));
        }
        for (const QString &include : refs.includes)
            visit(findIn(QStringList{folder} + paths.includes + QStringList{programFolder}, includeFileNames(include)));
    }
    return reached;
}

MainProgramFinder::Answer MainProgramFinder::programFor(const QString &file, const QByteArray &text,
                                                        const QList<OpenSource> &open) const
{
    const QString absolute = QFileInfo(file).absoluteFilePath();
    const bool include = isInclude(file, text, open);
    if (!include && !isUnit(text))
        return {absolute, Way::Itself};
    // When the chosen program is this very file, the choice says nothing about who uses it, and
    // the search goes on.
    if (!m_main.isEmpty() && canonical(m_main) != canonical(file))
        return {m_main, Way::Chosen};
    const QString self = canonical(file);
    // The newest build comes first, so the latest compile that named the file decides; a program
    // whose source is gone is passed over.
    for (const Build &build : m_builds)
        if (build.named.contains(self) && build.program != self && QFileInfo(build.program).isFile())
            return {build.program, Way::LastBuild};
    QString reaching;
    for (const OpenSource &source : open) {
        if (readSourceReferences(source.text).kind != SourceReferences::Kind::Program
            || canonical(source.file) == self)
            continue;
        if (!reachedFrom(source.file, open).contains(self))
            continue;
        // The same program open twice under different paths is no conflict, hence the canonical
        // comparison.
        if (!reaching.isEmpty() && canonical(reaching) != canonical(source.file)) {
            reaching.clear(); // two programs: no answer
            break;
        }
        reaching = QFileInfo(source.file).absoluteFilePath();
    }
    if (!reaching.isEmpty())
        return {reaching, Way::Reaches};
    if (include)
        return {QString(), Way::NoProgram};
    return {absolute, Way::Alone};
}

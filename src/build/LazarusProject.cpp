/*
 * Reads a Lazarus project file and derives from it what a command-line compile needs: main source,
 * search paths, output places, checks and syntax switches. readXml first flattens the XML into
 * values keyed by element path, and read then looks up the keys it knows, fills in macros and
 * applies defaults. A failure leaves a text in m_error and ends the reading early, so the fields
 * after that point stay unset. buildArguments and makeOutputFolder work on the stored results
 * alone; makeOutputFolder creates the folders that the arguments name for output.
 */
#include "build/LazarusProject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <QSysInfo>
#include <QXmlStreamReader>

namespace {
// Larger files are no project of a learner's and are not read.
constexpr qint64 kMaxSize = 8 * 1024 * 1024;

const QString kOptions = QStringLiteral("CONFIG/CompilerOptions/");

// The compiler's name for the processor the IDE runs on.
QString targetCpu()
{
    // Qt and the compiler differ on the 64-bit ARM name; others, such as x86_64, pass through
    // unchanged.
    const QString arch = QSysInfo::buildCpuArchitecture();
    return arch == QLatin1String("arm64") ? QStringLiteral("aarch64") : arch;
}

// What the XML says: each element's Value attribute under its path from
// the root ("CONFIG/CompilerOptions/Target/Filename"), and the units'
// file names in the order of the file.
struct ProjectXml {
    // The first element with a given path wins, so repeated elements such as the units' file names
    // cannot be told apart here and have their own list.
    QHash<QString, QString> values;
    // MainUnit is a position in this list. A Filename without a Value still adds an empty entry,
    // which keeps the positions of the units after it.
    QStringList units;
    QString error;
};

ProjectXml readXml(QIODevice *device)
{
    ProjectXml xml;
    QXmlStreamReader reader(device);
    // The names of the elements open at the moment, root first: a start element adds one and its
    // end element takes it off again.
    QStringList path;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            path << reader.name().toString();
            const QString joined = path.join(QLatin1Char('/'));
            // A null view means the attribute is missing; an empty Value is not null and is
            // stored.
            const QStringView value = reader.attributes().value(QLatin1String("Value"));
            if (!value.isNull() && !xml.values.contains(joined))
                xml.values.insert(joined, value.toString());
            // <Units><Unit> (or <Unit0>, <Unit1> ... in older files)<Filename Value=".."/>
            if (path.size() == 5 && path[1] == QLatin1String("ProjectOptions") && path[2] == QLatin1String("Units")
                && path[3].startsWith(QLatin1String("Unit")) && path[4] == QLatin1String("Filename"))
                xml.units << value.toString();
        } else if (token == QXmlStreamReader::EndElement) {
            path.removeLast();
        }
    }
    // A syntax error also ends the loop above, so values read before it may be present; read drops
    // them and reports the error.
    if (reader.hasError())
        xml.error = QCoreApplication::translate("LazarusProject", "%1 (line %2)").arg(reader.errorString()).arg(reader.lineNumber());
    return xml;
}

bool isTrue(const QString &value) { return value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0; }
} // namespace

LazarusProject LazarusProject::read(const QString &lpiFile)
{
    LazarusProject project;
    project.m_fileName = QFileInfo(lpiFile).absoluteFilePath();
    QFile file(lpiFile);
    const QFileInfo info(lpiFile);
    // Type and size are checked before the file is opened, so a folder or an oversized file is not
    // read at all.
    if (!info.isFile() || info.size() > kMaxSize || !file.open(QIODevice::ReadOnly)) {
        project.m_error = QCoreApplication::translate("LazarusProject", "The project file %1 cannot be read.").arg(lpiFile);
        return project;
    }
    const ProjectXml xml = readXml(&file);
    if (!xml.error.isEmpty()) {
        project.m_error = QCoreApplication::translate("LazarusProject", "The project file %1 is not a Lazarus project: %2")
                              .arg(lpiFile, xml.error);
        return project;
    }
    const QDir folder = info.absoluteDir();
    // A missing element and an empty one both come back as an empty string, and the defaults below
    // treat them alike.
    auto value = [&xml](const QString &path) { return xml.values.value(path); };

    bool numberOk = false;
    // A missing or unreadable number selects the first unit. With two units, 0 and 1 are valid,
    // while 2 or -1 ends in the error below.
    int mainIndex = value(QStringLiteral("CONFIG/ProjectOptions/General/MainUnit")).toInt(&numberOk);
    if (!numberOk)
        mainIndex = 0;
    if (mainIndex < 0 || mainIndex >= xml.units.size() || xml.units[mainIndex].isEmpty()) {
        project.m_error = QCoreApplication::translate("LazarusProject", "The project file %1 names no main source.").arg(lpiFile);
        return project;
    }
    project.m_mainSource = QDir::cleanPath(folder.absoluteFilePath(xml.units[mainIndex]));

    const QString unitOutput = value(kOptions + QStringLiteral("SearchPaths/UnitOutputDirectory"));
    // Keys are in lower case because the captured name is lowered before the lookup. In a project
    // in /p on x86_64, lib/$(TargetCPU)-$(TargetOS) becomes /p/lib/x86_64-linux.
    const QHash<QString, QString> macros{
        {QStringLiteral("projpath"), folder.absolutePath()},
        {QStringLiteral("targetcpu"), targetCpu()},
        {QStringLiteral("targetos"), QStringLiteral("linux")},
    };
    static const QRegularExpression macro(QStringLiteral("\\$\\(([A-Za-z]+)\\)"));
    // A path with its macros filled in, absolute and clean; empty when it
    // holds one that is not known (or only ProjOutDir with no output folder).
    auto resolve = [&](QString path, const QString &outDir) -> QString {
        QRegularExpressionMatch m;
        while ((m = macro.match(path)).hasMatch()) {
            const QString name = m.captured(1).toLower();
            QString replacement = macros.value(name);
            if (name == QLatin1String("projoutdir"))
                replacement = outDir;
            // One unknown macro drops the whole path. It is recorded as it stands by then, with
            // earlier macros already filled in: $(ProjPath)/$(Other) in /p is kept as /p/$(Other).
            if (replacement.isEmpty()) {
                project.m_skipped << path;
                return QString();
            }
            path.replace(m.capturedStart(), m.capturedLength(), replacement);
        }
        return QDir::cleanPath(folder.absoluteFilePath(path));
    };
    // This has to come before the search paths and the target, which may refer to it as
    // $(ProjOutDir). It gets an empty folder itself, so it cannot be defined by that macro.
    project.m_unitOutput = unitOutput.isEmpty() ? QString() : resolve(unitOutput, QString());
    auto paths = [&](const QString &key) {
        QStringList list;
        for (const QString &part : value(kOptions + QStringLiteral("SearchPaths/") + key).split(QLatin1Char(';'))) {
            const QString trimmed = part.trimmed();
            if (trimmed.isEmpty())
                continue;
            // Dropped and repeated paths are passed over; the rest keep the order of the project
            // file.
            const QString resolved = resolve(trimmed, project.m_unitOutput);
            if (!resolved.isEmpty() && !list.contains(resolved))
                list << resolved;
        }
        return list;
    };
    project.m_unitPaths = paths(QStringLiteral("OtherUnitFiles"));
    project.m_includePaths = paths(QStringLiteral("IncludeFiles"));

    const QString target = value(kOptions + QStringLiteral("Target/Filename"));
    const QString resolvedTarget = target.isEmpty() ? QString() : resolve(target, project.m_unitOutput);
    // Without a usable target the program goes beside the main source, less the last suffix:
    // /p/my.demo.lpr gives /p/my.demo.
    if (resolvedTarget.isEmpty()) {
        const QFileInfo main(project.m_mainSource);
        project.m_target = main.absolutePath() + QLatin1Char('/') + main.completeBaseName();
    } else {
        project.m_target = resolvedTarget;
    }

    const QString mode = value(kOptions + QStringLiteral("Parsing/SyntaxOptions/SyntaxMode"));
    // A missing mode means objfpc here, but a name that modeFromName does not know gives the
    // compiler's default.
    project.m_settings.mode = mode.isEmpty() ? CompilerSettings::Mode::ObjFpc : CompilerSettings::modeFromName(mode);
    const QString checks = kOptions + QStringLiteral("CodeGeneration/Checks/");
    // A check missing from the project file is off, unlike in CompilerSettings::read, where a
    // missing key means on.
    project.m_settings.rangeChecks = isTrue(value(checks + QStringLiteral("RangeChecks")));
    project.m_settings.overflowChecks = isTrue(value(checks + QStringLiteral("OverflowChecks")));
    project.m_settings.stackChecks = isTrue(value(checks + QStringLiteral("StackChecks")));
    project.m_settings.ioChecks = isTrue(value(checks + QStringLiteral("IOChecks")));
    // Line breaks and runs of blanks become single blanks, so options typed on several lines end
    // up on one.
    project.m_settings.extraOptions = value(kOptions + QStringLiteral("Other/CustomOptions")).simplified();

    // Lazarus' syntax switches, on unless the file turns them off.
    const struct {
        const char *key;
        const char *option;
    } syntax[] = {{"CStyleOperator", "-Sc"}, {"AllowLabel", "-Sg"}, {"CPPInline", "-Si"}, {"UseAnsiStrings", "-Sh"}};
    for (const auto &s : syntax) {
        // Only a value other than True switches one of these off; an absent element leaves it on.
        const QString v = value(kOptions + QStringLiteral("Parsing/SyntaxOptions/") + QLatin1String(s.key));
        if (v.isEmpty() || isTrue(v))
            project.m_syntax << QString::fromLatin1(s.option);
    }
    return project;
}

// The mode, checks and custom options in m_settings are not part of this list. Each path is joined
// to its option, so blanks in it do not split the argument.
QStringList LazarusProject::buildArguments() const
{
    QStringList args = m_syntax;
    for (const QString &path : m_unitPaths)
        args << QStringLiteral("-Fu") + path;
    for (const QString &path : m_includePaths)
        args << QStringLiteral("-Fi") + path;
    if (!m_unitOutput.isEmpty())
        args << QStringLiteral("-FU") + m_unitOutput;
    args << QStringLiteral("-o") + m_target;
    return args;
}

bool LazarusProject::makeOutputFolder() const
{
    const QString targetFolder = QFileInfo(m_target).absolutePath();
    // mkpath creates missing parents and also succeeds for a folder that exists, so repeated
    // builds pass. If the unit folder fails, the target's folder is not tried.
    return (m_unitOutput.isEmpty() || QDir().mkpath(m_unitOutput)) && QDir().mkpath(targetFolder);
}

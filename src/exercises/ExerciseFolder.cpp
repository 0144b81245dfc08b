/*
 * Reads an exercise from its folder: the statement, the optional settings and the pairs of input
 * and expected output. read() goes through these in that order and stops at the first error, while
 * a bad setting only adds a warning and leaves the default in force. What counts as a complete
 * case depends on the purpose, checking or making expected output. isExercise() and exerciseOf()
 * look only for the statement file, to find the exercise a source belongs to.
 */
#include "exercises/ExerciseFolder.h"

#include "exercises/NaturalOrder.h"
#include "files/IniFile.h"
#include "files/SmallFile.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>

namespace {
const QString kStatementName = QStringLiteral("exercise.txt");
const QString kIniName = QStringLiteral("exercise.ini");
const QString kSection = QStringLiteral("Check");

// One case's files as found in one folder.
struct Found {
    // Either path stays empty when the folder holds only the other file of the pair.
    QString input;
    QString expected;
};

// The .in and .out files of a folder, by case name.
QHash<QString, Found> casesIn(const QString &folder)
{
    QHash<QString, Found> found;
    // System and hidden entries are listed too, so that a broken link or a special file is
    // reported by unusableFile() instead of seeming to be missing.
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QStringList{QStringLiteral("*.in"), QStringLiteral("*.out")},
                                   QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
    for (const QFileInfo &entry : entries) {
        const QString file = entry.fileName();
        // 03.in loses three characters and 03.out four, so both end up under the key 03; the first
        // of them to come makes the entry.
        if (file.endsWith(QLatin1String(".in")))
            found[file.chopped(3)].input = entry.filePath();
        else
            found[file.chopped(4)].expected = entry.filePath();
    }
    found.remove(QString()); // ".in" alone names no case
    return found;
}

// Why a case file cannot be used (empty: it can): it must be a regular file
// that can be read.
QString unusableFile(const QString &path)
{
    // QFileInfo follows links, so a link to a regular file passes and a link to a folder does not.
    const QFileInfo info(path);
    if (!info.isFile())
        return ExerciseFolder::tr("%1 is not a regular file").arg(QDir::toNativeSeparators(path));
    if (!info.isReadable())
        return ExerciseFolder::tr("%1 cannot be read").arg(QDir::toNativeSeparators(path));
    return QString();
}

bool readStatement(const QString &folder, Exercise &exercise, QString &error)
{
    const QString path = QDir(folder).filePath(kStatementName);
    const QFileInfo info(path);
    // A missing statement means the folder is no exercise at all, which deserves another message
    // than a statement that is there but cannot be used.
    if (!info.exists()) {
        error = ExerciseFolder::tr("%1 is not an exercise: it holds no %2")
                    .arg(QDir::toNativeSeparators(folder), kStatementName);
        return false;
    }
    if (const QString why = unusableFile(path); !why.isEmpty()) {
        error = why;
        return false;
    }
    // Checked before reading, so the message can tell the size and nothing that large is loaded;
    // the read below is given the same limit.
    if (info.size() > ExerciseFolder::kMaxStatementSize) {
        error = ExerciseFolder::tr("%1 is too large for a statement (%2 bytes)")
                    .arg(QDir::toNativeSeparators(path))
                    .arg(info.size());
        return false;
    }
    const std::optional<QByteArray> bytes = readSmallFile(path, ExerciseFolder::kMaxStatementSize);
    if (!bytes) {
        error = ExerciseFolder::tr("%1 cannot be read").arg(QDir::toNativeSeparators(path));
        return false;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(*bytes);
    // A zero byte is valid UTF-8, so the decoder does not object to it; it is looked for
    // separately to turn away binary files.
    if (utf8.hasError() || bytes->contains('\0')) {
        error = ExerciseFolder::tr("%1 is not text in UTF-8").arg(QDir::toNativeSeparators(path));
        return false;
    }
    // A byte order mark left in place would become the first character of the title.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    exercise.statement = text;
    // Only the first line is taken: a statement that starts with an empty line is titled after its
    // folder, even when text follows.
    exercise.title = text.section(QLatin1Char('\n'), 0, 0).trimmed();
    if (exercise.title.isEmpty())
        exercise.title = QFileInfo(folder).fileName();
    return true;
}

// A number of seconds above 0 and at most the largest limit; false otherwise.
bool parseSeconds(const QString &text, double &seconds)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value <= 0 || value > CheckSettings::kMaxTimeLimit)
        return false;
    seconds = value;
    return true;
}

void readSettings(const QString &folder, Exercise &exercise)
{
    const QString path = QDir(folder).filePath(kIniName);
    // The settings file is optional: without it the defaults hold, and no warning is given.
    if (!QFileInfo::exists(path))
        return;
    const IniFile ini(path);
    if (!ini.readError().isEmpty()) {
        exercise.warnings.append(ExerciseFolder::tr("%1: %2; the defaults are used").arg(kIniName, ini.readError()));
        return;
    }
    CheckSettings &s = exercise.settings;
    const QStringList keys = ini.keys(kSection);
    for (const QString &key : keys) {
        const QString value = ini.readString(kSection, key, QString());
        // The warning can name the default as the value used because a refused value is never
        // stored: the parsers write their result only when they succeed.
        const auto warn = [&](const QString &why, const QString &used) {
            exercise.warnings.append(
                ExerciseFolder::tr("%1: %2=%3 %4; %5 is used").arg(kIniName, key, value, why, used));
        };
        if (key.compare(QLatin1String("TimeLimit"), Qt::CaseInsensitive) == 0) {
            if (!parseSeconds(value, s.timeLimit))
                warn(ExerciseFolder::tr("is not a number of seconds above 0 and at most %1")
                         .arg(CheckSettings::kMaxTimeLimit),
                     secondsText(CheckSettings::kDefaultTimeLimit));
        } else if (key.compare(QLatin1String("Compare"), Qt::CaseInsensitive) == 0) {
            if (!compareModeFromName(value, s.compare))
                warn(ExerciseFolder::tr("is not one of lines, exact, numbers"), compareModeName(CompareMode::Lines));
        } else if (key.compare(QLatin1String("Tolerance"), Qt::CaseInsensitive) == 0) {
            bool ok = false;
            const double t = value.toDouble(&ok);
            // 0 is allowed here, unlike for the time limit.
            if (ok && std::isfinite(t) && t >= 0)
                s.tolerance = t;
            else
                warn(ExerciseFolder::tr("is not a number of 0 or more"),
                     QString::number(CheckSettings::kDefaultTolerance));
        } else {
            exercise.warnings.append(
                ExerciseFolder::tr("%1: the key %2 is unknown and not used (the keys are TimeLimit, "
                                   "Compare and Tolerance)")
                    .arg(kIniName, key));
        }
    }
}

bool readCases(const QString &folder, ExerciseFolder::Purpose purpose, Exercise &exercise, QString &error)
{
    const QString tests = QDir(folder).filePath(QStringLiteral("tests"));
    const QHash<QString, Found> here = casesIn(folder);
    const QHash<QString, Found> below = QFileInfo(tests).isDir() ? casesIn(tests) : QHash<QString, Found>();
    // A name found in both folders is in this list twice. Sorting brings the two together, which
    // std::unique needs, as it drops only neighbours; the loop then meets the name once and
    // reports the clash.
    QStringList names = here.keys() + below.keys();
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return naturalLess(a, b); });
    names.erase(std::unique(names.begin(), names.end()), names.end());
    for (const QString &name : std::as_const(names)) {
        if (here.contains(name) && below.contains(name)) {
            error = ExerciseFolder::tr("the case %1 is both in %2 and in %3: keep one of them")
                        .arg(name, QDir::toNativeSeparators(folder), QDir::toNativeSeparators(tests));
            return false;
        }
        const Found found = here.contains(name) ? here.value(name) : below.value(name);
        ExerciseCase c{name, found.input, found.expected};
        // Making expected output needs an input, so a lone .out is passed over, and a lone
        // tests/03.in gets tests/03.out as the file to write. When checking, a lone .in is an
        // error, while a lone .out is a case with empty input.
        if (purpose == ExerciseFolder::Purpose::MakeExpected) {
            if (c.inputFile.isEmpty())
                continue; // nothing to run it on
            if (c.expectedFile.isEmpty())
                c.expectedFile = c.inputFile.chopped(3) + QStringLiteral(".out");
        } else if (c.expectedFile.isEmpty()) {
            error = ExerciseFolder::tr("%1 has no %2.out beside it: the expected output of that case is missing")
                        .arg(QDir::toNativeSeparators(c.inputFile), name);
            return false;
        }
        // The expected file is examined only when checking; when making expected output it is the
        // file to be written and need not exist yet.
        for (const QString &file :
             {c.inputFile, purpose == ExerciseFolder::Purpose::Check ? c.expectedFile : QString()}) {
            if (file.isEmpty())
                continue;
            if (const QString why = unusableFile(file); !why.isEmpty()) {
                error = why;
                return false;
            }
        }
        // The limit is 1024 * 1024 = 1048576 bytes, and a file of exactly that size still passes.
        // CheckJob reads the expected output with the same limit.
        if (purpose == ExerciseFolder::Purpose::Check
            && QFileInfo(c.expectedFile).size() > CheckSettings::kOutputLimit) {
            error = ExerciseFolder::tr("%1 is larger than 1 MB, more than a program may print")
                        .arg(QDir::toNativeSeparators(c.expectedFile));
            return false;
        }
        exercise.cases.append(c);
    }
    // When making expected output, a folder with nothing but .out files also ends here, since each
    // of them was passed over.
    if (exercise.cases.isEmpty()) {
        error =
            purpose == ExerciseFolder::Purpose::Check
                ? ExerciseFolder::tr(
                      "%1 holds no case: a case is a pair NAME.in and NAME.out, in the folder or in tests/")
                      .arg(QDir::toNativeSeparators(folder))
                : ExerciseFolder::tr("%1 holds no input: a case's input is a file NAME.in, in the folder or in tests/")
                      .arg(QDir::toNativeSeparators(folder));
        return false;
    }
    return true;
}
} // namespace

bool ExerciseFolder::read(const QString &folder, Purpose purpose, Exercise &exercise, QString &error)
{
    // Cleared first, so nothing of an earlier exercise remains; after a failure it may hold the
    // parts read until then.
    exercise = Exercise();
    const QFileInfo info(folder);
    if (!info.isDir()) {
        error = info.exists() ? ExerciseFolder::tr("%1 is not a folder").arg(QDir::toNativeSeparators(folder))
                              : ExerciseFolder::tr("there is no folder %1").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    // Made absolute, so the case paths built from it stay valid if the current folder changes.
    exercise.folder = info.absoluteFilePath();
    if (!readStatement(exercise.folder, exercise, error))
        return false;
    readSettings(exercise.folder, exercise);
    return readCases(exercise.folder, purpose, exercise, error);
}

bool ExerciseFolder::isExercise(const QString &folder)
{
    // QDir takes an empty path as the current folder, so without the first test an empty name
    // could pass for an exercise.
    return !folder.isEmpty() && QFileInfo(QDir(folder).filePath(kStatementName)).isFile();
}

QString ExerciseFolder::exerciseOf(const QString &sourceFile)
{
    if (sourceFile.isEmpty())
        return QString();
    const QFileInfo source(sourceFile);
    const QString own = source.absolutePath();
    if (isExercise(own))
        return own;
    // A source may lie in the exercise's folder or one level below: for /work/sum/anna/main.pas,
    // /work/sum/anna is tried first, then /work/sum, and nothing higher.
    const QString parent = QFileInfo(own).absolutePath();
    // The root folder is its own parent and has been tried already.
    if (parent != own && isExercise(parent))
        return parent;
    return QString();
}

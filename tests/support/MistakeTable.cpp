/*
 * Reads the table of mistakes line by line into rows, and lets a row write out its files and judge
 * a reported place. A "== " line opens a row, its fields follow, and from the first "--- " line on
 * the text belongs to the row's files, so fields have to stand before the files. A second pass
 * trims the files and checks that each row is complete; one bad row makes the whole result empty.
 */
#include "MistakeTable.h"

#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>

bool MistakeRow::writeTo(const QString &folder) const
{
    for (const auto &[name, bytes] : files)
        if (!writeFileBytes(QDir(folder).filePath(name), bytes))
            return false;
    return true;
}

bool MistakeRow::placeRight(const QString &path, int atLine, int column) const
{
    // Just the file's name is compared, so the folder the row was written to does not matter.
    if (QFileInfo(path).fileName() != file || atLine != line)
        return false;
    return firstColumn == 0 || (column >= firstColumn && column <= lastColumn);
}

QList<MistakeRow> readMistakeTable(const QString &path)
{
    const QByteArray content = readFileBytes(path);
    QList<MistakeRow> rows;
    MistakeRow *row = nullptr;
    QByteArray *text = nullptr;
    const auto fail = [&](int n, const char *why) {
        qWarning("%s:%d: %s", qPrintable(path), n, why);
        return QList<MistakeRow>();
    };
    const QList<QByteArray> lines = content.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray &line = lines.at(i);
        // This test comes before the others, so a line starting with '#' is left out even inside a
        // program's text.
        if (line.startsWith('#'))
            continue;
        if (line.startsWith("== ")) {
            rows.append(MistakeRow());
            // Taken anew after each append, which may move the rows in memory. `text` is cleared
            // below because it still points into the row before.
            row = &rows.last();
            row->name = QString::fromUtf8(line.mid(3)).trimmed();
            text = nullptr;
            continue;
        }
        if (!row)
            continue;
        if (line.startsWith("--- ")) {
            row->files.append({QString::fromUtf8(line.mid(4)).trimmed(), QByteArray()});
            text = &row->files.last().second;
            continue;
        }
        if (text) {
            *text += line + '\n';
            continue;
        }
        const QList<QByteArray> words = line.simplified().split(' ');
        if (line.trimmed().isEmpty())
            continue;
        if (words.first() == "at" && words.size() == 4) {
            row->file = QString::fromUtf8(words.at(1));
            row->line = words.at(2).toInt();
            // "5-9" gives columns 5 to 9, both included; a single "5" is first and last at once,
            // and "0" lets the whole line count.
            const QList<QByteArray> columns = words.at(3).split('-');
            row->firstColumn = columns.first().toInt();
            row->lastColumn = columns.last().toInt();
        } else if (words.first() == "says") {
            row->word = QString::fromUtf8(line.mid(5)).trimmed();
        } else if (words.first() == "kind" && words.size() == 2) {
            row->kind = words.at(1) == "run"       ? MistakeRow::Kind::Run
                : words.at(1) == "warning" ? MistakeRow::Kind::Warning
                                           : MistakeRow::Kind::Compile;
        } else if (words.first() == "input") {
            row->input = line.mid(6).trimmed() + '\n';
        } else if (words.first() == "window") {
            row->window = true;
        } else {
            return fail(i + 1, "not a row's line");
        }
    }
    for (MistakeRow &r : rows) {
        for (auto &[name, bytes] : r.files) // the blank lines between rows
            while (bytes.endsWith("\n\n"))
                bytes.chop(1);
        if (r.file.isEmpty() || r.line <= 0 || r.word.isEmpty() || r.files.isEmpty())
            return fail(0, qPrintable(QStringLiteral("row \"%1\" lacks its place, word or files").arg(r.name)));
    }
    return rows;
}

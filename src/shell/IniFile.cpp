#include "shell/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
const QByteArray kBom("\xEF\xBB\xBF");

bool sameName(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
} // namespace

IniFile::IniFile(const QString &fileName) : fFileName(fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        fUnreadable = QFileInfo::exists(fileName);
        return;
    }
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        fUnreadable = true;
        return;
    }
    if (data.startsWith(kBom)) {
        fBom = true;
        data.remove(0, kBom.size());
    }
    const qsizetype firstBreak = data.indexOf('\n');
    fCrlf = firstBreak > 0 && data.at(firstBreak - 1) == '\r';

    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype end = data.indexOf('\n', start);
        if (end < 0)
            end = data.size();
        QByteArray raw = data.mid(start, end - start);
        if (raw.endsWith('\r'))
            raw.chop(1);
        fLines.push_back(parse(raw));
        start = end + 1;
    }
}

IniFile::Line IniFile::parse(const QByteArray &raw)
{
    Line line;
    line.raw = raw;
    const QString text = QString::fromUtf8(raw).trimmed();
    if (text.isEmpty() || text.startsWith(QLatin1Char(';')) || text.startsWith(QLatin1Char('#')))
        return line;
    if (text.startsWith(QLatin1Char('['))) {
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        if (close > 0) {
            line.kind = Kind::Section;
            line.name = text.mid(1, close - 1).trimmed();
        }
        return line;
    }
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    if (eq > 0) {
        const QString key = text.left(eq).trimmed();
        if (!key.isEmpty()) {
            line.kind = Kind::Key;
            line.name = key;
            line.value = text.mid(eq + 1).trimmed();
        }
    }
    return line;
}

int IniFile::findSection(const QString &section) const
{
    for (size_t i = 0; i < fLines.size(); ++i)
        if (fLines[i].kind == Kind::Section && sameName(fLines[i].name, section))
            return int(i);
    return -1;
}

// One past the section's last line (the next header or the end of the file).
int IniFile::sectionEnd(int header) const
{
    size_t i = size_t(header) + 1;
    while (i < fLines.size() && fLines[i].kind != Kind::Section)
        ++i;
    return int(i);
}

int IniFile::findKey(int header, const QString &key) const
{
    if (header < 0)
        return -1;
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i)
        if (fLines[size_t(i)].kind == Kind::Key && sameName(fLines[size_t(i)].name, key))
            return i;
    return -1;
}

QString IniFile::ReadString(const QString &section, const QString &key, const QString &def) const
{
    const int i = findKey(findSection(section), key);
    return i < 0 ? def : fLines[size_t(i)].value;
}

int IniFile::ReadInteger(const QString &section, const QString &key, int def) const
{
    const QString text = ReadString(section, key, QString());
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : def;
}

bool IniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    // A line break would end the line and let the rest pose as keys of its own.
    if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')) || value.contains(QChar(0)))
        return false;
    int header = findSection(section);
    const int at = findKey(header, key);
    if (at >= 0) {
        Line &line = fLines[size_t(at)];
        if (line.value == value.trimmed())
            return true;
        // The key keeps the spelling the file gave it.
        line.raw = (line.name + QLatin1Char('=') + value).toUtf8();
        line.value = value.trimmed();
        fDirty = true;
        return true;
    }
    if (header < 0) {
        if (!fLines.empty() && !fLines.back().raw.trimmed().isEmpty())
            fLines.push_back(parse(QByteArray()));
        fLines.push_back(parse('[' + section.toUtf8() + ']'));
        header = int(fLines.size()) - 1;
    }
    // After the section's last key, so comments that follow it stay below.
    int insertAt = header + 1;
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i)
        if (fLines[size_t(i)].kind == Kind::Key)
            insertAt = i + 1;
    fLines.insert(fLines.begin() + insertAt, parse((key + QLatin1Char('=') + value).toUtf8()));
    fDirty = true;
    return true;
}

void IniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, QString::number(value));
}

void IniFile::DeleteKey(const QString &section, const QString &key)
{
    const int header = findSection(section);
    // Every copy goes, or the next one would be read in its place.
    for (int i = findKey(header, key); i >= 0; i = findKey(header, key)) {
        fLines.erase(fLines.begin() + i);
        fDirty = true;
    }
}

bool IniFile::UpdateFile()
{
    fError.clear();
    if (!fDirty)
        return true;
    if (fUnreadable) {
        // What could not be read cannot be kept: leave the file alone.
        fError = QStringLiteral("%1 exists but cannot be read").arg(fFileName);
        return false;
    }
    const QByteArray eol = fCrlf ? QByteArray("\r\n") : QByteArray("\n");
    QByteArray data;
    if (fBom)
        data += kBom;
    for (const Line &line : fLines) {
        data += line.raw;
        data += eol;
    }
    // Unbuffered: a buffered write fails only in commit()'s flush, which
    // QSaveFile does not count as a failure and would rename a cut-off file
    // over the good one (a full disk shows it). A direct write reports the
    // short count here.
    QSaveFile file(fFileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(data) != data.size()
        || !file.commit()) {
        fError = file.errorString();
        file.cancelWriting();
        return false;
    }
    fDirty = false;
    return true;
}

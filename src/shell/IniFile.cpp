#include "shell/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
const QByteArray kBom("\xEF\xBB\xBF");

bool sameName(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
} // namespace

IniFile::IniFile(const QString &fileName) : m_fileName(fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        m_unreadable = QFileInfo::exists(fileName);
        return;
    }
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        m_unreadable = true;
        return;
    }
    if (data.startsWith(kBom)) {
        m_bom = true;
        data.remove(0, kBom.size());
    }
    const qsizetype firstBreak = data.indexOf('\n');
    m_crlf = firstBreak > 0 && data.at(firstBreak - 1) == '\r';

    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype end = data.indexOf('\n', start);
        if (end < 0)
            end = data.size();
        QByteArray raw = data.mid(start, end - start);
        if (raw.endsWith('\r'))
            raw.chop(1);
        m_lines.push_back(parse(raw));
        start = end + 1;
    }
}

IniFile::Entry IniFile::parse(const QByteArray &raw)
{
    Entry line;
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
    for (size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].kind == Kind::Section && sameName(m_lines[i].name, section))
            return int(i);
    return -1;
}

// One past the section's last line (the next header or the end of the file).
int IniFile::sectionEnd(int header) const
{
    size_t i = size_t(header) + 1;
    while (i < m_lines.size() && m_lines[i].kind != Kind::Section)
        ++i;
    return int(i);
}

int IniFile::findKey(int header, const QString &key) const
{
    if (header < 0)
        return -1;
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i)
        if (m_lines[size_t(i)].kind == Kind::Key && sameName(m_lines[size_t(i)].name, key))
            return i;
    return -1;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &def) const
{
    const int i = findKey(findSection(section), key);
    return i < 0 ? def : m_lines[size_t(i)].value;
}

int IniFile::readInteger(const QString &section, const QString &key, int def) const
{
    const QString text = readString(section, key, QString());
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : def;
}

bool IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    // A line break would end the line and let the rest pose as keys of its own.
    if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')) || value.contains(QChar(0)))
        return false;
    int header = findSection(section);
    const int at = findKey(header, key);
    if (at >= 0) {
        Entry &line = m_lines[size_t(at)];
        if (line.value == value.trimmed())
            return true;
        // The key keeps the spelling the file gave it.
        line.raw = (line.name + QLatin1Char('=') + value).toUtf8();
        line.value = value.trimmed();
        m_dirty = true;
        return true;
    }
    if (header < 0) {
        if (!m_lines.empty() && !m_lines.back().raw.trimmed().isEmpty())
            m_lines.push_back(parse(QByteArray()));
        m_lines.push_back(parse('[' + section.toUtf8() + ']'));
        header = int(m_lines.size()) - 1;
    }
    // After the section's last key, so comments that follow it stay below.
    int insertAt = header + 1;
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i)
        if (m_lines[size_t(i)].kind == Kind::Key)
            insertAt = i + 1;
    m_lines.insert(m_lines.begin() + insertAt, parse((key + QLatin1Char('=') + value).toUtf8()));
    m_dirty = true;
    return true;
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::deleteKey(const QString &section, const QString &key)
{
    const int header = findSection(section);
    // Every copy goes, or the next one would be read in its place.
    for (int i = findKey(header, key); i >= 0; i = findKey(header, key)) {
        m_lines.erase(m_lines.begin() + i);
        m_dirty = true;
    }
}

bool IniFile::save()
{
    m_error.clear();
    if (!m_dirty)
        return true;
    if (m_unreadable) {
        // What could not be read cannot be kept: leave the file alone.
        m_error = QStringLiteral("%1 exists but cannot be read").arg(m_fileName);
        return false;
    }
    const QByteArray eol = m_crlf ? QByteArray("\r\n") : QByteArray("\n");
    QByteArray data;
    if (m_bom)
        data += kBom;
    for (const Entry &line : m_lines) {
        data += line.raw;
        data += eol;
    }
    // Unbuffered: a buffered write fails only in commit()'s flush, which
    // QSaveFile does not count as a failure and would rename a cut-off file
    // over the good one (a full disk shows it). A direct write reports the
    // short count here.
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(data) != data.size() || !file.commit()) {
        m_error = file.errorString();
        file.cancelWriting();
        return false;
    }
    m_dirty = false;
    return true;
}

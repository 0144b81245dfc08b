#include "files/IniFile.h"

#include "desktop/Errors.h"
#include "files/SafeFile.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QByteArray kBom("\xEF\xBB\xBF");

bool sameName(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The last line of an entry (a run of other lines holds several).
QByteArray lastLine(const QByteArray &raw) { return raw.mid(raw.lastIndexOf('\n') + 1); }

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Reads a regular file of at most limit bytes. A named pipe or device is
// refused without waiting for a writer. Sets error when the file exists
// but is not read.
QByteArray readSmallFile(const QString &fileName, qint64 limit, QString &error)
{
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT)
            error = systemReason(errno);
        return QByteArray();
    }
    QByteArray data;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error = systemReason(errno);
    } else if (!S_ISREG(st.st_mode)) {
        error = QCoreApplication::translate("IniFile", "not a regular file");
    } else if (st.st_size > limit) {
        error = QCoreApplication::translate("IniFile", "larger than %1 KB").arg(limit / 1024);
    } else {
        // One byte more than allowed tells a file that grew meanwhile.
        data.resize(qsizetype(limit) + 1);
        qsizetype got = 0;
        while (got < data.size()) {
            const ssize_t n = ::read(fd, data.data() + got, size_t(data.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                error = systemReason(errno);
                break;
            }
            if (n == 0)
                break;
            got += n;
        }
        data.truncate(got);
        if (error.isEmpty() && got > limit)
            error = QCoreApplication::translate("IniFile", "larger than %1 KB").arg(limit / 1024);
    }
    ::close(fd);
    return error.isEmpty() ? data : QByteArray();
}
} // namespace

IniFile::IniFile(const QString &fileName) : m_fileName(fileName)
{
    QByteArray data = readSmallFile(fileName, kMaxSize, m_readError);
    if (!m_readError.isEmpty())
        return;
    if (data.startsWith(kBom)) {
        m_bom = true;
        data.remove(0, kBom.size());
    }
    const qsizetype firstBreak = data.indexOf('\n');
    m_crlf = firstBreak > 0 && data.at(firstBreak - 1) == '\r';

    // A run of lines that are neither headers nor keys is kept as one
    // entry, line ends inside: nothing is ever looked up in them, and a file
    // of a million blank lines stays one entry.
    qsizetype blockStart = -1;
    qsizetype blockEnd = 0;
    LineEnd blockLineEnd = LineEnd::Default;
    auto storeBlock = [&] {
        if (blockStart < 0)
            return;
        Entry block;
        block.raw = data.mid(blockStart, blockEnd - blockStart);
        block.end = blockLineEnd;
        m_lines.push_back(std::move(block));
        blockStart = -1;
    };
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype end = data.indexOf('\n', start);
        LineEnd lineEnd = LineEnd::Lf;
        if (end < 0) {
            end = data.size();
            lineEnd = LineEnd::Default;
        }
        qsizetype rawEnd = end;
        if (lineEnd == LineEnd::Lf && rawEnd > start && data.at(rawEnd - 1) == '\r') {
            --rawEnd;
            lineEnd = LineEnd::CrLf;
        }
        const QByteArrayView raw = QByteArrayView(data).sliced(start, rawEnd - start);
        Entry line;
        if (!std::all_of(raw.begin(), raw.end(), isBlank))
            line = parse(raw.toByteArray());
        if (line.kind == Kind::Other) {
            if (blockStart < 0)
                blockStart = start;
            blockEnd = rawEnd;
            blockLineEnd = lineEnd;
        } else {
            storeBlock();
            line.end = lineEnd;
            m_lines.push_back(std::move(line));
        }
        start = end + 1;
    }
    storeBlock();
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

QStringList IniFile::keys(const QString &section) const
{
    QStringList names;
    const int header = findSection(section);
    if (header < 0)
        return names;
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i)
        if (m_lines[size_t(i)].kind == Kind::Key)
            names.append(m_lines[size_t(i)].name);
    return names;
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
        if (!m_lines.empty() && !lastLine(m_lines.back().raw).trimmed().isEmpty())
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
    if (!m_readError.isEmpty()) {
        // What was not read cannot be kept: leave the file alone.
        m_error = QCoreApplication::translate("IniFile", "%1 was not read (%2)").arg(m_fileName, m_readError);
        return false;
    }
    const char *defaultEnd = m_crlf ? "\r\n" : "\n";
    QByteArray data;
    if (m_bom)
        data += kBom;
    for (const Entry &line : m_lines) {
        data += line.raw;
        data += line.end == LineEnd::CrLf ? "\r\n" : line.end == LineEnd::Lf ? "\n" : defaultEnd;
    }
    if (!writeFileSafely(m_fileName, data, m_error))
        return false;
    m_dirty = false;
    return true;
}

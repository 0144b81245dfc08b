#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// A small ini file: [Section] headers and key=value lines. Section and key
// names compare without regard to letter case. Writing changes only the keys
// written; every other line (other sections and keys, comments beginning
// with ';' or '#', lines that are none of these) is written back byte for
// byte in its place, with its own line end. Where a section occurs twice,
// only its first occurrence is read and changed.
class IniFile {
public:
    // Larger files are not read (and never overwritten).
    static constexpr qint64 kMaxSize = 1024 * 1024;

    // Reads the file; a missing or unreadable file reads as empty. Only a
    // regular file is read (a named pipe would wait for a writer), in time
    // linear in its size.
    explicit IniFile(const QString &fileName);

    const QString &fileName() const { return m_fileName; }
    // Why a file that exists was not read (too large, not a regular file,
    // unreadable); empty when it was read or is missing. Such a file is
    // never overwritten.
    const QString &readError() const { return m_readError; }

    // The value with the blanks around it removed, or def when the key is
    // missing.
    QString readString(const QString &section, const QString &key, const QString &def) const;
    // A decimal integer that fits in 32 bits; def for anything else.
    int readInteger(const QString &section, const QString &key, int def) const;
    // The names of a section's keys as the file spells them, in file order
    // (so a reader can name the keys it does not know).
    QStringList keys(const QString &section) const;

    // False (and nothing changes) for a value that cannot stand on one line.
    bool writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void deleteKey(const QString &section, const QString &key);

    // Writes the changes through writeFileSafely: a failure leaves the old
    // file whole. False when that failed; see errorString().
    bool save();
    QString errorString() const { return m_error; }

private:
    enum class Kind : char { Other, Section, Key };
    // A line's own end; lines without one (the last line, new lines) take
    // the style of the file's first line end.
    enum class LineEnd : char { Default, Lf, CrLf };
    struct Entry {
        QByteArray raw; // as read, without the (last) line end
        Kind kind = Kind::Other;
        LineEnd end = LineEnd::Default;
        QString name;  // section or key name
        QString value; // key value
    };

    static Entry parse(const QByteArray &raw);
    int findSection(const QString &section) const;
    int sectionEnd(int header) const;
    int findKey(int header, const QString &key) const;

    QString m_fileName;
    std::vector<Entry> m_lines;
    bool m_bom = false;
    bool m_crlf = false;
    bool m_dirty = false;
    QString m_readError; // set: the file exists but was not read, never overwrite
    QString m_error;
};

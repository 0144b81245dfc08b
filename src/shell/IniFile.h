#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// A small ini file: [Section] headers and key=value lines. Section and key
// names compare without regard to letter case. Writing changes only the keys
// written; every other line (other sections and keys, comments beginning
// with ';' or '#', lines that are none of these) is written back byte for
// byte in its place. Where a section occurs twice, only its first
// occurrence is read and changed.
class IniFile {
public:
    // Reads the file; a missing or unreadable file reads as empty.
    explicit IniFile(const QString &fileName);

    const QString &fileName() const { return m_fileName; }

    // The value with the blanks around it removed, or def when the key is
    // missing.
    QString readString(const QString &section, const QString &key, const QString &def) const;
    // A decimal integer that fits in 32 bits; def for anything else.
    int readInteger(const QString &section, const QString &key, int def) const;

    // False (and nothing changes) for a value that cannot stand on one line.
    bool writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void deleteKey(const QString &section, const QString &key);

    // Writes the changes through a temporary file renamed over the target,
    // so the file is either the old one or the new one, never a mix. False
    // when that failed (the file stays as it was); see errorString().
    bool save();
    QString errorString() const { return m_error; }

private:
    enum class Kind { Other, Section, Key };
    struct Entry {
        QByteArray raw; // as read, without the line end
        Kind kind = Kind::Other;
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
    bool m_unreadable = false; // exists but could not be read: never overwrite
    bool m_dirty = false;
    QString m_error;
};

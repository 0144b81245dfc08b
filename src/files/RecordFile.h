#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>

// The form of the files the program keeps for itself (recovery copies, save
// journals): a first line that names the form, lines of "key value…", a
// "length" line, an empty line, then that many bytes.
class RecordFile {
public:
    // Keys a record must hold, each with its number of values.
    using Fields = QList<QPair<QByteArray, int>>;

    // Reads a record; false when it is not whole: another first line, no
    // empty line, a key not asked for, missing or twice, another number of
    // values, or other than "length" bytes after the empty line.
    bool read(const QByteArray &data, const QByteArray &magic, const Fields &fields);

    QList<QByteArray> values(const QByteArray &key) const { return m_values.value(key); }
    const QByteArray &body() const { return m_body; }

private:
    QHash<QByteArray, QList<QByteArray>> m_values;
    QByteArray m_body;
};

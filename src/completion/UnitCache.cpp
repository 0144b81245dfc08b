/*
 * Stores what was read from a unit file as one JSON file, so that a later run can skip reading the
 * unit while its path, size and time are the same. The constructor settles once whether the
 * folders can be used; without that, read() finds nothing and write() does nothing. Both build the
 * file name alike, and read() compares the very fields write() puts in, so the two change
 * together, along with kCacheFormat.
 */
#include "completion/UnitCache.h"

#include "completion/UnitBatch.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// Grows when the layout of the cache files changes.
constexpr int kCacheFormat = 1;

} // namespace

UnitCache::UnitCache(const QString &root, const QString &key) : m_folder(root + QLatin1Char('/') + key)
{
    QString error;
    // The root first: who may write into it could swap the version's folder.
    PrivateFolder rootFolder(root);
    // Stops at the first failure: an empty key opens no folder at all.
    m_usable = !key.isEmpty() && rootFolder.open(true, error) && m_folder.open(true, error);
}

QString UnitCache::safeName(QString name)
{
    // "a b" and "a_b" both become "a_b" and share a file; the path compared in read() tells them
    // apart.
    for (QChar &c : name)
        if (!c.isLetterOrNumber() && c != QLatin1Char('.') && c != QLatin1Char('-') && c != QLatin1Char('_'))
            c = QLatin1Char('_');
    return name;
}

QString UnitCache::fileName(const QString &unit) { return safeName(unit) + QStringLiteral(".json"); }

bool UnitCache::read(const QString &unit, const UnitFileStamp &stamp, CachedUnit &out) const
{
    QByteArray bytes;
    if (!m_usable || m_folder.readFile(fileName(unit), kMaxBytes, bytes) != PrivateFolder::ReadResult::Read)
        return false;
    const QJsonObject o = QJsonDocument::fromJson(bytes).object();
    // Bytes that are not JSON give an empty object, whose format reads as 0 and fails here.
    if (o.value(QLatin1String("format")).toInt() != kCacheFormat
        || o.value(QLatin1String("path")).toString() != stamp.path
        || o.value(QLatin1String("size")).toInteger() != stamp.size
        || o.value(QLatin1String("modified")).toInteger() != stamp.modified)
        return false;
    const QJsonObject types = o.value(QLatin1String("types")).toObject();
    for (auto it = types.begin(); it != types.end(); ++it)
        out.types.insert(it.key().toInt(), it.value().toString());
    // Tells a unit that was never listed (no such key) from one listed with no names (an empty
    // array).
    out.hasEntries = o.contains(QLatin1String("entries"));
    for (const QJsonValue &e : o.value(QLatin1String("entries")).toArray()) {
        const QJsonArray pair = e.toArray();
        // write() leaves out an empty call tip; at(1) past the end then gives an empty string
        // again.
        out.entries.append(CompletionEntry{pair.at(0).toString(), pair.at(1).toString()});
    }
    return true;
}

void UnitCache::write(const QString &unit, const UnitFileStamp &stamp, const PpuTypeNames &types,
                      const CompletionEntries *entries) const
{
    if (!m_usable)
        return;
    QJsonObject o;
    o.insert(QLatin1String("format"), kCacheFormat);
    o.insert(QLatin1String("path"), stamp.path);
    o.insert(QLatin1String("size"), stamp.size);
    o.insert(QLatin1String("modified"), stamp.modified);
    QJsonObject t;
    for (auto it = types.constBegin(); it != types.constEnd(); ++it)
        t.insert(QString::number(it.key()), it.value());
    o.insert(QLatin1String("types"), t);
    if (entries) {
        QJsonArray list;
        for (const CompletionEntry &e : *entries)
            list.append(e.callTip.isEmpty() ? QJsonArray{e.name} : QJsonArray{e.name, e.callTip});
        o.insert(QLatin1String("entries"), list);
    }
    // Written anew and renamed over whatever had the name (a link or a pipe
    // planted there included), never through it.
    const QByteArray json = QJsonDocument(o).toJson(QJsonDocument::Compact);
    QString error;
    m_folder.writeFile(fileName(unit), {QByteArrayView(json)}, error);
}

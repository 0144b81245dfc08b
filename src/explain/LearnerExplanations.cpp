/*
 * Turns a text file of "==" heads and the bodies below them into two lists, and looks explanations
 * up by topic, number and a pattern with stars. Each head holds an index into m_texts, which lets
 * several heads share one body, so the two lists must change together. parse() fills them, find()
 * walks the heads in order and takes the first that fits, and translate() rebuilds both from two
 * loaded objects.
 */
#include "explain/LearnerExplanations.h"

#include "files/DataFiles.h"
#include "files/SmallFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace {

const QLatin1String kHeadMark("==");

// "== compiler 3203: words" or "== runtime 200"; false for anything else.
bool parseHead(QStringView line, LearnerExplanations::Topic &topic, int &number, QString &pattern)
{
    // The caller has already seen the mark. When false is returned the outputs may be half
    // written, so they must not be used.
    QStringView rest = line.mid(kHeadMark.size()).trimmed();
    if (rest.startsWith(QLatin1String("compiler"), Qt::CaseInsensitive)) {
        topic = LearnerExplanations::Topic::Compiler;
        rest = rest.mid(8);
    } else if (rest.startsWith(QLatin1String("runtime"), Qt::CaseInsensitive)) {
        topic = LearnerExplanations::Topic::Runtime;
        rest = rest.mid(7);
    } else if (rest.startsWith(QLatin1String("mistake"), Qt::CaseInsensitive)) {
        // "== mistake if-assign": a mistake the program recognises by its name.
        topic = LearnerExplanations::Topic::Mistake;
        rest = rest.mid(7);
        // The name must be set off by a blank and hold no space: "mistakeif" and "mistake a b" are
        // both refused.
        if (rest.isEmpty() || !rest.at(0).isSpace() || rest.trimmed().isEmpty() || rest.trimmed().contains(QLatin1Char(' ')))
            return false;
        number = 0;
        pattern = rest.trimmed().toString();
        return true;
    } else {
        return false;
    }
    if (rest.isEmpty() || !rest.at(0).isSpace())
        return false;
    rest = rest.trimmed();
    // Nine digits at most keep the value within an int. Of "1234567890" the last 0 is left over,
    // is no colon, and so makes the head invalid.
    qsizetype digits = 0;
    while (digits < rest.size() && digits < 9 && rest.at(digits) >= QLatin1Char('0')
           && rest.at(digits) <= QLatin1Char('9'))
        ++digits;
    bool ok = false;
    number = rest.left(digits).toInt(&ok);
    if (!ok || number <= 0)
        return false;
    rest = rest.mid(digits).trimmed();
    if (rest.isEmpty()) {
        pattern.clear();
        return true;
    }
    if (!rest.startsWith(QLatin1Char(':')))
        return false;
    // "3203:" with nothing after it gives an empty pattern, the same as "3203": any words fit.
    pattern = rest.mid(1).trimmed().toString();
    return true;
}

} // namespace

bool LearnerExplanations::load(const QString &path)
{
    // Cleared before reading, so a failed load leaves the object empty instead of keeping the old
    // entries. Problems in the content do not make the load fail.
    m_heads.clear();
    m_texts.clear();
    m_problems.clear();
    const std::optional<QByteArray> bytes = readSmallFile(path, kMaxBytes);
    if (!bytes)
        return false;
    parse(QString::fromUtf8(*bytes));
    return true;
}

void LearnerExplanations::parse(const QString &content)
{
    QStringList body;
    int firstHead = int(m_heads.size()); // heads waiting for the body being read
    int headLine = 0;
    const auto finishBody = [&] {
        while (!body.isEmpty() && body.first().trimmed().isEmpty())
            body.removeFirst();
        while (!body.isEmpty() && body.last().trimmed().isEmpty())
            body.removeLast();
        if (firstHead < m_heads.size()) {
            if (body.isEmpty()) {
                m_problems << QStringLiteral("line %1: no explanation follows").arg(headLine);
                // These heads point at a text that was never added. If kept, they would show the
                // next body's text, or index past the end of the list.
                m_heads.resize(firstHead);
            } else {
                m_texts << body.join(QLatin1Char('\n'));
            }
        }
        body.clear();
        firstHead = int(m_heads.size());
    };

    const QList<QStringView> lines = QStringView(content).split(QLatin1Char('\n'));
    bool headsOpen = false; // the last line read was a head: more heads may follow
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QStringView line = lines.at(i);
        while (line.endsWith(QLatin1Char('\r')) || line.endsWith(QLatin1Char(' ')) || line.endsWith(QLatin1Char('\t')))
            line.chop(1);
        // Skipped before headsOpen is touched, so a comment between two heads does not part them.
        // Only a "#" in the first column counts: an indented "#13" in sample code is kept.
        if (line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(kHeadMark)) {
            // Only the first head of a group ends the previous body; those directly below it share
            // the body to come.
            if (!headsOpen)
                finishBody();
            // m_texts grows only in finishBody(), so its present size is the index the coming body
            // will get.
            Head head{Topic::Compiler, 0, {}, int(m_texts.size())};
            if (parseHead(line, head.topic, head.number, head.pattern)) {
                m_heads << head;
                headLine = int(i) + 1;
            } else {
                m_problems << QStringLiteral("line %1: not a head line: %2").arg(i + 1).arg(line.toString());
            }
            // Set for a malformed head too. When it stands alone, no head is waiting and the lines
            // below it are dropped, not added to the explanation before.
            headsOpen = true;
            continue;
        }
        // Even a blank line ends the group: a head, a blank line and another head leave the first
        // one without an explanation.
        headsOpen = false;
        if (firstHead < m_heads.size())
            body << line.toString();
    }
    // No head follows the last body to finish it.
    finishBody();
}

QString LearnerExplanations::find(Topic topic, int number, QStringView words) const
{
    // The order decides: "== compiler 3203: *x*" must stand before a bare "== compiler 3203",
    // which fits any words and would hide it.
    for (const Head &head : m_heads)
        if (head.topic == topic && head.number == number && (head.pattern.isEmpty() || matches(head.pattern, words)))
            return m_texts.at(head.text);
    return {};
}

QList<LearnerExplanations::Entry> LearnerExplanations::entries() const
{
    QList<Entry> all;
    for (const Head &head : m_heads)
        all << Entry{head.topic, head.number, head.pattern, m_texts.at(head.text)};
    return all;
}

QList<int> LearnerExplanations::numbers(Topic topic) const
{
    QList<int> found;
    for (const Head &head : m_heads)
        if (head.topic == topic && !found.contains(head.number))
            found << head.number;
    std::sort(found.begin(), found.end());
    return found;
}

QString LearnerExplanations::defaultPath() { return installedDataFile(QStringLiteral("explanations.txt")); }

QString LearnerExplanations::defaultPath(const QString &language)
{
    // Two letters only: the name must not lead out of the data folder.
    if (language.size() != 2 || !language.at(0).isLower() || !language.at(1).isLower()
        || language == QLatin1String("en"))
        return {};
    return installedDataFile(QStringLiteral("explanations.%1.txt").arg(language));
}

// Patterns are compared as text, stars included, so a translated entry has to repeat the English
// pattern, in any case of letters.
bool LearnerExplanations::sameHead(const Head &a, const Head &b)
{
    return a.topic == b.topic && a.number == b.number && a.pattern.compare(b.pattern, Qt::CaseInsensitive) == 0;
}

void LearnerExplanations::translate(const LearnerExplanations &language)
{
    QList<Head> heads;
    QStringList texts;
    // A text shared by several heads is kept once.
    QHash<int, int> ownTexts;
    // Kept apart from ownTexts because the same index means a different text in each object.
    QHash<int, int> languageTexts;
    const auto take = [&](const Head &head, const QStringList &from, QHash<int, int> &taken) {
        auto at = taken.constFind(head.text);
        if (at == taken.cend()) {
            // The new index is the size before the text is appended, so this comes first.
            at = taken.insert(head.text, int(texts.size()));
            texts << from.at(head.text);
        }
        heads << Head{head.topic, head.number, head.pattern, *at};
    };
    // Heads found only in the language's file go in front. Placed last, a "3203: *x*" among them
    // would never be reached past a bare 3203.
    for (const Head &head : language.m_heads)
        if (std::none_of(m_heads.cbegin(), m_heads.cend(), [&](const Head &own) { return sameHead(own, head); }))
            take(head, language.m_texts, languageTexts);
    for (const Head &head : std::as_const(m_heads)) {
        const auto translated = std::find_if(language.m_heads.cbegin(), language.m_heads.cend(),
                                             [&](const Head &other) { return sameHead(other, head); });
        if (translated == language.m_heads.cend())
            take(head, m_texts, ownTexts);
        else
            take(Head{head.topic, head.number, head.pattern, translated->text}, language.m_texts, languageTexts);
    }
    // Replaced only now, since the loops above still read both lists.
    m_heads = heads;
    m_texts = texts;
}

bool LearnerExplanations::matches(QStringView pattern, QStringView words)
{
    const QList<QStringView> parts = pattern.split(QLatin1Char('*'));
    // No star: the whole words; else the first part leads, the last ends
    // and those between follow in order.
    if (parts.size() == 1)
        return words.compare(pattern, Qt::CaseInsensitive) == 0;
    const QStringView first = parts.first();
    const QStringView last = parts.last();
    // The length check keeps the two ends from overlapping: "aba" both starts with "ab" and ends
    // with "ba", but its 3 characters are too few for "ab*ba".
    if (words.size() < first.size() + last.size() || !words.startsWith(first, Qt::CaseInsensitive)
        || !words.endsWith(last, Qt::CaseInsensitive))
        return false;
    qsizetype at = first.size();
    const qsizetype end = words.size() - last.size();
    for (qsizetype i = 1; i + 1 < parts.size(); ++i) {
        const QStringView part = parts.at(i);
        // The earliest place leaves the most room for the parts after it, and cutting at `end`
        // keeps the tail for the last part. For "a*b*d" and "a b c d", the b is sought from 1 up
        // to 6 and found at 2.
        const qsizetype found = words.left(end).indexOf(part, at, Qt::CaseInsensitive);
        if (found < 0)
            return false;
        at = found + part.size();
    }
    return true;
}

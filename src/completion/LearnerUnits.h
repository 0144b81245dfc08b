#pragma once

#include "pascal/PascalSourceUnits.h"

#include <QDateTime>
#include <QHash>
#include <functional>
#include <optional>

// The learner's own units for completion, read from their source: the text
// of a page open on the file, else the file beside the program
// (<name>.pas, .pp or .p, any letter case). What was read is kept until
// the text or the file changes.
class LearnerUnits : public PascalSourceUnits {
public:
    // The text of a page open on a file (its path absolute), if one is.
    using OpenText = std::function<std::optional<QByteArray>(const QString &path)>;
    void setOpenText(OpenText openText) { m_openText = std::move(openText); }

    std::shared_ptr<const PascalDeclarations> sourceUnit(const QString &unit, const QString &folder) override;

    // Larger files are no learner's unit and are not read.
    static constexpr qint64 kMaxBytes = 4 * 1024 * 1024;

private:
    struct Read {
        size_t textHash = 0;
        std::shared_ptr<const PascalDeclarations> declarations;
    };
    QString sourceFile(const QString &unit, const QString &folder) const;

    OpenText m_openText;
    QHash<QString, Read> m_read; // by path
};

#pragma once

#include "pascal/PascalSourceUnits.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <functional>
#include <optional>

// The learner's own units for completion, read from their source: the text
// of a page open on the file, else the file beside the program
// (<name>.pas, .pp or .p, any letter case). What was read is kept until
// the text or the file changes; a folder is listed again when it changes.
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
        bool open = false; // read from an open page (its text's hash), else from the file
        size_t textHash = 0;
        QDateTime modified;
        qint64 size = -1;
        std::shared_ptr<const PascalDeclarations> declarations;
    };
    struct Folder {
        bool listed = false;
        QDateTime modified;
        QStringList files;
    };
    QString sourceFile(const QString &unit, const QString &folder);

    OpenText m_openText;
    QHash<QString, Read> m_read;      // by path
    QHash<QString, Folder> m_folders; // by path
};

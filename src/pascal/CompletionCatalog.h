#pragma once

#include <QList>
#include <QObject>
#include <QString>

// A name completion offers, with the call tip shown after its "(": the
// parameters of a routine ("IntToStr(Value: LongInt): AnsiString"), empty
// for a name that takes none. An overloaded routine has one entry a form.
struct CompletionEntry {
    QString name;
    QString callTip;
};
using CompletionEntries = QList<CompletionEntry>;

// Where completion finds the identifiers of the units a page uses. The
// lists are made in the background: a unit asked for first answers empty,
// and entriesChanged tells when more are known.
class CompletionCatalog : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The entries of a unit (name in lower case) known now; a unit not known
    // yet is looked for in the background.
    virtual CompletionEntries unitEntries(const QString &unit) = 0;
    // Grows each time entries of a unit become known (or change).
    virtual int generation() const = 0;

signals:
    void entriesChanged();
};

#pragma once

#include "pascal/PascalDeclarations.h"

#include <QString>
#include <memory>

// Where completion finds the learner's own units by their source: a unit a
// page uses whose source lies beside the page or is open in a page.
class PascalSourceUnits {
public:
    virtual ~PascalSourceUnits() = default;
    // The declarations of the unit (name in lower case) for a page in the
    // folder; null when its source is not found.
    virtual std::shared_ptr<const PascalDeclarations> sourceUnit(const QString &unit, const QString &folder) = 0;
};

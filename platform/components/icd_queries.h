#pragma once

#include "ICDCodeSearch.h"

#include <QList>
#include <QStringList>
#include <optional>

namespace components {

std::optional<IcdCode> icdCode(db::Connection &c, const QString &code);
// Pick-list rows (code, description) whose code begins with `text` or whose description contains it;
// with `caseRatesOnly` only codes that carry an insurer's case rate.
QList<QStringList> icdCodesMatching(db::Connection &c, const QString &text, bool caseRatesOnly = false);

} // namespace components

#pragma once

#include "ICDCodeSearch.h"

#include <QList>
#include <QStringList>
#include <optional>

namespace components {

std::optional<IcdCode> icdCode(db::Connection &c, const QString &code);
// Pick-list rows (code, description) whose code begins with `text` or whose description contains it.
QList<QStringList> icdCodesMatching(db::Connection &c, const QString &text);

} // namespace components

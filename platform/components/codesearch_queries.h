#pragma once

#include "ResultSet.h"

#include <QList>
#include <QStringList>

namespace db {
class Connection;
}

namespace components {

// Which entries of a kind's catalogue a search may find.
struct CatalogueFilter
{
    int kind = 0;
    // Kind 21 only: the revenue section; empty searches every section.
    QString sectionId;
    // Kind 1 only: affiliated doctors alone.
    bool affiliatedOnly = false;
};

bool isCatalogueKind(int kind);
// What the pick window of the kind is called.
QString catalogueTitle(int kind);
// Pick-list rows (code, description) whose code begins with `text` or whose description contains it.
QList<QStringList> catalogueRows(db::Connection &c, const CatalogueFilter &filter, const QString &text);
// The entry with exactly this code: ResultCode, the kind's own columns and, for priced catalogues,
// RateA to RateI. No row when there is none.
db::ResultSet catalogueEntry(db::Connection &c, const CatalogueFilter &filter, const QString &code);

} // namespace components

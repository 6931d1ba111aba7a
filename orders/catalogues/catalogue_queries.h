#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace db {
class Connection;
}

// The reads of the order tab's catalogues; each throws db::DbError when the database fails.
namespace orders {

struct ExamCatalogue;

// One exam row as its catalogue gives it; Common and sectioncode only where the catalogue has them.
struct CatalogueRow
{
    QString status;
    QString common;
    QVariant description; // Null kept apart from empty
    QString code;
    QString section;
};

// One department of the other-departments catalogue.
struct DepartmentRow
{
    QString itemName;
    QString revenueId;
};

// Every row of the catalogue, in the order the database gives them.
QList<CatalogueRow> examCatalogueRows(db::Connection &c, const ExamCatalogue &catalogue);
QList<DepartmentRow> otherDepartmentRows(db::Connection &c, const ExamCatalogue &catalogue);

} // namespace orders

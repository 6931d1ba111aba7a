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

// What one catalogue gave: its exams, or the departments of the other-departments catalogue.
struct CatalogueRows
{
    QList<CatalogueRow> exams;
    QList<DepartmentRow> departments;
};

// Every row of each catalogue in one read, element i for catalogues[i], each catalogue's rows in the
// order the database gives them.
QList<CatalogueRows> catalogueRows(db::Connection &c, const QList<const ExamCatalogue *> &catalogues);

} // namespace orders

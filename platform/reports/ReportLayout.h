#pragma once

#include "PageDocument.h"
#include "ParameterValues.h"

#include <QDateTime>
#include <QHash>
#include <QString>

namespace db {
class Connection;
}

namespace reports {

class ReportTemplate;

// Reads a report's data and lays it out into pages, once: the report header, then on every page the
// page header, the groups with their headers and footers around the detail rows, the report footer and,
// at the foot of every page, the page footer. A band that does not fit on the page begins the next.
class ReportLayout
{
public:
    struct Input
    {
        const ReportTemplate *report = nullptr;
        ParameterValues parameters;
        // The sub-reports the caller filled, by lower-case name; the others take their links' values.
        QHash<QString, ParameterValues> subreportParameters;
        QString hospitalName;
        QString hospitalAddress;
        QDateTime printDate;
    };

    // Throws ReportError for a fault of the template and db::DbError for one of the database.
    static PageDocument run(const Input &input, db::Connection &connection);
};

} // namespace reports

#pragma once

#include "ReportEngine.h"

#include <QString>
#include <QVariantList>

namespace db {
class Connection;
class ResultSet;
}

namespace results {

// The kinds the radiology database's print numbers its departments by.
enum class RadiologyKind { Xray = 1, CT = 2, Ultrasound = 3 };

// What a radiology result print takes besides the department's result row: the patient and the
// examination as the printing screen has them (the chart's header and list row, or a verified-results
// row), passed as they are given.
struct RadiologyPrintValues
{
    QString patientName;
    QString hospNum;
    QString attendingDoctor;
    QString examName;
    QString civilStatus;
    QString age;
    QString sex;
    QString admission;
    QString room;
    QString transDate;
    QString radiologist;
    QString address;
};

// One print of a radiology result: the request's result rows are read, the user's earlier print rows
// of the admission are replaced by this result's (one transaction), and "RadioResult.Rpt" is shown or
// printed for that user and admission.
struct RadiologyPrintJob
{
    QString requestNumber; // as the procedure is to get it
    RadiologyKind kind = RadiologyKind::Xray;
    RadiologyPrintValues values;
    QString userCode;       // the signed-in user's code, as the login component gives it
    // Whether the values taken from the result row are trimmed; the radiologist's code always is.
    enum class ResultFields { AsStored, Trimmed } resultFields = ResultFields::AsStored;
    QString sectionTitle;   // the report's first parameter
    QString hospitalName;
    QString hospitalAddress;
    QString caption;
    reports::Output output = reports::Output::Viewer;
    reports::PrintExport printExport = reports::PrintExport::Allowed;
};

// The 24 values of the radiology database's print procedure, from the job and the first result row.
QVariantList radiologyPrintArguments(const RadiologyPrintJob &job, const db::ResultSet &result);

// Reads the request's result rows and, when there is one, replaces the user's print rows of the
// admission by the first one's in one transaction. False when the request has no result row: nothing is
// then touched. A failure throws db::DbError and leaves the earlier print rows as they were.
bool stageRadiologyResult(db::Connection &connection, const RadiologyPrintJob &job);

// Stages the result and opens the report on the staged rows. False when the request has no result
// row: nothing is staged or shown. A failure throws (db::DbError, reports::ReportError) and shows
// nothing; the print rows are the staged ones once the staging committed, the earlier ones otherwise.
bool printRadiologyResult(db::Connection &connection, const RadiologyPrintJob &job);

// The report a radiology result prints with.
QString radioResultReport();

} // namespace results

#pragma once

#include "RadiologyPrint.h"

#include <QString>
#include <QVariantList>
#include <optional>

namespace db {
class Connection;
class ResultSet;
}

namespace results {

// Where the MRI and the women's centre look a result up, have it staged and print it.
struct ImagingCentre
{
    const char *lookup;
    const char *printProcedure;
    const char *report;
};

const ImagingCentre &mriCentre();
const ImagingCentre &womensCentre();

// The sex as these prints write it: "M" or "F" in either case, blanks around them ignored; anything
// else is no sex and passes as empty text.
QString printedSex(const QString &headerSex);

// One print of an MRI or women's-centre result from the chart's patient and list row.
struct ImagingCentrePrintJob
{
    const ImagingCentre *centre = nullptr;
    QString requestNumber; // trimmed
    RadiologyPrintValues values;
    QString userCode;
    QString heading; // the report's first parameter
    QString hospitalAddress;
    QString caption;
    reports::PrintExport printExport = reports::PrintExport::Allowed;
};

// The twenty values of the centre's print procedure, from the job and the lookup's first row.
QVariantList imagingCentrePrintArguments(const ImagingCentrePrintJob &job, const db::ResultSet &lookup);

// Looks the result up and, when there is a row, has the procedure replace the user's print rows of
// the admission by this result (one transaction); gives the eleven report values. None when the lookup
// finds nothing: nothing is then staged. A failure throws and keeps the earlier print rows.
std::optional<QVariantList> stageImagingCentreResult(db::Connection &connection, const ImagingCentrePrintJob &job);

// Stages the result and opens the report on the staged rows. False when the lookup finds nothing:
// nothing is staged or shown. A failure throws and shows nothing.
bool printImagingCentreResult(db::Connection &connection, const ImagingCentrePrintJob &job);

} // namespace results

/*
 * Prints a result of the MRI or the women's centre in two steps: a look-up and a staging procedure
 * in the database, then a report on the staged rows. The two centres differ only in the procedure
 * and report names held in ImagingCentre, so the rest is shared. The look-up's current row feeds
 * both the procedure's arguments and the report's values.
 */
#include "ImagingCentrePrint.h"

#include "Connection.h"

namespace results {

// The static object lives until the program ends, so a job may keep its address in centre.
const ImagingCentre &mriCentre()
{
    static const ImagingCentre c{"STATION..sp_Nurse_GetMRI_Result", "RADIOLOGY..spMRI_ResultPrint", "\\Reports\\MRIResult.rpt"};
    return c;
}

const ImagingCentre &womensCentre()
{
    static const ImagingCentre c{"STATION..sp_Nurse_GetWC_Result", "RADIOLOGY..spWC_ResultPrint", "\\Reports\\RadioResult.rpt"};
    return c;
}

QString printedSex(const QString &headerSex)
{
    const QString sex = headerSex.trimmed().toUpper();
    if (sex == u"M")
        return QStringLiteral("Male");
    if (sex == u"F")
        return QStringLiteral("Female");
    return {};
}

// The order is the procedure's parameter order. The lookup must already stand on a row. The quoted
// words are passed literally, and the chart's values go untrimmed.
QVariantList imagingCentrePrintArguments(const ImagingCentrePrintJob &job, const db::ResultSet &lookup)
{
    const RadiologyPrintValues &v = job.values;
    return {v.patientName,
            v.hospNum,
            v.attendingDoctor,
            v.examName,
            v.civilStatus,
            v.age,
            printedSex(v.sex),
            v.admission,
            QStringLiteral("CTNUM"),
            v.room,
            v.transDate,
            lookup.text(QStringLiteral("Interpretation")),
            v.radiologist,
            v.address,
            QStringLiteral("TELNO"),
            lookup.text(QStringLiteral("XrayNum")),
            lookup.text(QStringLiteral("ControlNum")),
            job.userCode,
            lookup.text(QStringLiteral("RadCode2")),
            QStringLiteral("Remarks")};
}

namespace {

// Again by position, but trimmed here; the empty ninth value keeps the last two in place.
QVariantList imagingCentreReportValues(const ImagingCentrePrintJob &job, const db::ResultSet &lookup)
{
    return {job.heading,
            job.values.hospNum.trimmed(),
            job.hospitalAddress.trimmed(),
            job.userCode.trimmed(),
            job.values.admission.trimmed(),
            lookup.text(QStringLiteral("Encoder")).trimmed(),
            QStringLiteral("VERIFIER"),
            QStringLiteral("RADIOLOGIST"),
            QString(),
            QStringLiteral("INTERPRETATION"),
            lookup.text(QStringLiteral("RadCode")).trimmed()};
}

} // namespace

std::optional<QVariantList> stageImagingCentreResult(db::Connection &connection, const ImagingCentrePrintJob &job)
{
    db::ResultSet lookup = connection.call(QString::fromLatin1(job.centre->lookup), {job.requestNumber});
    // Moves to the first row, which both value builders read; without it there is nothing to
    // stage.
    if (!lookup.next())
        return std::nullopt;
    connection.call(QString::fromLatin1(job.centre->printProcedure), imagingCentrePrintArguments(job, lookup));
    return imagingCentreReportValues(job, lookup);
}

bool printImagingCentreResult(db::Connection &connection, const ImagingCentrePrintJob &job)
{
    const std::optional<QVariantList> values = stageImagingCentreResult(connection, job);
    if (!values)
        return false;
    // Runs only after staging has succeeded, because the report reads the staged rows.
    reports::LoadReport(QString::fromLatin1(job.centre->report), *values);
    reports::ShowReport(reports::GroupTree::Hidden, job.caption, reports::Output::Viewer, job.printExport);
    return true;
}

} // namespace results

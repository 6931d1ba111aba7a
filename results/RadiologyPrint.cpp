/*
 * Takes one radiology result from its stored row to a shown or printed report. The argument list
 * is built from the job and the result row, staging puts it in place of the user's earlier print
 * rows, and the report opens only after staging has committed. The report call carries no result
 * values, just headings and the user code and admission that the staged rows are found by.
 */
#include "RadiologyPrint.h"

#include "Connection.h"
#include "Transaction.h"

namespace results {

QString radioResultReport()
{
    return QStringLiteral("\\Reports\\RadioResult.Rpt");
}

// The procedure takes these by position, so order and count are fixed. XrayNum goes in twice: the
// ninth value follows the job's trimming choice, the sixteenth is passed as stored.
QVariantList radiologyPrintArguments(const RadiologyPrintJob &job, const db::ResultSet &result)
{
    const bool trim = job.resultFields == RadiologyPrintJob::ResultFields::Trimmed;
    const auto field = [&](const char *name) {
        const QString text = result.text(QString::fromLatin1(name));
        return trim ? text.trimmed() : text;
    };
    const RadiologyPrintValues &v = job.values;
    return {
        v.patientName,
        v.hospNum,
        v.attendingDoctor,
        v.examName,
        v.civilStatus,
        v.age,
        v.sex,
        v.admission,
        field("XrayNum"),
        v.room,
        v.transDate,
        result.text(QStringLiteral("Interpretation")),
        v.radiologist,
        v.address,
        field("TelNum"),
        result.text(QStringLiteral("XrayNum")),
        result.text(QStringLiteral("ControlNum")),
        job.userCode,
        field("Radiologist2"),
        field("Remarks"),
        QString(),
        // A result without a radiologist's code passes it as empty text, as every other column.
        result.text(QStringLiteral("RadCode")).trimmed(),
        field("Radiologist3"),
        field("Radiologist4"),
    };
}

bool stageRadiologyResult(db::Connection &connection, const RadiologyPrintJob &job)
{
    db::ResultSet result = connection.call(QStringLiteral("STATION..sp_Nurse_Get_RadiologyResults"),
                                           {job.requestNumber, int(job.kind)});
    // Leaving before the transaction opens is what keeps the earlier print rows when the request
    // has no result.
    if (!result.next())
        return false;
    // The earlier print rows go only with this result's staging: a failure keeps them.
    db::Transaction tx(connection);
    // The delete precedes the staging call; run afterwards it could remove the rows just staged.
    connection.execute(QStringLiteral("DELETE FROM RADIOLOGY..tbRadioResult WHERE UserID = ? AND AdmNum = ?"),
                       {job.userCode.trimmed(), job.values.admission.trimmed()});
    connection.call(QStringLiteral("RADIOLOGY..SPRADIO_ResultPrint"), radiologyPrintArguments(job, result));
    tx.commit();
    return true;
}

bool printRadiologyResult(db::Connection &connection, const RadiologyPrintJob &job)
{
    if (!stageRadiologyResult(connection, job))
        return false;
    // User code and admission are trimmed here exactly as in the delete, so both name the same
    // print rows.
    reports::LoadReport(radioResultReport(), {job.sectionTitle, job.hospitalName.trimmed(), job.hospitalAddress.trimmed(),
                                              job.userCode.trimmed(), job.values.admission.trimmed()});
    reports::ShowReport(reports::GroupTree::Hidden, job.caption, job.output, job.printExport);
    return true;
}

} // namespace results

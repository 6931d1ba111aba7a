/*
 * Picks and opens the report form for a heart-station request. ViewHeartResult reads the request's
 * form and treadmill types from the log book, heartReportFor matches them against a fixed table,
 * and the report engine loads the matching file with the request number before showing it in a
 * viewer.
 */
#include "clsHeartViewer.h"

#include "Connection.h"
#include "ErrorBox.h"
#include "ReportEngine.h"
#include "Session.h"

namespace results {

namespace {

const char *const treadmillCaption = "Treadmill Exercise Test Provisional Report Form";

// A 0 as treadmill type accepts whatever the log book holds. The search takes the first match, so
// a 0 row placed before numbered rows of the same form would hide them.
const HeartReport reports[] = {
    {"A", 0, "\\REPORTS\\ResultECHO.rpt", "ECHOCARDIOGRAM"},
    {"D", 0, "\\REPORTS\\ResultECG.rpt", "ELECTROCARDIOGRAM"},
    {"E", 1, "\\REPORTS\\ResultTreadMill_Bruce.rpt", treadmillCaption},
    {"E", 2, "\\REPORTS\\ResultTreadMill_ModBruce.rpt", treadmillCaption},
    {"E", 3, "\\REPORTS\\ResultTreadMill_LowPerf.rpt", treadmillCaption},
    {"E", 4, "\\REPORTS\\ResultTreadMill_Elderly.rpt", treadmillCaption},
    {"F", 0, "\\REPORTS\\ResultDobutamine.rpt", "DOBUTAMINE ECHOCARDIOGRAPHY"},
    {"G", 0, "\\REPORTS\\ResultHOLTER.rpt", "Holter Report"},
    {"H", 0, "\\REPORTS\\ResultVenousLower.rpt", "Lower Extremity Venous Duplex Scan Report"},
    {"I", 0, "\\REPORTS\\ResultArterialLower.rpt", "Lower Extremity Arterial Duplex Scan Report"},
    {"K", 0, "\\REPORTS\\ResultCarotid.rpt", "Carotid Artery Duplex Scan Report"},
    {"L", 0, "\\REPORTS\\ResultStressEcho.rpt", "Stress Echocardiography Report"},
};

} // namespace

std::span<const HeartReport> heartReports()
{
    return reports;
}

// Form E with type 3 passes the rows for 1 and 2 and gives the LowPerf report. Form E with a Null
// or non-numeric type leaves `numbered` false and matches no row, while form A matches whatever
// the type is.
std::optional<HeartReport> heartReportFor(const QVariant &formType, const QVariant &treadmillType)
{
    if (formType.isNull())
        return std::nullopt;
    const QString form = formType.toString();
    bool numbered = false;
    const int treadmill = treadmillType.isNull() ? 0 : treadmillType.toInt(&numbered);
    for (const HeartReport &r : reports) {
        if (form != QLatin1String(r.formType))
            continue;
        if (r.treadmillType == 0 || (numbered && treadmill == r.treadmillType))
            return r;
    }
    return std::nullopt;
}

// When a request has several log-book rows, the one with the lowest LogBookID decides the form.
void clsHeartViewer::ViewHeartResult(const QString &RequestNum, QWidget *parent)
{
    try {
        db::ResultSet rs = core::connection().query(
            QStringLiteral("SELECT FormType, TreadmillType FROM CARDIO..tbHrtLogBook WHERE RequestNum = ? ORDER BY LogBookID"),
            {RequestNum});
        if (!rs.next())
            return;
        const std::optional<HeartReport> report = heartReportFor(rs.value(0), rs.value(1));
        if (!report)
            return;
        reports::LoadReport(QString::fromLatin1(report->file), {RequestNum});
        reports::ShowReport(reports::GroupTree::Hidden, QString::fromLatin1(report->caption), reports::Output::Viewer,
                            reports::PrintExport::Allowed);
    } catch (const std::exception &e) {
        ui::ShowErrorMessage(e, parent);
    }
}

clsHeartViewer &HeartViewer()
{
    static clsHeartViewer viewer;
    return viewer;
}

} // namespace results

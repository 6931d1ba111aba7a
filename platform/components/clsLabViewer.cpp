/*
 * Loads the laboratory result report, then either shows it in a viewer or sends it straight to the
 * printer. Show_Results checks its input before loading anything, and the database is marked only
 * after the report has been put out, so an exception from the report leaves no marks. Its result
 * tells the two ways apart: true for direct printing, false for the viewer.
 */
#include "clsLabViewer.h"

#include "Connection.h"
#include "ReportEngine.h"

#include <stdexcept>

namespace components {

QString labResultReport()
{
    return QStringLiteral("\\Reports\\LaboratoryResult.rpt");
}

namespace {

// The panic values of a request that a nurse has opened for the panic-value print are read: the first
// reading stands, and the station's alert ends once none of its values is left unread.
void markPanicValuesRead(db::Connection &c, const QString &request, const QString &admission, const QString &user)
{
    bool number = false;
    // A result opened by charge slip alone has an empty request number, which does not convert, so
    // no panic values are marked for it.
    const qlonglong requestNum = request.toLongLong(&number);
    if (!number)
        return;
    // The time comes from the database server, so readings made at different workstations share
    // one clock.
    c.execute(QStringLiteral("UPDATE LABORATORY..tbLBPanicValues SET ReadBy = ?, ReadDate = ? "
                             "WHERE RequestNum = ? AND IdNum = ? AND ReadDate IS NULL"),
              {user.trimmed(), c.serverNow(), requestNum, admission});
}

} // namespace

bool clsLabViewer::printsAtOnce() const
{
    // All three are needed: with any one missing, the result goes to the viewer instead.
    return ViewMode == 1 && AutoPrint && printAllowed();
}

bool clsLabViewer::Show_Results()
{
    if (!sqlconnection)
        throw std::invalid_argument("The laboratory result viewer has no connection.");
    const QString request = RequestNum.trimmed();
    const QString chargeSlip = CSNumber.trimmed();
    const QString admission = IDNumber.trimmed();
    // Either number is enough; only when both are blank is there nothing to look up.
    if (request.isEmpty() && chargeSlip.isEmpty())
        throw std::invalid_argument("Choose a laboratory result to view.");
    // The values carry no names, so their order is what tells the report which is which.
    reports::LoadReport(labResultReport(), {request, chargeSlip, admission, HospitalNumber, RoomNumber, PatientName,
                                            Age, Sex, Status});
    const QString caption = QStringLiteral("Laboratory Result");
    // The viewer branch does not set PrintedByStation, even where printing from the viewer is
    // allowed.
    if (!printsAtOnce()) {
        reports::ShowReport(reports::GroupTree::Hidden, caption, reports::Output::Viewer,
                            printAllowed() ? reports::PrintExport::Allowed : reports::PrintExport::Disabled);
        if (ERPanicValuePrint)
            markPanicValuesRead(*sqlconnection, request, admission, UserID);
        return false;
    }
    reports::ShowReport(reports::GroupTree::Hidden, caption, reports::Output::Printer);
    // The request number wins when both numbers are given, so the other requests on the same
    // charge slip are not marked as printed.
    if (PrintedByStation) {
        // The requests the report printed: the one request, or the charge slip's of this admission.
        if (!request.isEmpty())
            sqlconnection->execute(QStringLiteral("UPDATE LABORATORY..TBLABLOGBOOK SET PrintedByStation = 'Y' "
                                                  "WHERE RequestNum = ? AND IdNum = ?"),
                                   {request, admission});
        else
            sqlconnection->execute(QStringLiteral("UPDATE LABORATORY..TBLABLOGBOOK SET PrintedByStation = 'Y' "
                                                  "WHERE Reference = ? AND IdNum = ?"),
                                   {chargeSlip, admission});
    }
    // Direct printing counts as reading too, so the panic values are marked here as in the viewer
    // branch.
    if (ERPanicValuePrint)
        markPanicValuesRead(*sqlconnection, request, admission, UserID);
    return true;
}

} // namespace components

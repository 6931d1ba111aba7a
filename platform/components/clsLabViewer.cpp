#include "clsLabViewer.h"

#include "Connection.h"
#include "ReportEngine.h"

#include <stdexcept>

namespace components {

QString labResultReport()
{
    return QStringLiteral("\\Reports\\LaboratoryResult.rpt");
}

bool clsLabViewer::printsAtOnce() const
{
    return ViewMode == 1 && AutoPrint && printAllowed();
}

bool clsLabViewer::Show_Results()
{
    if (!sqlconnection)
        throw std::invalid_argument("The laboratory result viewer has no connection.");
    const QString request = RequestNum.trimmed();
    const QString chargeSlip = CSNumber.trimmed();
    const QString admission = IDNumber.trimmed();
    if (request.isEmpty() && chargeSlip.isEmpty())
        throw std::invalid_argument("Choose a laboratory result to view.");
    reports::LoadReport(labResultReport(), {request, chargeSlip, admission, HospitalNumber, RoomNumber, PatientName,
                                            Age, Sex, Status});
    const QString caption = QStringLiteral("Laboratory Result");
    if (!printsAtOnce()) {
        reports::ShowReport(reports::GroupTree::Hidden, caption, reports::Output::Viewer,
                            printAllowed() ? reports::PrintExport::Allowed : reports::PrintExport::Disabled);
        return false;
    }
    reports::ShowReport(reports::GroupTree::Hidden, caption, reports::Output::Printer);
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
    return true;
}

} // namespace components

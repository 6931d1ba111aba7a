#include "Connection.h"
#include "DbError.h"
#include "ProcedureRegistry.h"
#include "Procedures.h"

// The reads of the laboratory request form's reprints: a station's laboratory requests of an admission,
// and the requests of one print group (one save's form).
namespace hospital_db {

namespace {

using db::value::text;

// Mode "0": the admission's laboratory requests of the station, not revoked, for the list. Mode "1": those
// of one print group, with what the form is written from; a request without a group is in none.
db::ResultSet laboratoryRequests(db::Connection &c, const db::Params &a)
{
    const QString idNum = text(a[0]).trimmed();
    const QString station = text(a[1]).trimmed();
    const QString printGroup = text(a[2]).trimmed();
    const QString mode = text(a[3]).trimmed();
    const QString from = QStringLiteral("FROM STATION..tbNurseCommunicationFile f "
                                        "LEFT OUTER JOIN BUILD_FILE..tbCoLabExam e ON e.LabExamID = f.ItemID "
                                        "WHERE f.IdNum = ? AND f.StationID = ? AND f.RevenueID = 'LB' "
                                        "AND COALESCE(f.RecordStatus, '') <> 'R' ");
    if (mode == u"0")
        return c.query(QStringLiteral("SELECT f.ItemID AS Code, COALESCE(f.Description, e.LabExam, f.ItemID) AS Description, "
                                      "f.RequestDate AS Requestdate, f.UserID AS RequestedBy, "
                                      "COALESCE(f.SectionID, e.LabSectionID) AS Section, f.Stat AS Type, "
                                      "f.SpecimenID AS Specimen, f.RequestNum, f.PRINTGROUP AS PrintGroup, "
                                      "f.ChargeRefNum AS Chargeslip, f.Remarks ")
                           + from + QStringLiteral("ORDER BY f.RequestNum"),
                       {idNum, station});
    if (mode == u"1")
        return c.query(QStringLiteral("SELECT f.Stat AS Type, f.TransplantID AS TRANSPLANT, f.DialysisID AS DIALYSIS, "
                                      "COALESCE(f.SectionID, e.LabSectionID) AS SectionID, f.ItemID AS Code, f.SpecimenID, "
                                      "f.RequestDate AS Requestdate, f.ProcessBy, f.RequestNum, "
                                      "f.RequestDocName AS RequestingDoctor ")
                           + from + QStringLiteral("AND f.PRINTGROUP = ? AND TRIM(f.PRINTGROUP) <> '' ORDER BY f.RequestNum"),
                       {idNum, station, printGroup});
    throw db::DbError(QStringLiteral("Unknown laboratory request mode: ") + mode, QStringLiteral("50000"));
}

} // namespace

void registerLabFormReprintProcedures(db::ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("STATION..Get_LaboratoryRequests"),
                 {db::param(QStringLiteral("IDNum")), db::param(QStringLiteral("StationID")),
                  db::param(QStringLiteral("PrintGroup")), db::param(QStringLiteral("Mode"))},
                 db::ProcAccess::Reads, laboratoryRequests);
}

} // namespace hospital_db

/*
 * Answers two read procedures over the same nurse request table, each returning either a list or
 * the rows of one form. Each handler trims its four arguments, builds a shared FROM/WHERE fragment
 * and lets the mode text choose the column list and the ordering put around it. The fragment holds
 * the first two placeholders, so the admission and the station are bound first and a form's own
 * key comes third. The handlers read arguments by position, which ties them to the parameter order
 * given at registration.
 */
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
    // Both modes share this fragment, so the list and the form cannot differ in which requests
    // count. The left join keeps a request whose item has no exam row. COALESCE on RecordStatus
    // matters because NULL <> 'R' is not true in SQL, and a request without a status would
    // otherwise drop out.
    const QString from = QStringLiteral("FROM STATION..tbNurseCommunicationFile f "
                                        "LEFT OUTER JOIN BUILD_FILE..tbCoLabExam e ON e.LabExamID = f.ItemID "
                                        "WHERE f.IdNum = ? AND f.StationID = ? AND f.RevenueID = 'LB' "
                                        "AND COALESCE(f.RecordStatus, '') <> 'R' ");
    // The description falls back from the request's own text to the exam's name and then to the
    // item code, so an item without an exam row still shows something. The print group argument is
    // not used in this mode.
    if (mode == u"0")
        return c.query(QStringLiteral("SELECT f.ItemID AS Code, COALESCE(f.Description, e.LabExam, f.ItemID) AS Description, "
                                      "f.RequestDate AS Requestdate, f.UserID AS RequestedBy, "
                                      "COALESCE(f.SectionID, e.LabSectionID) AS Section, f.Stat AS Type, "
                                      "f.SpecimenID AS Specimen, f.RequestNum, f.PRINTGROUP AS PrintGroup, "
                                      "f.ChargeRefNum AS Chargeslip, f.Remarks ")
                           + from + QStringLiteral("ORDER BY f.RequestNum"),
                       {idNum, station});
    // The third placeholder comes after the two in the shared fragment, hence the print group last
    // in the list. The TRIM test makes a blank argument return no rows instead of gathering the
    // requests whose group is stored blank; a NULL group already fails the equality.
    if (mode == u"1")
        return c.query(QStringLiteral("SELECT f.Stat AS Type, f.TransplantID AS TRANSPLANT, f.DialysisID AS DIALYSIS, "
                                      "COALESCE(f.SectionID, e.LabSectionID) AS SectionID, f.ItemID AS Code, f.SpecimenID, "
                                      "f.RequestDate AS Requestdate, f.ProcessBy, f.RequestNum, "
                                      "f.RequestDocName AS RequestingDoctor ")
                           + from + QStringLiteral("AND f.PRINTGROUP = ? AND TRIM(f.PRINTGROUP) <> '' ORDER BY f.RequestNum"),
                       {idNum, station, printGroup});
    // An empty mode ends here too, so a caller gets an error and not an empty list that looks like
    // an admission without requests.
    throw db::DbError(QStringLiteral("Unknown laboratory request mode: ") + mode, QStringLiteral("50000"));
}

// The laboratory exams the station's saves charged directly, of the admission. Mode "0": every one, for
// the list, its third column the charge slip. Mode "1": those of one charge slip.
db::ResultSet laboratoryExamsPosted(db::Connection &c, const db::Params &a)
{
    const QString idNum = text(a[0]).trimmed();
    const QString station = text(a[1]).trimmed();
    const QString slip = text(a[2]).trimmed();
    const QString mode = text(a[3]).trimmed();
    // Unlike the fragment in laboratoryRequests, this one also demands a charge slip number.
    // COALESCE and TRIM treat NULL, empty and blank alike as not charged. Since the test sits in
    // the shared part, mode "1" with an empty slip finds nothing.
    const QString from = QStringLiteral("FROM STATION..tbNurseCommunicationFile f "
                                        "LEFT OUTER JOIN BUILD_FILE..tbCoLabExam e ON e.LabExamID = f.ItemID "
                                        "WHERE f.IdNum = ? AND f.StationID = ? AND f.RevenueID = 'LB' "
                                        "AND TRIM(COALESCE(f.ChargeRefNum, '')) <> '' AND COALESCE(f.RecordStatus, '') <> 'R' ");
    // Sorting by slip first keeps the exams of one slip together, and the request number orders
    // them within it. The user code is returned twice, under NURSE and CNURSE, so both column
    // names must stay.
    if (mode == u"0")
        return c.query(QStringLiteral("SELECT f.ItemID AS CODE, COALESCE(f.Description, e.LabExam, f.ItemID) AS DESCRIPTION, "
                                      "f.ChargeRefNum AS \"CHARGE SLIP\", f.RequestDate AS \"CHARGE DATE\", "
                                      "COALESCE(f.SectionID, e.LabSectionID) AS SECTION, f.Stat AS TYPE, f.SpecimenID AS SPECIMEN, "
                                      "f.DialysisID AS DIALYSIS, f.TransplantID AS TRANSPLANT, f.RequestNum AS REQUESTNUM, "
                                      "f.UserID AS NURSE, f.UserID AS CNURSE ")
                           + from + QStringLiteral("ORDER BY f.ChargeRefNum, f.RequestNum"),
                       {idNum, station});
    // The slip is compared as stored, while the argument has been trimmed. It binds third, after
    // the admission and the station of the shared fragment.
    if (mode == u"1")
        return c.query(QStringLiteral("SELECT f.Stat AS Type, f.TransplantID AS TRANSPLANT, f.DialysisID AS DIALYSIS, "
                                      "COALESCE(f.SectionID, e.LabSectionID) AS Section, f.ItemID AS Code, f.SpecimenID AS Specimen, "
                                      "f.RequestDate AS \"CHARGE DATE\", f.UserID AS NURSE, f.RequestNum ")
                           + from + QStringLiteral("AND f.ChargeRefNum = ? ORDER BY f.RequestNum"),
                       {idNum, station, slip});
    throw db::DbError(QStringLiteral("Unknown posted laboratory exam mode: ") + mode, QStringLiteral("50000"));
}

} // namespace

void registerLabFormReprintProcedures(db::ProcedureRegistry &registry)
{
    // The order of these parameters is the order of a[0] to a[3] in laboratoryRequests; moving one
    // here without the handler would bind the wrong value.
    registry.add(QStringLiteral("STATION..Get_LaboratoryRequests"),
                 {db::param(QStringLiteral("IDNum")), db::param(QStringLiteral("StationID")),
                  db::param(QStringLiteral("PrintGroup")), db::param(QStringLiteral("Mode"))},
                 db::ProcAccess::Reads, laboratoryRequests);
    // Same positions as the registration above, except that the third argument is a charge slip
    // here and not a print group.
    registry.add(QStringLiteral("STATION..sp_Nurse_Get_LaboratoryExamPosted"),
                 {db::param(QStringLiteral("IDNum")), db::param(QStringLiteral("StationID")),
                  db::param(QStringLiteral("ChargeSlip")), db::param(QStringLiteral("Mode"))},
                 db::ProcAccess::Reads, laboratoryExamsPosted);
}

} // namespace hospital_db

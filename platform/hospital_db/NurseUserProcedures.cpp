/*
 * Registers two lookups and one write for the nurse stations, each as a lambda that turns its
 * positional arguments into a single SQL statement. The lookups ask for a client cursor and return
 * their rows directly; the write stores a user's rights and returns an empty result. Nothing is
 * kept between calls, so the connection passed in is the one thing a call works on.
 */
#include "Connection.h"
#include "ProcedureRegistry.h"
#include "Procedures.h"

namespace hospital_db {

void registerNurseUserProcedures(db::ProcedureRegistry &registry)
{
    // The active standard remarks of one kind of transaction: code and text, by code.
    registry.add(QStringLiteral("STATION..sp_Nurse_Get_CMRemarks"), {db::param(QStringLiteral("RemarksType"))},
                 db::ProcAccess::Reads, [](db::Connection &c, const db::Params &args) {
                     // The type is bound as an integer, and remarks with a status other than 'A'
                     // are left out. RemarksID settles the order of remarks that share a code.
                     return c.query(QStringLiteral("SELECT Code, Remarks FROM STATION..tbNurseCMRemarks "
                                                   "WHERE RemarksType = ? AND Status = 'A' ORDER BY Code, RemarksID"),
                                    {db::value::integer(args.at(0))}, db::Cursor::Client);
                 });

    // The users who may sign in to the station's department, whose code or last name begins with the
    // search text (every one for an empty text): code, name and position, by name.
    registry.add(
        QStringLiteral("STATION..spNurse_SearchNurseUsers"),
        {db::param(QStringLiteral("StationCode")), db::param(QStringLiteral("SearchText"))}, db::ProcAccess::Reads,
        [](db::Connection &c, const db::Params &args) {
            // Trimming keeps a stray blank around the typed text from defeating the prefix match.
            const QString text = db::value::text(args.at(1)).trimmed();
            // The dialect returns the SQL of a prefix test together with its parameters. The two
            // must travel together: the text goes into the statement below and the parameters into
            // its list.
            const db::Condition byCode = c.dialect().startsWith(QStringLiteral("m.EmployeeID"), text);
            const db::Condition byName = c.dialect().startsWith(QStringLiteral("m.LastName"), text);
            // Parameters follow the placeholders as they stand in the text: the station code in
            // the join, then the code test, then the name test. EXISTS is used for the further
            // departments because a join would repeat a user with several matching rows. COALESCE
            // keeps one missing name part from making the whole name NULL: Cruz, Ana and no middle
            // name give "Cruz, Ana" after the TRIM. A station code without a row in
            // tbNurseStations yields no users.
            return c.query(
                QStringLiteral(
                    "SELECT m.EmployeeID AS EmployeeCode, "
                    "TRIM(COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') || ' ' || COALESCE(m.MiddleName, '')) "
                    "AS EmployeeName, COALESCE(m.Position, '') AS Position "
                    "FROM PASSWORD..tbpasswordmain m JOIN STATION..tbNurseStations s ON s.StationCode = ? "
                    "WHERE (m.originaldepartment = s.DepartmentCode OR EXISTS (SELECT 1 FROM PASSWORD..tbPasswordDepartment d "
                    "WHERE d.EmployeeID = m.EmployeeID AND d.DepartmentCode = s.DepartmentCode)) "
                    "AND (%1 OR %2) ORDER BY m.LastName, m.FirstName, m.EmployeeID")
                    .arg(byCode.sql, byName.sql),
                db::Params{db::value::text(args.at(0)).trimmed()} + byCode.params + byName.params, db::Cursor::Client);
        });

    // Replaces a user's rights in one statement, noting who changed them and when.
    registry.add(QStringLiteral("STATION..spNurse_SaveUserRights"),
                 {db::param(QStringLiteral("EmployeeID")), db::param(QStringLiteral("EmployeeRights")),
                  db::param(QStringLiteral("UpdatedBy"))},
                 db::ProcAccess::Writes, [](db::Connection &c, const db::Params &args) {
                     // The conflict clause relies on EmployeeID being unique in the table. A first
                     // save inserts; a later one overwrites the rights and both stamps of the same
                     // row, so no earlier rights remain in it.
                     c.execute(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights, "
                                              "UpdatedBy, UpdatedOn) VALUES (?, ?, ?, GETDATE()) "
                                              "ON CONFLICT (EmployeeID) DO UPDATE SET EmployeeRights = excluded.EmployeeRights, "
                                              "UpdatedBy = excluded.UpdatedBy, UpdatedOn = excluded.UpdatedOn"),
                               {db::value::text(args.at(0)), db::value::text(args.at(1)), db::value::text(args.at(2))});
                     return db::ResultSet();
                 });
}

} // namespace hospital_db

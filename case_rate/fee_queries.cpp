/*
 * Reads an admission's saved professional fees, works out which doctors to propose for it, deletes
 * its fees and looks up doctor roles. The functions keep no state: the caller passes the
 * connection, and the ID numbers, codes and names go into the SQL as bound parameters, while the
 * column names and conditions put into its text come from this code. admissionDoctorColumns
 * settles which columns are read and in what order; admissionDoctors turns that list into one
 * SELECT and reads the row back by position. The role lookups take the first matching row and give
 * empty text or 0 when there is none.
 */
#include "fee_queries.h"

#include "Connection.h"
#include "DbError.h"
#include "NumberText.h"

#include <QLocale>
#include <cmath>

namespace case_rate {

namespace {

// A Null fee becomes empty text and a fee of zero becomes "0", so a doctor without an amount can
// still be told from one who charges nothing.
QString amountOf(const db::ResultSet &rs)
{
    return rs.isNull(QStringLiteral("PF")) ? QString() : core::PlainNumber(rs.number(QStringLiteral("PF")));
}

QString firstText(db::Connection &c, const QString &sql, const QString &value, const QString &column)
{
    db::ResultSet rs = c.query(sql, {value});
    return rs.next() ? rs.text(column) : QString();
}

} // namespace

bool hasSavedFees(db::Connection &c, const QString &idNum)
{
    return c.query(QStringLiteral("SELECT 1 FROM STATION..tbNurseProfFees WHERE IDNUM = ?"), {idNum}).next();
}

QList<FeeDoctor> savedFees(db::Connection &c, const QString &idNum, SavedFees which, bool withRoles)
{
    QString where;
    switch (which) {
    case SavedFees::OtherDoctors:
        where = QStringLiteral(" AND COALESCE(f.CASETYPE, '') = ''");
        break;
    case SavedFees::FirstCaseRate:
        where = QStringLiteral(" AND f.CASETYPE = '1'");
        break;
    case SavedFees::SecondCaseRate:
        where = QStringLiteral(" AND f.CASETYPE = '2'");
        break;
    // The condition stays empty, so the case type is not tested and rows of any type come back.
    case SavedFees::All:
        break;
    }
    // The left join keeps a fee whose RoleID matches no role; an inner join would drop that doctor
    // from the result. ProfFeeKey settles the order of rows that share an ORDERNUMBER.
    db::ResultSet rs = c.query(QStringLiteral("SELECT f.DoctorID, f.DoctorName, f.PF, r.Role FROM STATION..tbNurseProfFees f "
                                              "LEFT JOIN STATION..tbPHICDxRole r ON r.RoleID = f.RoleID WHERE f.IDNUM = ?")
                                   + where + QStringLiteral(" ORDER BY f.ORDERNUMBER, f.ProfFeeKey"),
                               {idNum});
    QList<FeeDoctor> rows;
    while (rs.next())
        rows.append({rs.text(QStringLiteral("DoctorID")), rs.text(QStringLiteral("DoctorName")), amountOf(rs),
                     withRoles ? rs.text(QStringLiteral("Role")) : QString()});
    return rows;
}

// With no flag set the list is AttendingDr1, 2, 5, 6, 7, AdmittingDr, ReferringDr. With
// has3rd4thDxFields and moreThan5Doctors it runs AttendingDr1 to 15 before those last two; with
// moreThan5Doctors alone it has AttendingDr1, 2 and 5 to 17.
QStringList admissionDoctorColumns(const AdmissionDoctorColumns &k)
{
    // Both ends are included: range(3, 5) gives AttendingDr3, AttendingDr4 and AttendingDr5.
    auto range = [](int from, int to) {
        QStringList names;
        for (int n = from; n <= to; ++n)
            names << QStringLiteral("AttendingDr%1").arg(n);
        return names;
    };
    QStringList columns{QStringLiteral("AttendingDr1"), QStringLiteral("AttendingDr2")};
    columns << (k.has3rd4thDxFields ? range(3, 5) : range(5, 7));
    if (k.moreThan5Doctors)
        columns << (k.has3rd4thDxFields ? range(6, 15) : range(8, 17));
    // bextor counts only together with moreThan5Doctors. Then five referring doctors come before
    // the admitting one; otherwise the single ReferringDr follows him. Either way ReferringDr is
    // listed once.
    const bool referringFirst = k.moreThan5Doctors && k.bextor;
    if (referringFirst)
        columns << QStringLiteral("ReferringDr") << QStringLiteral("ReferringDr2") << QStringLiteral("ReferringDr3")
                << QStringLiteral("ReferringDr4") << QStringLiteral("ReferringDr5");
    columns << QStringLiteral("AdmittingDr");
    if (!referringFirst)
        columns << QStringLiteral("ReferringDr");
    return columns;
}

QList<ProposedDoctor> admissionDoctors(db::Connection &c, const QString &idNum, const AdmissionDoctorColumns &k)
{
    // The first two attending doctors and the admitting doctor keep the record's own column names.
    auto stored = [](const QString &column) {
        if (column == u"AttendingDr1")
            return QStringLiteral("AttendingDoctorID1");
        if (column == u"AttendingDr2")
            return QStringLiteral("AttendingDoctorID2");
        if (column == u"AdmittingDr")
            return QStringLiteral("AdmittingDoctorID");
        return column;
    };
    const QStringList columns = admissionDoctorColumns(k);
    QStringList select;
    // Each column is selected twice, as the code and as the doctor's name, under aliases made from
    // its position: column 0 gives AttendingDoctorID1 AS c0 and its name AS n0. The reading loop
    // below relies on the same positions.
    for (int i = 0; i < columns.size(); ++i)
        select << QStringLiteral("%1 AS c%2, BUILD_FILE.dbo.fn_GetDoctorsName(%1) AS n%2").arg(stored(columns.at(i))).arg(i);
    db::ResultSet rs = c.query(QStringLiteral("SELECT ") + select.join(QStringLiteral(", "))
                                   + QStringLiteral(" FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"),
                               {idNum});
    QList<ProposedDoctor> doctors;
    if (!rs.next())
        return doctors;
    for (int i = 0; i < columns.size(); ++i) {
        const QString code = rs.text(QStringLiteral("c%1").arg(i));
        // Skipping an empty column does not shift the others, because i counts the selected
        // columns and not the doctors found.
        if (!code.isEmpty())
            doctors.append({columns.at(i), code, rs.text(QStringLiteral("n%1").arg(i))});
    }
    return doctors;
}

QList<ProposedDoctor> additionalDoctors(db::Connection &c, const QString &idNum)
{
    db::ResultSet rs = c.call(QStringLiteral("STATION..sp_Get_Patient_AdditionalDoctors"), {idNum.trimmed()});
    QList<ProposedDoctor> doctors;
    // The column name stays empty, as these doctors come from the procedure and not from a column
    // of the admission record.
    while (rs.next())
        doctors.append({QString(), rs.text(QStringLiteral("ID")), rs.text(QStringLiteral("Name"))});
    return doctors;
}

void deleteSavedFees(db::Connection &c, const QString &idNum)
{
    c.execute(QStringLiteral("DELETE FROM STATION..tbNurseProfFees WHERE IDNUM = ?"), {idNum});
}

QString GetDoctorRoleID(db::Connection &c, const QString &doctorCode)
{
    return firstText(c, QStringLiteral("SELECT PHICRole FROM BUILD_FILE..tbCoDoctor WHERE DoctorID = ?"), doctorCode,
                     QStringLiteral("PHICRole"));
}

QString GetRoleName(db::Connection &c, const QString &roleId)
{
    return firstText(c, QStringLiteral("SELECT Role FROM STATION..tbPHICDxRole WHERE RoleID = ?"), roleId, QStringLiteral("Role"));
}

// Where several roles share a name, the lowest RoleID wins. GetRoleColor sorts the same way, so
// the ID and the colour are taken from the same role.
QString GetRoleID(db::Connection &c, const QString &role)
{
    return firstText(c, QStringLiteral("SELECT RoleID FROM STATION..tbPHICDxRole WHERE Role = ? ORDER BY RoleID"), role,
                     QStringLiteral("RoleID"));
}

namespace {

// A Null colour is an error, while text that is no number gives 0.
qint64 colorNumber(const db::ResultSet &rs, const QString &role)
{
    if (rs.isNull(QStringLiteral("RoleColor")))
        throw db::DbError(QStringLiteral("The role %1 has no colour.").arg(role), QStringLiteral("22004"));
    bool ok = false;
    // The C locale reads a point as the decimal sign whatever the workstation's settings are. The
    // value is read as a double and rounded, so "255.0" gives 255.
    const double value = QLocale::c().toDouble(rs.text(QStringLiteral("RoleColor")).trimmed(), &ok);
    return ok ? qint64(std::llround(value)) : 0;
}

} // namespace

qint64 GetRoleColor(db::Connection &c, const QString &role)
{
    db::ResultSet rs = c.query(QStringLiteral("SELECT RoleColor FROM STATION..tbPHICDxRole WHERE Role = ? ORDER BY RoleID"), {role});
    return rs.next() ? colorNumber(rs, role) : 0;
}

QStringList activeRoleNames(db::Connection &c)
{
    db::ResultSet rs = c.query(QStringLiteral("SELECT Role FROM STATION..tbPHICDxRole WHERE Status = 'Y' ORDER BY Role, RoleID"));
    QStringList roles;
    while (rs.next())
        roles << rs.text(QStringLiteral("Role"));
    return roles;
}

} // namespace case_rate

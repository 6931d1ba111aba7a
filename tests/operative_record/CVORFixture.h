/*
 * Fills a test database with patients, admissions, billed procedures and a user, and reads back
 * what a screen has stored. storeCVORFixture has to succeed before a screen is opened on the data.
 * storedTeam and stationLogs then flatten table rows into strings joined by "|", so that a test
 * can compare a whole row at once.
 */
#pragma once

#include "TestDatabase.h"
#include "UserValidationScript.h"

#include <QDateTime>
#include <QStringList>

// The cases of the cardiovascular operating room that the CVOR screens are tested on. Tagged CVOR/RR:
// Dela Cruz's admission 2612001 with its bypass (OR-1, and a laboratory line and a cancelled procedure that
// are no cases), O'Neil's admission 2612002 (OR-2) and visit 2615001B (OR-4). Dela Rosa's admission 2612003
// (OR-3) is not tagged. Doctor D1 Castillo is affiliated; user 1001 ("code1001") is the only OR staff.
inline bool storeCVORFixture(TestDatabase &db)
{
    // Each later step is guarded by ok, so the first failing insert skips the rest and the
    // function returns false.
    bool ok = db.insert(QStringLiteral("PATIENT_DATA..tbHospitalInfo"),
                        {{QStringLiteral("Company"), QStringLiteral("Northfield General")}, {QStringLiteral("clientname"), QString()}});
    // Hospital number, last, first and middle name. The apostrophe in O'Neil would end a quoted
    // SQL literal if the name were pasted into a statement's text.
    const char *patients[][4] = {{"100001", "Dela Cruz", "Juan", "Cruz"}, {"100002", "O'Neil", "Maria", ""}, {"100003", "Dela Rosa", "Pedro", "Lim"}};
    for (const auto &p : patients)
        ok = ok && db.insert(QStringLiteral("PATIENT_DATA..tbMaster"),
                             {{QStringLiteral("HospNum"), QLatin1String(p[0])}, {QStringLiteral("LastName"), QLatin1String(p[1])},
                              {QStringLiteral("FirstName"), QLatin1String(p[2])}, {QStringLiteral("MiddleName"), QLatin1String(p[3])}});
    // Admission number, hospital number and the isCVOR flag. The flag is text only because the
    // array holds strings; it is turned into an integer at the insert.
    const char *admissions[][3] = {{"2612001", "100001", "1"}, {"2612002", "100002", "1"}, {"2612003", "100003", "0"}};
    for (const auto &a : admissions)
        ok = ok && db.insert(QStringLiteral("PATIENT_DATA..tbPatient"),
                             {{QStringLiteral("IDNum"), QLatin1String(a[0])}, {QStringLiteral("HospNum"), QLatin1String(a[1])},
                              {QStringLiteral("AdmDate"), QDateTime(QDate(2026, 12, 10), QTime(8, 0))},
                              {QStringLiteral("isCVOR"), QString::fromLatin1(a[2]).toInt()}});
    // The visit carries hospital number 100002, the same as admission 2612002, so one patient has
    // both an inpatient and an outpatient case.
    ok = ok && db.insert(QStringLiteral("PATIENT_DATA..tbOutPatient"),
                         {{QStringLiteral("IDNum"), QStringLiteral("2615001B")}, {QStringLiteral("HospNum"), QStringLiteral("100002")},
                          {QStringLiteral("AdmDate"), QDateTime(QDate(2026, 12, 1), QTime(7, 0))}, {QStringLiteral("isCVOR"), 1}});
    // The item numbers of the OR bills below refer to these rows; the laboratory item LB001 has
    // none.
    const char *procedures[][2] = {{"OR011", "Coronary artery bypass graft"}, {"OR012", "Mitral valve replacement"}, {"OR001", "Appendectomy"}};
    for (const auto &r : procedures)
        ok = ok && db.insert(QStringLiteral("BUILD_FILE..tbCoOtherRevenue"),
                             {{QStringLiteral("OtherRevenueID"), QLatin1String(r[0])}, {QStringLiteral("OtherRevenue"), QLatin1String(r[1])},
                              {QStringLiteral("OtherSectionID"), QStringLiteral("OR")}});
    // The rows below are filled by position, so a change in the order of these members must be
    // made in every row too.
    struct Bill
    {
        const char *table, *idNum, *revenue, *item, *ref;
        // Zero marks the cancelled procedure, OR-9; the other lines have 1.
        int quantity;
        QDateTime when;
    };
    // Each line that is no case differs from the real ones in one respect: LB-1 has revenue LB,
    // OR-9 has quantity 0, and OR-3 belongs to an admission whose isCVOR is 0. That leaves OR-1,
    // OR-2 and OR-4. The visit's line goes to the outpatient billing table.
    const Bill bills[] = {
        {"BILLING..tbBillDailyBill", "2612001", "OR", "OR011", "OR-1", 1, QDateTime(QDate(2026, 12, 16), QTime(7, 40))},
        {"BILLING..tbBillDailyBill", "2612001", "LB", "LB001", "LB-1", 1, QDateTime(QDate(2026, 12, 16), QTime(6, 0))},
        {"BILLING..tbBillDailyBill", "2612001", "OR", "OR001", "OR-9", 0, QDateTime(QDate(2026, 12, 14), QTime(9, 0))},
        {"BILLING..tbBillDailyBill", "2612002", "OR", "OR012", "OR-2", 1, QDateTime(QDate(2026, 12, 15), QTime(9, 10))},
        {"BILLING..tbBillDailyBill", "2612003", "OR", "OR001", "OR-3", 1, QDateTime(QDate(2026, 12, 15), QTime(10, 0))},
        {"BILLING..tbBillOPDailyOut", "2615001B", "OR", "OR011", "OR-4", 1, QDateTime(QDate(2026, 12, 2), QTime(13, 5))},
    };
    for (const Bill &b : bills)
        ok = ok && db.insert(QLatin1String(b.table),
                             {{QStringLiteral("IDNum"), QLatin1String(b.idNum)}, {QStringLiteral("TransDate"), b.when},
                              {QStringLiteral("RevenueID"), QLatin1String(b.revenue)}, {QStringLiteral("ItemID"), QLatin1String(b.item)},
                              {QStringLiteral("Refnum"), QLatin1String(b.ref)}, {QStringLiteral("Quantity"), b.quantity},
                              {QStringLiteral("Amount"), 1000}});
    // The last name is stored with a trailing blank, so a full name joined without trimming shows
    // one space too many.
    ok = ok && db.insert(QStringLiteral("BUILD_FILE..tbCoDoctor"),
                         {{QStringLiteral("DoctorID"), QStringLiteral("D1")}, {QStringLiteral("LastName"), QStringLiteral("Castillo ")},
                          {QStringLiteral("FirstName"), QStringLiteral("Roberto")}, {QStringLiteral("Affiliated"), 1}});
    ok = ok && validation::addOperatingRoomStation(db);
    ok = ok && validation::addUser(db, QStringLiteral("1001"), QStringLiteral("code1001"));
    return ok;
}

// The team kept for a case, "" for a null, in the order of the save.
inline QStringList storedTeam(TestDatabase &db, const QString &idNum, const QString &refNum, const QString &itemId)
{
    QStringList names;
    // In SQL, joining a null to a text gives null, so without COALESCE one unfilled role would
    // make the whole row look missing. With surgeon D1 and nothing else the result is "D1"
    // followed by nine bars.
    const QVariant row = db.scalar(QStringLiteral("SELECT COALESCE(Surgeon, '') || '|' || COALESCE(AsstSurgeon, '') || '|' || "
                                                  "COALESCE(Anesthesiologist, '') || '|' || COALESCE(AssocAnest, '') || '|' || "
                                                  "COALESCE(Intensivist, '') || '|' || COALESCE(Perfutionist, '') || '|' || "
                                                  "COALESCE(ScrubNurse1, '') || '|' || COALESCE(ScrubNurse2, '') || '|' || "
                                                  "COALESCE(Circulator1, '') || '|' || COALESCE(Circulator2, '') "
                                                  "FROM STATION..tbCVORInfo WHERE IDNum = ? AND RefNum = ? AND ItemID = ?"),
                                   {idNum, refNum, itemId});
    // An empty list means that no row was found. A stored row always splits into ten entries,
    // since split keeps the empty ones, so a row with no team at all is still told apart from a
    // missing row.
    return row.isNull() ? QStringList() : row.toString().split(u'|');
}

// The station-log rows: remark, user, station and subject.
inline QStringList stationLogs(TestDatabase &db)
{
    QStringList rows;
    // Without the ORDER BY the server may return the rows in any order, and a comparison with a
    // fixed list would not be stable.
    db::ResultSet rs = db.conn().query(QStringLiteral("SELECT Remarks, UserID, StationID, Idnum FROM STATION..tbStationLogs ORDER BY StationLogID"));
    while (rs.next())
        rows << rs.text(QStringLiteral("Remarks")) + u'|' + rs.text(QStringLiteral("UserID")) + u'|' + rs.text(QStringLiteral("StationID"))
                    + u'|' + rs.text(QStringLiteral("Idnum"));
    return rows;
}

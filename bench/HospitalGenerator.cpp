/*
 * Fills a hospital database on SQLite or PostgreSQL with patients, admissions, visits, bookings,
 * requests, alerts, charges and results. The bulk rows are made inside the database, by SQL whose
 * columns are arithmetic on a row number i or by selects from tables filled just before, so they
 * never pass through the client. generateHospital() drops the indexes of the filled tables, runs
 * the Generator's methods in one transaction with the patients first, then builds the indexes
 * again and gathers statistics. Nothing is random: the same sizes on the same starting database
 * give the same keys and dates, and hospNum() and idNum() spell those keys for callers.
 */
#include "HospitalGenerator.h"

#include "Connection.h"
#include "Transaction.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QStringList>
#include <cstdio>

namespace bench {

namespace {

// Mixed into every spread, so that another seed gives another hospital of the same shape.
constexpr qint64 Seed = 20260101;

// The tables the generator fills, as database and table.
const std::pair<const char *, const char *> Tables[] = {
    {"PATIENT_DATA", "tbMaster"},         {"PATIENT_DATA", "tbMaster2"},        {"PATIENT_DATA", "tbPatient"},
    {"PATIENT_DATA", "tbPatient2"},       {"PATIENT_DATA", "tbPatientHistory"}, {"PATIENT_DATA", "tbPatientMembership"},
    {"PATIENT_DATA", "tbOutPatient"},     {"PATIENT_DATA", "tbOutpatientHistory"},
    {"SCHEDULE", "tbORRoom"},             {"SCHEDULE", "tbORScheduleDetails"},  {"STATION", "tbStationLogs"},
    {"STATION", "tbNurseCommunicationFile"}, {"INVENTORY", "tbInvStockcard"},   {"BILLING", "tbBillDailyBill"},
    {"STATION", "tbNurseResultsAutoPrint"}, {"LABORATORY", "tbLBPanicValues"},  {"STATION", "TBNURSEDISCHARGENOTICE"},
    {"STATION", "tbNurseDepartmentClearance"}, {"RADIOLOGY", "tbXRResult"}, {"RADIOLOGY", "tbUlResult"},
    {"RADIOLOGY", "tbCTResult"},          {"LABORATORY", "TBLABLOGBOOK"},
};

// The pattern with {1}, {2}, ... replaced by the parts, in one pass each: generated SQL holds printf and
// strftime formats that QString::arg would take for its own markers.
QString fill(QString pattern, std::initializer_list<QString> parts)
{
    // Each part replaces all occurrences of its marker, so a pattern may use {1} twice. Later
    // parts also search the text that earlier ones put in, so a part must arrive with its own
    // markers already filled. {series} is not a number and stays for insertSeries() to replace.
    int n = 1;
    for (const QString &part : parts)
        pattern.replace(u'{' + QString::number(n++) + u'}', part);
    return pattern;
}

// For fill(), whose list takes strings only; 64 bits wide because row counts and minute totals are
// computed as qint64.
QString num(qint64 n)
{
    return QString::number(n);
}

// Holds the connection, the engine choice and the sizes for one run. The small helpers return SQL
// text for one column and touch no table; the methods declared after step() put that text together
// and run it. Keys are computed from i by the same formulas everywhere, which is what makes rows
// of different tables refer to each other.
class Generator
{
public:
    // The clock starts here, so the time printed for the first step also covers whatever is done
    // before it, such as dropIndexes().
    Generator(db::Connection &c, const HospitalSize &size)
        : m_c(c), m_pg(c.engine() == db::Engine::PostgreSQL), m_size(size)
    {
        m_timer.start();
    }

    // `into` is an INSERT's head; `select` reads the row number i (1 to n) from the series n.
    void insertSeries(qint64 n, const QString &into, QString select)
    {
        // The recursive series below begins with an unconditional 1 and would insert one row even
        // for n = 0. Returning here also keeps statements with a zero divisor, such as a count of
        // no rooms, from being run.
        if (n <= 0)
            return;
        if (m_pg) {
            // The cast gives the placeholder a type and makes i a 64-bit number. In 32 bits the i
            // * 48271 of spread() would overflow from i = 44,489 on.
            select.replace(QStringLiteral("{series}"), QStringLiteral("generate_series(1, CAST(? AS BIGINT)) AS n(i)"));
            m_c.execute(into + u' ' + select, {n});
        } else {
            select.replace(QStringLiteral("{series}"), QStringLiteral("n"));
            // The series has to stand before the INSERT here, but on both engines n is the only
            // value bound, so neither `into` nor `select` may hold a placeholder of its own.
            m_c.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ") + into
                            + u' ' + select,
                        {n});
        }
    }

    // `prefix` followed by the integer `expr`, zero-padded to `width` digits.
    QString padded(const char *prefix, const QString &expr, int width) const
    {
        // The engines differ on numbers wider than `width`: lpad cuts 12345678 to 1234567 at width
        // 7, while printf keeps all eight digits. Keys agree on both only while the numbers fit.
        if (m_pg)
            return u'\'' + QLatin1String(prefix) + QStringLiteral("' || lpad(CAST(") + expr + QStringLiteral(" AS TEXT), ")
                   + num(width) + QStringLiteral(", '0')");
        // With prefix H, width 7 and i = 42 both branches give H0000042.
        return QStringLiteral("printf('") + QLatin1String(prefix) + QStringLiteral("%0") + num(width) + QStringLiteral("d', ")
               + expr + u')';
    }
    // Must stay in step with hospNum(), which spells the same key on the client's side.
    QString hospNumOf(const QString &patientExpr) const { return padded("H", patientExpr, 7); }
    // Must stay in step with idNum(). Both take any SQL expression for the number, not just i.
    QString idNumOf(const QString &admissionExpr) const { return padded("A", admissionExpr, 8); }
    // A fixed spread of the row number i over 0 to m - 1.
    static QString spread(qint64 m) { return fill(QStringLiteral("((i * 48271 + {1}) % 2147483647 % {2})"), {num(Seed), num(m)}); }
    // `date` is plain text that gets its quotes here, whereas minutesAfter() takes a finished SQL
    // expression; that is why the result of this one can be handed to the other.
    QString daysAfter(const char *date, const QString &days) const
    {
        return m_c.dialect().addDays(u'\'' + QLatin1String(date) + u'\'', days);
    }
    // `when` is put into the SQL as it stands, so a literal must bring its own quotes.
    QString minutesAfter(const QString &when, const QString &minutes) const
    {
        return m_c.dialect().addMinutes(when, minutes);
    }

    // One of the stations, spread by the row number i.
    static QString stationOf()
    {
        // The CASE needs no ELSE, because the spread stays within 0 to size - 1. For i = 1 it is
        // (48271 + 20260101) % 2147483647 % 10 = 2, which is the third code, 2F.
        QString out = QStringLiteral("CASE ") + spread(stationCodes().size());
        for (qsizetype k = 0; k < stationCodes().size(); ++k)
            out += fill(QStringLiteral(" WHEN {1} THEN '{2}'"), {num(k), stationCodes().at(k)});
        return out + QStringLiteral(" END");
    }

    // Prints the time since the previous step and restarts the clock, so each line stands for its
    // own step and not for the total.
    void step(const char *what)
    {
        std::printf("%-26s %8lld ms\n", what, static_cast<long long>(m_timer.restart()));
        // A redirected stdout is usually buffered in blocks; the flush shows progress while the
        // next long statement runs.
        std::fflush(stdout);
    }

    // patients() has to run before chartRows(), which selects from the tables it fills. The others
    // compute their keys from the sizes alone and read back no patient or admission.
    void patients();
    void chartRows();
    void rooms();
    void stationRows();
    void alerts();
    void charges();
    void results();

    // Returns the statements that build the dropped indexes again. The caller must keep and run
    // them, as they are stored nowhere else.
    QStringList dropIndexes();

private:
    // Borrowed, so the connection must outlive the generator.
    db::Connection &m_c;
    // Settled once in the constructor; whatever is not PostgreSQL gets the SQLite form of the SQL.
    const bool m_pg;
    const HospitalSize m_size;
    QElapsedTimer m_timer;
};

// The last name comes from i % 2000 and the first from i / 2000, so no two patients share both:
// patient 4,001 is NAME0001, FIRST00002. The column texts go in through one arg() call with
// several arguments, which fills all markers in a single pass and so leaves the printf formats
// inside them alone.
void Generator::patients()
{
    const int n = m_size.patients;
    // 2,000 last names, so that a name matches one patient in 2,000; every patient has two admissions,
    // one in 2,000 still in the hospital, one in ten billed, one in twenty on cash basis.
    insertSeries(n, QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate)"),
                 QStringLiteral("SELECT %1, %2, %3, CASE WHEN i % 7 = 0 THEN NULL ELSE 'MIDDLE' END, "
                                "CASE WHEN i % 2 = 0 THEN 'F' ELSE 'M' END, %4 FROM {series}")
                     .arg(hospNumOf(QStringLiteral("i")), padded("NAME", QStringLiteral("i % 2000"), 4),
                          padded("FIRST", QStringLiteral("i / 2000"), 5), daysAfter("1940-01-01", QStringLiteral("i % 25000"))));
    step("patients");
    // Admission i belongs to patient (i - 1) % n + 1: with n = 1,000,000, admissions 1 and
    // 1,000,001 are both patient 1's. The other methods repeat this formula to get a matching
    // HospNum. Billing falls two days after admission and discharge three, all from the same i %
    // 2500.
    insertSeries(2LL * n,
                 QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID)"),
                 QStringLiteral("SELECT %1, %2, %3, CASE WHEN i % 2000 = 0 THEN NULL ELSE %4 END, "
                                "CASE WHEN i % 10 = 0 THEN %5 END, '301' FROM {series}")
                     .arg(idNumOf(QStringLiteral("i")), hospNumOf(QStringLiteral("((i - 1) % %1 + 1)").arg(n)),
                          daysAfter("2020-01-01", QStringLiteral("i % 2500")), daysAfter("2020-01-04", QStringLiteral("i % 2500")),
                          daysAfter("2020-01-03", QStringLiteral("i % 2500"))));
    // The row number is read back from the digits of IDNum, and the LIKE leaves out admissions
    // with other kinds of numbers. A multiple of 2,000 is also one of 10 and of 20, so the
    // patients still in the hospital are billed and have OkeyLab 0 as well.
    m_c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, OkeyLab, OkeyPH, DietID) "
                               "SELECT IDNum, CASE WHEN CAST(SUBSTR(IDNum, 2) AS INTEGER) % 20 = 0 THEN 0 ELSE 1 END, 1, 'SD' "
                               "FROM PATIENT_DATA..tbPatient WHERE IDNum LIKE 'A%'"));
    step("admissions");
}

// Adds the side tables of the admissions by selecting from tbPatient and tbMaster, then the
// out-patient visits. Visit i is patient i * 10's, so the number of visits is capped at a tenth of
// the patients; beyond that the HospNum would name nobody.
void Generator::chartRows()
{
    // The SD that patients() gave as DietID needs an entry in the diet list, which may have one
    // already.
    m_c.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDiet (DietID, Diet) SELECT 'SD', 'Soft Diet' "
                               "WHERE NOT EXISTS (SELECT 1 FROM BUILD_FILE..tbCoDiet WHERE DietID = 'SD')"));
    // One history for each generated admission, with the IDNum in the diagnosis so that each text
    // is different.
    m_c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint, Height, Weight) "
                               "SELECT IDNum, 'DIAGNOSIS ' || IDNum, 'COMPLAINT', 160, 60 FROM PATIENT_DATA..tbPatient "
                               "WHERE IDNum LIKE 'A%'"));
    // Every third admission gets a membership, so a reader of these rows also meets admissions
    // without one.
    m_c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientMembership (IDNum, Membership, ADMType) "
                               "SELECT IDNum, 'EMPLOYED', 'REGULAR' FROM PATIENT_DATA..tbPatient "
                               "WHERE IDNum LIKE 'A%' AND CAST(SUBSTR(IDNum, 2) AS INTEGER) % 3 = 0"));
    // Every second patient, again by the digits of the key.
    m_c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster2 (HospNum, Philhealth) "
                               "SELECT HospNum, '1' FROM PATIENT_DATA..tbMaster "
                               "WHERE HospNum LIKE 'H%' AND CAST(SUBSTR(HospNum, 2) AS INTEGER) % 2 = 0"));
    // Out-patient visits of every tenth patient.
    insertSeries(qMin(m_size.outPatients, m_size.patients / 10),
                 QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, AdmDate, RateType)"),
                 QStringLiteral("SELECT %1 || 'B', %2, %3, CASE WHEN i % 2 = 0 THEN 'A' ELSE 'H' END FROM {series}")
                     .arg(padded("O", QStringLiteral("i"), 7), hospNumOf(QStringLiteral("i * 10")),
                          daysAfter("2024-01-01", QStringLiteral("i % 700"))));
    // Selects the visits inserted just above, whose numbers begin with O and end in B, as in
    // O0000001B.
    m_c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutpatientHistory (IDNum, ChiefComplaints, Height, Weight) "
                               "SELECT IDNum, 'COUGH', 170, 70 FROM PATIENT_DATA..tbOutPatient "
                               "WHERE IDNum LIKE 'O%'"));
    step("histories and visits");
}

// Fills the rooms, a year's bookings, and two small sets that still wait for someone. The small
// sets take multiples of 2,000 as admission numbers, because patients() leaves exactly those
// without a discharge date. The highest is 26,000, so all of them exist only from 13,000 patients
// up.
void Generator::rooms()
{
    // After the rooms already there (the demo's), so that both fit in one database.
    const qint64 first = db::value::integer64(m_c.scalar(QStringLiteral("SELECT COALESCE(MAX(RoomID), 0) FROM SCHEDULE..tbORRoom")));
    // The new rooms get the numbers first + 1 to first + rooms, without gaps; the bookings below
    // count on that.
    insertSeries(m_size.rooms, QStringLiteral("INSERT INTO SCHEDULE..tbORRoom (RoomID, RoomName, SortOrder, RevenueID, Status)"),
                 fill(QStringLiteral("SELECT {1} + i, 'OR ' || CAST({1} + i AS TEXT), i, 'OR', 'Y' FROM {series}"), {num(first)}));
    // The counter must point past the rooms just added, or the next room created from it would
    // take a number already in use.
    m_c.execute(QStringLiteral("UPDATE SCHEDULE..tbORRoomCounter SET NextRoomID = ?"), {first + m_size.rooms + 1});
    // Up to five operations a room a day, two hours apart from 07:00, each 90 to 119 minutes long: the
    // bookings of a room never overlap.
    const int perDay = qMin(m_size.bookingsPerDay, 5 * m_size.rooms);
    // Counted from 0, so that division gives the day and the remainder the place within the day.
    const QString k = QStringLiteral("(i - 1)");
    // The operators work from left to right. With 10 rooms and 50 bookings a day, i = 62 gives k =
    // 61: day 1, place 11, hence the second new room (11 % 10 + 1) and the second slot (11 / 10 *
    // 120 minutes), 09:00 on 2 January. The cap of five a room makes 15:00 the last start.
    const QString start = minutesAfter(daysAfter("2026-01-01 07:00:00", fill(QStringLiteral("{1} / {2}"), {k, num(perDay)})),
                                       fill(QStringLiteral("{1} % {2} / {3} * 120"), {k, num(perDay), num(m_size.rooms)}));
    // Gives 1 to twice the number of patients. The HospNum column is computed from this same
    // expression, so each booking names an admission together with its own patient.
    const QString admission = fill(QStringLiteral("({1} + 1)"), {spread(2LL * m_size.patients)});
    // One in forty revoked; one in twenty booked before admission, of which the operating room has taken
    // note of all but one in a hundred.
    insertSeries(qint64(perDay) * m_size.bookingDays,
                 QStringLiteral("INSERT INTO SCHEDULE..tbORScheduleDetails (RoomID, IdNum, HospNum, StartTime, Length, RecordStatus, "
                                "UserID, TransDate, ScheduleDate, RequestedBy, RequestDate, ConfirmedBy, ConfirmedDate, "
                                "StationCode, ToBeAdmitted, ORNotified)"),
                 fill(QStringLiteral("SELECT {1} % {2} % {3} + 1 + {4}, {5}, {6}, {7}, 90 + {8}, "
                                     "CASE WHEN i % 40 = 3 THEN 'X' ELSE 'C' END, '1003', {7}, {7}, '1003', {7}, "
                                     "'1003', {7}, {9}, CASE WHEN i % 20 = 11 THEN 1 ELSE 0 END, "
                                     "CASE WHEN i % 20 = 11 AND i % 2000 <> 11 THEN 'Y' END FROM {series}"),
                      {k, num(perDay), num(m_size.rooms), num(first), idNumOf(admission),
                       hospNumOf(fill(QStringLiteral("(({1} - 1) % {2} + 1)"), {admission, num(m_size.patients)})), start, spread(30),
                       stationOf()}));
    // A few wards' requests still waiting for a room, for the last week of the year.
    insertSeries(8,
                 QStringLiteral("INSERT INTO SCHEDULE..tbORScheduleDetails (IdNum, HospNum, StartTime, ScheduleDate, Length, "
                                "Description, ProcedureCode, ProcedureDesc, StationCode, RecordStatus, RequestedBy, RequestDate)"),
                 fill(QStringLiteral("SELECT {1}, {2}, {3}, {3}, 60, 'APPENDECTOMY', 'OR001', 'APPENDECTOMY', {4}, 'R', '2001', "
                                     "{5} FROM {series}"),
                      {idNumOf(QStringLiteral("(i * 2000)")), hospNumOf(fill(QStringLiteral("((i * 2000 - 1) % {1} + 1)"), {num(m_size.patients)})),
                       minutesAfter(daysAfter("2026-12-24 07:00:00", QStringLiteral("i % 7")), QStringLiteral("i * 60")),
                       stationOf(), daysAfter("2026-12-20 08:00:00", QStringLiteral("i % 4"))}));
    // Three patients booked before admission and in the hospital now, waiting for the operating room to
    // take note, on the first day after the booking year.
    insertSeries(3,
                 QStringLiteral("INSERT INTO SCHEDULE..tbORScheduleDetails (RoomID, IdNum, HospNum, StartTime, ScheduleDate, Length, "
                                "ProcedureCode, ProcedureDesc, StationCode, RecordStatus, RequestedBy, RequestDate, ConfirmedBy, "
                                "ConfirmedDate, ToBeAdmitted)"),
                 fill(QStringLiteral("SELECT {1} + 1, NULL, {2}, {3}, {3}, 90, 'OR003', 'HERNIORRHAPHY, INGUINAL', 'OR', 'C', '1003', "
                                     "{4}, '1003', {4}, 1 FROM {series}"),
                      {num(first), hospNumOf(fill(QStringLiteral("(((i + 10) * 2000 - 1) % {1} + 1)"), {num(m_size.patients)})),
                       minutesAfter(daysAfter("2026-01-01 07:00:00", num(m_size.bookingDays)), QStringLiteral("i * 120")),
                       daysAfter("2026-01-01 10:00:00", num(m_size.bookingDays - 3))}));
    step("rooms and bookings");
}

void Generator::stationRows()
{
    // Spread evenly over the booking year, by four users and twenty workstations.
    const qint64 minutes = qint64(m_size.bookingDays) * 24 * 60;
    // The + 1 is needed because spread() starts at 0 while admission numbers start at 1.
    const QString admission = idNumOf(QStringLiteral("(%1 + 1)").arg(spread(2LL * m_size.patients)));
    // The time of row i is (i - 1) * minutes / rows, multiplied first: dividing first would give 0
    // whenever there are more rows than minutes, and put them all at the same moment. With 365
    // days and 1,000 rows, row 2 falls 525 minutes in, at 08:45.
    insertSeries(m_size.stationLogs,
                 QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID)"),
                 QStringLiteral("SELECT %1, %2, CASE i % 3 WHEN 0 THEN 'SEND REQUEST: CBC' "
                                "WHEN 1 THEN 'SEND REQUEST: CHEST X-RAY PA AND LATERAL, PORTABLE, TO RADIOLOGY "
                                "WITH THE CLINICAL HISTORY OF THE ATTENDING SURGEON' "
                                "ELSE 'OLDDIET:DAT OLDREMARKS: NEWDIET:NPO NEWREMARKS:NPO POST MIDNIGHT' END, "
                                "'100' || CAST(i % 4 + 1 AS TEXT), 'OR-WS' || CAST(i % 20 + 1 AS TEXT), 'OR' FROM {series}")
                     .arg(admission, minutesAfter(QStringLiteral("'2026-01-01 00:00:00'"),
                                                  QStringLiteral("(i - 1) * %1 / %2").arg(minutes).arg(m_size.stationLogs))));
    // Requests: one in a hundred still waiting, one in two hundred revoked, the rest processed. The
    // requesting stations acknowledged their revoked requests within the hour, all but one in a hundred.
    const QString requested = minutesAfter(QStringLiteral("'2026-01-01 00:00:00'"),
                                           QStringLiteral("(i - 1) * %1 / %2").arg(minutes).arg(qMax(1, m_size.requests)));
    // Patient i % n + 1 and admission i % 2n + 1 belong together by the formula in patients().
    // Waiting requests are multiples of 100 and so LB; revoked ones are odd and so XR. Revoking
    // comes 30 minutes after the request and the acknowledgement 45 minutes after that; requests 1
    // and 20,001 are among those left without one.
    insertSeries(m_size.requests,
                 QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (IdNum, HospNum, ItemID, RevenueID, Quantity, "
                                "RequestDate, StationID, UserID, RecordStatus, ToInclude, RevokeBy, RevokeDate, RevokeRemarks, "
                                "RevAcknow_Date, RevAcknow_UserID)"),
                 fill(QStringLiteral("SELECT {1}, {2}, {3}, CASE WHEN i % 2 = 0 THEN 'LB' ELSE 'XR' END, 1, {4}, {5}, '1001', "
                                     "CASE WHEN i % 100 = 0 THEN '' WHEN i % 200 = 1 THEN 'R' ELSE 'X' END, 0, "
                                     "CASE WHEN i % 200 = 1 THEN 'MEDTECH1' END, CASE WHEN i % 200 = 1 THEN {6} END, "
                                     "CASE WHEN i % 200 = 1 THEN 'SPECIMEN HEMOLYSED' END, "
                                     "CASE WHEN i % 200 = 1 AND i % 20000 <> 1 THEN {7} END, "
                                     "CASE WHEN i % 200 = 1 AND i % 20000 <> 1 THEN '1002' END FROM {series}"),
                      {idNumOf(QStringLiteral("(i % %1 + 1)").arg(2LL * m_size.patients)),
                       hospNumOf(QStringLiteral("(i % %1 + 1)").arg(m_size.patients)), padded("EX", QStringLiteral("i % 500"), 4),
                       requested, stationOf(), minutesAfter(requested, QStringLiteral("30")),
                       minutesAfter(requested, QStringLiteral("75"))}));
    step("station logs and requests");
}

// Each list gets a large mass of rows already dealt with and a few still open, chosen by the
// remainder of i, so that a search for open ones has to pass over the rest.
void Generator::alerts()
{
    const qint64 minutes = qint64(m_size.bookingDays) * 24 * 60;
    // A time for row i, spread evenly from the start of the year over the booking days. The lower
    // bound of 1 keeps a zero out of the divisor.
    const auto overYear = [&](qint64 rows) {
        return minutesAfter(QStringLiteral("'2026-01-01 00:00:00'"), QStringLiteral("(i - 1) * %1 / %2").arg(minutes).arg(qMax<qint64>(1, rows)));
    };
    // Both result lists below use this expression, and `patient` is derived from it, so IdNum and
    // HospNum agree within a row.
    const QString admission = fill(QStringLiteral("({1} + 1)"), {spread(2LL * m_size.patients)});
    const QString patient = fill(QStringLiteral("(({1} - 1) % {2} + 1)"), {admission, num(m_size.patients)});
    // Verified results, printed at their station within the hour, all but one in ten thousand.
    const QString verified = overYear(m_size.verifiedResults);
    // Only the multiples of 10,000 stay without PrintedDate and PrintedBy; the two columns test
    // the same condition and must change together.
    insertSeries(m_size.verifiedResults,
                 QStringLiteral("INSERT INTO STATION..tbNurseResultsAutoPrint (RequestNum, IdNum, RevenueID, ItemID, StationID, "
                                "VerifiedDate, VerifiedBy, PrintedDate, PrintedBy)"),
                 fill(QStringLiteral("SELECT i, {1}, CASE WHEN i % 3 = 0 THEN 'XR' ELSE 'LB' END, {2}, {3}, {4}, 'MEDTECH1', "
                                     "CASE WHEN i % 10000 <> 0 THEN {5} END, CASE WHEN i % 10000 <> 0 THEN '1001' END FROM {series}"),
                      {idNumOf(admission), padded("EX", QStringLiteral("i % 500"), 4), stationOf(), verified,
                       minutesAfter(verified, QStringLiteral("40"))}));
    // Panic values, read at their station, all but one in two thousand.
    const QString resulted = overYear(m_size.panicValues);
    // As above, ReadBy and ReadDate are both NULL for every 2,000th row, and otherwise the reading
    // follows the result by ten minutes.
    insertSeries(m_size.panicValues,
                 QStringLiteral("INSERT INTO LABORATORY..tbLBPanicValues (RequestNum, IdNum, HospNum, LabExamID, Result, ResultDate, "
                                "StationID, ReadBy, ReadDate)"),
                 fill(QStringLiteral("SELECT i, {1}, {2}, {3}, '7.9 mg/dL', {4}, {5}, CASE WHEN i % 2000 <> 0 THEN '1001' END, "
                                     "CASE WHEN i % 2000 <> 0 THEN {6} END FROM {series}"),
                      {idNumOf(admission), hospNumOf(patient), padded("LB", QStringLiteral("i % 300"), 3), resulted, stationOf(),
                       minutesAfter(resulted, QStringLiteral("10"))}));
    // The discharge orders of every fourth admission: forwarded for the discharged patients, preliminary
    // or final for one in twenty of those still in the hospital; the operating room cleared one admission
    // in three.
    const QString a = QStringLiteral("(i * 4)");
    // Row i is admission 4 * i, so those still in the hospital are the rows with i a multiple of
    // 500. Row 10,000 is admission 40,000 with S, row 20,000 is admission 80,000 with F; F is
    // tested first because 20,000 is a multiple of 10,000 too. The notice is dated the day before
    // the discharge date that patients() computes.
    insertSeries(2LL * m_size.patients / 4,
                 QStringLiteral("INSERT INTO STATION..TBNURSEDISCHARGENOTICE (IDNUM, HOSPNUM, RECORDSTATUS, NOTICEDATE, USERID)"),
                 fill(QStringLiteral("SELECT {1}, {2}, CASE WHEN i % 20000 = 0 THEN 'F' WHEN i % 10000 = 0 THEN 'S' ELSE 'Y' END, "
                                     "{3}, '2001' FROM {series}"),
                      {idNumOf(a), hospNumOf(fill(QStringLiteral("(({1} - 1) % {2} + 1)"), {a, num(m_size.patients)})),
                       daysAfter("2020-01-03", fill(QStringLiteral("{1} % 2500"), {a}))}));
    // A multiple of 12 is also one of 4, so each cleared admission has a discharge order from the
    // insert above.
    insertSeries(2LL * m_size.patients / 12,
                 QStringLiteral("INSERT INTO STATION..tbNurseDepartmentClearance (IDNum, DepartmentCode, ClearDate, ClearedBy)"),
                 fill(QStringLiteral("SELECT {1}, 'OR', {2}, '1001' FROM {series}"),
                      {idNumOf(QStringLiteral("(i * 12)")), daysAfter("2020-01-03", QStringLiteral("(i * 12) % 2500"))}));
    step("alerts");
}

void Generator::charges()
{
    const qint64 minutes = qint64(m_size.bookingDays) * 24 * 60;
    // The patient and admission numbers go round together, which keeps them matched. Quantity runs
    // from 1 to 3 and Amount from 50 to 999. Two lines in a row share a reference: i = 1 and i = 2
    // both give CS00000001.
    insertSeries(m_size.chargeLines,
                 QStringLiteral("INSERT INTO INVENTORY..tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, "
                                "QuantityIssued, Amount, UserID, LocationID, RevenueID, TransType, PatientType, MovementType)"),
                 QStringLiteral("SELECT %1, %2, %3, %4, %5, 1 + i % 3, 0, 50 + i % 950, '1001', 'OR', "
                                "CASE WHEN i % 2 = 0 THEN 'PH' ELSE 'CS' END, 'CHARGE', 'I', 1 FROM {series}")
                     .arg(hospNumOf(QStringLiteral("((i - 1) % %1 + 1)").arg(m_size.patients)),
                          idNumOf(QStringLiteral("((i - 1) % %1 + 1)").arg(2LL * m_size.patients)), padded("D", QStringLiteral("i % 3000"), 5),
                          minutesAfter(QStringLiteral("'2026-01-01 00:00:00'"),
                                       QStringLiteral("(i - 1) * %1 / %2").arg(minutes).arg(qMax(1, m_size.chargeLines))),
                          padded("CS", QStringLiteral("(i + 1) / 2"), 8)));
    // Every second charge line goes on the bill, with its amount multiplied by the quantity. It
    // follows the insert because it reads the lines back, picking them by the table's own
    // SequenceNumber.
    m_c.execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, ItemID, Refnum, Quantity, Amount) "
                               "SELECT IDNum, TransDate, RevenueID, ItemId, RefNum, Quantity, Amount * Quantity "
                               "FROM INVENTORY..tbInvStockcard WHERE TransType = 'CHARGE' AND SequenceNumber % 2 = 0"));
    step("charge lines");
}

void Generator::results()
{
    // The catalogues the results name, the laboratory's sections as the laboratory spells them, and
    // radiologists among the doctors.
    const char *const sections[8][2] = {{"CHM", "BLOOD CHEMISTRY"}, {"HEM", "HEMATOLOGY"},     {"SER", "SEROLOGY"},
                                        {"HIS", "HISTOPATHOLOGY"},  {"MIC", "MICBIOLOGY"},     {"BB", "BLOOD BANK"},
                                        {"VIR", "VIROLOGY"},        {"CM", "CLINICAL MICROSCOPY"}};
    // Inserted only where the ID is missing, so a section already there keeps its name; the ID is
    // bound twice, once as the value and once for that check.
    for (const auto &section : sections)
        m_c.execute(QStringLiteral("INSERT INTO LABORATORY..tbLabSection (LabSectionID, SectionName) SELECT ?, ? "
                                   "WHERE NOT EXISTS (SELECT 1 FROM LABORATORY..tbLabSection WHERE LabSectionID = ?)"),
                    {QLatin1String(section[0]), QLatin1String(section[1]), QLatin1String(section[0])});
    // Covers the eight section IDs above, with the ELSE standing for remainder 7. Exam GL009 has 9
    // % 8 = 1 and so belongs to HEM.
    const QString sectionOf = QStringLiteral("CASE i % 8 WHEN 0 THEN 'CHM' WHEN 1 THEN 'HEM' WHEN 2 THEN 'SER' WHEN 3 THEN 'HIS' "
                                             "WHEN 4 THEN 'MIC' WHEN 5 THEN 'BB' WHEN 6 THEN 'VIR' ELSE 'CM' END");
    // The exams are GL001 to GL300. The laboratory results pick 1 + i % 300, so this count and
    // that divisor must stay equal.
    insertSeries(300, QStringLiteral("INSERT INTO BUILD_FILE..tbCoLabExam (LabExamID, LabExam, LabSectionID)"),
                 fill(QStringLiteral("SELECT {1}, {2}, {3} FROM {series}"),
                      {padded("GL", QStringLiteral("i"), 3), padded("LABORATORY EXAM ", QStringLiteral("i"), 3), sectionOf}));
    const char *const catalogues[3][4] = {{"tbCoXrayExam", "XrayExamID", "XrayExam", "GX"},
                                          {"tbCoUltraExam", "UltraExamID", "UltraExam", "GU"},
                                          {"tbCoCTExam", "CTExamID", "CTExam", "GC"}};
    // The three catalogues have the same shape and differ only in table, column names and prefix.
    // The radiology results pick 1 + i % 100 from these hundred exams.
    for (const auto &catalogue : catalogues)
        insertSeries(100, fill(QStringLiteral("INSERT INTO BUILD_FILE..{1} ({2}, {3})"),
                               {QLatin1String(catalogue[0]), QLatin1String(catalogue[1]), QLatin1String(catalogue[2])}),
                     fill(QStringLiteral("SELECT {1}, {2} FROM {series}"),
                          {padded(catalogue[3], QStringLiteral("i"), 3), padded("RADIOLOGY EXAM ", QStringLiteral("i"), 3)}));
    // Readers GR01 to GR10, as many as the 1 + i % 10 of the radiology results can name. The even
    // ones have a middle initial, the odd ones NULL.
    insertSeries(10, QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Specialization)"),
                 fill(QStringLiteral("SELECT {1}, {2}, 'RADIOLOGIST', CASE WHEN i % 2 = 0 THEN 'M' END, 'Radiology' FROM {series}"),
                      {padded("GR", QStringLiteral("i"), 2), padded("READER", QStringLiteral("i"), 2)}));

    // Each department's share of the results over the admissions, then the busy admission's; request
    // numbers are the department's letter and the row number. Every third interpretation is RTF.
    const qint64 minutes = qint64(m_size.bookingDays) * 24 * 60;
    // Table, letter of the request numbers, and prefix of the exam codes, which must match the one
    // used for that department's catalogue above.
    const char *const departments[3][3] = {{"tbXRResult", "X", "GX"}, {"tbUlResult", "U", "GU"}, {"tbCTResult", "C", "GC"}};
    // Inserts `rows` results into one department's table. `request` and `admission` are SQL
    // expressions, so the same code serves a spread over all admissions and a single fixed one.
    // The result follows the request by 90 minutes.
    const auto radiology = [&](const char *const department[3], const QString &request, const QString &admission, qint64 rows) {
        const QString done = minutesAfter(QStringLiteral("'2026-01-01 00:00:00'"),
                                          QStringLiteral("(i - 1) * %1 / %2").arg(minutes).arg(qMax<qint64>(1, rows)));
        insertSeries(rows,
                     fill(QStringLiteral("INSERT INTO RADIOLOGY..{1} (Requestnum, IdNum, ItemCode, TransDate, ResultDate, RadCode, "
                                         "XrayNum, ControlNum, Interpretation)"),
                          {QLatin1String(department[0])}),
                     fill(QStringLiteral("SELECT {1}, {2}, {3}, {4}, {5}, {6}, 'FILM', 'CTRL', CASE WHEN i % 3 = 0 THEN "
                                         "'{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 {\\b IMPRESSION:} No acute findings.\\par}' "
                                         "ELSE 'No acute findings. Follow-up as needed.' END FROM {series}"),
                          {request, admission, padded(department[2], QStringLiteral("1 + i % 100"), 3), done,
                           minutesAfter(done, QStringLiteral("90")), padded("GR", QStringLiteral("1 + i % 10"), 2)}));
    };
    // The laboratory results use this expression as well, so result i of each department and of
    // the laboratory falls on the same admission.
    const QString admission = idNumOf(fill(QStringLiteral("({1} + 1)"), {spread(2LL * m_size.patients)}));
    // Quoted here because it goes into the SQL as a literal, in the place where the others pass a
    // computed key.
    const QString busy = u'\'' + busyResultsAdmission() + u'\'';
    // The spread results are divided by three, with any remainder dropped, while the busy
    // admission gets its full number in each department. Its request numbers start above
    // 900,000,000, which keeps them apart from the ordinary ones and still fits nine digits.
    for (const auto &department : departments) {
        radiology(department, padded(department[1], QStringLiteral("i"), 9), admission, m_size.radiologyResults / 3);
        radiology(department, padded(department[1], QStringLiteral("900000000 + i"), 9), busy, busyRadiologyResults);
    }
    // The counterpart for the laboratory. Five results in a row share a Reference: (i + 4) / 5 is
    // 1 for i = 1 to 5 and 2 from i = 6. Every fourth counts as printed by the station.
    const auto laboratory = [&](const QString &request, const QString &admission, qint64 rows) {
        const QString done = minutesAfter(QStringLiteral("'2026-01-01 00:00:00'"),
                                          QStringLiteral("(i - 1) * %1 / %2").arg(minutes).arg(qMax<qint64>(1, rows)));
        insertSeries(rows,
                     QStringLiteral("INSERT INTO LABORATORY..TBLABLOGBOOK (RequestNum, IdNum, LabExamID, Resultdate, Reference, "
                                    "PrintedByStation)"),
                     fill(QStringLiteral("SELECT {1}, {2}, {3}, {4}, {5}, CASE WHEN i % 4 = 0 THEN 'Y' ELSE 'N' END FROM {series}"),
                          {request, admission, padded("GL", QStringLiteral("1 + i % 300"), 3), done,
                           padded("LB", QStringLiteral("(i + 4) / 5"), 8)}));
    };
    laboratory(padded("L", QStringLiteral("i"), 9), admission, m_size.labResults);
    laboratory(padded("L", QStringLiteral("900000000 + i"), 9), busy, busyLabResults);
    step("results");
}

// Building an index once is much cheaper than keeping it up to date row by row.
QStringList Generator::dropIndexes()
{
    // One placeholder for each name; the two lists grow together so that their counts agree.
    QStringList marks;
    db::Params names;
    for (const auto &[database, table] : Tables) {
        marks.append(QStringLiteral("?"));
        names.append(m_c.dialect().objectName(QLatin1String(database), QLatin1String(table)).toLower());
    }
    const QString in = marks.join(u',');
    // Indexes that belong to a constraint are left alone, since neither engine lets them be
    // dropped by themselves. PostgreSQL names those of primary keys with pkey at the end by
    // default; SQLite keeps no SQL text for the ones it made itself, and such an index could not
    // be built again from here either.
    db::ResultSet rs =
        m_pg ? m_c.query(QStringLiteral("SELECT schemaname || '.' || indexname, indexdef FROM pg_indexes "
                                        "WHERE lower(schemaname || '.' || tablename) IN (%1) AND indexname NOT LIKE '%pkey'")
                             .arg(in),
                         names)
             : m_c.query(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
                                        "AND lower(tbl_name) IN (%1)")
                             .arg(in),
                         names);
    // The names and definitions are all read before the first DROP, so that the catalogue does not
    // change while it is being read.
    QStringList drop, definitions;
    while (rs.next()) {
        drop.append(rs.text(0));
        definitions.append(rs.text(1));
    }
    for (const QString &name : std::as_const(drop))
        m_c.executeScript(QStringLiteral("DROP INDEX ") + name);
    return definitions;
}

} // namespace

// The defaults of HospitalSize are taken as those for a million patients and scaled in proportion;
// 250,000 patients get a quarter of each. The rooms and the booking figures are not scaled, so the
// schedule is as full in a small hospital as in a large one. Fractions are cut off, and a count
// that falls to 0 makes insertSeries() skip its table.
HospitalSize HospitalSize::ofPatients(int patients)
{
    HospitalSize size;
    const double scale = patients / 1e6;
    size.patients = patients;
    size.stationLogs = int(size.stationLogs * scale);
    size.requests = int(size.requests * scale);
    size.chargeLines = int(size.chargeLines * scale);
    size.outPatients = int(size.outPatients * scale);
    size.verifiedResults = int(size.verifiedResults * scale);
    size.panicValues = int(size.panicValues * scale);
    size.radiologyResults = int(size.radiologyResults * scale);
    size.labResults = int(size.labResults * scale);
    return size;
}

// Deletes the user before inserting, so it can be called again for the same code with other
// rights. Any rights the user had before are lost.
void addStationUser(db::Connection &c, const QString &userCode, const QString &rights)
{
    // One transaction, so that the user is not left deleted or without rights halfway through.
    db::Transaction tx(c);
    c.execute(QStringLiteral("DELETE FROM PASSWORD..tbpasswordmain WHERE EmployeeID = ?"), {userCode});
    c.execute(QStringLiteral("DELETE FROM STATION..tbNurseUserRights WHERE EmployeeID = ?"), {userCode});
    c.execute(QStringLiteral("INSERT INTO PASSWORD..tbpasswordmain (EmployeeID, LastName, FirstName, originaldepartment) "
                             "VALUES (?, 'BENCH', 'NURSE', '29')"),
              {userCode});
    c.execute(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES (?, ?)"), {userCode, rights});
    tx.commit();
}

// The order and the number of codes matter: stationOf() picks by position and divides by the size,
// so adding or moving one changes the station of generated rows.
const QStringList &stationCodes()
{
    static const QStringList codes = {QStringLiteral("OR"), QStringLiteral("DR"), QStringLiteral("2F"), QStringLiteral("3F"),
                                      QStringLiteral("4F"), QStringLiteral("5F"), QStringLiteral("ICU"), QStringLiteral("NICU"),
                                      QStringLiteral("ER"), QStringLiteral("CVOR")};
    return codes;
}

// The same spelling as the generator's hospNumOf(): patient 42 is H0000042.
QString hospNum(int patient)
{
    return QStringLiteral("H%1").arg(patient, 7, 10, QLatin1Char('0'));
}

QString busyResultsAdmission()
{
    // An admission number outside the generated ones, so that its results are its own.
    return QStringLiteral("R00000001");
}

// The same spelling as idNumOf(), one digit longer than a patient's number: admission 42 is
// A00000042.
QString idNum(int admission)
{
    return QStringLiteral("A%1").arg(admission, 8, 10, QLatin1Char('0'));
}

void generateHospital(db::Connection &c, const HospitalSize &size)
{
    // Building the indexes and statistics of a million patients on a busy machine may take longer than
    // a workstation's statement may.
    const int timeout = c.commandTimeout();
    c.setCommandTimeout(0);
    // Puts the caller's timeout back on every way out, an exception included.
    const auto restore = qScopeGuard([&] { c.setCommandTimeout(timeout); });
    Generator g(c, size);
    // Done before the transaction begins, so the indexes are already gone when the first row goes
    // in.
    const QStringList indexes = g.dropIndexes();
    {
        // All tables are filled in one transaction, which spares a commit for each statement and
        // leaves no half-filled hospital if one of them fails.
        db::Transaction tx(c);
        g.patients();
        g.chartRows();
        g.rooms();
        g.stationRows();
        g.alerts();
        g.charges();
        g.results();
        tx.commit();
    }
    // Only after the commit, when the tables have all their rows and each index is built in one
    // go.
    for (const QString &index : indexes)
        c.executeScript(index);
    // After the indexes, so that the planner's statistics cover them and the full tables.
    c.executeScript(QStringLiteral("ANALYZE"));
    // The clock was last restarted at the end of results(), so this time includes the commit too.
    g.step("indexes and statistics");
}

} // namespace bench

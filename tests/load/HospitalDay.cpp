/*
 * Drives a workstation through simulated hospital days on the demo data and then compares what it
 * was told with what the database holds. A call to round() picks an admission, runs the saves in a
 * fixed order through the caller's timed wrapper, and passes the number a save returns on to the
 * step that returns or revokes it. Results reported as done go through keep() into one JSON object
 * of lists, each entry tagged with its admission. checkHospitalDay() reads those lists back by the
 * same names and counts rows for them, so a list name, key or line count changed in one must
 * change in the other. addWorkstationAdmissions() and stockTheDay() have to run before the first
 * round, since the rounds use the admissions and the stock they set up.
 */
#include "HospitalDay.h"

#include "ScreenRights.h"

#include "CaseRateOrderSave.h"
#include "CashAssessmentList.h"
#include "CashAssessmentSave.h"
#include "ChargeSlipCounter.h"
#include "ChargeSlipSave.h"
#include "Connection.h"
#include "DbError.h"
#include "DischargeNotice.h"
#include "ReturnPosting.h"
#include "RevokeCharges.h"
#include "ScreenRights.h"
#include "SendRequests.h"
#include "TranscriptionSave.h"
#include "Transaction.h"
#include "WardRequestSave.h"
#include "request_status_queries.h"

#include <QHash>
#include <QJsonArray>
#include <QLocale>

namespace load {

// These are the strings round() passes to timed(), in the order it runs them. A kind added there
// needs its entry here under exactly the same spelling.
const QStringList DayKinds = {QStringLiteral("order"),          QStringLiteral("request revoke"),
                              QStringLiteral("cash assessment"), QStringLiteral("clinical assessment"),
                              QStringLiteral("assessment revoke"), QStringLiteral("pharmacy request"),
                              QStringLiteral("supply request"),  QStringLiteral("posting"),
                              QStringLiteral("return"),          QStringLiteral("charge revoke"),
                              QStringLiteral("transcription"),   QStringLiteral("late charges"),
                              QStringLiteral("discharge notice"), QStringLiteral("notice revoke"),
                              QStringLiteral("case-rate order"), QStringLiteral("case-rate revoke")};

namespace {

// What the day posts: two laboratory exams and an X-ray, a medicine of the pharmacy (location 20) and a
// supply of central supply, all of the demo hospital.
const QString Medicine = QStringLiteral("10001");
// Requested from central supply but never put on a charge slip here, so stockTheDay() does not
// stock it.
const QString Supply = QStringLiteral("50002");
// Serves both as the room of the admissions created and as the room the slips, returns and
// revocations name, so the two agree.
const QString Room = QStringLiteral("201");

// Each workstation works on admissions of its own, one after the other, as a nurse goes from patient to
// patient; each keeps the few records of a day.
constexpr int AdmissionsPerWorkstation = 20;

// Builds the admission number from fixed-width parts, so that workstation and admission cannot run
// into each other: workstation 3, admission 7 gives 97, 003 and 07, that is 9700307. The setup,
// the rounds and the check all derive numbers through this one function, which is how they meet on
// the same rows.
QString admissionOf(int workstation, int admission)
{
    return QStringLiteral("97%1%2").arg(workstation, 3, 10, QLatin1Char('0')).arg(admission, 2, 10, QLatin1Char('0'));
}

// Formats a time as text on a twelve-hour clock, so 14:05:09 on 1 December 2026 becomes 12/01/2026
// 02:05:09 PM. The C locale keeps the AM and PM text the same whatever the language of the machine
// running the load.
QString stationDate(const QDateTime &t)
{
    return QLocale::c().toString(t, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
}

// Fills one examination of quantity 1; the amount stays text, as the order takes it.
orders::OrderLine orderLine(const char *dept, const char *code, const char *amount)
{
    orders::OrderLine l;
    l.Dept = QString::fromLatin1(dept);
    l.Code = QString::fromLatin1(code);
    l.Description = QStringLiteral("Exam ") + l.Code;
    l.Qty = QStringLiteral("1");
    l.Amount = QString::fromLatin1(amount);
    l.Stat = QStringLiteral("N");
    // Section and specimen belong to laboratory lines alone: LB009 gets CHM and BLD, while XR005
    // leaves both empty.
    l.Section = l.Dept == u"LB" ? QStringLiteral("CHM") : QString();
    l.Specimen = l.Dept == u"LB" ? QStringLiteral("BLD") : QString();
    l.AMPickUp = QStringLiteral("0");
    return l;
}

// Builds a line for either an assessment or a charge slip. The default empty location suits
// services; the medicine passes its stock location.
charges::ChargeLine chargeLine(const QString &dept, const QString &item, const QString &quantity, const QString &amount,
                               const QString &location = {})
{
    charges::ChargeLine l;
    l.DeptCode = dept;
    l.ItemCode = item;
    l.Description = QStringLiteral("Item ") + item;
    l.Quantity = quantity;
    l.UnitPrice = amount;
    l.Amount = amount;
    l.LocationID = location;
    // The location also decides the dosage: the medicine at location 20 gets Q8, a service without
    // a location gets none.
    l.DosageID = location.isEmpty() ? QString() : QStringLiteral("Q8");
    return l;
}

// The amount is for the whole line and not for one unit: at 3.25 each, a quantity of 2 is passed
// with 6.50 and a quantity of 3 with 9.75.
ward_requests::WardRequestLine requestLine(const QString &code, const QString &quantity, const QString &amount)
{
    // The values are matched to the fields by position, so their order has to follow the
    // declaration of WardRequestLine.
    return {code, QStringLiteral("Item ") + code, QStringLiteral("Q8"), quantity, amount, QStringLiteral("LOAD"),
            QStringLiteral("0"), QStringLiteral("N")};
}

// Keeps request numbers as JSON strings. The check reads them with toString() before converting to
// an integer, and a JSON number would come back from that as empty text.
QJsonArray texts(const QStringList &list)
{
    QJsonArray a;
    for (const QString &s : list)
        a.append(s);
    return a;
}

} // namespace

// Holds the connection by reference, so it must outlive this object. The workstation number counts
// from zero and must be below the count given to addWorkstationAdmissions(), or the rounds would
// name admissions that were not created there.
HospitalDay::HospitalDay(db::Connection &connection, int workstation, const QString &user)
    : m_c(connection)
    , m_number(workstation)
    , m_user(user)
{
}

// Takes the admission from m_idNum, so it has to be called within the round the save belongs to. A
// later round moves m_idNum on and the entry would be filed under another patient.
void HospitalDay::keep(const char *list, QJsonObject told)
{
    told.insert(QStringLiteral("id"), m_idNum);
    // toArray() hands out a copy, and an empty array when the list does not exist yet. The first
    // entry therefore needs no setup, but the grown array must be inserted again or the entry is
    // lost.
    QJsonArray a = m_told.value(QLatin1String(list)).toArray();
    a.append(told);
    m_told.insert(QLatin1String(list), a);
}

// Returns a copy as of now; rounds run afterwards do not show in it.
QJsonObject HospitalDay::told() const
{
    return m_told;
}

// Runs the steps one after another, with a follow-up step depending on a variable its predecessor
// fills. Those variables start empty or false and are set after success, so when a save fails and
// timed() returns normally, its revocation or return is skipped and the unrelated steps still run.
// The lambdas capture locals by reference, so timed() must run the work before it returns.
void HospitalDay::round(const TimedAction &timed)
{
    // The counter wraps over the admissions: rounds 0 to 19 use admissions 00 to 19, and round 20
    // comes back to 00. An admission can thus collect several rounds of records, which the check
    // allows for by looking up numbers and by summing revocations.
    m_idNum = admissionOf(m_number, m_round++ % AdmissionsPerWorkstation);
    m_hospNum = QStringLiteral("H") + m_idNum;

    // Orders charged directly by the laboratory and X-ray, and one of their requests revoked.
    QStringList requests;
    // Nothing is recorded unless the commit is confirmed, because the check treats every recorded
    // entry as a row that must exist.
    timed("order", [&] {
        orders::OrderSend send;
        send.HospNum = m_hospNum;
        send.IdNum = m_idNum;
        send.InOut = QStringLiteral("I");
        send.StationCode = QStringLiteral("OR");
        send.ValidatedUserID = m_user;
        send.SignedInUserID = m_user;
        send.RequestingDoctorCode = QStringLiteral("D001");
        send.RequestingDoctorName = QStringLiteral("Castillo, Jose");
        send.TransplantID = QStringLiteral("0");
        send.DialysisID = QStringLiteral("0");
        send.Charging = {true, true, false, false, false};
        send.Lines = {orderLine("LB", "LB009", "250.00"), orderLine("LB", "LB010", "400.00"), orderLine("XR", "XR005", "900.00")};
        const orders::SentRequests sent = orders::Send_Requests(m_c, send);
        if (sent.Commit.outcome != db::CommitOutcome::Committed)
            return;
        requests = sent.RequestNums;
        keep("orders", QJsonObject{{QStringLiteral("requests"), texts(sent.RequestNums)},
                                   {QStringLiteral("reference"), sent.LabReferenceNum}});
    });
    if (!requests.isEmpty())
        timed("request revoke", [&] {
            // Revokes the last request number of the order, and records it only when the call
            // reports that it did so. The order itself stays on record, since its check counts
            // rows whatever their status.
            if (orders::revokeRequest(m_c, requests.last(), m_user, m_user, QStringLiteral("LOAD"), std::nullopt))
                keep("revokedRequests", {{QStringLiteral("request"), requests.last()}});
        });

    // A cash assessment and a clinical one; a line of the cash one revoked.
    const auto assessment = [&](bool clinical) {
        // The time comes from the server and is read inside the timed work, so this query counts
        // towards the action's time.
        const QDateTime now = m_c.serverNow();
        assessments::CashAssessmentSave save;
        save.HospNum = m_hospNum;
        save.IdNum = m_idNum;
        save.PatientName = QStringLiteral("LOAD, WORKSTATION");
        save.ValidatedUserID = m_user;
        save.RequestingDoctorCode = QStringLiteral("D001");
        save.RequestingDoctorName = QStringLiteral("Castillo, Jose");
        save.ServerDate = now;
        save.Shape = assessments::cashAssessmentShape(QString(), false, QString());
        save.WithRemarks = clinical;
        // The cash assessment carries the user's signed-in right and the clinical one carries
        // remarks instead; everything else in the two saves is the same.
        if (!clinical)
            save.SignedIn = core::SignedInRight{m_user, core::rights::CashAssessmentEntry};
        save.Lines = {chargeLine(QStringLiteral("LB"), QStringLiteral("LB009"), QStringLiteral("1"), QStringLiteral("250")),
                      chargeLine(QStringLiteral("XR"), QStringLiteral("XR005"), QStringLiteral("2"), QStringLiteral("1800"))};
        const std::optional<assessments::SavedCashAssessment> saved = assessments::saveCashAssessment(m_c, save);
        if (!saved || saved->Commit.outcome != db::CommitOutcome::Committed)
            return QString();
        // The 2 is the number of lines filled in above. The check expects exactly that many rows
        // under the assessment number, so a line added to the save must raise it.
        keep("assessments", QJsonObject{{QStringLiteral("number"), saved->AssessmentNumber}, {QStringLiteral("lines"), 2}});
        return saved->AssessmentNumber;
    };
    QString cash;
    // The cash number is kept for the revocation below. The clinical number is dropped here, yet
    // its assessment has already been recorded for the check.
    timed("cash assessment", [&] { cash = assessment(false); });
    timed("clinical assessment", [&] { assessment(true); });
    if (!cash.isEmpty())
        timed("assessment revoke", [&] {
            const QDateTime now = m_c.serverNow();
            assessments::AssessmentRevocation r;
            r.IdNum = m_idNum;
            // The save returns the number of the whole assessment, while the revocation needs the
            // ID of a single line, so the X-ray line is looked up by number and item. That same ID
            // is what the check later searches for.
            r.Reference = m_c.scalar(QStringLiteral("SELECT AssessmentID FROM BILLING..tbCashAssessment WHERE Refnum = ? AND ItemID = ?"),
                                     {cash, QStringLiteral("XR005")})
                              .toString();
            r.UserID = m_user;
            r.Remarks = QStringLiteral("LOAD");
            r.DeptCode = QStringLiteral("XR");
            r.ItemCode = QStringLiteral("XR005");
            r.AssessmentNumber = cash;
            r.Owner = {m_hospNum, m_idNum, QStringLiteral("LOAD, WORKSTATION")};
            r.ServerDate = now;
            const assessments::RevocationResult result = assessments::revokeAssessmentLine(m_c, r);
            // A revocation can be turned down through RefusedStatus without an exception, so both
            // the status and the commit are tested before it is recorded as done.
            if (result.RefusedStatus.isEmpty() && result.Commit.outcome == db::CommitOutcome::Committed)
                keep("revokedAssessmentLines", {{QStringLiteral("line"), r.Reference}});
        });

    // The pharmacy's and central supply's requests.
    const auto wardRequest = [&](const QString &revenue, const QString &item) {
        ward_requests::WardRequestSave save;
        save.HospNum = m_hospNum;
        save.IdNum = m_idNum;
        save.InOut = QStringLiteral("I");
        save.RevenueID = revenue;
        save.RequestingDoctorCode = QStringLiteral("D001");
        save.RequestingDoctorName = QStringLiteral("Castillo, Jose");
        save.ValidatedUserID = m_user;
        save.SignedInUserID = m_user;
        save.StationCode = QStringLiteral("OR");
        // Two lines of the same item with different quantities, so one send has to cope with a
        // repeated item.
        save.Lines = {requestLine(item, QStringLiteral("2"), QStringLiteral("6.50")),
                      requestLine(item, QStringLiteral("1"), QStringLiteral("3.25"))};
        const ward_requests::SentWardRequests sent = ward_requests::SendWardRequests(m_c, save);
        if (sent.Commit.outcome == db::CommitOutcome::Committed)
            keep("wardRequests", QJsonObject{{QStringLiteral("revenue"), revenue}, {QStringLiteral("requests"), texts(sent.RequestNums)}});
    };
    timed("pharmacy request", [&] { wardRequest(QStringLiteral("PH"), Medicine); });
    timed("supply request", [&] { wardRequest(QStringLiteral("CS"), Supply); });

    // A charge slip of a medicine and a laboratory service; the medicine partly returned under a credit
    // memo, the service revoked.
    const auto slipSave = [&](bool lateCharges) {
        const QDateTime now = m_c.serverNow();
        charges::ChargeSlipSave save;
        save.HospNum = m_hospNum;
        save.IdNum = m_idNum;
        save.Room = Room;
        save.ChargingStation = QStringLiteral("OR");
        save.InOut = QStringLiteral("I");
        save.ValidatedUserID = m_user;
        save.ServerDate = now;
        save.Shape = charges::chargeSlipShape(QString(), false, QString(), m_idNum);
        save.ClearsLateCharges = lateCharges;
        if (lateCharges)
            save.SignedIn = core::SignedInRight{m_user, core::rights::ReceivableEntry};
        // The medicine draws on location 20, the one stockTheDay() fills; changing the location
        // here means changing it there as well.
        save.Lines = {chargeLine(QStringLiteral("PH"), Medicine, QStringLiteral("2"), QStringLiteral("6.50"), QStringLiteral("20")),
                      chargeLine(QStringLiteral("LB"), QStringLiteral("LB010"), QStringLiteral("1"), QStringLiteral("400"))};
        const std::optional<charges::SavedChargeSlip> saved = charges::saveChargeSlip(m_c, save);
        if (!saved || saved->Commit.outcome != db::CommitOutcome::Committed)
            return QString();
        keep("slips", {{QStringLiteral("slip"), saved->SlipNumber}});
        return saved->SlipNumber;
    };
    QString slip;
    timed("posting", [&] { slip = slipSave(false); });
    // The return and the revocation both need a real slip number. They touch different lines of
    // it, the medicine and the laboratory service, so neither depends on the other having
    // succeeded.
    if (!slip.isEmpty()) {
        timed("return", [&] {
            ward_requests::ReturnRun run;
            run.HospNum = m_hospNum;
            run.IdNum = m_idNum;
            run.Doctor = QStringLiteral("D001");
            run.RoomID = Room;
            run.ValidatedUserID = m_user;
            run.SignedIn = {m_user, ward_requests::requestingRight(QStringLiteral("PH"))};
            run.StationCode = QStringLiteral("OR");
            // Returns 1 of the 2 units posted, at 3.25, half of the 6.50 charged for the line.
            run.lines = {{slip, Medicine, QStringLiteral("Item ") + Medicine, QStringLiteral("2"), QStringLiteral("1"),
                          QStringLiteral("3.25")}};
            const QString memo = ward_requests::PostReturnedItems(m_c, run);
            // The memo is stored together with its slip, since the check looks for a stock card
            // row that names both.
            keep("memos", QJsonObject{{QStringLiteral("memo"), memo}, {QStringLiteral("slip"), slip}});
        });
        timed("charge revoke", [&] {
            const QDateTime now = m_c.serverNow();
            charges::LineRevocation r;
            // A reference into r, so filling the record fills the revocation that is passed on
            // below.
            charges::ChargeRevocation &record = r.Record;
            record.HospNum = m_hospNum;
            record.IDNum = m_idNum;
            // Item, amount and quantity repeat the laboratory line of the slip saved above; a
            // change to that line has to be made here too.
            record.ItemID = QStringLiteral("LB010");
            record.Amount = QStringLiteral("400");
            record.Quantity = QStringLiteral("1");
            record.TransDate = stationDate(now);
            record.RevenueID = QStringLiteral("LB");
            record.UserID = m_user;
            record.PatientType = QStringLiteral("I");
            record.RoomID = Room;
            record.ChargeSlip = slip;
            record.Remarks = QStringLiteral("LOAD");
            r.StockRoom = Room;
            if (charges::revokeChargeLine(m_c, r) == charges::RevocationOutcome::Revoked)
                keep("revokedSlips", {{QStringLiteral("slip"), slip}});
        });
    }

    timed("transcription", [&] {
        ward_requests::TranscriptionSave save;
        save.HospNum = m_hospNum;
        save.IdNum = m_idNum;
        save.InOut = QStringLiteral("I");
        save.AttendingDoctorCode = QStringLiteral("D001");
        save.EmployeeCode = m_user;
        save.StationCode = QStringLiteral("OR");
        save.Room = Room;
        save.Lines = {requestLine(Medicine, QStringLiteral("3"), QStringLiteral("9.75")),
                      requestLine(QStringLiteral("10003"), QStringLiteral("1"), QStringLiteral("234"))};
        const ward_requests::SavedTranscription saved = ward_requests::SaveTranscriptionNotes(m_c, save);
        // As with the assessments, the recorded line count must equal the number of lines in the
        // save.
        if (saved.Commit.outcome == db::CommitOutcome::Committed)
            keep("transcriptions", QJsonObject{{QStringLiteral("number"), saved.Number}, {QStringLiteral("lines"), 2}});
    });
    // The slip number is not needed here, as this slip is neither returned nor revoked. slipSave()
    // has still recorded it, so it is checked like the first one.
    timed("late charges", [&] { slipSave(true); });

    // The plain discharge notice, sent and revoked by billing; then the case-rate order, saved and
    // revoked with its fees and diagnoses.
    const auto noticeOf = [&] {
        const QDateTime now = m_c.serverNow();
        discharge::DischargeOrder notice;
        notice.IdNum = m_idNum;
        notice.UserID = m_user;
        notice.SignedInUserID = m_user;
        notice.ServerDate = now;
        notice.Ordered = now;
        notice.BillUpTo = now.date();
        notice.Operation = now;
        notice.FinalDiagnosis = QStringLiteral("Acute appendicitis");
        notice.MedicalFees = QStringLiteral("Castillo 5,000");
        notice.Remarks = QStringLiteral("LOAD");
        notice.RecordStatus = QStringLiteral("S");
        notice.PatientName = QStringLiteral("LOAD, WORKSTATION");
        notice.InOut = QStringLiteral("I");
        return notice;
    };
    bool sent = false;
    timed("discharge notice", [&] {
        const discharge::DischargeOrder notice = noticeOf();
        // The transaction is opened and committed here around the send. The flag is set after
        // commit() returns, so an exception on the way leaves it false and no revocation is
        // attempted.
        db::Transaction tx(m_c);
        discharge::sendDischargeNotice(m_c, notice);
        tx.commit();
        sent = true;
    });
    // A revocation whose commit went unanswered may stand or not; the check allows for it.
    const auto revoking = [&](const std::function<void()> &revoke) {
        try {
            revoke();
        } catch (const db::DbError &e) {
            // Other database errors are not recorded, while a lost connection leaves the result
            // open and gets an entry of its own. The exception is thrown on in either case, so
            // timed() still sees the failure and the entry for a completed revocation is not
            // reached.
            if (e.kind() == db::ErrorKind::LostConnection)
                keep("unsureRevokedNotices", {});
            throw;
        }
        keep("revokedNotices", {});
    };
    if (sent)
        timed("notice revoke", [&] {
            revoking([&] { discharge::revokeDischargeNotice(m_c, m_idNum, m_user, m_user, QStringLiteral("LOAD")); });
        });
    // Set after the save returns, so a throwing save also skips the revocation that follows.
    bool saved = false;
    timed("case-rate order", [&] {
        case_rate::CaseRateOrder order;
        order.notice = noticeOf();
        order.notice.Procedures = QStringLiteral("Appendectomy(44950)");
        order.fees = case_rate::FeeGrids{{{QStringLiteral("D001"), QStringLiteral("Castillo, Jose"), QStringLiteral("5,000"), {}, 1}},
                                         {},
                                         {},
                                         false,
                                         false};
        order.diagnoses = QList<case_rate::DiagnosisLine>{
            {QStringLiteral("K35.8"), QStringLiteral("44950"), QStringLiteral("Acute appendicitis"), QStringLiteral("Appendectomy"),
             QStringLiteral("1")}};
        case_rate::saveCaseRateOrder(m_c, order);
        saved = true;
    });
    if (saved)
        timed("case-rate revoke", [&] {
            revoking([&] { case_rate::revokeCaseRateOrder(m_c, {m_idNum, m_user, m_user, QStringLiteral("LOAD"), true, true}); });
        });
}

// Creates the admissions for workstations 0 up to one less than the count, 20 for each: 3
// workstations make 60 admissions and 180 inserted rows. It does not look for existing rows, so it
// expects a database where these numbers are still unused.
void addWorkstationAdmissions(db::Connection &c, int workstations)
{
    // One transaction spans all the inserts, so the admissions become permanent together at the
    // commit at the end.
    db::Transaction tx(c);
    for (int w = 0; w < workstations; ++w) {
        for (int a = 0; a < AdmissionsPerWorkstation; ++a) {
            const QString idNum = admissionOf(w, a);
            const QString hospNum = QStringLiteral("H") + idNum;
            c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES (?, 'LOAD', ?)"),
                      {hospNum, QStringLiteral("WORKSTATION %1").arg(w)});
            c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, RoomID, AccountNum) "
                                     "VALUES (?, ?, '2026-12-01 08:00:00', ?, ?)"),
                      {idNum, hospNum, Room, hospNum});
            c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, transplantID, dialysisID) VALUES (?, '0', '0')"),
                      {idNum});
        }
    }
    tx.commit();
}

// This updates an existing stock row and does not create one; the item must already be listed at
// location 20 for it to have an effect.
void stockTheDay(db::Connection &c)
{
    c.execute(QStringLiteral("UPDATE INVENTORY..tbInvent SET OnHand = 100000000 WHERE ItemID = ? AND LocationID = '20'"), {Medicine});
}

// Expects the object of workstation w at position w of the list, because the admissions for the
// revocation check are derived from that position. It appends to both result lists without
// clearing them, so they may already hold entries.
void checkHospitalDay(db::Connection &c, const QList<QJsonObject> &told, QStringList &duplicates, QStringList &lost)
{
    // Shared by all workstations, since a number given out twice would mostly show between two of
    // them. The kind is part of the key, so assessment 100 and charge slip 100 do not clash.
    QHash<QString, int> numbers; // "kind number": times told
    const auto drawn = [&](const QString &kind, const QString &number) {
        // An empty number is passed over. Comparing with exactly 2 reports a number once, at its
        // second appearance, even if it turns up a third time.
        if (!number.isEmpty() && ++numbers[kind + u' ' + number] == 2)
            duplicates.append(QStringLiteral("%1 %2 given to two saves").arg(kind, number));
    };
    const auto count = [&](const QString &sql, const db::Params &params) {
        return db::value::integer(c.scalar(sql, params));
    };
    // Any difference is a mismatch, so surplus rows land in the lost list as well as missing ones:
    // 3 rows where 2 were told reads as "3 rows of 2".
    const auto expect = [&](int found, int wanted, const QString &what) {
        if (found != wanted)
            lost.append(QStringLiteral("%1: %2 rows of %3").arg(what).arg(found).arg(wanted));
    };
    // A list that was never written reads as empty, so a kind that had no success at a workstation
    // is simply not checked there.
    const auto entries = [&](const QJsonObject &t, const char *list) {
        QList<QJsonObject> all;
        for (const QJsonValue &v : t.value(QLatin1String(list)).toArray())
            all.append(v.toObject());
        return all;
    };
    const auto text = [](const QJsonObject &o, const char *key) { return o.value(QLatin1String(key)).toString(); };
    for (int w = 0; w < told.size(); ++w) {
        const QJsonObject &t = told.at(w);
        for (const QJsonObject &o : entries(t, "orders")) {
            const QJsonArray requests = o.value(QLatin1String("requests")).toArray();
            const QString reference = text(o, "reference");
            drawn(QStringLiteral("laboratory charge reference"), reference);
            int found = 0;
            for (const QJsonValue &r : requests)
                found += count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile WHERE RequestNum = ? "
                                              "AND IdNum = ? AND (RevenueID <> 'LB' OR ChargeRefNum = ?)"),
                               {r.toString().toLongLong(), text(o, "id"), reference});
            expect(found, int(requests.size()), QStringLiteral("order of workstation %1 under %2").arg(w).arg(reference));
        }
        for (const QJsonObject &o : entries(t, "revokedRequests"))
            expect(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile WHERE RequestNum = ? AND RecordStatus = 'R'"),
                         {text(o, "request").toLongLong()}),
                   1, QStringLiteral("revoked request %1").arg(text(o, "request")));
        for (const QJsonObject &o : entries(t, "assessments")) {
            const QString number = text(o, "number");
            drawn(QStringLiteral("assessment"), number);
            // Revoked lines are counted too, so the total stays at the 2 lines saved after the
            // X-ray line has been revoked.
            expect(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbCashAssessment WHERE Refnum = ? AND IDNum = ?"),
                         {number, text(o, "id")}),
                   o.value(QLatin1String("lines")).toInt(), QStringLiteral("assessment %1").arg(number));
        }
        for (const QJsonObject &o : entries(t, "revokedAssessmentLines"))
            expect(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbCashAssessment WHERE AssessmentID = ? AND IDNum = ? "
                                        "AND RevokeDate IS NOT NULL"),
                         {text(o, "line").toLongLong(), text(o, "id")}),
                   1, QStringLiteral("revoked assessment line %1").arg(text(o, "line")));
        for (const QJsonObject &o : entries(t, "wardRequests")) {
            const QJsonArray requests = o.value(QLatin1String("requests")).toArray();
            int found = 0;
            for (const QJsonValue &r : requests)
                found += count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile WHERE RequestNum = ? "
                                              "AND IdNum = ? AND RevenueID = ?"),
                               {r.toString().toLongLong(), text(o, "id"), text(o, "revenue")});
            expect(found, int(requests.size()), QStringLiteral("ward request of workstation %1").arg(w));
        }
        // A slip posts its service in the log book and its medicine on the stock card; a return or a
        // revocation adds its own rows beside them.
        for (const QJsonObject &o : entries(t, "slips")) {
            const QString slip = text(o, "slip");
            drawn(QStringLiteral("charge slip"), slip);
            // The service gives one row with a positive quantity and the medicine one without a
            // credit memo, 1 + 1 = 2. Without these two conditions, the negative row of a
            // revocation or the memo row of a return would push the sum above 2.
            expect(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseLogBook WHERE Refnum = ? AND IDNum = ? AND Quantity > 0"),
                         {slip, text(o, "id")})
                       + count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockcard WHERE RefNum = ? AND IDNum = ? "
                                              "AND COALESCE(CreditMemoNum, '') = ''"),
                               {slip, text(o, "id")}),
                   2, QStringLiteral("charge slip %1").arg(slip));
        }
        for (const QJsonObject &o : entries(t, "revokedSlips"))
            expect(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseLogBook WHERE Refnum = ? AND IDNum = ? AND Quantity < 0"),
                         {text(o, "slip"), text(o, "id")}),
                   1, QStringLiteral("revoked line of charge slip %1").arg(text(o, "slip")));
        for (const QJsonObject &o : entries(t, "memos"))
            expect(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockcard WHERE CreditMemoNum = ? AND RefNum = ? AND IDNum = ?"),
                         {text(o, "memo"), text(o, "slip"), text(o, "id")}),
                   1, QStringLiteral("return under credit memo %1").arg(text(o, "memo")));
        for (const QJsonObject &o : entries(t, "transcriptions")) {
            const QString number = text(o, "number");
            drawn(QStringLiteral("transcription"), number);
            expect(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseTranscription WHERE AssessNum = ? AND IdNum = ?"),
                         {number, text(o, "id")}),
                   o.value(QLatin1String("lines")).toInt(), QStringLiteral("transcription %1").arg(number));
        }
        // Revocations have no number of their own here, so they are compared as totals for an
        // admission over all its rounds.
        QHash<QString, int> revocations, unsure; // by admission
        // Every admission starts at zero so that one without any recorded revocation is still
        // checked; a row found for it is then a mismatch.
        for (int a = 0; a < AdmissionsPerWorkstation; ++a)
            revocations.insert(admissionOf(w, a), 0);
        for (const QJsonObject &o : entries(t, "revokedNotices"))
            ++revocations[text(o, "id")];
        for (const QJsonObject &o : entries(t, "unsureRevokedNotices"))
            ++unsure[text(o, "id")];
        for (auto it = revocations.cbegin(); it != revocations.cend(); ++it) {
            // Counts all revocation rows of the admission, whenever they were made, so the table
            // must hold none for it before the day starts. With 2 told done and 1 unsure, 2 or 3
            // rows pass, while 1 or 4 are reported.
            const int found = count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillHBPSRevocation WHERE IDNUM = ?"), {it.key()});
            // Every revocation told done stands; one whose outcome was unknown may stand too.
            if (found < it.value() || found > it.value() + unsure.value(it.key()))
                lost.append(QStringLiteral("discharge order revocations of admission %1: %2 rows of %3 (%4 unsure)")
                                .arg(it.key())
                                .arg(found)
                                .arg(it.value())
                                .arg(unsure.value(it.key())));
        }
    }
}

} // namespace load

/*
 * Stores, sends and revokes a discharge order, and builds the fee, diagnosis and operation texts
 * that its notice carries. A save deletes what was stored for the admission and inserts the given
 * lists afresh, so an optional list that is unset leaves its stored rows alone while an empty one
 * clears them. The writes run inside a serializable transaction that may be repeated from its
 * start after a conflict. The save and the revoke end in commitLookingUp, which turns a commit
 * without an answer into a definite result or an error.
 */
#include "CaseRateOrderSave.h"

#include "CommitOutcome.h"
#include "Connection.h"
#include "ScreenRights.h"
#include "StationLog.h"
#include "Transaction.h"
#include "fee_queries.h"

#include <QLocale>

namespace case_rate {

namespace {

const QString LineBreak = QStringLiteral("\r\n");

// An empty cell is stored as the empty text, not as Null.
QString given(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// Turns the amount as shown into a number: "1,250.50" becomes 1250.5. Text that is no number, an
// empty cell included, gives an invalid QVariant instead of 0, so a missing fee stays distinct
// from a fee of zero.
QVariant feeValue(const QString &amount)
{
    QString plain = amount.trimmed();
    plain.remove(u',');
    bool ok = false;
    // The C locale reads the point as the decimal mark, whatever the workstation's regional
    // settings are.
    const double value = QLocale::c().toDouble(plain, &ok);
    return ok ? QVariant(value) : QVariant();
}

// The amount goes in as typed, separators included. With a role the parts stand three spaces apart
// and the role follows in brackets; without one, fifteen spaces part name and amount.
QString feeTextLine(const FeeLine &line, bool withRole)
{
    if (withRole)
        return line.doctorName + QString(3, u' ') + line.amount + QString(3, u' ') + u'(' + line.role + u')';
    return line.doctorName + QString(15, u' ') + line.amount;
}

// Inserts without clearing, so rewriteFees must have deleted the rows of the same case type first
// or they would be doubled.
void insertFees(db::Connection &c, const QString &idNum, const QList<FeeLine> &lines, const QString &caseType, bool withRoles)
{
    for (const FeeLine &line : lines) {
        const QVariant roleId = withRoles ? QVariant(given(GetRoleID(c, line.role))) : QVariant();
        c.execute(QStringLiteral("INSERT INTO STATION..tbNurseProfFees (IDNUM, DoctorID, DoctorName, PF, ORDERNUMBER, CASETYPE, RoleID) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  {idNum, given(line.doctorId), given(line.doctorName), feeValue(line.amount), line.orderNumber, given(caseType), roleId});
    }
}

// Replaces the fees one case type at a time: "1", "2", then the other doctors, whose case type is
// empty.
void rewriteFees(db::Connection &c, const QString &idNum, const FeeGrids &fees)
{
    // With the case-rate grids hidden, the other doctors' list stands for the whole admission, so
    // the rows of all case types go before it is inserted.
    if (fees.caseRateGridsHidden) {
        deleteSavedFees(c, idNum);
    } else {
        c.execute(QStringLiteral("DELETE FROM STATION..tbNurseProfFees WHERE IDNUM = ? AND CASETYPE = '1'"), {idNum});
        insertFees(c, idNum, fees.firstCaseRate, QStringLiteral("1"), false);
        c.execute(QStringLiteral("DELETE FROM STATION..tbNurseProfFees WHERE IDNUM = ? AND CASETYPE = '2'"), {idNum});
        insertFees(c, idNum, fees.secondCaseRate, QStringLiteral("2"), false);
        // COALESCE makes this delete reach rows whose case type is NULL as well as those stored as
        // empty text, which is how insertFees stores the null QString passed below.
        c.execute(QStringLiteral("DELETE FROM STATION..tbNurseProfFees WHERE IDNUM = ? AND COALESCE(CASETYPE, '') = ''"), {idNum});
    }
    insertFees(c, idNum, fees.otherDoctors, QString(), fees.withRoles);
}

// Fills two tables from one list by different rules. With the rows (ICD A), (RVS R), (ICD B), the
// first table gets A as number 1 and primary "Y", then B as number 2 and "N"; the second gets all
// three.
void rewriteDiagnoses(db::Connection &c, const QString &idNum, const QList<DiagnosisLine> &diagnoses)
{
    c.execute(QStringLiteral("DELETE FROM PATIENT_DATA..TBPATIENTDIAGNOSIS WHERE IDNUM = ?"), {idNum});
    int order = 0;
    for (const DiagnosisLine &d : diagnoses) {
        if (d.icd.isEmpty())
            continue;
        // Counted after the skip, so rows without an ICD code leave no gap and the first ICD code
        // becomes the primary diagnosis.
        ++order;
        c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..TBPATIENTDIAGNOSIS (IDNUM, DIAGNOSISID, ORDERNUMBER, PRIMARYDIAGNOSIS) "
                                 "VALUES (?, ?, ?, ?)"),
                  {idNum, d.icd, order, order == 1 ? QStringLiteral("Y") : QStringLiteral("N")});
    }
    c.execute(QStringLiteral("DELETE FROM STATION..tbPxICDRVS WHERE IDNUM = ?"), {idNum});
    for (const DiagnosisLine &d : diagnoses) {
        if (d.icd.isEmpty() && d.rvs.isEmpty())
            continue;
        c.execute(QStringLiteral("INSERT INTO STATION..tbPxICDRVS (IDNUM, CaseType, RVS, ICD, ICDDescription, RVSDescription) "
                                 "VALUES (?, ?, ?, ?, ?, ?)"),
                  {idNum, given(d.caseType), given(d.rvs), given(d.icd), given(d.icdDescription), given(d.rvsDescription)});
    }
}

// An empty list leaves the admission with no checked items, since the delete runs before the loop.
void rewriteCheckList(db::Connection &c, const QString &idNum, const QList<int> &done, const QString &userId)
{
    c.execute(QStringLiteral("DELETE FROM STATION..tbNurse_BillingCheckList WHERE IDNUM = ?"), {idNum});
    for (int item : done)
        c.call(QStringLiteral("STATION..sp_Nurse_Save_Patient_BillingCheckList"), {idNum, item, userId.trimmed()});
}

// Workstations saving one admission's order queue here instead of meeting halfway through their writes.
void lockAdmission(db::Connection &c, const QString &idNum)
{
    // The admission is looked for in both patient tables. Saves ask for the two locks in the same
    // order, so they wait for each other here instead of each holding one.
    c.query(QStringLiteral("SELECT IDNum FROM PATIENT_DATA..tbPatient WHERE IDNum = ?") + c.dialect().lockRows(), {idNum});
    c.query(QStringLiteral("SELECT IDNum FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?") + c.dialect().lockRows(), {idNum});
}

// A queue of workstations on one order: each one ahead may send the one behind round once more.
constexpr int SaveAttempts = 30;

// Cuts a time to whole seconds, 10:15:30.750 to 10:15:30, so that a fraction kept on one side of a
// comparison and not on the other makes no difference.
QString second(const QVariant &v)
{
    return db::value::dateTime(v).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// A commit that went unanswered stands only when the look-up finds it.
void commitLookingUp(db::Transaction &tx, db::Connection &c, const std::function<bool(db::Connection &)> &lookUp)
{
    // The look-up has to use the connection it is handed, as the one that lost the commit may not
    // answer.
    const db::CommitResult commit = db::commitOrLookUp(tx, c, lookUp);
    // Here the data is known not to be stored, so the user may simply try again.
    if (commit.outcome == db::CommitOutcome::RolledBack)
        throw db::DbError(QStringLiteral("The database stopped answering while the discharge order was being stored. Once it "
                                         "answered again, the discharge order was found not stored. Please try again."),
                          QStringLiteral("08006"), QStringLiteral("COMMIT"), db::ErrorKind::LostConnection);
    // Here a second try could repeat an order that did get stored, so the user is asked to reopen
    // it first. Other outcomes return normally.
    if (commit.outcome == db::CommitOutcome::Unknown)
        throw db::DbError(QStringLiteral("The database stopped answering while the discharge order was being stored, and it "
                                         "cannot be found out whether it was stored. Please close the discharge order and open "
                                         "it again before trying again."),
                          QStringLiteral("08006"), QStringLiteral("COMMIT"), db::ErrorKind::LostConnection);
}

} // namespace

DiagnosisLine diagnosisLine(const QStringList &cells, const QString &caseType, bool zova)
{
    // QStringList::value gives an empty string for a missing column, so a short row is no error.
    const auto cell = [&](int col) { return cells.value(col); };
    DiagnosisLine d;
    d.icd = cell(1);
    d.rvs = cell(2);
    d.caseType = caseType;
    if (zova) {
        d.icdDescription = cell(3);
        d.rvsDescription = cell(4);
    } else {
        // Outside zova the shown column 3 describes the procedure once a row has an RVS code, and
        // the ICD text then sits in column 0. Cells {"Text A", "A", "R", "Text R"} give "Text A"
        // and "Text R"; with an empty RVS cell, column 3 is the ICD text.
        const bool withRvs = !d.rvs.isEmpty();
        d.icdDescription = withRvs ? cell(0) : cell(3);
        d.rvsDescription = withRvs ? cell(3) : QString();
    }
    return d;
}

// Lists first case rate, second case rate, then other doctors. Hidden case-rate lists are left out
// even if filled, matching what rewriteFees stores.
QString feesText(const FeeGrids &fees)
{
    QStringList lines;
    if (!fees.caseRateGridsHidden) {
        for (const FeeLine &line : fees.firstCaseRate)
            lines << feeTextLine(line, false);
        for (const FeeLine &line : fees.secondCaseRate)
            lines << feeTextLine(line, false);
    }
    for (const FeeLine &line : fees.otherDoctors)
        lines << feeTextLine(line, fees.withRoles);
    return lines.join(LineBreak);
}

// A row with only an RVS code is passed over here and appears in operationsText; a row with both
// codes appears in both texts.
QString diagnosisText(const QList<DiagnosisLine> &diagnoses)
{
    QStringList entries;
    for (const DiagnosisLine &d : diagnoses)
        if (!d.icd.isEmpty())
            entries << d.icdDescription;
    return entries.join(QStringLiteral("; "));
}

QString operationsText(const QList<DiagnosisLine> &diagnoses)
{
    QStringList entries;
    for (const DiagnosisLine &d : diagnoses)
        if (!d.rvs.isEmpty())
            entries << d.rvsDescription + u'(' + d.rvs + u')';
    return entries.join(QStringLiteral("; "));
}

// Everything that decides the writes is read from the constant order, so a repeated attempt writes
// the same rows.
void saveCaseRateOrder(db::Connection &c, const CaseRateOrder &order)
{
    const discharge::DischargeOrder &n = order.notice;
    const QString idNum = n.IdNum.trimmed();
    const bool send = n.RecordStatus == u"F";
    db::retryOnConflict(c, [&] {
        // One time stamps every checklist item.
        db::OneAction action(c);
        db::Transaction tx(c, db::Isolation::Serializable, db::Steps::AllOrNothing);
        // Taken before the first delete, so that a second workstation waits before it has changed
        // anything.
        lockAdmission(c, idNum);
        // This condition and the one after the fees exclude each other, so the diagnoses are
        // written at most once per attempt.
        if (send && order.diagnoses)
            rewriteDiagnoses(c, idNum, *order.diagnoses);
        if (order.fees)
            rewriteFees(c, idNum, *order.fees);
        if (!send && order.diagnoses)
            rewriteDiagnoses(c, idNum, *order.diagnoses);
        discharge::sendDischargeNotice(c, n);
        if (order.doneCheckListItems)
            rewriteCheckList(c, idNum, *order.doneCheckListItems, n.UserID);
        const QString sentAt = second(n.ServerDate);
        // Status, user and time must all match, because an earlier save by the same user may have
        // left a notice with the same status. A missing row counts as not stored.
        commitLookingUp(tx, c, [&](db::Connection &fresh) {
            db::ResultSet row = fresh.query(QStringLiteral("SELECT RECORDSTATUS, USERID, NOTICEDATE FROM STATION..TBNURSEDISCHARGENOTICE "
                                                           "WHERE IDNUM = ?"),
                                            {idNum});
            return row.next() && row.text(QStringLiteral("RECORDSTATUS")).trimmed() == n.RecordStatus
                   && row.text(QStringLiteral("USERID")).trimmed() == n.UserID.trimmed()
                   && second(row.value(QStringLiteral("NOTICEDATE"))) == sentAt;
        });
    }, SaveAttempts);
}

// Whether a lost commit stood is told from the number of revocation rows: with 2 before, finding 3
// means it did and finding 2 means it did not. The count is taken inside the repeated block, so
// each attempt compares with its own start.
void revokeCaseRateOrder(db::Connection &c, const Revocation &r)
{
    const QString idNum = r.idNum.trimmed();
    db::retryOnConflict(c, [&] {
        db::Transaction tx(c, db::Isolation::Serializable, db::Steps::AllOrNothing);
        // What billing kept of earlier revocations, so that a lost commit is told from them.
        const int before = db::value::integer(
            c.scalar(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillHBPSRevocation WHERE IDNUM = ?"), {idNum}));
        if (r.deleteFees)
            deleteSavedFees(c, idNum);
        // Both tables go together, as rewriteDiagnoses fills them from one list.
        if (r.deleteDiagnoses) {
            c.execute(QStringLiteral("DELETE FROM PATIENT_DATA..TBPATIENTDIAGNOSIS WHERE IDNUM = ?"), {idNum});
            c.execute(QStringLiteral("DELETE FROM STATION..tbPxICDRVS WHERE IDNUM = ?"), {idNum});
        }
        discharge::revokeDischargeNotice(c, idNum, r.signedInUser, r.userId, r.reason);
        commitLookingUp(tx, c, [&](db::Connection &fresh) {
            return db::value::integer(fresh.scalar(
                       QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillHBPSRevocation WHERE IDNUM = ?"), {idNum}))
                   > before;
        });
    });
}

void resetSavedFees(db::Connection &c, const QString &idNum, const QString &userCode, const QString &station)
{
    db::retryOnConflict(c, [&] {
        db::Transaction tx(c, db::Isolation::Serializable, db::Steps::AllOrNothing);
        // The right is asked for ahead of the delete and the log row, within the same transaction.
        core::RequireRight(c, userCode, core::rights::SendDischargeOrder);
        deleteSavedFees(c, idNum);
        core::WriteStationLog(c, idNum, QStringLiteral("Reset doctors"), userCode, station);
        tx.commit();
    });
}

} // namespace case_rate

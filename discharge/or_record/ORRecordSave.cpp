/*
 * Checks an out-patient discharge record and writes it. refusalOf works on plain values and
 * touches no database, so a screen can call it before asking for a user. saveORRecord then makes
 * its writes inside one transaction, with the right and the user tested before the first of them.
 * The statements share the visit's IdNum as their key, and the commit's outcome travels back in
 * the result.
 */
#include "ORRecordSave.h"

#include "Connection.h"
#include "ScreenRights.h"
#include "Transaction.h"

#include <QLocale>

namespace discharge {

namespace {

QString stationText(const QDateTime &t)
{
    // The C locale keeps the text the same whatever the workstation's language; 15:04:05 ends as
    // "03:04:05 PM".
    return QLocale::c().toString(t, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
}

QVariant orNull(const QDateTime &t)
{
    return t.isValid() ? QVariant(t) : QVariant();
}

} // namespace

// The order of the tests matters, since the first failure is the one returned and its page is
// where the user is taken.
std::optional<ORRecordRefusal> refusalOf(const ORRecordCheck &k)
{
    if (!k.patientLoaded)
        return ORRecordRefusal{QStringLiteral("Can't save incomplete data. Please select patient.")};
    if (!k.noDischargeDate) {
        if (k.dischargeDateEmpty)
            return ORRecordRefusal{QStringLiteral("Please provide discharge date."), 0};
        // Validity is tested before the comparison. A discharge equal to the admission is refused
        // too: admitted at 10:00:00, the earliest accepted is 10:00:01.
        if (!k.discharge.isValid() || k.discharge <= k.admission)
            return ORRecordRefusal{QStringLiteral("You can't discharge this patient earlier than the date and time of admission."), 0};
    }
    if (k.requireFindings && k.findings.trimmed().isEmpty())
        return ORRecordRefusal{QStringLiteral("Please provide diagnosis/findings for the patient."), 1, true};
    if (k.requireCondition && !k.conditionChosen)
        return ORRecordRefusal{QStringLiteral("Please provide condition on discharge."), 0};
    if (k.tickedProcedures > MaxERProcedures)
        return ORRecordRefusal{QStringLiteral("Please tick at most five ER procedures."), 0};
    return std::nullopt;
}

ORRecordSaved saveORRecord(db::Connection &c, const ORRecordEntry &e)
{
    ORRecordSaved saved;
    db::Transaction tx(c);
    core::RequireRight(c, e.SignedInUserID, core::rights::SendDischargeOrder);
    core::RequireStationUser(c, e.UserID);
    db::Params history{e.HospNum, e.IdNum, e.Status};
    // The values are bound by position: three keys, then five services, five doctors and five ICD
    // codes, then nine more, 27 in all. Moving one shifts those after it.
    for (const auto *group : {&e.Services, &e.Doctors, &e.IcdCodes})
        for (const QString &code : *group)
            history.append(code);
    history << e.Findings << e.Medications << e.ChiefComplaints << stationText(e.Admission)
            << (e.Discharge.isValid() ? QVariant(stationText(e.Discharge)) : QVariant()) << e.Classification << e.ReasonofReferral
            << e.ReferredTo << e.UserID;
    c.call(QStringLiteral("PATIENT_DATA..sp_OR_UpdateOPDHistory"), history);
    c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbERMaster SET DischargeRemarks = ? WHERE IDNum = ?"), {e.Remarks, e.IdNum});
    if (e.WriteERProcedures) {
        db::Params ids;
        // Blank slots become NULL, which also clears slots filled by an earlier save. Boxes 3 and
        // 7 ticked give "3", "7" and three NULLs.
        for (const QString &id : e.ERClassIDs)
            ids.append(id.isEmpty() ? QVariant() : QVariant(id));
        // The key goes last, because its placeholder is in the WHERE clause after the five SET
        // values.
        ids.append(e.IdNum);
        c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbERMaster SET ERClassID1 = ?, ERClassID2 = ?, ERClassID3 = ?, ERClassID4 = ?, "
                                 "ERClassID5 = ? WHERE IDNum = ?"),
                  ids);
    }
    // Written on each save, so a visit no longer referred loses its old transfer time.
    c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbERMaster SET DateTimeTransferred = ? WHERE IDNum = ?"),
              {orNull(e.Transferred), e.IdNum});
    c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbOutpatientHistory SET ChiefComplaintID1 = ?, ChiefComplaintID2 = ?, "
                             "ChiefComplaintID3 = ? WHERE IDNum = ?"),
              {e.ChiefComplaintIDs[0], e.ChiefComplaintIDs[1], e.ChiefComplaintIDs[2], e.IdNum});
    c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbOutpatientHistory SET BriefHistory = ? WHERE IDNum = ?"), {e.BriefHistory, e.IdNum});
    // With no condition chosen the stored one stays as it is.
    if (e.WriteCondition && e.Condition)
        c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbERMaster SET DischargeCondition = ? WHERE IDNum = ?"),
                  {QString::number(*e.Condition), e.IdNum});
    // A patient saved as for admission keeps the request that asks the admitting department for it.
    // The delete tells whether one was open, so a second workstation saving the same visit records
    // no second withdrawal.
    if (e.Status != u"A") {
        saved.RequestWithdrawn = c.execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbER_Admitting_Communication WHERE HospNum = ? "
                                                          "AND OPDIDnum = ? AND TRIM(COALESCE(RecordStatus, '')) = ''"),
                                           {e.HospNum, e.IdNum})
                                 > 0;
        // The profile entry depends on the delete's row count, and it is part of the same
        // transaction as the delete.
        if (saved.RequestWithdrawn)
            c.call(QStringLiteral("PATIENT_DATA..sp_ER_UpdateProfile"),
                   {e.HospNum, e.IdNum, e.UserID, QStringLiteral("Revoke for admission"), stationText(c.serverNow())});
    }
    // The look-up matches status and user as well as the visit, because the visit's row exists
    // before the save and finding it alone would prove nothing.
    saved.Commit = db::commitOrLookUp(tx, c, [&](db::Connection &fresh) {
        return fresh
            .query(QStringLiteral("SELECT 1 FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ? AND HospNum = ? AND OPDStatus = ? "
                                  "AND DischargedBy = ?"),
                   {e.IdNum, e.HospNum, e.Status, e.UserID})
            .next();
    });
    return saved;
}

} // namespace discharge

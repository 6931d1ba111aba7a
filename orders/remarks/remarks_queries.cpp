/*
 * Runs the remarks dialog's two stored procedures on the caller's connection: one lists an exam's
 * specimens, the other writes the transplant and dialysis values after a check of the user's
 * right.
 */
#include "remarks_queries.h"

#include "Connection.h"
#include "OrderGate.h"
#include "ResultSet.h"

namespace orders {

QList<Specimen> labExamSpecimenList(db::Connection &c, const QString &examId)
{
    db::ResultSet rs = c.call(QStringLiteral("STATION..sp_Nurse_GetLabExam_Specimen"), {examId});
    QList<Specimen> specimens;
    while (rs.next())
        specimens.append({rs.text(QStringLiteral("Code")), rs.text(QStringLiteral("Description"))});
    return specimens;
}

void updatePatientOtherInfo(db::Connection &c, const QString &signedInUser, const QString &department, const QString &idNum,
                            const QString &transplantId, const QString &dialysisId)
{
    // Must stay ahead of the call: a refusal throws here, so the update is not reached.
    core::RequireRight(c, signedInUser, orderingRight(department));
    c.call(QStringLiteral("STATION..sp_Nurse_Update_OtherInfo"), {idNum, transplantId, dialysisId, QStringLiteral("I")});
}

} // namespace orders

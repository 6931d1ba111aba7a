#pragma once

#include <QList>
#include <QString>

namespace db {
class Connection;
}

// The reads and the one write of the remarks dialog; each throws db::DbError when the database fails.
namespace orders {

struct Specimen
{
    QString code;
    QString description;
};

// The specimens a laboratory exam may be taken from, in the order the database gives them.
QList<Specimen> labExamSpecimenList(db::Connection &c, const QString &examId);
// Keeps the patient's transplant and dialysis status with the admission (STATION..sp_Nurse_Update_OtherInfo),
// for a signed-in user who holds right "1", as the order tab tested before the exam of `department` came
// here; refused with that department's refusal, nothing written.
void updatePatientOtherInfo(db::Connection &c, const QString &signedInUser, const QString &department, const QString &idNum,
                            const QString &transplantId, const QString &dialysisId);

} // namespace orders

#pragma once

#include "NursingActivityComponent.h"
#include "ResultSet.h"

#include <QDateTime>

namespace components {

// Pashtaro.clsConfinement: a patient's confinements.
class clsConfinement : public NursingActivityComponent
{
    Q_OBJECT

public:
    clsConfinement() : NursingActivityComponent(QStringLiteral("Pashtaro.clsConfinement")) {}

    // One row per admission and out-patient or emergency visit of the patient admitted up to the end of
    // the day of `admissionDate` (all of them for a null date), latest first: "Admision No.",
    // "Admision Date/Time" and "Discharged Date/Time" as "mm/dd/yyyy hh:mm:ss AM/PM" text (Null while
    // not discharged), "Room" (Null for a visit). Throws db::DbError when the connection string names no
    // connection or the read fails.
    db::ResultSet GetConfinementPeriod(const QString &connectionString, const QString &hospNum,
                                       const QDateTime &admissionDate);
};

} // namespace components

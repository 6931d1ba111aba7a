#pragma once

#include "NursingActivityComponent.h"
#include "ResultSet.h"

namespace components {

// Pashtaro.clsConfinementResults: the results of a confinement.
class clsConfinementResults : public NursingActivityComponent
{
    Q_OBJECT

public:
    clsConfinementResults() : NursingActivityComponent(QStringLiteral("Pashtaro.clsConfinementResults")) {}

    // The kinds of result.
    static QString medicines() { return QStringLiteral("1"); }
    static QString xray() { return QStringLiteral("2"); }
    static QString ultrasound() { return QStringLiteral("3"); }
    static QString ctScan() { return QStringLiteral("4"); }

    // The confinement's results of one kind, in the order they were made. Medicines: "TransDate",
    // "Drug Name", "Dosage", "Quantity"; examinations: "Examination", "Exam. Date", "Interpretation".
    // Dates come as "mm/dd/yyyy hh:mm:ss AM/PM" text. An unknown kind gives no rows. Throws db::DbError
    // when the connection string names no connection or the read fails.
    db::ResultSet GetConfinementResults(const QString &connectionString, const QString &idNum, const QString &kind);
};

} // namespace components

#pragma once

#include "NursingActivityComponent.h"
#include "ResultSet.h"

namespace components {

// Pashtaro.clsResults: the results of the nursing-activity requests.
class clsResults : public NursingActivityComponent
{
    Q_OBJECT

public:
    clsResults() : NursingActivityComponent(QStringLiteral("Pashtaro.clsResults")) {}

    // The kinds of result.
    static QString xray() { return QStringLiteral("1"); }
    static QString ultrasound() { return QStringLiteral("2"); }
    static QString ctScan() { return QStringLiteral("3"); }
    static QString laboratory() { return QStringLiteral("4"); }

    // The admission's results of one department, one row per result in the order the department made
    // them. Radiology: "TRANS. NO", "EXAM. NAME", "TRANS. DATE", "RESULT DATE", "DR. LASTNAME",
    // "DR. FIRSTNAME", "Dr. MiddleName", "Interpretation" (as the department wrote it, RTF or plain); laboratory: "RequestNum",
    // "Resultdate", "LabExamID", "LabExam", "SectionName", "Reference". Dates come as "mm/dd/yyyy
    // hh:mm:ss AM/PM" text; a missing value stays Null. An unknown kind gives no rows. Throws db::DbError
    // when the connection string names no connection or the read fails.
    db::ResultSet GetResults(const QString &connectionString, const QString &idNum, const QString &kind);
};

} // namespace components

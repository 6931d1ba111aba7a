#pragma once

#include "NursingActivityComponent.h"
#include "ResultSet.h"

namespace components {

// Pashtaro.clsRequest: the nursing-activity requests of an admission.
class clsRequest : public NursingActivityComponent
{
    Q_OBJECT

public:
    clsRequest() : NursingActivityComponent(QStringLiteral("Pashtaro.clsRequest")) {}

    // The admission's rows of one kind of nursing activity, on the signed-in connection that
    // `connectionString` names. Kinds "1", "2" and "3": the requests the departments processed, have not
    // processed yet, and released a result of (admissionRequests); kind "4": the vital-sign readings
    // (vitalSignReadings). Another kind, or a connection string that names no open connection, throws.
    db::ResultSet GetRequests(const QString &connectionString, const QString &idNum, const QString &kind);
};

} // namespace components

#pragma once

#include <QDateTime>
#include <QString>

// The admission a discharge window works on, held in the shared patient-search component: its
// in-patient admission or its out-patient visit by the type the chart handed over ("O" out-patient,
// anything else in-patient). Without the component the dates read as null and nothing is loaded.
namespace discharge {

bool isInpatient(const QString &inOut);
// Puts this admission into the component, so that the dates read afterwards are its own whatever the
// component held before.
void loadAdmissionRecord(const QString &idNum, const QString &hospNum, const QString &inOut);
void refreshAdmissionRecord(const QString &inOut);
QDateTime admissionDate(const QString &inOut);
QDateTime billingDate(const QString &inOut);

} // namespace discharge

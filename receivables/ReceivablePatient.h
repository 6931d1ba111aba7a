#pragma once

#include "PatientContext.h"

#include <QString>
#include <optional>

namespace components {
class clsPatientSearch;
}

namespace receivables {

// The receivable screen's patient header as text, by the names of its boxes; empty until a load fills it.
struct ReceivableHeader
{
    QString txtPatient;
    QString txtPno;
    QString txtId;
    QString txtSex;
    QString txtStatus;
    QString txtDob;
    QString txtAge;
    QString txtRoom;
    QString txtDateAdmitted;
    QString txtDateDischarged;
    QString txtDiagnosis;
    QString txtAdiet;
    QString txtBloodType;
    QString txtDoctor1;
    QString txtDoctor2;
    QString txtDoctor3;
};

struct ReceivablePatient
{
    ReceivableHeader header;
    // The insurer membership and admission type of the loaded admission; nothing without a row.
    std::optional<QString> membership;
    std::optional<QString> admType;
};

// Reads the admission, or the out-patient or emergency visit (a number ending in "B"), of the chosen
// numbers through the patient-search component, which then holds it. `patient` (the screen's own) gets
// the room class, room, station, account number and address the load finds. An admission or visit the
// component cannot open gives an empty header. Changes no database row and no widget. Throws
// db::DbError when a read fails.
ReceivablePatient LoadReceivablePatient(components::clsPatientSearch &search, const QString &hospNum,
                                        const QString &idNum, core::PatientContext &patient);

} // namespace receivables

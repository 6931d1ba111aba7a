#pragma once

#include "ConnectedComponent.h"
#include "issued_queries.h"

namespace components {

// Lumetra.Patient: the patient records of the wards' supply requests. LoadInfo finds an admission, or
// an out-patient visit for a number ending in "B"; the values stay those of the last one found.
class Patient : public ConnectedComponent
{
    Q_OBJECT

public:
    Patient() : ConnectedComponent(QStringLiteral("Lumetra.Patient")) {}

    bool InitConnect(const QString &connectionString) { return InitConnection(connectionString); }

    // True when found; otherwise the values are emptied. A database failure throws.
    bool LoadInfo(const QString &idNum);

    QString AdmissionNumber() const { return m_info.AdmissionNumber; }
    QString HospitalNumber() const { return m_info.HospitalNumber; }
    QString StationID() const { return m_info.StationID; }
    QString Station() const { return m_info.Station; }
    QString PatientName() const { return m_info.PatientName; }
    QString Doctor() const { return m_info.Doctor; }
    QString RoomNumber() const { return m_info.RoomNumber; }
    QString Room() const { return m_info.Room; }
    QString Age() const { return m_info.Age; }
    QString Sex() const { return m_info.Sex; }

private:
    PatientInfo m_info;
};

} // namespace components

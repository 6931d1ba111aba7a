/*
 * Looks up patients, admissions and rooms and keeps each find in a member that callers read
 * afterwards. A search overwrites its own member only, so a room lookup leaves the patient alone.
 * The text arguments passed by reference are rewritten from the loaded record, and only on
 * success.
 */
#include "clsPatientSearch.h"

#include "MessageBox.h"
#include "frmPickList.h"
#include "patientsearch_queries.h"

namespace components {

// The patient records keep a reference to this component and ask it for the connection at each
// load, so a connection set later reaches them too.
clsPatientSearch::clsPatientSearch()
    : Component(QStringLiteral("Quilvane.clsPatientSearch"))
    , m_patientMaster(*this)
    , m_admission(*this)
    , m_patientClass(*this)
{
}

bool clsPatientSearch::InitConnection(db::Connection &connection, const QString &)
{
    setConnection(&connection);
    return true;
}

bool clsPatientSearch::ValidatePatient(const QString &hospNum)
{
    return m_patientMaster.LoadPatient(hospNum);
}

bool clsPatientSearch::ValidatePatient(QString &lastNameOrHospNum, QString &firstName, QString &middleName)
{
    const bool onlyOnePart = firstName.trimmed().isEmpty() && middleName.trimmed().isEmpty();
    // The number is tried only when the first text stands alone; a first or middle name marks the
    // input as a name.
    if (onlyOnePart && !lastNameOrHospNum.trimmed().isEmpty() && m_patientMaster.LoadPatient(lastNameOrHospNum)) {
        lastNameOrHospNum = m_patientMaster.HospitalNumber;
        return true;
    }
    // Only trailing blanks are dropped, so that the position of a part still counts: "Cruz",
    // "Ana", "" becomes "Cruz, Ana", while "", "Ana", "" becomes ", Ana".
    QStringList parts = {lastNameOrHospNum.trimmed(), firstName.trimmed(), middleName.trimmed()};
    while (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    frmPickList list(QStringLiteral("Patients"),
                     {{QStringLiteral("Hospital #"), 90}, {QStringLiteral("Patient Name"), 300},
                      {QStringLiteral("Sex"), 40}, {QStringLiteral("Birth Date"), 90}},
                     [this](const QString &text) { return patientsMatching(connection(), text); });
    list.setSearchText(parts.join(QStringLiteral(", ")));
    // Cancelling skips this load, but PatientMaster may be empty by then: the number attempt above
    // clears it when it finds nothing.
    if (ui::execModal(list) != QDialog::Accepted || !m_patientMaster.LoadPatient(list.chosenCode()))
        return false;
    lastNameOrHospNum = m_patientMaster.HospitalNumber;
    firstName = m_patientMaster.FirstName;
    middleName = m_patientMaster.MiddleName;
    return true;
}

bool clsPatientSearch::ValidateAdmission(QString &idNum)
{
    if (!m_admission.Load(idNum))
        return false;
    idNum = m_admission.IDNumber;
    return true;
}

bool clsPatientSearch::ValidateRoom(const QString &room)
{
    // A room that is not found replaces the held one with an empty RoomInfo, and the empty RoomID
    // is what reports the failure.
    m_room = roomRecord(connection(), room.trimmed()).value_or(RoomInfo());
    return !m_room.RoomID.isEmpty();
}

} // namespace components

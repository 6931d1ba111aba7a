#include "Patient.h"

#include "Connection.h"

namespace components {

bool Patient::LoadInfo(const QString &idNum)
{
    // Emptied before the query, so a lookup that throws leaves no earlier patient's values behind.
    m_info = {};
    const std::optional<PatientInfo> found = patientInfo(connection(), idNum, connection().serverNow().date());
    if (found)
        m_info = *found;
    return found.has_value();
}

} // namespace components

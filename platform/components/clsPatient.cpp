/*
 * Loads a patient master record by hospital number and adds the age in whole years, counted to the
 * date set beforehand or else to the database server's date.
 */
#include "clsPatient.h"

#include "Component.h"
#include "Connection.h"
#include "patientsearch_queries.h"

namespace components {

QString ageInYears(const QDate &birth, const QDate &on)
{
    if (!birth.isValid() || !on.isValid())
        return {};
    int years = on.year() - birth.year();
    // A birthday still to come that year takes one off: born 2000-06-15, the age on 2024-06-14 is
    // 24 - 1 = 23.
    if (on.month() < birth.month() || (on.month() == birth.month() && on.day() < birth.day()))
        --years;
    // A birth date after the counting date gives 0, not a negative age.
    return QString::number(qMax(0, years));
}

bool clsPatient::LoadPatient(const QString &hospNum)
{
    db::Connection &c = m_owner.connection();
    const std::optional<PatientData> found = patientRecord(c, hospNum.trimmed());
    static_cast<PatientData &>(*this) = found.value_or(PatientData());
    if (!found)
        return false;
    Age = ageInYears(BirthDate, m_ageDate.isValid() ? m_ageDate : c.serverNow().date());
    return true;
}

bool clsPatient::Refresh()
{
    return isLoaded() && LoadPatient(HospitalNumber);
}

} // namespace components

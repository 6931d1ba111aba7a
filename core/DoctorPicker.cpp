/*
 * Finds a doctor through the shared code-search component and hands back a copy of the record it
 * settled on. pickDoctor lets failures reach its caller, while findDoctorByCode reports them
 * itself, so its callers need only test for an empty result.
 */
#include "DoctorPicker.h"

#include "ErrorBox.h"
#include "MessageBox.h"
#include "ProcessState.h"
#include "SharedComponents.h"
#include "clsCodeSearch.h"

#include <stdexcept>

namespace core {

std::optional<components::DoctorItem> pickDoctor(const QString &criteria)
{
    components::clsCodeSearch *search = sharedComponents().CodeSearch.get();
    if (!search)
        throw std::runtime_error("The code-search component has not been created.");
    search->setSearchMode(true);
    if (!search->SearchListing(criteria, components::Doctors))
        return std::nullopt;
    return search->DoctorRecord();
}

std::optional<components::DoctorItem> findDoctorByCode(const QString &code, QWidget *parent)
{
    components::clsCodeSearch *search = sharedComponents().CodeSearch.get();
    bool found = false;
    try {
        // Thrown inside the try so that a missing component is reported through the same error box
        // as a database failure.
        if (!search)
            throw std::runtime_error("The code-search component has not been created.");
        found = search->SearchListing(code, components::Doctors);
    } catch (const std::exception &e) {
        ui::ShowErrorMessage(e, parent);
        return std::nullopt;
    }
    if (!found) {
        ui::showMessage(parent, QStringLiteral("Doctor code does not exist."), QStringLiteral("Notification"),
                        ui::Icon::Information);
        return std::nullopt;
    }
    return search->DoctorRecord();
}

QString doctorListName(const components::DoctorItem &doctor)
{
    // An empty first name still leaves the comma and space after the last name.
    return doctor.Lastname.trimmed() + QStringLiteral(", ") + doctor.FirstName.trimmed();
}

} // namespace core

#include "DoctorPicker.h"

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

QString doctorListName(const components::DoctorItem &doctor)
{
    return doctor.Lastname.trimmed() + QStringLiteral(", ") + doctor.FirstName.trimmed();
}

} // namespace core

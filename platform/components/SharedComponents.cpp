/*
 * Connects the pharmacy list by testing which of two classes the object has; an object of neither
 * class gives false.
 */
#include "SharedComponents.h"

#include "clsListGeneric.h"

namespace components {

bool initPharmacyDrugList(Component &list, const QString &connectionString)
{
    if (auto *generic = qobject_cast<clsListGeneric *>(&list))
        return generic->InitConnection(connectionString);
    if (auto *drugs = qobject_cast<clsListDrugs *>(&list))
        return drugs->InitConnection(connectionString);
    return false;
}

} // namespace components

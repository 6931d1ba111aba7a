/*
 * Looks up a generic medicine on the owner's connection and keeps the result as its own record.
 */
#include "clsDrugGeneric.h"

#include "Component.h"
#include "drug_queries.h"

namespace components {

bool clsDrugGeneric::Search(const QString &code)
{
    const std::optional<GenericData> found = genericRecord(m_owner.connection(), code.trimmed());
    // Only the base part is assigned, so m_owner is untouched.
    static_cast<GenericData &>(*this) = found.value_or(GenericData());
    return found.has_value();
}

} // namespace components

#pragma once

#include "DrugRecords.h"

namespace components {

class Component;

// The generic medicine the drug component found last.
class clsDrugGeneric : public GenericData
{
public:
    explicit clsDrugGeneric(const Component &owner) : m_owner(owner) {}

    // True when `code` is a generic; false (and the record emptied) otherwise.
    bool Search(const QString &code);

private:
    const Component &m_owner;
};

} // namespace components

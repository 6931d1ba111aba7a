#pragma once

#include "Component.h"

namespace components {

// Valdrune.clsListDrugs: the pick list of drugs and supplies.
class clsListDrugs : public Component
{
    Q_OBJECT

public:
    clsListDrugs();

    bool InitConnection(const QString &connectionString) { return attach(connectionString); }
    // Without a location: true lists the pharmacies' drugs, false every item.
    bool DrugsORCSR() const { return m_drugsOnly; }
    void setDrugsORCSR(bool drugsOnly) { m_drugsOnly = drugsOnly; }

    // Lets the user pick an item, starting from the typed text: those `location` stocks when one is given.
    // Inactive items are listed only when `includeInactive` is set. The picked code, or empty text.
    QString ShowList(const QString &text, bool includeInactive = false, const QString &location = {});

private:
    bool m_drugsOnly = true;
};

} // namespace components

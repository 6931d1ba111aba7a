/*
 * Builds the drug component and gives its item object a reference back to it, for the connection.
 */
#include "clsDrug.h"

namespace components {

clsDrug::clsDrug() : Component(QStringLiteral("Tessavar.clsDrug")), m_drug(*this) {}

} // namespace components

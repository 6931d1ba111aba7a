/*
 * Runs a modal pick list over the hospital's items and returns the chosen code. ShowList settles
 * the scope once, from the location and the m_drugsOnly flag, and the lookup it hands to the
 * window then queries with that same scope for whatever search text the window passes.
 */
#include "clsListDrugs.h"

#include "MessageBox.h"
#include "drug_queries.h"
#include "frmPickList.h"

namespace components {

clsListDrugs::clsListDrugs() : Component(QStringLiteral("Valdrune.clsListDrugs")) {}

QString clsListDrugs::ShowList(const QString &text, bool includeInactive, const QString &location)
{
    const QString where = location.trimmed();
    // A location wins over the flag: with a location given and m_drugsOnly true the scope is
    // Location, and the title reads Drugs and Supplies.
    const ItemScope scope = !where.isEmpty() ? ItemScope::Location : m_drugsOnly ? ItemScope::Drugs : ItemScope::All;
    frmPickList list(m_drugsOnly && where.isEmpty() ? QStringLiteral("Drugs") : QStringLiteral("Drugs and Supplies"),
                     {{QStringLiteral("Code"), 80}, {QStringLiteral("Item"), 280}, {QStringLiteral("Description"), 160},
                      {QStringLiteral("On Hand"), 70}},
                     [this, scope, where, includeInactive](const QString &search) {
                         return itemsMatching(connection(), search, scope, where, includeInactive);
                     });
    list.setSearchText(text.trimmed());
    return ui::execModal(list) == QDialog::Accepted ? list.chosenCode() : QString();
}

} // namespace components

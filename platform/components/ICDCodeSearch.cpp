/*
 * Resolves an ICD-10 code in two stages: an exact catalogue lookup of what was typed, then a pick
 * list when that finds nothing. Both ways end in keep, which stores the result in m_icd. When the
 * user cancels, m_icd still holds the code taken before.
 */
#include "ICDCodeSearch.h"

#include "MessageBox.h"
#include "frmPickList.h"
#include "icd_queries.h"

namespace components {

ICDCodeSearch::ICDCodeSearch() : Component(QStringLiteral("Mornavel.ICDCodeSearch")) {}

void ICDCodeSearch::setActiveConnection(db::Connection *connection)
{
    m_activeConnection = connection;
    setConnection(connection);
}

bool ICDCodeSearch::ValidateICDCode(const QString &code, const QString &kind)
{
    const QString typed = code.trimmed();
    if (!typed.isEmpty()) {
        if (const std::optional<IcdCode> found = icdCode(connection(), typed)) {
            keep(*found);
            return true;
        }
    }
    frmPickList list(QStringLiteral("ICD-10 ") + kind.trimmed(),
                     {{QStringLiteral("ICD-10 Code"), 100}, {QStringLiteral("Description"), 420}},
                     [this](const QString &text) { return icdCodesMatching(connection(), text, m_icd.isphilhealth); });
    list.setSearchText(typed);
    if (ui::execModal(list) != QDialog::Accepted)
        return false;
    // The list returns just a code, so the entry is read again to get its description; a code no
    // longer found counts as no pick.
    const std::optional<IcdCode> picked = icdCode(connection(), list.chosenCode());
    if (!picked)
        return false;
    keep(*picked);
    return true;
}

void ICDCodeSearch::keep(const IcdCode &code)
{
    // Copying the whole struct would reset isphilhealth and SetNoSimilarSound to the defaults in
    // the lookup result.
    m_icd.ICDCode = code.ICDCode;
    m_icd.Description = code.Description;
}

} // namespace components

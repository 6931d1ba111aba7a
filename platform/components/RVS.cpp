/*
 * Lets the user pick a relative-value code from a searchable list, then reads the chosen entry in
 * full into the three fields behind the getters.
 */
#include "RVS.h"

#include "MessageBox.h"
#include "frmPickList.h"
#include "rvslist_queries.h"

namespace components {

void RVS::List(QWidget *parent)
{
    // Cleared first, so that cancelling, a vanished entry or a database failure cannot leave the
    // previous pick looking like a new one.
    m_code.clear();
    m_description.clear();
    m_points.clear();
    frmPickList list(QStringLiteral("Relative Value Scale"),
                     {{QStringLiteral("Code"), 110}, {QStringLiteral("Description"), 420}, {QStringLiteral("Unit"), 60}},
                     [this](const QString &text) { return rvsListRows(connection(), text); }, parent);
    list.setSearchText(QString());
    if (ui::execModal(list) != QDialog::Accepted || list.chosenCode().isEmpty())
        return;
    db::ResultSet entry = rvsListEntry(connection(), list.chosenCode());
    if (!entry.next())
        return;
    m_code = entry.text(QStringLiteral("NODE_KEY"));
    m_description = entry.text(QStringLiteral("DESCRIPTION"));
    m_points = entry.text(QStringLiteral("UNIT"));
}

} // namespace components

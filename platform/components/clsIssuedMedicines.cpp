/*
 * Lets the user pick one issued line of an admission. Both public lists read their lines from the
 * database first, for drugs or supplies as m_drugs stands at that moment, and pass them to pick.
 * It filters them in memory, returns the chosen item code and keeps the line's charge slip and
 * quantity in members.
 */
#include "clsIssuedMedicines.h"

#include "MessageBox.h"
#include "frmPickList.h"
#include "issued_queries.h"

namespace components {

namespace {

QString revenueOf(bool drugs)
{
    return drugs ? QStringLiteral("PH") : QStringLiteral("CS");
}

} // namespace

QString clsIssuedMedicines::ListIssuedbyDrugs(const QString &idNum, const QString &title)
{
    return pick(title, issuedItems(connection(), idNum, revenueOf(m_drugs)));
}

QString clsIssuedMedicines::ShowList(const QString &idNum, const QString &chargeSlip, const QString &patientName)
{
    return pick(patientName.trimmed(), issuedItems(connection(), idNum, revenueOf(m_drugs), chargeSlip));
}

QString clsIssuedMedicines::pick(const QString &title, const QList<IssuedItem> &items)
{
    // Cleared before the window opens, so a cancelled pick does not leave the values of an earlier
    // one.
    m_chargeSlip.clear();
    m_issued = 0;
    // The admission's lines are few; the search text filters them here.
    frmPickList list(title,
                     {{QStringLiteral("Code"), 80}, {QStringLiteral("Item"), 300}, {QStringLiteral("Charge Slip"), 110},
                      {QStringLiteral("Qty. Issued"), 80}},
                     [items](const QString &search) {
                         QList<QStringList> rows;
                         const QString text = search.trimmed();
                         // A code must start with the text, while a description may hold it
                         // anywhere: "10" finds code 1005, but code 2105 only through its
                         // description. Empty text matches every line.
                         for (const IssuedItem &item : items)
                             if (item.ItemID.startsWith(text, Qt::CaseInsensitive)
                                 || item.Description.contains(text, Qt::CaseInsensitive))
                                 rows.append({item.ItemID, item.Description, item.ChargeSlip,
                                              QString::number(item.Quantity, 'g', 15)});
                         return rows;
                     });
    list.setSearchText({});
    if (ui::execModal(list) != QDialog::Accepted)
        return {};
    const QStringList row = list.chosenRow();
    // The indexes follow the column order given to the window above; reordering the columns means
    // changing them here too.
    m_chargeSlip = row.value(2);
    m_issued = row.value(3).toDouble();
    return row.value(0);
}

} // namespace components

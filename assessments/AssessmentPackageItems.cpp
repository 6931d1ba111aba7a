/*
 * Records which items a charged package held and reads them back when the line is revoked. Saving
 * and cancelling share one writer and differ only in the sign of the quantity, so a cancellation
 * is written as further entries and removes nothing. The reader takes quantities above 0 only,
 * which keeps negated entries out of what a later caller gets.
 */
#include "AssessmentPackageItems.h"

#include "Connection.h"
#include "NumberText.h"
#include "package_queries.h"

#include <QLocale>

namespace assessments {

using charges::PackageItemLine;

namespace {

// Makes one procedure call per item and opens no transaction, so a failure halfway leaves earlier
// items to be undone by the caller's rollback. An empty list writes nothing.
void writeItems(db::Connection &c, const PackageItemOwner &owner, const QDateTime &serverDate, const QString &assessNum,
                const QString &userId, const QList<PackageItemLine> &items, bool negated)
{
    // The C locale keeps the workstation's regional settings out of the text, and all items of one
    // save carry the same time; five past two in the afternoon is written 02:05:00 PM.
    const QString transDate = QLocale::c().toString(serverDate, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    for (const PackageItemLine &item : items) {
        // A recorded "2" is sent as "-2" for a cancellation; a plain save passes the quantity's
        // text on unchanged.
        const QString quantity = negated ? core::PlainNumber(-charges::cellNumber(item.Quantity)) : item.Quantity;
        c.call(QStringLiteral("STATION..sp_OR_AssessmentEntry_PackageItems"),
               {owner.HospNum, owner.IdNum, owner.PatientName, transDate, item.ItemID, quantity, assessNum,
                QStringLiteral("0.00"), userId, item.RevenueID, item.PackageID});
    }
}

} // namespace

void SavePackageItems(db::Connection &c, const PackageItemOwner &owner, const QDateTime &serverDate,
                      const QString &assessNum, const QString &userId, const QList<PackageItemLine> &items)
{
    writeItems(c, owner, serverDate, assessNum, userId, items, false);
}

void SaveCancelledPackageItems(db::Connection &c, const PackageItemOwner &owner, const QDateTime &serverDate,
                               const QString &assessNum, const QString &userId, const QList<PackageItemLine> &items)
{
    writeItems(c, owner, serverDate, assessNum, userId, items, true);
}

QList<PackageItemLine> recordedPackageItems(db::Connection &c, const QString &revenueCode, const QString &packageCode,
                                            const QString &assessNum)
{
    // An ordinary line ends here with an empty list, so callers may ask about any line without
    // testing its department first.
    if (!charges::isPackageRevenue(c, revenueCode.trimmed()))
        return {};
    // The assessment number and the package together pick the rows, because one assessment can
    // hold several packages. The order by PackageItemID makes repeated reads return the items in
    // the same sequence.
    db::ResultSet rows = c.query(QStringLiteral("SELECT RevenueID, ItemID, Quantity, PackageID "
                                                "FROM STATION..tbORAssessmentPackageItems "
                                                "WHERE AssessNum = ? AND PackageID = ? AND Quantity > 0 ORDER BY PackageItemID"),
                                 {assessNum.trimmed(), packageCode.trimmed()});
    QList<PackageItemLine> items;
    while (rows.next()) {
        PackageItemLine item;
        item.RevenueID = rows.text(QStringLiteral("RevenueID"));
        item.ItemID = rows.text(QStringLiteral("ItemID"));
        item.Quantity = core::PlainNumber(rows.number(QStringLiteral("Quantity")));
        item.PackageID = rows.text(QStringLiteral("PackageID"));
        items.append(item);
    }
    return items;
}

} // namespace assessments

/*
 * Writes one save of charges to the database in a single transaction and returns the slip number,
 * the doctors' meals and the commit's result. saveChargeSlip checks the lines, then the rights and
 * approvers, draws the number and passes each line to postLine, which posts it to the stock card
 * or to the log book. A LocationRevenues object travels along with the shared date and the
 * revenues found so far. Meals are only collected while lines are posted and are logged
 * afterwards.
 */
#include "ChargeSlipSave.h"

#include "Connection.h"
#include "LineValues.h"
#include "NumberText.h"
#include "StationLog.h"
#include "Transaction.h"
#include "clsDrugItem.h"
#include "inventory_queries.h"
#include "posting_queries.h"

#include <QHash>
#include <QLocale>

namespace charges {

namespace {

QString stationDate(const QDateTime &t)
{
    return QLocale::c().toString(t, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
}

// What every line of one save shares: its date as the postings carry it, and the stock revenue of
// each location it issues from, looked up once per save.
class LocationRevenues
{
public:
    explicit LocationRevenues(const QDateTime &serverDate) : transDate(stationDate(serverDate)) {}
    const QString transDate;

    QString of(db::Connection &c, const QString &locationId)
    {
        // The trimmed id is the key, so "A1" and "A1 " share one lookup.
        const QString key = locationId.trimmed();
        auto it = m_revenues.find(key);
        if (it == m_revenues.end())
            it = m_revenues.insert(key, core::stockRevenueOfLocation(c, locationId));
        return *it;
    }

private:
    QHash<QString, QString> m_revenues;
};

void postStockLine(db::Connection &c, const ChargeSlipSave &save, const QString &slip, const ChargeLine &line,
                   LocationRevenues &revenues)
{
    components::StockCardPosting p;
    p.HospNum = save.HospNum;
    p.IDNum = save.IdNum;
    p.ItemID = line.ItemCode;
    p.TransDate = revenues.transDate;
    p.RefNum = slip;
    // The same check ran for every line before the transaction began; here its numbers are what
    // gets posted.
    const core::LineValues values = core::CheckedLineValues(line.Quantity, line.Amount, core::LineName(line.Description, line.ItemCode));
    p.Quantity = values.quantity;
    p.Amount = values.amount;
    p.UserID = save.ValidatedUserID;
    p.DosageID = line.DosageID;
    p.LocationID = line.LocationID;
    p.RoomID = save.Room;
    // A stock line's revenue comes from its location, while postLogBookLine takes the line's
    // department code. The summary code repeats the same value.
    p.RevenueID = revenues.of(c, line.LocationID);
    p.SummaryCode = p.RevenueID;
    p.TransType = QStringLiteral("C");
    p.PatientType = save.InOut;
    // The returned row number is what ties the package tag to this posting; 0 means there is no
    // row to tag.
    const qint64 row = components::appendStockCard(c, p);
    const QString package = line.PackageID.trimmed();
    // The tag goes on the row this posting made, never on another line's row of the same item.
    if (row != 0 && !package.isEmpty())
        tagStockCardPackage(c, row, package);
    // A line outside a package always gets a print line. A package line gets one only while
    // PackagesApart is false.
    if (package.isEmpty() || !save.PackagesApart)
        saveChargePrint(c, line.ItemCode, line.Amount, line.Quantity, line.DeptCode, line.Description, slip);
}

void postLogBookLine(db::Connection &c, const ChargeSlipSave &save, const QString &slip, const ChargeLine &line,
                     SavedChargeSlip &saved, const QString &transDate)
{
    // Amount and quantity go in as the line holds them, unlike in postStockLine, which posts the
    // checked values.
    ChargePosting p;
    p.HospNum = save.HospNum;
    p.IDNum = save.IdNum;
    p.ItemID = line.ItemCode;
    p.Amount = line.Amount;
    p.Quantity = line.Quantity;
    p.TransDate = transDate;
    p.RevenueID = line.DeptCode;
    p.TransCode = QStringLiteral("X");
    p.UserID = save.ValidatedUserID;
    p.Description = line.Description;
    p.PatientType = save.InOut;
    p.ChargeType = QStringLiteral("D");
    p.RoomID = save.Room;
    p.StationID = save.ChargingStation;
    p.RequestDocID = save.RequestingDoctorCode;
    p.RefNum = slip.trimmed();
    p.ARCode = line.ARCode.trimmed();
    p.RequestDocName = save.RequestingDoctorName;
    p.PackageID = line.PackageID.trimmed();
    p.MarkUp = core::PlainNumber(cellNumber(line.MarkUp.trimmed()));
    appendCharging(c, p);
    if (save.TagSecondOperations)
        setSecondOperationTag(c, slip, line.ItemCode, save.IdNum, line.SecondOperation);
    // The meal is only remembered here and is written by saveChargeSlip once all lines are posted.
    // Lines with a stock location never come this way, so they add no meal.
    if (save.MealDoctorsEnabled && line.DeptCode == u"OR")
        saved.Meals.append({line.ItemCode, cellNumber(line.MealAmount), line.MealRemarks});
}

void postLine(db::Connection &c, const ChargeSlipSave &save, const QString &slip, const ChargeLine &line,
              SavedChargeSlip &saved, LocationRevenues &revenues)
{
    // The location alone decides the route, and one made of spaces counts as none. Each line takes
    // exactly one of the two.
    if (!line.LocationID.trimmed().isEmpty())
        postStockLine(c, save, slip, line, revenues);
    else
        postLogBookLine(c, save, slip, line, saved, revenues.transDate);
    // This record comes on top of the posting above. For an "OX" line a flag of "1" writes it,
    // while "0" or a blank does not.
    if (cellNumber(line.IsPSIOxygen.trimmed()) > 0 && line.DeptCode.trimmed() == u"OX")
        saveOxygenMonitoring(c, {save.IdNum.trimmed(), slip, line.ItemCode.trimmed(),
                                 cellNumber(line.InitialReading.trimmed()), cellNumber(line.LastReading.trimmed()),
                                 line.Quantity.trimmed(), line.Amount.trimmed(), line.Tank.trimmed(),
                                 save.ValidatedUserID});
    // The approver is the line's own, whichever rule opened its price to editing (the hospital's switch,
    // or the line itself for client FUB); an oxygen line's flag is no approval.
    if (!line.IsPSIOxygen.trimmed().isEmpty() && !isOxygenLine(line))
        saveSupervisorTransaction(c, {save.IdNum, line.DeptCode, line.ItemCode, line.IsPSIOxygen.trimmed(), slip,
                                      core::PlainNumber(cellNumber(line.ORSection)),
                                      core::PlainNumber(cellNumber(QString(line.UnitPrice).remove(u','))),
                                      save.ValidatedUserID});
}

// Each supervisor who approved a line's price, once, as the approval dialog tested them.
void requireApprovers(db::Connection &c, const QList<ChargeLine> &lines)
{
    // The condition is the same as the one in postLine that saves an approval, so every approver
    // written there has been tested here; the two must change together. Lines approved by A, B and
    // A lead to two tests, A then B.
    QStringList approvers;
    for (const ChargeLine &line : lines)
        if (!line.IsPSIOxygen.trimmed().isEmpty() && !isOxygenLine(line) && !approvers.contains(line.IsPSIOxygen.trimmed()))
            approvers.append(line.IsPSIOxygen.trimmed());
    // No result is looked at, so a refusal can stop the save only by throwing.
    for (const QString &approver : std::as_const(approvers))
        core::RequireSupervisor(c, approver);
}

bool hasPackageLines(const QList<ChargeLine> &lines)
{
    for (const ChargeLine &line : lines)
        if (!line.PackageID.trimmed().isEmpty())
            return true;
    return false;
}

} // namespace

bool isOxygenLine(const ChargeLine &line)
{
    // The department alone decides, so an "OX" line counts as oxygen even with an empty flag and
    // is never saved as a price approval.
    return line.DeptCode.trimmed() == u"OX";
}

QString doctorMealRemark(const QString &slip, const DoctorMeal &meal)
{
    return QStringLiteral("DOCTOR MEAL:") + slip + u':' + meal.ItemCode + u':' + core::PlainNumber(meal.Amount) + u':'
           + meal.Remarks;
}

std::optional<SavedChargeSlip> saveChargeSlip(db::Connection &connection, const ChargeSlipSave &save)
{
    // A line the screen should have refused stops the save before anything is written.
    for (const ChargeLine &line : save.Lines)
        core::CheckedLineValues(line.Quantity, line.Amount, core::LineName(line.Description, line.ItemCode));
    // The lambda can run again after a conflict, so the number, the result and the revenue cache
    // are all created inside it. Kept outside, the meals of a failed attempt would be logged
    // twice.
    return db::retryOnConflict(connection, [&]() -> std::optional<SavedChargeSlip> {
        // Nothing of a save is recovered: a failed step rolls all of it back, so its steps need no savepoints.
        db::Transaction tx(connection, db::Isolation::Default, db::Steps::AllOrNothing);
        // Without SignedIn neither the right nor the station user is tested here, but the
        // approvers below always are.
        if (save.SignedIn) {
            core::RequireRight(connection, *save.SignedIn);
            core::RequireStationUser(connection, save.ValidatedUserID);
        }
        requireApprovers(connection, save.Lines);
        // The number is drawn only after the tests have passed, and inside the transaction, so a
        // roll-back gives it back too.
        const std::optional<QString> number = drawUnusedSlipNumber(connection, save.Shape, save.CashAssessments);
        if (!number)
            return std::nullopt;
        SavedChargeSlip saved;
        saved.SlipNumber = *number;
        // Old print lines under this number must go before the loop; cleared afterwards, the lines
        // that postStockLine just saved would be lost.
        clearChargePrint(connection, saved.SlipNumber);
        LocationRevenues revenues(save.ServerDate);
        for (const ChargeLine &line : save.Lines)
            postLine(connection, save, saved.SlipNumber, line, saved, revenues);
        if (save.ClearsLateCharges)
            clearLateCharges(connection, save.IdNum);
        // The first item speaks for the whole list: if its revenue is blank, none of the items is
        // written, even when later ones have one. A save without a package line writes none
        // either.
        if (hasPackageLines(save.Lines) && !save.PackageItems.isEmpty()
            && !save.PackageItems.first().RevenueID.trimmed().isEmpty())
            for (const PackageItemLine &item : save.PackageItems)
                savePackageItemUnused(connection, {save.IdNum.trimmed(), item.PackageID.trimmed(), item.RevenueID.trimmed(),
                                                   item.SummaryCode.trimmed(), item.Quantity.trimmed(),
                                                   item.Amount.trimmed(), item.LocationID.trimmed(),
                                                   save.ValidatedUserID, saved.SlipNumber});
        // A doctor's meal is logged with the slip that charges it, so neither stands without the other.
        for (const DoctorMeal &meal : saved.Meals)
            core::WriteStationLog(connection, save.IdNum, doctorMealRemark(saved.SlipNumber, meal), save.ValidatedUserID,
                                  QStringLiteral("OR"));
        // The commit has to stay the last step, since the lookup judges the whole slip by its
        // posted lines. It uses the connection handed to it, not the one the save began with.
        saved.Commit = db::commitOrLookUp(tx, connection, [&](db::Connection &c) {
            return slipLinesStand(c, save.IdNum.trimmed(), saved.SlipNumber.trimmed(), save.ValidatedUserID.trimmed());
        });
        // A returned value alone doesn't prove that the slip stands; the caller has to read Commit
        // as well.
        return saved;
    });
}

} // namespace charges

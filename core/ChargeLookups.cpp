/*
 * Finds the codes, rates and numbers a charge line needs, mostly by trimming the keys, running one
 * query and turning the result into text or a number. Two small converters make a missing row an
 * empty text or 0, so those functions need no test of their own. Two things outlive a call: the
 * display function for the next charge slip, and the session's department location, which one
 * look-up overwrites.
 */
#include "ChargeLookups.h"

#include "ErrorBox.h"
#include "GridCells.h"
#include "LookupFailure.h"
#include "NumberText.h"
#include "ProcessState.h"
#include "RVS.h"
#include "Session.h"
#include "SharedComponents.h"
#include "ValueConversion.h"
#include "charge_queries.h"

namespace core {

namespace {

QString textOf(const std::optional<QVariant> &value)
{
    return value ? convert::text(*value) : QString();
}

double numberOf(const std::optional<QVariant> &value)
{
    // A value that is not a number counts as 0, just like a missing row.
    return value ? convert::number(*value).value_or(0) : 0;
}

std::function<void(const QString &)> &nextChargeSlipDisplay()
{
    // One function object serves the whole program. It is handed out by reference so that the
    // setter can replace it, and it stays empty until then.
    static std::function<void(const QString &)> display;
    return display;
}

} // namespace

QString GetARCode(const QString &revenueCode, const QString &departmentCode, const QString &kind)
{
    return textOf(arCode(connection(), revenueCode.trimmed(), departmentCode.trimmed(), kind.trimmed()));
}

QString GetRoomClassification(const QString &roomId)
{
    return textOf(roomClass(connection(), roomId.trimmed())).toUpper();
}

QString GetORSection(const QString &otherRevenueId)
{
    return textOf(operatingRoomService(connection(), otherRevenueId, ServiceColumn::ORSection));
}

QString GetPackageRate(const QString &packageId, const QString &rateClass)
{
    const QString letter = rateClass.trimmed();
    // The length is tested first because an empty class has no first letter to look at. It also
    // stops "AB" from being priced as "A"; a small "a" is refused too.
    if (letter.size() != 1 || !QStringLiteral("ABCDE").contains(letter.at(0)))
        return {};
    const std::optional<QVariant> rate = packageRate(connection(), packageId.trimmed(), letter.at(0));
    if (!rate || rate->isNull())
        return {};
    const double value = convert::number(*rate).value_or(0);
    // The blank takes the place of a sign: 0 gives " 0", while -50 gives "-50" with nothing before
    // it.
    return (value >= 0 ? QStringLiteral(" ") : QString()) + PlainNumber(value);
}

bool HasORRevenueLine(const QStringList &revenueCodes)
{
    const QString forRequestingDoctor = session().SystemSettings.RevenueForRequestingDoctor();
    for (const QString &code : revenueCodes) {
        const QString revenue = code.trimmed();
        // Without the test for an empty setting, a row with a blank revenue code would match it
        // and count as an operating-room charge.
        if (revenue == u"OR" || (!forRequestingDoctor.isEmpty() && revenue == forRequestingDoctor))
            return true;
    }
    return false;
}

bool HasORRevenueLine(const controls::FlexGrid &grid)
{
    return HasORRevenueLine(dataColumnTexts(grid, 1));
}

bool IsORProcedureItem(const QString &otherRevenueId)
{
    const std::optional<QVariant> section =
        operatingRoomService(connection(), otherRevenueId.trimmed(), ServiceColumn::SectionID);
    if (!section)
        return false;
    // The setting widens the answer only for services that have a row; the others have already
    // given false.
    return convert::text(*section).trimmed() == u"PRC" || session().NursingSettings.ORProceduresAllSection;
}

std::optional<QString> GetNextChargeSlip()
{
    const std::optional<QVariant> number = chargeSlipCounter(connection());
    if (!number)
        return std::nullopt;
    return convert::text(*number).trimmed();
}

void ShowNextChargeSlip()
{
    const std::optional<QString> number = GetNextChargeSlip();
    // The display is tested before the call because calling an empty function object would throw.
    // The counter is read either way, so a database error reaches the caller even with no display
    // set.
    if (number && nextChargeSlipDisplay())
        nextChargeSlipDisplay()(*number);
}

void SetNextChargeSlipDisplay(std::function<void(const QString &)> display)
{
    nextChargeSlipDisplay() = std::move(display);
}

bool IsReferenceNumberUsed(const QString &refNum)
{
    return referenceNumberStands(connection(), refNum.trimmed(), session().SystemSettings.FifteenCSlipFormat());
}

double GetDoctorRate(const QString &doctorCode, const QString &rateClass)
{
    return numberOf(doctorRate(connection(), doctorCode.trimmed(), rateClass.trimmed()));
}

double GetProcedureRUV(const QString &idNum, const QString &procedureCode)
{
    const std::optional<ProcedureUnits> units = procedureUnits(connection(), idNum.trimmed(), procedureCode.trimmed());
    if (!units)
        return 0;
    // 2.5 units at 400 each give 1000; if either part is missing, the product is 0.
    return numberOf(units->rate) * numberOf(units->factor);
}

bool HasDoctorBill(const QString &doctorId)
{
    return hasBillingDoctorRow(connection(), doctorId.trimmed());
}

bool FindRevenueLocation(const QString &revenueId)
{
    QString &location = session().DeptLocationID;
    // Writes straight into the session, so even a call made only for its answer changes the
    // location. If the look-up throws, the assignment is not reached and the earlier location
    // stays.
    location = textOf(revenueLocation(connection(), revenueId.trimmed()));
    return !location.isEmpty();
}

bool IsPharmacyRevenue(const QString &revenueId)
{
    return withErrorBox([&] { return isPharmacyStockRevenue(connection(), revenueId); }, false);
}

bool GetInventoryRateSwitch()
{
    // Any number other than 0 switches it on, not just 1.
    return numberOf(inventorySwitch(connection(), QStringLiteral("89"))) != 0;
}

void ShowRVSList(QWidget *parent)
{
    ui::attempt(parent, [parent] {
        auto &rvs = sharedComponents().RvsLookup;
        // The test sits inside the guarded block so that a missing component is reported in the
        // same way as a failure of the list itself.
        if (!rvs)
            throw std::runtime_error("The relative-value-scale component has not been created.");
        rvs->List(parent);
    });
}

} // namespace core

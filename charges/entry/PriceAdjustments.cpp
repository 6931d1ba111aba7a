/*
 * Changes the unit price of an operating-room line in up to three ways: a rate for late hours and
 * holidays, a mark-up picked in a dialog, and a discount for a second operation. Each step reads
 * the price cell and writes its result back, so the steps build on one another and their order
 * changes the outcome. The late-hours step also sets a flag on the entry grid, by which the caller
 * knows not to offer the dialog as well. Numbers that cannot be read end the step with
 * LineRefused, which the caller turns into a message.
 */
#include "PriceAdjustments.h"

#include "ChargeEntryGrid.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "NumberText.h"
#include "Session.h"
#include "frmMarkUp.h"
#include "modGlobals.h"
#include "service_entry_queries.h"

#include <cmath>

namespace charges {

// The header's extern declarations give these constants external linkage; a const at namespace
// scope would otherwise be private to its source file.
const QString UnitPriceNotANumber = QStringLiteral("Unit price is not a valid number.");
const QString QuantityNotANumber = QStringLiteral("Quantity is not a valid number.");
const QString AmountBelowZero = QStringLiteral("Amount should not be less than zero(0).");
const QString UnitPriceBelowZero = QStringLiteral("Unit price should not be less than zero(0).");

namespace {

const QString Notification = QStringLiteral("Notification");

// A part of the STAT window's start (HHMM), which must be a whole number.
int timePart(const QString &start, int from)
{
    bool ok = false;
    // An empty part fails as well: a start of "17" has no minutes and throws, while "1730" gives
    // 17 and 30.
    const int value = start.mid(from, 2).trimmed().toInt(&ok);
    if (!ok)
        throw std::invalid_argument("The start of the STAT time frame \"" + start.toStdString() + "\" is not a time.");
    return value;
}

} // namespace

QString twoDigitMoney(double value)
{
    // The sign is set aside so that the padding counts digits only: -5 becomes "5.00", then
    // "05.00", then "-05.00". A value such as -0.001 rounds to "00.00" and gets no minus.
    QString text = QString::number(std::abs(value), 'f', 2);
    if (text.indexOf(u'.') < 2)
        text.prepend(u'0');
    return value < 0 && text != u"00.00" ? u'-' + text : text;
}

double requireNumber(const QString &text, const QString &refusal)
{
    const std::optional<double> value = strictNumber(text);
    if (!value)
        throw LineRefused(refusal);
    return *value;
}

PriceAdjustments::PriceAdjustments(ChargeEntryGrid &entry, QWidget *parent, std::function<QString()> admission)
    : m_entry(entry)
    , m_parent(parent)
    , m_admission(std::move(admission))
    , m_clock([] {
        // The call must come first, since the time is then taken from the session's ServerDate.
        core::GetServerDate();
        return core::session().ServerDate;
    })
{
}

void PriceAdjustments::ApplyAfterTimeMarkUp(int row, EmptyQuantity emptyQuantity)
{
    const core::NursingSettingsRecord &nursing = core::session().NursingSettings;
    if (!nursing.AllowAfterTimeRate || nursing.ORAfterTime.isEmpty())
        return;
    // Both questions are asked before either counts, so a wrongly configured window is reported on
    // a holiday too.
    const bool stat = IsWithinStatTimeFrame();
    const bool holiday = core::CheckHolidayToday();
    if (!stat && !holiday)
        return;
    controls::FlexGrid &grid = m_entry.grid();
    // Price and quantity are both read before a cell is written, so a refusal leaves the line
    // untouched. At a rate of 25, a price of 100 becomes 125, and a quantity of 3 gives an amount
    // of 375.
    const double price = requireNumber(grid.TextMatrix(row, UnitPriceColumn), UnitPriceNotANumber);
    const QString quantityText = grid.TextMatrix(row, QuantityColumn);
    const double quantity = emptyQuantity == EmptyQuantity::CountsAsZero && quantityText.trimmed().isEmpty()
                                ? 0
                                : requireNumber(quantityText, QuantityNotANumber);
    const double raised = price * (nursing.ORAfterTimeRate / 100.0 + 1);
    grid.setTextMatrix(row, UnitPriceColumn, core::PlainNumber(raised));
    grid.setTextMatrix(row, AmountColumn, core::PlainNumber(quantity * raised));
    m_entry.AfterTimeMarkUpApplied = true;
}

bool PriceAdjustments::IsWithinStatTimeFrame()
{
    const core::NursingSettingsRecord &nursing = core::session().NursingSettings;
    try {
        const int start = timePart(nursing.ORAfterTime, 0);
        // The minutes must be a number too, but the window starts on the full hour.
        timePart(nursing.ORAfterTime, 2);
        const int hours = nursing.AfterTimeStatHours;
        if (hours <= 0 || hours > 24) {
            ui::showMessage(m_parent, QStringLiteral("STAT time frame is not properly configured. Please notify the EDP department."),
                            Notification, ui::Icon::Information);
            return false;
        }
        if (hours == 24)
            return true;
        const int hour = m_clock().time().hour();
        // The end hour is not part of the window: a start of 17 with 4 hours covers the hours 17
        // to 20.
        const int end = start + hours;
        if (end <= 24)
            return start <= hour && hour < end;
        // The window passes midnight: a start of 22 with 5 hours ends at 27, so the hours 22 and
        // 23 and those below 3 count.
        return hour >= start || hour < end - 24;
    } catch (const std::exception &e) {
        // A start that cannot be read is shown and counts as outside the window, so the line can
        // still be charged at its normal price.
        ui::ShowErrorMessage(e, m_parent);
        return false;
    }
}

void PriceAdjustments::ApplyMarkUpChoice(int row)
{
    frmMarkUp dialog(m_parent);
    ui::execModal(dialog);
    const MarkUpChoice choice = dialog.result();
    if (choice.ValueInvalid)
        throw LineRefused(UnitPriceNotANumber);
    controls::FlexGrid &grid = m_entry.grid();
    if (choice.MarkUpValue <= 0) {
        grid.setTextMatrix(row, MarkUpColumn, QString());
        return;
    }
    const double price = cellNumber(grid.TextMatrix(row, UnitPriceColumn));
    const double value = choice.MarkUpValue;
    // The same value means different things. Here it is a factor: 1.5 on 100 gives 150 and records
    // 50. As type 1 it is a share: 0.25 gives 125 and "25%". As type 2 it is a sum: 15 gives 115
    // and "15". The amount cell is left for the caller to work out again.
    if (!core::session().SystemSettings.UseNewORMarkUp()) {
        grid.setTextMatrix(row, UnitPriceColumn, core::PlainNumber(price * value));
        grid.setTextMatrix(row, MarkUpColumn, core::PlainNumber((value - 1) * 100));
    } else if (choice.MarkUpType == 1) {
        grid.setTextMatrix(row, UnitPriceColumn, core::PlainNumber(price * (1 + value)));
        grid.setTextMatrix(row, MarkUpColumn, core::PlainNumber(value * 100) + u'%');
    } else if (choice.MarkUpType == 2) {
        grid.setTextMatrix(row, UnitPriceColumn, core::PlainNumber(price + value));
        grid.setTextMatrix(row, MarkUpColumn, core::PlainNumber(value));
    }
}

void PriceAdjustments::AskSecondOperation(int row)
{
    // The setting is tested first, so the database is not asked while no discount is configured.
    const int discount = core::session().NursingSettings.SecProcPercentDiscount;
    if (discount <= 0 || HasSecondOperationCharge())
        return;
    const auto answer = ui::showMessage(
        m_parent,
        QStringLiteral("Would you like to tag this operation as patient's second operation? ") + QStringLiteral("\r\n\r\n")
            + QStringLiteral("Second operation will have a ") + QString::number(discount) + QStringLiteral("% discount. ")
            + QStringLiteral("\r\n\r\n") + QStringLiteral("Click Yes to proceed and No to charge with regular amount."),
        QStringLiteral("Confirmation"), ui::Icon::Question, QMessageBox::Yes | QMessageBox::No);
    controls::FlexGrid &grid = m_entry.grid();
    if (answer != QMessageBox::Yes) {
        grid.setTextMatrix(row, SecondOperationColumn, QStringLiteral("0"));
        return;
    }
    const double price = requireNumber(grid.TextMatrix(row, UnitPriceColumn), UnitPriceNotANumber);
    const double quantity = requireNumber(grid.TextMatrix(row, QuantityColumn), QuantityNotANumber);
    // The amount is taken from the rounded price, so it agrees with what the line shows: 99.99
    // less 10 percent is written as "89.99", and ten of them make "899.90", not 899.91.
    const QString discounted = twoDigitMoney(price - price * discount / 100.0);
    grid.setTextMatrix(row, UnitPriceColumn, discounted);
    grid.setTextMatrix(row, AmountColumn, twoDigitMoney(discounted.toDouble() * quantity));
    grid.setTextMatrix(row, SecondOperationColumn, QStringLiteral("1"));
}

bool PriceAdjustments::HasSecondOperationCharge() const
{
    // The admission is fetched at each call, so the answer follows the patient the screen has at
    // that moment.
    return hasPostedSecondOperation(core::connection(), m_admission());
}

} // namespace charges

/*
 * Decides whether a save may go ahead by comparing the screen's amounts plus billed and pending
 * charges with the admission's credit line. A save enters through CreditLimitAllowsSave, which
 * sums the cells, has CheckCreditLimit read the account, and shows the refusal. Failures inside
 * the reading helpers are thrown, and the public functions turn them into one error box and a
 * fallback value. Callers must therefore treat a failed check as a refusal, not as an amount of 0.
 */
#include "CreditLimit.h"

#include "Connection.h"
#include "GridCells.h"
#include "LookupFailure.h"
#include "MessageBox.h"
#include "NumberReading.h"
#include "NumberText.h"
#include "Session.h"
#include "ValueConversion.h"
#include "credit_queries.h"

#include <cmath>
#include <limits>

namespace core {

namespace {

db::DbError conversionError(const QString &what)
{
    // Uses the same error type as a failed read, so unusable amounts and database failures take
    // one path.
    return db::DbError(what, QStringLiteral("22003"));
}

double amount(const QVariant &value, const char *what)
{
    // Null counts as 0, but a value that doesn't convert throws, so a damaged amount can't pass as
    // nothing owed.
    if (value.isNull())
        return 0;
    const std::optional<double> n = convert::number(value);
    if (!n)
        throw conversionError(QStringLiteral("%1 is not a number.").arg(QLatin1StringView(what)));
    return *n;
}

// A whole amount of the account as billing keeps it: rounded half to even, within 32 bits.
int wholeAmount(double value, const char *what)
{
    // Rounds before the range test: 2147483647.4 becomes 2147483647 and fits, while 2147483647.5
    // goes to the even 2147483648 and is refused. Under the default rounding mode 2.5 gives 2 and
    // 3.5 gives 4.
    const double rounded = std::nearbyint(value);
    if (rounded < std::numeric_limits<int>::min() || rounded > std::numeric_limits<int>::max())
        throw conversionError(QStringLiteral("%1 is too large.").arg(QLatin1StringView(what)));
    return int(rounded);
}

// The three amounts of the check, from one statement; all 0 for a blank admission number.
struct AccountAmounts
{
    int creditLine = 0;
    int currentBill = 0;
    double pendingCharges = 0;
};

AccountAmounts accountAmounts(const QString &idNum)
{
    if (idNum.trimmed().isEmpty())
        return {};
    const CreditAmounts read = creditAmounts(connection(), idNum);
    AccountAmounts amounts;
    // No credit row means a line of 0, but a row holding Null is an error. The Null test has to
    // come before amount(), which would turn it into 0.
    if (read.creditRows > 0) {
        if (read.creditLine.isNull())
            throw conversionError(QStringLiteral("The admission's credit line is not recorded."));
        amounts.creditLine = wholeAmount(amount(read.creditLine, "The credit line"), "The credit line");
    }
    amounts.currentBill = wholeAmount(amount(read.currentBill, "The current bill"), "The current bill");
    amounts.pendingCharges = amount(read.pendingCharges, "The pending charges");
    return amounts;
}

} // namespace

int EntryAmountColumn(int mode)
{
    return mode == 1 ? 6 : 5;
}

// Cells "100", "", "x", "50" give 100 with `ok` false, so the sum may be used only when `ok` is
// true. An empty list gives 0 and true.
double SumEntryAmounts(const QStringList &amountCells, bool *ok)
{
    double sum = 0;
    for (const QString &cell : amountCells) {
        const QString text = cell.trimmed();
        if (text.isEmpty())
            continue;
        // Read as the save reads it, so that the check and the posting agree on every cell.
        const std::optional<double> amount = db::number::whole(text);
        if (!amount) {
            ShowErrorMessage(QStringLiteral("The amount \"%1\" is not a number.").arg(cell));
            if (ok)
                *ok = false;
            return sum;
        }
        sum += *amount;
    }
    if (ok)
        *ok = true;
    return sum;
}

double SumEntryAmounts(const controls::FlexGrid &grid, int mode, bool *ok)
{
    return SumEntryAmounts(dataColumnTexts(grid, EntryAmountColumn(mode)), ok);
}

int GetCreditLine(const QString &idNum)
{
    // Converts all three amounts before picking one, so an unusable bill or pending amount also
    // makes this 0 after the error box.
    return withErrorBox([&] { return accountAmounts(idNum).creditLine; }, 0);
}

int GetCurrentBillTotal(const QString &idNum)
{
    return withErrorBox([&] { return accountAmounts(idNum).currentBill; }, 0);
}

double GetPendingChargesTotal(const QString &idNum)
{
    return withErrorBox([&] { return accountAmounts(idNum).pendingCharges; }, 0.0);
}

CreditCheckResult CheckCreditLimit(const QString &idNum, double entryAmounts)
{
    return withErrorBox(
        [&] {
            const AccountAmounts amounts = accountAmounts(idNum);
            // With a line of 10000, a bill of 6000 and 1500 pending, entries of 2500 total exactly
            // 10000 and are within; 2500.50 exceeds. The remaining balance is 2500 both times.
            const double total = double(amounts.currentBill) + entryAmounts + amounts.pendingCharges;
            // Without this test a NaN total would compare false and be reported as Exceeded
            // instead of as a failed check.
            if (!std::isfinite(total))
                throw conversionError(QStringLiteral("The amounts are too large to add up."));
            const double remaining = double(amounts.creditLine) - (double(amounts.currentBill) + amounts.pendingCharges);
            return CreditCheckResult{total <= amounts.creditLine ? CreditCheck::Within : CreditCheck::Exceeded, remaining};
        },
        CreditCheckResult{});
}

bool IsWithinCreditLimit(const QString &idNum, const controls::FlexGrid &grid, int mode)
{
    bool summed = false;
    const double entries = SumEntryAmounts(grid, mode, &summed);
    // The sum is tested first, so a bad cell, already reported, doesn't lead to a read and a
    // second box.
    return summed && CheckCreditLimit(idNum, entries).outcome == CreditCheck::Within;
}

QString CreditRefusalMessage(double remainingBalance)
{
    return QStringLiteral("Credit amount not enough. Remaining credit balance is ") + PlainNumber(remainingBalance)
           + u'.';
}

bool CreditLimitAllowsSave(const QString &idNum, const QStringList &amountCells)
{
    if (!session().SystemSettings.CheckCredLim())
        return true;
    bool summed = false;
    const double entries = SumEntryAmounts(amountCells, &summed);
    if (!summed)
        return false;
    const CreditCheckResult check = CheckCreditLimit(idNum, entries);
    // Only Exceeded needs a message here; a Failed check has already shown its error box.
    if (check.outcome == CreditCheck::Exceeded)
        ui::showMessage(nullptr, CreditRefusalMessage(check.remainingBalance), QStringLiteral("Notification"),
                        ui::Icon::Information);
    return check.outcome == CreditCheck::Within;
}

bool CreditLimitAllowsSave(const QString &idNum, const controls::FlexGrid &grid, int mode)
{
    return CreditLimitAllowsSave(idNum, dataColumnTexts(grid, EntryAmountColumn(mode)));
}

} // namespace core

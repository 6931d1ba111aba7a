#pragma once

#include <QString>
#include <QStringList>

namespace controls {
class FlexGrid;
}

// The credit-limit check that the chart's order save and the save of Post Charges ask before they
// write: whether the admission's account stays within its credit line once the amounts on the screen
// are added to what billing has put on it and what the station has posted that billing has not taken
// up. The amounts are read in one statement, so they agree; a read that fails refuses the save.
namespace core {

// The grid's column of amounts: 6 (the line amount) for Post Charges' entry grid (mode 1), 5 (AMOUNT)
// for the chart's order basket (any other mode).
int EntryAmountColumn(int mode);
// The sum of the amount cells; an empty (or blank) cell is skipped. A cell that is not a number ("-",
// digits, "." and decimals) shows the common error box and ends the sum with the cells before it; `ok`
// then becomes false.
double SumEntryAmounts(const QStringList &amountCells, bool *ok = nullptr);
// The same over the data rows (1 to the last) of the grid in the mode's column.
double SumEntryAmounts(const controls::FlexGrid &grid, int mode, bool *ok = nullptr);

// The credit line of the admission as a whole number (halves to even); 0 for a blank number or an
// admission without a row (every out-patient). Error box, then 0.
int GetCreditLine(const QString &idNum);
// What billing has put on the account, as a whole number (halves to even); 0 for a blank number.
// Error box, then 0.
int GetCurrentBillTotal(const QString &idNum);
// The station's postings that billing has not taken up yet; 0 for a blank number. Error box, then 0.
double GetPendingChargesTotal(const QString &idNum);

enum class CreditCheck { Within, Exceeded, Failed };
struct CreditCheckResult
{
    CreditCheck outcome = CreditCheck::Failed;
    // The credit line less the current bill and the pending charges (the entries not subtracted).
    double remainingBalance = 0;
};
// Checks the entry amounts against the admission's credit line: within while the current bill, the
// entries and the pending charges together are not above it. A failed read or sum shows one common
// error box and fails the check.
CreditCheckResult CheckCreditLimit(const QString &idNum, double entryAmounts);
// True when the admission stays within its credit line with the grid's amounts; false when it does
// not, and after one error box when the check could not be made.
bool IsWithinCreditLimit(const QString &idNum, const controls::FlexGrid &grid, int mode);

// "Credit amount not enough. Remaining credit balance is " + the balance, written plainly, + ".".
QString CreditRefusalMessage(double remainingBalance);
// The save's whole question: true without asking while the setting CheckCredLim is off; otherwise the
// check, and on a refusal its message (or the one error box of a failed check) before false.
bool CreditLimitAllowsSave(const QString &idNum, const QStringList &amountCells);
bool CreditLimitAllowsSave(const QString &idNum, const controls::FlexGrid &grid, int mode);

} // namespace core

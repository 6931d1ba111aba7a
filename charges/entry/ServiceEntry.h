#pragma once

#include "ChargeEntryGrid.h"
#include "PriceAdjustments.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace components {
struct OtherRevenueItem;
}

namespace controls {
class FlexGrid;
}

namespace charges {

class ChargeEntryScreen;

// The price of an operating-room procedure by its relative units; 0 (the catalogue price stands) while
// the hospital has no scale from units to price. Throws.
double ProcedureRatePrice(const QString &idNum, const QString &procedureCode);
// True when the insurer class of the admission (trimmed) is "P"; false without a row. Throws.
bool IsHMOClass(const QString &idNum);
// True, after saying so, when the item (trimmed) may not be charged to a cash-basis patient: a stock
// item of the revenue's inventory location, or else a service, marked restricted. A database failure
// shows the common error box and gives false.
bool IsCashBasisRestricted(QWidget *parent, const QString &itemId, const QString &revenueId);
// Appends the items of the package (trimmed) to `packageGrid` when the revenue (trimmed) is a
// package revenue. Throws.
void AddPackageItems(const QString &revenueCode, const QString &packageCode, QList<PackageItemLine> &packageGrid);
// True when two rows of the grid charge the same department, item and description; two blank rows
// (a line emptied by F3 above the row being typed) are alike too, and one of them must go first.
bool HasDuplicateChargeLines(const controls::FlexGrid &grid);
// Adds the line's doctors' meal to its amount on an "OR" line while the doctors' meals are on.
void AddDoctorsMealToAmount(controls::FlexGrid &grid, int row, bool mealDoctorsEnabled);

// The service and procedure entry of a charge screen's Item Code column, with the zero-price check that
// closes every item branch. Each screen prices by its own rules: Post Charges by the special-patient
// class with its cash-basis, posted-today, second and major operation steps and the doctors' meal; the
// receivable update by the patient's rate or room class, the HMO rate only for in-patients, without
// those steps. A database failure inside an entry shows the common error box
// and leaves the line, and the posting's package items, as they were before the entry.
class ServiceEntry : public QObject
{
    Q_OBJECT

public:
    explicit ServiceEntry(ChargeEntryScreen &screen);

    EntryResult EnterServiceItem(int row, const QString &typed);
    EntryResult CheckZeroUnitPrice(int row);
    // True for an out-patient or emergency registration: the screen's admission number ends in "B".
    bool IsOutpatientId() const;

    PriceAdjustments &adjustments() { return m_adjustments; }

private:
    EntryResult enter(int row, const QString &typed);
    void pricePostCharges(int row, const components::OtherRevenueItem &record);
    void priceReceivable(int row, const components::OtherRevenueItem &record);
    // "I" for an emergency visit while ORRateIforER is on, else "H" for an HMO patient while EnableORHMORate
    // is on, else the letter.
    QString hmoOrEmergencyClass(const QString &letter) const;
    // An operating-room procedure's price (not for ZOVA): its relative units, the after-time surcharge and
    // the mark-up chosen; false for any other line, which keeps its price.
    bool priceORProcedure(int row, const components::OtherRevenueItem &record, PriceAdjustments::EmptyQuantity quantity);
    // The unit price of the class letter ("A" to "I"); any other letter leaves it as it is.
    void setClassRate(int row, const components::OtherRevenueItem &record, const QString &letter, bool hmoByRoomClass);
    // An international patient pays 1.1 times the price, while the hospital charges so.
    void applyInternationalRate(int row);
    bool isReceivable() const;
    QString idNum() const;
    QString header(const char *box) const;

    ChargeEntryScreen &m_screen;
    QWidget *m_window;
    ChargeEntryGrid &m_entry;
    PriceAdjustments m_adjustments;
};

// Runs an item branch on the line. A line it refuses (LineRefused) or a database failure on the way
// puts the line, the posting's package items and the editor's text back as they were, and says why
// (the refusal, or the common error box); the key then ends.
EntryResult runItemEntry(QWidget *parent, ChargeEntryGrid &entry, int row, const std::function<EntryResult()> &enter);
// The close of every item branch: with amounts hidden, a line other than "OR" whose unit price is 0 or
// less is refused with the zero-price message and emptied, and the editor goes to its department.
EntryResult RefuseZeroUnitPrice(QWidget *parent, ChargeEntryGrid &entry, int row);

} // namespace charges

#pragma once

#include "ChargeEntryGrid.h"
#include "PriceAdjustments.h"

#include <QList>
#include <QObject>
#include <QString>

class QWidget;

namespace controls {
class FlexGrid;
}

namespace charges {

class frmCharge;

// True when the insurer class of the admission (trimmed) is "P"; false without a row. Throws.
bool IsHMOClass(const QString &idNum);
// True, after saying so, when the item (trimmed) may not be charged to a cash-basis patient: a stock
// item of the revenue's inventory location, or else a service, marked restricted. A database failure
// shows the common error box and gives false.
bool IsCashBasisRestricted(QWidget *parent, const QString &itemId, const QString &revenueId);
// Appends the items of the package (trimmed) to `packageGrid` when the revenue (trimmed) is a
// package revenue. Throws.
void AddPackageItems(const QString &revenueCode, const QString &packageCode, QList<PackageItemLine> &packageGrid);
// True when two lines of the grid charge the same department, item and description; blank lines
// charge nothing and so repeat nothing.
bool HasDuplicateChargeLines(const controls::FlexGrid &grid);
// Adds the line's doctors' meal to its amount on an "OR" line while the doctors' meals are on.
void AddDoctorsMealToAmount(controls::FlexGrid &grid, int row, bool mealDoctorsEnabled);

// The service and procedure entry of the Post Charges screen's Item Code column, with the zero-price
// check that closes every item branch. A database failure inside an entry shows the common error box
// and leaves the line, and the posting's package items, as they were before the entry.
class ServiceEntry : public QObject
{
    Q_OBJECT

public:
    explicit ServiceEntry(frmCharge &screen);

    EntryResult EnterServiceItem(int row, const QString &typed);
    EntryResult CheckZeroUnitPrice(int row);
    // True for an out-patient or emergency registration: the screen's admission number ends in "B".
    bool IsOutpatientId() const;

    PriceAdjustments &adjustments() { return m_adjustments; }

private:
    EntryResult enter(int row, const QString &typed);
    QString idNum() const;
    QString header(const char *box) const;

    frmCharge &m_screen;
    ChargeEntryGrid &m_entry;
    PriceAdjustments m_adjustments;
};

// The line that an item branch is filling, as it stood before; restore() puts it back together with
// the posting's package items and the editor's text.
class LineSnapshot
{
public:
    LineSnapshot(ChargeEntryGrid &entry, int row);
    void restore() const;

private:
    ChargeEntryGrid &m_entry;
    int m_row;
    ChargeLine m_line;
    QList<PackageItemLine> m_packageItems;
    QString m_editorText;
};

// Refuses a line that an item branch could not price: the refusal's text, the line as it was.
EntryResult refuseLine(QWidget *parent, const LineSnapshot &before, const LineRefused &refusal);

} // namespace charges

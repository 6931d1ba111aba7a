#pragma once

#include "ChargeEntryGrid.h"

#include <QObject>
#include <QString>
#include <optional>

namespace ward_requests {

class frmCSREntry;

// The Enter of each column of the central-supply request grid: the supply found by code or by the
// central-supply pick list, its checks and price; the quantity, remarks and STAT of a line. A failure
// inside a look-up or read is said as a failed supply selection; the screen and its lines stay.
class CentralSupplyItemEntry : public QObject
{
    Q_OBJECT

public:
    explicit CentralSupplyItemEntry(frmCSREntry &screen);

    charges::EntryResult EnterCode(int row, const QString &typed);
    charges::EntryResult EnterQuantity(int row, const QString &typed);
    charges::EntryResult EnterStat(int row, const QString &typed);

    // True when someone other than the patient carries the admission's account (the out-patient
    // registration for a number ending in "B").
    bool IsCompanyAccount(const QString &idNum);

private:
    charges::EntryResult lookUp(int row, bool typedCode);
    QString itemPrice();
    // The stock of the line's own item, found again; nothing while stock is not tested.
    std::optional<double> lineStock(int row);
    QString idNum() const;
    void inform(const QString &text);

    frmCSREntry &m_screen;
    charges::ChargeEntryGrid &m_entry;
};

} // namespace ward_requests

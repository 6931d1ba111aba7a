#pragma once

#include "ChargeEntryGrid.h"

#include <QObject>
#include <optional>

class QWidget;

namespace charges {

class ChargeEntryScreen;

// The doctors' fee entry of a charge screen's Item Code column (departments "OB", "SU", "AN", "MD"): the
// doctor looked up, the fee at the doctor's rate for the patient's class or picked from the doctor's own
// list of fees. Post Charges adds its cash-basis restriction; the receivable update keeps the fee as the
// line's base price on both roads. A database failure shows the common error box and leaves the line as
// it was before the entry.
class DoctorFeeEntry : public QObject
{
    Q_OBJECT

public:
    explicit DoctorFeeEntry(ChargeEntryScreen &screen);

    EntryResult EnterDoctorFee(int row, const QString &typed);

private:
    EntryResult enter(int row, const QString &typed);

    ChargeEntryScreen &m_screen;
    ChargeEntryGrid &m_entry;
};

// The doctor's own list of fees for the line, and the fee picked from it. A doctor without fees is
// refused (`noFees`, then whom to call), the line emptied and the editor at its department; closed without
// a pick, the doctor stays on the line to pick again. Nothing in both cases.
std::optional<double> PickDoctorFee(QWidget *window, ChargeEntryGrid &entry, int row, const QString &doctorCode,
                                    const QString &noFees);

} // namespace charges

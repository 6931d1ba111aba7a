#pragma once

class QWidget;

namespace controls {
class FlexGrid;
}

namespace charges {

class frmCharge;
struct ChargeSlipHeader;

// The slip of the list's current row again, for the patient of `patient` (the header's patient part and
// the doctor the slip names), marked as a reprinted copy, dated with the line's own posting time and
// signed by the signed-in user, in a "Reprint ChargeSlip" viewer. A blank row reprints nothing; a
// failure throws to the caller.
void ReprintListedChargeSlip(QWidget *parent, const controls::FlexGrid &list, ChargeSlipHeader patient);

// "Reprint": the slip of the list's current row again, marked as a reprinted copy and dated with the
// line's own posting time, in a "Reprint ChargeSlip" viewer. A blank row reprints nothing; a failure
// throws to the caller.
void ReprintChargeSlip(frmCharge &form);

} // namespace charges

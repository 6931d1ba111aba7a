#pragma once

namespace charges {

class frmCharge;

// "Reprint": the slip of the list's current row again, marked as a reprinted copy and dated with the
// line's own posting time, in a "Reprint ChargeSlip" viewer. A blank row reprints nothing; a failure
// throws to the caller.
void ReprintChargeSlip(frmCharge &form);

} // namespace charges

#pragma once

namespace charges {

class frmCharge;

// Plugs the service, procedure and doctors' fee branches of the Item Code column, and the zero-price
// check that closes every branch, into the screen's entry grid.
void installItemEntries(frmCharge &screen);

} // namespace charges

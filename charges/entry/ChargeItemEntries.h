#pragma once

namespace charges {

class frmCharge;

// Plugs the item branches of the Item Code column (services and procedures, doctors' fees, medicines
// and supplies), the zero-price check that closes every branch, and the quantity, unit price and amount
// columns into the screen's entry grid.
void installItemEntries(frmCharge &screen);

} // namespace charges

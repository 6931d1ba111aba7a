#pragma once

namespace charges {

class ChargeEntryScreen;
class StockEntry;
class frmCharge;

// Plugs the item branches of the Item Code column (services and procedures, doctors' fees, medicines
// and supplies) and the zero-price check that closes every branch into the screen's entry grid; the
// branches follow the screen's rules. Gives the medicine and supply branch, which the money columns ask.
StockEntry &installItemBranches(ChargeEntryScreen &screen);
// The item branches and Post Charges' quantity, unit price and amount columns.
void installItemEntries(frmCharge &screen);

} // namespace charges

#pragma once

namespace receivables {

class frmRecievable;

// "&Save" of the receivable update: the checks and the last question, the transaction user, then one
// transaction that posts every complete line under one new charge slip and clears the account's
// late-charges mark; after it the reset, the slip, the list of charges entered and the next number. A
// failure posts nothing, forgets the number and keeps the grid for another try; a save with no complete
// line posts and prints nothing.
void SaveLateCharges(frmRecievable &screen);
// The checks and the last question; true = go on.
bool CheckLateChargesBeforeSave(frmRecievable &screen);

} // namespace receivables

#pragma once

namespace receivables {

class frmRecievable;

// "Revoke" of the receivable update for the list's current row: the screen's refusal for its patient,
// what is left of the line, the question, the transaction user with the reason, right "22" and, by the
// settings, a supervisor; then the line's counter-entries in one transaction (its package's items back
// to stock with it) and the list again. Two workstations revoking one line write one counter-entry.
void RevokeListedCharge(frmRecievable &screen);
// The same with MultiCancel on, for every marked row: one user, right "22" and one supervisor (where any
// marked line needs one) for all of them, each line then in its own transaction; a line nothing is left
// of is passed over with the verification's message.
void RevokeMarkedCharges(frmRecievable &screen);

} // namespace receivables

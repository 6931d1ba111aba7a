#pragma once

namespace surgical_memo {

// Registers "frmSurgicalMemo" and "frmChart_XZ" with the screen registry: each takes the properties ProcedureID,
// ProcedureName and RefNum and reads the current patient and CurrentOperatingNum its opener has set.
void registerSurgicalMemoScreens();

} // namespace surgical_memo

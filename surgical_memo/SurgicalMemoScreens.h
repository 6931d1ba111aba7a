#pragma once

namespace surgical_memo {

// Registers "frmSurgicalMemo" with the screen registry: it takes the properties ProcedureID,
// ProcedureName and RefNum and reads the current patient and CurrentOperatingNum its opener has set.
void registerSurgicalMemoScreens();

} // namespace surgical_memo

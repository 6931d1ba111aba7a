#pragma once

namespace operative_record {

// Registers the operative record's screens with the screen registry: "frmChart", which takes the
// properties ProcedureID, ProcedureName and RefNum and reads the current patient and
// CurrentOperatingNum that its opener has set.
void registerOperativeRecordScreens();

} // namespace operative_record

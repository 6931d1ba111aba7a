#pragma once

// The configuration of the station, read from the hospital database and from nowhere else.
namespace core {

// Fills the session's HospitalInfo from the first hospital-information row and its NursingSettings
// from the first nursing-settings row, then reloads SystemSettings. Cleared fields start again from
// False, 0 or empty text; the eleven kept fields of HospitalInfo keep their value wherever the new row
// gives none. A value that is missing, Null or does not convert leaves its field as it was. Never
// throws and never shows a message: a failing read leaves the fields as far as they were filled.
void LoadHospitalSettings();

} // namespace core

#pragma once

namespace nursing_documents {

// Registers the nursing and consent documents with the screen registry, each a modal form whose
// properties arrive in the menu's order: "frmSurgicalTreatment" and "frmTreatment" (PName, Sex, IdNum,
// HospNo), "frmSpecialTreatment" (PName, IdNum, HospNo) and "frmSterilization" (PName, Address, IdNum,
// HospNo). Each loads its admission's record when IdNum arrives. The clinical documents
// "frmNursePreopChecklist" (IdNum, PName, Room), "frmPreAnesthetic" (PName, Room, IdNum, Sex, HospNo),
// "frmSSC" (PName, IdNum, HospNo) and "frmLRForm" (PName, IdNum, HospNo, Physician, Room) load theirs
// once all their values are in, as do "frmFluid" (IdNum, PName) and "frmHourlyMonitor" (PName, HospNo,
// AdmNo, RoomNo, Physician). "frmCSFDoctors" takes its Mode.
void registerNursingDocumentsScreens();

} // namespace nursing_documents

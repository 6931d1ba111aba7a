#pragma once

#include "RecordColumn.h"

#include <QColor>
#include <array>

class QPushButton;

namespace operative_record {

// The members of the surgical team who sign the operative record electronically.
enum class SigningRole { Surgeon, SurgicalAssistant, Anesthesiologist, CirculatingNurse, ScrubNurse };

// Where a role's signature lives: the signer's user code and the server's time of signing, the
// index of the role's "Signature" button on the record screens, and the column of the one person who
// may sign (a doctor code for the doctors, the user code itself for the nurses); the role's name in
// the refusal of another signer, and the station-log remark of its withdrawal.
struct SigningRoleColumns
{
    SigningRole role;
    RecordColumn signId;
    RecordColumn signDate;
    int button;
    RecordColumn signer;
    bool doctor;
    const char *signatoryName;
    const char *withdrawalRemark;
};

inline constexpr std::array<SigningRoleColumns, 5> signingRoles{{
    {SigningRole::Surgeon, {"SurgeonSignID"}, {"SurgeonDateSign", ColumnKind::DateTime}, 0, {"SurgeonID1"}, true,
     "surgeon", "Edit Surgeon Signatory"},
    {SigningRole::SurgicalAssistant, {"ASurgeonSignID"}, {"ASurgeonDateSign", ColumnKind::DateTime}, 1, {"SurgeonID2"}, true,
     "Surgical Assistant", "Edit Surgeon Signatory"},
    {SigningRole::Anesthesiologist, {"AnestSignID"}, {"AnesDateSign", ColumnKind::DateTime}, 3, {"AnestheID"}, true,
     "Anesthesiologist", "Edit Anesthesiologist Signatory"},
    {SigningRole::CirculatingNurse, {"CNurseSignID"}, {"CNurseDateSign", ColumnKind::DateTime}, 6, {"CnurseID1"}, false,
     "Circulating nurse", "Edit Circulating Nurse Signatory"},
    {SigningRole::ScrubNurse, {"SNurseSignID"}, {"SNurseDateSign", ColumnKind::DateTime}, 8, {"SnurseID1"}, false,
     "Scrub Nurse", "Edit Scrub Nurse Signatory"},
}};

const SigningRoleColumns &signingRole(SigningRole role);

// The colours of a role's button: the state that printing reads.
inline QColor unsignedColour() { return QColor(255, 128, 128); }
inline QColor signedColour() { return QColor(128, 255, 128); }

// Paints a role's button in its state; the colour it shows is the state the record screens read back.
void paintSignature(QPushButton &button, bool isSigned);
bool isSignedButton(const QPushButton &button);

} // namespace operative_record

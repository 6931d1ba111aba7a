#pragma once

#include "RecordColumn.h"

#include <QColor>
#include <array>

class QPushButton;

namespace operative_record {

// The members of the surgical team who sign the operative record electronically.
enum class SigningRole { Surgeon, SurgicalAssistant, Anesthesiologist, CirculatingNurse, ScrubNurse };

// Where a role's signature lives: the signer's user code and the server's time of signing, and the
// index of the role's "Signature" button on the record screens.
struct SigningRoleColumns
{
    SigningRole role;
    RecordColumn signId;
    RecordColumn signDate;
    int button;
};

inline constexpr std::array<SigningRoleColumns, 5> signingRoles{{
    {SigningRole::Surgeon, {"SurgeonSignID"}, {"SurgeonDateSign", ColumnKind::DateTime}, 0},
    {SigningRole::SurgicalAssistant, {"ASurgeonSignID"}, {"ASurgeonDateSign", ColumnKind::DateTime}, 1},
    {SigningRole::Anesthesiologist, {"AnestSignID"}, {"AnesDateSign", ColumnKind::DateTime}, 3},
    {SigningRole::CirculatingNurse, {"CNurseSignID"}, {"CNurseDateSign", ColumnKind::DateTime}, 6},
    {SigningRole::ScrubNurse, {"SNurseSignID"}, {"SNurseDateSign", ColumnKind::DateTime}, 8},
}};

const SigningRoleColumns &signingRole(SigningRole role);

// The colours of a role's button: the state that printing reads.
inline QColor unsignedColour() { return QColor(255, 128, 128); }
inline QColor signedColour() { return QColor(128, 255, 128); }

// Paints a role's button in its state; the colour it shows is the state the record screens read back.
void paintSignature(QPushButton &button, bool isSigned);
bool isSignedButton(const QPushButton &button);

} // namespace operative_record

/*
 * Looks up a role's row in the table and turns a button's signed state into a colour and back.
 */
#include "SigningRoles.h"

#include <QPushButton>

namespace operative_record {

const SigningRoleColumns &signingRole(SigningRole role)
{
    for (const SigningRoleColumns &r : signingRoles)
        if (r.role == role)
            return r;
    // Reached only by a role without a row in signingRoles, which is undefined behaviour: a new
    // role needs its row.
    Q_UNREACHABLE();
}

void paintSignature(QPushButton &button, bool isSigned)
{
    const QColor colour = isSigned ? signedColour() : unsignedColour();
    QPalette palette = button.palette();
    palette.setColor(QPalette::Button, colour);
    button.setPalette(palette);
    // The style sheet draws the same colour that the palette keeps for isSignedButton.
    button.setStyleSheet(QStringLiteral("QPushButton { background-color: %1; }").arg(colour.name()));
}

bool isSignedButton(const QPushButton &button)
{
    return button.palette().color(QPalette::Button) == signedColour();
}

} // namespace operative_record

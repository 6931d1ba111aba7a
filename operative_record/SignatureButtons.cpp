/*
 * Builds one button for each signing role and reaches it by role or by index. The buttons' colour
 * is the only store of the signed state: paint and the record's read change it, isSigned reads it
 * back, and no flag is kept beside it.
 */
#include "SignatureButtons.h"

#include "RecordControls.h"

#include <QPushButton>

namespace operative_record {

SignatureButtons::SignatureButtons(QWidget *parent)
{
    for (const SigningRoleColumns &role : signingRoles) {
        auto *button = new QPushButton(QStringLiteral("Signature"), parent);
        button->setObjectName(indexed("cmdSignature", role.button));
        button->setAutoDefault(false);
        paintSignature(*button, false);
        button->hide();
        // The slot is the role's button number, not its place in the table, so slots 2, 4, 5 and 7
        // stay null.
        m_buttons[role.button] = button;
    }
}

QPushButton *SignatureButtons::button(SigningRole role) const
{
    return m_buttons[signingRole(role).button];
}

QPushButton *SignatureButtons::at(int index) const
{
    // Both at(9), out of range, and at(2), an unused slot, give nullptr.
    return index >= 0 && index < int(m_buttons.size()) ? m_buttons[index] : nullptr;
}

bool SignatureButtons::isSigned(SigningRole role) const
{
    return isSignedButton(*button(role));
}

void SignatureButtons::paint(SigningRole role, bool isSigned)
{
    paintSignature(*button(role), isSigned);
}

QList<RecordField> SignatureButtons::recordFields(bool when) const
{
    QList<RecordField> fields;
    for (const SigningRoleColumns &role : signingRoles)
        fields << RecordField{role.signId.name(), {button(role.role)}, Conversion::Signature, when};
    return fields;
}

void SignatureButtons::setVisible(bool visible)
{
    for (const SigningRoleColumns &role : signingRoles)
        button(role.role)->setVisible(visible);
}

} // namespace operative_record

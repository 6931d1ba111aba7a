#pragma once

#include "RecordFields.h"
#include "SigningRoles.h"

#include <array>

class QPushButton;
class QWidget;

namespace operative_record {

// The "Signature" buttons of the five signing roles, cmdSignature(0), (1), (3), (6) and (8): hidden and
// light red as designed; a role that has signed shows its button light green.
class SignatureButtons
{
public:
    explicit SignatureButtons(QWidget *parent);

    QPushButton *button(SigningRole role) const;
    // The button of the index, nullptr for an index no role has.
    QPushButton *at(int index) const;

    bool isSigned(SigningRole role) const;
    void paint(SigningRole role, bool isSigned);
    // The rows of the record's read, when the signatures are in use: each button light green where the
    // record holds the role's signer, light red where it does not.
    QList<RecordField> recordFields(bool when) const;
    void setVisible(bool visible);

private:
    std::array<QPushButton *, 9> m_buttons{};
};

} // namespace operative_record

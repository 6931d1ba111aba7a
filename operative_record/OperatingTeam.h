#pragma once

#include "RecordControls.h"
#include "RecordFields.h"
#include "SigningRoles.h"

#include <QObject>

#include <array>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace operative_record {

class FieldKeys;
class SignatureButtons;

// The operating team of a record screen: the surgeons', anaesthesiologists', circulating, scrub and
// assistant nurses' groups with their code fields and name labels, the look-ups behind the fields' keys
// and the checks of the save. With signature buttons, a look-up that changes a signed member asks first
// and withdraws the role's signature: the button turns light red at once, the stored signature goes with
// the next save (withdrawnSignatures), in the name of the user who validates it.
class OperatingTeam : public QObject
{
    Q_OBJECT

public:
    // The fields are the form's children, named as the screens know them; `lblInfo` holds their name
    // labels. `signatures` may be null: every look-up is then a plain one.
    OperatingTeam(QWidget *form, const NameLabels &lblInfo, FieldKeys &keys, SignatureButtons *signatures);

    // Empties the surgeons', scrub and circulating nurses' (the first two of each), the anaesthesiologist's
    // and the anaesthesia type's fields with the name labels lblInfo(0) to lblInfo(7).
    void clear();
    // The captions of the nurses' and anaesthesiologists' groups and of the anaesthesia type, which mark
    // required entries in red, turned black.
    void unmarkNursesAndAnesthesia();

    // The checks of the saves; each switches the code search's SearchMode off and leaves it so.
    // A surgeon, assistant or second assistant the search finds.
    bool HasValidSurgeon();
    // An anaesthesiologist the search finds.
    bool IsAnesthesiologistValid();
    // Any anaesthesia type that is not blank, looked up or not.
    bool HasAnesthesiaType() const;

    // The rows of the record's read: every member's code and name and the others' texts; the assistant
    // nurses' only with `assistantNurses`.
    QList<RecordField> recordFields(bool assistantNurses) const;

    // The person shown for a signing role, the one who may sign it.
    QString signerShown(SigningRole role) const;
    // The signatures withdrawn on the screen since the last save, in the order they went.
    const std::vector<SigningRole> &withdrawnSignatures() const { return m_withdrawn; }
    void forgetWithdrawnSignatures() { m_withdrawn.clear(); }

    QGroupBox *Frame1 = nullptr;
    QGroupBox *fraAnesthesiologists = nullptr;
    QGroupBox *fraCirculating = nullptr;
    QGroupBox *fraScrub = nullptr;
    QGroupBox *fraAssistNurse = nullptr;
    std::array<QLineEdit *, 3> txtSurgeon{};
    QLineEdit *txtOtherSurgeons = nullptr;
    QLineEdit *txtAnesthesiologist = nullptr;
    std::array<QLineEdit *, 2> txtAnesth{};
    QLineEdit *txtAnesthesia = nullptr;
    QLabel *lblAnesthesia = nullptr;
    std::array<QLineEdit *, 2> txtCNurse{};
    QLineEdit *txtCOthers = nullptr;
    // 0 and 1 the scrub nurses; 2 the nurse of the procedure-and-room group, whom the scrub nurse's
    // signature covers as well.
    std::array<QLineEdit *, 3> txtSNurse{};
    QLineEdit *txtSOthers = nullptr;
    std::array<QLineEdit *, 2> txtANurse{};
    QLineEdit *txtAOthers = nullptr;

private:
    void createControls(QWidget *form);
    void buildLayout();
    void connectKeys(FieldKeys &keys);

    bool doctorLookup(QLineEdit *field, QLabel *name);
    void staffPick(QLineEdit *field, QLabel *name);
    void doctorKey(SigningRole role, QLineEdit *field, QLabel *name, int &KeyAscii);
    void staffKey(SigningRole role, QLineEdit *field, QLabel *name, int &KeyAscii);
    // True when the role's button is shown and light green.
    bool isSignedShown(SigningRole role) const;
    bool confirmsChangeOfSigner(SigningRole role);
    void withdrawSignature(SigningRole role);

    QWidget *m_form;
    NameLabels m_lblInfo;
    SignatureButtons *m_signatures;
    std::vector<SigningRole> m_withdrawn;
};

} // namespace operative_record

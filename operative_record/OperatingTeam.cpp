/*
 * Shows the operating team of a record and lets its members be looked up by code. Each code field
 * has a key handler: Enter starts a doctor search or the staff picker, which fills the field and
 * the name label beside it. Where the role's signature is shown as signed, the handler asks first,
 * and a change puts the role on the withdrawn list that the save reads. The look-ups and the
 * save's checks share one code search component, so each sets the search mode it needs before
 * searching. The label numbers must agree between layout, key handlers and record fields.
 */
#include "OperatingTeam.h"

#include "FieldKeys.h"
#include "MessageBox.h"
#include "ScreenCaptions.h"
#include "Session.h"
#include "ProcessState.h"
#include "SharedComponents.h"
#include "SignatureButtons.h"
#include "frmStaff.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace operative_record {

namespace {

// One row per signing role: what to ask before a signed member is replaced, and the icon of the
// message box.
struct SignerQuestion
{
    SigningRole role;
    const char *question;
    ui::Icon icon;
};

// A role without a row here could never be changed while signed, since confirmsChangeOfSigner
// answers false for it.
const SignerQuestion signerQuestions[] = {
    {SigningRole::Surgeon, "Do you want to change the Surgeon?", ui::Icon::Question},
    {SigningRole::SurgicalAssistant, "Do you want to change the Surgical Assistant?", ui::Icon::Question},
    {SigningRole::Anesthesiologist, "Do you want to change the Anesthesiologist?", ui::Icon::Question},
    {SigningRole::CirculatingNurse, "Do you want to edit Circulating Nurse?", ui::Icon::Information},
    {SigningRole::ScrubNurse, "Do you want to edit Scrub Nurse?", ui::Icon::Information},
};

// A person's row: caption, code, name and, for a signing role, its button beside the name, which takes
// the button's room while it is hidden and so stands as wide as its partners.
void personRow(QGridLayout *grid, int row, const QString &caption, QLineEdit *code, QLabel *name,
               QPushButton *signature = nullptr)
{
    grid->addWidget(new QLabel(caption), row, 0);
    grid->addWidget(code, row, 1);
    code->setMaximumWidth(90);
    auto *nameAndSignature = new QHBoxLayout;
    nameAndSignature->setContentsMargins(0, 0, 0, 0);
    nameAndSignature->addWidget(name, 1);
    if (signature)
        nameAndSignature->addWidget(signature);
    // Name and button share columns 2 and 3, so the row ends level with the Others field, which
    // spans columns 1 to 3.
    grid->addLayout(nameAndSignature, row, 2, 1, 2);
    grid->setColumnStretch(2, 1);
}

void othersRow(QGridLayout *grid, int row, QLineEdit *field)
{
    grid->addWidget(new QLabel(QStringLiteral("Others")), row, 0);
    grid->addWidget(field, row, 1, 1, 3);
}

} // namespace

// The order of the calls matters: the layouts and the key handlers both use the control pointers
// that createControls sets, and buildLayout asks m_signatures for its buttons.
OperatingTeam::OperatingTeam(QWidget *form, const NameLabels &lblInfo, FieldKeys &keys, SignatureButtons *signatures)
    : QObject(form), m_form(form), m_lblInfo(lblInfo), m_signatures(signatures)
{
    createControls(form);
    buildLayout();
    connectKeys(keys);
}

void OperatingTeam::createControls(QWidget *form)
{
    Frame1 = groupBox(form, QStringLiteral("Frame1"), QStringLiteral("Surgeons"));
    fraAnesthesiologists = groupBox(form, QStringLiteral("fraAnesthesiologists"), QStringLiteral("Anesthesiologists"));
    fraCirculating = groupBox(form, QStringLiteral("fraCirculating"), QStringLiteral("Circulating Nurses"));
    fraScrub = groupBox(form, QStringLiteral("fraScrub"), QStringLiteral("Scrub Nurses"));
    fraAssistNurse = groupBox(form, QStringLiteral("fraAssistNurse"), QStringLiteral("Assistant Nurse"));
    // In the order the Tab key goes through them.
    for (int i = 0; i < 3; ++i)
        txtSurgeon[i] = lineField(form, indexed("txtSurgeon", i));
    txtOtherSurgeons = lineField(form, QStringLiteral("txtOtherSurgeons"));
    txtAnesthesiologist = lineField(form, QStringLiteral("txtAnesthesiologist"));
    for (int i = 0; i < 2; ++i)
        txtAnesth[i] = lineField(form, indexed("txtAnesth", i));
    lblAnesthesia = caption(form, QStringLiteral("lblAnesthesia"), QStringLiteral("Anesthesia Type"));
    txtAnesthesia = lineField(form, QStringLiteral("txtAnesthesia"));
    for (int i = 0; i < 2; ++i)
        txtCNurse[i] = lineField(form, indexed("txtCNurse", i));
    txtCOthers = lineField(form, QStringLiteral("txtCOthers"));
    for (int i = 0; i < 2; ++i)
        txtSNurse[i] = lineField(form, indexed("txtSNurse", i));
    txtSOthers = lineField(form, QStringLiteral("txtSOthers"));
    for (int i = 0; i < 2; ++i)
        txtANurse[i] = lineField(form, indexed("txtANurse", i));
    txtAOthers = lineField(form, QStringLiteral("txtAOthers"));
    // Created last, so it follows the others in the Tab order. buildLayout gives it no place, nor
    // its label lblInfo[13]; both belong to the procedure-and-room group.
    txtSNurse[2] = lineField(form, QStringLiteral("txtSNurse2"));
    // Required entries, as designed.
    for (QWidget *required : std::initializer_list<QWidget *>{Frame1, fraAnesthesiologists, fraCirculating, fraScrub,
                                                             lblAnesthesia})
        setCaptionColour(required, Qt::red);
}

// The label numbers do not follow the rows: 0 to 2 are the surgeons, 3 and 4 the scrub nurses, 5
// and 6 the circulating nurses, 7 the anaesthesiologist with 10 and 12 as assistants, 11 and 14
// the assistant nurses. A number changed here must change in connectKeys and recordFields too, or
// a look-up fills the wrong label.
void OperatingTeam::buildLayout()
{
    // Without signature buttons this gives null, and personRow then lays out the name alone.
    const auto signature = [this](SigningRole role) { return m_signatures ? m_signatures->button(role) : nullptr; };
    const NameLabels &lblInfo = m_lblInfo;

    auto *surgeons = new QGridLayout(Frame1);
    personRow(surgeons, 0, QStringLiteral("Surgeon    :"), txtSurgeon[0], lblInfo[0], signature(SigningRole::Surgeon));
    personRow(surgeons, 1, QStringLiteral("1st Asst. :"), txtSurgeon[1], lblInfo[1], signature(SigningRole::SurgicalAssistant));
    personRow(surgeons, 2, QStringLiteral("2nd Asst. :"), txtSurgeon[2], lblInfo[2]);
    othersRow(surgeons, 3, txtOtherSurgeons);

    auto *anesthesiologists = new QGridLayout(fraAnesthesiologists);
    personRow(anesthesiologists, 0, QStringLiteral("Anesthesiologist :"), txtAnesthesiologist, lblInfo[7],
              signature(SigningRole::Anesthesiologist));
    personRow(anesthesiologists, 1, QStringLiteral("1st Asst. :"), txtAnesth[0], lblInfo[10]);
    personRow(anesthesiologists, 2, QStringLiteral("2nd Asst. :"), txtAnesth[1], lblInfo[12]);
    anesthesiologists->addWidget(lblAnesthesia, 3, 0);
    anesthesiologists->addWidget(txtAnesthesia, 3, 1, 1, 3);

    auto *circulating = new QGridLayout(fraCirculating);
    personRow(circulating, 0, QStringLiteral("C. Nurse 1:"), txtCNurse[0], lblInfo[5], signature(SigningRole::CirculatingNurse));
    personRow(circulating, 1, QStringLiteral("C. Nurse 2:"), txtCNurse[1], lblInfo[6]);
    othersRow(circulating, 2, txtCOthers);

    auto *scrub = new QGridLayout(fraScrub);
    personRow(scrub, 0, QStringLiteral("S. Nurse 1:"), txtSNurse[0], lblInfo[3], signature(SigningRole::ScrubNurse));
    personRow(scrub, 1, QStringLiteral("S. Nurse 2:"), txtSNurse[1], lblInfo[4]);
    othersRow(scrub, 2, txtSOthers);

    auto *assist = new QGridLayout(fraAssistNurse);
    personRow(assist, 0, QStringLiteral("A. Nurse 1:"), txtANurse[0], lblInfo[11]);
    personRow(assist, 1, QStringLiteral("A. Nurse 2:"), txtANurse[1], lblInfo[14]);
    othersRow(assist, 2, txtAOthers);
}

void OperatingTeam::connectKeys(FieldKeys &keys)
{
    const NameLabels &lblInfo = m_lblInfo;
    for (int i = 0; i < 3; ++i)
        keys.on(txtSurgeon[i], [this, i](int &KeyAscii) {
            // Both assistants come under the one SurgicalAssistant signature, so Enter in field 1
            // or 2 asks about it when it is signed.
            doctorKey(i == 0 ? SigningRole::Surgeon : SigningRole::SurgicalAssistant, txtSurgeon[i], m_lblInfo[i], KeyAscii);
        });
    keys.on(txtAnesthesiologist, [this](int &KeyAscii) {
        doctorKey(SigningRole::Anesthesiologist, txtAnesthesiologist, m_lblInfo[7], KeyAscii);
    });
    for (int i = 0; i < 2; ++i) {
        // The labels 10 and 12 are not adjacent, so the pointer is chosen here and captured by
        // value for the handler. The anaesthesiologist's assistants have no signing role and use
        // the plain look-up.
        QLabel *assistant = i == 0 ? lblInfo[10] : lblInfo[12];
        keys.on(txtAnesth[i], [this, i, assistant](int &KeyAscii) {
            lookupKeyRule(txtAnesth[i], KeyAscii, [this, i, assistant] { return doctorLookup(txtAnesth[i], assistant); });
        });
        keys.on(txtCNurse[i], [this, i](int &KeyAscii) {
            staffKey(SigningRole::CirculatingNurse, txtCNurse[i], m_lblInfo[5 + i], KeyAscii);
        });
        QLabel *assistNurse = i == 0 ? lblInfo[11] : lblInfo[14];
        keys.on(txtANurse[i], [this, i, assistNurse](int &KeyAscii) {
            // Assistant nurses have no signing role, so nothing is asked. The look-up always
            // reports success, so Enter moves the focus on even when the picker closes without a
            // choice.
            lookupKeyRule(txtANurse[i], KeyAscii, [this, i, assistNurse] {
                staffPick(txtANurse[i], assistNurse);
                return true;
            });
        });
    }
    for (int i = 0; i < 3; ++i) {
        // Fields 0 and 1 use labels 3 and 4, while field 2 uses label 13. All three come under the
        // ScrubNurse signature.
        QLabel *nurse = i == 2 ? lblInfo[13] : lblInfo[3 + i];
        keys.on(txtSNurse[i], [this, i, nurse](int &KeyAscii) { staffKey(SigningRole::ScrubNurse, txtSNurse[i], nurse, KeyAscii); });
    }
    keys.on(txtAnesthesia, [this](int &KeyAscii) {
        lookupKeyRule(txtAnesthesia, KeyAscii, [this] {
            components::clsCodeSearch &search = codeSearch();
            // The pick list, whatever mode an earlier check left the component in.
            search.setSearchMode(true);
            search.setOtherSectionID(QStringLiteral("EA"));
            // Returning false leaves the Enter as it is, with the typed text and the focus in
            // place.
            if (!search.SearchListing(txtAnesthesia->text(), components::OtherRevenues))
                return false;
            // The found text replaces what was typed in the field itself, as the anaesthesia type
            // has no name label.
            txtAnesthesia->setText(search.OtherRevenueRecord().OtherRevenue);
            return true;
        });
    });
}

// The labels 0 to 7 are the names that go with the cleared code fields; the anaesthesia type has
// none. The list of withdrawn signatures is not touched here: forgetWithdrawnSignatures empties
// it.
void OperatingTeam::clear()
{
    for (QLineEdit *field : {txtSurgeon[0], txtSurgeon[1], txtSurgeon[2], txtSNurse[0], txtSNurse[1], txtCNurse[0],
                             txtCNurse[1], txtAnesthesiologist, txtAnesthesia})
        field->clear();
    for (int i = 0; i <= 7; ++i)
        m_lblInfo[i]->clear();
}

void OperatingTeam::unmarkNursesAndAnesthesia()
{
    for (QWidget *caption : std::initializer_list<QWidget *>{fraCirculating, fraAnesthesiologists, fraScrub, lblAnesthesia})
        setCaptionColour(caption, Qt::black);
}

bool OperatingTeam::doctorLookup(QLineEdit *field, QLabel *name)
{
    components::clsCodeSearch &search = codeSearch();
    // HasValidSurgeon and IsAnesthesiologistValid leave the mode off, so it has to be switched on
    // again for each look-up.
    search.setSearchMode(true);
    // Nothing is written before the search succeeds, so a failed look-up leaves both the code and
    // the name as they were.
    if (!search.SearchListing(field->text(), components::Doctors))
        return false;
    const components::DoctorItem &doctor = search.DoctorRecord();
    field->setText(doctor.ResultCode);
    name->setText(personName(doctor.Lastname, doctor.FirstName));
    return true;
}

// The picker's result is taken as it comes: closed without a choice, both become empty.
void OperatingTeam::staffPick(QLineEdit *field, QLabel *name)
{
    core::frmStaff::setSearchKey(field->text());
    {
        // The picker returns its choice through the session, not through the dialog. The inner
        // block ends its life before the result is read below.
        core::frmStaff picker(m_form);
        picker.headingLabel()->setText(core::session().HospitalInfo.Company);
        ui::execModal(picker);
    }
    const core::Session &s = core::session();
    field->setText(s.SelectedStaffCode);
    name->setText(s.SelectedStaffName);
}

// False when the screen has no signature buttons. That keeps doctorKey and staffKey off the paths
// that reach withdrawSignature, which uses m_signatures without a null check.
bool OperatingTeam::isSignedShown(SigningRole role) const
{
    // isHidden looks at the button's own state, so a button on a tab page that is not in front
    // still counts as shown; isVisible would report false there.
    return m_signatures && !m_signatures->button(role)->isHidden() && m_signatures->isSigned(role);
}

// An answer other than Yes counts as a refusal, and the callers then leave the member, the
// signature and the key untouched.
bool OperatingTeam::confirmsChangeOfSigner(SigningRole role)
{
    for (const SignerQuestion &q : signerQuestions)
        if (q.role == role)
            return ui::showMessage(m_form, QLatin1String(q.question), QStringLiteral("Clarification"), q.icon,
                                   QMessageBox::Yes | QMessageBox::No)
                   == QMessageBox::Yes;
    return false;
}

// The signature goes on the screen at once and from the record with the next save, in the name of the
// user who validates that save: a change that is never saved leaves the record's signature standing.
void OperatingTeam::withdrawSignature(SigningRole role)
{
    m_signatures->paint(role, false);
    // Each role is listed once, however often its member changes before the save, and keeps the
    // place of its first withdrawal.
    if (std::find(m_withdrawn.begin(), m_withdrawn.end(), role) == m_withdrawn.end())
        m_withdrawn.push_back(role);
}

// Other keys, and Enter on an unsigned role, follow the plain look-up rule. Enter on a signed role
// asks first; after a refusal KeyAscii is still 13, so the field gets the Enter and the focus
// stays.
void OperatingTeam::doctorKey(SigningRole role, QLineEdit *field, QLabel *name, int &KeyAscii)
{
    if (KeyAscii != 13 || !isSignedShown(role)) {
        lookupKeyRule(field, KeyAscii, [=, this] { return doctorLookup(field, name); });
        return;
    }
    if (!confirmsChangeOfSigner(role))
        return;
    lookupKeyRule(field, KeyAscii, [=, this] {
        // The signature goes only after the search has found a doctor. After a Yes with an unknown
        // code, member and signature both stand. On success it is withdrawn before lookupKeyRule
        // sends the Tab.
        if (!doctorLookup(field, name))
            return false;
        withdrawSignature(role);
        return true;
    });
}

// Differs from doctorKey once the change is confirmed: staffPick cannot report a failure, so the
// withdrawal follows without a condition, and lookupKeyRule is bypassed, so no Tab is sent.
void OperatingTeam::staffKey(SigningRole role, QLineEdit *field, QLabel *name, int &KeyAscii)
{
    if (KeyAscii != 13 || !isSignedShown(role)) {
        lookupKeyRule(field, KeyAscii, [=, this] {
            staffPick(field, name);
            return true;
        });
        return;
    }
    if (!confirmsChangeOfSigner(role))
        return;
    // The person is changed even when the picker closes without a choice, so the signature goes too;
    // the key stays and so does the focus.
    staffPick(field, name);
    withdrawSignature(role);
}

bool OperatingTeam::HasValidSurgeon()
{
    components::clsCodeSearch &search = codeSearch();
    search.setSearchMode(false);
    // Blank fields are skipped without a search and the first hit ends the loop: with field 0
    // blank and field 1 found, the answer is true and field 2 is not looked at.
    for (QLineEdit *surgeon : txtSurgeon)
        if (!isBlank(surgeon) && search.SearchListing(surgeon->text(), components::Doctors))
            return true;
    return false;
}

bool OperatingTeam::IsAnesthesiologistValid()
{
    components::clsCodeSearch &search = codeSearch();
    search.setSearchMode(false);
    // The blank test comes first, so an empty field fails without a search.
    return !isBlank(txtAnesthesiologist) && search.SearchListing(txtAnesthesiologist->text(), components::Doctors);
}

bool OperatingTeam::HasAnesthesiaType() const
{
    return !isBlank(txtAnesthesia);
}

// Codes and names are read from separate columns, so showing a stored record needs no look-up.
// Without assistantNurses their five rows stay in the list, but with their condition false.
QList<RecordField> OperatingTeam::recordFields(bool assistantNurses) const
{
    const NameLabels &lblInfo = m_lblInfo;
    const auto text = [](const char *column, QWidget *control, bool when = true) {
        return RecordField{QLatin1String(column), {control}, Conversion::Text, when};
    };
    return {
        text("SurgeonID1", txtSurgeon[0]), text("SurgeonID2", txtSurgeon[1]), text("SurgeonID3", txtSurgeon[2]),
        text("Surgeon1", lblInfo[0]), text("Surgeon2", lblInfo[1]), text("Surgeon3", lblInfo[2]),
        text("OtherSurgeons", txtOtherSurgeons), text("AnestheID", txtAnesthesiologist),
        text("Anesthesiologist", lblInfo[7]), text("Anesth1", txtAnesth[0]), text("Anesth2", txtAnesth[1]),
        text("Anesth1Name", lblInfo[10]), text("Anesth2Name", lblInfo[12]), text("Anesthesia", txtAnesthesia),
        text("CnurseID1", txtCNurse[0]), text("CnurseID2", txtCNurse[1]), text("CNurse1", lblInfo[5]),
        text("CNurse2", lblInfo[6]), text("CNOthers", txtCOthers), text("SnurseID1", txtSNurse[0]),
        text("SnurseID2", txtSNurse[1]), text("SNurse1", lblInfo[3]), text("SNurse2", lblInfo[4]),
        text("SNOthers", txtSOthers), text("Nurse3", txtSNurse[2]), text("Nurse3Name", lblInfo[13]),
        text("AsstNurseID1", txtANurse[0], assistantNurses), text("AsstNurseID2", txtANurse[1], assistantNurses),
        text("AsstNurse1", lblInfo[11], assistantNurses), text("AsstNurse2", lblInfo[14], assistantNurses),
        text("ANOthers", txtAOthers, assistantNurses),
    };
}

// Gives the code in the field, not the name in the label. Where a signature covers several people,
// one field counts: the first assistant's for SurgicalAssistant, the first nurse's for the two
// nurse roles.
QString OperatingTeam::signerShown(SigningRole role) const
{
    switch (role) {
    case SigningRole::Surgeon:
        return txtSurgeon[0]->text();
    case SigningRole::SurgicalAssistant:
        return txtSurgeon[1]->text();
    case SigningRole::Anesthesiologist:
        return txtAnesthesiologist->text();
    case SigningRole::CirculatingNurse:
        return txtCNurse[0]->text();
    case SigningRole::ScrubNurse:
        return txtSNurse[0]->text();
    }
    // The switch has no default, so that a compiler can warn when a new role lacks a case.
    // Reaching this line is undefined behaviour, so a new role needs its own return above.
    Q_UNREACHABLE();
}

} // namespace operative_record

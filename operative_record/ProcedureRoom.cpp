/*
 * Builds the procedure, category, room and sponge controls of a record screen, wires their key
 * look-ups, and supplies the rows that fill them from a stored record. The constructor creates the
 * controls before connecting keys, because the wiring tests which optional fields exist.
 * categoryField and rvsField return rows holding rules that run later against a result set and
 * write to the same widgets as the look-ups. The procedure's name and the code's points stand in
 * the form's labels 9 and 15, so code that changes a field must also keep its label in step.
 */
#include "ProcedureRoom.h"

#include "CompletionCounts.h"
#include "ErrorBox.h"
#include "FieldKeys.h"
#include "MessageBox.h"
#include "RecordCodes.h"
#include "ScreenCaptions.h"
#include "Session.h"
#include "ProcessState.h"
#include "SharedComponents.h"
#include "frmPHICRVS.h"
#include "modGlobals.h"
#include "modHBPSCaseRate.h"
#include "operative_record_queries.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace operative_record {

ProcedureRoom::ProcedureRoom(QWidget *form, const NameLabels &lblInfo, QLineEdit *nurse, FieldKeys &keys,
                             const ProcedureRoomDesign &design)
    : QObject(form), m_form(form), m_lblInfo(lblInfo), m_design(design)
{
    createControls(form, nurse);
    connectKeys(keys);
    // Without mouse tracking, Qt sends move events only while a button is held, and the filter
    // would miss plain hovering.
    m_lblInfo[9]->setMouseTracking(true);
    m_lblInfo[9]->installEventFilter(this);
}

void ProcedureRoom::createControls(QWidget *form, QLineEdit *nurse)
{
    Frame7 = groupBox(form, QStringLiteral("Frame7"), QStringLiteral("Procedure/Room"));
    lblProcedure = caption(form, QStringLiteral("lblProcedure"), QStringLiteral("Procedure"));
    txtOPerformed = lineField(form, QStringLiteral("txtOPerformed"), true);
    lblCategory = caption(form, QStringLiteral("lblCategory"), QStringLiteral("Category"));
    cboCategory = new QComboBox(form);
    cboCategory->setObjectName(QStringLiteral("cboCategory"));
    cboCategory->setEditable(m_design.editableCategory);
    QWidget *room = nullptr;
    // Just one of cboORRoom and txtORNumber is created; the other stays null. Code that touches
    // either must know the design or test the pointer, as connectKeys does for txtORNumber.
    if (m_design.room == RoomEntry::List) {
        cboORRoom = new QComboBox(form);
        cboORRoom->setObjectName(QStringLiteral("cboORRoom"));
        // A record's room stands in the field even when the room is no longer in the list.
        cboORRoom->setEditable(true);
        room = cboORRoom;
    } else {
        txtORNumber = lineField(form, QStringLiteral("txtORNumber"));
        room = txtORNumber;
    }
    lblSponge = caption(form, QStringLiteral("lblSponge"), QStringLiteral("Sponge Count :"));
    optSponge[0] = option(form, QStringLiteral("optSponge0"), QStringLiteral("Yes"));
    optSponge[1] = option(form, QStringLiteral("optSponge1"), QStringLiteral("No"));
    optionGroup(form, {optSponge[0], optSponge[1]});
    setCaptionColour(lblProcedure, Qt::red);

    auto *procedure = new QGridLayout(Frame7);
    procedure->addWidget(lblProcedure, 0, 0);
    procedure->addWidget(txtOPerformed, 0, 1);
    txtOPerformed->setMaximumWidth(90);
    procedure->addWidget(m_lblInfo[9], 0, 2, 1, 3);
    procedure->addWidget(lblCategory, 1, 0);
    procedure->addWidget(cboCategory, 1, 1, 1, 2);
    // The label has no parent here; adding it to the layout makes Frame7 its parent and owner.
    procedure->addWidget(new QLabel(QStringLiteral("OR Rm#. :")), 1, 3);
    procedure->addWidget(room, 1, 4);
    procedure->addWidget(new QLabel(QStringLiteral("Nurse")), 2, 0);
    procedure->addWidget(nurse, 2, 1);
    nurse->setMaximumWidth(90);
    procedure->addWidget(m_lblInfo[13], 2, 2, 1, 3);
    auto *sponge = new QHBoxLayout;
    sponge->addWidget(lblSponge);
    sponge->addWidget(optSponge[0]);
    sponge->addWidget(optSponge[1]);
    sponge->addStretch();
    procedure->addLayout(sponge, 3, 0, 1, 5);
    procedure->setColumnStretch(2, 1);

    // Without caption names, the code's fields and captions stay null, so rvsField,
    // useRuvCaptions, unmarkRvsCaptions and othersPage need a design that has them.
    if (!m_design.rvs)
        return;
    const RvsCaptionNames &names = *m_design.rvs;
    // These controls are created on the form but get no place in Frame7's grid; othersPage lays
    // them out.
    lblRVSCode = caption(form, QLatin1String(names.code), QStringLiteral("RVS Code (PHIC)"));
    txtPhicCode = lineField(form, QStringLiteral("txtPhicCode"));
    lblRVSDescription = caption(form, QLatin1String(names.description), QStringLiteral("RVS Description"));
    txtRVSDescription = textField(form, QStringLiteral("txtRVSDescription"), true);
    lblRVSPoints = caption(form, QLatin1String(names.points), QStringLiteral("RVS Points"));
    for (QLabel *required : {lblRVSCode, lblRVSDescription, lblRVSPoints})
        setCaptionColour(required, Qt::red);
}

void ProcedureRoom::connectKeys(FieldKeys &keys)
{
    keys.on(txtOPerformed, [this](int &KeyAscii) {
        // With the setting off, the key passes through untouched and no look-up is offered.
        if (!core::session().SystemSettings.ClinicalOperationWithNoPostCharge())
            return;
        lookupKeyRule(txtOPerformed, KeyAscii, [this] {
            components::clsCodeSearch &search = codeSearch();
            search.setOtherSectionID(QStringLiteral("OR"));
            // IsProcedureValid switches this mode off, so the look-up switches it on again before
            // searching.
            search.setSearchMode(true);
            // A search without a result returns before either line below, leaving the typed code
            // and the shown name as they were.
            if (!search.SearchListing(txtOPerformed->text(), components::OtherRevenues))
                return false;
            txtOPerformed->setText(search.OtherRevenueRecord().ResultCode);
            m_lblInfo[9]->setText(search.OtherRevenueRecord().OtherRevenue);
            return true;
        });
    });
    if (txtORNumber)
        keys.on(txtORNumber, [](int &KeyAscii) { KeyAscii = upperCased(KeyAscii); });
    if (!txtPhicCode)
        return;
    // The code's own rule: no Tab, and the Enter stays with the field.
    keys.on(txtPhicCode, [this](int &KeyAscii) {
        // The description and points belong to the code as it stood before this key, so they are
        // cleared on each key press, even one that changes nothing. Only Enter (13) fills them
        // again; another key is just put in upper case, "a" becoming "A".
        txtRVSDescription->clear();
        m_lblInfo[15]->clear();
        if (KeyAscii != 13) {
            KeyAscii = QChar(KeyAscii).toUpper().unicode();
            return;
        }
        showRvsLookup();
    });
}

// Works in one of two ways. With the setting on, or for the two client codes, the shared component
// shows its list and its code, description and points are copied in. Otherwise the typed code is
// looked up directly, and the code dialog opens only when that gives a blank description. A code
// with a description therefore never brings up a dialog on the second path.
void ProcedureRoom::showRvsLookup()
{
    const core::Session &s = core::session();
    const QString &client = s.HospitalInfo.ClientCode;
    if (s.SystemSettings.UseNonPHICDescription() || client == QLatin1String("TQB") || client == QLatin1String("GXE")) {
        auto &rvs = core::sharedComponents().RvsLookup;
        // The component is created elsewhere; a missing one is reported by an exception rather
        // than a null dereference.
        if (!rvs)
            throw std::runtime_error("The relative-value-scale component has not been created.");
        rvs->List(m_form);
        txtPhicCode->setText(rvs->RVSCode());
        txtRVSDescription->setPlainText(rvs->RVSDescription());
        m_lblInfo[15]->setText(rvs->RVSPoints());
        return;
    }
    txtRVSDescription->setPlainText(GetRVSDescription(txtPhicCode->text()));
    m_lblInfo[15]->setText(GetRVSUnit(txtPhicCode->text()));
    if (!txtRVSDescription->toPlainText().trimmed().isEmpty())
        return;
    frmPHICRVS codes(m_form);
    // The dialog gets the code that had no description as its key. Its choice is read after it
    // closes and replaces the typed code together with description and points.
    codes.SetKey(txtPhicCode->text());
    ui::execModal(codes);
    txtPhicCode->setText(codes.choice().PHICCode);
    txtRVSDescription->setPlainText(codes.choice().PHICDescription);
    m_lblInfo[15]->setText(codes.choice().Unit);
}

bool ProcedureRoom::eventFilter(QObject *watched, QEvent *event)
{
    // A procedure's name longer than its label can be read in full.
    if (watched == m_lblInfo[9] && (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter))
        m_lblInfo[9]->setToolTip(m_lblInfo[9]->text());
    // Returning false lets the label go on handling the event itself; the filter only refreshes
    // the tooltip, so it follows later changes of the name.
    return false;
}

void ProcedureRoom::loadCategoryList()
{
    cboCategory->addItems(categoryNames());
    cboCategory->setCurrentIndex(-1);
}

void ProcedureRoom::clear()
{
    txtOPerformed->clear();
    m_lblInfo[9]->clear();
    optSponge[0]->setChecked(true);
}

void ProcedureRoom::setProcedure(const QString &code, const QString &name)
{
    m_lblInfo[9]->setText(name);
    txtOPerformed->setText(code);
}

void ProcedureRoom::setUpCategoryList(bool automatic, bool keepOpenHeart, bool hideMedium)
{
    // In automatic mode the unit decides the category, so the list is locked but keeps its entries
    // for showCategory to find.
    cboCategory->setEnabled(!automatic);
    if (automatic)
        return;
    if (!keepOpenHeart)
        cboCategory->removeItem(cboCategory->findText(QStringLiteral("Open Heart")));
    if (hideMedium)
        cboCategory->removeItem(cboCategory->findText(QStringLiteral("Medium")));
    cboCategory->setCurrentIndex(-1);
}

void ProcedureRoom::LoadOperatingRooms()
{
    cboORRoom->clear();
    try {
        db::ResultSet rooms = activeOperatingRooms(core::connection());
        while (rooms.next())
            cboORRoom->addItem(rooms.text(QStringLiteral("Room Name")));
    } catch (const std::exception &e) {
        // The error is shown here and goes no further, so the caller carries on and the selection
        // below is still reset.
        core::ShowErrorMessage(e, m_form);
    }
    // Qt makes the first item added to an empty combo box current; without this reset the first
    // room would look chosen.
    cboORRoom->setCurrentIndex(-1);
}

void ProcedureRoom::showCategory(const QString &category)
{
    // An empty category leaves the current selection alone instead of blanking it.
    if (category.isEmpty())
        return;
    // Free text needs no matching list entry, so the list itself stays unchanged here.
    if (m_design.editableCategory) {
        cboCategory->setEditText(category);
        return;
    }
    // A category the settings took off the list is still the record's: it is shown, not lost.
    if (cboCategory->findText(category) < 0)
        cboCategory->addItem(category);
    cboCategory->setCurrentIndex(cboCategory->findText(category));
}

// The setting is read once, when the row is built, and fixes both column and conversion: automatic
// reads "Unit" through categoryForUnit, otherwise "Category" goes through categoryName. The rule
// keeps its own copy of the column name, so it does not depend on the local field, but it does
// need this object to be alive when it runs.
RecordField ProcedureRoom::categoryField()
{
    const bool automatic = core::session().NursingSettings.ORCategoryAuto;
    RecordField field{automatic ? QStringLiteral("Unit") : QStringLiteral("Category"), {cboCategory}, Conversion::Rule};
    field.rule = [this, automatic, column = field.column](const db::ResultSet &record) {
        const QString value = record.text(column);
        showCategory(automatic ? categoryForUnit(value) : categoryName(value));
    };
    return field;
}

RecordField ProcedureRoom::rvsField(const QString &procedureId, const QString &procedureName)
{
    RecordField field{QStringLiteral("PHICCode"), {txtPhicCode}, Conversion::Rule};
    // The procedure's code and name are captured by value because the rule runs after this method
    // has returned.
    field.rule = [this, procedureId, procedureName](const db::ResultSet &record) {
        const QString &client = core::session().HospitalInfo.ClientCode;
        // For these two clients the posted procedure stands in for the stored code, and the
        // PHICCode column is not read.
        if (client == QLatin1String("GXE") || client == QLatin1String("TQB")) {
            txtPhicCode->setText(procedureId);
            txtRVSDescription->setPlainText(procedureName);
        } else {
            const QString code = record.text(QStringLiteral("PHICCode"));
            txtPhicCode->setText(code);
            // A blank stored code skips the description look-up and leaves the description field
            // as it was.
            if (!code.trimmed().isEmpty())
                txtRVSDescription->setPlainText(GetRVSDescription(code));
        }
        // The points are looked up from whatever code the field now holds, so both branches must
        // set txtPhicCode first.
        m_lblInfo[15]->setText(GetRVSUnit(txtPhicCode->text()));
    };
    return field;
}

RecordField ProcedureRoom::spongeField(bool when) const
{
    return {QStringLiteral("SC"), {optSponge[0], optSponge[1]}, Conversion::Option, when, Presence::Required,
            completeCodes(), QStringLiteral("N")};
}

bool ProcedureRoom::IsProcedureValid()
{
    components::clsCodeSearch &search = codeSearch();
    search.setSearchMode(false);
    search.setOtherSectionID(QStringLiteral("OR"));
    // A blank code fails without a search. The mode and section were set above in either case, so
    // the mode is off after this call whatever the result.
    return !isBlank(txtOPerformed) && search.SearchListing(txtOPerformed->text(), components::OtherRevenues);
}

void ProcedureRoom::unmarkRvsCaptions()
{
    for (QLabel *rvsCaption : {lblRVSCode, lblRVSDescription, lblRVSPoints})
        setCaptionColour(rvsCaption, Qt::black);
}

void ProcedureRoom::useRuvCaptions()
{
    lblRVSCode->setText(QStringLiteral("RUV Code (PHIC)"));
    lblRVSDescription->setText(QStringLiteral("RUV Description"));
    lblRVSPoints->setText(QStringLiteral("RUV Points"));
}

// Returns a page without a parent, which the caller must place or delete. Adding the code's
// controls, label 15, the warning and the narratives to its layout moves them from their former
// parents to this page, so deleting the page deletes them too.
QWidget *ProcedureRoom::othersPage(QLabel *warning, QTabWidget *narratives) const
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *rvs = new QGridLayout;
    rvs->addWidget(lblRVSCode, 0, 0);
    rvs->addWidget(txtPhicCode, 0, 1);
    rvs->addWidget(lblRVSPoints, 0, 2);
    rvs->addWidget(m_lblInfo[15], 0, 3);
    rvs->addWidget(lblRVSDescription, 1, 0);
    rvs->addWidget(txtRVSDescription, 1, 1, 1, 3);
    txtRVSDescription->setMaximumHeight(60);
    rvs->setColumnStretch(1, 1);
    rvs->setColumnStretch(3, 1);
    layout->addLayout(rvs);
    layout->addWidget(warning);
    layout->addWidget(narratives, 1);
    return page;
}

} // namespace operative_record

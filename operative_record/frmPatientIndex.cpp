/*
 * Looks up one patient from the number or name typed in a box, lists that patient's operations and
 * opens the record screen for a chosen one or a new one. Enter in the box, leaving it and a
 * refresh all end in txtHospNum_Validate, which fills the header, then the list, and then drops an
 * admission of another patient. The hospital-number box is shared state: loadPatient replaces what
 * was typed with the patient's number, and the later steps read it there. A record screen gets its
 * patient and operation through the session, set just before it opens; closing this window clears
 * the patient again.
 */
#include "frmPatientIndex.h"

#include "ClientCodes.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "KeyFilter.h"
#include "PatientLookups.h"
#include "ProcessState.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "SharedComponents.h"
#include "clsPatientSearch.h"
#include "modGlobals.h"
#include "operative_record_queries.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>

namespace operative_record {

namespace {

const QString GuidelineAtOpening = QStringLiteral(
    "Guideline: Enter hospital # or type in the name of the patient (Lastname, FirstName, MiddleName) then press Enter...");
const QString GuidelineWhileTyping = QStringLiteral("Guideline: Enter hospital # or type in the name of the patient "
                                                    "(Lastname, FirstName, MiddleName) then press enter to continue...");

// The list's columns as the listing procedures return them; the grid's column 0 is its hidden fixed column.
enum ListColumn { colIdNum = 0, colRefNum = 2, colProcedureID = 3, colProcedureName = 4, colOperatingNum = 6 };
// Indexed by the listing's column, so entry c is the width of grid column c + 1. The zeros at 6
// and 7 keep those columns out of sight, yet showRecordScreen still reads the operating number
// from column 6.
constexpr int listWidths[] = {1000, 2000, 1000, 1000, 4000, 2000, 0, 0};

// NoFocus matters as much as read-only here: focusNextChild, used by Enter on the list and by
// Command1, passes over these fields.
QLineEdit *displayField(QWidget *parent, const QString &name)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    return field;
}

// Completed years between the two dates.
int completedYears(const QDate &birth, const QDate &on)
{
    int years = on.year() - birth.year();
    // A birthday not yet reached in the year takes one off: born 15 August 2000, the result is 24
    // - 1 = 23 on 14 August 2024 and 24 a day later.
    if (on.month() < birth.month() || (on.month() == birth.month() && on.day() < birth.day()))
        --years;
    return years;
}

} // namespace

frmPatientIndex::frmPatientIndex(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPatientIndex"));
    setWindowTitle(QStringLiteral("Update Patient Operating Procedure"));
    createControls();
    move(6, 6);
}

void frmPatientIndex::createControls()
{
    auto *layout = new QVBoxLayout(this);
    auto *header = new QGridLayout;
    layout->addLayout(header);

    txtHospNum = new QLineEdit(this);
    txtHospNum->setObjectName(QStringLiteral("txtHospNum"));
    txtHospNum->setPlaceholderText(QStringLiteral("Hospital #"));
    Command1 = new QPushButton(QStringLiteral("..."), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    txtPatientName = displayField(this, QStringLiteral("txtPatientName"));
    for (int i = 0; i < 3; ++i)
        txtAddress[i] = displayField(this, QStringLiteral("txtAddress_%1").arg(i));
    txtBirthDate = displayField(this, QStringLiteral("txtBirthDate"));
    txtAge = displayField(this, QStringLiteral("txtAge"));
    txtSex = displayField(this, QStringLiteral("txtSex"));
    txtBloodType = displayField(this, QStringLiteral("txtBloodType"));

    auto *hospRow = new QHBoxLayout;
    hospRow->addWidget(txtHospNum);
    hospRow->addWidget(Command1);
    const std::pair<const char *, QLayout *> rowsWithLayout[] = {{"Hospital #", hospRow}};
    header->addWidget(new QLabel(QLatin1String(rowsWithLayout[0].first), this), 0, 0);
    header->addLayout(hospRow, 0, 1);
    const std::pair<const char *, QWidget *> fields[] = {
        {"Patient Name", txtPatientName}, {"House/Street#", txtAddress[0]}, {"Barangay", txtAddress[1]},
        {"Town/Province", txtAddress[2]}, {"Birth Date", txtBirthDate},    {"Age", txtAge},
        {"Sex", txtSex},                  {"B.T.", txtBloodType},
    };
    // Row 0 already holds the hospital number with its button.
    int row = 1;
    for (const auto &[label, field] : fields) {
        header->addWidget(new QLabel(QLatin1String(label), this), row, 0);
        header->addWidget(field, row++, 1);
    }

    Label3 = new QLabel(GuidelineAtOpening, this);
    Label3->setObjectName(QStringLiteral("Label3"));
    layout->addWidget(Label3);

    tabAdmissions = new QTabWidget(this);
    tabAdmissions->setObjectName(QStringLiteral("tabAdmissions"));
    auto *listPage = new QWidget(tabAdmissions);
    auto *listLayout = new QVBoxLayout(listPage);
    grdAdmissionList = new controls::FlexGrid(listPage);
    grdAdmissionList->setObjectName(QStringLiteral("grdAdmissionList"));
    // The enabled state doubles as the sign that the list holds operations: loadList sets it, and
    // the double-click and the focus move depend on it.
    grdAdmissionList->setEnabled(false);
    // Never shown: it only keeps the admission number behind the txtId property until
    // checkAdmission finds that it is not this patient's.
    txtID = new QLineEdit(listPage);
    txtID->setObjectName(QStringLiteral("txtID"));
    txtID->setVisible(false);
    listLayout->addWidget(grdAdmissionList);
    listLayout->addWidget(txtID);
    tabAdmissions->addTab(listPage, QStringLiteral("List of Operating Procedures Done"));
    auto *updatesPage = new QWidget(tabAdmissions);
    auto *updatesLayout = new QVBoxLayout(updatesPage);
    grdUpdates = new controls::FlexGrid(updatesPage);
    grdUpdates->setObjectName(QStringLiteral("grdUpdates"));
    updatesLayout->addWidget(grdUpdates);
    tabAdmissions->addTab(updatesPage, QStringLiteral("User Updates"));
    tabAdmissions->setTabEnabled(1, false);
    tabAdmissions->setTabVisible(1, false);
    tabAdmissions->setCurrentIndex(0);
    layout->addWidget(tabAdmissions, 1);

    auto *buttons = new QHBoxLayout;
    cmdNew = new QPushButton(QStringLiteral("New Procedure"), this);
    cmdNew->setObjectName(QStringLiteral("cmdNew"));
    // Stays hidden until event() finds an admission number while the window is being activated.
    cmdNew->setVisible(false);
    cmdRefresh = new QPushButton(QStringLiteral("&Refresh"), this);
    cmdRefresh->setObjectName(QStringLiteral("cmdRefresh"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    for (QPushButton *b : {cmdNew, cmdRefresh, cmdClose}) {
        // QDialog makes its push buttons auto-default, so without this an Enter that no field
        // takes would click one of them.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    Command1->setAutoDefault(false);
    buttons->insertStretch(0);
    layout->addLayout(buttons);

    ui::KeyFilter::install(txtHospNum, ui::KeyOption::UpperCase | ui::KeyOption::NoApostrophe | ui::KeyOption::EscClosesDialog);
    // After the key filter, so that this one sees Enter first.
    txtHospNum->installEventFilter(this);

    connect(cmdNew, &QPushButton::clicked, this, &frmPatientIndex::cmdNew_Click);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmPatientIndex::cmdRefresh_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command1, &QPushButton::clicked, this, &frmPatientIndex::Command1_Click);
    connect(grdAdmissionList, &QAbstractItemView::doubleClicked, this, &frmPatientIndex::grdAdmissionList_DblClick);
    grdAdmissionList->installEventFilter(this);
}

QString frmPatientIndex::admissionNumber() const { return txtID->text(); }
void frmPatientIndex::setAdmissionNumber(const QString &idNum) { txtID->setText(idNum); }
QString frmPatientIndex::hospitalNumber() const { return txtHospNum->text(); }
// Only fills the box and loads nothing; the patient appears once txtHospNum_Validate runs.
void frmPatientIndex::setHospitalNumber(const QString &hospNum) { txtHospNum->setText(hospNum); }

// Leaves the hospital-number box alone, so that the user can correct what was typed.
void frmPatientIndex::clearHeader()
{
    for (QLineEdit *field : {txtPatientName, txtAddress[0], txtAddress[1], txtAddress[2], txtBirthDate, txtAge, txtSex,
                             txtBloodType})
        field->clear();
}

// An empty box is refused before anything is looked up. Otherwise checkAdmission runs whether or
// not the patient was loaded, because the box may now stand for someone other than the admission's
// patient. `cancel` is only ever raised here, so a caller that tests it must start it at false.
void frmPatientIndex::txtHospNum_Validate(bool &cancel)
{
    if (txtHospNum->text().isEmpty()) {
        cancel = true;
        return;
    }
    loadPatient(cancel);
    checkAdmission();
}

// Takes a number and a name along the same path: the box text is split into three parts and
// ValidatePatient decides on them. A refusal raises `cancel` without a message, while an exception
// also empties the header and the list and shows the error.
void frmPatientIndex::loadPatient(bool &cancel)
{
    QString last, first, middle;
    core::SplitNameParts(txtHospNum->text(), last, first, middle);
    try {
        components::clsPatientSearch *search = core::sharedComponents().PatientSearch.get();
        // Thrown rather than returned, so that a missing component goes through the same clean-up
        // and error box as a failed look-up.
        if (!search)
            throw std::runtime_error("The patient-search component has not been created.");
        if (!search->ValidatePatient(last, first, middle)) {
            cancel = true;
            return;
        }
        const components::clsPatient &master = search->PatientMaster();
        // Must come before loadList: after a search by name the box would otherwise still hold the
        // name, and the list, checkAdmission and the session all take the hospital number from it.
        txtHospNum->setText(master.HospitalNumber);
        QString name = master.Lastname.trimmed() + QStringLiteral(", ") + master.FirstName.trimmed();
        // Without a middle name the text ends after the first name, with no trailing comma.
        if (!master.MiddleName.isEmpty())
            name += QStringLiteral(", ") + master.MiddleName;
        txtPatientName->setText(name);
        txtAddress[0]->setText(master.Address.HouseStreet);
        txtAddress[1]->setText(master.Address.Barangay);
        txtAddress[2]->setText(master.Address.Town + QStringLiteral(", ") + master.Address.Province);
        const QDate birth = master.BirthDate;
        // Age is counted up to the session's ServerDate, not the workstation's clock, and stays
        // blank unless both dates are valid.
        const QDate today = core::session().ServerDate.date();
        txtBirthDate->setText(birth.isValid() ? birth.toString(QStringLiteral("MM/dd/yyyy")) : QString());
        txtAge->setText(birth.isValid() && today.isValid() ? QString::number(completedYears(birth, today)) : QString());
        txtBloodType->setText(master.BloodType);
        txtSex->setText(master.Sex == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("F"));
    } catch (const std::exception &e) {
        // A header half of the last patient would pass for the one asked for.
        clearHeader();
        grdAdmissionList->Clear();
        // Disabled as well as cleared, so that a double-click cannot open a record from it.
        grdAdmissionList->setEnabled(false);
        cancel = true;
        ui::ShowErrorMessage(e, this);
        return;
    }
    // Outside the try because loadList reports its own errors: when only the list fails, the
    // header stays and `cancel` is not raised.
    loadList();
}

// Needs the patient's number in the box, so it follows loadPatient's rewrite of it. One setting
// decides both which procedure supplies the rows and whether the reference-number column is
// hidden.
void frmPatientIndex::loadList()
{
    try {
        db::ResultSet rows = patientOperations(core::connection(), txtHospNum->text(),
                                               core::session().SystemSettings.ClinicalOperationWithNoPostCharge());
        grdAdmissionList->fill(rows, 1);
        grdAdmissionList->setColWidth(0, 0);
        // The second bound covers a listing with fewer columns than there are widths: with Cols()
        // at 6, c stops at 4 and grid column 5 is the last one set.
        for (int c = 0; c < int(std::size(listWidths)) && c + 1 < grdAdmissionList->Cols(); ++c)
            grdAdmissionList->setColWidth(c + 1, c == colRefNum && core::session().SystemSettings.ClinicalOperationWithNoPostCharge()
                                                     ? 0
                                                     : listWidths[c]);
        // The heading is row 0 and counts in Rows(), so 1 means a list without operations.
        grdAdmissionList->setEnabled(grdAdmissionList->Rows() > 1);
    } catch (const std::exception &e) {
        grdAdmissionList->Clear();
        grdAdmissionList->setEnabled(false);
        ui::ShowErrorMessage(e, this);
        return;
    }
    // Taking the focus from the hospital-number box sends it FocusOut, and eventFilter then
    // validates it again. The whole load must therefore bear being repeated from inside itself.
    if (grdAdmissionList->isEnabled())
        grdAdmissionList->setFocus();
}

// A new record is only for the admission the patient list chose, and only while it stands for this patient.
void frmPatientIndex::checkAdmission()
{
    const QString idNum = txtID->text();
    // A blank admission gives an empty number, which matches no filled box. For box 12345, an
    // admission whose active number is 12345 is kept; one with 67890 is cleared and the New
    // Procedure button hidden.
    const QString active = idNum.trimmed().isEmpty() ? QString() : core::GetActiveHospNum(idNum);
    if (txtHospNum->text().trimmed() != active) {
        txtID->clear();
        cmdNew->setVisible(false);
    }
}

// Takes a ListColumn and skips the fixed column: colOperatingNum, 6, is read from grid column 7.
QString frmPatientIndex::listCell(int row, int column) const
{
    return grdAdmissionList->TextMatrix(row, column + 1);
}

void frmPatientIndex::grdAdmissionList_DblClick()
{
    const int row = grdAdmissionList->Row();
    // Row 0 is the heading, so a double-click there opens nothing; neither does one on a disabled
    // list.
    if (!grdAdmissionList->isEnabled() || row < 1 || row >= grdAdmissionList->Rows())
        return;
    showRecordScreen(true, row);
}

void frmPatientIndex::cmdNew_Click()
{
    // The row is not read for a new record, so 0 is only a filler.
    showRecordScreen(false, 0);
}

// Sets the session first and opens the screen second, so that the screen can find its patient and
// operation there. Operating number 0 marks a new record. If anything throws, the error is shown
// and the window is not reloaded.
void frmPatientIndex::showRecordScreen(bool listed, int row)
{
    const bool opened = ui::attempt(this, [&] {
        core::Session &s = core::session();
        if (listed) {
            s.CurrentPatient.IdNum.clear();
            s.CurrentPatient.HospNum.clear();
        }
        s.CurrentPatient.IdNum = listed ? listCell(row, colIdNum) : txtID->text();
        s.CurrentPatient.HospNum = txtHospNum->text();
        s.CurrentOperatingNum = listed ? listCell(row, colOperatingNum) : QStringLiteral("0");
        // The insurer's claim-form entry is not part of this version, so its gate cannot be passed.
        if (listed && s.SystemSettings.ValidateCF4ORTech())
            throw std::runtime_error("The CF4 entry is not available in this version.");
        // The client code is tested before the setting, so a hospital with code XZ gets
        // frmChart_XZ even when the surgical memo is enabled.
        QString form = QStringLiteral("frmChart");
        if (s.HospitalInfo.ClientCode == core::ClientCodes::XZ)
            form = QStringLiteral("frmChart_XZ");
        else if (s.SystemSettings.EnableSurgicalMemoForm())
            form = QStringLiteral("frmSurgicalMemo");
        core::ScreenProperties properties;
        // A new record has no list row to take these from, so it opens with no properties.
        if (listed)
            properties = {{QStringLiteral("ProcedureID"), listCell(row, colProcedureID)},
                          {QStringLiteral("ProcedureName"), listCell(row, colProcedureName)},
                          {QStringLiteral("RefNum"), listCell(row, colRefNum)}};
        core::screens().open(form, this, properties);
    });
    if (!opened)
        return;
    if (!listed) {
        cmdRefresh_Click();
        return;
    }
    // Reloads the patient and list after the screen was opened; the outcome is not needed, as no
    // focus change has to be undone.
    bool cancel = false;
    txtHospNum_Validate(cancel);
}

void frmPatientIndex::cmdRefresh_Click()
{
    // A missing component is passed over because the validation below reports it for a filled box.
    // A failed Refresh shows its error, and the validation still runs.
    if (components::clsPatientSearch *search = core::sharedComponents().PatientSearch.get())
        ui::attempt(this, [search] { search->PatientMaster().Refresh(); });
    bool cancel = false;
    txtHospNum_Validate(cancel);
}

// Has no look-up of its own: it puts the focus in the box and moves it on, and the FocusOut this
// causes runs the validation in eventFilter. A hidden or disabled box could not take the focus,
// hence the test.
void frmPatientIndex::Command1_Click()
{
    if (!txtHospNum->isVisible() || !txtHospNum->isEnabled())
        return;
    txtHospNum->setFocus();
    focusNextChild();
}

bool frmPatientIndex::event(QEvent *event)
{
    // The opener sets the admission number before the window is activated. checkAdmission clears
    // that number together with hiding the button, so a later activation does not bring the button
    // back for the wrong patient.
    if (event->type() == QEvent::WindowActivate && core::session().SystemSettings.ClinicalOperationWithNoPostCharge()
        && !txtID->text().trimmed().isEmpty())
        cmdNew->setVisible(true);
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape) {
            // Ends in done(), which also clears the session's patient.
            reject();
            return true;
        }
    }
    return QDialog::event(event);
}

bool frmPatientIndex::eventFilter(QObject *watched, QEvent *event)
{
    // Enter on the list moves the focus on, as elsewhere on the window; a row opens by double-click.
    if (watched == grdAdmissionList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    if (watched == txtHospNum) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Focus has not left the box on Enter, so a refusal needs no step back and the
                // value is not looked at afterwards. Returning true keeps the key from the box and
                // the dialog.
                bool cancel = true;
                txtHospNum_Validate(cancel);
                return true;
            }
            break;
        }
        case QEvent::FocusIn:
            Label3->setText(GuidelineWhileTyping);
            break;
        // Qt has already switched focusWidget() to the receiver when FocusOut arrives, which is
        // how a move to Close can be told from the rest.
        case QEvent::FocusOut: {
            Label3->clear();
            // Closing needs no patient.
            if (qobject_cast<QAbstractButton *>(QApplication::focusWidget()) == cmdClose)
                break;
            bool cancel = false;
            txtHospNum_Validate(cancel);
            // The focus change is still under way here, so the return to the box waits for the
            // event loop. An empty box is refused too, so the user is brought back to it. With the
            // box as context, the call is dropped if the window is gone by then.
            if (cancel)
                QTimer::singleShot(0, txtHospNum, [box = txtHospNum] { box->setFocus(); });
            break;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Accepting, rejecting and the close box all pass through here, so the patient does not stay in
// the session after the window closes.
void frmPatientIndex::done(int result)
{
    core::Session &s = core::session();
    s.CurrentPatient.IdNum.clear();
    s.CurrentPatient.HospNum.clear();
    QDialog::done(result);
}

} // namespace operative_record

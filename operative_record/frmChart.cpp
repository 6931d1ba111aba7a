#include "ProcessState.h"
#include "frmChart.h"

#include "HospitalConfiguration.h"
#include "PatientLookups.h"
#include "RecordCodes.h"
#include "ScreenCaptions.h"
#include "Session.h"
#include "SharedComponents.h"
#include "SigningRoles.h"
#include "modGlobals.h"
#include "modHBPSCaseRate.h"
#include "operative_record_queries.h"
#include "ErrorBox.h"
#include "MessageBox.h"
#include "RecordSave.h"
#include "RecordSignOff.h"
#include "ReportEngine.h"
#include "StationLog.h"
#include "UserRights.h"
#include "frmPHICRVS.h"
#include "frmStaff.h"
#include "frmTransaction_UserValidation.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <exception>
#include <stdexcept>

namespace operative_record {

namespace {

const QColor Red(255, 0, 0);
const QColor Black(0, 0, 0);

const int FullNotebookHeight = 700;

enum MainPage { OperationDetails, Others, CompleteIncomplete, AnesthesiaRecordEntry };

QString indexed(const char *name, int i)
{
    return QLatin1String(name) + QString::number(i);
}

// Selects the option of `options` at `index`, or none of them for -1.
void selectOption(std::initializer_list<QRadioButton *> options, int index)
{
    int i = 0;
    for (QRadioButton *option : options) {
        QButtonGroup *group = option->group();
        const bool exclusive = group && group->exclusive();
        if (group)
            group->setExclusive(false);
        option->setChecked(i++ == index);
        if (group)
            group->setExclusive(exclusive);
    }
}

void setText(QWidget *field, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(field))
        line->setText(text);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        plain->setPlainText(text);
    else if (auto *label = qobject_cast<QLabel *>(field))
        label->setText(text);
    else if (auto *combo = qobject_cast<QComboBox *>(field))
        combo->setEditText(text);
}

QString admissionTime(const QDateTime &t)
{
    return t.isValid() ? t.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP")) : QString();
}

QString admissionDay(const QDateTime &t)
{
    return t.isValid() ? t.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

QString shortDate(const QDate &d)
{
    return d.isValid() ? QLocale().toString(d, QLocale::ShortFormat) : QString();
}

QString fullName(const QString &last, const QString &first, const QString &middle)
{
    const auto trimRight = [](const QString &s) {
        qsizetype n = s.size();
        while (n > 0 && s.at(n - 1).isSpace())
            --n;
        return s.left(n);
    };
    return trimRight(last) + QStringLiteral(", ") + trimRight(first) + u' ' + trimRight(middle);
}

// The key code a field's KeyPress sees: a character, Backspace (8) or Enter (13); -1 for keys that move
// the focus or edit without typing, which no KeyPress sees.
int keyAscii(const QKeyEvent &event)
{
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
        return 13;
    if (event.key() == Qt::Key_Backspace)
        return 8;
    const QString text = event.text();
    if (text.size() != 1 || text.at(0).unicode() < 32 || event.modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier))
        return -1;
    return text.at(0).unicode();
}

components::clsCodeSearch &codeSearch()
{
    auto &search = core::sharedComponents().CodeSearch;
    if (!search)
        throw std::runtime_error("The code-search component has not been created.");
    return *search;
}

bool isBlank(const QLineEdit *field)
{
    return field->text().trimmed().isEmpty();
}

struct SignerQuestion
{
    SigningRole role;
    const char *question;
    ui::Icon icon;
};

const SignerQuestion signerQuestions[] = {
    {SigningRole::Surgeon, "Do you want to change the Surgeon?", ui::Icon::Question},
    {SigningRole::SurgicalAssistant, "Do you want to change the Surgical Assistant?", ui::Icon::Question},
    {SigningRole::Anesthesiologist, "Do you want to change the Anesthesiologist?", ui::Icon::Question},
    {SigningRole::CirculatingNurse, "Do you want to edit Circulating Nurse?", ui::Icon::Information},
    {SigningRole::ScrubNurse, "Do you want to edit Scrub Nurse?", ui::Icon::Information},
};

// "L", "R", "B" for the option chosen of a laterality group, empty for none.
QString lateralityCode(const QRadioButton *left, const QRadioButton *right, const QRadioButton *both)
{
    return left->isChecked() ? QStringLiteral("L")
           : right->isChecked() ? QStringLiteral("R")
           : both->isChecked()  ? QStringLiteral("B")
                                : QString();
}

// "Y" for Complete, "N" for Incomplete, empty for neither.
QString countCode(const std::array<QRadioButton *, 2> &options)
{
    return options[0]->isChecked() ? QStringLiteral("Y") : options[1]->isChecked() ? QStringLiteral("N") : QString();
}

QString plainText(const QPlainTextEdit *field)
{
    return field->toPlainText();
}

} // namespace

frmChart::frmChart(QWidget *parent) : QDialog(parent)
{
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void frmChart::createControls()
{
    setObjectName(QStringLiteral("frmChart"));
    setWindowTitle(QStringLiteral("Operation Procedures Entry"));

    const auto line = [this](const QString &name, bool readOnly = false) {
        auto *field = new QLineEdit(this);
        field->setObjectName(name);
        field->setReadOnly(readOnly);
        return field;
    };
    const auto plain = [this](const QString &name, bool readOnly = false) {
        auto *field = new QPlainTextEdit(this);
        field->setObjectName(name);
        field->setReadOnly(readOnly);
        field->setTabChangesFocus(true);
        return field;
    };
    const auto group = [this](const QString &name, const QString &title) {
        auto *box = new QGroupBox(title, this);
        box->setObjectName(name);
        return box;
    };
    const auto label = [this](const QString &name, const QString &text) {
        auto *caption = new QLabel(text, this);
        caption->setObjectName(name);
        return caption;
    };
    const auto date = [this](const QString &name) {
        auto *picker = new QDateEdit(this);
        picker->setObjectName(name);
        picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        picker->setCalendarPopup(true);
        return picker;
    };
    const auto time = [this](const QString &name) {
        auto *picker = new QTimeEdit(this);
        picker->setObjectName(name);
        picker->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
        picker->setTime(QTime(0, 0));
        return picker;
    };
    const auto option = [this](const QString &name, const QString &text) {
        auto *button = new QRadioButton(text, this);
        button->setObjectName(name);
        return button;
    };
    const auto options = [this](std::initializer_list<QRadioButton *> buttons) {
        auto *g = new QButtonGroup(this);
        for (QRadioButton *b : buttons)
            g->addButton(b);
    };

    frame3 = group(QStringLiteral("frame3"), QStringLiteral("Patient Info"));
    txtPatient = line(QStringLiteral("txtPatient"), true);
    txtDoctor1 = line(QStringLiteral("txtDoctor1"), true);
    txtDoctor2 = line(QStringLiteral("txtDoctor2"), true);
    txtDoctor3 = line(QStringLiteral("txtDoctor3"), true);
    txtId = line(QStringLiteral("txtId"), true);
    txtPno = line(QStringLiteral("txtPno"), true);
    txtDateAdmitted = line(QStringLiteral("txtDateAdmitted"), true);
    txtDateDischarged = line(QStringLiteral("txtDateDischarged"), true);
    txtDob = line(QStringLiteral("txtDob"), true);
    txtRoom = line(QStringLiteral("txtRoom"), true);
    txtAge = line(QStringLiteral("txtAge"), true);
    txtSex = line(QStringLiteral("txtSex"), true);
    txtDiagnosis = plain(QStringLiteral("txtDiagnosis"), true);

    const char *optionCaptions[] = {"&Save", "&Close", "&Print", "&Anesthesia Record"};
    for (int i = 0; i < 4; ++i) {
        cmdOption[i] = new QPushButton(QLatin1String(optionCaptions[i]), this);
        cmdOption[i]->setObjectName(indexed("cmdOption", i));
        cmdOption[i]->setAutoDefault(false);
    }
    cmdReset = new QPushButton(QStringLiteral("&Reset"), this);
    cmdReset->setObjectName(QStringLiteral("cmdReset"));
    cmdReset->setAutoDefault(false);

    SSTab2 = new QTabWidget(this);
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab3 = new QTabWidget(this);
    SSTab3->setObjectName(QStringLiteral("SSTab3"));

    Frame1 = group(QStringLiteral("Frame1"), QStringLiteral("Surgeons"));
    fraAnesthesiologists = group(QStringLiteral("fraAnesthesiologists"), QStringLiteral("Anesthesiologists"));
    fraCirculating = group(QStringLiteral("fraCirculating"), QStringLiteral("Circulating Nurses"));
    fraScrub = group(QStringLiteral("fraScrub"), QStringLiteral("Scrub Nurses"));
    fraAssistNurse = group(QStringLiteral("fraAssistNurse"), QStringLiteral("Assistant Nurse"));
    Frame6 = group(QStringLiteral("Frame6"), QStringLiteral("Date/Time of Operation"));
    Frame7 = group(QStringLiteral("Frame7"), QStringLiteral("Procedure/Room"));
    Frame5 = group(QStringLiteral("Frame5"), QStringLiteral("Antibiotic Prophylaxis Given"));
    fraRemarks = group(QStringLiteral("fraRemarks"), QStringLiteral("Remarks"));
    fraAROD = group(QStringLiteral("fraAROD"), QStringLiteral("AROD"));

    for (int i = 0; i < 3; ++i)
        txtSurgeon[i] = line(indexed("txtSurgeon", i));
    txtOtherSurgeons = line(QStringLiteral("txtOtherSurgeons"));
    txtAnesthesiologist = line(QStringLiteral("txtAnesthesiologist"));
    for (int i = 0; i < 2; ++i) {
        txtAnesth[i] = line(indexed("txtAnesth", i));
        txtCNurse[i] = line(indexed("txtCNurse", i));
        txtANurse[i] = line(indexed("txtANurse", i));
    }
    for (int i = 0; i < 3; ++i)
        txtSNurse[i] = line(indexed("txtSNurse", i));
    txtAnesthesia = line(QStringLiteral("txtAnesthesia"));
    lblAnesthesiaType = label(QStringLiteral("lblAnesthesiaType"), QStringLiteral("Anesthesia Type"));
    txtCOthers = line(QStringLiteral("txtCOthers"));
    txtSOthers = line(QStringLiteral("txtSOthers"));
    txtAOthers = line(QStringLiteral("txtAOthers"));
    txtAROD = line(QStringLiteral("txtAROD"));
    txtAROD->hide();
    cmdAROD = new QPushButton(QStringLiteral("..."), this);
    cmdAROD->setObjectName(QStringLiteral("cmdAROD"));
    cmdAROD->setAutoDefault(false);
    for (int i = 0; i < 16; ++i) {
        lblInfo[i] = label(indexed("lblInfo", i), QString());
        lblInfo[i]->setFrameShape(QFrame::Panel);
        lblInfo[i]->setFrameShadow(QFrame::Sunken);
        lblInfo[i]->setMinimumWidth(60);
    }
    lblInfo[9]->setMouseTracking(true);
    for (const SigningRoleColumns &role : signingRoles) {
        auto *button = new QPushButton(QStringLiteral("Signature"), this);
        button->setObjectName(indexed("cmdSignature", role.button));
        button->setAutoDefault(false);
        paintSignature(*button, false);
        button->hide();
        cmdSignature[role.button] = button;
    }

    dtpOp = date(QStringLiteral("dtpOp"));
    dtpTimeIn = time(QStringLiteral("dtpTimeIn"));
    dtpAnesDate = date(QStringLiteral("dtpAnesDate"));
    dtpAnesTime = time(QStringLiteral("dtpAnesTime"));
    dtpCutDate = date(QStringLiteral("dtpCutDate"));
    dtpCuttingTime = time(QStringLiteral("dtpCuttingTime"));
    dtpCloseDate = date(QStringLiteral("dtpCloseDate"));
    dtpClosingTime = time(QStringLiteral("dtpClosingTime"));
    lblAnesDoneDate = label(QStringLiteral("lblAnesDoneDate"), QStringLiteral("Anes. Done Date:"));
    dtpAnesDoneDate = date(QStringLiteral("dtpAnesDoneDate"));
    lblAnesDoneTime = label(QStringLiteral("lblAnesDoneTime"), QStringLiteral("Anes. Done Time:"));
    dtpAnesDone = time(QStringLiteral("dtpAnesDone"));
    dtpOut = date(QStringLiteral("dtpOut"));
    dtpTimeOut = time(QStringLiteral("dtpTimeOut"));
    dtpOperation0 = date(QStringLiteral("dtpOperation0"));
    dtpOperation0->hide();
    dtpOperation3 = new QDateTimeEdit(this);
    dtpOperation3->setObjectName(QStringLiteral("dtpOperation3"));
    dtpOperation3->setDisplayFormat(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    dtpOperation3->hide();

    lblProcedure = label(QStringLiteral("lblProcedure"), QStringLiteral("Procedure"));
    txtOPerformed = line(QStringLiteral("txtOPerformed"), true);
    lblCategory = label(QStringLiteral("lblCategory"), QStringLiteral("Category"));
    cboCategory = new QComboBox(this);
    cboCategory->setObjectName(QStringLiteral("cboCategory"));
    cboORRoom = new QComboBox(this);
    cboORRoom->setObjectName(QStringLiteral("cboORRoom"));
    // A record's room stands in the field even when the room is no longer in the list.
    cboORRoom->setEditable(true);
    lblSponge = label(QStringLiteral("lblSponge"), QStringLiteral("Sponge Count :"));
    optSponge[0] = option(QStringLiteral("optSponge0"), QStringLiteral("Yes"));
    optSponge[1] = option(QStringLiteral("optSponge1"), QStringLiteral("No"));
    options({optSponge[0], optSponge[1]});
    txtProphylaxis = line(QStringLiteral("txtProphylaxis"));
    txtRemarks = plain(QStringLiteral("txtRemarks"));

    lblRVSCode = label(QStringLiteral("lblRVSCode"), QStringLiteral("RVS Code (PHIC)"));
    txtPhicCode = line(QStringLiteral("txtPhicCode"));
    lblRVSDescription = label(QStringLiteral("lblRVSDescription"), QStringLiteral("RVS Description"));
    txtRVSDescription = plain(QStringLiteral("txtRVSDescription"), true);
    lblRVSPoints = label(QStringLiteral("lblRVSPoints"), QStringLiteral("RVS Points"));
    lblWarningORTech = label(QStringLiteral("lblWarningORTech"), QString());
    lblWarningORTech->setWordWrap(true);
    setCaptionColour(lblWarningORTech, Red);
    for (int i = 0; i < 11; ++i)
        txtEntry[i] = plain(indexed("txtEntry", i));
    for (int i = 0; i < 3; ++i) {
        fraLaterality1[i] = group(indexed("fraLaterality1", i), QString());
        fraLaterality1[i]->hide();
    }
    cmbPreOpLatLeft = option(QStringLiteral("cmbPreOpLatLeft"), QStringLiteral("Left"));
    cmbPreOpLatRight = option(QStringLiteral("cmbPreOpLatRight"), QStringLiteral("Right"));
    cmbPreOpLatBoth = option(QStringLiteral("cmbPreOpLatBoth"), QStringLiteral("Both"));
    cmbPostOpLatLeft = option(QStringLiteral("cmbPostOpLatLeft"), QStringLiteral("Left"));
    cmbPostOpLatRight = option(QStringLiteral("cmbPostOpLatRight"), QStringLiteral("Right"));
    cmbPostOpLatBoth = option(QStringLiteral("cmbPostOpLatBoth"), QStringLiteral("Both"));
    cmbOpTechLatLeft = option(QStringLiteral("cmbOpTechLatLeft"), QStringLiteral("Left"));
    cmbOpTechLatRight = option(QStringLiteral("cmbOpTechLatRight"), QStringLiteral("Right"));
    cmbOpTechLatBoth = option(QStringLiteral("cmbOpTechLatBoth"), QStringLiteral("Both"));
    options({cmbPreOpLatLeft, cmbPreOpLatRight, cmbPreOpLatBoth});
    options({cmbPostOpLatLeft, cmbPostOpLatRight, cmbPostOpLatBoth});
    options({cmbOpTechLatLeft, cmbOpTechLatRight, cmbOpTechLatBoth});
    dateSpecimenIn = date(QStringLiteral("dateSpecimenIn"));
    dtpSpecimenIn = time(QStringLiteral("dtpSpecimenIn"));
    dateSpecimenOut = date(QStringLiteral("dateSpecimenOut"));
    dtpSpecimenOut = time(QStringLiteral("dtpSpecimenOut"));

    Frame10 = group(QStringLiteral("Frame10"), QString());
    for (int i = 0; i < 2; ++i) {
        const QString caption = i == 0 ? QStringLiteral("Complete") : QStringLiteral("Incomplete");
        optSpongeCount[i] = option(indexed("optSpongeCount", i), caption);
        optInstruments[i] = option(indexed("optInstruments", i), caption);
        optSutures[i] = option(indexed("optSutures", i), caption);
    }
    options({optSpongeCount[0], optSpongeCount[1]});
    options({optInstruments[0], optInstruments[1]});
    options({optSutures[0], optSutures[1]});

    txtProposed = line(QStringLiteral("txtProposed"));
    txtFoodIntake = line(QStringLiteral("txtFoodIntake"));
    dtpTimeStart = time(QStringLiteral("dtpTimeStart"));
    dtpTimeEnd = time(QStringLiteral("dtpTimeEnd"));
    txtFluids = line(QStringLiteral("txtFluids"));
    txtBloodLoss = line(QStringLiteral("txtBloodLoss"));
    txtBloodProd = line(QStringLiteral("txtBloodProd"));
    txtORNo = line(QStringLiteral("txtORNo"));
    Frame2 = group(QStringLiteral("Frame2"), QStringLiteral("Pre Operative"));
    Frame4 = group(QStringLiteral("Frame4"), QStringLiteral("Post Operative"));
    for (int i = 0; i < 8; ++i)
        txtPreop[i] = line(indexed("txtPreop", i));
    txtStatus = line(QStringLiteral("txtStatus"));
    const char *transfers[] = {"RR", "WARD", "ICU"};
    for (int i = 0; i < 3; ++i)
        optTO[i] = option(indexed("optTO", i), QLatin1String(transfers[i]));
    options({optTO[0], optTO[1], optTO[2]});
    txtSystemReview = plain(QStringLiteral("txtSystemReview"));
    txtPremedication = plain(QStringLiteral("txtPremedication"));
    txtInductions = plain(QStringLiteral("txtInductions"));
    txtMaintenance = plain(QStringLiteral("txtMaintenance"));

    // The captions of required entries, as designed; the load turns some of them.
    for (QWidget *required : std::initializer_list<QWidget *>{Frame1, fraAnesthesiologists, fraCirculating, fraScrub,
                                                             Frame6, lblAnesthesiaType, lblProcedure, lblRVSCode,
                                                             lblRVSDescription, lblRVSPoints})
        setCaptionColour(required, Red);
}

void frmChart::buildLayout()
{
    const auto pair = [](QGridLayout *grid, int row, int col, const QString &caption, QWidget *field) {
        grid->addWidget(new QLabel(caption), row, col);
        grid->addWidget(field, row, col + 1);
    };

    // Patient Info
    auto *header = new QGridLayout(frame3);
    pair(header, 0, 0, QStringLiteral("Patient Name:"), txtPatient);
    pair(header, 1, 0, QStringLiteral("Admitting Dr.:"), txtDoctor1);
    pair(header, 2, 0, QStringLiteral("Attending Dr. 1:"), txtDoctor2);
    pair(header, 3, 0, QStringLiteral("Attending Dr. 2:"), txtDoctor3);
    pair(header, 0, 2, QStringLiteral("Admission #"), txtId);
    pair(header, 1, 2, QStringLiteral("Hospital #"), txtPno);
    pair(header, 2, 2, QStringLiteral("Adm. Date"), txtDateAdmitted);
    txtDateAdmitted->setMinimumWidth(180);
    txtDateDischarged->setMinimumWidth(180);
    pair(header, 3, 2, QStringLiteral("Dcr. Date"), txtDateDischarged);
    pair(header, 0, 4, QStringLiteral("Birthdate"), txtDob);
    pair(header, 1, 4, QStringLiteral("Room #"), txtRoom);
    pair(header, 2, 4, QStringLiteral("Age"), txtAge);
    pair(header, 3, 4, QStringLiteral("Sex"), txtSex);
    header->addWidget(new QLabel(QStringLiteral("Admitting Diagnosis")), 0, 6);
    header->addWidget(txtDiagnosis, 1, 6, 3, 1);
    txtDiagnosis->setMaximumHeight(72);
    header->setColumnStretch(1, 3);
    header->setColumnStretch(6, 3);

    // A person's row: caption, code, name and, for a signing role, its button beside the name, which
    // takes the button's room while it is hidden and so stands as wide as its partners.
    const auto person = [](QGridLayout *grid, int row, const QString &caption, QLineEdit *code, QLabel *name,
                           QPushButton *signature = nullptr) {
        grid->addWidget(new QLabel(caption), row, 0);
        grid->addWidget(code, row, 1);
        code->setMaximumWidth(90);
        auto *nameAndSignature = new QHBoxLayout;
        nameAndSignature->setContentsMargins(0, 0, 0, 0);
        nameAndSignature->addWidget(name, 1);
        if (signature)
            nameAndSignature->addWidget(signature);
        grid->addLayout(nameAndSignature, row, 2, 1, 2);
        grid->setColumnStretch(2, 1);
    };
    const auto others = [](QGridLayout *grid, int row, QLineEdit *field) {
        grid->addWidget(new QLabel(QStringLiteral("Others")), row, 0);
        grid->addWidget(field, row, 1, 1, 3);
    };

    auto *surgeons = new QGridLayout(Frame1);
    person(surgeons, 0, QStringLiteral("Surgeon    :"), txtSurgeon[0], lblInfo[0], cmdSignature[0]);
    person(surgeons, 1, QStringLiteral("1st Asst. :"), txtSurgeon[1], lblInfo[1], cmdSignature[1]);
    person(surgeons, 2, QStringLiteral("2nd Asst. :"), txtSurgeon[2], lblInfo[2]);
    others(surgeons, 3, txtOtherSurgeons);

    auto *anesthesiologists = new QGridLayout(fraAnesthesiologists);
    person(anesthesiologists, 0, QStringLiteral("Anesthesiologist :"), txtAnesthesiologist, lblInfo[7], cmdSignature[3]);
    person(anesthesiologists, 1, QStringLiteral("1st Asst. :"), txtAnesth[0], lblInfo[10]);
    person(anesthesiologists, 2, QStringLiteral("2nd Asst. :"), txtAnesth[1], lblInfo[12]);
    anesthesiologists->addWidget(lblAnesthesiaType, 3, 0);
    anesthesiologists->addWidget(txtAnesthesia, 3, 1, 1, 3);

    auto *circulating = new QGridLayout(fraCirculating);
    person(circulating, 0, QStringLiteral("C. Nurse 1:"), txtCNurse[0], lblInfo[5], cmdSignature[6]);
    person(circulating, 1, QStringLiteral("C. Nurse 2:"), txtCNurse[1], lblInfo[6]);
    others(circulating, 2, txtCOthers);

    auto *scrub = new QGridLayout(fraScrub);
    person(scrub, 0, QStringLiteral("S. Nurse 1:"), txtSNurse[0], lblInfo[3], cmdSignature[8]);
    person(scrub, 1, QStringLiteral("S. Nurse 2:"), txtSNurse[1], lblInfo[4]);
    others(scrub, 2, txtSOthers);

    auto *assist = new QGridLayout(fraAssistNurse);
    person(assist, 0, QStringLiteral("A. Nurse 1:"), txtANurse[0], lblInfo[11]);
    person(assist, 1, QStringLiteral("A. Nurse 2:"), txtANurse[1], lblInfo[14]);
    others(assist, 2, txtAOthers);

    auto *times = new QGridLayout(Frame6);
    const auto moment = [times](int row, const QString &dateCaption, QWidget *datePicker, const QString &timeCaption,
                                QWidget *timePicker, QLabel *dateLabel = nullptr, QLabel *timeLabel = nullptr) {
        times->addWidget(dateLabel ? dateLabel : new QLabel(dateCaption), row, 0);
        times->addWidget(datePicker, row, 1);
        times->addWidget(timeLabel ? timeLabel : new QLabel(timeCaption), row, 2);
        times->addWidget(timePicker, row, 3);
    };
    moment(0, QStringLiteral("Date In:"), dtpOp, QStringLiteral("Time In:"), dtpTimeIn);
    moment(1, QStringLiteral("Anesthesia Date:"), dtpAnesDate, QStringLiteral("Anesthesia Time:"), dtpAnesTime);
    moment(2, QStringLiteral("Cutting Date:"), dtpCutDate, QStringLiteral("Cutting Time:"), dtpCuttingTime);
    moment(3, QStringLiteral("Closing Date:"), dtpCloseDate, QStringLiteral("Closing Time:"), dtpClosingTime);
    moment(4, QString(), dtpAnesDoneDate, QString(), dtpAnesDone, lblAnesDoneDate, lblAnesDoneTime);
    moment(5, QStringLiteral("Date Out :"), dtpOut, QStringLiteral("Time Out:"), dtpTimeOut);
    times->addWidget(dtpOperation0, 6, 0);
    times->addWidget(dtpOperation3, 6, 1);

    auto *procedure = new QGridLayout(Frame7);
    procedure->addWidget(lblProcedure, 0, 0);
    procedure->addWidget(txtOPerformed, 0, 1);
    txtOPerformed->setMaximumWidth(90);
    procedure->addWidget(lblInfo[9], 0, 2, 1, 3);
    procedure->addWidget(lblCategory, 1, 0);
    procedure->addWidget(cboCategory, 1, 1, 1, 2);
    procedure->addWidget(new QLabel(QStringLiteral("OR Rm#. :")), 1, 3);
    procedure->addWidget(cboORRoom, 1, 4);
    procedure->addWidget(new QLabel(QStringLiteral("Nurse")), 2, 0);
    procedure->addWidget(txtSNurse[2], 2, 1);
    txtSNurse[2]->setMaximumWidth(90);
    procedure->addWidget(lblInfo[13], 2, 2, 1, 3);
    auto *sponge = new QHBoxLayout;
    sponge->addWidget(lblSponge);
    sponge->addWidget(optSponge[0]);
    sponge->addWidget(optSponge[1]);
    sponge->addStretch();
    procedure->addLayout(sponge, 3, 0, 1, 5);
    procedure->setColumnStretch(2, 1);

    (new QVBoxLayout(Frame5))->addWidget(txtProphylaxis);
    (new QVBoxLayout(fraRemarks))->addWidget(txtRemarks);
    auto *arod = new QHBoxLayout(fraAROD);
    arod->addWidget(txtAROD);
    arod->addWidget(cmdAROD);
    arod->addWidget(lblInfo[8], 1);
    fraAROD->hide();

    auto *details = new QWidget;
    auto *columns = new QHBoxLayout(details);
    auto *left = new QVBoxLayout;
    for (QGroupBox *box : {Frame1, fraCirculating, Frame6, fraRemarks})
        left->addWidget(box);
    auto *right = new QVBoxLayout;
    for (QGroupBox *box : {fraAnesthesiologists, fraScrub, fraAssistNurse, Frame7, Frame5, fraAROD})
        right->addWidget(box);
    left->addStretch();
    right->addStretch();
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    SSTab2->addTab(details, QStringLiteral("Operation Details"));

    // Others
    const char *narratives[] = {"Pre-Operative Diagnosis", "Post-Operative Diagnosis", "Prep-Operative Condition",
                                "Post-Operative Condition", "Meds./ I. V.", "Drains", "Pathological Findings",
                                "Operation Techniques", "Operative Findings", "Operation Done (Specific Description)",
                                "Specimen In and Out"};
    const auto laterality = [](QGroupBox *box, std::initializer_list<QRadioButton *> buttons) {
        auto *row = new QHBoxLayout(box);
        for (QRadioButton *b : buttons)
            row->addWidget(b);
        row->addStretch();
    };
    laterality(fraLaterality1[1], {cmbPreOpLatLeft, cmbPreOpLatRight, cmbPreOpLatBoth});
    laterality(fraLaterality1[2], {cmbPostOpLatLeft, cmbPostOpLatRight, cmbPostOpLatBoth});
    laterality(fraLaterality1[0], {cmbOpTechLatLeft, cmbOpTechLatRight, cmbOpTechLatBoth});
    for (int i = 0; i < 11; ++i) {
        auto *page = new QWidget;
        auto *pageLayout = new QVBoxLayout(page);
        if (i == 0 || i == 1 || i == 7)
            pageLayout->addWidget(fraLaterality1[i == 7 ? 0 : i + 1]);
        if (i == 10) {
            auto *specimen = new QGridLayout;
            specimen->addWidget(new QLabel(QStringLiteral("Specimen In Date")), 0, 0);
            specimen->addWidget(dateSpecimenIn, 0, 1);
            specimen->addWidget(new QLabel(QStringLiteral("Specimen In")), 0, 2);
            specimen->addWidget(dtpSpecimenIn, 0, 3);
            specimen->addWidget(new QLabel(QStringLiteral("Specimen Out Date")), 1, 0);
            specimen->addWidget(dateSpecimenOut, 1, 1);
            specimen->addWidget(new QLabel(QStringLiteral("Specimen Out")), 1, 2);
            specimen->addWidget(dtpSpecimenOut, 1, 3);
            pageLayout->addLayout(specimen);
        }
        pageLayout->addWidget(txtEntry[i], 1);
        SSTab1->addTab(page, QLatin1String(narratives[i]));
        SSTab1->setTabToolTip(i, QLatin1String(narratives[i]));
    }
    // Every narrative tab stays in reach: the captions shorten rather than scroll away.
    SSTab1->setUsesScrollButtons(false);
    SSTab1->setElideMode(Qt::ElideRight);
    auto *others2 = new QWidget;
    auto *othersLayout = new QVBoxLayout(others2);
    auto *rvs = new QGridLayout;
    rvs->addWidget(lblRVSCode, 0, 0);
    rvs->addWidget(txtPhicCode, 0, 1);
    rvs->addWidget(lblRVSPoints, 0, 2);
    rvs->addWidget(lblInfo[15], 0, 3);
    rvs->addWidget(lblRVSDescription, 1, 0);
    rvs->addWidget(txtRVSDescription, 1, 1, 1, 3);
    txtRVSDescription->setMaximumHeight(60);
    rvs->setColumnStretch(1, 1);
    rvs->setColumnStretch(3, 1);
    othersLayout->addLayout(rvs);
    othersLayout->addWidget(lblWarningORTech);
    othersLayout->addWidget(SSTab1, 1);
    SSTab2->addTab(others2, QStringLiteral("Others"));

    // Complete/Incomplete
    auto *counts = new QGridLayout(Frame10);
    const auto countRow = [counts](int row, const QString &caption, const std::array<QRadioButton *, 2> &buttons) {
        counts->addWidget(new QLabel(caption), row, 0);
        counts->addWidget(buttons[0], row, 1);
        counts->addWidget(buttons[1], row, 2);
    };
    countRow(0, QStringLiteral("Sponge Count"), optSpongeCount);
    countRow(1, QStringLiteral("Instruments"), optInstruments);
    countRow(2, QStringLiteral("Sutures/Blade"), optSutures);
    counts->setRowStretch(3, 1);
    counts->setColumnStretch(3, 1);
    auto *complete = new QWidget;
    (new QVBoxLayout(complete))->addWidget(Frame10);
    SSTab2->addTab(complete, QStringLiteral("Complete/Incomplete"));

    // Anesthesia Record Entry
    auto *otherInfo = new QWidget;
    auto *info = new QGridLayout(otherInfo);
    pair(info, 0, 0, QStringLiteral("Operation Proposed:"), txtProposed);
    pair(info, 1, 0, QStringLiteral("Food Intake:"), txtFoodIntake);
    pair(info, 2, 0, QStringLiteral("Time Started:"), dtpTimeStart);
    pair(info, 3, 0, QStringLiteral("Time Ended:"), dtpTimeEnd);
    pair(info, 4, 0, QStringLiteral("Total Fluids:"), txtFluids);
    pair(info, 5, 0, QStringLiteral("Est. Blood Loss:"), txtBloodLoss);
    pair(info, 6, 0, QStringLiteral("Blood/Products:"), txtBloodProd);
    pair(info, 7, 0, QStringLiteral("OR #:"), txtORNo);
    auto *pre = new QGridLayout(Frame2);
    pair(pre, 0, 0, QStringLiteral("Blood Pressure:"), txtPreop[0]);
    pair(pre, 1, 0, QStringLiteral("Temperature:"), txtPreop[1]);
    pair(pre, 2, 0, QStringLiteral("Pulse Rate:"), txtPreop[2]);
    pair(pre, 3, 0, QStringLiteral("Respiratory Rate:"), txtPreop[3]);
    auto *post = new QGridLayout(Frame4);
    pair(post, 0, 0, QStringLiteral("Respiratory Rate:"), txtPreop[4]);
    pair(post, 1, 0, QStringLiteral("Pulse Rate:"), txtPreop[5]);
    pair(post, 2, 0, QStringLiteral("O2 Saturation:"), txtPreop[6]);
    pair(post, 3, 0, QStringLiteral("Blood Pressure:"), txtPreop[7]);
    pair(post, 4, 0, QStringLiteral("Status:"), txtStatus);
    auto *transfer = new QHBoxLayout;
    for (QRadioButton *to : optTO)
        transfer->addWidget(to);
    post->addWidget(new QLabel(QStringLiteral("TO:")), 5, 0);
    post->addLayout(transfer, 5, 1);
    info->addWidget(Frame2, 0, 2, 4, 1);
    info->addWidget(Frame4, 4, 2, 5, 1);
    info->setRowStretch(9, 1);
    SSTab3->addTab(otherInfo, QStringLiteral("Other Info"));
    SSTab3->addTab(txtSystemReview, QStringLiteral("System Review,PERT, PE"));
    SSTab3->addTab(txtPremedication, QStringLiteral("Premedication - Dose, Route, Time & Effects"));
    SSTab3->addTab(txtInductions, QStringLiteral("Inductions"));
    SSTab3->addTab(txtMaintenance, QStringLiteral("Maintenance"));
    auto *anesthesia = new QWidget;
    (new QVBoxLayout(anesthesia))->addWidget(SSTab3);
    SSTab2->addTab(anesthesia, QStringLiteral("Anesthesia Record Entry"));
    SSTab2->setFixedHeight(FullNotebookHeight);

    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {cmdOption[2], cmdOption[0], cmdReset, cmdOption[3], cmdOption[1]})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *body = new QHBoxLayout;
    body->addWidget(SSTab2, 1);
    body->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame3);
    layout->addLayout(body, 1);
    setMinimumWidth(1180);
}

void frmChart::connectSignals()
{
    connect(SSTab2, &QTabWidget::currentChanged, this, &frmChart::SSTab2_CurrentChanged);
    for (int i = 0; i < int(cmdOption.size()); ++i)
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    connect(cmdReset, &QPushButton::clicked, this, &frmChart::cmdReset_Click);
    connect(cmdAROD, &QPushButton::clicked, this, &frmChart::cmdAROD_Click);
    for (const SigningRoleColumns &role : signingRoles) {
        const int i = role.button;
        connect(cmdSignature[i], &QPushButton::clicked, this, [this, i] { cmdSignature_Click(i); });
    }
    connect(dtpAnesDone, &QTimeEdit::timeChanged, this, &frmChart::dtpAnesDone_Change);
    connect(dtpTimeEnd, &QTimeEdit::timeChanged, this, &frmChart::dtpTimeEnd_Change);
    connect(dtpTimeStart, &QTimeEdit::timeChanged, this, &frmChart::dtpTimeStart_Change);
    for (int i = 0; i < int(txtEntry.size()); ++i)
        connect(txtEntry[i], &QPlainTextEdit::textChanged, this, [this, i] { txtEntry_Change(i); });
    lblInfo[9]->installEventFilter(this);
    for (QLineEdit *field : {txtSurgeon[0], txtSurgeon[1], txtSurgeon[2], txtAnesthesiologist, txtAnesth[0], txtAnesth[1],
                             txtCNurse[0], txtCNurse[1], txtSNurse[0], txtSNurse[1], txtSNurse[2], txtANurse[0],
                             txtANurse[1], txtAnesthesia, txtOPerformed, txtPhicCode})
        field->installEventFilter(this);
    // The screen sees every key before its fields, for the apostrophe.
    for (QLineEdit *field : findChildren<QLineEdit *>())
        field->installEventFilter(this);
    for (QPlainTextEdit *field : findChildren<QPlainTextEdit *>())
        field->installEventFilter(this);
}

void frmChart::loadLookups()
{
    cboCategory->addItems(categoryNames());
    cboCategory->setCurrentIndex(-1);
}

int frmChart::fullNotebookHeight() const
{
    return FullNotebookHeight;
}

int frmChart::compactNotebookHeight() const
{
    return FullNotebookHeight * 4 / 5;
}

bool frmChart::anesthesiaRecordShown() const
{
    return SSTab2->isTabVisible(AnesthesiaRecordEntry);
}

bool frmChart::Form_Load()
{
    try {
        core::LoadHospitalSettings();
        layOutBySettings();
        core::GetServerDate();
        SetEntryDefaults();
        SSTab2->setCurrentIndex(OperationDetails);
        SSTab1->setCurrentIndex(1);
        SSTab3->setCurrentIndex(0);
        lblInfo[9]->setText(m_procedureName);
        txtOPerformed->setText(m_procedureId);
        readRecord();

        const core::Session &s = core::session();
        const core::clsSettings &settings = s.SystemSettings;
        if (settings.DontRequirePHICCOde())
            for (QLabel *rvsLabel : {lblRVSCode, lblRVSDescription, lblRVSPoints})
                setCaptionColour(rvsLabel, Black);
        const bool isNew = operatingNumber(s.CurrentOperatingNum) == 0;
        showSignatureButtons(isNew);
        cmdReset->setVisible(!isNew);
        for (QWidget *anesDone : std::initializer_list<QWidget *>{lblAnesDoneDate, dtpAnesDoneDate, lblAnesDoneTime, dtpAnesDone})
            anesDone->setVisible(settings.ShowAnesthesiaDone());
        if (settings.RequireChartCategory())
            setCaptionColour(lblCategory, Red);
        if (settings.RequireAntibioticGiven())
            setCaptionColour(Frame5, Red);
        if (settings.DontAllowDischargedClinicalOperation())
            cmdOption[0]->setEnabled(!core::IsPatientDischarged(s.CurrentPatient.IdNum));
        // Without a setting no client is meant, not the one without a code.
        if (!settings.ClientRUVtext().isEmpty() && settings.ClientRUVtext() == s.HospitalInfo.ClientCode) {
            lblRVSCode->setText(QStringLiteral("RUV Code (PHIC)"));
            lblRVSDescription->setText(QStringLiteral("RUV Description"));
            lblRVSPoints->setText(QStringLiteral("RUV Points"));
        }
        if (!settings.EnableORPrcAsstNurse())
            ApplyCompactLayout();
        for (QGroupBox *group : fraLaterality1)
            group->setVisible(settings.EnableLateralCheckBox());
        if (s.HospitalInfo.ClientCode == QLatin1String("JOLRE")) {
            for (int page : {2, 4, 5, 6, 10})
                SSTab1->setTabVisible(page, false);
            SSTab1->setTabText(1, QStringLiteral("Operative Diagnosis"));
            SSTab1->setTabText(3, QStringLiteral("Description of Technique"));
            SSTab1->setTabText(7, QStringLiteral("Operation Performed"));
            SSTab1->setTabText(8, QStringLiteral("Findings"));
            SSTab1->setTabText(9, QStringLiteral("Immediate Post of Condition"));
        }
        lblWarningORTech->setVisible(settings.ShowORTechWarning());
        m_storedEntries = entrySnapshot();
        return true;
    } catch (const std::exception &e) {
        core::ShowErrorMessage(e, this);
        return false;
    }
}

void frmChart::layOutBySettings()
{
    const core::Session &s = core::session();
    const core::clsSettings &settings = s.SystemSettings;
    const QString &client = s.HospitalInfo.ClientCode;

    if (s.NursingSettings.ORCategoryAuto) {
        cboCategory->setEnabled(false);
    } else {
        cboCategory->setEnabled(true);
        if (!settings.HideOpenHeartCategory())
            cboCategory->removeItem(cboCategory->findText(QStringLiteral("Open Heart")));
        if (settings.HideMediumCategory())
            cboCategory->removeItem(cboCategory->findText(QStringLiteral("Medium")));
        cboCategory->setCurrentIndex(-1);
    }
    cmdOption[2]->setVisible(s.HospitalInfo.isORTechPrint);
    if (client == QLatin1String("TQB")) {
        for (int page : {6, 2, 3})
            SSTab1->setTabVisible(page, false);
        optSponge[0]->setText(QStringLiteral("Complete"));
        optSponge[1]->setText(QStringLiteral("Incomplete"));
    }
    SSTab1->setTabVisible(9, settings.ShowOperationDone());
    const bool zova = client == QLatin1String("ZOVA");
    if (zova) {
        SSTab1->setTabVisible(2, false);
        SSTab1->setTabVisible(3, false);
        for (QWidget *caption : std::initializer_list<QWidget *>{fraCirculating, fraAnesthesiologists, fraScrub, lblAnesthesiaType})
            setCaptionColour(caption, Black);
    }
    SSTab2->setTabVisible(AnesthesiaRecordEntry, zova);
    cmdOption[3]->setVisible(zova);
    if (settings.ShowCompleteInc()) {
        lblSponge->hide();
        optSponge[0]->hide();
        optSponge[1]->hide();
        SSTab2->setTabVisible(CompleteIncomplete, true);
        SSTab2->setTabVisible(AnesthesiaRecordEntry, true);
        cmdOption[3]->setVisible(true);
    } else {
        SSTab2->setTabVisible(CompleteIncomplete, false);
    }
    // Qt draws one row of tabs however many there are; the specimen page is what the setting changes.
    SSTab1->setTabVisible(10, settings.ShowSpecimen());
    txtOPerformed->setReadOnly(!settings.ClinicalOperationWithNoPostCharge());
}

void frmChart::SetEntryDefaults()
{
    LoadPatientHeader();
    const QDateTime now = core::session().ServerDate;
    const QDate admitted = QDate::fromString(txtDateAdmitted->text().left(10), QStringLiteral("MM/dd/yyyy"));
    if (!admitted.isValid())
        throw std::invalid_argument("Invalid property value: the admission date of the operation cannot be read.");
    dtpOperation0->setMinimumDate(admitted);
    dtpOperation0->setDate(now.date());
    for (QDateEdit *picker : {dtpOp, dtpOut, dtpAnesDate, dtpCutDate, dtpCloseDate, dateSpecimenIn, dateSpecimenOut})
        picker->setDate(now.date());
    for (QTimeEdit *picker : {dtpTimeIn, dtpTimeOut, dtpAnesTime, dtpCuttingTime, dtpClosingTime})
        picker->setTime(now.time());
    dtpOperation3->setDateTime(now);
    if (anesthesiaRecordShown()) {
        dtpTimeStart->setTime(now.time());
        dtpTimeEnd->setTime(now.time());
    }
    if (core::session().SystemSettings.ShowAnesthesiaDone()) {
        dtpAnesDone->setTime(now.time());
        dtpAnesDoneDate->setDate(now.date());
    }
    for (QLineEdit *field : {txtSurgeon[0], txtSurgeon[1], txtSurgeon[2], txtSNurse[0], txtSNurse[1], txtCNurse[0],
                             txtCNurse[1], txtAnesthesiologist, txtAnesthesia, txtAROD, txtOPerformed})
        field->clear();
    txtRemarks->clear();
    for (int i = 0; i <= 7; ++i) {
        txtEntry[i]->clear();
        lblInfo[i]->clear();
    }
    lblInfo[9]->clear();
    optSponge[0]->setChecked(true);
    LoadRoomList();
}

void frmChart::LoadPatientHeader()
{
    core::Session &s = core::session();
    txtId->setText(s.CurrentPatient.IdNum);
    txtPno->setText(s.CurrentPatient.HospNum);
    auto &search = core::sharedComponents().PatientSearch;
    if (!search)
        throw std::runtime_error("The patient-search component has not been created.");
    if (!core::IsOutpatientId(txtId->text())) {
        s.CurrentPatient.InOut = QStringLiteral("I");
        QString idNum = txtId->text();
        if (!search->ValidateAdmission(idNum))
            return;
        components::clsAdmission &a = search->Admission();
        a.Refresh();
        txtPatient->setText(fullName(a.Patient.Lastname, a.Patient.FirstName, a.Patient.MiddleName));
        txtSex->setText(a.Patient.Sex);
        txtDob->setText(shortDate(a.Patient.BirthDate));
        txtDiagnosis->setPlainText(a.History.AdmittingDiagnosis);
        txtAge->setText(a.Age);
        txtRoom->setText(a.Room.RoomID);
        txtDateAdmitted->setText(admissionTime(a.AdmissionDate));
        txtDateDischarged->setText(admissionTime(a.DischargeDate));
        txtDoctor1->setText(a.AdmittingDoctor.CompleteName);
        txtDoctor2->setText(a.AttendingDoctor1.CompleteName);
        txtDoctor3->setText(a.AttendingDoctor2.CompleteName);
        return;
    }
    s.CurrentPatient.InOut = QStringLiteral("O");
    QString idNum = txtId->text();
    QString hospNum = txtPno->text();
    components::clsOutPatient &visit = search->PatientClass().clsOutPatient();
    if (!visit.OpenOutPatient(idNum, hospNum))
        return;
    if (visit.Patient.LoadPatient(txtPno->text())) {
        txtPatient->setText(fullName(visit.Patient.Lastname, visit.Patient.FirstName, visit.Patient.MiddleName));
        txtSex->setText(visit.Patient.Sex);
        txtDob->setText(shortDate(visit.Patient.BirthDate));
        txtAge->setText(visit.Patient.Age);
        txtRoom->setText(QStringLiteral("OPD"));
        txtDoctor1->setText(visit.Doctor1.CompleteName);
        txtDoctor2->setText(visit.Doctor2.CompleteName);
        txtDoctor3->setText(visit.Doctor3.CompleteName);
    }
    txtDateAdmitted->setText(admissionDay(visit.AdmissionDate));
    txtDateDischarged->setText(admissionDay(visit.DischargeDate));
}

void frmChart::LoadRoomList()
{
    cboORRoom->clear();
    try {
        db::ResultSet rooms = activeOperatingRooms(core::connection());
        while (rooms.next())
            cboORRoom->addItem(rooms.text(QStringLiteral("Room Name")));
    } catch (const std::exception &e) {
        core::ShowErrorMessage(e, this);
    }
    cboORRoom->setCurrentIndex(-1);
}

void frmChart::readRecord()
{
    const core::Session &s = core::session();
    db::ResultSet record = operativeRecord(core::connection(), s.CurrentPatient.HospNum, s.CurrentPatient.IdNum,
                                           operatingNumber(s.CurrentOperatingNum));
    if (record.next())
        showRecord(record);
}

void frmChart::showRecord(const db::ResultSet &record)
{
    const core::clsSettings &settings = core::session().SystemSettings;
    const bool anesthesiaRecord = anesthesiaRecordShown();

    struct Text
    {
        const char *column;
        QWidget *field;
        bool read;
    };
    const bool nurses = settings.EnableORPrcAsstNurse();
    const Text texts[] = {
        {"SurgeonID1", txtSurgeon[0], true},        {"SurgeonID2", txtSurgeon[1], true},
        {"SurgeonID3", txtSurgeon[2], true},        {"Surgeon1", lblInfo[0], true},
        {"Surgeon2", lblInfo[1], true},             {"Surgeon3", lblInfo[2], true},
        {"OtherSurgeons", txtOtherSurgeons, true},  {"AnestheID", txtAnesthesiologist, true},
        {"Anesthesiologist", lblInfo[7], true},     {"Anesth1", txtAnesth[0], true},
        {"Anesth2", txtAnesth[1], true},            {"Anesth1Name", lblInfo[10], true},
        {"Anesth2Name", lblInfo[12], true},         {"Anesthesia", txtAnesthesia, true},
        {"CnurseID1", txtCNurse[0], true},          {"CnurseID2", txtCNurse[1], true},
        {"CNurse1", lblInfo[5], true},              {"CNurse2", lblInfo[6], true},
        {"CNOthers", txtCOthers, true},             {"SnurseID1", txtSNurse[0], true},
        {"SnurseID2", txtSNurse[1], true},          {"SNurse1", lblInfo[3], true},
        {"SNurse2", lblInfo[4], true},              {"SNOthers", txtSOthers, true},
        {"Nurse3", txtSNurse[2], true},             {"Nurse3Name", lblInfo[13], true},
        {"AsstNurseID1", txtANurse[0], nurses},     {"AsstNurseID2", txtANurse[1], nurses},
        {"AsstNurse1", lblInfo[11], nurses},        {"AsstNurse2", lblInfo[14], nurses},
        {"ANOthers", txtAOthers, nurses},           {"AROD", txtAROD, true},
        {"ARODoctor", lblInfo[8], true},            {"ORNumber", cboORRoom, true},
        {"Remarks", txtRemarks, true},              {"prod", txtEntry[0], true},
        {"psod", txtEntry[1], true},                {"procnd", txtEntry[2], true},
        {"psoc", txtEntry[3], true},                {"meds", txtEntry[4], true},
        {"drains", txtEntry[5], true},              {"PF", txtEntry[6], true},
        {"ot", txtEntry[7], true},                  {"Opfindings", txtEntry[8], true},
        {"SpecimenText", txtEntry[10], settings.ShowSpecimen()},
        {"OperationProposed", txtProposed, anesthesiaRecord}, {"FoodIntake", txtFoodIntake, anesthesiaRecord},
        {"ManualORNo", txtORNo, anesthesiaRecord},  {"TotalFluids", txtFluids, anesthesiaRecord},
        {"BloodLoss", txtBloodLoss, anesthesiaRecord}, {"BloodProducts", txtBloodProd, anesthesiaRecord},
        {"PreOPBP", txtPreop[0], anesthesiaRecord}, {"PreOPTemp", txtPreop[1], anesthesiaRecord},
        {"PreOPPR", txtPreop[2], anesthesiaRecord}, {"PreOPRR", txtPreop[3], anesthesiaRecord},
        {"PostOPRR", txtPreop[4], anesthesiaRecord}, {"PostOPPR", txtPreop[5], anesthesiaRecord},
        {"PostOPO2Sat", txtPreop[6], anesthesiaRecord}, {"PostOPBP", txtPreop[7], anesthesiaRecord},
        {"PostOPStatus", txtStatus, anesthesiaRecord},
        // The save writes these four back from the page, so they are read with it.
        {"SystemReview", txtSystemReview, anesthesiaRecord}, {"Premedication", txtPremedication, anesthesiaRecord},
        {"Inductions", txtInductions, anesthesiaRecord}, {"Maintenance", txtMaintenance, anesthesiaRecord},
    };
    for (const Text &t : texts)
        if (t.read)
            setText(t.field, record.text(QLatin1String(t.column)));
    // An older database may lack these two columns; their fields then stay empty.
    for (const auto &[column, field] : {std::pair<const char *, QWidget *>{"Prophylaxis", txtProphylaxis},
                                        std::pair<const char *, QWidget *>{"SpecificDesc", txtEntry[9]}})
        if (core::HasField(record, QLatin1String(column)))
            setText(field, record.text(QLatin1String(column)));

    const auto showDate = [&record](const char *column, QDateEdit *picker) {
        const QDate d = recordDate(record.value(QLatin1String(column)));
        if (d.isValid())
            picker->setDate(d);
    };
    const auto showTime = [&record](const char *column, const QList<QTimeEdit *> &pickers) {
        const QTime t = recordTime(record.value(QLatin1String(column)));
        if (t.isValid())
            for (QTimeEdit *picker : pickers)
                picker->setTime(t);
    };
    // The anaesthesia record's start and end follow the same columns while its page is shown.
    const auto withRecordPage = [anesthesiaRecord](QTimeEdit *picker, QTimeEdit *recordPicker) {
        return anesthesiaRecord ? QList<QTimeEdit *>{picker, recordPicker} : QList<QTimeEdit *>{picker};
    };
    showDate("OperationDate", dtpOp);
    showTime("PatientIn", {dtpTimeIn});
    showDate("AnesthesiaDate", dtpAnesDate);
    showTime("AnesthesiaTime", withRecordPage(dtpAnesTime, dtpTimeStart));
    showDate("CuttingDate", dtpCutDate);
    showTime("OperationTime1", {dtpCuttingTime});
    showDate("ClosingDate", dtpCloseDate);
    showTime("OperationTime2", {dtpClosingTime});
    showDate("OperationDateEnd", dtpOut);
    showTime("PatientOut", {dtpTimeOut});
    if (settings.ShowAnesthesiaDone()) {
        showTime("AnesthesiaEndTime", withRecordPage(dtpAnesDone, dtpTimeEnd));
        if (!record.text(QStringLiteral("AnesthesiaEndTime")).isEmpty())
            showDate("AnesDoneDate", dtpAnesDoneDate);
    }
    if (settings.ShowSpecimen()) {
        showDate("SpecimenInDate", dateSpecimenIn);
        showTime("SpecimenInTime", {dtpSpecimenIn});
        showDate("SpecimenOutDate", dateSpecimenOut);
        showTime("SpecimenOutTime", {dtpSpecimenOut});
    }

    showSignatures(record);
    showRvsCode(record);
    lblInfo[9]->setText(record.text(QStringLiteral("Procedures")));

    const QString category = core::session().NursingSettings.ORCategoryAuto
                                 ? categoryForUnit(record.text(QStringLiteral("Unit")))
                                 : categoryName(record.text(QStringLiteral("Category")));
    // A category the settings took off the list is still the record's: it is shown, not lost.
    if (!category.isEmpty() && cboCategory->findText(category) < 0)
        cboCategory->addItem(category);
    cboCategory->setCurrentIndex(cboCategory->findText(category));

    showCounts(record);
    if (settings.EnableLateralCheckBox()) {
        const auto side = [&record](const char *column) {
            const QString value = record.text(QLatin1String(column));
            return value.size() == 1 ? int(QStringLiteral("LRB").indexOf(value)) : -1;
        };
        selectOption({cmbPreOpLatLeft, cmbPreOpLatRight, cmbPreOpLatBoth}, side("preopdxlat"));
        selectOption({cmbPostOpLatLeft, cmbPostOpLatRight, cmbPostOpLatBoth}, side("postopdxlat"));
        selectOption({cmbOpTechLatLeft, cmbOpTechLatRight, cmbOpTechLatBoth}, side("opperformedlat"));
    }
    if (anesthesiaRecord) {
        bool isNumber = false;
        const int to = record.text(QStringLiteral("PostOPTO")).trimmed().toInt(&isNumber);
        selectOption({optTO[0], optTO[1], optTO[2]}, isNumber && to >= 0 && to <= 2 ? to : -1);
    }
}

void frmChart::showRvsCode(const db::ResultSet &record)
{
    const QString &client = core::session().HospitalInfo.ClientCode;
    if (client == QLatin1String("GXE") || client == QLatin1String("TQB")) {
        txtPhicCode->setText(m_procedureId);
        txtRVSDescription->setPlainText(m_procedureName);
    } else {
        const QString code = record.text(QStringLiteral("PHICCode"));
        txtPhicCode->setText(code);
        if (!code.trimmed().isEmpty())
            txtRVSDescription->setPlainText(GetRVSDescription(code));
    }
    lblInfo[15]->setText(GetRVSUnit(txtPhicCode->text()));
}

void frmChart::showCounts(const db::ResultSet &record)
{
    const auto count = [&record](const char *column) {
        const QString value = record.text(QLatin1String(column));
        return value == QLatin1String("Y") ? 0 : value == QLatin1String("N") ? 1 : -1;
    };
    const auto show = [](const std::array<QRadioButton *, 2> &options, int index) {
        if (index >= 0)
            selectOption({options[0], options[1]}, index);
    };
    if (core::session().SystemSettings.ShowCompleteInc()) {
        show(optSpongeCount, count("SC"));
        show(optInstruments, count("Instrument"));
        show(optSutures, count("Sutures"));
    } else {
        show(optSponge, count("SC"));
    }
}

void frmChart::showSignatures(const db::ResultSet &record)
{
    if (!core::session().SystemSettings.ShowSignature())
        return;
    for (const SigningRoleColumns &role : signingRoles)
        paintSignature(*cmdSignature[role.button], !record.text(role.signId.name()).isEmpty());
}

void frmChart::showSignatureButtons(bool isNew)
{
    const bool shown = !isNew && core::session().SystemSettings.ShowSignature();
    for (const SigningRoleColumns &role : signingRoles)
        cmdSignature[role.button]->setVisible(shown);
}

void frmChart::ApplyCompactLayout()
{
    m_compact = true;
    fraAssistNurse->hide();
    txtRemarks->setMaximumHeight(40);
    fraRemarks->setMaximumHeight(80);
    SSTab2->setFixedHeight(compactNotebookHeight());
}

void frmChart::SSTab2_CurrentChanged(int tab)
{
    const int left = m_mainTab;
    m_mainTab = tab;
    SSTab2_Click(left);
}

void frmChart::SSTab2_Click(int previousTab)
{
    // Only page 0 needs the compact height in the compact layout; the narratives want the full one.
    if (previousTab == OperationDetails)
        SSTab2->setFixedHeight(fullNotebookHeight());
    else if (previousTab == Others && m_compact)
        SSTab2->setFixedHeight(compactNotebookHeight());
}

bool frmChart::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lblInfo[9] && (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter))
        lblInfo[9]->setToolTip(lblInfo[9]->text());
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->text() == QLatin1String("'")) {
        // Typed anywhere on the screen, an apostrophe arrives as a backquote, through the field's own keys.
        QKeyEvent backquote(QEvent::KeyPress, Qt::Key_QuoteLeft, static_cast<QKeyEvent *>(event)->modifiers(),
                            QStringLiteral("`"));
        QCoreApplication::sendEvent(watched, &backquote);
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto *line = qobject_cast<QLineEdit *>(watched);
        const int typed = keyAscii(*static_cast<QKeyEvent *>(event));
        if (line && typed >= 0) {
            int key = typed;
            bool handled = false;
            ui::attempt(this, [&] { handled = dispatchKeyPress(watched, key); });
            if (handled && key != typed) {
                if (key != 0 && !line->isReadOnly())
                    line->insert(QString(QChar(key)));
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmChart::done(int result)
{
    m_refNum.clear();
    m_procedureId.clear();
    m_procedureName.clear();
    m_operatingNum = 0;
    QDialog::done(result);
}

bool frmChart::dispatchKeyPress(QObject *watched, int &KeyAscii)
{
    const auto indexOf = [watched](const auto &fields) {
        for (int i = 0; i < int(fields.size()); ++i)
            if (fields[i] == watched)
                return i;
        return -1;
    };
    if (const int i = indexOf(txtSurgeon); i >= 0)
        txtSurgeon_KeyPress(i, KeyAscii);
    else if (const int i = indexOf(txtAnesth); i >= 0)
        txtAnesth_KeyPress(i, KeyAscii);
    else if (const int i = indexOf(txtCNurse); i >= 0)
        txtCNurse_KeyPress(i, KeyAscii);
    else if (const int i = indexOf(txtSNurse); i >= 0)
        txtSNurse_KeyPress(i, KeyAscii);
    else if (const int i = indexOf(txtANurse); i >= 0)
        txtANurse_KeyPress(i, KeyAscii);
    else if (watched == txtAnesthesiologist)
        txtAnesthesiologist_KeyPress(KeyAscii);
    else if (watched == txtAnesthesia)
        txtAnesthesia_KeyPress(KeyAscii);
    else if (watched == txtOPerformed)
        txtOPerformed_KeyPress(KeyAscii);
    else if (watched == txtPhicCode)
        txtPhicCode_KeyPress(KeyAscii);
    else
        return false;
    return true;
}

// Any key but Enter arrives upper-cased; Enter runs the lookup, and a choice consumes it and moves on.
void frmChart::keyRule(int &KeyAscii, const std::function<bool()> &lookup)
{
    if (KeyAscii != 13) {
        auto &filter = core::sharedComponents().KeyPressFilter;
        KeyAscii = filter ? filter->AllUppers(KeyAscii) : QChar(KeyAscii).toUpper().unicode();
        return;
    }
    if (lookup()) {
        KeyAscii = 0;
        focusNextPrevChild(true);
    }
}

bool frmChart::doctorLookup(QLineEdit *field, QLabel *name)
{
    components::clsCodeSearch &search = codeSearch();
    search.setSearchMode(true);
    if (!search.SearchListing(field->text(), components::Doctors))
        return false;
    const components::DoctorItem &doctor = search.DoctorRecord();
    field->setText(doctor.ResultCode);
    name->setText(doctor.Lastname.trimmed() + QStringLiteral(", ") + doctor.FirstName.trimmed());
    return true;
}

void frmChart::staffPick(QLineEdit *field, QLabel *name)
{
    core::frmStaff::setSearchKey(field->text());
    {
        core::frmStaff picker(this);
        picker.headingLabel()->setText(core::session().HospitalInfo.Company);
        ui::execModal(picker);
    }
    const core::Session &s = core::session();
    field->setText(s.SelectedStaffCode);
    name->setText(s.SelectedStaffName);
}

bool frmChart::confirmsChangeOfSigner(SigningRole role)
{
    for (const SignerQuestion &q : signerQuestions)
        if (q.role == role)
            return ui::showMessage(this, QLatin1String(q.question), QStringLiteral("Clarification"), q.icon,
                                   QMessageBox::Yes | QMessageBox::No)
                   == QMessageBox::Yes;
    return false;
}

// The signature goes on the screen at once and from the record with the next save, in the name of the
// user who validates that save: a change that is never saved leaves the record's signature standing.
void frmChart::withdrawSignature(SigningRole role)
{
    paintSignature(*cmdSignature[signingRole(role).button], false);
    if (std::find(m_withdrawnSignatures.begin(), m_withdrawnSignatures.end(), role) == m_withdrawnSignatures.end())
        m_withdrawnSignatures.push_back(role);
}

void frmChart::guardedDoctorLookup(SigningRole role, QLineEdit *field, QLabel *name, int &KeyAscii)
{
    const QPushButton *button = cmdSignature[signingRole(role).button];
    if (KeyAscii != 13 || button->isHidden() || !isSignedButton(*button)) {
        keyRule(KeyAscii, [=, this] { return doctorLookup(field, name); });
        return;
    }
    if (!confirmsChangeOfSigner(role))
        return;
    keyRule(KeyAscii, [=, this] {
        if (!doctorLookup(field, name))
            return false;
        withdrawSignature(role);
        return true;
    });
}

void frmChart::guardedStaffPick(SigningRole role, QLineEdit *field, QLabel *name, int &KeyAscii)
{
    const QPushButton *button = cmdSignature[signingRole(role).button];
    if (KeyAscii != 13 || button->isHidden() || !isSignedButton(*button)) {
        keyRule(KeyAscii, [=, this] {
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

void frmChart::txtSurgeon_KeyPress(int Index, int &KeyAscii)
{
    guardedDoctorLookup(Index == 0 ? SigningRole::Surgeon : SigningRole::SurgicalAssistant, txtSurgeon[Index],
                        lblInfo[Index], KeyAscii);
}

void frmChart::txtAnesthesiologist_KeyPress(int &KeyAscii)
{
    guardedDoctorLookup(SigningRole::Anesthesiologist, txtAnesthesiologist, lblInfo[7], KeyAscii);
}

void frmChart::txtAnesth_KeyPress(int Index, int &KeyAscii)
{
    QLabel *name = Index == 0 ? lblInfo[10] : lblInfo[12];
    keyRule(KeyAscii, [=, this] { return doctorLookup(txtAnesth[Index], name); });
}

void frmChart::txtCNurse_KeyPress(int Index, int &KeyAscii)
{
    guardedStaffPick(SigningRole::CirculatingNurse, txtCNurse[Index], lblInfo[5 + Index], KeyAscii);
}

void frmChart::txtSNurse_KeyPress(int Index, int &KeyAscii)
{
    QLabel *name = Index == 2 ? lblInfo[13] : lblInfo[3 + Index];
    guardedStaffPick(SigningRole::ScrubNurse, txtSNurse[Index], name, KeyAscii);
}

void frmChart::txtANurse_KeyPress(int Index, int &KeyAscii)
{
    QLabel *name = Index == 0 ? lblInfo[11] : lblInfo[14];
    keyRule(KeyAscii, [=, this] {
        staffPick(txtANurse[Index], name);
        return true;
    });
}

void frmChart::txtAnesthesia_KeyPress(int &KeyAscii)
{
    keyRule(KeyAscii, [this] {
        components::clsCodeSearch &search = codeSearch();
        // The pick list, whatever mode an earlier check left the component in.
        search.setSearchMode(true);
        search.setOtherSectionID(QStringLiteral("EA"));
        if (!search.SearchListing(txtAnesthesia->text(), components::OtherRevenues))
            return false;
        txtAnesthesia->setText(search.OtherRevenueRecord().OtherRevenue);
        return true;
    });
}

void frmChart::txtOPerformed_KeyPress(int &KeyAscii)
{
    if (!core::session().SystemSettings.ClinicalOperationWithNoPostCharge())
        return;
    keyRule(KeyAscii, [this] {
        components::clsCodeSearch &search = codeSearch();
        search.setOtherSectionID(QStringLiteral("OR"));
        search.setSearchMode(true);
        if (!search.SearchListing(txtOPerformed->text(), components::OtherRevenues))
            return false;
        txtOPerformed->setText(search.OtherRevenueRecord().ResultCode);
        lblInfo[9]->setText(search.OtherRevenueRecord().OtherRevenue);
        return true;
    });
}

void frmChart::txtPhicCode_KeyPress(int &KeyAscii)
{
    txtRVSDescription->clear();
    lblInfo[15]->clear();
    if (KeyAscii != 13) {
        KeyAscii = QChar(KeyAscii).toUpper().unicode();
        return;
    }
    showRvsLookup();
}

void frmChart::showRvsLookup()
{
    const core::Session &s = core::session();
    const QString &client = s.HospitalInfo.ClientCode;
    if (s.SystemSettings.UseNonPHICDescription() || client == QLatin1String("TQB") || client == QLatin1String("GXE")) {
        auto &rvs = core::sharedComponents().RvsLookup;
        if (!rvs)
            throw std::runtime_error("The relative-value-scale component has not been created.");
        rvs->List(this);
        txtPhicCode->setText(rvs->RVSCode());
        txtRVSDescription->setPlainText(rvs->RVSDescription());
        lblInfo[15]->setText(rvs->RVSPoints());
        return;
    }
    txtRVSDescription->setPlainText(GetRVSDescription(txtPhicCode->text()));
    lblInfo[15]->setText(GetRVSUnit(txtPhicCode->text()));
    if (!txtRVSDescription->toPlainText().trimmed().isEmpty())
        return;
    frmPHICRVS codes(this);
    codes.SetKey(txtPhicCode->text());
    ui::execModal(codes);
    txtPhicCode->setText(codes.choice().PHICCode);
    txtRVSDescription->setPlainText(codes.choice().PHICDescription);
    lblInfo[15]->setText(codes.choice().Unit);
}

void frmChart::txtEntry_Change(int)
{
    if (!core::session().SystemSettings.ShowORTechWarning())
        return;
    const bool reached = txtEntry[7]->toPlainText().trimmed().size() >= 2000;
    lblWarningORTech->setText(reached ? QStringLiteral("WARNING: Daily course in the ward limit of 2000 characters in "
                                                       "OPERATION TECHNIQUES has been reached. This will not be saved "
                                                       "into courses.")
                                      : QString());
}

bool frmChart::HasValidSurgeon()
{
    components::clsCodeSearch &search = codeSearch();
    search.setSearchMode(false);
    for (QLineEdit *surgeon : txtSurgeon)
        if (!isBlank(surgeon) && search.SearchListing(surgeon->text(), components::Doctors))
            return true;
    return false;
}

bool frmChart::IsAnesthesiologistValid()
{
    components::clsCodeSearch &search = codeSearch();
    search.setSearchMode(false);
    return !isBlank(txtAnesthesiologist) && search.SearchListing(txtAnesthesiologist->text(), components::Doctors);
}

bool frmChart::HasAnesthesiaType()
{
    return !isBlank(txtAnesthesia);
}

bool frmChart::IsProcedureValid()
{
    components::clsCodeSearch &search = codeSearch();
    search.setSearchMode(false);
    search.setOtherSectionID(QStringLiteral("OR"));
    return !isBlank(txtOPerformed) && search.SearchListing(txtOPerformed->text(), components::OtherRevenues);
}

QLineEdit *frmChart::unknownStaff(std::initializer_list<QLineEdit *> fields) const
{
    for (QLineEdit *field : fields)
        if (!isBlank(field) && !isStaffMember(core::connection(), field->text()))
            return field;
    return nullptr;
}

// A nurse's code that is filled in must be one of the staff; blank fields are the save's own check.
bool frmChart::HasValidScrubNurse()
{
    return !unknownStaff({txtSNurse[0], txtSNurse[1]});
}

bool frmChart::HasValidCirculatingNurse()
{
    return !unknownStaff({txtCNurse[0], txtCNurse[1]});
}

bool frmChart::WithClinicalOperationData(const QString &sectionCode, const QString &itemCode)
{
    bool fixed = false;
    ui::attempt(this, [&] { fixed = isFixedRateOtherRevenue(core::connection(), sectionCode, itemCode); });
    return fixed;
}

void frmChart::cmdOption_Click(int Index)
{
    switch (Index) {
    case 0: {
        bool saved = false;
        ui::attempt(this, [&] { saved = Save_OperationDetails(); });
        if (saved)
            m_storedEntries = entrySnapshot();
        showSavedSignatureButtons();
        return;
    }
    case 1:
        if (ui::showMessage(this, QStringLiteral("Are you sure to close this window?"), QStringLiteral("Confirmation"),
                            ui::Icon::Question, QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes)
            reject();
        return;
    case 2:
        ui::attempt(this, [this] { printOperativeRecord(); });
        return;
    case 3:
        ui::attempt(this, [this] { printAnesthesiaRecord(); });
        return;
    }
}

void frmChart::showSavedSignatureButtons()
{
    if (!core::session().SystemSettings.ShowSignature() || operatingNumber(core::session().CurrentOperatingNum) == 0)
        return;
    for (const SigningRoleColumns &role : signingRoles)
        if (role.role != SigningRole::SurgicalAssistant || !lblInfo[1]->text().isEmpty())
            cmdSignature[role.button]->show();
}

QString frmChart::entrySnapshot() const
{
    QStringList values;
    for (const QLineEdit *field : findChildren<QLineEdit *>())
        if (!field->isReadOnly())
            values << field->objectName() + u'=' + field->text();
    for (const QPlainTextEdit *field : findChildren<QPlainTextEdit *>())
        if (!field->isReadOnly())
            values << field->objectName() + u'=' + field->toPlainText();
    for (const QDateTimeEdit *picker : findChildren<QDateTimeEdit *>())
        values << picker->objectName() + u'=' + picker->dateTime().toString(Qt::ISODate);
    for (const QRadioButton *option : findChildren<QRadioButton *>())
        values << option->objectName() + u'=' + QString::number(option->isChecked());
    for (const QComboBox *combo : findChildren<QComboBox *>())
        values << combo->objectName() + u'=' + combo->currentText();
    return values.join(u'\n');
}

bool frmChart::hasUnsavedChanges() const
{
    return !m_withdrawnSignatures.empty() || entrySnapshot() != m_storedEntries;
}

QString frmChart::signerShown(SigningRole role) const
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
    Q_UNREACHABLE();
}

void frmChart::cmdSignature_Click(int Index)
{
    const SigningRoleColumns *role = nullptr;
    for (const SigningRoleColumns &r : signingRoles)
        if (r.button == Index)
            role = &r;
    if (!role)
        return;
    core::Session &s = core::session();
    const qint64 operatingNum = operatingNumber(s.CurrentOperatingNum);
    const QString notification = QStringLiteral("Notification");
    // A sign-off signs what is stored: what the screen shows must be that.
    if (operatingNum == 0 || hasUnsavedChanges()) {
        ui::showMessage(this, QStringLiteral("Please save the changes to this operation before signing."), notification,
                        ui::Icon::Information);
        return;
    }
    s.PostOrCancel = 0;
    // The signer's own codes go with the sign-off: the database signs in no one else's name.
    QString encipheredCode;
    {
        core::frmTransaction_UserValidation validation(this);
        ui::execModal(validation);
        encipheredCode = validation.encipheredAccessCode();
    }
    if (s.ValidatedUserID.isEmpty()) {
        ui::showMessage(this, QStringLiteral("Saving Failed!"), notification, ui::Icon::Information);
        return;
    }
    SignOff signOff;
    signOff.operatingNum = operatingNum;
    signOff.role = role->role;
    signOff.userId = s.ValidatedUserID;
    signOff.shownSigner = signerShown(role->role);
    signOff.idNum = txtId->text();
    signOff.station = s.StationCode;
    SignOffResult result = SignOffResult::NoRecord;
    if (!ui::attempt(this, [&] {
            signOff.encipheredCode = encipheredCode;
            result = writeSignOff(core::connection(), signOff);
        }))
        return;
    switch (result) {
    case SignOffResult::Signed:
        ui::showMessage(this, QStringLiteral("Successfully Saved!"), notification, ui::Icon::Information);
        paintSignature(*cmdSignature[Index], true);
        return;
    case SignOffResult::NotTheSigner:
        ui::showMessage(this,
                        QStringLiteral("Sorry, you are not a valid signatory for %1.").arg(QLatin1String(role->signatoryName)),
                        notification, ui::Icon::Critical);
        return;
    case SignOffResult::NoSignatureOnFile:
        ui::showMessage(this, QStringLiteral("No electronic signature. Please contact IT department."), notification,
                        ui::Icon::Critical);
        return;
    case SignOffResult::ChangedElsewhere:
        ui::showMessage(this,
                        QStringLiteral("This operation was changed at another workstation. "
                                       "Please close it and open it again before signing."),
                        notification, ui::Icon::Information);
        return;
    case SignOffResult::NoRecord:
        ui::showMessage(this, QStringLiteral("Sorry, no clinical operation record."), notification, ui::Icon::Information);
        return;
    }
}

void frmChart::showRecordReport(const QString &file)
{
    reports::LoadReport(QCoreApplication::applicationDirPath() + QStringLiteral("\\Reports\\") + file,
                        {txtId->text(), core::session().CurrentOperatingNum});
    reports::ShowReport(reports::GroupTree::Hidden, QString(), reports::Output::MedicationSheet);
}

void frmChart::printOperativeRecord()
{
    const core::Session &s = core::session();
    const QString notification = QStringLiteral("Notification");
    if (s.SystemSettings.ShowSignature()) {
        const std::pair<SigningRole, const char *> required[] = {
            {SigningRole::Surgeon, "Surgeon Signature is Required"},
            {SigningRole::Anesthesiologist, "Anesthesiologist Signature is Required"},
            {SigningRole::CirculatingNurse, "Circulating Nurse Signature is Required"},
            {SigningRole::ScrubNurse, "Scrub Nurse Signature is Required"},
        };
        for (const auto &[role, message] : required)
            if (!isSignedButton(*cmdSignature[signingRole(role).button])) {
                ui::showMessage(this, QLatin1String(message), notification, ui::Icon::Information);
                return;
            }
    }
    if (operatingNumber(s.CurrentOperatingNum) == 0) {
        ui::showMessage(this, QStringLiteral("Sorry, no clinical operation record."), notification, ui::Icon::Information);
        return;
    }
    showRecordReport(QStringLiteral("OperationProcedure.RPT"));
    core::WriteStationLog(txtId->text(), QStringLiteral("PRINT CLINICAL OPERATION"), s.CurrentUser.EmployeeCode,
                          s.StationCode);
}

void frmChart::printAnesthesiaRecord()
{
    if (operatingNumber(core::session().CurrentOperatingNum) == 0) {
        ui::showMessage(this, QStringLiteral("Sorry, no anesthesia record to print."), QStringLiteral("Notification"),
                        ui::Icon::Information);
        return;
    }
    showRecordReport(QStringLiteral("AnesthesiaRecord.RPT"));
}

void frmChart::cmdReset_Click()
{
    core::Session &s = core::session();
    const QString notification = QStringLiteral("Notification");
    if (ui::showMessage(this, QStringLiteral("Are you sure want to reset saved information for this operation?"),
                        QStringLiteral("Confirmation"), ui::Icon::Warning, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    s.PostOrCancel = 1;
    {
        core::frmTransaction_UserValidation validation(this);
        ui::execModal(validation);
    }
    if (s.ValidatedUserID.isEmpty())
        return;
    if (!core::HasRight(QStringLiteral("37"), s.ValidatedUserID)) {
        ui::showMessage(this, QStringLiteral("Sorry, you don't have access to reset clinical operations."), notification,
                        ui::Icon::Information);
        return;
    }
    bool reset = false;
    if (!ui::attempt(this, [&] {
            reset = writeReset(core::connection(), operatingNumber(s.CurrentOperatingNum), txtId->text(),
                               s.ValidationRemarks, s.ValidatedUserID, s.StationCode);
        }))
        return;
    ui::showMessage(this, reset ? QStringLiteral("Information successfully reset.") : QStringLiteral("Sorry, no clinical operation record."),
                    notification, ui::Icon::Information);
    accept();
}

void frmChart::cmdAROD_Click()
{
    ui::attempt(this, [this] {
        components::clsCodeSearch &search = codeSearch();
        search.setSearchMode(true);
        if (!search.SearchListing(QString(), components::Doctors))
            return;
        const components::DoctorItem &doctor = search.DoctorRecord();
        txtAROD->setText(doctor.ResultCode);
        lblInfo[8]->setText(u' ' + doctor.Lastname.trimmed() + QStringLiteral(", ") + doctor.FirstName.trimmed());
    });
}

void frmChart::dtpAnesDone_Change()
{
    dtpTimeEnd->setTime(dtpAnesDone->time());
}

void frmChart::dtpTimeEnd_Change()
{
    dtpAnesDone->setTime(dtpTimeEnd->time());
}

void frmChart::dtpTimeStart_Change()
{
    dtpAnesTime->setTime(dtpTimeStart->time());
}

bool frmChart::refuse(const QString &message, bool critical, int page, QWidget *focus, bool searchModeOn, int narrativePage)
{
    ui::showMessage(this, message, QStringLiteral("Notification"), critical ? ui::Icon::Critical : ui::Icon::Information);
    if (narrativePage >= 0) {
        SSTab2->setCurrentIndex(Others);
        SSTab1->setCurrentIndex(narrativePage);
    } else {
        SSTab2->setCurrentIndex(page);
    }
    if (focus)
        focus->setFocus();
    if (searchModeOn)
        codeSearch().setSearchMode(true);
    return false;
}

bool frmChart::askTransactionUser()
{
    core::Session &s = core::session();
    for (;;) {
        s.PostOrCancel = 0;
        {
            core::frmTransaction_UserValidation validation(this);
            ui::execModal(validation);
        }
        if (!s.ValidatedUserID.isEmpty())
            return true;
        if (ui::showMessage(this,
                            QStringLiteral("Entered operating procedure details  will not be saved! \r\n"
                                           "Are you sure you want to save this operating procedure details?"),
                            QStringLiteral("Notification"), ui::Icon::Information, QMessageBox::Yes | QMessageBox::No,
                            QMessageBox::Yes)
            != QMessageBox::Yes)
            return false;
    }
}

QVariantList frmChart::saveArguments(const QString &categoryCode, const QString &spongeCount) const
{
    const core::Session &s = core::session();
    return {
        txtPno->text(), txtId->text(), s.ServerDate, s.ValidatedUserID,
        txtSurgeon[0]->text(), txtSurgeon[1]->text(), txtSurgeon[2]->text(),
        txtSNurse[0]->text(), txtSNurse[1]->text(), txtCNurse[0]->text(), txtCNurse[1]->text(),
        txtAnesthesiologist->text(), txtAnesthesia->text(),
        dtpOp->date(), dtpCuttingTime->time(), dtpClosingTime->time(),
        txtOPerformed->text(), categoryCode, spongeCount,
        plainText(txtEntry[0]), plainText(txtEntry[1]), plainText(txtEntry[2]), plainText(txtEntry[3]),
        plainText(txtEntry[4]), plainText(txtEntry[5]), plainText(txtEntry[6]), plainText(txtEntry[7]),
        s.CurrentPatient.InOut, s.StationCode, m_refNum, operatingNumber(s.CurrentOperatingNum),
        dtpOperation3->dateTime(), dtpAnesTime->time(), txtAROD->text(), plainText(txtRemarks),
        txtPhicCode->text(), dtpTimeIn->time(), dtpTimeOut->time(), cboORRoom->currentText(),
        plainText(txtEntry[8]), txtAnesth[0]->text(), txtAnesth[1]->text(), txtSNurse[2]->text(),
        txtCOthers->text(), txtSOthers->text(), lblInfo[15]->text(), txtOtherSurgeons->text(),
    };
}

bool frmChart::Save_OperationDetails()
{
    const core::Session &s = core::session();
    const core::clsSettings &settings = s.SystemSettings;
    const auto moment = [](const QDateEdit *date, const QTimeEdit *time) { return QDateTime(date->date(), time->time()); };
    const QString noProcedure = QStringLiteral("Please provide operation procedure.");

    // A. The checks, in their order; each refusal writes nothing.
    if (settings.ClinicalOperationWithNoPostCharge() && !IsProcedureValid())
        return refuse(noProcedure, true, OperationDetails, nullptr, true);
    if (!settings.DontRequirePHICCOde() && isBlank(txtPhicCode))
        return refuse(QStringLiteral("Can't save blank PHIC Code and RVS. Please enter RVS."), true, Others, txtPhicCode);
    if (!HasValidSurgeon())
        return refuse(QStringLiteral("Please provide the surgeons."), true, OperationDetails, nullptr, true);
    if (!settings.DontRequireAnes() && !IsAnesthesiologistValid())
        return refuse(QStringLiteral("Please provide the anesthesiologists."), true, OperationDetails, nullptr, true);
    if (!settings.DontRequireAnesthesia() && !HasAnesthesiaType())
        return refuse(QStringLiteral("Please provide anesthesia type."), true, OperationDetails, nullptr, true);
    if (!IsProcedureValid())
        return refuse(noProcedure, true, OperationDetails, nullptr, true);
    if (!settings.DontRequireCirc()) {
        const QString message = QStringLiteral("Please provide circulating nurses.");
        if (isBlank(txtCNurse[0]) && isBlank(txtCNurse[1]) && isBlank(txtCOthers))
            return refuse(message, true, OperationDetails, txtCNurse[0]);
        if (QLineEdit *unknown = unknownStaff({txtCNurse[0], txtCNurse[1]}))
            return refuse(message, true, OperationDetails, unknown);
    }
    if (!settings.DontRequireScrub()) {
        const QString message = QStringLiteral("Please provide scrub nurses.");
        if (isBlank(txtSNurse[0]) && isBlank(txtSNurse[1]) && isBlank(txtSOthers))
            return refuse(message, true, OperationDetails, txtSNurse[0]);
        if (QLineEdit *unknown = unknownStaff({txtSNurse[0], txtSNurse[1]}))
            return refuse(message, true, OperationDetails, unknown);
    }
    if (cboORRoom->currentText().trimmed().isEmpty())
        return refuse(QStringLiteral("Please provide OR room."), true, OperationDetails, cboORRoom);
    if (settings.RequireAntibioticGiven() && txtProphylaxis->text().isEmpty())
        return refuse(QStringLiteral("Please provide Antibiotic Prophylaxis Given."), true, OperationDetails, txtProphylaxis);

    const QDateTime patientIn = moment(dtpOp, dtpTimeIn);
    const QDateTime anesthesia = moment(dtpAnesDate, dtpAnesTime);
    const QDateTime cutting = moment(dtpCutDate, dtpCuttingTime);
    const QDateTime closing = moment(dtpCloseDate, dtpClosingTime);
    const QDateTime anesthesiaDone = moment(dtpAnesDoneDate, dtpAnesDone);
    const QDateTime patientOut = moment(dtpOut, dtpTimeOut);
    if (anesthesia <= patientIn)
        return refuse(QStringLiteral("Anesthesia time must not be the same or earlier than Patient Time In."), false,
                      OperationDetails);
    if (cutting <= anesthesia)
        return refuse(QStringLiteral("Cutting time must not be the same or earlier than Anesthesia Time."), false,
                      OperationDetails);
    if (closing <= cutting)
        return refuse(QStringLiteral("Closing time must not be the same or earlier than Cutting Time."), false,
                      OperationDetails);
    if (settings.ShowAnesthesiaDone()) {
        if (anesthesiaDone <= closing)
            return refuse(QStringLiteral("Anesthesia Done Time must not be the same or earlier than Closing Time."), false,
                          OperationDetails);
        if (patientOut <= anesthesiaDone)
            return refuse(QStringLiteral("Patient Time Out must not be the same or earlier than Anesthesia Done Time."),
                          false, OperationDetails);
    } else if (patientOut <= closing) {
        return refuse(QStringLiteral("Patient Time Out must not be the same or earlier than Closing Time."), false,
                      OperationDetails);
    }
    if (dtpOp->date() > dtpOut->date())
        return refuse(QStringLiteral("Operation Date must not be later than Date Out."), false, OperationDetails);
    if (settings.ShowSpecimen()) {
        // An untouched specimen section holds the same moment twice and is no specimen: it passes.
        if (moment(dateSpecimenIn, dtpSpecimenIn) > moment(dateSpecimenOut, dtpSpecimenOut))
            return refuse(QStringLiteral("Specimen out time must not be earlier than Specimen in Time."), false, Others,
                          nullptr, false, 10);
        if (dateSpecimenIn->date() > dtpOp->date())
            return refuse(QStringLiteral("Specimen In Date must not be later than Date In."), false, Others, nullptr,
                          false, 10);
    }
    if (settings.RequireOperativeDiagnosis()) {
        if (txtEntry[0]->toPlainText().isEmpty())
            return refuse(QStringLiteral("Please provide Prep-Operative Diagnosis."), true, Others, txtEntry[0], false, 0);
        if (txtEntry[1]->toPlainText().isEmpty())
            return refuse(QStringLiteral("Please provide Post-Operative Diagnosis."), true, Others, txtEntry[1], false, 0);
    }
    codeSearch().setSearchMode(true);
    const QString category = categoryCode(cboCategory->currentText());
    if (settings.RequireChartCategory() && category.isEmpty())
        return refuse(QStringLiteral("Please select category of procedure."), false, OperationDetails);

    // B. The counts.
    const bool completeInc = settings.ShowCompleteInc();
    const QString sponge = completeInc ? countCode(optSpongeCount)
                                       : (optSponge[0]->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));

    // C and D. The transaction user and the right to save.
    if (!askTransactionUser())
        return false;
    if (!core::HasRight(QStringLiteral("36"), s.ValidatedUserID)) {
        ui::showMessage(this, QStringLiteral("Sorry, you don't have access to save clinical operation."),
                        QStringLiteral("Notification"), ui::Icon::Information);
        return false;
    }

    // E. The record, its further columns and the withdrawn signatures, as one unit.
    core::GetServerDate();
    RecordSave save;
    save.arguments = saveArguments(category, sponge);
    save.withdrawnSignatures = m_withdrawnSignatures;
    save.idNum = txtId->text();
    save.userId = s.ValidatedUserID;
    save.station = s.StationCode;
    auto &u = save.updates;
    u.push_back({{"ProphyLaxis"}, txtProphylaxis->text()});
    u.push_back({{"OperationDateEnd", ColumnKind::Date}, dtpOut->date()});
    u.push_back({{"SpecificDesc"}, plainText(txtEntry[9])});
    if (settings.EnableORPrcAsstNurse()) {
        u.push_back({{"AsstNurseID1"}, txtANurse[0]->text()});
        u.push_back({{"AsstNurseID2"}, txtANurse[1]->text()});
        u.push_back({{"ANOthers"}, txtAOthers->text()});
    }
    if (completeInc) {
        u.push_back({{"Instrument"}, countCode(optInstruments)});
        u.push_back({{"Sutures"}, countCode(optSutures)});
    }
    if (settings.ShowAnesthesiaDone())
        u.push_back({{"AnesthesiaEndTime", ColumnKind::Time}, dtpAnesDone->time()});
    if (anesthesiaRecordShown()) {
        QString transfer = QStringLiteral("5");
        for (int i = 0; i < int(optTO.size()); ++i)
            if (optTO[i]->isChecked())
                transfer = QString::number(i);
        u.push_back({{"OperationProposed"}, txtProposed->text()});
        u.push_back({{"FoodIntake"}, txtFoodIntake->text()});
        u.push_back({{"ManualORNo"}, txtORNo->text()});
        u.push_back({{"TotalFluids"}, txtFluids->text()});
        u.push_back({{"BloodLoss"}, txtBloodLoss->text()});
        u.push_back({{"BloodProducts"}, txtBloodProd->text()});
        u.push_back({{"PreOPBP"}, txtPreop[0]->text()});
        u.push_back({{"PreOPTemp"}, txtPreop[1]->text()});
        u.push_back({{"PreOPPR"}, txtPreop[2]->text()});
        u.push_back({{"PreOPRR"}, txtPreop[3]->text()});
        u.push_back({{"PostOPBP"}, txtPreop[7]->text()});
        u.push_back({{"PostOPO2Sat"}, txtPreop[6]->text()});
        u.push_back({{"PostOPPR"}, txtPreop[5]->text()});
        u.push_back({{"PostOPRR"}, txtPreop[4]->text()});
        u.push_back({{"PostOPStatus"}, txtStatus->text()});
        u.push_back({{"PostOPTO"}, transfer});
        u.push_back({{"SystemReview"}, plainText(txtSystemReview)});
        u.push_back({{"Premedication"}, plainText(txtPremedication)});
        u.push_back({{"Inductions"}, plainText(txtInductions)});
        u.push_back({{"Maintenance"}, plainText(txtMaintenance)});
    }
    u.push_back({{"AnesthesiaDate", ColumnKind::Date}, dtpAnesDate->date()});
    u.push_back({{"CuttingDate", ColumnKind::Date}, dtpCutDate->date()});
    u.push_back({{"ClosingDate", ColumnKind::Date}, dtpCloseDate->date()});
    if (settings.ShowAnesthesiaDone())
        u.push_back({{"AnesDoneDate", ColumnKind::Date}, dtpAnesDoneDate->date()});
    if (settings.ShowSpecimen()) {
        u.push_back({{"SpecimenInDate", ColumnKind::Date}, dateSpecimenIn->date()});
        u.push_back({{"SpecimenOutDate", ColumnKind::Date}, dateSpecimenOut->date()});
        u.push_back({{"SpecimenInTime", ColumnKind::Time}, dtpSpecimenIn->time()});
        u.push_back({{"SpecimenOutTime", ColumnKind::Time}, dtpSpecimenOut->time()});
        u.push_back({{"SpecimenText"}, plainText(txtEntry[10])});
    }
    if (settings.EnableLateralCheckBox()) {
        u.push_back({{"preopdxlat"}, lateralityCode(cmbPreOpLatLeft, cmbPreOpLatRight, cmbPreOpLatBoth)});
        u.push_back({{"postopdxlat"}, lateralityCode(cmbPostOpLatLeft, cmbPostOpLatRight, cmbPostOpLatBoth)});
        u.push_back({{"opperformedlat"}, lateralityCode(cmbOpTechLatLeft, cmbOpTechLatRight, cmbOpTechLatBoth)});
    }

    qint64 operatingNum = 0;
    try {
        operatingNum = writeRecordSave(core::connection(), save);
    } catch (const std::exception &e) {
        // Rolled back by now: nothing of this save is stored, and the entries stay for another try.
        core::ShowErrorMessage(e, this);
        return false;
    }
    core::session().CurrentOperatingNum = QString::number(operatingNum);
    m_withdrawnSignatures.clear();
    ui::showMessage(this, QStringLiteral("Details of operation saved."), QStringLiteral("Notification"),
                    ui::Icon::Information);
    return true;
}

} // namespace operative_record

#include "frmChart.h"

#include "AnesthesiaRecord.h"
#include "ApostropheRule.h"
#include "CommandColumn.h"
#include "CompletionCounts.h"
#include "ErrorBox.h"
#include "FieldKeys.h"
#include "HospitalConfiguration.h"
#include "MessageBox.h"
#include "OperatingTeam.h"
#include "OperationTimes.h"
#include "PatientLookups.h"
#include "ProcedureRoom.h"
#include "RecordCodes.h"
#include "RecordHeader.h"
#include "RecordSave.h"
#include "RecordSignOff.h"
#include "ReportEngine.h"
#include "ScreenCaptions.h"
#include "Session.h"
#include "ProcessState.h"
#include "SharedComponents.h"
#include "SignatureButtons.h"
#include "SigningRoles.h"
#include "StationLog.h"
#include "UserRights.h"
#include "frmTransaction_UserValidation.h"
#include "modGlobals.h"
#include "operative_record_queries.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <exception>

namespace operative_record {

namespace {

const QColor Red(255, 0, 0);
const QColor Black(0, 0, 0);

const int FullNotebookHeight = 700;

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

frmChart::frmChart(QWidget *parent)
    : RecordScreen(parent, QStringLiteral("frmChart"), QStringLiteral("Operation Procedures Entry"))
{
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

frmChart::~frmChart() = default;

void frmChart::createControls()
{
    createRecordPieces({RoomEntry::List, false, RvsCaptionNames{"lblRVSCode", "lblRVSDescription", "lblRVSPoints"}});
    Frame5 = groupBox(this, QStringLiteral("Frame5"), QStringLiteral("Antibiotic Prophylaxis Given"));
    fraRemarks = groupBox(this, QStringLiteral("fraRemarks"), QStringLiteral("Remarks"));
    txtAROD->hide();
    txtProphylaxis = lineField(this, QStringLiteral("txtProphylaxis"));
    txtRemarks = textField(this, QStringLiteral("txtRemarks"));

    lblWarningORTech = caption(this, QStringLiteral("lblWarningORTech"), QString());
    lblWarningORTech->setWordWrap(true);
    setCaptionColour(lblWarningORTech, Red);
    for (int i = 0; i < 11; ++i)
        txtEntry[i] = textField(this, indexed("txtEntry", i));
    for (int i = 0; i < 3; ++i) {
        fraLaterality1[i] = groupBox(this, indexed("fraLaterality1", i), QString());
        fraLaterality1[i]->hide();
    }
    const auto sides = [this](const char *group, QRadioButton *&left, QRadioButton *&right, QRadioButton *&both) {
        left = option(this, QLatin1String(group) + QStringLiteral("Left"), QStringLiteral("Left"));
        right = option(this, QLatin1String(group) + QStringLiteral("Right"), QStringLiteral("Right"));
        both = option(this, QLatin1String(group) + QStringLiteral("Both"), QStringLiteral("Both"));
        optionGroup(this, {left, right, both});
    };
    sides("cmbPreOpLat", cmbPreOpLatLeft, cmbPreOpLatRight, cmbPreOpLatBoth);
    sides("cmbPostOpLat", cmbPostOpLatLeft, cmbPostOpLatRight, cmbPostOpLatBoth);
    sides("cmbOpTechLat", cmbOpTechLatLeft, cmbOpTechLatRight, cmbOpTechLatBoth);
    dateSpecimenIn = datePicker(this, QStringLiteral("dateSpecimenIn"));
    dtpSpecimenIn = timePicker(this, QStringLiteral("dtpSpecimenIn"));
    dateSpecimenOut = datePicker(this, QStringLiteral("dateSpecimenOut"));
    dtpSpecimenOut = timePicker(this, QStringLiteral("dtpSpecimenOut"));

    m_counts = std::make_unique<CompletionCounts>(this);

    txtFluids = lineField(this, QStringLiteral("txtFluids"));
    txtBloodLoss = lineField(this, QStringLiteral("txtBloodLoss"));
    txtBloodProd = lineField(this, QStringLiteral("txtBloodProd"));
    m_anesthesia = std::make_unique<AnesthesiaRecord>(
        this, QList<std::pair<QString, QWidget *>>{{QStringLiteral("Total Fluids:"), txtFluids},
                                                   {QStringLiteral("Est. Blood Loss:"), txtBloodLoss},
                                                   {QStringLiteral("Blood/Products:"), txtBloodProd}});
}

void frmChart::buildLayout()
{
    (new QVBoxLayout(Frame5))->addWidget(txtProphylaxis);
    (new QVBoxLayout(fraRemarks))->addWidget(txtRemarks);

    auto *details = new QWidget;
    auto *columns = new QHBoxLayout(details);
    auto *left = new QVBoxLayout;
    for (QGroupBox *box : {m_team->Frame1, m_team->fraCirculating, m_times->Frame6, fraRemarks})
        left->addWidget(box);
    auto *right = new QVBoxLayout;
    for (QGroupBox *box : {m_team->fraAnesthesiologists, m_team->fraScrub, m_team->fraAssistNurse, m_procedure->Frame7, Frame5, fraAROD})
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
    SSTab2->addTab(m_procedure->othersPage(lblWarningORTech, SSTab1), QStringLiteral("Others"));

    SSTab2->addTab(m_counts->page(), QStringLiteral("Complete/Incomplete"));
    SSTab2->addTab(m_anesthesia->page(), QStringLiteral("Anesthesia Record Entry"));
    SSTab2->setFixedHeight(FullNotebookHeight);

    auto *body = new QHBoxLayout;
    body->addWidget(SSTab2, 1);
    body->addLayout(m_commandLayout);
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
        connect(m_signatures->at(i), &QPushButton::clicked, this, [this, i] { cmdSignature_Click(i); });
    }
    m_times->link(m_anesthesia->dtpTimeStart, m_anesthesia->dtpTimeEnd);
    for (int i = 0; i < int(txtEntry.size()); ++i)
        connect(txtEntry[i], &QPlainTextEdit::textChanged, this, [this, i] { txtEntry_Change(i); });
    installApostropheRule(*this);
}

void frmChart::loadLookups()
{
    m_procedure->loadCategoryList();
}

int frmChart::fullNotebookHeight() const
{
    return FullNotebookHeight;
}

int frmChart::compactNotebookHeight() const
{
    return FullNotebookHeight * 4 / 5;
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
        m_anesthesia->SSTab3->setCurrentIndex(0);
        m_procedure->setProcedure(m_procedureId, m_procedureName);
        readRecord();

        finishLayout(Frame5, lblWarningORTech);
        const core::Session &s = core::session();
        const core::clsSettings &settings = s.SystemSettings;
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
        m_storedEntries = entrySnapshot();
        return true;
    } catch (const std::exception &e) {
        core::ShowErrorMessage(e, this);
        return false;
    }
}

void frmChart::SetEntryDefaults()
{
    setEntryDefaults();
    const QDateTime now = core::session().ServerDate;
    for (QDateEdit *picker : {dateSpecimenIn, dateSpecimenOut})
        picker->setDate(now.date());
    if (anesthesiaRecordShown())
        m_anesthesia->setDefaults(now);
    txtRemarks->clear();
    for (int i = 0; i <= 7; ++i)
        txtEntry[i]->clear();
}

QList<RecordField> frmChart::recordFields()
{
    const core::clsSettings &settings = core::session().SystemSettings;
    const bool anesthesiaRecord = anesthesiaRecordShown();
    const AnesthesiaRecord &a = *m_anesthesia;
    const auto text = [](const char *column, QWidget *control, bool when = true) {
        return RecordField{QLatin1String(column), {control}, Conversion::Text, when};
    };
    const auto moment = [](const char *column, Conversion conversion, QWidget *picker, bool when) {
        return RecordField{QLatin1String(column), {picker}, conversion, when};
    };
    const auto options = [](const char *column, QList<QWidget *> controls, QStringList codes, bool when) {
        return RecordField{QLatin1String(column), controls, Conversion::Option, when, Presence::Required, codes};
    };
    QList<RecordField> fields = m_team->recordFields(settings.EnableORPrcAsstNurse());
    fields << QList<RecordField>{
        text("AROD", txtAROD), text("ARODoctor", lblInfo[8]), text("ORNumber", m_procedure->cboORRoom),
        text("Remarks", txtRemarks), text("prod", txtEntry[0]), text("psod", txtEntry[1]), text("procnd", txtEntry[2]),
        text("psoc", txtEntry[3]), text("meds", txtEntry[4]), text("drains", txtEntry[5]), text("PF", txtEntry[6]),
        text("ot", txtEntry[7]), text("Opfindings", txtEntry[8]), text("SpecimenText", txtEntry[10], settings.ShowSpecimen()),
        text("OperationProposed", a.txtProposed, anesthesiaRecord), text("FoodIntake", a.txtFoodIntake, anesthesiaRecord),
        text("ManualORNo", a.txtORNo, anesthesiaRecord), text("TotalFluids", txtFluids, anesthesiaRecord),
        text("BloodLoss", txtBloodLoss, anesthesiaRecord), text("BloodProducts", txtBloodProd, anesthesiaRecord),
        text("PreOPBP", a.txtPreop[0], anesthesiaRecord), text("PreOPTemp", a.txtPreop[1], anesthesiaRecord),
        text("PreOPPR", a.txtPreop[2], anesthesiaRecord), text("PreOPRR", a.txtPreop[3], anesthesiaRecord),
        text("PostOPRR", a.txtPreop[4], anesthesiaRecord), text("PostOPPR", a.txtPreop[5], anesthesiaRecord),
        text("PostOPO2Sat", a.txtPreop[6], anesthesiaRecord), text("PostOPBP", a.txtPreop[7], anesthesiaRecord),
        text("PostOPStatus", a.txtStatus, anesthesiaRecord),
        // The save writes these four back from the page, so they are read with it.
        text("SystemReview", a.txtSystemReview, anesthesiaRecord), text("Premedication", a.txtPremedication, anesthesiaRecord),
        text("Inductions", a.txtInductions, anesthesiaRecord), text("Maintenance", a.txtMaintenance, anesthesiaRecord),
    };
    // An older database may lack these two columns; their fields then stay empty.
    for (const auto &[column, control] : {std::pair<const char *, QWidget *>{"Prophylaxis", txtProphylaxis},
                                          std::pair<const char *, QWidget *>{"SpecificDesc", txtEntry[9]}}) {
        RecordField optional = text(column, control);
        optional.presence = Presence::Optional;
        fields << optional;
    }
    fields << m_times->recordFields(anesthesiaRecord ? a.dtpTimeStart : nullptr, anesthesiaRecord ? a.dtpTimeEnd : nullptr,
                                    settings.ShowAnesthesiaDone());
    const bool specimen = settings.ShowSpecimen();
    fields << moment("SpecimenInDate", Conversion::Date, dateSpecimenIn, specimen)
           << moment("SpecimenInTime", Conversion::Time, dtpSpecimenIn, specimen)
           << moment("SpecimenOutDate", Conversion::Date, dateSpecimenOut, specimen)
           << moment("SpecimenOutTime", Conversion::Time, dtpSpecimenOut, specimen);
    fields << m_signatures->recordFields(settings.ShowSignature());
    fields << m_procedure->rvsField(m_procedureId, m_procedureName) << text("Procedures", lblInfo[9])
           << m_procedure->categoryField();
    const bool completeInc = settings.ShowCompleteInc();
    fields << m_counts->recordFields(completeInc) << m_procedure->spongeField(!completeInc);
    const bool lateral = settings.EnableLateralCheckBox();
    const QStringList sides{QStringLiteral("L"), QStringLiteral("R"), QStringLiteral("B")};
    fields << options("preopdxlat", {cmbPreOpLatLeft, cmbPreOpLatRight, cmbPreOpLatBoth}, sides, lateral)
           << options("postopdxlat", {cmbPostOpLatLeft, cmbPostOpLatRight, cmbPostOpLatBoth}, sides, lateral)
           << options("opperformedlat", {cmbOpTechLatLeft, cmbOpTechLatRight, cmbOpTechLatBoth}, sides, lateral)
           << a.transferField(anesthesiaRecord);
    return fields;
}

void frmChart::hideAssistantNurses()
{
    ApplyCompactLayout();
}

void frmChart::ApplyCompactLayout()
{
    m_compact = true;
    m_team->fraAssistNurse->hide();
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

void frmChart::done(int result)
{
    clearProperties();
    QDialog::done(result);
}

void frmChart::txtEntry_Change(int)
{
    if (core::session().SystemSettings.ShowORTechWarning())
        lblWarningORTech->setText(techniqueWarning(txtEntry[7]->toPlainText()));
}

QLineEdit *frmChart::unknownStaff(std::initializer_list<QLineEdit *> fields) const
{
    for (QLineEdit *field : fields)
        if (!isBlank(field) && !isStaffMember(core::connection(), field->text()))
            return field;
    return nullptr;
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
        if (CommandColumn::confirmsClose(this))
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
            m_signatures->at(role.button)->show();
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
    return !m_team->withdrawnSignatures().empty() || entrySnapshot() != m_storedEntries;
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
    signOff.shownSigner = m_team->signerShown(role->role);
    signOff.idNum = frame3->txtId->text();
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
        paintSignature(*m_signatures->at(Index), true);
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
                        {frame3->txtId->text(), core::session().CurrentOperatingNum});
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
            if (!isSignedButton(*m_signatures->at(signingRole(role).button))) {
                ui::showMessage(this, QLatin1String(message), notification, ui::Icon::Information);
                return;
            }
    }
    if (operatingNumber(s.CurrentOperatingNum) == 0) {
        ui::showMessage(this, QStringLiteral("Sorry, no clinical operation record."), notification, ui::Icon::Information);
        return;
    }
    showRecordReport(QStringLiteral("OperationProcedure.RPT"));
    core::WriteStationLog(frame3->txtId->text(), QStringLiteral("PRINT CLINICAL OPERATION"), s.CurrentUser.EmployeeCode,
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
            reset = writeReset(core::connection(), operatingNumber(s.CurrentOperatingNum), frame3->txtId->text(),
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
        frame3->txtPno->text(), frame3->txtId->text(), s.ServerDate, s.ValidatedUserID,
        m_team->txtSurgeon[0]->text(), m_team->txtSurgeon[1]->text(), m_team->txtSurgeon[2]->text(),
        m_team->txtSNurse[0]->text(), m_team->txtSNurse[1]->text(), m_team->txtCNurse[0]->text(), m_team->txtCNurse[1]->text(),
        m_team->txtAnesthesiologist->text(), m_team->txtAnesthesia->text(),
        m_times->dtpOp->date(), m_times->dtpCuttingTime->time(), m_times->dtpClosingTime->time(),
        m_procedure->txtOPerformed->text(), categoryCode, spongeCount,
        plainText(txtEntry[0]), plainText(txtEntry[1]), plainText(txtEntry[2]), plainText(txtEntry[3]),
        plainText(txtEntry[4]), plainText(txtEntry[5]), plainText(txtEntry[6]), plainText(txtEntry[7]),
        s.CurrentPatient.InOut, s.StationCode, m_refNum, operatingNumber(s.CurrentOperatingNum),
        m_times->dtpOperation3->dateTime(), m_times->dtpAnesTime->time(), txtAROD->text(), plainText(txtRemarks),
        m_procedure->txtPhicCode->text(), m_times->dtpTimeIn->time(), m_times->dtpTimeOut->time(), m_procedure->cboORRoom->currentText(),
        plainText(txtEntry[8]), m_team->txtAnesth[0]->text(), m_team->txtAnesth[1]->text(), m_team->txtSNurse[2]->text(),
        m_team->txtCOthers->text(), m_team->txtSOthers->text(), lblInfo[15]->text(), m_team->txtOtherSurgeons->text(),
    };
}

bool frmChart::Save_OperationDetails()
{
    const core::Session &s = core::session();
    const core::clsSettings &settings = s.SystemSettings;
    const auto moment = [](const QDateEdit *date, const QTimeEdit *time) { return QDateTime(date->date(), time->time()); };
    const QString noProcedure = QStringLiteral("Please provide operation procedure.");

    // A. The checks, in their order; each refusal writes nothing.
    if (settings.ClinicalOperationWithNoPostCharge() && !m_procedure->IsProcedureValid())
        return refuse(noProcedure, true, OperationDetails, nullptr, true);
    if (!settings.DontRequirePHICCOde() && isBlank(m_procedure->txtPhicCode))
        return refuse(QStringLiteral("Can't save blank PHIC Code and RVS. Please enter RVS."), true, Others, m_procedure->txtPhicCode);
    if (!m_team->HasValidSurgeon())
        return refuse(QStringLiteral("Please provide the surgeons."), true, OperationDetails, nullptr, true);
    if (!settings.DontRequireAnes() && !m_team->IsAnesthesiologistValid())
        return refuse(QStringLiteral("Please provide the anesthesiologists."), true, OperationDetails, nullptr, true);
    if (!settings.DontRequireAnesthesia() && !m_team->HasAnesthesiaType())
        return refuse(QStringLiteral("Please provide anesthesia type."), true, OperationDetails, nullptr, true);
    if (!m_procedure->IsProcedureValid())
        return refuse(noProcedure, true, OperationDetails, nullptr, true);
    if (!settings.DontRequireCirc()) {
        const QString message = QStringLiteral("Please provide circulating nurses.");
        if (isBlank(m_team->txtCNurse[0]) && isBlank(m_team->txtCNurse[1]) && isBlank(m_team->txtCOthers))
            return refuse(message, true, OperationDetails, m_team->txtCNurse[0]);
        if (QLineEdit *unknown = unknownStaff({m_team->txtCNurse[0], m_team->txtCNurse[1]}))
            return refuse(message, true, OperationDetails, unknown);
    }
    if (!settings.DontRequireScrub()) {
        const QString message = QStringLiteral("Please provide scrub nurses.");
        if (isBlank(m_team->txtSNurse[0]) && isBlank(m_team->txtSNurse[1]) && isBlank(m_team->txtSOthers))
            return refuse(message, true, OperationDetails, m_team->txtSNurse[0]);
        if (QLineEdit *unknown = unknownStaff({m_team->txtSNurse[0], m_team->txtSNurse[1]}))
            return refuse(message, true, OperationDetails, unknown);
    }
    if (m_procedure->cboORRoom->currentText().trimmed().isEmpty())
        return refuse(QStringLiteral("Please provide OR room."), true, OperationDetails, m_procedure->cboORRoom);
    if (settings.RequireAntibioticGiven() && txtProphylaxis->text().isEmpty())
        return refuse(QStringLiteral("Please provide Antibiotic Prophylaxis Given."), true, OperationDetails, txtProphylaxis);

    const QDateTime patientIn = moment(m_times->dtpOp, m_times->dtpTimeIn);
    const QDateTime anesthesia = moment(m_times->dtpAnesDate, m_times->dtpAnesTime);
    const QDateTime cutting = moment(m_times->dtpCutDate, m_times->dtpCuttingTime);
    const QDateTime closing = moment(m_times->dtpCloseDate, m_times->dtpClosingTime);
    const QDateTime anesthesiaDone = moment(m_times->dtpAnesDoneDate, m_times->dtpAnesDone);
    const QDateTime patientOut = moment(m_times->dtpOut, m_times->dtpTimeOut);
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
    if (m_times->dtpOp->date() > m_times->dtpOut->date())
        return refuse(QStringLiteral("Operation Date must not be later than Date Out."), false, OperationDetails);
    if (settings.ShowSpecimen()) {
        // An untouched specimen section holds the same moment twice and is no specimen: it passes.
        if (moment(dateSpecimenIn, dtpSpecimenIn) > moment(dateSpecimenOut, dtpSpecimenOut))
            return refuse(QStringLiteral("Specimen out time must not be earlier than Specimen in Time."), false, Others,
                          nullptr, false, 10);
        if (dateSpecimenIn->date() > m_times->dtpOp->date())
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
    const QString category = categoryCode(m_procedure->cboCategory->currentText());
    if (settings.RequireChartCategory() && category.isEmpty())
        return refuse(QStringLiteral("Please select category of procedure."), false, OperationDetails);

    // B. The counts.
    const bool completeInc = settings.ShowCompleteInc();
    const QString sponge = completeInc ? countCode(m_counts->optSpongeCount)
                                       : (m_procedure->optSponge[0]->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));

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
    save.withdrawnSignatures = m_team->withdrawnSignatures();
    save.idNum = frame3->txtId->text();
    save.userId = s.ValidatedUserID;
    save.station = s.StationCode;
    auto &u = save.updates;
    u.push_back({{"ProphyLaxis"}, txtProphylaxis->text()});
    u.push_back({{"OperationDateEnd", ColumnKind::Date}, m_times->dtpOut->date()});
    u.push_back({{"SpecificDesc"}, plainText(txtEntry[9])});
    if (settings.EnableORPrcAsstNurse()) {
        u.push_back({{"AsstNurseID1"}, m_team->txtANurse[0]->text()});
        u.push_back({{"AsstNurseID2"}, m_team->txtANurse[1]->text()});
        u.push_back({{"ANOthers"}, m_team->txtAOthers->text()});
    }
    if (completeInc) {
        u.push_back({{"Instrument"}, countCode(m_counts->optInstruments)});
        u.push_back({{"Sutures"}, countCode(m_counts->optSutures)});
    }
    if (settings.ShowAnesthesiaDone())
        u.push_back({{"AnesthesiaEndTime", ColumnKind::Time}, m_times->dtpAnesDone->time()});
    if (anesthesiaRecordShown()) {
        QString transfer = QStringLiteral("5");
        for (int i = 0; i < int(m_anesthesia->optTO.size()); ++i)
            if (m_anesthesia->optTO[i]->isChecked())
                transfer = QString::number(i);
        u.push_back({{"OperationProposed"}, m_anesthesia->txtProposed->text()});
        u.push_back({{"FoodIntake"}, m_anesthesia->txtFoodIntake->text()});
        u.push_back({{"ManualORNo"}, m_anesthesia->txtORNo->text()});
        u.push_back({{"TotalFluids"}, txtFluids->text()});
        u.push_back({{"BloodLoss"}, txtBloodLoss->text()});
        u.push_back({{"BloodProducts"}, txtBloodProd->text()});
        u.push_back({{"PreOPBP"}, m_anesthesia->txtPreop[0]->text()});
        u.push_back({{"PreOPTemp"}, m_anesthesia->txtPreop[1]->text()});
        u.push_back({{"PreOPPR"}, m_anesthesia->txtPreop[2]->text()});
        u.push_back({{"PreOPRR"}, m_anesthesia->txtPreop[3]->text()});
        u.push_back({{"PostOPBP"}, m_anesthesia->txtPreop[7]->text()});
        u.push_back({{"PostOPO2Sat"}, m_anesthesia->txtPreop[6]->text()});
        u.push_back({{"PostOPPR"}, m_anesthesia->txtPreop[5]->text()});
        u.push_back({{"PostOPRR"}, m_anesthesia->txtPreop[4]->text()});
        u.push_back({{"PostOPStatus"}, m_anesthesia->txtStatus->text()});
        u.push_back({{"PostOPTO"}, transfer});
        u.push_back({{"SystemReview"}, plainText(m_anesthesia->txtSystemReview)});
        u.push_back({{"Premedication"}, plainText(m_anesthesia->txtPremedication)});
        u.push_back({{"Inductions"}, plainText(m_anesthesia->txtInductions)});
        u.push_back({{"Maintenance"}, plainText(m_anesthesia->txtMaintenance)});
    }
    u.push_back({{"AnesthesiaDate", ColumnKind::Date}, m_times->dtpAnesDate->date()});
    u.push_back({{"CuttingDate", ColumnKind::Date}, m_times->dtpCutDate->date()});
    u.push_back({{"ClosingDate", ColumnKind::Date}, m_times->dtpCloseDate->date()});
    if (settings.ShowAnesthesiaDone())
        u.push_back({{"AnesDoneDate", ColumnKind::Date}, m_times->dtpAnesDoneDate->date()});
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
    m_team->forgetWithdrawnSignatures();
    ui::showMessage(this, QStringLiteral("Details of operation saved."), QStringLiteral("Notification"),
                    ui::Icon::Information);
    return true;
}

} // namespace operative_record

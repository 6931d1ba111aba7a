/*
 * Builds, fills and saves the screen of one operative record, adding its own fields to the shared
 * pieces for team, times, procedure, counts, signatures and anaesthesia. createControls makes the
 * widgets that buildLayout places on the notebook pages, and Form_Load then sets the defaults and
 * adapts the pages to the settings. Stored values reach the controls through the list that
 * recordFields builds, and go back through the column updates that Save_OperationDetails adds to a
 * prepared save. Those two lists name the same columns and controls under the same settings, so a
 * change to one usually needs the matching change in the other.
 */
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


// The compact height is worked out from this value too, so changing it moves both.
const int FullNotebookHeight = 700;

// "L", "R", "B" for the option chosen of a laterality group, empty for none.
QString lateralityCode(const QRadioButton *left, const QRadioButton *right, const QRadioButton *both)
{
    // The codes must agree with the list given to the laterality fields in recordFields, or a
    // saved side would not select its button again when the record is read.
    return left->isChecked() ? QStringLiteral("L")
           : right->isChecked() ? QStringLiteral("R")
           : both->isChecked()  ? QStringLiteral("B")
                                : QString();
}

// Gives the text as it stands, untrimmed, with line breaks as newline characters.
QString plainText(const QPlainTextEdit *field)
{
    return field->toPlainText();
}

} // namespace

// build() is called here because virtual calls made while the base constructor runs would not
// reach this class's overrides.
frmChart::frmChart(QWidget *parent)
    : NarrativeScreen(parent, QStringLiteral("frmChart"), QStringLiteral("Operation Procedures Entry"))
{
    build();
}

// Defined here, where AnesthesiaRecord and CompletionCounts are complete types; the header only
// declares them, which is not enough to destroy an object held by a smart pointer.
frmChart::~frmChart() = default;

// The order matters: the shared pieces come first because txtAROD is used straight after them, and
// the counts come last because they take pointers to fields made here.
void frmChart::createControls()
{
    createRecordPieces({RoomEntry::List, false, RvsCaptionNames{"lblRVSCode", "lblRVSDescription", "lblRVSPoints"}});
    Frame5 = groupBox(this, QStringLiteral("Frame5"), QStringLiteral("Antibiotic Prophylaxis Given"));
    fraRemarks = groupBox(this, QStringLiteral("fraRemarks"), QStringLiteral("Remarks"));
    // Holds the doctor's code for the AROD column, while lblInfo[8] shows the name, so the user
    // has no need to see it.
    txtAROD->hide();
    txtProphylaxis = lineField(this, QStringLiteral("txtProphylaxis"));
    txtRemarks = textField(this, QStringLiteral("txtRemarks"));
    createNarratives();
    // The boxes stay hidden until Form_Load shows them according to EnableLateralCheckBox.
    for (int i = 0; i < 3; ++i) {
        fraLaterality1[i] = groupBox(this, indexed("fraLaterality1", i), QString());
        fraLaterality1[i]->hide();
    }
    // The pointers are taken by reference so that the new buttons land in the class's members.
    // Object names are the prefix plus the side, as in cmbPreOpLatLeft. Each call groups its own
    // three buttons, so a choice for one diagnosis does not clear that of another.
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

    // On the anaesthesia record's page, which the counts' page does not share.
    txtFluids = lineField(this, QStringLiteral("txtFluids"));
    txtBloodLoss = lineField(this, QStringLiteral("txtBloodLoss"));
    txtBloodProd = lineField(this, QStringLiteral("txtBloodProd"));
    // These pointers are passed by value, so the three line fields and the four specimen pickers
    // must exist by now; earlier, null would be passed on.
    createCountsAndAnesthesia({{QStringLiteral("Total Fluids:"), txtFluids},
                               {QStringLiteral("Est. Blood Loss:"), txtBloodLoss},
                               {QStringLiteral("Blood/Products:"), txtBloodProd}},
                              dateSpecimenIn, dtpSpecimenIn, dateSpecimenOut, dtpSpecimenOut);
}

// Puts the boxes into two columns on the first page, then builds the narrative pages. The number
// of a narrative page is also its index in txtEntry, so a narrative moved in the list would appear
// over another column's text.
void frmChart::buildLayout()
{
    (new QVBoxLayout(Frame5))->addWidget(txtProphylaxis);
    (new QVBoxLayout(fraRemarks))->addWidget(txtRemarks);

    auto *left = new QVBoxLayout;
    for (QGroupBox *box : {m_team->Frame1, m_team->fraCirculating, m_times->Frame6, fraRemarks})
        left->addWidget(box);
    auto *right = new QVBoxLayout;
    for (QGroupBox *box : {m_team->fraAnesthesiologists, m_team->fraScrub, m_team->fraAssistNurse, m_procedure->Frame7, Frame5, fraAROD})
        right->addWidget(box);
    // Added before the other pages, because Form_Load and SSTab2_Click find it by the index
    // OperationDetails.
    SSTab2->addTab(columnsPage(left, right), QStringLiteral("Operation Details"));

    // Others
    const std::array<const char *, 11> narratives{"Pre-Operative Diagnosis", "Post-Operative Diagnosis", "Prep-Operative Condition",
                                "Post-Operative Condition", "Meds./ I. V.", "Drains", "Pathological Findings",
                                "Operation Techniques", "Operative Findings", "Operation Done (Specific Description)",
                                "Specimen In and Out"};
    // The stretch at the end keeps the buttons together on the left instead of spreading them over
    // the width of the box.
    const auto laterality = [](QGroupBox *box, std::initializer_list<QRadioButton *> buttons) {
        auto *row = new QHBoxLayout(box);
        for (QRadioButton *b : buttons)
            row->addWidget(b);
        row->addStretch();
    };
    // Box numbers differ from page numbers: box 1 is for page 0, box 2 for page 1 and box 0 for
    // page 7. The page builder below relies on the same pairing.
    laterality(fraLaterality1[1], {cmbPreOpLatLeft, cmbPreOpLatRight, cmbPreOpLatBoth});
    laterality(fraLaterality1[2], {cmbPostOpLatLeft, cmbPostOpLatRight, cmbPostOpLatBoth});
    laterality(fraLaterality1[0], {cmbOpTechLatLeft, cmbOpTechLatRight, cmbOpTechLatBoth});
    addNarrativeTabs(narratives, [this](int i) {
        auto *page = new QWidget;
        auto *pageLayout = new QVBoxLayout(page);
        // Turns the page number into the box number: page 0 gives box 1, page 1 gives box 2, and
        // page 7 gives box 0. Other pages have no laterality.
        if (i == 0 || i == 1 || i == 7)
            pageLayout->addWidget(fraLaterality1[i == 7 ? 0 : i + 1]);
        // The last page holds the specimen's dates and times above its text.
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
        // The stretch factor gives the editor the height left over by the rows above it.
        pageLayout->addWidget(txtEntry[i], 1);
        return page;
    });
    addRecordPages();
    SSTab2->setFixedHeight(FullNotebookHeight);
}

// Connects the signals shared by the narrative screens, then the one button handled by this class
// itself.
void frmChart::connectSignals()
{
    connectNarrativeScreen();
    connect(cmdAROD, &QPushButton::clicked, this, &frmChart::cmdAROD_Click);
}

void frmChart::loadLookups()
{
    m_procedure->loadCategoryList();
}

int frmChart::fullNotebookHeight() const
{
    return FullNotebookHeight;
}

// Gives 700 * 4 / 5 = 560. The multiplication has to come first, since 4 / 5 alone is 0 in whole
// numbers.
int frmChart::compactNotebookHeight() const
{
    return FullNotebookHeight * 4 / 5;
}

// Passes two steps to loadNarrativeScreen: one sets the entry defaults and the starting pages, the
// other fits the pages to the settings and the client. The result is handed on unchanged.
bool frmChart::Form_Load()
{
    return loadNarrativeScreen(
        [this] {
            // The date is fetched first because SetEntryDefaults takes its starting dates from the
            // session's ServerDate.
            core::GetServerDate();
            SetEntryDefaults();
            SSTab2->setCurrentIndex(OperationDetails);
            // Starts on the post-operative diagnosis, a page that stays visible for the client
            // handled below as well.
            SSTab1->setCurrentIndex(1);
        },
        [this] {
            const core::Session &s = core::session();
            const core::clsSettings &settings = s.SystemSettings;
            // The same setting decides whether the laterality columns are read and saved, so the
            // boxes are shown exactly when their values count.
            for (QGroupBox *group : fraLaterality1)
                group->setVisible(settings.EnableLateralCheckBox());
            // For this client, pages are hidden and not removed, so the remaining ones keep their
            // numbers and still match txtEntry. Only the captions change, not the columns: what is
            // typed under "Description of Technique" is txtEntry[3] and is still read from psoc.
            if (s.HospitalInfo.ClientCode == QLatin1String("JOLRE")) {
                for (int page : {2, 4, 5, 6, 10})
                    SSTab1->setTabVisible(page, false);
                SSTab1->setTabText(1, QStringLiteral("Operative Diagnosis"));
                SSTab1->setTabText(3, QStringLiteral("Description of Technique"));
                SSTab1->setTabText(7, QStringLiteral("Operation Performed"));
                SSTab1->setTabText(8, QStringLiteral("Findings"));
                SSTab1->setTabText(9, QStringLiteral("Immediate Post of Condition"));
            }
        });
}

// Calls the shared setEntryDefaults and then sets what this screen adds. The two names differ only
// in the case of the first letter; calling the wrong one here would recurse without end.
void frmChart::SetEntryDefaults()
{
    setEntryDefaults();
    // One copy of the server's time serves the specimen dates and the narratives, so they start
    // from the same moment, whatever the workstation's clock says.
    const QDateTime now = core::session().ServerDate;
    for (QDateEdit *picker : {dateSpecimenIn, dateSpecimenOut})
        picker->setDate(now.date());
    clearNarratives(now);
}

// Pairs each database column with the control that shows it. A field that depends on a setting
// stays in the list and carries its condition with it. The team, times, signatures, procedure and
// counts supply their own fields, which are joined to those of this screen.
QList<RecordField> frmChart::recordFields()
{
    const core::clsSettings &settings = core::session().SystemSettings;
    const bool anesthesiaRecord = anesthesiaRecordShown();
    const AnesthesiaRecord &a = *m_anesthesia;
    // Without a third argument the field applies under every setting.
    const auto text = [](const char *column, QWidget *control, bool when = true) {
        return RecordField{QLatin1String(column), {control}, Conversion::Text, when};
    };
    // Serves a date or a time: the specimen's moments are kept in two columns each, one for the
    // day and one for the hour.
    const auto moment = [](const char *column, Conversion conversion, QWidget *picker, bool when) {
        return RecordField{QLatin1String(column), {picker}, conversion, when};
    };
    // Controls and codes are matched by position, so both lists must run in the same order: the
    // first button goes with "L", the second with "R", the third with "B".
    const auto options = [](const char *column, QList<QWidget *> controls, QStringList codes, bool when) {
        return RecordField{QLatin1String(column), controls, Conversion::Option, when, Presence::Required, codes};
    };
    QList<RecordField> fields = m_team->recordFields(settings.EnableORPrcAsstNurse());
    // txtEntry[9] is not in this block because SpecificDesc is added below as an optional column.
    // In txtPreop, 0 to 3 are the pre-operative BP, temperature, PR and RR, while 4 to 7 are the
    // post-operative RR, PR, O2 saturation and BP, so the second half does not follow the order of
    // the first.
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
        // Built like any other text field, then marked optional before it is copied into the list;
        // a change made after that would not reach the list.
        RecordField optional = text(column, control);
        optional.presence = Presence::Optional;
        fields << optional;
    }
    // Without the anaesthesia record's page its start and end pickers are passed as null, so the
    // times supply their fields without them.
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
    // The counts and the sponge field get opposite flags, so a given setting turns on one and
    // turns off the other.
    const bool completeInc = settings.ShowCompleteInc();
    fields << m_counts->recordFields(completeInc) << m_procedure->spongeField(!completeInc);
    const bool lateral = settings.EnableLateralCheckBox();
    // The same letters as lateralityCode writes, in the order of the buttons below.
    const QStringList sides{QStringLiteral("L"), QStringLiteral("R"), QStringLiteral("B")};
    fields << options("preopdxlat", {cmbPreOpLatLeft, cmbPreOpLatRight, cmbPreOpLatBoth}, sides, lateral)
           << options("postopdxlat", {cmbPostOpLatLeft, cmbPostOpLatRight, cmbPostOpLatBoth}, sides, lateral)
           << options("opperformedlat", {cmbOpTechLatLeft, cmbOpTechLatRight, cmbOpTechLatBoth}, sides, lateral)
           << a.transferField(anesthesiaRecord);
    return fields;
}

// The compact layout is how this screen hides the nurses: the box goes, and the remarks and the
// notebook shrink with it.
void frmChart::hideAssistantNurses()
{
    ApplyCompactLayout();
}

// Hides the assistant nurses and lowers the remarks and the notebook, here from 700 to 560.
void frmChart::ApplyCompactLayout()
{
    // Remembered because SSTab2_Click must restore the compact height after a visit to the
    // narratives. Nothing in this class sets it back to false.
    m_compact = true;
    m_team->fraAssistNurse->hide();
    txtRemarks->setMaximumHeight(40);
    fraRemarks->setMaximumHeight(80);
    SSTab2->setFixedHeight(compactNotebookHeight());
}

// Goes by the page being left. In the compact layout, leaving Operation Details raises the
// notebook to 700 and leaving Others lowers it to 560; in the normal layout it stays at 700.
void frmChart::SSTab2_Click(int previousTab)
{
    // Only page 0 needs the compact height in the compact layout; the narratives want the full one.
    if (previousTab == OperationDetails)
        SSTab2->setFixedHeight(fullNotebookHeight());
    else if (previousTab == Others && m_compact)
        SSTab2->setFixedHeight(compactNotebookHeight());
}

frmChart::RecordReport frmChart::recordReport() const
{
    return {"OperationProcedure.RPT", "PRINT CLINICAL OPERATION"};
}

// Lets the user pick a doctor and stores the code and the name together, so that the hidden
// txtAROD and the visible label always describe the same person after a choice.
void frmChart::cmdAROD_Click()
{
    ui::attempt(this, [this] {
        components::clsCodeSearch &search = codeSearch();
        // codeSearch() gives a reference to an object that outlives this call, so the mode is set
        // before each search and not assumed from an earlier one.
        search.setSearchMode(true);
        // Without a choice both fields keep the doctor they had.
        if (!search.SearchListing(QString(), components::Doctors))
            return;
        const components::DoctorItem &doctor = search.DoctorRecord();
        txtAROD->setText(doctor.ResultCode);
        // The label reads as a space, the last name, a comma and the first name, with the blanks
        // around each name trimmed.
        lblInfo[8]->setText(u' ' + doctor.Lastname.trimmed() + QStringLiteral(", ") + doctor.FirstName.trimmed());
    });
}

// Takes the save prepared by preparedSave, adds this screen's columns and hands it to writeSave.
// Sections switched off by a setting are left out instead of being added as empty, so this method
// supplies no value for them that could replace a stored one.
bool frmChart::Save_OperationDetails()
{
    // An empty result ends the save here, before any column is added or writeSave is called.
    std::optional<RecordSave> prepared = preparedSave(SpecimenCheck::WholeSection, *m_counts);
    if (!prepared)
        return false;
    // References, not copies: the columns pushed through u must end up in the save that writeSave
    // receives.
    RecordSave &save = *prepared;
    const core::clsSettings &settings = core::session().SystemSettings;
    const bool completeInc = settings.ShowCompleteInc();
    auto &u = save.updates;
    u.push_back({{"ProphyLaxis"}, txtProphylaxis->text()});
    u.push_back({{"OperationDateEnd", ColumnKind::Date}, m_times->dtpOut->date()});
    u.push_back({{"SpecificDesc"}, plainText(txtEntry[9])});
    // The same setting is passed to the team's recordFields, so the nurses are read and saved
    // under one condition.
    if (settings.EnableORPrcAsstNurse()) {
        u.push_back({{"AsstNurseID1"}, m_team->txtANurse[0]->text()});
        u.push_back({{"AsstNurseID2"}, m_team->txtANurse[1]->text()});
        u.push_back({{"ANOthers"}, m_team->txtAOthers->text()});
    }
    if (completeInc) {
        u.push_back({{"Instrument"}, completionFlag(m_counts->optInstruments)});
        u.push_back({{"Sutures"}, completionFlag(m_counts->optSutures)});
    }
    // The end of anaesthesia is split over two columns; its date follows below under the same
    // setting.
    if (settings.ShowAnesthesiaDone())
        u.push_back({{"AnesthesiaEndTime", ColumnKind::Time}, m_times->dtpAnesDone->time()});
    // Mirrors the fields that recordFields reads with the anaesthesia page. The post-operative
    // values take txtPreop from 7 down to 4, so BP is 7 and RR is 4; a changed index must be
    // changed in both places.
    if (anesthesiaRecordShown()) {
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
        // The value is taken through the same field definition that reads the column, so the codes
        // for loading and saving cannot drift apart. The flag is true because this branch runs
        // only when the page is shown.
        u.push_back({{"PostOPTO"}, fieldValue(m_anesthesia->transferField(true))});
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
    // The pickers hold the default dates even when specimens are switched off; without this
    // condition, dates nobody entered would be saved.
    if (settings.ShowSpecimen()) {
        u.push_back({{"SpecimenInDate", ColumnKind::Date}, dateSpecimenIn->date()});
        u.push_back({{"SpecimenOutDate", ColumnKind::Date}, dateSpecimenOut->date()});
        u.push_back({{"SpecimenInTime", ColumnKind::Time}, dtpSpecimenIn->time()});
        u.push_back({{"SpecimenOutTime", ColumnKind::Time}, dtpSpecimenOut->time()});
        u.push_back({{"SpecimenText"}, plainText(txtEntry[10])});
    }
    // With no side chosen, an empty text is saved, which also clears a side stored before.
    if (settings.EnableLateralCheckBox()) {
        u.push_back({{"preopdxlat"}, lateralityCode(cmbPreOpLatLeft, cmbPreOpLatRight, cmbPreOpLatBoth)});
        u.push_back({{"postopdxlat"}, lateralityCode(cmbPostOpLatLeft, cmbPostOpLatRight, cmbPostOpLatBoth)});
        u.push_back({{"opperformedlat"}, lateralityCode(cmbOpTechLatLeft, cmbOpTechLatRight, cmbOpTechLatBoth)});
    }

    // The outcome of the write is the outcome of the whole save.
    return writeSave(save);
}

} // namespace operative_record

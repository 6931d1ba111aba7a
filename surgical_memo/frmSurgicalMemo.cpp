/*
 * Builds the surgical procedures entry screen and ties its controls to the columns of one
 * operation's record. The constructor starts the building, which needs the controls to exist
 * before the pages are laid out and the signals connected. Form_Load supplies the defaults,
 * recordFields says which column belongs to which control, and columnUpdates gathers the values a
 * save hands on. Both lists follow the same hospital settings and read the same shared objects for
 * the team, times, procedure and anaesthesia record, so a change to a column in one usually
 * concerns the other. The Validate methods pass their checks to the team and procedure objects.
 */
#include "frmSurgicalMemo.h"

#include "AnesthesiaRecord.h"
#include "ApostropheRule.h"
#include "CommandColumn.h"
#include "CompletionCounts.h"
#include "ErrorBox.h"
#include "FieldKeys.h"
#include "HospitalConfiguration.h"
#include "OperatingTeam.h"
#include "OperationTimes.h"
#include "OptionalPicker.h"
#include "PatientLookups.h"
#include "ProcedureRoom.h"
#include "RecordCodes.h"
#include "RecordHeader.h"
#include "ScreenCaptions.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "SignatureButtons.h"
#include "modGlobals.h"
#include "operative_record_queries.h"

#include <QComboBox>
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

using namespace operative_record;

namespace surgical_memo {

namespace {

// The values are positions, not free ids: each is the index of a title in buildLayout, of a tab in
// SSTab1 and of a text box in txtEntry. SpecimenInAndOut is 10, so its page is the eleventh title
// and its text is txtEntry[10]. Inserting a page in the middle means renumbering here and in the
// literal txtEntry indexes of recordFields and columnUpdates.
enum NarrativePage { BloodAndFluids = 2, SuturesAndInstruments = 3, PreOpVitalSigns = 5, CesarianSection = 6,
                     OperativeFindings = 8, SpecimenInAndOut = 10 };

// The screen was designed in twips, 15 to a pixel on the workstations' screens.
int twips(int value)
{
    // Integer division drops the remainder: 7065 gives 471 pixels, while 850 would give 56, the
    // same as 840.
    return value / 15;
}

// Caption and field pairs in the rows of a grid, `perRow` pairs to a row.
void pairs(QGridLayout *grid, const QList<std::pair<const char *, QWidget *>> &fields, int perRow = 3)
{
    // Each pair takes two grid columns, so pair i stands in row i / perRow and starts at column (i
    // % perRow) * 2. With three to a row, pair 4 has its caption in row 1, column 2 and its field
    // in column 3.
    int i = 0;
    for (const auto &[caption, field] : fields) {
        grid->addWidget(new QLabel(QLatin1String(caption)), i / perRow, (i % perRow) * 2);
        grid->addWidget(field, i / perRow, (i % perRow) * 2 + 1);
        ++i;
    }
}

} // namespace

frmSurgicalMemo::frmSurgicalMemo(QWidget *parent)
    : NarrativeScreen(parent, QStringLiteral("frmSurgicalMemo"), QStringLiteral("Surgical Procedures Entry"))
{
    // Called from this constructor and not left to the base's: while a base constructor runs,
    // virtual calls do not yet reach this class's versions of the building steps.
    build();
}

frmSurgicalMemo::~frmSurgicalMemo() = default;

void frmSurgicalMemo::createControls()
{
    createRecordPieces({RoomEntry::List, true, RvsCaptionNames{"Label10", "Label11", "Label12"}});
    Frame5 = groupBox(this, QStringLiteral("Frame5"), QStringLiteral("Antibiotic Prophylaxis Given"));
    txtProphylaxis = lineField(this, QStringLiteral("txtProphylaxis"));
    Frame8 = groupBox(this, QStringLiteral("Frame8"), QStringLiteral("Specimen Out"));
    dtpTimeOfInduction = new OptionalPicker(OptionalPicker::Kind::Time, QStringLiteral("dtpTimeOfInduction"), this);
    Frame9 = groupBox(this, QStringLiteral("Frame9"), QStringLiteral("Anesthetic Agent"));
    txtAnestheticAgent = lineField(this, QStringLiteral("txtAnestheticAgent"));
    fraRemarks = groupBox(this, QStringLiteral("fraRemarks"), QStringLiteral("Remarks"));
    txtRemarks = textField(this, QStringLiteral("txtRemarks"));
    createNarratives();
    // The name given becomes the control's object name. The form is the first parent; adding a
    // control to a page's layout later moves it under that page.
    const auto line = [this](const char *name) { return lineField(this, QLatin1String(name)); };
    const auto picker = [this](OptionalPicker::Kind kind, const char *name) {
        return new OptionalPicker(kind, QLatin1String(name), this);
    };
    txtFluids = line("txtFluids");
    txtBloodLoss = line("txtBloodLoss");
    txtBloodProd = line("txtBloodProd");
    txtSutures = line("txtSutures");
    txtInstrumentInitial = line("txtInstrumentInitial");
    txtInstrumentFinal = line("txtInstrumentFinal");
    txtSponge4Initial = line("txtSponge4Initial");
    txtSponge4Final = line("txtSponge4Final");
    txtSponge8Initial = line("txtSponge8Initial");
    txtSponge8Final = line("txtSponge8Final");
    txtPeanutsInitial = line("txtPeanutsInitial");
    txtPeanutsFinal = line("txtPeanutsFinal");
    txtVisceralPackInitial = line("txtVisceralPackInitial");
    txtVisceralPackFinal = line("txtVisceralPackFinal");
    txtNeedlesInitial = line("txtNeedlesInitial");
    txtNeedlesFinal = line("txtNeedlesFinal");
    txtVSBP = line("txtVSBP");
    txtVSHR = line("txtVSHR");
    txtVSRR = line("txtVSRR");
    txtVSTemp = line("txtVSTemp");
    txtVSO2Sat = line("txtVSO2Sat");
    txtVSWT = line("txtVSWT");
    dtpMenarche = picker(OptionalPicker::Kind::Date, "dtpMenarche");
    dtpLMP = picker(OptionalPicker::Kind::Date, "dtpLMP");
    txtGravida = line("txtGravida");
    txtPara = line("txtPara");
    txtAbortion = line("txtAbortion");
    txtLiving = line("txtLiving");
    txtFDIU = line("txtFDIU");
    txtStillBirth = line("txtStillBirth");
    dtpBabyOutTime = picker(OptionalPicker::Kind::Time, "dtpBabyOutTime");
    dtpPlacentaOutTime = picker(OptionalPicker::Kind::Time, "dtpPlacentaOutTime");
    txtGender = line("txtGender");
    txtBirthWt = line("txtBirthWt");
    txtBodyLt = line("txtBodyLt");
    txtAPGARScore = line("txtAPGARScore");
    txtAnd = line("txtAnd");
    frmP1 = groupBox(this, QStringLiteral("frmP1"), QStringLiteral("Presentation"));
    const char *presentations[] = {"Cephalic", "Breech", "Footling"};
    // The order of the buttons is tied to the codes in presentationField: button 0, Cephalic, is
    // stored as C, button 1, Breech, as B and button 2, Footling, as F. Reordering the captions
    // alone would change the meaning of stored records.
    for (int i = 0; i < 3; ++i)
        optP1[i] = option(this, indexed("optP1", i), QLatin1String(presentations[i]));
    optionGroup(this, {optP1[0], optP1[1], optP1[2]});
    frmP2 = groupBox(this, QStringLiteral("frmP20"), QStringLiteral("Presentation"));
    // Button 0 is stored as D and button 1 as S by placentaField, so these two keep their order as
    // well.
    optP2[0] = option(this, QStringLiteral("optP20"), QStringLiteral("Duncan"));
    optP2[1] = option(this, QStringLiteral("optP21"), QStringLiteral("Schultz"));
    optionGroup(this, {optP2[0], optP2[1]});
    dateSpecimenIn = picker(OptionalPicker::Kind::Date, "dateSpecimenIn");
    dtpSpecimenIn = picker(OptionalPicker::Kind::Time, "dtpSpecimenIn");
    dateSpecimenOut = picker(OptionalPicker::Kind::Date, "dateSpecimenOut");
    dtpSpecimenOut = picker(OptionalPicker::Kind::Time, "dtpSpecimenOut");
    // Stays last, because it is handed the four specimen pickers and they must have been created
    // by then.
    createCountsAndAnesthesia({}, dateSpecimenIn, dtpSpecimenIn, dateSpecimenOut, dtpSpecimenOut);
}

QWidget *frmSurgicalMemo::operationDetailsPage()
{
    (new QVBoxLayout(Frame5))->addWidget(txtProphylaxis);
    (new QVBoxLayout(Frame8))->addWidget(dtpTimeOfInduction);
    (new QVBoxLayout(Frame9))->addWidget(txtAnestheticAgent);
    (new QVBoxLayout(fraRemarks))->addWidget(txtRemarks);

    // The left column holds surgeons, circulating nurses, times and remarks; everything else goes
    // to the right one. The assistant nurses' group stands in the middle of the right column, so
    // hiding it lets the groups below it close the gap.
    auto *left = new QVBoxLayout;
    for (QGroupBox *box : {m_team->Frame1, m_team->fraCirculating, m_times->Frame6, fraRemarks})
        left->addWidget(box);
    auto *right = new QVBoxLayout;
    for (QGroupBox *box : {m_team->fraAnesthesiologists, m_team->fraScrub, m_team->fraAssistNurse, m_procedure->Frame7, Frame5})
        right->addWidget(box);
    auto *specimenAndAgent = new QHBoxLayout;
    specimenAndAgent->addWidget(Frame8);
    // The stretch of 1 gives the spare width of the row to the anesthetic agent, while the time
    // picker beside it keeps its own size.
    specimenAndAgent->addWidget(Frame9, 1);
    right->addLayout(specimenAndAgent);
    right->addWidget(fraAROD);
    QWidget *page = columnsPage(left, right);
    // The page keeps to its height also without the assistant nurses.
    tightenGroups(page);
    // Set after both helpers have run, so this spacing is the one that holds for the two columns
    // whatever they chose.
    for (QLayout *column : {static_cast<QLayout *>(left), static_cast<QLayout *>(right)})
        column->setSpacing(2);
    return page;
}

// Every narrative page ends in its large text box; five of them have a grid of single fields above
// it. The index selects both the grid and the box, so it must lie between 0 and 10.
QWidget *frmSurgicalMemo::narrativePage(int index)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *grid = new QGridLayout;
    switch (index) {
    case BloodAndFluids:
        pairs(grid, {{"Fluids", txtFluids}, {"Calculated Blood Loss", txtBloodLoss}, {"Blood Replacment", txtBloodProd}});
        break;
    case SuturesAndInstruments: {
        grid->addWidget(new QLabel(QStringLiteral("Sutures")), 0, 0);
        grid->addWidget(txtSutures, 0, 1, 1, 2);
        grid->addWidget(new QLabel(QStringLiteral("INITIAL                           FINAL")), 1, 1, 1, 2);
        const std::pair<const char *, std::pair<QLineEdit *, QLineEdit *>> counts[] = {
            {"Instruments", {txtInstrumentInitial, txtInstrumentFinal}}, {"Sponge 4x4", {txtSponge4Initial, txtSponge4Final}},
            {"8x8", {txtSponge8Initial, txtSponge8Final}},              {"Peanuts", {txtPeanutsInitial, txtPeanutsFinal}},
            {"Visceral Pack", {txtVisceralPackInitial, txtVisceralPackFinal}}, {"Needles", {txtNeedlesInitial, txtNeedlesFinal}},
        };
        // Rows 0 and 1 are taken by the sutures and the INITIAL and FINAL heading, so the counts
        // fill rows 2 to 7; "8x8", the third of them, lands in row 4. The row moves on only in the
        // last of the three calls, which keeps caption, initial and final count side by side.
        int row = 2;
        for (const auto &[caption, initialAndFinal] : counts) {
            grid->addWidget(new QLabel(QLatin1String(caption)), row, 0);
            grid->addWidget(initialAndFinal.first, row, 1);
            grid->addWidget(initialAndFinal.second, row++, 2);
        }
        break;
    }
    case PreOpVitalSigns:
        pairs(grid, {{"BP", txtVSBP}, {"HR", txtVSHR}, {"RR", txtVSRR}, {"Temperature", txtVSTemp}, {"O2 Sat.", txtVSO2Sat},
                     {"Weight", txtVSWT}});
        break;
    case CesarianSection: {
        pairs(grid, {{"Menarche", dtpMenarche}, {"LMP", dtpLMP}, {"Gravida", txtGravida}, {"Para", txtPara},
                     {"Abortion", txtAbortion}, {"Living", txtLiving}, {"FDIU", txtFDIU}, {"Still Birth", txtStillBirth},
                     {"Baby Out Time", dtpBabyOutTime}, {"Placenta Out", dtpPlacentaOutTime}, {"Gender", txtGender},
                     {"Birth Weight", txtBirthWt}, {"Body Length", txtBodyLt}, {"APGAR Score", txtAPGARScore}, {"And", txtAnd}});
        auto *p1 = new QHBoxLayout(frmP1);
        for (QRadioButton *b : optP1)
            p1->addWidget(b);
        auto *p2 = new QHBoxLayout(frmP2);
        for (QRadioButton *b : optP2)
            p2->addWidget(b);
        // The fifteen pairs above fill rows 0 to 4 at three to a row, so row 5 is the first free
        // one. Each frame spans three of the six columns. A sixteenth pair would fall into row 5
        // too, and the frames would have to move down.
        grid->addWidget(frmP1, 5, 0, 1, 3);
        grid->addWidget(frmP2, 5, 3, 1, 3);
        break;
    }
    case SpecimenInAndOut:
        // Two pairs to a row put each date next to its own time: specimen in on the first row,
        // specimen out on the second.
        pairs(grid, {{"Specimen In Date", dateSpecimenIn}, {"Time Started", dtpSpecimenIn}, {"Specimen Out Date", dateSpecimenOut},
                     {"Time Finished", dtpSpecimenOut}},
              2);
        break;
    default:
        break;
    }
    // A page without fields of its own leaves the grid with no items. Until addLayout takes it
    // over the grid has no owner, so the unused one has to be deleted here or it would leak.
    if (!grid->isEmpty())
        layout->addLayout(grid);
    else
        delete grid;
    // The stretch of 1 lets the text box take all the height the grid does not need.
    layout->addWidget(txtEntry[index], 1);
    return page;
}

void frmSurgicalMemo::buildLayout()
{
    SSTab2->addTab(operationDetailsPage(), QStringLiteral("Operation Details"));
    // The order must match NarrativePage and the columns given to txtEntry in recordFields: the
    // title at index 7 belongs to the text read from "ot". Moving a title alone would put it over
    // another page's text.
    const std::array<const char *, 11> narratives{"Pre-Op Diagnosis", "Post-Op Diagnosis", "Blood And Fluids", "Sutures And Instruments",
                                "Medication Given", "Pre-OP Vital Signs", "For Cesarian Section",
                                "Detailed Surgical Techniques", "Operative Findings", "Operation Performed",
                                "Specimen In and Out"};
    addNarrativeTabs(narratives, [this](int i) { return narrativePage(i); });
    addRecordPages();
}

void frmSurgicalMemo::connectSignals()
{
    connectNarrativeScreen();
    // The anaesthesia record and the vital-signs page show the same three pre-operative values: what
    // is typed in one box stands in the other, so the save keeps what was typed last.
    for (const auto &[record, vitalSigns] : {std::pair{m_anesthesia->txtPreop[0], txtVSBP},
                                             std::pair{m_anesthesia->txtPreop[1], txtVSTemp},
                                             std::pair{m_anesthesia->txtPreop[3], txtVSRR}}) {
        // textEdited is emitted for the user's typing but not for setText, so the two connections
        // cannot set each other off in a circle. For the same reason a value set by code is not
        // copied across, and recordFields therefore lists both boxes of each pair. txtPreop[2] has
        // no partner here: it is PreOPPR, while the heart rate on the vital-signs page has its own
        // column, PreOPHR.
        connect(record, &QLineEdit::textEdited, vitalSigns, &QLineEdit::setText);
        connect(vitalSigns, &QLineEdit::textEdited, record, &QLineEdit::setText);
    }
}

void frmSurgicalMemo::loadLookups()
{
    m_procedure->loadCategoryList();
}

// The steps are handed over as a function, so loadNarrativeScreen decides when they run and its
// result is what the opener gets.
bool frmSurgicalMemo::Form_Load()
{
    return loadNarrativeScreen([this] {
        // Only the tab is hidden. Its text box still exists and recordFields still ties it to
        // "Opfindings".
        SSTab1->setTabVisible(OperativeFindings, false);
        // Comes before ClearAndSetDefaults, which takes its moment from the session's ServerDate;
        // in the other order the pickers would be given an earlier server time.
        core::GetServerDate();
        ClearAndSetDefaults();
        SSTab2->setCurrentIndex(OperationDetails);
        SSTab1->setCurrentIndex(0);
    });
}

void frmSurgicalMemo::hideAssistantNurses()
{
    HideAssistantNurse();
}

void frmSurgicalMemo::HideAssistantNurse()
{
    // In pixels these heights are 471 for the tabs, 56 for the remarks group and 34 for its text
    // box. They are fixed sizes, so the layouts cannot stretch them afterwards.
    SSTab2->setFixedHeight(twips(7065));
    fraRemarks->setFixedHeight(twips(840));
    txtRemarks->setFixedHeight(twips(510));
    // The groups below the assistant nurses move up in their column.
    m_team->fraAssistNurse->hide();
}

void frmSurgicalMemo::ClearAndSetDefaults()
{
    setEntryDefaults();
    // One reading of the server's time serves all the pickers and the narratives, so they share
    // the same moment and do not depend on the workstation's clock.
    const QDateTime now = core::session().ServerDate;
    // Moments the operation may not have: nobody entered them until the record or the user does.
    for (OptionalPicker *optional : {dateSpecimenIn, dtpSpecimenIn, dateSpecimenOut, dtpSpecimenOut, dtpMenarche, dtpLMP,
                                     dtpBabyOutTime, dtpPlacentaOutTime, dtpTimeOfInduction})
        optional->clear(now);
    clearNarratives(now);
}

// Lists the columns with their control, conversion and whether they apply. A column governed by a
// setting stays in the list with its flag false. The same column may stand twice when two boxes
// show it, as "PreOPBP" does.
QList<RecordField> frmSurgicalMemo::recordFields()
{
    const core::clsSettings &settings = core::session().SystemSettings;
    const bool anesthesiaRecord = anesthesiaRecordShown();
    const bool specimen = settings.ShowSpecimen();
    const AnesthesiaRecord &a = *m_anesthesia;
    const auto text = [](const char *column, QWidget *control, bool when = true) {
        return RecordField{QLatin1String(column), {control}, Conversion::Text, when};
    };
    const auto moment = [](const char *column, Conversion conversion, QWidget *picker, bool when = true) {
        return RecordField{QLatin1String(column), {picker}, conversion, when};
    };
    // Works on its own copy of the field and changes nothing but the presence, so it can be
    // wrapped around any field built by the other helpers.
    const auto optional = [](RecordField field) {
        field.presence = Presence::Optional;
        return field;
    };
    // The assistant nurses are read whether or not their group is shown.
    QList<RecordField> fields = m_team->recordFields(true);
    // Without the anaesthesia record its start and end pickers are replaced by null, which keeps
    // controls that are not shown out of the times' columns.
    fields << m_times->recordFields(anesthesiaRecord ? a.dtpTimeStart : nullptr, anesthesiaRecord ? a.dtpTimeEnd : nullptr,
                                    settings.ShowAnesthesiaDone());
    fields << QList<RecordField>{
        moment("SpecimenInDate", Conversion::Date, dateSpecimenIn, specimen),
        moment("SpecimenInTime", Conversion::Time, dtpSpecimenIn, specimen),
        moment("SpecimenOutDate", Conversion::Date, dateSpecimenOut, specimen),
        moment("SpecimenOutTime", Conversion::Time, dtpSpecimenOut, specimen),
        text("SpecimenText", txtEntry[SpecimenInAndOut], specimen),
        moment("Menarche", Conversion::Date, dtpMenarche), moment("LMP", Conversion::Date, dtpLMP),
        moment("PlacentaOut", Conversion::Time, dtpPlacentaOutTime), moment("Babyout", Conversion::Time, dtpBabyOutTime),
        moment("TimeOfInduction", Conversion::Time, dtpTimeOfInduction),
    };
    fields << m_signatures->recordFields(settings.ShowSignature());
    fields << QList<RecordField>{
        text("AROD", txtAROD), text("Remarks", txtRemarks), text("ARODoctor", lblInfo[8]),
        text("Procedures", lblInfo[9]), text("ORNumber", m_procedure->cboORRoom),
        text("SuturesText", txtSutures), text("InstrumentsInitial", txtInstrumentInitial),
        text("InstrumentsFinal", txtInstrumentFinal), text("Sponge4", txtSponge4Initial), text("Sponge4Final", txtSponge4Final),
        text("Sponge8", txtSponge8Initial), text("Sponge8Final", txtSponge8Final), text("Peanuts", txtPeanutsInitial),
        text("PeanutsFinal", txtPeanutsFinal), text("VisceralPack", txtVisceralPackInitial),
        text("VisceralPackFinal", txtVisceralPackFinal), text("Needles", txtNeedlesInitial), text("NeedlesFinal", txtNeedlesFinal),
        text("TotalFluids", txtFluids), text("BloodLoss", txtBloodLoss), text("BloodProducts", txtBloodProd),
        text("PreOPBP", a.txtPreop[0]), text("PreOPTemp", a.txtPreop[1]), text("PreOPPR", a.txtPreop[2]),
        text("PreOPRR", a.txtPreop[3]), text("Inductions", a.txtInductions), text("AnestheticAgent", txtAnestheticAgent),
        // The vital-signs tab shows three of the anaesthesia record's columns again.
        text("PreOPBP", txtVSBP), text("PreOPHR", txtVSHR), text("PreOPRR", txtVSRR), text("PreOPTemp", txtVSTemp),
        text("PreOPO2Sat", txtVSO2Sat), text("PreOPWt", txtVSWT),
        text("Gravida", txtGravida), text("Para", txtPara), text("Abortion", txtAbortion), text("Living", txtLiving),
        text("FDIU", txtFDIU), text("StillBirth", txtStillBirth), text("Gender", txtGender), text("BirthWeight", txtBirthWt),
        text("BodyLength", txtBodyLt), text("ApgarScore", txtAPGARScore), text("SMAnd", txtAnd),
        presentationField(), placentaField(),
        optional(text("Prophylaxis", txtProphylaxis)),
        m_procedure->rvsField(m_procedureId, m_procedureName),
        text("prod", txtEntry[0]), text("psod", txtEntry[1]), text("procnd", txtEntry[2]), text("psoc", txtEntry[3]),
        text("meds", txtEntry[4]), text("drains", txtEntry[5]), text("PF", txtEntry[6]), text("ot", txtEntry[7]),
        text("Opfindings", txtEntry[8]), optional(text("SpecificDesc", txtEntry[9])),
        m_procedure->categoryField(),
    };
    const bool completeInc = settings.ShowCompleteInc();
    // The two flags are opposites, so one setting chooses between the completion counts and the
    // procedure's sponge field: with ShowCompleteInc on, the counts get true and the sponge field
    // false.
    fields << m_counts->recordFields(completeInc) << m_procedure->spongeField(!completeInc);
    // In txtPreop, entries 0 to 3 are pre-operative and 4 to 7 post-operative, but in different
    // orders: blood pressure is 0 before the operation and 7 after it, respiratory rate 3 and 4.
    // An index cannot be carried from one half to the other by adding four.
    fields << QList<RecordField>{
        text("OperationProposed", a.txtProposed, anesthesiaRecord), text("FoodIntake", a.txtFoodIntake, anesthesiaRecord),
        text("ManualORNo", a.txtORNo, anesthesiaRecord), text("PostOPRR", a.txtPreop[4], anesthesiaRecord),
        text("PostOPPR", a.txtPreop[5], anesthesiaRecord), text("PostOPO2Sat", a.txtPreop[6], anesthesiaRecord),
        text("PostOPBP", a.txtPreop[7], anesthesiaRecord), text("PostOPStatus", a.txtStatus, anesthesiaRecord),
        text("SystemReview", a.txtSystemReview, anesthesiaRecord), text("Premedication", a.txtPremedication, anesthesiaRecord),
        text("Maintenance", a.txtMaintenance, anesthesiaRecord), a.transferField(anesthesiaRecord),
    };
    return fields;
}

RecordField frmSurgicalMemo::presentationField() const
{
    // Buttons and codes are matched by position: Breech is optP1[1] and the second code, "B".
    // Loading and saving both use this one field, recordFields directly and columnUpdates through
    // fieldValue, so the codes cannot drift apart.
    return {QStringLiteral("PresentationCBF"), {optP1[0], optP1[1], optP1[2]}, Conversion::Option, true,
            Presence::Required, {QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("F")}, QString()};
}

RecordField frmSurgicalMemo::placentaField() const
{
    return {QStringLiteral("PresentationDS"), {optP2[0], optP2[1]}, Conversion::Option, true, Presence::Required,
            {QStringLiteral("D"), QStringLiteral("S")}, QString()};
}

bool frmSurgicalMemo::Save_OperationDetails()
{
    // An empty result means the save may not go on; it ends with false before any column value is
    // gathered and before writeSave is called.
    std::optional<RecordSave> prepared = preparedSave(SpecimenCheck::EnteredOnly, *m_counts);
    if (!prepared)
        return false;
    RecordSave &save = *prepared;
    // The column values must be in place before writeSave, which receives the whole save as one
    // object.
    save.updates = columnUpdates();
    return writeSave(save);
}

// Not a full mirror of recordFields: Remarks, AROD and most of the narrative texts are read there
// but are not in this list. A column that is to be loaded and also written from here needs an
// entry in both.
std::vector<ColumnUpdate> frmSurgicalMemo::columnUpdates() const
{
    const core::clsSettings &settings = core::session().SystemSettings;
    const AnesthesiaRecord &a = *m_anesthesia;
    const OperationTimes &t = *m_times;
    std::vector<ColumnUpdate> u;
    // A false condition drops the whole group, so its columns are absent from the list and not set
    // to empty. The values are still computed before the call, as arguments are, so the controls
    // named in a group must exist even when its setting is off.
    const auto add = [&u](bool when, std::initializer_list<ColumnUpdate> updates) {
        if (when)
            u.insert(u.end(), updates);
    };
    const auto text = [](const RecordColumn &column, QWidget *control) { return controlUpdate(column, control); };
    add(true, {text({"ProphyLaxis"}, txtProphylaxis), controlUpdate({"OperationDateEnd", ColumnKind::Date}, t.dtpOut),
               text({"SpecificDesc"}, txtEntry[9])});
    // These columns are given only when the setting is on, although recordFields reads them in
    // either case. With the setting off, nurses already stored are shown to the program but not
    // put in this list.
    add(settings.EnableORPrcAsstNurse(), {text({"AsstNurseID1"}, m_team->txtANurse[0]), text({"AsstNurseID2"}, m_team->txtANurse[1]),
                                          text({"ANOthers"}, m_team->txtAOthers)});
    add(settings.ShowCompleteInc(), {{{"Instrument"}, completionFlag(m_counts->optInstruments)},
                                     {{"Sutures"}, completionFlag(m_counts->optSutures)}});
    add(settings.ShowAnesthesiaDone(), {controlUpdate({"AnesthesiaEndTime", ColumnKind::Time}, t.dtpAnesDone)});
    // The transfer field is asked for with true because the group's own condition already decides
    // whether its value is used.
    add(anesthesiaRecordShown(),
        {text({"OperationProposed"}, a.txtProposed), text({"FoodIntake"}, a.txtFoodIntake), text({"ManualORNo"}, a.txtORNo),
         text({"PostOPBP"}, a.txtPreop[7]), text({"PostOPO2Sat"}, a.txtPreop[6]), text({"PostOPPR"}, a.txtPreop[5]),
         text({"PostOPRR"}, a.txtPreop[4]), text({"PostOPStatus"}, a.txtStatus),
         {{"PostOPTO"}, fieldValue(a.transferField(true))}, text({"SystemReview"}, a.txtSystemReview),
         text({"Premedication"}, a.txtPremedication), text({"Maintenance"}, a.txtMaintenance)});
    add(true, {controlUpdate({"AnesthesiaDate", ColumnKind::Date}, t.dtpAnesDate),
               controlUpdate({"CuttingDate", ColumnKind::Date}, t.dtpCutDate),
               controlUpdate({"ClosingDate", ColumnKind::Date}, t.dtpCloseDate)});
    add(settings.ShowAnesthesiaDone(), {controlUpdate({"AnesDoneDate", ColumnKind::Date}, t.dtpAnesDoneDate)});
    // The same setting governs these five columns in recordFields, so a specimen that was not
    // loaded is not put in the list either.
    add(settings.ShowSpecimen(), {controlUpdate({"SpecimenInDate", ColumnKind::Date}, dateSpecimenIn),
                                  controlUpdate({"SpecimenOutDate", ColumnKind::Date}, dateSpecimenOut),
                                  controlUpdate({"SpecimenInTime", ColumnKind::Time}, dtpSpecimenIn),
                                  controlUpdate({"SpecimenOutTime", ColumnKind::Time}, dtpSpecimenOut),
                                  text({"SpecimenText"}, txtEntry[SpecimenInAndOut])});
    // PreOPBP, PreOPTemp and PreOPRR occur twice, first from the anaesthesia record and then from
    // the vital-signs page. That is harmless only while both boxes hold the same text, which
    // connectSignals sees to for typed values; without it the two entries could disagree.
    add(true, {
        text({"TotalFluids"}, txtFluids), text({"BloodLoss"}, txtBloodLoss), text({"BloodProducts"}, txtBloodProd),
        text({"PreOPBP"}, a.txtPreop[0]), text({"PreOPTemp"}, a.txtPreop[1]), text({"PreOPPR"}, a.txtPreop[2]),
        text({"PreOPRR"}, a.txtPreop[3]), text({"SuturesText"}, txtSutures),
        text({"InstrumentsInitial"}, txtInstrumentInitial), text({"InstrumentsFinal"}, txtInstrumentFinal),
        text({"Sponge4"}, txtSponge4Initial), text({"Sponge4Final"}, txtSponge4Final),
        text({"Sponge8"}, txtSponge8Initial), text({"Sponge8Final"}, txtSponge8Final),
        text({"Peanuts"}, txtPeanutsInitial), text({"PeanutsFinal"}, txtPeanutsFinal),
        text({"VisceralPack"}, txtVisceralPackInitial), text({"VisceralPackFinal"}, txtVisceralPackFinal),
        text({"Needles"}, txtNeedlesInitial), text({"NeedlesFinal"}, txtNeedlesFinal),
        text({"AnestheticAgent"}, txtAnestheticAgent), text({"Inductions"}, a.txtInductions),
        text({"PreOPBP"}, txtVSBP), text({"PreOPHR"}, txtVSHR), text({"PreOPRR"}, txtVSRR), text({"PreOPTemp"}, txtVSTemp),
        text({"PreOPO2Sat"}, txtVSO2Sat), text({"PreOPWt"}, txtVSWT),
        controlUpdate({"Menarche", ColumnKind::Date}, dtpMenarche), controlUpdate({"LMP", ColumnKind::Date}, dtpLMP),
        controlUpdate({"Babyout", ColumnKind::Time}, dtpBabyOutTime),
        controlUpdate({"PlacentaOut", ColumnKind::Time}, dtpPlacentaOutTime),
        controlUpdate({"TimeOfInduction", ColumnKind::Time}, dtpTimeOfInduction),
        text({"Gravida"}, txtGravida), text({"Para"}, txtPara), text({"Abortion"}, txtAbortion), text({"Living"}, txtLiving),
        text({"FDIU"}, txtFDIU), text({"StillBirth"}, txtStillBirth), text({"Gender"}, txtGender),
        text({"BirthWeight"}, txtBirthWt), text({"BodyLength"}, txtBodyLt), text({"ApgarScore"}, txtAPGARScore),
        text({"SMAnd"}, txtAnd), {{"PresentationCBF"}, fieldValue(presentationField())},
        {{"PresentationDS"}, fieldValue(placentaField())},
    });
    return u;
}

frmSurgicalMemo::RecordReport frmSurgicalMemo::recordReport() const
{
    return {"SurgicalMemorandum.RPT", "PRINT SURGICAL MEMORANDUM"};
}

bool frmSurgicalMemo::ValidateSurgeons()
{
    // This check and the next three keep no rule of their own: the object that holds the controls
    // decides, so a rule is changed there.
    return m_team->HasValidSurgeon();
}

bool frmSurgicalMemo::ValidateAnesthesiologist()
{
    return m_team->IsAnesthesiologistValid();
}

bool frmSurgicalMemo::ValidateAnesthesiaType()
{
    return m_team->HasAnesthesiaType();
}

bool frmSurgicalMemo::ValidateProcedure()
{
    return m_procedure->IsProcedureValid();
}

const std::vector<SigningRole> &frmSurgicalMemo::withdrawnSignatures() const
{
    return m_team->withdrawnSignatures();
}

// Leaving "Operation Details" shows the caesarean page for the caesarean's code only.
void frmSurgicalMemo::SSTab2_Click(int previousTab)
{
    // previousTab is the tab being left; leaving any other tab keeps the page as it was. The code
    // is compared as exact text, so "428" shows the page and "0428" hides it. Hiding does not
    // empty the page: columnUpdates still includes its fields, such as Gravida and Para.
    if (previousTab == OperationDetails)
        SSTab1->setTabVisible(CesarianSection, m_procedure->txtOPerformed->text() == QLatin1String("428"));
}

} // namespace surgical_memo

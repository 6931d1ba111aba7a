/*
 * Builds a one-page form of NO/YES questions and moves its answers to and from one database
 * record. thisDocument gives the base form its texts, table, columns and stored procedure; the
 * constructor creates the boxes, most of them from the Questions table, and lays them out in two
 * halves. showRecord unpacks the stored columns into the lists of buttons and boxes, and
 * procedureArguments packs the same lists for a save, so both must keep the same list order and
 * the same ButtonItems format. The opener has to set the room before showOpenersValues runs, and
 * the sex and hospital number before reportValues does. afterRecord looks up the age that
 * reportValues passes on.
 */
#include "frmPreAnesthetic.h"

#include "Connection.h"
#include "ItemListControls.h"
#include "KeyFilter.h"
#include "Session.h"
#include "admission_records.h"
#include "clinical_layout.h"
#include "clinical_queries.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace nursing_documents {

namespace {

// A free function, because the base constructor takes the description before any member of this
// form exists.
ClinicalDocument thisDocument()
{
    ClinicalDocument d;
    d.formName = QStringLiteral("frmPreAnesthetic");
    d.title = QStringLiteral("Pre-Anesthetic Evaluation");
    d.table = QStringLiteral("STATION..tbNursePreAnesthetic");
    // showRecord looks its values up under these names, so a column renamed here must be renamed
    // there too; a name that is not in the record reads as an empty text.
    d.columns = {QStringLiteral("Surgeon"),      QStringLiteral("Anesthesiologist"), QStringLiteral("TimeSched"),
                 QStringLiteral("DateSched"),    QStringLiteral("Operation"),        QStringLiteral("PreOperative"),
                 QStringLiteral("YesNo"),        QStringLiteral("Remarks"),          QStringLiteral("OtherBoxes")};
    d.procedure = QStringLiteral("STATION..Nurse_PreAnes");
    d.saveQuestion = QStringLiteral("Do you want to save Pre-Anesthetic evaluation record?");
    d.savedMessage = QStringLiteral("Pre-Anesthetic evaluation successfully saved.");
    d.savedTitle = QStringLiteral("Notificatioin");
    d.reportFile = QStringLiteral("PreAnesthetic.rpt");
    d.viewerCaption = QStringLiteral("Pre-Anesthetic Evaluation");
    d.deleteQuestion = QStringLiteral("Are you sure you want to delete Preanesthetic Evaluation record for this patient?");
    d.deletedMessage = QStringLiteral("Pre-Anesthetic evaluation record successfully deleted.");
    d.deleteRemark = QStringLiteral("Deleted Preanesthetic Evaluation");
    return d;
}

struct Question
{
    // Null means the question continues the section above it, and no heading row is added.
    const char *section; // the heading above the question, when one starts there
    const char *label;
};

// The position in this table is the question's identity: entry k owns buttons 2k and 2k+1 and
// remark k, and answers are stored in that order. Inserting or moving an entry would attach stored
// answers to other questions, and would also upset FirstOfRightHalf and the tests for k 31 to 33
// in the constructor.
const Question Questions[] = {
    {"Cardiac /Pulmonary Systems", "1 High Blood pressure"},
    {nullptr, "2 Chest Pain"},
    {nullptr, "3 Irregular Heart Beats"},
    {nullptr, "4 Heart Disease"},
    {nullptr, "5 Heart Attack"},
    {nullptr, "6 Shortness of breath /Difficulty of breathing"},
    {nullptr, "7 Asthma"},
    {nullptr, "8 Pneumonia"},
    {nullptr, "9 COPD/PTB"},
    {"Endocrine System", "1 Diabetes"},
    {nullptr, "2 Thyroid Disease"},
    {"Neurologic and Musculo-Skeletal", "1 Stroke/CVA"},
    {nullptr, "2 Convulsions/Seizures"},
    {nullptr, "3 Psychiatric Diseases"},
    {nullptr, "4 Motion Sickness"},
    {nullptr, "5 Numbness"},
    {nullptr, "6 Arthritis"},
    {nullptr, "7 Muscle Disease/Weakness"},
    {nullptr, "8 Joint Diseases"},
    {"Gastrointestinal/Genitourinary Sys.", "1 Reflux/Heart Burn"},
    {nullptr, "2 Hiatal Hernia"},
    {nullptr, "3 Gastric Ulcer/Hyperacidity"},
    {nullptr, "4 Liver Disease"},
    {nullptr, "5 Kidney Disease"},
    {nullptr, "6 (Females) Are you pregnant? LMP"},
    {"Hematopoietic System", "1 DVT (Blood clots in the legs or lungs)"},
    {nullptr, "2 Bleeding tendency /easy bruising"},
    {nullptr, "3 Anemia"},
    {nullptr, "4 Blood Diseases"},
    {"Other Informations", "1 Undergoing any medical treatment?\n(radiotherapy, chemo?)"},
    {nullptr, "2 Intake of Aspirin/Warfarin/Herbal Meds/ anti-platelet drugs in the past 2 weeks? Steroids in the past 6 months?"},
    {nullptr, "3 Smoker:"},
    {nullptr, "4 Alcohol Beverage Drinker"},
    {nullptr, "5 Effort Tolerance"},
};

// Index of "1 Reflux/Heart Burn", the first entry of a section, so that no section is split
// between the halves. Both halves then fill 22 rows under their headings: 19 questions and 3
// sections on the left; 15 questions, 3 sections and 4 lines of figures on the right.
constexpr int FirstOfRightHalf = 19;

} // namespace

frmPreAnesthetic::frmPreAnesthetic(QWidget *parent) : ClinicalDocumentForm(thisDocument(), parent)
{
    const auto limited = [this](const QString &name, int length) {
        QLineEdit *box = textBox(name);
        box->setMaxLength(length);
        return box;
    };
    // Box 0 takes the patient's name and box 3 the room, both from the opener and therefore
    // read-only below; boxes 1 and 2 are the ones the two doctor searches fill.
    for (int i = 0; i < 6; ++i)
        txtPx << textBox(QStringLiteral("txtPx_%1").arg(i));
    txtPx[0]->setReadOnly(true);
    txtPx[3]->setReadOnly(true);
    txtPx[4]->setMaxLength(50);
    txtPx[5]->setMaxLength(50);
    txtOperation = limited(QStringLiteral("txtOperation"), 500);
    txtPreOperative = limited(QStringLiteral("txtPreOperative"), 500);
    ui::KeyFilter::install(txtOperation, ui::KeyOption::UpperCase);
    ui::KeyFilter::install(txtPreOperative, ui::KeyOption::UpperCase);
    cmdReqDoc = doctorButton(this, QStringLiteral("cmdReqDoc"));
    cmdRedAnes = doctorButton(this, QStringLiteral("cmdRedAnes"));
    connect(cmdReqDoc, &QToolButton::clicked, this, [this] { searchDoctor(txtPx[1]); });
    connect(cmdRedAnes, &QToolButton::clicked, this, [this] { searchDoctor(txtPx[2]); });
    // Names run from 1 to 8 while list positions run from 0 to 7: txtSmall_1 is txtSmall[0].
    for (int i = 1; i <= 8; ++i) {
        txtSmall << textBox(QStringLiteral("txtSmall_%1").arg(i));
        ItemListKeys::install(txtSmall.last());
        txtSmall.last()->setMaximumWidth(60);
    }

    QGridLayout *header = scheduleHeader(this, txtPx, cmdReqDoc, cmdRedAnes, QStringLiteral("Attending Surgeon:"));
    // Row 3 continues the grid that scheduleHeader returned, so a change to the rows made there
    // has to be matched here.
    header->addWidget(new QLabel(QStringLiteral("Proposed Procedure/Surgery"), this), 3, 0);
    header->addWidget(txtOperation, 3, 1, 1, 2);
    header->addWidget(new QLabel(QStringLiteral("Pre-operative Diagnosis:"), this), 3, 3);
    header->addWidget(txtPreOperative, 3, 4);

    QGridLayout *halves[2] = {new QGridLayout, new QGridLayout};
    // The next free row of each half. Row 0 holds the column headings, so both start at 1.
    int rows[2] = {1, 1};
    for (QGridLayout *half : halves) {
        half->setVerticalSpacing(0);
        half->addWidget(columnHeading(this, QStringLiteral("PRE-OPERATIVE HISTORY")), 0, 0);
        // NO and YES share column 1, one at each edge, because the pair of buttons below them is a
        // single frame in that column.
        half->addWidget(columnHeading(this, QStringLiteral("NO")), 0, 1, Qt::AlignLeft);
        half->addWidget(columnHeading(this, QStringLiteral("YES")), 0, 1, Qt::AlignRight);
        half->addWidget(columnHeading(this, QStringLiteral("REMARKS/DETAILS")), 0, 2);
        half->setColumnStretch(2, 1);
    }
    // A line of small figures under a question: each a label, its box and the unit after it.
    const auto figureLine = [this](const QList<std::tuple<QString, QLineEdit *, QString>> &figures) {
        auto *line = new QHBoxLayout;
        line->addSpacing(24);
        for (const auto &[label, box, unit] : figures) {
            line->addWidget(new QLabel(label, this));
            line->addWidget(box);
            // A figure without a unit gets no label after its box.
            if (!unit.isEmpty())
                line->addWidget(new QLabel(unit, this));
            line->addSpacing(12);
        }
        line->addStretch();
        return line;
    };
    for (int k = 0; k < int(std::size(Questions)); ++k) {
        const int h = k < FirstOfRightHalf ? 0 : 1;
        QGridLayout *half = halves[h];
        // A reference, so that each row++ below advances the counter of the half in use. For k = 0
        // the section heading takes row 1 and the question row 2; k = 1 has no heading and takes
        // row 3.
        int &row = rows[h];
        if (Questions[k].section)
            half->addWidget(columnHeading(this, QString::fromLatin1(Questions[k].section)), row++, 0, 1, 3);
        auto *label = new QLabel(QString::fromLatin1(Questions[k].label), this);
        label->setWordWrap(true);
        label->setIndent(12);
        label->setFixedWidth(h == 0 ? 270 : 330);
        // The NO button gets the even number and YES the odd one: question 3 has optYesNo_6 for NO
        // and optYesNo_7 for YES. The list below is filled in the same order, which packing and
        // reading rely on.
        const auto [frame, no, yes] = optionPair(this, k, QStringLiteral("optYesNo_%1").arg(2 * k),
                                                 QStringLiteral("optYesNo_%1").arg(2 * k + 1));
        optYesNo << no << yes;
        QLineEdit *remark = textBox(QStringLiteral("txtRemarks_%1").arg(k));
        remark->setMaxLength(254);
        ui::KeyFilter::install(remark, ui::KeyOption::UpperCase);
        ItemListKeys::install(remark);
        txtRemarks << remark;
        half->addWidget(label, row, 0);
        half->addWidget(frame, row, 1);
        half->addWidget(remark, row, 2);
        ++row;
        const QString years = QStringLiteral("No. of yrs");
        // The smoker question. "sticks/day" is passed as the unit of the first box but serves as
        // the caption of the second: years in txtSmall[0] and sticks in txtSmall[1] for the
        // current habit, then 2 and 3 for the previous one.
        if (k == 31) {
            half->addLayout(figureLine({{QStringLiteral("Current: ") + years, txtSmall[0], QStringLiteral("sticks/day")},
                                        {QString(), txtSmall[1], QString()}}),
                            row++, 0, 1, 3);
            half->addLayout(figureLine({{QStringLiteral("Prev.   : ") + years, txtSmall[2], QStringLiteral("sticks/day")},
                                        {QString(), txtSmall[3], QString()}}),
                            row++, 0, 1, 3);
        } else if (k == 32) {
            half->addLayout(figureLine({{QStringLiteral("Current: ") + years, txtSmall[4], QString()},
                                        {QStringLiteral("Prev.   : ") + years, txtSmall[5], QString()}}),
                            row++, 0, 1, 3);
        } else if (k == 33) {
            half->addLayout(figureLine({{QStringLiteral("ground-level:"), txtSmall[6], QStringLiteral("(meters)")},
                                        {QStringLiteral("Stairs:"), txtSmall[7], QStringLiteral("(meters)")}}),
                            row++, 0, 1, 3);
        }
    }
    // The empty row after the last one takes the spare height, which keeps the question rows close
    // together when the window grows.
    for (QGridLayout *half : halves)
        half->setRowStretch(half->rowCount(), 1);

    Label4 = new QLabel(QStringLiteral("XZ-ANES-001 Rev. 1-11-05-12"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    secondPage = new QPushButton(QStringLiteral("2nd Page>>"), this);
    secondPage->setObjectName(QStringLiteral("Command1_4"));
    secondPage->setAutoDefault(false);
    // The second page is not kept in this version: the button is shown and does nothing.

    auto *body = new QHBoxLayout;
    body->addLayout(halves[0], 1);
    body->addSpacing(16);
    body->addLayout(halves[1], 1);
    auto *fields = new QVBoxLayout;
    fields->addLayout(header);
    fields->addLayout(body);
    layOut(fields, {Label4, secondPage});
    setMinimumWidth(1300);
}

void frmPreAnesthetic::showOpenersValues()
{
    // Copies what the opener has set so far; a room set after this call does not reach the box.
    txtPx[0]->setText(PName());
    txtPx[3]->setText(m_room);
}

void frmPreAnesthetic::showRecord(const QVariantHash &r)
{
    // Captures the record by reference, so it is usable only during this call.
    const auto text = [&r](const char *column) { return r.value(QString::fromLatin1(column)).toString(); };
    showSchedule(txtPx, r);
    txtOperation->setText(text("Operation"));
    txtPreOperative->setText(text("PreOperative"));
    readTexts(r.value(QStringLiteral("Remarks")), txtRemarks);
    readTexts(r.value(QStringLiteral("OtherBoxes")), txtSmall);
    // YesNo must be the same format that procedureArguments packs with, or stored answers would be
    // misread.
    readButtons(r.value(QStringLiteral("YesNo")), buttons(optYesNo), ButtonItems::YesNo);
}

void frmPreAnesthetic::afterRecord()
{
    // An admission without an age leaves an empty text, which the report then receives in place of
    // the age.
    m_age = patientAge(core::connection(), IdNum(), QStringLiteral("a.AdmDate")).value_or(QString());
}

QVariantList frmPreAnesthetic::procedureArguments(const QString &userId) const
{
    // The procedure takes its arguments by position: the admission number first, the schedule,
    // then the fields in the order of the columns from Operation on, and the user last.
    return QVariantList{IdNum()} + scheduleTexts(txtPx) + QVariantList{
            txtOperation->text(),
            txtPreOperative->text(),
            packButtons(buttons(optYesNo), ButtonItems::YesNo),
            packTexts(txtRemarks),
            packTexts(txtSmall),
            userId};
}

QVariantList frmPreAnesthetic::reportValues()
{
    // The names are queried afresh at each call by hospital number, while the room comes from its
    // box and the age from the earlier afterRecord.
    const PatientNames names = patientNames(core::connection(), m_hospNo);
    return {IdNum(), names.last, names.first, names.middle, txtPx[3]->text(), m_age, m_sex};
}

} // namespace nursing_documents

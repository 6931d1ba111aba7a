/*
 * Builds, fills and saves the checklist a nurse completes before an operation, on top of
 * ClinicalDocumentForm. The constructor lays out the checklist from the Lines table and collects
 * its controls in lists; showRecord spreads the stored item lists over them, and
 * procedureArguments packs them again. Those lists are stored by position alone, so the order in
 * which the constructor appends controls is part of the stored format: changing it would put old
 * records' answers beside the wrong lines.
 */
#include "frmNursePreopChecklist.h"

#include "ItemListControls.h"
#include "KeyFilter.h"
#include "clinical_layout.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace nursing_documents {

namespace {

ClinicalDocument thisDocument()
{
    ClinicalDocument d;
    d.formName = QStringLiteral("frmNursePreopChecklist");
    d.title = QStringLiteral("Nurse Pre-Operative Checklist Entry");
    d.table = QStringLiteral("STATION..tbNursePreOp");
    // The order matches the arguments of procedureArguments between the record's number and the
    // user. The quotes around Time belong to the SQL and not to the column's name, so showRecord
    // asks for it without them.
    d.columns = {QStringLiteral("Surgeon"),   QStringLiteral("Anesthesiologist"), QStringLiteral("TimeSched"),
                 QStringLiteral("DateSched"), QStringLiteral("Operation"),        QStringLiteral("Spiritual"),
                 QStringLiteral("ByWhom"),    QStringLiteral("YesNo"),            QStringLiteral("Remarks"),
                 QStringLiteral("Medicine"),  QStringLiteral("Dose"),             QStringLiteral("\"Time\""),
                 QStringLiteral("Signs")};
    d.procedure = QStringLiteral("STATION..Nurse_SavePreOp");
    d.saveQuestion = QStringLiteral("Do you want to save Nurse Pre-Operative Checklist?");
    d.savedMessage = QStringLiteral("Nurse Pre-Operative Checklist successfully saved.");
    d.savedTitle = QStringLiteral("Notification");
    d.reportFile = QStringLiteral("NursePreOp.rpt");
    d.viewerCaption = QStringLiteral("Nurse Pre-Operative Checklist");
    d.deleteQuestion = QStringLiteral("Are you sure you want to delete Nurse's Pre-Operative Checklist record for this patient?");
    d.deletedMessage = QStringLiteral("Nurse's Pre-Operative Checklist record deleted.");
    d.deleteRemark = QStringLiteral("DELETE NURSE PRE-OP");
    d.errors = ClinicalDocument::Errors::WarningBox;
    return d;
}

// The checklist's lines top to bottom: whether the line has a YES/NO pair, and its indent.
struct Line
{
    const char *label;
    bool paired;
    bool indented;
};

// A line's place is the index of its remarks box, and its place among the paired lines gives its
// two option buttons. The 22 lines, 20 of them paired, thus make 22 remarks and 40 button states.
// Inserting or moving a line shifts what records already saved mean, and the constructor also
// knows "By Whom:" by its index 1.
const Line Lines[] = {
    {"1. Consent for Operation Signed", true, false},
    {"By Whom:", false, true},
    {"2. Operative Area Prepared:", true, false},
    {"3. Cleaning Edema Done by:", true, false},
    {"4. Voided Freely or Cathetherized:", true, false},
    {"5. Clothing Prepared:", true, false},
    {"6. Head Covered with Towel:", true, false},
    {"7. Removal of: A. Dentures", true, false},
    {"B. Hairpins", true, true},
    {"C. Jewelry & Accs.", true, true},
    {"D. Nail Polish", true, true},
    {"8. Laboratory Reports", false, false},
    {"A. Blood Report", true, true},
    {"B. Urine Report", true, true},
    {"C. X-ray Report", true, true},
    {"D. ECG", true, true},
    {"E. Miscellaneous", true, true},
    {"9. History & P.E Done:", true, false},
    {"10. Blood Pressure Taken", true, false},
    {"11. NPO", true, false},
    {"12. Temperature/Pulse Rate/Respiratory", true, false},
    {"13. Pre-Operative Medication Administer", true, false},
};

// Same order as txtSigns and so as the stored Signs list; the constructor's loop counts to 5 and
// has to match the number of entries here.
const char *const Signatories[] = {"Prepared For O.R. By:", "Received By:", "Clinical Instructor:", "Staff Nurse:",
                                   "Unit Manager:"};

} // namespace

frmNursePreopChecklist::frmNursePreopChecklist(QWidget *parent) : ClinicalDocumentForm(thisDocument(), parent)
{
    const auto upper = [this](const QString &name) {
        QLineEdit *box = textBox(name);
        ui::KeyFilter::install(box, ui::KeyOption::UpperCase);
        return box;
    };
    // For boxes that end up in an item list: besides the upper-case filter they get the one that
    // keeps separators out. Boxes stored in a column of their own, such as txtOperation, do
    // without it.
    const auto listed = [&upper](const QString &name) {
        QLineEdit *box = upper(name);
        ItemListKeys::install(box);
        return box;
    };
    for (int i = 0; i < 6; ++i)
        txtPx << upper(QStringLiteral("txtPx_%1").arg(i));
    // Name and room come from the opener and are not among the saved values, so they can't be
    // edited here.
    txtPx[0]->setReadOnly(true);
    txtPx[3]->setReadOnly(true);
    txtOperation = upper(QStringLiteral("txtOperation"));
    txtSpiritual = upper(QStringLiteral("txtSpiritual"));
    txtByWhom = upper(QStringLiteral("txtByWhom"));
    cmdReqDoc = doctorButton(this, QStringLiteral("cmdReqDoc"));
    cmdRedAnes = doctorButton(this, QStringLiteral("cmdRedAnes"));
    connect(cmdReqDoc, &QToolButton::clicked, this, [this] { searchDoctor(txtPx[1]); });
    connect(cmdRedAnes, &QToolButton::clicked, this, [this] { searchDoctor(txtPx[2]); });

    QGridLayout *header = scheduleHeader(this, txtPx, cmdReqDoc, cmdRedAnes, QStringLiteral("Surgeon:"));
    // scheduleHeader fills rows 0 to 2 of its grid; the form's own two fields follow in rows 3 and
    // 4.
    header->addWidget(new QLabel(QStringLiteral("Operation to be performed"), this), 3, 0);
    header->addWidget(txtOperation, 3, 1, 1, 4);
    header->addWidget(new QLabel(QStringLiteral("Spiritual/Psychological Preparation:"), this), 4, 0);
    header->addWidget(txtSpiritual, 4, 1, 1, 4);

    auto *checklist = new QGridLayout;
    checklist->setVerticalSpacing(1);
    checklist->addWidget(columnHeading(this, QStringLiteral("PROCEDURES")), 0, 0);
    checklist->addWidget(columnHeading(this, QStringLiteral("YES")), 0, 1, Qt::AlignCenter);
    checklist->addWidget(columnHeading(this, QStringLiteral("NO")), 0, 2, Qt::AlignCenter);
    checklist->addWidget(columnHeading(this, QStringLiteral("REMARKS")), 0, 3);
    int pair = 0;
    for (int line = 0; line < int(std::size(Lines)); ++line) {
        const Line &l = Lines[line];
        // Row 0 holds the column headings.
        const int row = line + 1;
        auto *label = new QLabel(QString::fromUtf8(l.label), this);
        label->setIndent(l.indented ? 24 : 0);
        // "By Whom:" has its answer box beside the label in the first column, as well as a remarks
        // box like the other lines.
        if (line == 1) {
            auto *byWhom = new QHBoxLayout;
            byWhom->addWidget(label);
            byWhom->addWidget(txtByWhom, 1);
            checklist->addLayout(byWhom, row, 0);
        } else {
            checklist->addWidget(label, row, 0);
        }
        if (l.paired) {
            const auto [frame, yes, no] = optionPair(this, pair, QStringLiteral("optYesNo_%1").arg(2 * pair),
                                                     QStringLiteral("optYesNo_%1").arg(2 * pair + 1));
            // YES before NO: the even places of the list are the YES buttons, the odd ones the NO
            // buttons, in step with their object names and the stored list.
            optYesNo << yes << no;
            checklist->addWidget(frame, row, 1, 1, 2);
            ++pair;
        }
        // Unpaired lines get a box too, which keeps the index of txtRemarks equal to that of
        // Lines.
        txtRemarks << listed(QStringLiteral("txtRemarks_%1").arg(line));
        checklist->addWidget(txtRemarks.last(), row, 3);
    }
    checklist->setColumnStretch(3, 1);

    auto *medicines = new QGridLayout;
    medicines->addWidget(columnHeading(this, QStringLiteral("MEDICINE")), 0, 1);
    medicines->addWidget(columnHeading(this, QStringLiteral("DOSE")), 0, 2);
    medicines->addWidget(columnHeading(this, QStringLiteral("TIME")), 0, 3);
    // One medicine is spread over three lists that share the index i, and each list is stored in
    // its own column. Row 2 of the grid, for instance, is txtMeds, txtDose and txtTime at 1.
    for (int i = 0; i < 4; ++i) {
        txtMeds << listed(QStringLiteral("txtMeds_%1").arg(i));
        txtDose << listed(QStringLiteral("txtDose_%1").arg(i));
        txtTime << listed(QStringLiteral("txtTime_%1").arg(i));
        medicines->addWidget(new QLabel(QStringLiteral("%1.").arg(i + 1), this), i + 1, 0);
        medicines->addWidget(txtMeds[i], i + 1, 1);
        medicines->addWidget(txtDose[i], i + 1, 2);
        medicines->addWidget(txtTime[i], i + 1, 3);
    }
    medicines->setColumnStretch(1, 3);
    medicines->setColumnStretch(2, 2);
    medicines->setColumnStretch(3, 2);
    auto *signs = new QGridLayout;
    for (int i = 0; i < 5; ++i) {
        txtSigns << listed(QStringLiteral("txtSigns_%1").arg(i));
        signs->addWidget(new QLabel(QString::fromLatin1(Signatories[i]), this), i, 0);
        signs->addWidget(txtSigns[i], i, 1);
    }
    auto *side = new QVBoxLayout;
    side->addLayout(medicines);
    side->addSpacing(16);
    side->addLayout(signs);
    side->addStretch();

    auto *body = new QHBoxLayout;
    body->addLayout(checklist, 3);
    body->addSpacing(12);
    body->addLayout(side, 2);
    auto *fields = new QVBoxLayout;
    fields->addLayout(header);
    fields->addLayout(body);
    layOut(fields);
    setMinimumWidth(1180);
}

// Only the two read-only boxes are filled here; showRecord leaves them alone, as showSchedule
// skips both indexes.
void frmNursePreopChecklist::showOpenersValues()
{
    txtPx[0]->setText(PName());
    txtPx[3]->setText(m_room);
}

void frmNursePreopChecklist::showRecord(const QVariantHash &r)
{
    const auto text = [&r](const char *column) { return r.value(QString::fromLatin1(column)).toString(); };
    showSchedule(txtPx, r);
    txtByWhom->setText(text("ByWhom"));
    txtOperation->setText(text("Operation"));
    txtSpiritual->setText(text("Spiritual"));
    readTexts(r.value(QStringLiteral("Remarks")), txtRemarks);
    readTexts(r.value(QStringLiteral("Signs")), txtSigns);
    readTexts(r.value(QStringLiteral("Medicine")), txtMeds);
    readTexts(r.value(QStringLiteral("Dose")), txtDose);
    readTexts(r.value(QStringLiteral("Time")), txtTime);
    // The radio buttons are handed over as a list of their base class, in unchanged order. Pieces
    // "Y", "N" choose YES; "N", "N" leave the line unanswered, clearing a button that was chosen
    // before.
    readButtons(r.value(QStringLiteral("YesNo")), buttons(optYesNo), ButtonItems::YesNo);
}

// Fifteen values by position: the record's number, the four schedule texts, nine fields and the
// user. A line without an answer is packed as "N", "N", so it stays distinct from a NO, which is
// "N", "Y". Empty boxes are packed as well, since leaving one out would shift the items after it.
QVariantList frmNursePreopChecklist::procedureArguments(const QString &userId) const
{
    return QVariantList{IdNum()} + scheduleTexts(txtPx) + QVariantList{
            txtOperation->text(),
            txtSpiritual->text(),
            txtByWhom->text(),
            packButtons(buttons(optYesNo), ButtonItems::YesNo),
            packTexts(txtRemarks),
            packTexts(txtMeds),
            packTexts(txtDose),
            packTexts(txtTime),
            packTexts(txtSigns),
            userId};
}

QVariantList frmNursePreopChecklist::reportValues()
{
    // Name and room are taken from their boxes, because the save doesn't send them with the
    // record.
    return {IdNum(), txtPx[0]->text(), txtPx[3]->text()};
}

} // namespace nursing_documents

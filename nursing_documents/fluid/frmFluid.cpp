/*
 * Shows one admission's fluid sheet for a day in four columns of boxes, three shifts and the
 * 24-hour total, and saves them one column at a time. The opener sets the admission and the name,
 * then calls Form_Load, which takes the server's day and fills the boxes; a change of the date
 * fills them again. Index 0 to 3 means the same column in the box arrays, the buttons and the
 * stored rows. Within a column the seven measurements keep one fixed order, which the labels, the
 * loading and the saving all rely on.
 */
#include "frmFluid.h"

#include "Connection.h"
#include "ErrorBox.h"
#include "MessageBox.h"
#include "Session.h"
#include "TransactionUserValidation.h"
#include "clinical_layout.h"
#include "dialog_frame.h"
#include "document_actions.h"
#include "modGlobals.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace nursing_documents {

namespace {

// One label for each measurement, in the order of FluidColumn; "Total:" stands twice, for the
// intake at index 2 and the output at index 6.
const QStringList &rowLabels()
{
    static const QStringList labels{QStringLiteral("Oral:"),  QStringLiteral("Parenteral:"), QStringLiteral("Total:"),
                                    QStringLiteral("Urine:"), QStringLiteral("Drainage:"),   QStringLiteral("Others:"),
                                    QStringLiteral("Total:")};
    return labels;
}

QLineEdit *measurementBox(QWidget *parent, const char *name, int shift)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(shift));
    box->setMinimumWidth(90);
    return box;
}

QLabel *bold(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

} // namespace

frmFluid::frmFluid(QWidget *parent) : QDialog(parent, documentWindowFlags())
{
    setObjectName(QStringLiteral("frmFluid"));
    setWindowTitle(QStringLiteral("Fluid Intake and Output Entry"));
    // The order matters: the layout and the connections use the widgets that createControls makes.
    createControls();
    buildLayout();
    connectSignals();
}

void frmFluid::createControls()
{
    Frame1 = new QGroupBox(QStringLiteral("Patient Information"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    lblID = new QLabel(Frame1);
    lblID->setObjectName(QStringLiteral("lblID"));
    lblPatient = new QLabel(Frame1);
    lblPatient->setObjectName(QStringLiteral("lblPatient"));
    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame3 = new QGroupBox(QStringLiteral("24 Hrs. TOTAL"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    dtpDate = datePicker(Frame2, QStringLiteral("dtpDate"));
    const QStringList headings{QStringLiteral("7 AM - 3 PM"), QStringLiteral("3 PM  - 11 PM"),
                               QStringLiteral("11 PM  -  7 AM")};
    for (int i = 0; i < int(Label29.size()); ++i) {
        Label29[i] = bold(Frame2, headings.at(i));
        Label29[i]->setObjectName(QStringLiteral("Label29_%1").arg(i));
        Label29[i]->setAlignment(Qt::AlignCenter);
    }
    for (int i = 0; i < FluidShifts; ++i) {
        // Columns 0 to 2 are the shifts; column 3 is the 24 hours and lives in its own frame.
        QWidget *frame = i < 3 ? Frame2 : Frame3;
        txtOral[i] = measurementBox(frame, "txtOral", i);
        txtParenteral[i] = measurementBox(frame, "txtParenteral", i);
        txtInputTotal[i] = measurementBox(frame, "txtInputTotal", i);
        txtUrine[i] = measurementBox(frame, "txtUrine", i);
        txtDrainage[i] = measurementBox(frame, "txtDrainage", i);
        txtOthers[i] = measurementBox(frame, "txtOthers", i);
        txtOutputTotal[i] = measurementBox(frame, "txtOutputTotal", i);
        cmdSave[i] = new QPushButton(QStringLiteral("Save"), frame);
        cmdSave[i]->setObjectName(QStringLiteral("cmdSave_%1").arg(i));
        // Keeps Enter in a measurement box from clicking a button, here and for the buttons at the
        // bottom.
        cmdSave[i]->setAutoDefault(false);
    }
    // The position of a caption is the index that Command1_Click switches on.
    const QStringList captions{QStringLiteral("Close"), QStringLiteral("Print"), QStringLiteral("Print All")};
    for (int i = 0; i < int(Command1.size()); ++i) {
        Command1[i] = new QPushButton(captions.at(i), this);
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        Command1[i]->setAutoDefault(false);
    }
}

void frmFluid::buildLayout()
{
    auto *patient = new QGridLayout(Frame1);
    patient->addWidget(new QLabel(QStringLiteral("Admission No.:"), Frame1), 0, 0);
    patient->addWidget(lblID, 0, 1);
    patient->addWidget(new QLabel(QStringLiteral("Patient Name:"), Frame1), 1, 0);
    patient->addWidget(lblPatient, 1, 1);
    patient->setColumnStretch(1, 1);

    // One grid per frame: the row labels, then a column of seven boxes and its "Save" per shift.
    const auto fillColumns = [this](QGridLayout *grid, QWidget *frame, int firstRow, int from, int to, bool labelled) {
        // The total's frame keeps the headings' rows, blank, so that its boxes stand level with the shifts'.
        const auto heading = [&](const QString &text) { return bold(frame, labelled ? text : QStringLiteral(" ")); };
        // With firstRow 2, INPUT stands in row 2 and its three boxes in rows 3 to 5, OUTPUT in row
        // 6 and its four boxes in rows 7 to 10, and "Save" in row 11. Both frames start at the
        // same row, which keeps them level.
        int row = firstRow;
        grid->addWidget(heading(QStringLiteral("INPUT")), row++, 0);
        for (int m = 0; m < 7; ++m) {
            // Measurement 3 is the first of the output, so its heading takes a row of its own
            // before it.
            if (m == 3)
                grid->addWidget(heading(QStringLiteral("OUTPUT")), row++, 0);
            if (labelled)
                grid->addWidget(new QLabel(rowLabels().at(m), frame), row, 0);
            // Pointers to the box arrays in the order of rowLabels, so that m picks the label and
            // the boxes together.
            const std::array<QLineEdit *, FluidShifts> *boxes[] = {&txtOral,   &txtParenteral, &txtInputTotal, &txtUrine,
                                                                   &txtDrainage, &txtOthers,   &txtOutputTotal};
            // Subtracting from makes the first column of a frame land in grid column 1: the shifts
            // 0 to 2 go to columns 1 to 3, and the total, index 3, goes to column 1 of its own
            // grid.
            for (int i = from; i <= to; ++i)
                grid->addWidget((*boxes[m])[i], row, 1 + i - from);
            ++row;
        }
        for (int i = from; i <= to; ++i)
            grid->addWidget(cmdSave[i], row, 1 + i - from);
    };
    auto *shifts = new QGridLayout(Frame2);
    auto *date = new QHBoxLayout;
    date->addWidget(new QLabel(QStringLiteral("Date:"), Frame2));
    date->addWidget(dtpDate);
    date->addStretch();
    shifts->addLayout(date, 0, 0, 1, 4);
    for (int i = 0; i < int(Label29.size()); ++i)
        shifts->addWidget(Label29[i], 1, 1 + i);
    fillColumns(shifts, Frame2, 2, 0, 2, true);

    auto *total = new QGridLayout(Frame3);
    // Level with the shift columns: the date's row and the headings' row stand empty here.
    total->setRowMinimumHeight(0, dtpDate->sizeHint().height());
    total->setRowMinimumHeight(1, Label29[0]->sizeHint().height());
    fillColumns(total, Frame3, 2, 3, 3, false);
    total->setColumnMinimumWidth(0, 0);

    auto *sheet = new QHBoxLayout;
    // Three parts to one, matching three shift columns beside a single total.
    sheet->addWidget(Frame2, 3);
    sheet->addWidget(Frame3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : Command1)
        buttons->addWidget(b);
    auto *all = new QVBoxLayout(this);
    all->addWidget(Frame1);
    all->addLayout(sheet);
    all->addLayout(buttons);
    // Holds the window at the size its contents ask for, so it cannot be resized.
    all->setSizeConstraint(QLayout::SetFixedSize);
}

void frmFluid::connectSignals()
{
    for (int i = 0; i < FluidShifts; ++i)
        connect(cmdSave[i], &QPushButton::clicked, this, [this, i] { cmdSave_Click(i); });
    for (int i = 0; i < int(Command1.size()); ++i)
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    // Connected to the date's change, which also fires when code sets the date; Form_Load blocks
    // it for that reason.
    connect(dtpDate, &QDateEdit::dateChanged, this, &frmFluid::dtpDate_Change);
}

void frmFluid::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Comes after the base class, whose own handling of the first show positions the dialog.
    core::centreOnScreen(this);
}

void frmFluid::Form_Load()
{
    // The properties must be set by now: the name is copied into its label here, and the load at
    // the end queries with the admission number.
    lblPatient->setText(m_pName);
    lblID->setText(m_idNum);
    // Goes before the picker is set, which takes its day from the session's ServerDate.
    core::GetServerDate();
    {
        // The load below is the opening's; the picker's change must not run it a second time.
        const QSignalBlocker quiet(dtpDate);
        dtpDate->setDate(core::session().ServerDate.date());
    }
    // Reads the date back from the picker, so the entries loaded are those of the day on display.
    // There is no ui::attempt around it, unlike in the slots.
    LoadFluidEntries(dtpDate->date());
}

// Wrapped in ui::attempt because this runs as a slot, and an exception must not escape into Qt's
// event loop.
void frmFluid::dtpDate_Change()
{
    ui::attempt(this, [this] { LoadFluidEntries(dtpDate->date()); });
}

void frmFluid::ClearFluidEntries()
{
    for (int i = 0; i < FluidShifts; ++i)
        for (QLineEdit *box : {txtOral[i], txtParenteral[i], txtInputTotal[i], txtUrine[i], txtDrainage[i], txtOthers[i],
                               txtOutputTotal[i]})
            box->clear();
}

void frmFluid::LoadFluidEntries(const QDate &day)
{
    // Emptied before the query, so that a failing read leaves blank boxes and not the figures of
    // another day under the new date. Text typed but not saved goes with it.
    ClearFluidEntries();
    const std::array<FluidColumn, FluidShifts> entries = fluidEntries(core::connection(), m_idNum, day);
    for (int i = 0; i < FluidShifts; ++i) {
        // The order of FluidColumn once more, so that entries[i][m] meets its own box:
        // entries[1][3] is the urine of the second shift and goes to txtUrine[1].
        const QList<QLineEdit *> boxes{txtOral[i],    txtParenteral[i], txtInputTotal[i], txtUrine[i],
                                       txtDrainage[i], txtOthers[i],    txtOutputTotal[i]};
        for (int m = 0; m < int(boxes.size()); ++m)
            boxes[m]->setText(entries[i][m]);
    }
}

// The counterpart of LoadFluidEntries: gathers one column as typed, without trimming or checking
// numbers. saveFluidShift binds the values by position, so the order must stay that of the
// database columns.
FluidColumn frmFluid::column(int shift) const
{
    return {txtOral[shift]->text(),    txtParenteral[shift]->text(), txtInputTotal[shift]->text(),
            txtUrine[shift]->text(),   txtDrainage[shift]->text(),   txtOthers[shift]->text(),
            txtOutputTotal[shift]->text()};
}

// Writes the one column whose button was pressed; text typed in the other three stays in its
// boxes, unsaved.
void frmFluid::cmdSave_Click(int Index)
{
    // The slot is public and the index goes straight into fixed arrays, so a value outside 0 to 3
    // is turned away here.
    if (Index < 0 || Index >= FluidShifts)
        return;
    ui::attempt(this, [this, Index] {
        // Without a validated user the lambda ends before the database is touched, and no message
        // about a saved record follows.
        if (!core::askTransactionUser(this,
                                      QStringLiteral("Invalid user information! ") + QStringLiteral("\r\n")
                                          + QStringLiteral("Do you really want to save this transaction?"),
                                      QStringLiteral("Confirmation"), ui::Icon::Question))
            return;
        // The session's ValidatedUserID is read after the user has been asked, so the row carries
        // the user of this save.
        saveFluidShift(core::connection(), m_idNum, dtpDate->date(), Index, column(Index), core::session().ValidatedUserID);
        // Reached after the save has committed; a database error leaves the lambda before the
        // message.
        ui::showMessage(this, QStringLiteral("Record updated."), QStringLiteral("Notification"), ui::Icon::Information);
    });
}

void frmFluid::print(bool allDays)
{
    ui::attempt(this, [this, allDays] {
        // The report gets the admission, the day or the word "ALL", and the patient's name, but
        // none of the measurements. Figures typed and not yet saved are therefore not on the
        // print.
        showDocument(QStringLiteral("FluidInOut.RPT"),
                     {m_idNum, allDays ? QStringLiteral("ALL") : dtpDate->date().toString(QStringLiteral("MM/dd/yyyy")),
                      lblPatient->text()},
                     QStringLiteral("Fluid Intake and Output Sheet"));
    });
}

void frmFluid::Command1_Click(int Index)
{
    // 0 closes, 1 prints the day and 2 prints all days; another index is ignored.
    switch (Index) {
    case 0:
        reject();
        return;
    case 1:
    case 2:
        print(Index == 2);
        return;
    default:
        return;
    }
}

} // namespace nursing_documents

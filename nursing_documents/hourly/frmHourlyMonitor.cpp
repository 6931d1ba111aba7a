/*
 * Edits an admission's hourly sheet of one day in a grid, keeps the intake and output totals of
 * the rows up to date, and saves, prints or deletes the day. Opening the form or changing the date
 * loads the rows, colours them and computes the totals, in that order. Typing goes through one
 * handler for the grid's editor: it decides which keys the box accepts, and Enter writes the box
 * into its cell, sums the row again and moves on. Saving sends the grid's cells without the
 * totals, then shows the report.
 */
#include "frmHourlyMonitor.h"

#include "Connection.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "ResultSet.h"
#include "Session.h"
#include "TransactionUserValidation.h"
#include "ClinicalDocumentForm.h"
#include "DecimalSum.h"
#include "dialog_frame.h"
#include "document_actions.h"
#include "hourly_queries.h"
#include "modGlobals.h"

#include <QDateTimeEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace nursing_documents {

namespace {

using controls::EditorAction;
using controls::EditorKey;
using controls::EditorReply;
using controls::GridCell;

const QString Confirmation = QStringLiteral("Confirmation");
const QString Notification = QStringLiteral("Notification");
// One format for the picker, the delete messages and the report's date, so the day reads alike in
// all three.
const QString DayText = QStringLiteral("MM/dd/yyyy");

// Grid columns count from 1 for the data; the two totals sit right after the columns they sum, 2
// to 8 and 10 to 14.
constexpr int TimeCol = 1;
constexpr int IntakeTotalCol = 9;
constexpr int OutputTotalCol = 15;

// Widths in twips of columns 0 to 16; column 17 keeps the grid's default.
const int ColumnTwips[] = {0, 890, 750, 780, 600, 630, 660, 660, 630, 780, 660, 630, 660, 660, 630, 750, 4180};

// The grid's columns the save sends, in the order of the procedure's arguments 3 to 16.
const int SavedCols[] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 16};

// The remarks are free text; entryKey restricts what can be typed elsewhere.
bool isNumericCell(int col)
{
    return col != frmHourlyMonitor::RemarksCol;
}

// The time is filled by the loaded sheet and the totals by ComputeRowTotals, so these three
// columns get no editor handler.
bool hasEntryBox(int col)
{
    return col != TimeCol && col != IntakeTotalCol && col != OutputTotalCol;
}

// The column that Enter and the right arrow move on to, over the total columns; none from the remarks on.
std::optional<int> nextCol(int col)
{
    // The two jumps are tested before the general step, which would otherwise land on a total: 8
    // goes to 10 over the intake total, 14 to the remarks over the output total.
    if (col == 8)
        return 10;
    if (col == 14)
        return frmHourlyMonitor::RemarksCol;
    if (col < frmHourlyMonitor::RemarksCol)
        return col + 1;
    return std::nullopt;
}

// Takes the row counted from 0, one less than the grid's row: 0 to 7 form the first band of eight
// rows, 8 to 14 the second of seven, and the rest the third.
QColor bandColour(int sheetRow)
{
    if (sheetRow <= 7)
        return QColor(255, 224, 192);
    if (sheetRow <= 14)
        return QColor(255, 192, 192);
    return QColor(255, 192, 255);
}

QLabel *heading(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    // As wide as the columns below it, whatever its text needs.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setMinimumWidth(0);
    label->setWordWrap(true);
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignCenter);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

} // namespace

frmHourlyMonitor::frmHourlyMonitor(QWidget *parent) : QDialog(parent, documentWindowFlags())
{
    setObjectName(QStringLiteral("frmHourlyMonitor"));
    setWindowTitle(QStringLiteral("Hourly Monitoring Sheet"));
    // The layout measures the grid and the connections need the buttons, so the controls are made
    // first.
    createControls();
    buildLayout();
    connectSignals();
}

void frmHourlyMonitor::createControls()
{
    const auto locked = [this](const char *name) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QLatin1String(name));
        box->setReadOnly(true);
        // Tab passes these boxes by, while a click still lets their text be selected and copied.
        box->setFocusPolicy(Qt::ClickFocus);
        return box;
    };
    txtName = locked("txtName");
    txtHospNo = locked("txtHospNo");
    txtAdmNo = locked("txtAdmNo");
    txtRoomNo = locked("txtRoomNo");
    txtAttending = locked("txtAttending");
    dtpDate = new QDateTimeEdit(this);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    dtpDate->setCalendarPopup(true);
    // The day alone is shown, but the editor also holds a time, which pickerValue passes on with
    // the date.
    dtpDate->setDisplayFormat(DayText);

    grdEntry = new controls::FlexGrid(this);
    grdEntry->setObjectName(QStringLiteral("grdEntry"));
    // The headings are the labels above the grid; every row of the grid is a sheet row.
    grdEntry->horizontalHeader()->hide();
    grdEntry->editor()->setObjectName(QStringLiteral("txtEntry"));
    QPalette cyan = grdEntry->editor()->palette();
    cyan.setColor(QPalette::Base, QColor(192, 255, 255));
    grdEntry->editor()->setPalette(cyan);
    // The same handler serves the columns that can be typed in; the key it receives tells it the
    // row and the column.
    for (int col = 0; col < SheetCols; ++col)
        if (hasEntryBox(col))
            grdEntry->setEditorHandler(col, [this](const EditorKey &key) { return entryKey(key); });

    Command1 = new QPushButton(QStringLiteral("&Delete"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    cmdSave = new QPushButton(QStringLiteral("&Save/Print"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Enter is the key that moves through the sheet, so no button may become the dialog's default
    // and be clicked by it.
    for (QPushButton *b : {Command1, cmdSave, cmdClose})
        b->setAutoDefault(false);
}

void frmHourlyMonitor::buildLayout()
{
    auto *patient = new QGridLayout;
    const auto add = [&](int row, int col, const QString &label, QWidget *field) {
        patient->addWidget(new QLabel(label, this), row, col);
        patient->addWidget(field, row, col + 1);
    };
    add(0, 0, QStringLiteral("Patient Name:"), txtName);
    add(0, 2, QStringLiteral("Hospital No.:"), txtHospNo);
    add(0, 4, QStringLiteral("Admission No.:"), txtAdmNo);
    add(1, 0, QStringLiteral("Attending Physician:"), txtAttending);
    add(1, 2, QStringLiteral("Room No.:"), txtRoomNo);
    add(1, 4, QStringLiteral("Date:"), dtpDate);
    patient->setColumnStretch(1, 3);

    // The headings stand over the grid's columns, each as wide as the column below it.
    auto *headings = new QGridLayout;
    headings->setSpacing(0);
    // The grid's cells begin inside its frame, so the headings are moved in by the same width.
    headings->setContentsMargins(grdEntry->frameWidth(), 0, 0, 0);
    for (int col = 1; col <= RemarksCol; ++col) {
        // There are 1440 twips to an inch: at 96 dots per inch the 890 of column 1 become 59.33,
        // rounded to 59 pixels.
        headings->setColumnMinimumWidth(col, qRound(ColumnTwips[col] * logicalDpiX() / 1440.0));
        headings->setColumnStretch(col, 0);
    }
    // The grid positions equal the sheet's column numbers: intake covers columns 2 to 9 and output
    // columns 10 to 15, each with its total.
    headings->addWidget(heading(this, QStringLiteral("INTAKE (in cc)")), 0, 2, 1, 8);
    headings->addWidget(heading(this, QStringLiteral("OUTPUT (in cc)")), 0, 10, 1, 6);
    headings->addWidget(heading(this, QStringLiteral("PARENTERALS")), 1, 2, 1, 6);
    headings->addWidget(heading(this, QStringLiteral("MAINLINE              DRIPS")), 2, 2, 1, 6);
    headings->addWidget(heading(this, QStringLiteral("   TIME   LA / LF  RA / RF")), 3, 1, 1, 3);
    for (int col = 4; col <= 7; ++col)
        headings->addWidget(heading(this, QStringLiteral("DRIPS")), 3, col);
    const QStringList lower{QStringLiteral("ORAL /NGT"), QStringLiteral("Total /Hr"), QStringLiteral("Urine"),
                            QStringLiteral("NGT"),       QStringLiteral("Drain"),     QStringLiteral("Drain"),
                            QStringLiteral("Others"),    QStringLiteral("Total /Hr")};
    // Eight headings for columns 8 to 15, each three rows high beside the stacked headings of the
    // parenterals.
    for (int i = 0; i < int(lower.size()); ++i)
        headings->addWidget(heading(this, lower.at(i)), 1, 8 + i, 3, 1);
    headings->addWidget(heading(this, QStringLiteral("Remarks")), 0, RemarksCol, 4, 1);
    // An empty column after the remarks takes up the spare width; otherwise the headings would
    // spread and no longer stand over their columns.
    headings->setColumnStretch(RemarksCol + 1, 1);

    grdEntry->setMinimumHeight(420);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {Command1, cmdSave, cmdClose})
        buttons->addWidget(b);
    auto *all = new QVBoxLayout(this);
    all->addLayout(patient);
    all->addSpacing(6);
    auto *sheet = new QVBoxLayout;
    sheet->setSpacing(0);
    sheet->addLayout(headings);
    sheet->addWidget(grdEntry, 1);
    all->addLayout(sheet, 1);
    all->addLayout(buttons);
    resize(qRound(15400 * logicalDpiX() / 1440.0), 680);
}

void frmHourlyMonitor::connectSignals()
{
    connect(cmdSave, &QPushButton::clicked, this, &frmHourlyMonitor::cmdSave_Click);
    connect(Command1, &QPushButton::clicked, this, &frmHourlyMonitor::Command1_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmHourlyMonitor::cmdClose_Click);
    // The signal is dateChanged, so a change of the time alone does not load the sheet again.
    connect(dtpDate, &QDateTimeEdit::dateChanged, this, &frmHourlyMonitor::dtpDate_Change);
}

void frmHourlyMonitor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    core::centreOnScreen(this);
}

void frmHourlyMonitor::Form_Load()
{
    // The patient's boxes are more than display: loading, saving and deleting read the admission
    // number from txtAdmNo, so it must be filled before openDay.
    txtName->setText(m_pName);
    txtHospNo->setText(m_hospNo);
    txtAdmNo->setText(m_admNo);
    txtRoomNo->setText(m_roomNo);
    txtAttending->setText(m_physician);
    core::GetServerDate();
    {
        // Setting the date would emit dateChanged and load the sheet once here and once more
        // through openDay below.
        const QSignalBlocker quiet(dtpDate);
        dtpDate->setDateTime(core::session().ServerDate);
    }
    openDay();
}

// The order is needed: loading fixes the number of rows, which the colouring and the totals then
// run over, and the totals are summed from the cells just loaded.
void frmHourlyMonitor::openDay()
{
    LoadHourlySheet();
    ColourSheetRows();
    ComputeAllTotals();
}

void frmHourlyMonitor::dtpDate_Change()
{
    // As a slot it must keep exceptions from reaching Qt's event loop; Form_Load calls openDay
    // directly and lets them through to its caller.
    ui::attempt(this, [this] { openDay(); });
}

// Loading and saving both take the moment from here, so the procedure calls get it in the same
// form.
QString frmHourlyMonitor::pickerValue() const
{
    return stationMoment(dtpDate->date(), dtpDate->time());
}

void frmHourlyMonitor::LoadHourlySheet()
{
    // The editor goes before the grid is cleared, so that no box of the previous day is left open
    // over the new one.
    grdEntry->closeEditor();
    grdEntry->Clear();
    grdEntry->setCols(SheetCols);
    // One more than the sheet's rows, as the data starts in grid row 1.
    grdEntry->setRows(SheetRows + 1);
    for (int col = 0; col <= RemarksCol; ++col)
        grdEntry->setColWidth(col, ColumnTwips[col]);
    db::ResultSet rs = hourlySheet(core::connection(), txtAdmNo->text(), pickerValue());
    // Collected first because the grid must know its number of rows before the cells are filled.
    QList<QStringList> rows;
    while (rs.next()) {
        QStringList fields;
        for (int i = 0; i < rs.columnCount(); ++i)
            fields << rs.text(i);
        rows << fields;
    }
    // A day without rows keeps the blank sheet of SheetRows rows prepared above.
    if (rows.isEmpty())
        return;
    grdEntry->setRows(int(rows.size()) + 1);
    // Field i goes to column i + 1, so the first field is the time. Fields past the grid's last
    // column are dropped.
    for (int r = 0; r < rows.size(); ++r)
        for (int i = 0; i < rows.at(r).size() && 1 + i < SheetCols; ++i)
            grdEntry->setTextMatrix(r + 1, 1 + i, rows.at(r).at(i));
}

void frmHourlyMonitor::ColourSheetRows()
{
    for (int col = 1; col < grdEntry->Cols(); ++col)
        grdEntry->setColAlignment(col, col == RemarksCol ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    // Runs over the rows the grid has now, so it has to be repeated whenever a load changes their
    // number.
    for (int row = 1; row < grdEntry->Rows(); ++row)
        for (int col = 1; col < grdEntry->Cols(); ++col)
            grdEntry->setCellBackColor(row, col, bandColour(row - 1));
}

void frmHourlyMonitor::ComputeAllTotals()
{
    for (int row = 1; row < grdEntry->Rows(); ++row)
        ComputeRowTotals(row);
}

// Sums columns 2 to 8 into 9 and 10 to 14 into 15. The results overwrite whatever the load put
// there, so the totals shown follow from the row's own cells.
void frmHourlyMonitor::ComputeRowTotals(int row)
{
    const auto cells = [&](int from, int to) {
        QStringList out;
        for (int col = from; col <= to; ++col)
            out << grdEntry->TextMatrix(row, col);
        return out;
    };
    grdEntry->setTextMatrix(row, IntakeTotalCol, values::decimalSum(cells(2, 8)));
    grdEntry->setTextMatrix(row, OutputTotalCol, values::decimalSum(cells(10, 14)));
}

// Decides on one key press in the open box. Take with a cell swallows the key and moves there,
// Take without a cell swallows it and stays, and an empty reply leaves the key to the box.
EditorReply frmHourlyMonitor::entryKey(const EditorKey &key)
{
    const int lastRow = grdEntry->Rows() - 1;
    // The helper takes the column first, while GridCell holds the row first.
    const auto moveTo = [&](int col, int row) { return EditorReply{EditorAction::Take, GridCell{row, col}}; };
    switch (key.key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // Only Enter writes the box into its cell.
        grdEntry->setTextMatrix(key.row, key.col, grdEntry->editor()->text());
        // Follows the write, since the sums are read from the cells and not from the box.
        ComputeRowTotals(key.row);
        // Enter in the remarks starts the next row at column 2, past the time. In the last row
        // there is nowhere to go, and nextCol gives nothing for the remarks, so the code below
        // reopens the cell.
        if (key.col == RemarksCol && key.row < lastRow)
            return moveTo(2, key.row + 1);
        if (const std::optional<int> next = nextCol(key.col))
            return moveTo(*next, key.row);
        // The sheet's last cell is entered again, its box showing what Enter wrote.
        grdEntry->closeEditor();
        grdEntry->openEditor();
        return {EditorAction::Take, std::nullopt};
    }
    case Qt::Key_Left:
        // The mirror image of nextCol: from the remarks back to 14 and from 10 back to 8, over the
        // totals.
        if (key.col == RemarksCol)
            return moveTo(14, key.row);
        if (key.col == 10)
            return moveTo(8, key.row);
        return moveTo(key.col - 1, key.row);
    case Qt::Key_Right:
        if (const std::optional<int> next = nextCol(key.col))
            return moveTo(*next, key.row);
        return {EditorAction::Take, std::nullopt};
    // Swallowed without a move, so these keys have no effect while a box is open.
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Escape:
        return {EditorAction::Take, std::nullopt};
    default:
        break;
    }
    // The numeric cells take digits, "." and "/" only; editing keys that type nothing pass.
    const QChar typed = key.text.isEmpty() ? QChar() : key.text.at(0);
    // In a numeric cell "7" passes and "a" is taken away. Backspace carries a control character,
    // which is not printable, and so passes as well.
    if (isNumericCell(key.col) && !key.text.isEmpty() && typed.isPrint() && !typed.isDigit() && typed != u'.'
        && typed != u'/')
        return {EditorAction::Take, std::nullopt};
    return {};
}

void frmHourlyMonitor::cmdSave_Click()
{
    ui::attempt(this, [this] {
        // Asked before the rows are gathered; an empty user ends the save with nothing written,
        // shown or printed.
        const QString user = core::validateTransactionUser(this);
        if (user.isEmpty())
            return;
        QList<QStringList> rows;
        // Sends the grid's rows from 1 on, blank ones included, with fourteen cells each in the
        // order of SavedCols. The two totals are not among them and are computed again on loading.
        for (int row = 1; row < grdEntry->Rows(); ++row) {
            QStringList cells;
            for (int col : SavedCols)
                cells << grdEntry->TextMatrix(row, col);
            rows << cells;
        }
        saveHourlySheet(core::connection(), txtAdmNo->text(), dtpDate->date(), pickerValue(), rows, user);
        ui::showMessage(this, QStringLiteral("Successfully saved record."), Notification, ui::Icon::Information);
        // Comes after the save, so a failed save shows no report. It receives the patient's
        // details and the day, not the rows.
        showDocument(QStringLiteral("HourlyMonitoringSheet.rpt"),
                     {txtName->text(), txtRoomNo->text(), txtAttending->text(), txtAdmNo->text(),
                      dtpDate->date().toString(DayText)},
                     QStringLiteral("Hourly Monitoring Sheet"));
    });
}

void frmHourlyMonitor::Command1_Click()
{
    const QString day = dtpDate->date().toString(DayText);
    ui::attempt(this, [&] {
        // The day's column is matched besides the admission; without it the delete would take the
        // admission's sheets of its other days too.
        deleteDocument(this,
                       {QStringLiteral("STATION..tbHourlyMonitoringSheet"), QStringLiteral("IDnum"),
                        QStringLiteral("This will delete saved record for this patient on ") + day
                            + QStringLiteral(". Are you sure to continue?"),
                        QStringLiteral("Record for ") + day + QStringLiteral(" successfully deleted."),
                        QStringLiteral("RESET Hourly Monitoring Sheet"),
                        {{QStringLiteral("\"Date\""), hourlySheetDay(dtpDate->date())}}},
                       txtAdmNo->text());
    });
}

void frmHourlyMonitor::cmdClose_Click()
{
    if (ui::showMessage(this, QStringLiteral("Do you like to leave Hourly Monitoring Sheet entry?"), Confirmation,
                        ui::Icon::Question, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes)
        QDialog::reject();
}

// Escape and the title bar's close button reach QDialog through reject, so they ask the same
// question as "Close". After a No the dialog is still visible, and the close is ignored.
void frmHourlyMonitor::reject()
{
    cmdClose_Click();
}

} // namespace nursing_documents

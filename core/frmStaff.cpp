/*
 * Shows a searchable list of operating-room staff and hands the chosen row to the session as a
 * code and a name. The constructor builds the controls, empties the last selection, puts the
 * shared search text in the box and runs the first query, so the list is filled before the dialog
 * is shown. Each change of the text runs the query again and rebuilds the grid. A double-click or
 * Enter on the grid copies the current row into the session and accepts; Exit rejects and leaves
 * the selection empty.
 */
#include "frmStaff.h"

#include "FlexGrid.h"
#include "KeyFilter.h"
#include "ProcessState.h"
#include "Session.h"
#include "dialog_frame.h"
#include "modGlobals.h"
#include "user_queries.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

namespace core {

namespace {

const int CodeColumn = 1;
const int NameColumn = 2;
// The grid's width as the dialog lays it out; the columns are sized from it before the first showing.
const int GridTwips = 6600;

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

QString frmStaff::SearchKey()
{
    return staffSearchKey();
}

// The constructor reads this text for its first query, so it has to be set before the dialog is
// created; a later call does not change a dialog already built.
void frmStaff::setSearchKey(const QString &text)
{
    staffSearchKey() = text;
}

frmStaff::frmStaff(QWidget *parent) : QDialog(parent)
{
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void frmStaff::createControls()
{
    setObjectName(QStringLiteral("frmStaff"));
    setWindowTitle(QStringLiteral("OR Staff "));
    lblHead = new QLabel(this);
    lblHead->setObjectName(QStringLiteral("lblHead"));
    makeHeading(lblHead);
    lblTitle = new QLabel(QStringLiteral("OR Staff "), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle2 = new QLabel(QStringLiteral("OR Staff  "), this);
    lblTitle2->setObjectName(QStringLiteral("lblTitle2"));
    lblHelp = new QLabel(QStringLiteral("Type the Lastname to Search, Use the Arrow Keys to Select and  then Press "
                                        "<Enter> Press <Esc> Key to change search item"),
                         this);
    lblHelp->setObjectName(QStringLiteral("lblHelp"));
    lblHelp->setWordWrap(true);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    ui::KeyFilter::install(Text1, ui::KeyOption::UpperCase | ui::KeyOption::NoApostrophe);
    MSHFlexGrid1 = new controls::FlexGrid(this);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    // There are 1440 twips to an inch, so at 96 dots per inch the minimum is 6600 * 96 / 1440 =
    // 440 pixels.
    MSHFlexGrid1->setMinimumWidth(GridTwips * MSHFlexGrid1->logicalDpiX() / 1440);
    cmdExit = new QPushButton(QStringLiteral("&Exit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setAutoDefault(false);
}

void frmStaff::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblHead);
    auto *titles = new QHBoxLayout;
    titles->addWidget(lblTitle);
    titles->addStretch();
    titles->addWidget(lblTitle2);
    layout->addLayout(titles);
    layout->addWidget(Text1);
    layout->addWidget(MSHFlexGrid1, 1);
    layout->addWidget(lblHelp);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdExit);
    layout->addLayout(buttons);
    resize(480, 420);
}

void frmStaff::connectSignals()
{
    connect(Text1, &QLineEdit::textChanged, this, &frmStaff::Text1_Change);
    connect(MSHFlexGrid1, &QAbstractItemView::doubleClicked, this, &frmStaff::MSHFlexGrid1_DblClick);
    connect(cmdExit, &QPushButton::clicked, this, &frmStaff::cmdExit_Click);
    // Both filters are needed for moving by keyboard: Down goes from the text box to the grid,
    // Escape goes back.
    Text1->installEventFilter(this);
    MSHFlexGrid1->installEventFilter(this);
}

void frmStaff::loadLookups()
{
    Session &s = session();
    s.SelectedStaffCode.clear();
    s.SelectedStaffName.clear();
    // The headings are laid out here as well as in readList, so the grid has its columns even when
    // the first query throws.
    layOutGrid();
    {
        // With signals on, a non-empty search text would fire Text1_Change and run the query once
        // here and again below.
        const QSignalBlocker quiet(Text1);
        Text1->setText(staffSearchKey());
    }
    readList();
}

void frmStaff::layOutGrid()
{
    MSHFlexGrid1->Clear();
    MSHFlexGrid1->setRows(1);
    MSHFlexGrid1->setCols(3);
    MSHFlexGrid1->setFormatString(QStringLiteral(" |^CODE  #|OR STAFF                            "));
    // 6600 / 13 + 500 is 1007.69, rounded to 1008 twips for the code; the name column then gets
    // 4008.
    const int codeTwips = int(std::lround(GridTwips / 13.0 + 500));
    MSHFlexGrid1->setColWidth(0, 1);
    MSHFlexGrid1->setColWidth(CodeColumn, codeTwips);
    MSHFlexGrid1->setColWidth(NameColumn, codeTwips + 3000);
    MSHFlexGrid1->setColAlignment(CodeColumn, Qt::AlignCenter);
    MSHFlexGrid1->setColAlignment(NameColumn, Qt::AlignLeft | Qt::AlignVCenter);
}

// The query comes before layOutGrid, so one that throws leaves the rows of the previous search in
// place. What the user types goes to the query but is not written back to the shared search key.
void frmStaff::readList()
{
    ui::attempt(this, [&] {
        db::ResultSet staff = operatingRoomStaff(connection(), Text1->text());
        layOutGrid();
        MSHFlexGrid1->fill(staff, CodeColumn, controls::FlexGrid::Headings::Keep);
        // The arrow keys cannot move out of the hidden first column.
        if (MSHFlexGrid1->Rows() > 1)
            MSHFlexGrid1->setCol(CodeColumn);
    });
}

void frmStaff::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnScreen(this);
}

void frmStaff::Text1_Change()
{
    readList();
}

// Row 0 holds the headings, so a pick needs a row from 1 to Rows() - 1. With an empty list the
// dialog still accepts, but both session values stay empty; a caller has to test
// SelectedStaffCode, not the dialog's result.
void frmStaff::MSHFlexGrid1_DblClick()
{
    Session &s = session();
    s.SelectedStaffCode.clear();
    s.SelectedStaffName.clear();
    const int row = MSHFlexGrid1->Row();
    if (row >= 1 && row < MSHFlexGrid1->Rows()) {
        s.SelectedStaffCode = MSHFlexGrid1->TextMatrix(row, CodeColumn);
        s.SelectedStaffName = MSHFlexGrid1->TextMatrix(row, NameColumn);
    }
    accept();
}

void frmStaff::cmdExit_Click()
{
    reject();
}

bool frmStaff::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (watched == Text1) {
        if (isEnter(key)) {
            readList();
            return true;
        }
        if (key == Qt::Key_Down) {
            MSHFlexGrid1->setFocus();
            return true;
        }
    } else if (watched == MSHFlexGrid1) {
        if (isEnter(key)) {
            MSHFlexGrid1_DblClick();
            return true;
        }
        // Consumed here, or QDialog would take Escape as a reject. In the text box the key is
        // passed on, so a second Escape closes the dialog.
        if (key == Qt::Key_Escape) {
            Text1->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace core

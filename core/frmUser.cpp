/*
 * Searches the users of the current station and hands the one double-clicked to the session.
 * Nothing is queried at opening: the constructor empties both boxes and the session's selection,
 * and the first search waits for the button or for Enter in the ID box. A search refills the grid
 * and enables it when users were found. Double-clicking a user's row stores the code and name and
 * accepts, while Close rejects and leaves the selection empty.
 */
#include "frmUser.h"

#include "FlexGrid.h"
#include "KeyFilter.h"
#include "Session.h"
#include "dialog_frame.h"
#include "modGlobals.h"
#include "user_grid.h"
#include "user_queries.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace core {

namespace {
const int CodeColumn = 1;
const int NameColumn = 2;
} // namespace

frmUser::frmUser(QWidget *parent) : QDialog(parent)
{
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void frmUser::createControls()
{
    setObjectName(QStringLiteral("frmUser"));
    setWindowTitle(QStringLiteral("List Of Users"));
    lblTitle = new QLabel(QStringLiteral("List Of Users"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    makeHeading(lblTitle);
    txtEmployeeID = new QLineEdit(this);
    txtEmployeeID->setObjectName(QStringLiteral("txtEmployeeID"));
    ui::KeyFilter::install(txtEmployeeID, ui::KeyOption::NoApostrophe);
    txtEmployee = new QLineEdit(this);
    txtEmployee->setObjectName(QStringLiteral("txtEmployee"));
    ui::KeyFilter::install(txtEmployee, ui::KeyOption::NoApostrophe);
    cmdSearch = new QPushButton(QStringLiteral("&Search"), this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setAutoDefault(false);
    fmeUsers = new QGroupBox(this);
    fmeUsers->setObjectName(QStringLiteral("fmeUsers"));
    grdUsers = new controls::FlexGrid(fmeUsers);
    grdUsers->setObjectName(QStringLiteral("grdUsers"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);
}

void frmUser::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    auto *search = new QFormLayout;
    auto *idRow = new QHBoxLayout;
    idRow->addWidget(txtEmployeeID, 1);
    idRow->addWidget(cmdSearch);
    search->addRow(QStringLiteral("Employee ID:"), idRow);
    search->addRow(QStringLiteral("Name:"), txtEmployee);
    layout->addLayout(search);
    auto *usersLayout = new QVBoxLayout(fmeUsers);
    usersLayout->addWidget(grdUsers);
    layout->addWidget(fmeUsers, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    resize(460, 380);
}

void frmUser::connectSignals()
{
    connect(cmdSearch, &QPushButton::clicked, this, &frmUser::cmdSearch_Click);
    connect(grdUsers, &QAbstractItemView::doubleClicked, this, &frmUser::grdUsers_DblClick);
    connect(cmdClose, &QPushButton::clicked, this, &frmUser::cmdClose_Click);
    // The name box gets no filter: its text is not part of the search, and it is filled from the
    // picked row.
    txtEmployeeID->installEventFilter(this);
}

// The selection is emptied at construction, so closing without a pick cannot hand the caller a
// user chosen in an earlier dialog.
void frmUser::loadLookups()
{
    txtEmployeeID->clear();
    txtEmployee->clear();
    Session &s = session();
    s.SelectedUserCode.clear();
    s.SelectedUserName.clear();
}

void frmUser::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnScreen(this);
}

// The query runs before the grid is touched, so when it throws the user sees the error and keeps
// the rows of the last search.
void frmUser::cmdSearch_Click()
{
    db::ResultSet users;
    try {
        users = nurseUsers(connection(), session().StationCode.trimmed(), txtEmployeeID->text());
    } catch (const std::exception &e) {
        ShowErrorMessage(e, this);
        return;
    }
    grdUsers->Clear();
    // One row is left for the headings; users start at row 1, which is why the checks below
    // compare with 1.
    grdUsers->setRows(1);
    const bool found = fillUserGrid(*grdUsers, users);
    fmeUsers->setVisible(true);
    // The grid is a child of this group and cannot be used while the group is disabled, so both
    // are switched together. An empty result stays visible but takes no clicks.
    fmeUsers->setEnabled(found);
    grdUsers->setVisible(true);
    grdUsers->setEnabled(found);
    // A disabled widget cannot take the focus, so after an empty search it stays where it was.
    if (found)
        grdUsers->setFocus();
}

// A heading row or a row past the end is ignored and the dialog stays open, so an accepted dialog
// means a row of the list was picked.
void frmUser::grdUsers_DblClick()
{
    const int row = grdUsers->Row();
    if (row < 1 || row >= grdUsers->Rows())
        return;
    Session &s = session();
    s.SelectedUserCode = grdUsers->TextMatrix(row, CodeColumn);
    s.SelectedUserName = grdUsers->TextMatrix(row, NameColumn);
    txtEmployeeID->setText(s.SelectedUserCode);
    txtEmployee->setText(s.SelectedUserName);
    accept();
}

void frmUser::cmdClose_Click()
{
    reject();
}

// Enter is consumed after the search, so it does not also reach the dialog's own handling of that
// key.
bool frmUser::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtEmployeeID && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdSearch_Click();
            return true;
        }
        if (key == Qt::Key_Down) {
            // The row count is tested first because row 1 exists only when there is more than the
            // heading row. An empty code there means there is nothing to choose, and the focus
            // stays in the ID box.
            if (grdUsers->Rows() > 1 && !grdUsers->TextMatrix(1, CodeColumn).isEmpty())
                grdUsers->setFocus();
            // Down is consumed whether or not the focus moved.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace core

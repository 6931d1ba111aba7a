/*
 * Lists the revoked requests of the session's station in a grid and lets a validated user
 * acknowledge one. Opening, refreshing and acknowledging end in the same pair of calls:
 * FormatRevokedGrid empties and shapes the grid, then LoadRevokedList queries, fills it and
 * colours the acknowledged rows. Hidden columns carry the request number and the status that the
 * code works with. An acknowledgement passes the selection check, the status check and the user
 * validation before the database is changed.
 */
#include "frmRevokedRequests.h"

#include "ErrorBox.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "Session.h"
#include "dialog_frame.h"
#include "frmTransaction_UserValidation.h"
#include "revoked_queries.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

namespace {

const QString Notification = QStringLiteral("Notification");
// These grid positions are shared with the heading string and the width table; a column moved in
// one place must move in the others.
constexpr int RequestNumCol = 1;
constexpr int StatusCol = 13;
constexpr int GridCols = 15;

} // namespace

frmRevokedRequests::frmRevokedRequests(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmRevokedRequests"));
    setWindowTitle(QStringLiteral("Revoked Requests Monitoring"));
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

// Used for both the grid rows and the legend's swatch, so the two cannot differ.
QColor frmRevokedRequests::acknowledgedColour()
{
    return {128, 255, 128};
}

void frmRevokedRequests::createControls()
{
    fraRevoked = new QGroupBox(QStringLiteral("List of Revoked Requests"), this);
    fraRevoked->setObjectName(QStringLiteral("fraRevoked"));
    grdRevoked = new controls::FlexGrid(fraRevoked);
    grdRevoked->setObjectName(QStringLiteral("grdRevoked"));
    grdRevoked->setSelectionBehavior(QAbstractItemView::SelectRows);
    lblNote = new QLabel(this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);
    lblLegend = new QLabel(QStringLiteral("Legend:"), this);
    lblLegend->setObjectName(QStringLiteral("lblLegend"));
    picAcknowledged = new QLabel(this);
    picAcknowledged->setObjectName(QStringLiteral("picAcknowledged"));
    picAcknowledged->setFixedSize(24, 14);
    // Without this the label would not paint the palette's window colour, and the swatch would
    // stay blank.
    picAcknowledged->setAutoFillBackground(true);
    QPalette swatch = picAcknowledged->palette();
    swatch.setColor(QPalette::Window, acknowledgedColour());
    picAcknowledged->setPalette(swatch);
    picAcknowledged->setFrameShape(QFrame::Box);
    lblAcknowledged = new QLabel(QStringLiteral("Acknowledged"), this);
    lblAcknowledged->setObjectName(QStringLiteral("lblAcknowledged"));
    cmdAcknowledge = new QPushButton(QStringLiteral("&Acknowledge"), this);
    cmdAcknowledge->setObjectName(QStringLiteral("cmdAcknowledge"));
    cmdRefresh = new QPushButton(QStringLiteral("&Refresh"), this);
    cmdRefresh->setObjectName(QStringLiteral("cmdRefresh"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
}

void frmRevokedRequests::buildLayout()
{
    auto *frame = new QVBoxLayout(fraRevoked);
    frame->addWidget(grdRevoked);
    auto *legend = new QHBoxLayout;
    legend->addWidget(lblLegend);
    legend->addWidget(picAcknowledged);
    legend->addWidget(lblAcknowledged);
    legend->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(lblNote, 1);
    buttons->addWidget(cmdAcknowledge);
    buttons->addWidget(cmdRefresh);
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraRevoked, 1);
    layout->addLayout(legend);
    layout->addLayout(buttons);
    setFixedSize(1100, 520);
    // Centring follows the fixed size because the position depends on it.
    core::centreOnScreen(this);
}

void frmRevokedRequests::connectSignals()
{
    connect(cmdAcknowledge, &QPushButton::clicked, this, &frmRevokedRequests::cmdAcknowledge_Click);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmRevokedRequests::cmdRefresh_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmRevokedRequests::cmdClose_Click);
}

void frmRevokedRequests::loadLookups()
{
    lblNote->setText(core::session().SystemSettings.NurseNotifyRevokedNote());
    FormatRevokedGrid();
    LoadRevokedList();
}

void frmRevokedRequests::FormatRevokedGrid()
{
    grdRevoked->Clear();
    // Row 0 takes the headings and row 1 stays blank, so an empty or failed query shows an empty
    // list instead of the old rows.
    grdRevoked->setRows(2);
    // Each heading over its own column; column 1, the request number, and column 13, the status, are
    // hidden and carry none.
    grdRevoked->setFormatString(QStringLiteral("  |  |<Last Name|<First Name|<Middle Name|<Exam Name (Code)|<Date/Time Revoked"
                                               "|<Revoked By |<Remarks     |<Adm. No.  |<Date/Time Acknowledged "
                                               "|<Acknowledged By  "));
    // The heading string covers columns 0 to 11 only, so the count is set here to take in the
    // status column, 13.
    grdRevoked->setCols(GridCols);
    const int widths[GridCols] = {0, 0, 2000, 1500, 1500, 1000, 3000, 1800, 2500, 2500, 1000, 2500, 2000, 0, 2000};
    for (int col = 0; col < GridCols; ++col)
        grdRevoked->setColWidth(col, widths[col]);
}

void frmRevokedRequests::LoadRevokedList()
{
    // If the query throws, the filling and colouring are skipped and the grid keeps the blank
    // shape it was given before.
    ui::attempt(this, [this] {
        db::ResultSet rows = revokedRequestList(core::connection(), core::session().StationCode);
        if (rows.rowCount() > 0)
            grdRevoked->fill(rows, 1, controls::FlexGrid::Headings::Keep);
        // Sets the count again after the fill, because the colouring below reads column 13.
        grdRevoked->setCols(GridCols);
        MarkAcknowledgedRows();
    });
}

void frmRevokedRequests::MarkAcknowledgedRows()
{
    // Starts at 1 to pass over the headings. A row whose status is exactly "A" is painted across
    // all its cells, hidden ones included; other rows keep their colour.
    for (int row = 1; row < grdRevoked->Rows(); ++row) {
        if (grdRevoked->TextMatrix(row, StatusCol) != QLatin1String("A"))
            continue;
        for (int col = 0; col < grdRevoked->Cols(); ++col)
            grdRevoked->setCellBackColor(row, col, acknowledgedColour());
    }
}

void frmRevokedRequests::cmdAcknowledge_Click()
{
    const int row = grdRevoked->Row();
    const QString requestNum = grdRevoked->TextMatrix(row, RequestNumCol).trimmed();
    // Row 0 is the heading row, and an empty number means the blank row of an empty list.
    if (row == 0 || requestNum.isEmpty()) {
        ui::showMessage(this, QStringLiteral("Please select revoked request to acknowledge."), Notification,
                        ui::Icon::Information);
        return;
    }
    const QString previously = QStringLiteral("This revoked request was previously acknowledged.");
    // This looks at the list as last loaded, which may be out of date; the count of changed rows
    // from the database decides below.
    if (grdRevoked->TextMatrix(row, StatusCol) == QLatin1String("A")) {
        ui::showMessage(this, previously, Notification, ui::Icon::Information);
        return;
    }
    core::Session &s = core::session();
    // Cleared first so that a user validated earlier for something else is not taken as the one
    // acknowledging this request.
    s.ValidatedUserID.clear();
    {
        // The inner block destroys the validation dialog before the database is touched.
        core::frmTransaction_UserValidation validation(this);
        ui::execModal(validation);
    }
    // An empty ID means nobody was validated: the request stays as it is and no message follows.
    if (s.ValidatedUserID.isEmpty())
        return;
    int changed = 0;
    // On a failure the method ends here, without a success message or a reload, and the list stays
    // as it was.
    if (!ui::attempt(this, [&] {
            changed = acknowledgeRevokedRequest(core::connection(), s.StationCode, requestNum.toLongLong(), s.ValidatedUserID);
        }))
        return;
    // Nothing changed: another workstation acknowledged it meanwhile; the reload shows it.
    ui::showMessage(this, changed > 0 ? QStringLiteral("You have successfully acknowledged the revoked request.") : previously,
                    Notification, ui::Icon::Information);
    FormatRevokedGrid();
    LoadRevokedList();
}

void frmRevokedRequests::cmdRefresh_Click()
{
    // The order matters: formatting after loading would clear the rows just read.
    FormatRevokedGrid();
    LoadRevokedList();
}

void frmRevokedRequests::cmdClose_Click()
{
    // Nothing needs saving on the way out, as each acknowledgement went to the database when it
    // was made.
    reject();
}

} // namespace shell

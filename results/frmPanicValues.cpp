/*
 * Lists the abnormal laboratory results of the session's station in a grid and opens the current
 * row in the laboratory viewer. The grid is the only store: the opening code reads its values back
 * from the cells, so the column order set while loading has to match the columns read later.
 * Viewing by the button reloads the list afterwards, while a double-click opens the result and
 * leaves the list as it is.
 */
#include "frmPanicValues.h"

#include "Connection.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "LabViewerSource.h"
#include "ProcessState.h"
#include "Session.h"
#include "clsLabViewer.h"
#include "modGlobals.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace results {

namespace {

// One width per grid column. Columns 0 and 12 get width 0: the row-number column, and the request
// number that openCurrentResult needs but the user is not shown.
const int widths[13] = {0, 1200, 1000, 1200, 1200, 1200, 1000, 2000, 1500, 1000, 800, 1600, 0};

// The member is the viewer's to offer: one without it is shown all the same.
void SetERPanicValuePrint(components::clsLabViewer &viewer)
{
    // An exception here is dropped so that openCurrentResult still goes on to Show_Results.
    try {
        if (core::ObjectHasProperty(&viewer, QStringLiteral("ERPanicValuePrint")))
            viewer.setProperty("ERPanicValuePrint", true);
    } catch (...) {
    }
}

} // namespace

// The list is read during construction, after the grid exists, so a load error is met before the
// dialog is on screen.
frmPanicValues::frmPanicValues(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPanicValues"));
    setWindowTitle(QStringLiteral("Laboratory Results with Panic Values"));
    createControls();
    buildLayout();
    connectSignals();
    loadAndShade();
}

void frmPanicValues::createControls()
{
    mshPx = new controls::FlexGrid(this);
    mshPx->setObjectName(QStringLiteral("mshPx"));
    cmdViewResult = new QPushButton(QStringLiteral("&View Result"), this);
    cmdViewResult->setObjectName(QStringLiteral("cmdViewResult"));
    cmdViewResult->setEnabled(false);
    cmdRefresh = new QPushButton(QStringLiteral("&Refresh"), this);
    cmdRefresh->setObjectName(QStringLiteral("cmdRefresh"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
}

void frmPanicValues::buildLayout()
{
    auto *frame = new QGroupBox(this);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(mshPx);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdViewResult);
    buttons->addWidget(cmdRefresh);
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);
    setFixedSize(1000, 420);
}

void frmPanicValues::connectSignals()
{
    connect(mshPx, &QAbstractItemView::clicked, this, &frmPanicValues::mshPx_Click);
    connect(mshPx, &QAbstractItemView::doubleClicked, this, &frmPanicValues::mshPx_DblClick);
    connect(cmdViewResult, &QPushButton::clicked, this, &frmPanicValues::cmdViewResult_Click);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmPanicValues::cmdRefresh_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

// Field i of a record goes to grid column i + 1, so the first field, the hospital number, lands in
// column 1 and the twelfth in column 12, which has no heading. A result set with fewer columns
// gives empty cells.
void frmPanicValues::LoadPanicValues()
{
    mshPx->Clear();
    mshPx->setFormatString(QStringLiteral("<# |<Hospital No. |<Adm. No. |<Lastname |<Firstname |<Middlename |<Ref. No.|"
                                          "<Exam    |<Panic Value    |<Result |<Unit |<Result Date"));
    mshPx->setCols(13);
    mshPx->setRows(2);
    for (int col = 0; col < 13; ++col)
        mshPx->setColWidth(col, widths[col]);
    db::ResultSet rows = core::connection().call(QStringLiteral("Station..GetLBAbnormalResult"), {core::session().StationCode});
    QList<QStringList> records;
    while (rows.next()) {
        QStringList record;
        for (int i = 0; i < 12; ++i)
            record.append(i < rows.columnCount() ? rows.text(i) : QString());
        records.append(record);
    }
    // With no records the grid keeps its heading and one blank row, which currentRowOpens turns
    // down.
    if (records.isEmpty())
        return;
    // One more row than records, for the heading: 3 records give 4 rows, with the data in rows 1
    // to 3.
    mshPx->setRows(int(records.size()) + 1);
    for (int r = 0; r < records.size(); ++r)
        for (int c = 0; c < 12; ++c)
            mshPx->setTextMatrix(r + 1, c + 1, records.at(r).at(c));
}

// Odd rows are white and even ones light blue; column 9, the result itself, is bold red.
void frmPanicValues::ColorPanicRows()
{
    const QColor lightBlue(197, 226, 254);
    for (int row = 1; row < mshPx->Rows(); ++row) {
        for (int col = 1; col < mshPx->Cols(); ++col)
            mshPx->setCellBackColor(row, col, row % 2 ? QColor(Qt::white) : lightBlue);
        mshPx->setCellFontBold(row, 9, true);
        mshPx->setCellForeColor(row, 9, QColor(255, 0, 0));
    }
}

void frmPanicValues::loadAndShade()
{
    ui::attempt(this, [this] {
        LoadPanicValues();
        ColorPanicRows();
    });
}

// Row 0 is the heading. A row opens only with both a request number (column 12) and a reference
// number (column 6), since the viewer is given both.
bool frmPanicValues::currentRowOpens() const
{
    const int row = mshPx->Row();
    return row > 0 && !mshPx->TextMatrix(row, 12).trimmed().isEmpty() && !mshPx->TextMatrix(row, 6).trimmed().isEmpty();
}

void frmPanicValues::mshPx_Click()
{
    if (currentRowOpens())
        cmdViewResult->setEnabled(true);
}

void frmPanicValues::mshPx_DblClick()
{
    openCurrentResult();
}

// Tests the row itself, because a double-click arrives here without passing through the View
// button.
void frmPanicValues::openCurrentResult()
{
    if (!currentRowOpens())
        return;
    const int row = mshPx->Row();
    ui::attempt(this, [&] {
        // The viewer is owned by this block and destroyed when it ends, so its values are set
        // first and Show_Results is the last call on it.
        const std::unique_ptr<components::clsLabViewer> viewer = newLabViewer();
        const core::Session &s = core::session();
        viewer->CSNumber = mshPx->TextMatrix(row, 6);
        viewer->RequestNum = mshPx->TextMatrix(row, 12);
        viewer->AutoPrint = true;
        viewer->ViewMode = 0;
        viewer->sqlconnection = &core::connection();
        viewer->HospitalNumber = mshPx->TextMatrix(row, 1).trimmed();
        viewer->IDNumber = mshPx->TextMatrix(row, 2).trimmed();
        viewer->UserID = s.CurrentUser.EmployeeCode;
        viewer->StationID = QStringLiteral("ER");
        SetERPanicValuePrint(*viewer);
        viewer->Show_Results();
    });
}

void frmPanicValues::cmdViewResult_Click()
{
    // Disabled before the viewer opens; the refresh afterwards rebuilds the rows, so a row must be
    // clicked again to enable it.
    cmdViewResult->setEnabled(false);
    openCurrentResult();
    cmdRefresh_Click();
}

void frmPanicValues::cmdRefresh_Click()
{
    cmdRefresh->setEnabled(false);
    loadAndShade();
    cmdRefresh->setEnabled(true);
    cmdViewResult->setEnabled(false);
}

} // namespace results

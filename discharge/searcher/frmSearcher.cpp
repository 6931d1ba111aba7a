/*
 * Shows a searchable list of descriptions and codes and keeps the row the user picks. The caller
 * sets the loader and criteria, calls Form_Load to run the first query, shows the dialog modally
 * and then reads the validity flag, code and description. Each load refills the grid and makes its
 * first record current, and moving through the grid copies the current description into the search
 * box. Enter in the box loads again with the text it then holds, while Enter in the grid, a double
 * click or the select button takes the row.
 */
#include "frmSearcher.h"

#include "ErrorBox.h"
#include "FlexGrid.h"
#include "KeyFilter.h"
#include "Session.h"

#include <QFont>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace discharge {

namespace {
// Column 0 is the grid's narrow leading column and gets no text; the records start at column 1.
constexpr int ColDescription = 1;
constexpr int ColCode = 2;
} // namespace

frmSearcher::frmSearcher(QWidget *parent) : QDialog(parent)
{
    createControls();
    buildLayout();
    connectSignals();
}

void frmSearcher::createControls()
{
    setObjectName(QStringLiteral("frmSearcher"));
    setWindowTitle(QStringLiteral("Form1"));
    setModal(true);
    setSizeGripEnabled(true);
    lblTitle = new QLabel(QStringLiteral("Products "), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont big = lblTitle->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    lblTitle->setFont(big);
    lblSTitle = new QLabel(QStringLiteral("Products"), this);
    lblSTitle->setObjectName(QStringLiteral("lblSTitle"));
    lblHospital = new QLabel(QStringLiteral("#Hospital#"), this);
    lblHospital->setObjectName(QStringLiteral("lblHospital"));
    txtSearchStr = new QLineEdit(this);
    txtSearchStr->setObjectName(QStringLiteral("txtSearchStr"));
    ui::KeyFilter::install(txtSearchStr, ui::KeyOption::UpperCase);
    // The box and the grid both send their events through eventFilter, which gives them their
    // special keys.
    txtSearchStr->installEventFilter(this);
    fraDispWinFrame = new QGroupBox(QStringLiteral("Records List"), this);
    fraDispWinFrame->setObjectName(QStringLiteral("fraDispWinFrame"));
    grdDispWindow = new controls::FlexGrid(fraDispWinFrame);
    grdDispWindow->setObjectName(QStringLiteral("grdDispWindow"));
    grdDispWindow->installEventFilter(this);
    grdDispWindow->setCols(3);
    grdDispWindow->setRows(2);
    cmdSelect = new QPushButton(QStringLiteral("SELECT"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in the search box
    // would then also press one of them. With this off on both buttons, Enter there just runs the
    // search.
    cmdSelect->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("CANCEL"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
}

void frmSearcher::buildLayout()
{
    auto *band = new QVBoxLayout;
    band->addWidget(lblTitle);
    band->addWidget(lblSTitle);
    auto *top = new QHBoxLayout;
    top->addLayout(band, 1);
    top->addWidget(lblHospital);
    auto *list = new QVBoxLayout(fraDispWinFrame);
    list->addWidget(grdDispWindow);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(txtSearchStr);
    layout->addWidget(fraDispWinFrame, 1);
    layout->addLayout(buttons);
    resize(520, 420);
}

void frmSearcher::connectSignals()
{
    connect(cmdSelect, &QPushButton::clicked, this, &frmSearcher::cmdSelect_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSearcher::cmdCancel_Click);
    // The loader may throw, and here it runs from a signal with no caller to catch it, so the
    // reload goes through ui::attempt. Form_Load leaves its errors to its caller instead.
    connect(txtSearchStr, &QLineEdit::returnPressed, this, [this] {
        ui::attempt(this, [this] { fill(txtSearchStr->text()); });
    });
    connect(grdDispWindow, &controls::FlexGrid::enterCell, this, &frmSearcher::grdDispWindow_EnterCell);
    connect(grdDispWindow, &QAbstractItemView::doubleClicked, this, [this] {
        if (cmdSelect->isEnabled())
            cmdSelect_Click();
    });
}

void frmSearcher::setSearchCaption(const QString &caption)
{
    setWindowTitle(caption);
    lblTitle->setText(caption);
    lblSTitle->setText(caption);
}

void frmSearcher::Form_Load()
{
    // Clears an earlier choice before anything can fail, so a dialog that is loaded again does not
    // report the old one as valid.
    m_valid = false;
    fill(m_criteria);
    lblHospital->setText(core::session().CurrentPatient.HospNum);
    grdDispWindow->setColWidth(0, 200);
    grdDispWindow->setColWidth(ColDescription, 4150);
    grdDispWindow->setColWidth(ColCode, 2000);
}

void frmSearcher::fill(const QString &searchText)
{
    // Without a loader the list is simply empty.
    const QList<QStringList> rows = m_loader ? m_loader(searchText) : QList<QStringList>();
    controls::FlexGrid &g = *grdDispWindow;
    g.Clear();
    // One row more than the records, for the headings: three records give four grid rows, and
    // record 0 sits in row 1.
    g.setRows(rows.size() + 1);
    g.setTextMatrix(0, ColDescription, QStringLiteral("Description"));
    g.setTextMatrix(0, ColCode, QStringLiteral("Code"));
    for (int r = 0; r < rows.size(); ++r) {
        // value() yields an empty string for a column the record lacks, where indexing would be
        // out of range.
        g.setTextMatrix(r + 1, ColDescription, rows[r].value(0));
        g.setTextMatrix(r + 1, ColCode, rows[r].value(1));
    }
    QFont bold = g.font();
    bold.setBold(true);
    g.horizontalHeader()->setFont(bold);
    // This enabled state is also what the double click and the Enter key test, so an empty list
    // cannot be chosen from by any route.
    cmdSelect->setEnabled(!rows.isEmpty());
    // The handler is called directly, so the first description reaches the search box whether or
    // not the grid signals the move. With no records the typed text stays, ready to be corrected.
    if (!rows.isEmpty()) {
        g.setRow(1);
        g.setCol(ColDescription);
        grdDispWindow_EnterCell();
    }
}

void frmSearcher::grdDispWindow_EnterCell()
{
    const int row = grdDispWindow->Row();
    // Row 0 holds the headings, and a row past the end can be current while the grid is being
    // refilled.
    if (row < 1 || row >= grdDispWindow->Rows())
        return;
    // This overwrites what the user typed; selecting it all lets the next keystroke start a new
    // search text.
    txtSearchStr->setText(grdDispWindow->TextMatrix(row, ColDescription));
    txtSearchStr->selectAll();
}

void frmSearcher::cmdSelect_Click()
{
    const int row = grdDispWindow->Row();
    if (!cmdSelect->isEnabled() || row < 1 || row >= grdDispWindow->Rows())
        return;
    // The values are copied out before the dialog closes, so the caller's result does not depend
    // on the grid afterwards.
    m_code = grdDispWindow->TextMatrix(row, ColCode);
    m_description = grdDispWindow->TextMatrix(row, ColDescription);
    m_valid = true;
    accept();
}

void frmSearcher::cmdCancel_Click()
{
    m_valid = false;
    reject();
}

void frmSearcher::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    txtSearchStr->setFocus();
    txtSearchStr->selectAll();
}

// Esc is not one of the list's keys: only "CANCEL" and the close box leave without a choice.
void frmSearcher::keyPressEvent(QKeyEvent *event)
{
    // QDialog's own handler would turn Escape into a reject, so the key is consumed before
    // reaching it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool frmSearcher::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtSearchStr && event->type() == QEvent::FocusIn) {
        // A mouse click places the cursor after the focus event and would undo a selection made
        // now, so it waits for the next turn of the event loop. Naming the box as context drops
        // the call if the box is destroyed first.
        QTimer::singleShot(0, txtSearchStr, [box = txtSearchStr] { box->selectAll(); });
    } else if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (watched == txtSearchStr && key->key() == Qt::Key_Down) {
            if (grdDispWindow->Rows() > 1) {
                // Down enters the list at the topmost visible row; the minimum of 1 keeps it off
                // the headings when the top row is reported as 0.
                grdDispWindow->setRow(qMax(1, grdDispWindow->TopRow()));
                grdDispWindow->setFocus();
            }
            return true;
        }
        // Enter is consumed even when nothing can be chosen, so it goes no further than the grid.
        if (watched == grdDispWindow && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            if (cmdSelect->isEnabled())
                cmdSelect_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace discharge

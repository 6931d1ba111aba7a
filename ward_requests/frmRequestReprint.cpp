/*
 * Lists an admission's saved requests for one revenue and prints a duplicate form of the one
 * chosen. openFor lays out both grids and fills the upper one; a click there loads that save's
 * items into the lower grid and notes its key in m_shownKey. Reprint asks for a valid user and
 * prints by that key, not by the row selected above. The revenue must be set before openFor,
 * because column widths and queries depend on it.
 */
#include "frmRequestReprint.h"

#include "ErrorBox.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "Session.h"
#include "TransactionUserValidation.h"
#include "WardRequestForm.h"
#include "request_reprint_queries.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace ward_requests {

namespace {

// Lies one past the four columns that layOutTransactions sets up (0 to 3): it comes with the
// filled rows, and loadTransactions hides it by width 0.
constexpr int KeyColumn = 4;
constexpr int FrequencyColumn = 3;

} // namespace

frmRequestReprint::frmRequestReprint(QWidget *parent) : QDialog(parent)
{
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void frmRequestReprint::createControls()
{
    setObjectName(QStringLiteral("frmRequestReprint"));
    setWindowTitle(QStringLiteral("REQUEST FORM REPRINTING"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    mshPerTransaction = new controls::FlexGrid(this);
    mshPerTransaction->setObjectName(QStringLiteral("mshPerTransaction"));
    mshDetailed = new controls::FlexGrid(this);
    mshDetailed->setObjectName(QStringLiteral("mshDetailed"));
    cmdPrint = new QPushButton(QStringLiteral("&Reprint"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    for (QPushButton *button : {cmdPrint, cmdClose})
        button->setAutoDefault(false);
}

void frmRequestReprint::buildLayout()
{
    auto *transactions = new QGroupBox(QStringLiteral("List of Requests (per transaction)"), this);
    (new QVBoxLayout(transactions))->addWidget(mshPerTransaction);
    auto *detailed = new QGroupBox(QStringLiteral("Detailed list"), this);
    (new QVBoxLayout(detailed))->addWidget(mshDetailed);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdClose);
    auto *outer = new QVBoxLayout(this);
    // Equal stretch factors let both lists share any extra height evenly.
    outer->addWidget(transactions, 1);
    outer->addWidget(detailed, 1);
    outer->addLayout(buttons);
    resize(760, 560);
}

void frmRequestReprint::connectSignals()
{
    connect(mshPerTransaction, &controls::FlexGrid::clicked, this, [this] { mshPerTransaction_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
}

void frmRequestReprint::loadLookups()
{
}

void frmRequestReprint::openFor(const WardRequestContext &context)
{
    m_context = context;
    // Layout comes before loading, since laying out clears the grid and would wipe rows already
    // filled in.
    layOutTransactions();
    layOutItems();
    loadTransactions();
}

void frmRequestReprint::layOutTransactions()
{
    controls::FlexGrid &list = *mshPerTransaction;
    list.Clear();
    list.setFormatString(QStringLiteral("<# |<Date/Time Requested |<Requesting Nurse    |<No. of Items  "));
    list.setCols(4);
    // One heading row and one blank line, which is what the user sees when the admission has no
    // requests.
    list.setRows(2);
    const int widths[] = {0, 4000, 4000, 1200};
    for (int col = 0; col < 4; ++col)
        list.setColWidth(col, widths[col]);
}

void frmRequestReprint::layOutItems()
{
    controls::FlexGrid &list = *mshDetailed;
    list.Clear();
    list.setFormatString(QStringLiteral("<# |<Code |<Description    |<Frequency   |<Quantity  |<Remarks"));
    list.setCols(6);
    list.setRows(2);
    const int widths[] = {0, 1000, 5000, 1300, 1500, 2000};
    for (int col = 0; col < 6; ++col)
        list.setColWidth(col, widths[col]);
    // Frequency is shown for pharmacy only; the column stays in place at width 0, so the column
    // numbers are the same for both revenues.
    if (m_revenue != u"PH")
        list.setColWidth(FrequencyColumn, 0);
    // The emptied list belongs to no save, so the key goes with it and a later print cannot pick
    // up the former one.
    m_shownKey.clear();
}

void frmRequestReprint::loadTransactions()
{
    // A failed read leaves the list as it stood; the user may close the screen or try a reprint.
    ui::attempt(this, [this] {
        db::ResultSet rows = requestTransactions(core::connection(), m_revenue, m_context.idNum());
        if (rows.rowCount() == 0)
            return;
        mshPerTransaction->fill(rows, 1);
        mshPerTransaction->setColWidth(KeyColumn, 0);
    });
}

void frmRequestReprint::mshPerTransaction_Click()
{
    const QString key = mshPerTransaction->TextMatrix(mshPerTransaction->Row(), KeyColumn);
    try {
        // Queried before the lists are touched: if this throws, the former items and their key
        // stay together.
        db::ResultSet rows = requestTransactionItems(core::connection(), m_revenue, m_context.idNum(), key);
        // The list shows the clicked save's items, none when it has none, never another save's.
        layOutItems();
        if (rows.rowCount() == 0)
            return;
        mshDetailed->fill(rows, 1);
        if (m_revenue != u"PH")
            mshDetailed->setColWidth(FrequencyColumn, 0);
        // Set last, once the items are in the grid, so the key names a save only while its lines
        // are shown.
        m_shownKey = key;
    } catch (const std::exception &) {
        // A failing read of the items changes nothing on the screen.
    }
}

void frmRequestReprint::cmdPrint_Click()
{
    // Row 0 is the heading, so a current row below 1 is read as row 1. With nothing loaded, the
    // Code cell (1, 1) is blank and the message appears; a clicked save without items is refused
    // the same way.
    if (mshDetailed->TextMatrix(mshDetailed->Row() < 1 ? 1 : mshDetailed->Row(), 1).isEmpty()) {
        ui::showMessage(this, QStringLiteral("Please select request transaction to reprint."), QStringLiteral("Notification"),
                        ui::Icon::Information);
        return;
    }
    // An empty result means no user was validated, so nothing is printed.
    if (core::validateTransactionUser(this).isEmpty())
        return;
    // Passing m_shownKey makes the duplicate match the items on screen, even if a later click
    // failed to load its own.
    PrintRequestForm(this, m_context, m_revenue,
                     m_revenue == u"PH" ? QStringLiteral("PHARMACY REQUEST FORM") : QStringLiteral("CENTRAL SUPPLIES REQUEST FORM"),
                     FormCopy::Duplicate, m_shownKey);
    // Reads only the upper list again; the items shown and their key are left as they are.
    loadTransactions();
}

} // namespace ward_requests

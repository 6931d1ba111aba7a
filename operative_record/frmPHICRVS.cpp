/*
 * Searches the RVS procedures by code or description and keeps the row the user selects as the
 * dialog's choice. The first search runs once, either from SetKey or when the dialog is first
 * shown, and later ones come from the search button or Enter. Each search resets the grid and then
 * fills it from m_searchText, in that order, because filling only appends. Select stores the
 * choice and accepts; every rejection empties it.
 */
#include "frmPHICRVS.h"

#include "FlexGrid.h"
#include "KeyFilter.h"
#include "MessageBox.h"
#include "Session.h"
#include "dialog_frame.h"
#include "modGlobals.h"
#include "rvs_queries.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <exception>

namespace operative_record {

namespace {

// The values are grid column numbers and also index the widths and headings in SetUpCodeGrid, so
// all three must keep one order.
enum Column { Hidden, Code, Description, Unit };

// Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter.
bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// Only the empty grid is prepared here; the query waits for open(), so that SetKey can supply the
// text first.
frmPHICRVS::frmPHICRVS(QWidget *parent) : QDialog(parent)
{
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void frmPHICRVS::createControls()
{
    setObjectName(QStringLiteral("frmPHICRVS"));
    setWindowTitle(QStringLiteral("PHIC (RVS Code)"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    lblKey = new QLabel(QStringLiteral("RVS Code/Description:"), this);
    lblKey->setObjectName(QStringLiteral("lblKey"));
    txtKey = new QLineEdit(this);
    txtKey->setObjectName(QStringLiteral("txtKey"));
    ui::KeyFilter::install(txtKey, ui::KeyOption::UpperCase);
    cmdSearch = new QPushButton(this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdSearch->setToolTip(QStringLiteral("Search"));
    mshflexEntry = new controls::FlexGrid(this);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    QFont bold = cmdSelect->font();
    bold.setBold(true);
    cmdSelect->setFont(bold);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Enter belongs to the search field and the grid, never to a default button.
    for (QPushButton *button : {cmdSearch, cmdSelect, cmdClose})
        button->setAutoDefault(false);
}

void frmPHICRVS::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    auto *search = new QHBoxLayout;
    search->addWidget(lblKey);
    search->addWidget(txtKey, 1);
    search->addWidget(cmdSearch);
    layout->addLayout(search);
    layout->addWidget(mshflexEntry, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    setFixedSize(820, 460);
}

void frmPHICRVS::connectSignals()
{
    connect(cmdSearch, &QPushButton::clicked, this, &frmPHICRVS::cmdSearch_Click);
    connect(cmdSelect, &QPushButton::clicked, this, &frmPHICRVS::cmdSelect_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmPHICRVS::cmdClose_Click);
    connect(mshflexEntry, &QAbstractItemView::doubleClicked, this, &frmPHICRVS::mshflexEntry_DblClick);
    // The filter lets eventFilter take Enter before the field handles it.
    txtKey->installEventFilter(this);
}

void frmPHICRVS::loadLookups()
{
    SetUpCodeGrid();
}

// Before the first opening this also runs the search, so the grid is filled before the dialog
// appears. Afterwards it only replaces the text, and the rows stay until the next search.
void frmPHICRVS::SetKey(const QString &text)
{
    m_searchText = text;
    txtKey->setText(text);
    if (!m_opened)
        open();
}

void frmPHICRVS::open()
{
    // Set before the search, so that a show event or SetKey arriving meanwhile, for instance under
    // a message box, does not start a second one.
    m_opened = true;
    SetUpCodeGrid();
    FillCodeGrid();
}

void frmPHICRVS::showEvent(QShowEvent *event)
{
    if (!m_opened)
        open();
    QDialog::showEvent(event);
    core::centreOnScreen(this);
}

// Brings the grid back to a heading and one blank row, which is the state FillCodeGrid starts
// from. The first column gets width 0 and so stays out of sight.
void frmPHICRVS::SetUpCodeGrid()
{
    mshflexEntry->Clear();
    mshflexEntry->setRows(2);
    mshflexEntry->setCols(4);
    const int widths[] = {0, 1100, 10000, 800};
    const char *headings[] = {"", "PHIC Code", "Description", "Unit"};
    for (int col = Hidden; col <= Unit; ++col) {
        mshflexEntry->setColWidth(col, widths[col]);
        mshflexEntry->setTextMatrix(0, col, QLatin1String(headings[col]));
        mshflexEntry->setColAlignment(col, Qt::AlignLeft | Qt::AlignVCenter);
    }
    mshflexEntry->setRow(1);
    mshflexEntry->setCol(Code);
}

// Writes into the last row, which is kept blank, then adds a new one. Starting from 2 rows, the
// first record goes into row 1 and the grid grows to 3; three records leave 5 rows: the heading,
// the records and a blank.
void frmPHICRVS::FillCodeGrid()
{
    try {
        db::ResultSet procedures = rvsProcedures(core::connection(), m_searchText);
        if (procedures.rowCount() == 0) {
            ui::showMessage(this, QStringLiteral("Sorry, no match for code or description was found."),
                            QStringLiteral("Notification"), ui::Icon::Information);
            return;
        }
        while (procedures.next()) {
            const int row = mshflexEntry->Rows() - 1;
            mshflexEntry->setTextMatrix(row, Code, procedures.text(QStringLiteral("RVSCODE")));
            mshflexEntry->setTextMatrix(row, Description, procedures.text(QStringLiteral("DESCRIPTION")).toUpper());
            mshflexEntry->setTextMatrix(row, Unit, procedures.text(QStringLiteral("UNIT")));
            mshflexEntry->setRows(row + 2);
        }
    } catch (const std::exception &e) {
        // Rows written before the failure stay in the grid.
        core::ShowErrorMessage(e, this);
    }
}

// The reset must come before the fill, or the new matches would be added below the old ones.
void frmPHICRVS::cmdSearch_Click()
{
    m_searchText = txtKey->text();
    SetUpCodeGrid();
    FillCodeGrid();
}

// Reads the choice back from the grid, so the description is the upper-case text shown there. It
// is stored before accept() ends the dialog, ready for the caller.
void frmPHICRVS::cmdSelect_Click()
{
    const int row = mshflexEntry->Row();
    m_choice = {mshflexEntry->TextMatrix(row, Code), mshflexEntry->TextMatrix(row, Description),
                mshflexEntry->TextMatrix(row, Unit)};
    accept();
}

void frmPHICRVS::mshflexEntry_DblClick()
{
    cmdSelect_Click();
}

void frmPHICRVS::cmdClose_Click()
{
    reject();
}

// Being virtual, this also catches Escape and the title bar's close button, which QDialog sends
// through reject().
void frmPHICRVS::reject()
{
    // However the dialog is left without Select, it gives nothing: never an earlier use's code.
    m_choice = {};
    QDialog::reject();
}

// Returning true stops the key press here, so Enter starts one search and goes no further to the
// field or the dialog. Other keys take their normal way.
bool frmPHICRVS::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtKey && event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent *>(event)->key())) {
        cmdSearch_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace operative_record

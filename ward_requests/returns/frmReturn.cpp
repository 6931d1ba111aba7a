/*
 * Collects the items a patient gives back, or whose posting is adjusted, in an entry grid and
 * posts them under a credit-memo or adjustment-slip number. Form_Load runs on the first show and
 * fills the header labels, which later serve as the source of the posting data. Each accepted cell
 * moves the cursor on and, through followRowTests, decides which buttons are enabled. Post copies
 * the complete rows to a hidden grid, packs them into a ReturnRun, hands that to
 * PostReturnedItems, prints the slip unless settings forbid it, and loads the form afresh.
 * PostStarted, ReturnsPosted and m_leaving carry the progress between these steps.
 */
#include "frmReturn.h"

#include "AccountClosed.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "NumberReading.h"
#include "NumberText.h"
#include "ProcessState.h"
#include "ReportEngine.h"
#include "ReturnPosting.h"
#include "ReturnRows.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "SharedComponents.h"
#include "TransactionUserValidation.h"
#include "WardRequestSave.h"
#include "returns_queries.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <stdexcept>

namespace ward_requests {

namespace {

const QString Notification = QStringLiteral("Notification");
const QString Confirmation = QStringLiteral("Confirmation");

// A twip is 1/1440 inch, so at 96 dots per inch one pixel is 15 twips: 1335 gives 89 pixels. The
// division drops the remainder, so 7600 gives 506.
constexpr int px(int twips)
{
    return twips / 15;
}

// 680 pixels after px(). layoutEntryGrid turns the grid's width back into twips to divide it among
// the columns.
constexpr int GridTwips = 10200;
// Width of the buttons inside the cell editor. placeEditorButtons keeps the same width free as a
// text margin, so typed text does not run under them.
constexpr int ButtonPixels = 17;

// Turns a component that was never created into an exception with its name, where a plain
// dereference would be undefined behaviour. The callers run inside ui::attempt, so the throw stays
// within the handler.
template<class T>
T &started(const std::unique_ptr<T> &component, const char *name)
{
    if (!component)
        throw std::runtime_error(std::string("The ") + name + " component is not started.");
    return *component;
}

// The reading used for every quantity and amount taken from cell or editor text here, so that the
// comparison with the issued quantity and the multiplication agree on what was typed.
double number(const QString &text)
{
    return db::number::leading(text);
}

} // namespace

// The controls must exist before the layout places them and the signals are connected. The patient
// and the mode are not read here but in Form_Load.
frmReturn::frmReturn(QWidget *parent) : QDialog(parent)
{
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void frmReturn::createControls()
{
    setObjectName(QStringLiteral("frmReturn"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Post Returned Medicines"));

    fraPatInfo = new QGroupBox(QStringLiteral("Patient Information"), this);
    fraPatInfo->setObjectName(QStringLiteral("fraPatInfo"));
    // The indexes have gaps (8, 9 and 11 among them). Those entries of Label1 get no label here,
    // so code that walks the array must not assume that each one is set.
    const std::pair<int, const char *> captions[] = {{0, "&Admission No."}, {1, "Hospital No."}, {2, "Station"},
                                                     {3, "Name"},           {4, "Room No."},     {5, "Doctor"},
                                                     {6, "Credit Memo"},    {7, "Total Charges"}, {10, "Age"},
                                                     {12, "Sex"}};
    for (const auto &[index, caption] : captions) {
        Label1[index] = new QLabel(QString::fromLatin1(caption), fraPatInfo);
        Label1[index]->setObjectName(QStringLiteral("Label1_%1").arg(index));
    }
    for (int i = 0; i < int(lblPatInfo.size()); ++i) {
        lblPatInfo[i] = new QLabel(fraPatInfo);
        lblPatInfo[i]->setObjectName(QStringLiteral("lblPatInfo_%1").arg(i));
        lblPatInfo[i]->setFrameShape(QFrame::Panel);
        lblPatInfo[i]->setFrameShadow(QFrame::Sunken);
        lblPatInfo[i]->setMinimumWidth(px(1800));
    }

    Frame1 = new QGroupBox(QStringLiteral("&List of Requests"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    flexMSEntry = new controls::FlexGrid(Frame1);
    flexMSEntry->setObjectName(QStringLiteral("flexMSEntry"));
    // Its width gives the column widths; its height is what the fixed window leaves below the header.
    flexMSEntry->setFixedWidth(px(GridTwips));
    flexMSEntry->setMinimumHeight(px(1500));
    QLineEdit *editor = flexMSEntry->editor();
    editor->setObjectName(QStringLiteral("txtEntry"));
    editor->setStyleSheet(QStringLiteral("background-color: #FFFFC0;"));
    // The admission number's caption carries the access key of the entry grid.
    Label1[0]->setBuddy(flexMSEntry);

    // The buttons are children of the cell editor, so they move with it from cell to cell. They
    // stay hidden until placeEditorButtons finds an open editor in a column that uses them.
    cmdEntry = new QToolButton(editor);
    cmdEntry->setObjectName(QStringLiteral("cmdEntry"));
    cmdEntry->setText(QStringLiteral("..."));
    cmdEntry->hide();
    UpDown = new QWidget(editor);
    UpDown->setObjectName(QStringLiteral("UpDown"));
    UpDownUp = new QToolButton(UpDown);
    UpDownUp->setObjectName(QStringLiteral("UpDownUp"));
    UpDownUp->setArrowType(Qt::UpArrow);
    UpDownDown = new QToolButton(UpDown);
    UpDownDown->setObjectName(QStringLiteral("UpDownDown"));
    UpDownDown->setArrowType(Qt::DownArrow);
    UpDown->hide();

    // Laid out by the posting, never seen: it lies below the window's client area.
    mshflexReturnDrugs = new controls::FlexGrid(this);
    mshflexReturnDrugs->setObjectName(QStringLiteral("mshflexReturnDrugs"));
    // The top edge is at 414 pixels while the window is fixed at 402, which is what keeps the grid
    // out of sight. A taller window would uncover it.
    mshflexReturnDrugs->setGeometry(0, px(6210), px(7600), px(1200));

    const auto button = [this](const char *name, const char *caption, const char *tip) {
        auto *b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(QString::fromLatin1(tip));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then
        // press one of them while the user is working in the grid.
        b->setAutoDefault(false);
        b->setFixedSize(px(1335), px(405));
        return b;
    };
    cmdClearRow = button("cmdClearRow", "&Clear Row", "Cancel Request");
    cmdPosted = button("cmdPosted", "List of Posted Medicines", "Posted Mediciines");
    cmdPosted->setFixedWidth(px(2300));
    cmdPrintSave = button("cmdPrintSave", "&Post", "Print/Save Entry");
    cmdClose = button("cmdClose", "&Close", "Close this Window");
    cmdSave = button("cmdSave", "&Save", "Save Entry");
    // Nothing in the system shows the direct save.
    cmdSave->hide();
    cmdSave->setEnabled(false);
}

void frmReturn::buildLayout()
{
    auto *header = new QGridLayout(fraPatInfo);
    // Each pair is a caption index and a value index, which do not match: caption 0, the admission
    // number, stands beside lblPatInfo[9], and caption 3, the name, beside lblPatInfo[2]. The
    // first array fills the left half of the header and the second the right half.
    const std::array<std::array<int, 2>, 5> left{{{0, 9}, {1, 0}, {3, 2}, {5, 3}, {4, 4}}};
    const std::array<std::array<int, 2>, 5> right{{{6, 5}, {7, 6}, {10, 7}, {12, 8}, {2, 1}}};
    for (int i = 0; i < 5; ++i) {
        header->addWidget(Label1[left[i][0]], i, 0);
        header->addWidget(lblPatInfo[left[i][1]], i, 1);
        header->addWidget(Label1[right[i][0]], i, 2);
        header->addWidget(lblPatInfo[right[i][1]], i, 3);
    }
    header->setColumnStretch(1, 1);
    header->setColumnStretch(3, 1);

    // The grid fills the frame's width whole within the fixed window.
    auto *list = new QVBoxLayout(Frame1);
    list->setContentsMargins(4, 2, 4, 4);
    list->addWidget(flexMSEntry);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdClearRow);
    buttons->addWidget(cmdPosted);
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdPrintSave);
    buttons->addWidget(cmdClose);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(fraPatInfo);
    outer->addWidget(Frame1, 1);
    outer->addLayout(buttons);
    // 700 by 402 pixels. The 680 pixels of the grid and the four 4-pixel side margins of the two
    // layouts need 696 of that width.
    setFixedSize(px(10500), px(6030));
}

void frmReturn::connectSignals()
{
    QLineEdit *editor = flexMSEntry->editor();
    // Only these columns send their keys to editorKey. When it returns true the grid is told to
    // take the key, so the editor does not act on it as well; otherwise the default reply leaves
    // the key to the grid's normal handling.
    for (int col : {int(ReturnCodeColumn), int(ReturnedColumn), int(ReasonColumn)})
        flexMSEntry->setEditorHandler(col, [this](const controls::EditorKey &key) {
            return editorKey(key.key, key.modifiers, key.text) ? controls::EditorReply{controls::EditorAction::Take, std::nullopt}
                                                               : controls::EditorReply{};
        });
    // Lets eventFilter see double clicks on the editor and its changes of size, neither of which
    // reaches the key handler.
    editor->installEventFilter(this);
    connect(flexMSEntry, &controls::FlexGrid::enterCell, this, &frmReturn::flexMSEntry_EnterCell);
    // The user's own scrolling, not the grid's following of the current cell.
    connect(flexMSEntry->verticalScrollBar(), &QScrollBar::actionTriggered, this, &frmReturn::flexMSEntry_Scroll);
    connect(cmdEntry, &QToolButton::clicked, this, &frmReturn::cmdEntry_Click);
    connect(UpDownUp, &QToolButton::clicked, this, [this] { UpDown_Change(true); });
    connect(UpDownDown, &QToolButton::clicked, this, [this] { UpDown_Change(false); });
    connect(cmdClearRow, &QPushButton::clicked, this, &frmReturn::cmdClearRow_Click);
    connect(cmdPosted, &QPushButton::clicked, this, &frmReturn::cmdPosted_Click);
    connect(cmdPrintSave, &QPushButton::clicked, this, &frmReturn::cmdPrintSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmReturn::cmdClose_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmReturn::cmdSave_Click);
}

void frmReturn::loadLookups()
{
}

// Form_Load depends on the patient number and the mode held in members, so it waits for the first
// show. Hiding and showing the window again does not wipe the entries, because m_loaded stays set.
void frmReturn::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
    }
}

QString frmReturn::kindWord() const
{
    return isCSRMode() ? QStringLiteral("Supplies") : QStringLiteral("Medicines");
}

// Puts the window in its starting state, both on the first show and after a completed Post. With
// no patient number, or when the patient cannot be loaded, the entry grid stays disabled as
// layoutEntryGrid left it.
void frmReturn::Form_Load()
{
    // PostStarted tells cmdSave_Click whether a Post was tried since this load, and ReturnsPosted
    // stops the same entries from being posted twice. Both start over with an empty form.
    PostStarted = false;
    ReturnsPosted = false;
    if (m_returnOrAdjustment == 1)
        setWindowTitle(QStringLiteral("Post Returned ") + kindWord());
    else if (m_returnOrAdjustment == 2)
        setWindowTitle(QStringLiteral("Adjust Posted ") + kindWord());
    if (m_inOrOut == 1)
        Label1[0]->setText(QStringLiteral("Admission No."));
    else if (m_inOrOut == 2)
        Label1[0]->setText(QStringLiteral("OPD No."));
    cmdPosted->setText(QStringLiteral("List of Posted ") + kindWord());

    layoutEntryGrid();
    layoutPostingGrid();

    if (!m_patientId.isEmpty()) {
        ui::attempt(this, [this] {
            components::SharedComponents &shared = core::sharedComponents();
            components::Patient &patient = started(shared.PatientRecord, "patient");
            if (!patient.LoadInfo(m_patientId))
                return;
            // The values get a leading space as padding inside the label's frame. Code that reads
            // a label back for posting or printing has to trim it.
            const auto show = [this](int index, const QString &value) { lblPatInfo[index]->setText(u' ' + value); };
            show(0, patient.HospitalNumber());
            show(1, patient.StationID() + QStringLiteral(" - ") + patient.Station());
            show(2, patient.PatientName());
            show(3, patient.Doctor());
            show(4, patient.RoomNumber());
            show(7, patient.Age());
            show(8, patient.Sex().left(1));
            show(9, patient.AdmissionNumber());
            components::clsDrugChargeslip &counters = started(shared.DrugCatalog, "drug").Drug().Chargeslip();
            // Mode 1 takes its number from the credit-memo counter, any other mode from the
            // adjustment-slip counter. This is the number shown before posting; post() replaces it
            // with the one really used.
            setCreditMemoText(u' ' + (m_returnOrAdjustment == 1 ? counters.CurrentCreditMemo()
                                                                 : counters.CurrentAdjustmentSlip()));
            flexMSEntry->setEnabled(true);
            moveTo(1, ReturnCodeColumn);
            // setCreditMemoText leaves the grid alone when the number is unchanged, and otherwise
            // does not touch the charge-slip column. All columns are therefore emptied here.
            for (int row = 1; row < ReturnRowCount; ++row)
                for (int col = 0; col < ReturnColumnCount; ++col)
                    flexMSEntry->setTextMatrix(row, col, QString());
            // moveTo may have opened the editor with the cell's earlier text, which would
            // otherwise outlive the emptied cell.
            flexMSEntry->editor()->clear();
            ReturnsPosted = false;
        });
    }
    // Done last because the cell move above can run followRowTests, which sets these buttons from
    // the rows.
    cmdPrintSave->setEnabled(false);
    cmdSave->setEnabled(false);
    cmdClearRow->setEnabled(false);
}

void frmReturn::layoutEntryGrid()
{
    hideEditor();
    flexMSEntry->Clear();
    flexMSEntry->setCols(ReturnColumnCount);
    flexMSEntry->setRows(ReturnRowCount);
    flexMSEntry->setFormatString(QStringLiteral("<Charge Slip |<Code |<Product Description |<Qty. Issued |<Qty. Returned"
                                                "|<Stock |<Amount |<Remarks/Reason"));
    flexMSEntry->setCols(ReturnColumnCount);
    // Uses the real screen density, unlike px(). At 96 dots per inch the 680-pixel grid gives 680
    // * 1440 / 96 = 10200 twips, and returnColumnWidths shares that out.
    const int twips = flexMSEntry->minimumWidth() * 1440 / flexMSEntry->logicalDpiX();
    const auto widths = returnColumnWidths(twips);
    for (int col = 0; col < ReturnColumnCount; ++col)
        flexMSEntry->setColWidth(col, widths[col]);
    cmdEntry->setFixedHeight(flexMSEntry->verticalHeader()->defaultSectionSize());
    // Form_Load enables the grid again once the patient's data has been read.
    flexMSEntry->setEnabled(false);
}

// Resets the hidden grid to a heading and one blank row. BuildPostingGrid relies on that blank row
// for its first line.
void frmReturn::layoutPostingGrid()
{
    mshflexReturnDrugs->Clear();
    mshflexReturnDrugs->setRows(2);
    mshflexReturnDrugs->setFormatString(QStringLiteral("<Charge Slip |<Code |<Product Description |<Qty. Issued "
                                                       "|<Qty. Returned|<Stock#|<Amount "));
    const int widths[] = {1000, 600, 2000, 1000, 1000, 1000, 1000};
    for (int col = 0; col < 7; ++col)
        mshflexReturnDrugs->setColWidth(col, widths[col]);
}

// Builds the list from nothing each time, so a row cleared or changed since the last build leaves
// no trace. Incomplete rows are left out, which means row numbers here can differ from those on
// the screen.
void frmReturn::BuildPostingGrid()
{
    layoutPostingGrid();
    for (int row = 1; row < flexMSEntry->Rows(); ++row) {
        if (!IsReturnRowComplete(*flexMSEntry, row))
            continue;
        // The blank row 1 takes the first line, and a row is added for each one after it: two
        // complete lines make three grid rows with the heading. The test looks at the charge slip,
        // so a copied line needs one to count as occupied.
        if (!mshflexReturnDrugs->TextMatrix(1, 0).trimmed().isEmpty())
            mshflexReturnDrugs->setRows(mshflexReturnDrugs->Rows() + 1);
        const int last = mshflexReturnDrugs->Rows() - 1;
        // Copies the seven columns that both grids share. The remarks column is the eighth and is
        // not carried over.
        for (int col = 0; col < 7; ++col)
            mshflexReturnDrugs->setTextMatrix(last, col, flexMSEntry->TextMatrix(row, col));
    }
}

void frmReturn::setCreditMemoText(const QString &text)
{
    // Showing the same number again must not cost the user the entries, so nothing is cleared in
    // that case. After a Post this also decides whether the rows remain on the screen.
    if (lblPatInfo[5]->text() == text)
        return;
    lblPatInfo[5]->setText(text);
    // A new number starts a new credit memo: its items are entered again, and it has no total yet.
    lblPatInfo[6]->clear();
    // Starts at the code column, so the charge slips already in the rows are kept.
    for (int row = 1; row < ReturnRowCount; ++row)
        for (int col = ReturnCodeColumn; col < ReturnColumnCount; ++col)
            flexMSEntry->setTextMatrix(row, col, QString());
    flexMSEntry->editor()->clear();
    cmdPrintSave->setEnabled(false);
    cmdSave->setEnabled(false);
    hideEditor();
}

// Moves to a grid cell counted with the heading as row 0. Callers keep the row between 1 and
// LastReturnRow; nothing is clamped here.
void frmReturn::moveTo(int row, int col)
{
    // Setting the current index to the cell that already has it changes nothing and gives no
    // enterCell signal. The editor and the cell's state are therefore refreshed by hand.
    if (row == flexMSEntry->Row() && col == flexMSEntry->Col()) {
        // The editor closes without keeping what was typed and opens again on the same cell.
        if (flexMSEntry->isEditorOpen())
            flexMSEntry->editor()->setText(flexMSEntry->TextMatrix(row, col));
        else if (!isLockedReturnColumn(col))
            flexMSEntry->openEditor();
        flexMSEntry_EnterCell();
        return;
    }
    // The model does not count the heading row, so grid row 1 is model row 0. The enterCell signal
    // then leads to flexMSEntry_EnterCell.
    flexMSEntry->setCurrentIndex(flexMSEntry->model()->index(row - 1, col));
}

void frmReturn::flexMSEntry_EnterCell()
{
    const int col = flexMSEntry->Col();
    // One editor serves all the columns, so the limit of five characters for a quantity must be
    // lifted again elsewhere. 32767 is QLineEdit's own default.
    flexMSEntry->editor()->setMaxLength(col == ReturnedColumn ? 5 : 32767);
    placeEditorButtons();
    followRowTests();
}

// Fits the buttons to the right edge of the editor for the current column: the pick button for the
// slip and the code, the arrows for the returned quantity. It runs on entering a cell and whenever
// the editor is shown or resized, since the editor's size can change after the cell does.
void frmReturn::placeEditorButtons()
{
    QLineEdit *editor = flexMSEntry->editor();
    const int col = flexMSEntry->Col();
    const bool pick = col == SlipColumn || col == ReturnCodeColumn;
    const bool upDown = col == ReturnedColumn;
    const bool open = flexMSEntry->isEditorOpen();
    editor->setTextMargins(0, 0, pick || upDown ? ButtonPixels : 0, 0);
    const QRect edge(editor->width() - ButtonPixels, 0, ButtonPixels, editor->height());
    cmdEntry->setGeometry(edge);
    cmdEntry->setVisible(open && pick);
    UpDown->setGeometry(edge);
    UpDownUp->setGeometry(0, 0, ButtonPixels, edge.height() / 2);
    // The lower arrow takes what the integer division leaves over, so a height of 21 is filled as
    // 10 and 11.
    UpDownDown->setGeometry(0, edge.height() / 2, ButtonPixels, edge.height() - edge.height() / 2);
    UpDown->setVisible(open && upDown);
}

void frmReturn::hideEditor()
{
    flexMSEntry->closeEditor();
    cmdEntry->hide();
    UpDown->hide();
}

// Enables Post and Save when at least one row in the whole grid is complete, while Clear Row
// depends on the current row alone. Calling it can switch on a button that the caller has just
// switched off.
void frmReturn::followRowTests()
{
    const bool complete = anyReturnRowComplete(*flexMSEntry);
    cmdPrintSave->setEnabled(complete);
    cmdSave->setEnabled(complete);
    cmdClearRow->setEnabled(!IsReturnRowEmpty(*flexMSEntry, flexMSEntry->Row()));
}

void frmReturn::showTotal()
{
    lblPatInfo[6]->setText(u' ' + core::PatternNumber(returnTotal(*flexMSEntry), u"###0.00"));
}

// Closes the editor when the user scrolls, so it does not stay open over rows that have moved.
// Text typed in columns other than the returned quantity is not written to the cell here.
void frmReturn::flexMSEntry_Scroll()
{
    if (!flexMSEntry->isEditorOpen())
        return;
    // Kept as typed: the check against the quantity issued waits for the entry to be accepted.
    if (flexMSEntry->Col() == ReturnedColumn)
        flexMSEntry->setTextMatrix(flexMSEntry->Row(), ReturnedColumn, flexMSEntry->editor()->text());
    hideEditor();
}

bool frmReturn::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == flexMSEntry->editor()) {
        // A double click in the editor accepts the entry just as Enter does. Returning true keeps
        // the editor from selecting a word as it normally would.
        if (event->type() == QEvent::MouseButtonDblClick) {
            acceptEntry();
            return true;
        }
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            placeEditorButtons();
    }
    return QDialog::eventFilter(watched, event);
}

// Returns true when the key has been dealt with or is refused, and false when the editor should
// handle it itself. The navigation keys are settled first, so the filters below see only keys
// meant for the text.
bool frmReturn::editorKey(int key, Qt::KeyboardModifiers, const QString &text)
{
    const int row = flexMSEntry->Row();
    const int col = flexMSEntry->Col();
    switch (key) {
    case Qt::Key_Escape: escapePressed(); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: acceptEntry(); return true;
    case Qt::Key_End: {
        const ReturnCell to = advanceFrom({row, col});
        moveTo(to.row, to.col);
        return true;
    }
    case Qt::Key_Home: {
        const ReturnCell to = backFrom({row, col});
        moveTo(to.row, to.col);
        return true;
    }
    // Moving past the first or last row stays on it. moveTo then reloads the editor from the cell,
    // so text typed but not accepted is dropped.
    case Qt::Key_Up: moveTo(qMax(1, row - 1), col); return true;
    case Qt::Key_Down: moveTo(qMin(LastReturnRow, row + 1), col); return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // One row less than fits in the view, so that a row of the old page stays visible: a view
        // 200 pixels high with rows of 20 moves by 9. The two qMax calls prevent a division by
        // zero and a page of no rows.
        const int page = qMax(1, flexMSEntry->viewport()->height() / qMax(1, flexMSEntry->rowHeight(0)) - 1);
        moveTo(qBound(1, key == Qt::Key_PageUp ? row - page : row + page, LastReturnRow), col);
        return true;
    }
    default: break;
    }
    if (col == ReturnCodeColumn)
        // The code comes only from the pick lists.
        return !text.isEmpty() || key == Qt::Key_Delete;
    if (text.isEmpty())
        return false;
    // Accepts the digits 0 to 9, the decimal point and Backspace. The check against 128 is needed
    // because isDigit() is also true for digits of other scripts.
    if (col == ReturnedColumn)
        return !(key == Qt::Key_Backspace || text == u"." || (text.size() == 1 && text.at(0).isDigit()
                                                              && text.at(0).unicode() < 128));
    // Remarks are entered in capitals. For "a" the editor receives "A" and the key is reported as
    // taken, since the plain letter would otherwise be inserted too.
    if (text != text.toUpper()) {
        flexMSEntry->editor()->insert(text.toUpper());
        return true;
    }
    return false;
}

// Decides by column what accepting means. A quantity is checked first, a remark or amount is
// stored as typed, and both lead to the code cell of the next row; the remaining columns open the
// pick step.
void frmReturn::acceptEntry()
{
    const int row = flexMSEntry->Row();
    const int col = flexMSEntry->Col();
    if (col == ReturnedColumn) {
        acceptQuantity();
    } else if (col == ReasonColumn || col == ReturnAmountColumn) {
        flexMSEntry->setTextMatrix(row, col, flexMSEntry->editor()->text());
        hideEditor();
        moveTo(qMin(row + 1, LastReturnRow), ReturnCodeColumn);
    } else {
        pickItem();
    }
}

void frmReturn::cmdEntry_Click()
{
    pickItem();
}

// Settles the item of the current row: it finds the issue the item belongs to, refuses an item
// already listed, then fills the row from the drug and issue data. Outside the code column nothing
// is looked up, accepted stays false and the cursor does not move on.
void frmReturn::pickItem()
{
    const int row = flexMSEntry->Row();
    const int col = flexMSEntry->Col();
    QLineEdit *editor = flexMSEntry->editor();
    // Set only at the points where the item is settled. A duplicate, an item not found or an
    // exception thus leaves it false and keeps the editor on the cell.
    bool accepted = false;
    if (col == ReturnCodeColumn) {
        ui::attempt(this, [&] {
            components::SharedComponents &shared = core::sharedComponents();
            components::clsDrugItem &drug = started(shared.DrugCatalog, "drug").Drug();
            components::clsIssuedMedicines &issued = started(shared.IssuedMedicines, "issued items");
            const QString admission = m_patientId.trimmed();
            const QString rowSlip = flexMSEntry->TextMatrix(row, SlipColumn).trimmed();
            QString itemSlip = rowSlip;
            // Asks whether the code in the editor was issued to this admission at all. An empty
            // editor normally brings the user to one of the lists below, without the message.
            const bool wasIssued = drug.QuantityIssued(admission, editor->text().trimmed()) != 0;
            // Without its slip the row has no issue to take the quantity from: the list gives both.
            if (!wasIssued || rowSlip.isEmpty()) {
                if (!wasIssued && !editor->text().trimmed().isEmpty())
                    ui::showMessage(this, QStringLiteral("That medicine was not posted to the patient."), Notification,
                                    ui::Icon::Information);
                // A row without a slip chooses from everything issued to the admission, and the
                // choice also supplies the slip. A row that has one is offered the issues of that
                // slip.
                if (rowSlip.isEmpty()) {
                    // The argument is true for medicines and false for supplies, the reverse of
                    // isCSRMode(). It must be set before the list is shown.
                    issued.setDrugsORCSR(!isCSRMode());
                    editor->setText(issued.ListIssuedbyDrugs(admission, isCSRMode() ? QStringLiteral("List of Issued Supplies")
                                                                                    : QStringLiteral("List of Issued Medicines")));
                    itemSlip = issued.Chargeslip();
                } else {
                    editor->setText(issued.ShowList(admission, rowSlip, lblPatInfo[2]->text()));
                }
            }
            const QString code = editor->text().trimmed();
            if (!code.isEmpty()) {
                for (int other = 1; other < ReturnRowCount; ++other) {
                    if (flexMSEntry->TextMatrix(other, SlipColumn).trimmed() != itemSlip.trimmed()
                        || flexMSEntry->TextMatrix(other, ReturnCodeColumn).trimmed() != code)
                        continue;
                    if (other != row) {
                        ui::showMessage(this, QStringLiteral("Drug code is already in line %1.").arg(other), Notification,
                                        ui::Icon::Information);
                        return;
                    }
                    // The item is the one this row already holds. It is accepted as it stands,
                    // with no new lookup, so the values in the row are kept.
                    accepted = true;
                    return;
                }
            }
            const QString location = isCSRMode() ? QStringLiteral("21") : QStringLiteral("20");
            // With room-class rates in force the search also needs the admission number, taken
            // from the header label that Form_Load filled.
            const bool found = core::session().SystemSettings.InventoryRoomClassRate()
                                   ? drug.SearchDrug(editor->text(), location, std::nullopt, lblPatInfo[9]->text())
                                   : drug.SearchDrug(editor->text(), location);
            if (!found)
                return;
            const auto set = [this, row](int column, const QString &text) { flexMSEntry->setTextMatrix(row, column, text); };
            set(ProductColumn, drug.DrugName + u' ' + drug.Description);
            set(StockColumn, core::PlainNumber(drug.Invent.StockOnHand));
            set(SellingPriceColumn, core::PlainNumber(drug.Invent.SellingPriceIn));
            // Without an issued quantity there is no issue to take a price from, and the unit
            // amount stays as it was.
            if (issued.IssuedQuantity() > 0)
                set(UnitAmountColumn, unitAmount(itemSlip, code));
            set(IssuedColumn, core::PlainNumber(issued.IssuedQuantity()));
            // A slip already in the row is kept; only an empty one is filled from the chosen
            // issue.
            if (flexMSEntry->TextMatrix(row, SlipColumn).trimmed().isEmpty())
                set(SlipColumn, issued.Chargeslip());
            set(ReturnAmountColumn,
                core::PatternNumber(number(flexMSEntry->TextMatrix(row, ReturnedColumn))
                                        * number(flexMSEntry->TextMatrix(row, UnitAmountColumn)),
                                    u"####.##"));
            accepted = true;
        });
    }
    // Read after the lookup, because a pick list may have replaced what the user typed.
    const QString text = editor->text();
    flexMSEntry->setTextMatrix(row, col, text);
    // Without an accepted item the user stays in the cell to try again, and the buttons are
    // brought up to date because no cell change will do it.
    if (text.isEmpty() || !accepted) {
        if (flexMSEntry->isEditorOpen())
            editor->setFocus();
        followRowTests();
        return;
    }
    editor->clear();
    hideEditor();
    const ReturnCell to = advanceFrom({row, col});
    moveTo(to.row, to.col);
}

// Gives the amount for one unit of the item as it was charged on that slip, as text for the grid.
// No amount found and a failed query both give "0". The error is shown here rather than passed on,
// so the pick can continue and fill the rest of the row.
QString frmReturn::unitAmount(const QString &chargeSlip, const QString &code)
{
    try {
        const std::optional<double> amount = actualUnitAmount(*core::session().connection, chargeSlip.trimmed(), code.trimmed());
        return amount ? core::PatternNumber(*amount, u"##########.##") : QStringLiteral("0");
    } catch (const std::exception &e) {
        ui::ShowErrorMessage(e, this);
    }
    return QStringLiteral("0");
}

// Checks the typed quantity against the issued one, then stores it with its amount. With 10 issued
// at 2.50 each, 4 gives an amount of 10.00 and 10 is still accepted, while 11 is refused and the
// row is left unchanged.
void frmReturn::acceptQuantity()
{
    const int row = flexMSEntry->Row();
    QLineEdit *editor = flexMSEntry->editor();
    const double entered = number(editor->text());
    if (number(flexMSEntry->TextMatrix(row, IssuedColumn)) < entered) {
        ui::showMessage(this, QStringLiteral("Quantity returned is greater than quantity issued."), Notification,
                        ui::Icon::Warning);
        editor->setFocus();
        return;
    }
    flexMSEntry->setTextMatrix(row, ReturnAmountColumn,
                               core::PatternNumber(number(flexMSEntry->TextMatrix(row, UnitAmountColumn)) * entered,
                                                   u"####.00"));
    showTotal();
    flexMSEntry->setTextMatrix(row, ReturnedColumn, editor->text());
    hideEditor();
    moveTo(qMin(row + 1, LastReturnRow), ReturnCodeColumn);
}

// Changes the text in the editor alone. The cell, the amount and the check against the issued
// quantity wait until the entry is accepted.
void frmReturn::UpDown_Change(bool up)
{
    QLineEdit *editor = flexMSEntry->editor();
    const double value = number(editor->text());
    // Halves go to the even number in the default rounding mode, so one step up from 2.5 gives 2 +
    // 1 = 3.
    const double rounded = std::nearbyint(value);
    if (up)
        editor->setText(core::PlainNumber(rounded + 1));
    else if (rounded > 0)
        editor->setText(core::PlainNumber(value - 1));
    if (flexMSEntry->isEditorOpen())
        editor->setFocus();
}

// Empties the current row, including its slip, after a confirmation. An empty row returns before
// the question is asked.
void frmReturn::cmdClearRow_Click()
{
    const int row = flexMSEntry->Row();
    if (IsReturnRowEmpty(*flexMSEntry, row))
        return;
    if (ui::showMessage(this, QStringLiteral("Are you sure to delete the item?"), Confirmation, ui::Icon::Question,
                        QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    for (int col = 0; col < ReturnColumnCount; ++col)
        flexMSEntry->setTextMatrix(row, col, QString());
    // Has to follow the clearing, as the total is taken from the rows in the grid.
    showTotal();
    cmdClearRow->setEnabled(false);
    hideEditor();
    if (flexMSEntry->isEnabled())
        flexMSEntry->setFocus();
    // Drops the cleared line from the hidden grid as well.
    BuildPostingGrid();
}

void frmReturn::cmdPosted_Click()
{
    // The window and its properties are given by name, so the compiler does not check the
    // spelling. The two properties correspond to setisCSRMode and setIdNum of frmListPosted.
    core::screens().open(QStringLiteral("frmListPosted"), this,
                         {{QStringLiteral("isCSRMode"), isCSRMode()}, {QStringLiteral("IdNum"), m_patientId.trimmed()}});
}

// Runs the whole Post: account check, the user's confirmation, the supervisor's approval where
// settings ask for it, posting, slip, fresh form. Each refusal returns before the next step, and
// nothing is written until the confirmations are done.
void frmReturn::cmdPrintSave_Click()
{
    core::Session &s = core::session();
    try {
        if (core::IsAccountClosed())
            return;
        if (!core::askCancellingUser(this,
                                     QStringLiteral("Selected transaction(s) will not be saved. \n"
                                                    "Are you sure you want to return this medicine(s)?"),
                                     Confirmation, ui::Icon::Question))
            return;
        // An approval still in the session from another transaction must not count for this one,
        // so the ID is cleared when no supervisor is asked.
        if (!s.HospitalInfo.IsAllowSupervisorCodeForCancellationOfCharges)
            s.SupervisorID.clear();
        else if (!core::askSupervisor(this,
                                      QStringLiteral("Selected transaction(s) will not be saved. \n"
                                                     "Are you sure you want to save/continue this transaction(s)?"),
                                      Confirmation, ui::Icon::Question))
            return;
    } catch (const std::exception &e) {
        s.SupervisorID.clear();
        ui::ShowErrorMessage(e, this);
        return;
    }
    // An approval speaks for the Post: its remark and the supervisor's name go on the return and the slip.
    const bool approved = !s.SupervisorID.trimmed().isEmpty();
    const QString remarks = approved ? s.SupervisorRemarks : s.ValidationRemarks;
    const QString encoder = approved ? s.SupervisorName : s.ValidatedUserName;
    cmdPrintSave->setEnabled(false);
    // Set before the outcome is known, so it stays true after a refused Post. A later direct save
    // then asks for the slip lines to be erased.
    PostStarted = true;
    // Must run before SupervisorID is cleared, because it copies the ID into the run.
    const bool posted = postCheckedRows(remarks);
    // The approval was for this Post only.
    s.SupervisorID.clear();
    if (!posted)
        return;
    // If printing fails, the form is not reloaded and the posted number stays on the screen.
    if (!s.SystemSettings.NoDirectReturnSupplies() && !printCreditMemoSlip(remarks, encoder))
        return;
    Form_Load();
}

// Questions the user about unfinished rows, then posts the complete ones. Returns true when the
// entries are posted, including by an earlier call, and false when the user goes back to the grid
// or the posting fails.
bool frmReturn::postCheckedRows(const QString &remarks)
{
    for (int row = 1; row < flexMSEntry->Rows(); ++row) {
        bool filled = true;
        for (int col = SlipColumn; col <= IssuedColumn; ++col)
            filled = filled && !flexMSEntry->TextMatrix(row, col).isEmpty();
        // Asks about a row that has everything from slip to issued quantity but is not complete. A
        // row with a gap in those columns is passed over without a question.
        if (!filled || IsReturnRowComplete(*flexMSEntry, row))
            continue;
        if (ui::showMessage(this,
                            QStringLiteral("Row %1 can't be saved. Please enter the quantity to be returned. Do you want "
                                           "to enter the quantity now?")
                                .arg(row),
                            Confirmation, ui::Icon::Critical, QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes) {
            // Yes stops the Post so the quantity can be entered. No goes on to the next row, and
            // the unfinished one is left out of the posting grid.
            flexMSEntry->setFocus();
            return false;
        }
    }
    BuildPostingGrid();
    // After a posting whose slip failed to print, the rows can still be on the screen. Pressing
    // Post again then ends here and goes on to the slip without posting twice.
    if (ReturnsPosted)
        return true;
    const core::Session &s = core::session();
    ReturnRun run = returnRun();
    run.supplies = isCSRMode();
    run.ValidatedUserID = s.ValidatedUserID;
    run.SupervisorID = s.SupervisorID;
    run.ValidationRemarks = remarks;
    run.StationCode = s.StationCode;
    run.NoDirectReturnSupplies = s.SystemSettings.NoDirectReturnSupplies();
    for (int row = 1; row < mshflexReturnDrugs->Rows(); ++row) {
        // Skips the blank row that remains when no row was complete.
        if (mshflexReturnDrugs->TextMatrix(row, SlipColumn).trimmed().isEmpty())
            continue;
        const auto text = [this, row](int col) { return mshflexReturnDrugs->TextMatrix(row, col); };
        // The values are positional: slip, code, product, issued, returned, amount. Stock is in
        // the grid but is not passed on.
        run.lines.append({text(SlipColumn), text(ReturnCodeColumn), text(ProductColumn), text(IssuedColumn),
                          text(ReturnedColumn), text(ReturnAmountColumn)});
    }
    return post(run);
}

// Collects what Post and the direct save have in common, mostly from the header labels. The lines
// and the options that differ are filled in by the caller.
ReturnRun frmReturn::returnRun() const
{
    ReturnRun run;
    run.HospNum = lblPatInfo[0]->text().trimmed();
    run.IdNum = m_patientId.trimmed();
    run.Doctor = lblPatInfo[3]->text().trimmed();
    run.RoomID = lblPatInfo[4]->text().trimmed();
    run.CreditMemoNum = lblPatInfo[5]->text().trimmed();
    run.StationCode = core::session().StationCode;
    run.SignedIn = {core::session().CurrentUser.EmployeeCode, requestingRight(isCSRMode() ? QStringLiteral("CS") : QStringLiteral("PH"))};
    return run;
}

// Sends the run to the database and reports failures to the user. A refusal appears as a warning
// with its own text and other exceptions as errors. In both cases ReturnsPosted stays false and
// the buttons follow the rows again, so the user can correct the entry and retry.
bool frmReturn::post(const ReturnRun &run)
{
    QString creditMemo;
    try {
        creditMemo = PostReturnedItems(*core::session().connection, run);
    } catch (const ReturnRefused &refused) {
        ui::showMessage(this, QString::fromUtf8(refused.what()), Notification, ui::Icon::Warning);
        followRowTests();
        return false;
    } catch (const std::exception &e) {
        ui::ShowErrorMessage(e, this);
        followRowTests();
        return false;
    }
    // The number the run posted under, which another workstation may have made differ from the one shown.
    setCreditMemoText(u' ' + creditMemo);
    ReturnsPosted = true;
    return true;
}

void frmReturn::cmdSave_Click()
{
    // Starts as true so that a failed check counts as a closed account and nothing is saved.
    bool closed = true;
    if (!ui::attempt(this, [&closed] { closed = core::IsAccountClosed(); }) || closed)
        return;
    if (ReturnsPosted)
        return;
    const core::Session &s = core::session();
    // The direct save posts as the signed-in user, everything under the pharmacy's return revenue, and
    // leaves billing and the slip to the department.
    ReturnRun run = returnRun();
    run.ValidatedUserID = s.CurrentUser.EmployeeCode;
    run.WritesBilling = false;
    // Slip lines are to be erased only if a Post was tried since the form was loaded.
    run.ErasesSlipLines = PostStarted;
    run.StagesSlipLines = false;
    // Its rows are read before the number check, which empties the grid when the number moves on.
    for (int row = 1; row < flexMSEntry->Rows(); ++row) {
        if (!IsReturnRowComplete(*flexMSEntry, row))
            continue;
        const auto text = [this, row](int col) { return flexMSEntry->TextMatrix(row, col); };
        run.lines.append({text(SlipColumn), text(ReturnCodeColumn), text(ProductColumn), text(IssuedColumn),
                          text(ReturnedColumn), text(ReturnAmountColumn)});
    }
    cmdPrintSave->setEnabled(false);
    post(run);
    // Repeated because a failed post() calls followRowTests, which may have enabled Post again.
    cmdPrintSave->setEnabled(false);
}

// Prints the slip from the labels, so it has to run before Form_Load replaces them. The remark and
// the name come as arguments because they depend on the approval, and that is already cleared from
// the session. Returns false if the report fails.
bool frmReturn::printCreditMemoSlip(const QString &remarks, const QString &encoder)
{
    const core::Session &s = core::session();
    return ui::attempt(this, [&] {
        // The report receives these values by position, so their order must stay in step with the
        // report file.
        reports::LoadReport(QStringLiteral("\\Reports\\CMSlip.rpt"),
                            {lblPatInfo[2]->text().trimmed(), m_patientId.trimmed(), lblPatInfo[4]->text().trimmed(),
                             lblPatInfo[0]->text().trimmed(), QStringLiteral("INITIAL"), encoder.trimmed(),
                             s.ValidatedUserID.trimmed(), lblPatInfo[5]->text().trimmed(), s.HospitalInfo.Company,
                             s.HospitalInfo.Address1, remarks.trimmed()});
        reports::ShowReport(reports::GroupTree::Hidden, QStringLiteral("Reprint Credit Memo Slip"),
                            reports::Output::MedicationSheet);
    });
}

// Only complete rows count as unsaved work. Without one the answer is true and no question
// appears.
bool frmReturn::confirmUnsavedExit()
{
    return !anyReturnRowComplete(*flexMSEntry)
           || ui::showMessage(this, QStringLiteral("You have unsaved entry.  Do you wish to exit?"), Confirmation,
                              ui::Icon::Question, QMessageBox::Yes | QMessageBox::No)
                  == QMessageBox::Yes;
}

// Asks up to two questions: whether to leave, and then whether to give up complete rows. Answering
// No to either keeps the window open.
void frmReturn::cmdClose_Click()
{
    if (ui::showMessage(this, QStringLiteral("Are you sure to leave this window?"), Confirmation, ui::Icon::Question,
                        QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    if (!confirmUnsavedExit())
        return;
    // Set before done() so that a close event arriving afterwards does not ask again, and so that
    // escapePressed can tell that the window is going.
    m_leaving = true;
    done(QDialog::Rejected);
}

// Closing from the title bar asks about unsaved rows and nothing else. The base class is not
// called because QDialog::closeEvent goes through reject(), which here would start the questions
// of the Close button.
void frmReturn::closeEvent(QCloseEvent *event)
{
    if (!m_leaving && !confirmUnsavedExit()) {
        event->ignore();
        return;
    }
    m_leaving = true;
    event->accept();
    done(QDialog::Rejected);
}

// QDialog calls this for Escape when the key was not taken in the grid's editor, so both routes
// ask the same questions. The window is ended with done(), which does not come back here.
void frmReturn::reject()
{
    escapePressed();
}

void frmReturn::escapePressed()
{
    // The focus is noted before the message boxes appear, since they take it themselves.
    // isAncestorOf also covers the cell editor inside the grid.
    QWidget *focus = focusWidget();
    const bool inGrid = focus && (focus == flexMSEntry || flexMSEntry->isAncestorOf(focus));
    cmdClose_Click();
    // When the user decides to stay after pressing Escape in the grid, the focus goes to the Close
    // button and not back to the cell.
    if (!m_leaving && inGrid)
        cmdClose->setFocus();
}

} // namespace ward_requests

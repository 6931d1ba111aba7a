/*
 * Lets the user search the CVOR cases and edit or print the selected one. Enter in the key field
 * and a click on the painted label both end in lblRegister_Click, which checks the entries before
 * LoadCVORCases refills the grid. The grid is the only store of the cases found: editing and
 * printing rebuild a CVORCase from the cells of the current row. The event filter gives the label
 * its button behaviour and keeps typed characters out of the type list.
 */
#include "frmCVORPatients.h"

#include "ErrorBox.h"
#include "FlexGrid.h"
#include "KeyFilter.h"
#include "MessageBox.h"
#include "ReportEngine.h"
#include "Session.h"
#include "cvor_queries.h"
#include "frmUpdateCVOR.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace operative_record {

namespace {

const QString Notification = QStringLiteral("Notification");
const QColor SearchHover(0, 0, 255);
const QColor SearchResting(0, 114, 188);

// Numbering starts at 1 because column 0 is the "#" column. The order follows the columns of
// cvorCases, so result column 0, the name, belongs in grid column 1.
enum CaseColumn { colName = 1, colHospNum, colIdNum, colTransDate, colProcedure, colRefNum, colItemID };
// One width for each of the eight grid columns, indexed by column number; the first entry gives
// the "#" column no width.
constexpr int caseWidths[] = {0, 3000, 1500, 1000, 1700, 7000, 1500, 1000};

void paintShape(QFrame *shape, const QColor &color)
{
    QPalette p = shape->palette();
    p.setColor(QPalette::Window, color);
    shape->setPalette(p);
}

void notify(QWidget *parent, const QString &text)
{
    ui::showMessage(parent, text, Notification, ui::Icon::Information);
}

} // namespace

// The order matters: the layout and the connections use the controls created first, and
// loadLookups fills the combo box and sets up the grid.
frmCVORPatients::frmCVORPatients(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCVORPatients"));
    setWindowTitle(QStringLiteral("CVOR Patients"));
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void frmCVORPatients::createControls()
{
    Frame1 = new QGroupBox(QStringLiteral("LIST OF CVOR CASES"), this);
    Frame1->setObjectName(QStringLiteral("Frame1_0"));
    // Without tracking, the frame would get move events only while a mouse button is held, and the
    // search shape would keep its hover colour after the pointer left it.
    Frame1->setMouseTracking(true);
    lblSearchBy = new QLabel(QStringLiteral("Search by: "), Frame1);
    cboSearchType = new QComboBox(Frame1);
    cboSearchType->setObjectName(QStringLiteral("cboSearchType"));
    txtKey = new QLineEdit(Frame1);
    txtKey->setObjectName(QStringLiteral("txtKey"));
    Shape6 = new QFrame(Frame1);
    Shape6->setObjectName(QStringLiteral("Shape6"));
    // paintShape changes only the palette's Window colour, which a plain frame paints only with
    // this set.
    Shape6->setAutoFillBackground(true);
    paintShape(Shape6, SearchResting);
    lblRegister = new QLabel(QStringLiteral("Search"), Shape6);
    lblRegister->setObjectName(QStringLiteral("lblRegister"));
    lblRegister->setAlignment(Qt::AlignCenter);
    lblRegister->setStyleSheet(QStringLiteral("color: white;"));
    lblRegister->setCursor(Qt::PointingHandCursor);
    lblRegister->setMouseTracking(true);
    mshRequests = new controls::FlexGrid(Frame1);
    mshRequests->setObjectName(QStringLiteral("mshRequests"));
    cmdEdit = new QPushButton(QStringLiteral("&Edit"), this);
    cmdEdit->setObjectName(QStringLiteral("cmdEdit"));
    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // An auto-default button could be pressed by Enter elsewhere in the dialog.
    for (QPushButton *b : {cmdEdit, cmdPrint, cmdClose})
        b->setAutoDefault(false);
}

void frmCVORPatients::buildLayout()
{
    auto *shapeLayout = new QHBoxLayout(Shape6);
    shapeLayout->setContentsMargins(12, 3, 12, 3);
    shapeLayout->addWidget(lblRegister);

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(lblSearchBy);
    searchRow->addWidget(cboSearchType);
    searchRow->addWidget(txtKey, 1);
    searchRow->addWidget(Shape6);
    auto *frameLayout = new QVBoxLayout(Frame1);
    frameLayout->addLayout(searchRow);
    frameLayout->addWidget(mshRequests, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {cmdEdit, cmdPrint, cmdClose})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame1, 1);
    layout->addLayout(buttons);
    resize(1000, 520);
}

void frmCVORPatients::connectSignals()
{
    // A type is picked from the list only.
    cboSearchType->installEventFilter(this);
    ui::KeyFilter::install(txtKey, ui::KeyOption::UpperCase);
    // After the key filter, so that this one sees Enter first.
    txtKey->installEventFilter(this);
    lblRegister->installEventFilter(this);
    Frame1->installEventFilter(this);
    connect(cmdEdit, &QPushButton::clicked, this, &frmCVORPatients::cmdEdit_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmCVORPatients::cmdPrint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

void frmCVORPatients::loadLookups()
{
    cboSearchType->addItems({QStringLiteral("Lastname"), QStringLiteral("Hospital No."), QStringLiteral("ID No.")});
    cboSearchType->setCurrentIndex(0);
    SetUpCaseGrid();
}

// Brings the grid back to its headings and a blank row; used at start and before each search, so
// the columns are defined in this one place.
void frmCVORPatients::SetUpCaseGrid()
{
    mshRequests->Clear();
    mshRequests->setCols(8);
    mshRequests->setRows(2);
    mshRequests->setFormatString(QStringLiteral("<# |<Patient Name |<Hospital No.    |<ID. No   |<Transaction Date  |<Procedure "
                                                "|<Ref. No. |<Item Code"));
    for (int c = 0; c < int(std::size(caseWidths)); ++c)
        mshRequests->setColWidth(c, caseWidths[c]);
}

// Returning true swallows the event; false lets the watched widget handle it as usual.
bool frmCVORPatients::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Swallows keys that produce a printable character: "a" is stopped, while Down, which has no
    // text, and Escape, whose text is a control character, still reach the combo box.
    if (watched == cboSearchType && type == QEvent::KeyPress)
        return !static_cast<QKeyEvent *>(event)->text().isEmpty() && static_cast<QKeyEvent *>(event)->text().at(0).isPrint();
    if (watched == txtKey && type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Key_Return is the main key and Key_Enter the keypad's. Swallowing them keeps the dialog
        // from acting on the same key press.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            lblRegister_Click();
            return true;
        }
        return false;
    }
    if (watched == lblRegister) {
        if (type == QEvent::MouseMove || type == QEvent::Enter) {
            paintShape(Shape6, SearchHover);
        } else if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) {
            const bool pressed = type == QEvent::MouseButtonPress;
            QFont f = lblRegister->font();
            f.setPointSizeF(f.pointSizeF() + (pressed ? 1 : -1));
            f.setUnderline(pressed);
            lblRegister->setFont(f);
            // The label keeps receiving the mouse until the button is released, even outside it,
            // so dragging off before letting go cancels the search.
            if (!pressed && lblRegister->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint()))
                lblRegister_Click();
            return true;
        }
        return false;
    }
    // The event is not swallowed here: after the repaint it goes on to the base class.
    if (watched == Frame1 && type == QEvent::MouseMove)
        paintShape(Shape6, SearchResting);
    return QDialog::eventFilter(watched, event);
}

void frmCVORPatients::lblRegister_Click()
{
    if (cboSearchType->currentText().trimmed().isEmpty()) {
        notify(this, QStringLiteral("Please select search type."));
        return;
    }
    // The trimming serves this test alone; the search gets the key as typed, with its spaces.
    if (txtKey->text().trimmed().isEmpty()) {
        notify(this, QStringLiteral("Please enter search key."));
        return;
    }
    LoadCVORCases();
}

// Turns the chosen type into the search procedure's letter and shows what is found.
void frmCVORPatients::LoadCVORCases()
{
    const QString type = cboSearchType->currentText().toUpper();
    QString kind;
    // The comparison is in upper case, so these texts must match the items of loadLookups apart
    // from case: "Lastname" becomes "LASTNAME" and gives "C". An item added there without a branch
    // here would search with an empty kind.
    if (type == u"HOSPITAL NO.")
        kind = QStringLiteral("A");
    else if (type == u"ID NO.")
        kind = QStringLiteral("B");
    else if (type == u"LASTNAME")
        kind = QStringLiteral("C");
    // Done before the query, so that a search that fails or finds nothing does not leave the
    // previous cases open to editing or printing.
    SetUpCaseGrid();
    ui::attempt(this, [&] {
        db::ResultSet rows = cvorCases(core::connection(), kind, txtKey->text());
        if (rows.rowCount() == 0) {
            notify(this, QStringLiteral("No record found."));
            return;
        }
        mshRequests->fill(rows, 1);
    });
}

// Reads the selected row back from the grid. A row below 1 gives a case with empty fields, as does
// a blank row, so callers test a key field rather than the row number.
CVORCase frmCVORPatients::currentCase() const
{
    const int row = mshRequests->Row();
    if (row < 1)
        return {};
    const auto cell = [&](int col) { return mshRequests->TextMatrix(row, col); };
    // The values are assigned by position, so their order must stay that of the fields of
    // CVORCase.
    return {cell(colName),      cell(colHospNum), cell(colIdNum), cell(colTransDate),
            cell(colProcedure), cell(colRefNum),  cell(colItemID)};
}

void frmCVORPatients::cmdEdit_Click()
{
    const CVORCase theCase = currentCase();
    // A team saved under empty keys would belong to no case.
    if (theCase.ID.trimmed().isEmpty()) {
        notify(this, QStringLiteral("Please select patient case to edit."));
        return;
    }
    frmUpdateCVOR form(this);
    // The form gets its case before Form_Load runs, and it is shown only when Form_Load returns
    // true.
    form.setCase(theCase);
    if (form.Form_Load())
        ui::execModal(form);
}

void frmCVORPatients::cmdPrint_Click()
{
    const CVORCase theCase = currentCase();
    // Printing asks for the reference number, where editing asks for the admission number.
    if (theCase.RefNo.trimmed().isEmpty()) {
        notify(this, QStringLiteral("Please select patient case to print."));
        return;
    }
    // One list serves the main report and its four subreports, so a change of its order or length
    // reaches all five.
    const QVariantList values{theCase.ID, theCase.PNo, theCase.RefNo, theCase.ItemID};
    ui::attempt(this, [&] {
        // The main report is loaded first, then its subreports, and only then is it shown. An
        // exception on the way skips the remaining steps, so no partly loaded report is shown.
        reports::LoadReport(QCoreApplication::applicationDirPath() + QStringLiteral("\\Reports\\CVORCensus.rpt"), values);
        for (const char *sub : {"CVOR_QAV1.rpt - 01", "CVOR_Hospital1.rpt", "CVOR_Hospital2.rpt", "CVOR_Additional.rpt"})
            reports::LoadSubreport(QLatin1String(sub), values);
        reports::ShowReport(reports::GroupTree::Hidden, QStringLiteral("CVOR Census"), reports::Output::MedicationSheet);
    });
}

} // namespace operative_record

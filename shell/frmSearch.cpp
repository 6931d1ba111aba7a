/*
 * Shows a searchable patient list and turns the row picked in it into the session's current
 * patient, which the menus and the chart then work on. A search builds one database statement from
 * the patient type and the three search boxes; the grid draws its rows from it page by page, and a
 * timer counts a long list afterwards. Entering a row copies its numbers into the shared patient
 * record, clicking it looks the patient up and marks the row as validated, and a double click
 * opens the chart for a validated row. m_enteredRow and m_validatedRow describe the list now
 * shown, so a new search has to zero them before it enters a row.
 */
#include "frmSearch.h"

#include "ChosenPatient.h"
#include "ComponentFactory.h"
#include "FlexGrid.h"
#include "FlexGridModel.h"
#include "KeyPress.h"
#include "MainMenuItems.h"
#include "MessageBox.h"
#include "PatientContext.h"
#include "PatientLookups.h"
#include "MenuCommands.h"
#include "ScreenOpeners.h"
#include "Session.h"
#include "clsPatientSearch.h"
#include "frmInfo.h"
#include "mdiORMenu.h"
#include "modGlobals.h"
#include "modMouseWheel.h"
#include "PatientList.h"
#include "patientlist_queries.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace shell {

namespace {

// The bars separate the columns and "<" aligns one to the left. The first section is the blank
// precaution stripe, column 0, so the positions here have to agree with the column numbers below.
const QString headerString = QStringLiteral(
    "  |<Hospital #|<ADM. Num.|< Patient Name                    |<Admission Date     |<Discharged Date    |<Billing Date       ");
// Two more columns than the heading string names: 7 and 8 carry the cash-basis number and its text
// as data behind the row.
constexpr int gridColumns = 9;
constexpr int colHospNum = 1;
constexpr int colIdNum = 2;
constexpr int colName = 3;
constexpr int colAdmissionDate = 4;
constexpr int colBillingDate = 6;
constexpr int colCashBasis = 7;
constexpr int colCashBasisText = 8;

const QColor evenRowBack(197, 226, 254);
const QColor billedFore(0, 0, 255);
const QColor cashBasisFore(255, 0, 0);
// Painted when the build file has no colour for a precaution code, so that the code still shows on
// the stripe.
const QColor missingBuildPrecaution(0, 128, 128);
// Light enough that a selected row keeps its own text colour readable: red, blue or black.
const QColor selectedRowBack(255, 236, 170);


// Returns the session's own record, not a copy: an assignment through it changes the patient for
// the other screens as well.
core::PatientContext &current()
{
    return core::session().CurrentPatient;
}

bool isZova()
{
    return core::session().HospitalInfo.ClientCode == u"ZOVA";
}

// Column 7 marks a cash-basis patient with the number 1; empty or other text is not 1.
bool holdsOne(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && value == 1;
}

// A Windows colour number holds red in its low byte and blue in its high byte.
QColor windowsColour(qint64 number)
{
    // For example 255 is 0x0000FF and gives pure red, while 16711680 is 0xFF0000 and gives pure
    // blue. Bits above the lowest 24 are dropped.
    return QColor(int(number & 0xFF), int((number >> 8) & 0xFF), int((number >> 16) & 0xFF));
}

// The list's rows, read from the database a page at a time as the grid shows them. The first rows are
// read at once; when there are more, the list counts them after its first screen is shown. A page that
// cannot be read stays empty and the failure is shown once the painting is over.
class PatientListPages : public controls::RowSource
{
public:
    static constexpr int firstRows = 100;

    // The statement is taken over; the owner and the scroll bar are borrowed and have to outlive
    // this source.
    PatientListPages(hospital_db::PatientListStatement statement, QWidget *owner, QWidget *scrollBar)
        : m_statement(std::move(statement))
        , m_owner(owner)
        , m_scrollBar(scrollBar)
    {
    }

    // Lets the form copy the statement for its later count, so that the count covers the same
    // search as the pages.
    const hospital_db::PatientListStatement &statement() const { return m_statement; }
    bool hasMore() const { return m_hasMore; }

    int rowCount() override
    {
        // Asks for one row beyond the first page as a probe: 101 rows back mean there are more,
        // 100 or fewer mean the list is complete. A failure is thrown here, so that the search as
        // a whole fails and Load_PatientList reports it.
        m_first = read(0, firstRows + 1, Errors::Throw);
        m_hasMore = m_first.size() > firstRows;
        // The scroll bar of a list still to be counted waits for its count, so that it is drawn once,
        // with the whole length; before the grid lays the first rows out.
        if (m_hasMore)
            m_scrollBar->setUpdatesEnabled(false);
        // For a long list this is the provisional 101, which CountPatientList later replaces with
        // the full count.
        return int(m_first.size());
    }

    QList<QStringList> rows(int first, int count) override
    {
        // The opening screen is served from the rows rowCount already read, without a second
        // query. A request that reaches past them goes to the database.
        if (first == 0 && count <= m_first.size())
            return m_first.mid(0, count);
        return read(first, count, Errors::Show);
    }

private:
    enum class Errors { Throw, Show };

    QList<QStringList> read(int first, int count, Errors errors)
    {
        // Declared outside the try block, so that a failed read in Show mode returns an empty
        // page.
        QList<QStringList> texts;
        try {
            texts = patientListPage(core::connection(), m_statement, first, count);
        } catch (const std::exception &e) {
            if (errors == Errors::Throw)
                throw;
            // The text is copied because the exception is gone by the time the message appears.
            // With the owner as context, the call is dropped if the form is destroyed first.
            QTimer::singleShot(0, m_owner, [owner = m_owner, message = QString::fromUtf8(e.what())] {
                core::ShowErrorMessage(message, owner);
            });
        }
        return texts;
    }

    hospital_db::PatientListStatement m_statement;
    QWidget *m_owner;
    QWidget *m_scrollBar;
    QList<QStringList> m_first;
    // False until rowCount has run, so it may be asked only after the grid has taken the source.
    bool m_hasMore = false;
};

} // namespace

// The order matters: the layout places controls that must already exist, and loadLookups comes
// last because it runs the first search on the finished form.
frmSearch::frmSearch(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSearch"));
    setWindowTitle(QStringLiteral("Patient List"));
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

frmSearch::~frmSearch() = default;

// The pointer is borrowed and the caller keeps the object alive. Without one, patientSearch()
// creates the form's own on first use.
void frmSearch::setPatientSearch(components::clsPatientSearch *search)
{
    m_patientSearch = search;
}

void frmSearch::setKeyPress(components::KeyPress *keyPress)
{
    m_keyPress = keyPress;
}

components::clsPatientSearch &frmSearch::patientSearch()
{
    if (!m_patientSearch) {
        // The owning pointer keeps the component alive for the form's lifetime; m_patientSearch is
        // just the view of it that is used from here on.
        m_ownPatientSearch =
            components::CreateComponentAs<components::clsPatientSearch>(QStringLiteral("Quilvane.clsPatientSearch"));
        m_patientSearch = m_ownPatientSearch.get();
    }
    return *m_patientSearch;
}

// Works like patientSearch(): a component handed in wins, otherwise one is created at the first
// key that needs it.
components::KeyPress &frmSearch::keyPress()
{
    if (!m_keyPress) {
        m_ownKeyPress = components::CreateComponentAs<components::KeyPress>(QStringLiteral("Kriddel.KeyPress"));
        m_keyPress = m_ownKeyPress.get();
    }
    return *m_keyPress;
}

void frmSearch::createControls()
{
    // The position in this list is the patient type number used throughout: 0, 1 and 2 select the
    // type code of the search and are passed to the chart as PatientType.
    const QStringList types = {QStringLiteral("Inpatient"), QStringLiteral("Outpatient"), QStringLiteral("ER Patient")};
    for (int i = 0; i < 3; ++i) {
        optPatientType[i] = new QRadioButton(types.at(i), this);
        optPatientType[i]->setObjectName(QStringLiteral("optPatientType%1").arg(i));
        txtSearch[i] = new QLineEdit(this);
        txtSearch[i]->setObjectName(QStringLiteral("txtSearch%1").arg(i));
        txtSearch[i]->installEventFilter(this);
    }
    // Set before the first search, which reads the checked option. The third option stays hidden
    // until loadLookups has looked at the client code.
    optPatientType[0]->setChecked(true);
    optPatientType[2]->setVisible(false);

    Command1 = new QPushButton(QStringLiteral("&Search"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    // Stays off while there is nothing to search for; connectSignals ties it to the text of the
    // boxes.
    Command1->setEnabled(false);
    Command2 = new QPushButton(QStringLiteral("&Refresh"), this);
    Command2->setObjectName(QStringLiteral("Command2"));

    lblLegend[0] = new QLabel(QStringLiteral("LEGEND:"), this);
    lblLegend[1] = new QLabel(this);
    lblLegend[1]->setObjectName(QStringLiteral("lblLegend1"));
    lblLegend[1]->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    lblLegend[1]->setWordWrap(true);
    lblLegend[1]->hide();
    lblRecNum = new QLabel(this);
    lblRecNum->setObjectName(QStringLiteral("lblRecNum"));
    // With an interval of 0 the timer fires on a later turn of the event loop, not inside the
    // search that starts it.
    m_countTimer = new QTimer(this);
    m_countTimer->setSingleShot(true);
    m_countTimer->setInterval(0);

    // The order has to match the tabs array in lblProcedures_Click, which is indexed by the same
    // number.
    const QStringList links = {QStringLiteral("Send Requests / Post charges"), QStringLiteral("View Clinical Results"),
                               QStringLiteral("Clinical Summary")};
    for (int i = 0; i < 3; ++i) {
        lblProcedures[i] = new QLabel(links.at(i), this);
        lblProcedures[i]->setObjectName(QStringLiteral("lblProcedures%1").arg(i));
        lblProcedures[i]->setCursor(Qt::PointingHandCursor);
        lblProcedures[i]->setMouseTracking(true);
        // A QLabel has no clicked signal, so clicks and hovering are picked up in eventFilter.
        lblProcedures[i]->installEventFilter(this);
    }

    MSHFlexList = new controls::FlexGrid(this);
    MSHFlexList->setObjectName(QStringLiteral("MSHFlexList"));
    MSHFlexList->setUniformRows(true);
    MSHFlexList->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Makes a right click arrive as customContextMenuRequested, which opens the main window's
    // inquiry menu in place of one owned by the grid.
    MSHFlexList->setContextMenuPolicy(Qt::CustomContextMenu);
    MSHFlexList->installEventFilter(this);
    QPalette selection = MSHFlexList->palette();
    selection.setColor(QPalette::Highlight, selectedRowBack);
    // A starting value: MSHFlexList_EnterCell replaces it with the entered row's own text colour.
    selection.setColor(QPalette::HighlightedText, selection.color(QPalette::WindowText));
    MSHFlexList->setPalette(selection);
}

void frmSearch::buildLayout()
{
    auto *title = new QLabel(QStringLiteral("Patient List"), this);
    QFont titleFont = title->font();
    titleFont.setPointSize(titleFont.pointSize() + 6);
    titleFont.setBold(true);
    title->setFont(titleFont);

    auto *typeFrame = new QGroupBox(QStringLiteral("Patient Type"), this);
    auto *typeLayout = new QVBoxLayout(typeFrame);
    // The layout makes the three options children of the same frame, and Qt keeps radio buttons
    // under one parent mutually exclusive.
    for (QRadioButton *option : optPatientType)
        typeLayout->addWidget(option);

    auto *searchPanel = new QGroupBox(this);
    auto *searchLayout = new QVBoxLayout(searchPanel);
    const QStringList captions = {QStringLiteral("Enter Lastname :"), QStringLiteral("Enter Hospital Number :"),
                                  QStringLiteral("Enter Admission Number :")};
    for (int i = 0; i < 3; ++i) {
        searchLayout->addWidget(new QLabel(captions.at(i), searchPanel));
        searchLayout->addWidget(txtSearch[i]);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    searchLayout->addLayout(buttons);

    // Builds one legend line, a coloured square with its caption. It takes the same colour
    // constants as the rows, so the legend follows when a constant changes; billedFore, for
    // instance, becomes "#0000ff" in the style sheet.
    auto square = [this](const QColor &colour, const QString &text) {
        auto *row = new QHBoxLayout;
        auto *box = new QLabel(this);
        box->setFixedSize(12, 12);
        box->setStyleSheet(QStringLiteral("background: %1; border: 1px solid black;").arg(colour.name()));
        row->addWidget(box);
        row->addWidget(new QLabel(text, this));
        row->addStretch();
        return row;
    };
    searchLayout->addSpacing(8);
    searchLayout->addWidget(lblLegend[0]);
    searchLayout->addLayout(square(billedFore, QStringLiteral("Billed Patient")));
    searchLayout->addLayout(square(cashBasisFore, QStringLiteral("Cash Basis Patient")));
    searchLayout->addWidget(lblLegend[1]);
    auto *recNo = new QHBoxLayout;
    recNo->addWidget(new QLabel(QStringLiteral("Rec. No."), searchPanel));
    recNo->addWidget(lblRecNum, 1);
    searchLayout->addLayout(recNo);
    searchLayout->addSpacing(8);
    searchLayout->addWidget(new QLabel(QStringLiteral("Clinical Procedures"), searchPanel));
    for (QLabel *link : lblProcedures)
        searchLayout->addWidget(link);
    searchLayout->addStretch();

    auto *left = new QVBoxLayout;
    left->addWidget(title);
    left->addWidget(typeFrame);
    left->addWidget(searchPanel, 1);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addLayout(left);
    layout->addWidget(MSHFlexList, 1);
}

void frmSearch::connectSignals()
{
    connect(m_countTimer, &QTimer::timeout, this, &frmSearch::CountPatientList);
    for (int i = 0; i < 3; ++i) {
        // clicked reports just the option the user picked. toggled would also fire for the option
        // being switched off and search twice.
        connect(optPatientType[i], &QRadioButton::clicked, this, &frmSearch::optPatientType_Click);
        // The box that changed last decides for the button. That works because eventFilter empties
        // the other two when a box gains focus.
        connect(txtSearch[i], &QLineEdit::textChanged, this,
                [this](const QString &text) { Command1->setEnabled(!text.isEmpty()); });
        connect(txtSearch[i], &QLineEdit::returnPressed, this, &frmSearch::Command1_Click);
    }
    connect(Command1, &QPushButton::clicked, this, &frmSearch::Command1_Click);
    // Refresh runs the same search as the Search button, but it stays enabled with empty boxes, so
    // it can also bring back the unfiltered list.
    connect(Command2, &QPushButton::clicked, this, &frmSearch::Command1_Click);
    connect(MSHFlexList, &controls::FlexGrid::enterCell, this, &frmSearch::MSHFlexList_EnterCell);
    connect(MSHFlexList, &QAbstractItemView::clicked, this, &frmSearch::MSHFlexList_Click);
    // The clicked signal of the first press comes before this one, so MSHFlexList_Click has
    // already tried to validate the row.
    connect(MSHFlexList, &QAbstractItemView::doubleClicked, this, &frmSearch::MSHFlexList_DblClick);
    connect(MSHFlexList, &QWidget::customContextMenuRequested, this, &frmSearch::MSHFlexList_RightClick);
}

void frmSearch::loadLookups()
{
    // Has to stand before the first search, so that the ER choice is offered from the start where
    // it applies.
    optPatientType[2]->setVisible(isZova());
    Reset_PatientList();
    controls::HookMouseWheel(this);
    m_loaded = true;
}

void frmSearch::setUpGrid()
{
    // One empty row under the headings. Headings and widths that already stand are not set again:
    // each change of a width makes the grid paint the rows once more.
    MSHFlexList->setRows(1);
    // Going down to the heading row first drops the old patients, so that the row added here is
    // empty.
    MSHFlexList->setRows(2);
    setUpColumns();
}

void frmSearch::setUpColumns()
{
    // The heading text is checked as well as the string, since the string can still stand while
    // the heading cells have been emptied.
    if (MSHFlexList->FormatString() != headerString || MSHFlexList->TextMatrix(0, colName).isEmpty())
        MSHFlexList->setFormatString(headerString);
    MSHFlexList->setCols(gridColumns);
    // Widths are in twips, 1440 to the inch, so 960 is 64 pixels at 96 dpi. A width of 1
    // practically hides a column: the stripe while precautions are off, and the two cash-basis
    // columns in any case.
    const int widths[gridColumns] = {core::session().SystemSettings.EnableNewPrecaution() ? 200 : 1,
                                     960, 960, 3840, 2160, 2160, 2160, 1, 1};
    const double scale = textColumnScale(widths);
    for (int col = 0; col < gridColumns; ++col) {
        const bool text = col >= colHospNum && col <= colBillingDate;
        MSHFlexList->setColWidth(col, text ? qRound(widths[col] * scale) : widths[col]);
    }
}

// Returns the factor for columns 1 to 6. It measures the heading cells, so the headings must be
// set before it is called.
double frmSearch::textColumnScale(const int (&widths)[9])
{
    // Measured again only when a font changes: the list is set up before every search.
    const QString fonts = MSHFlexList->font().key() + u'|' + MSHFlexList->horizontalHeader()->font().key() + u'|'
                          + QString::number(MSHFlexList->logicalDpiX());
    // The key joins both fonts and the screen resolution; when any of them differs, the factor is
    // worked out again.
    if (fonts == m_textScaleFonts)
        return m_textScale;
    m_textScaleFonts = fonts;
    // These widths suit a small screen font. In the grid's own font the text columns widen by one
    // factor, the smallest at which every heading and a date and time "mm/dd/yyyy hh:mm:ss AM/PM" fit;
    // the precaution stripe and the hidden data columns keep theirs.
    const QFontMetrics cells(MSHFlexList->font());
    const QFontMetrics headings(MSHFlexList->horizontalHeader()->font());
    // Item views inset a cell's text by the focus frame margin plus one pixel on either side,
    // hence the doubling.
    const int cellMargins = 2 * (MSHFlexList->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, MSHFlexList) + 1);
    const int headingMargins =
        2 * MSHFlexList->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, MSHFlexList->horizontalHeader());
    // A little room beyond the bare text, so that a cell's last character never touches the grid line.
    constexpr int slack = 4;
    int dateWidth = 0;
    for (const QString &sample : {QStringLiteral("00/00/0000 00:00:00 AM"), QStringLiteral("00/00/0000 00:00:00 PM")})
        dateWidth = qMax(dateWidth, cells.horizontalAdvance(sample));
    // Starting at 1 means the columns can widen but never shrink below the listed widths.
    double scale = 1.0;
    for (int col = colHospNum; col <= colBillingDate; ++col) {
        int needed = headings.horizontalAdvance(MSHFlexList->TextMatrix(0, col).trimmed()) + headingMargins;
        if (col >= colAdmissionDate)
            needed = qMax(needed, dateWidth + cellMargins);
        // Turns twips into pixels before comparing. A 960 twip column has 64 pixels at 96 dpi; if
        // its heading needs 76 plus 4 of slack, the factor is 80 / 64 = 1.25, and the 3840 of the
        // name column becomes 4800.
        const double available = double(widths[col]) * MSHFlexList->logicalDpiX() / 1440;
        scale = qMax(scale, (needed + slack) / available);
    }
    m_textScale = scale;
    return scale;
}

// Returns the screen to "nobody chosen" and then searches, so a caller gets a freshly filled list
// and needs no search of its own.
void frmSearch::Reset_PatientList()
{
    current().PatientListRow = 0;
    lblLegend[1]->hide();
    for (QLabel *link : lblProcedures)
        link->setEnabled(false);
    // Unlike a plain search, which writes over the standing rows, this empties the grid first.
    setUpGrid();
    MSHFlexList->setEnabled(false);
    Command1_Click();
}

void frmSearch::Command1_Click()
{
    current().HospNum.clear();
    current().IdNum.clear();
    Load_PatientList();
    // Set after loading, because a search on a form not yet visible enters no row and would leave
    // the number at 0. When nobody was found, row 1 is the empty row and its texts are blank.
    current().PatientListRow = 1;
}

void frmSearch::Load_PatientList()
{
    core::PatientContext &patient = current();
    patient.HospNum.clear();
    patient.IdNum.clear();
    // Row numbers of the old list mean nothing in the new one. If row 1 were still noted as
    // entered, MSHFlexList_EnterCell would take the new first patient for the old one and keep the
    // old record.
    m_enteredRow = 0;
    m_validatedRow = 0;
    // The record number and the cash-basis legend are the entered row's; without one they go. Left as
    // they are until then, a search that enters a row like the last one's repaints neither.
    const auto noRowEntered = qScopeGuard([this] {
        // Runs on leaving the method by any path, the failed search included.
        if (m_enteredRow == 0) {
            lblRecNum->clear();
            lblLegend[1]->hide();
        }
    });

    MSHFlexList->setEnabled(true);
    // The new rows are written over the old ones, so that the grid repaints only the rows that
    // changed.
    {
        // The rows going away are no row to enter.
        const QSignalBlocker quiet(MSHFlexList);
        setUpColumns();
    }

    const int type = patientType();
    const QString typeCode = type == 0 ? QStringLiteral("A") : type == 1 ? QStringLiteral("O") : QStringLiteral("E");
    // Type 2, the ER patient, searches with its own code "E" but counts as "O" here, the same as
    // an outpatient.
    patient.InOut = type == 0 ? QStringLiteral("I") : QStringLiteral("O");
    try {
        // The precaution stripe is filled for inpatients alone, and only with the setting on.
        const bool precautions = type == 0 && core::session().SystemSettings.EnableNewPrecaution();
        // Emptied for each search, so that a colour changed in the build file shows with the next
        // one.
        m_buildColours.clear();
        auto pages = std::make_unique<PatientListPages>(patientListStatement(core::connection(), typeCode,
                                                                             txtSearch[0]->text(), txtSearch[1]->text(),
                                                                             txtSearch[2]->text()),
                                                        this, MSHFlexList->verticalScrollBar());
        // Ownership moves into the grid below; this plain pointer stays for asking afterwards
        // whether more rows exist.
        PatientListPages *source = pages.get();
        // A count still waiting belongs to the previous list. Left alone, it would put that list's
        // length on the new rows.
        m_countTimer->stop();
        m_counted.reset();
        // The grid hands over the range of rows it has just filled, so colours and precautions are
        // worked out for those rows and not for the whole list. fill also lets the first read's
        // exception through to the catch below.
        MSHFlexList->fill(std::move(pages), 1, [this, precautions](int firstRow, int lastRow) {
            ColorPatientRows(firstRow, lastRow);
            if (precautions)
                ShowPrecautionColors(firstRow, lastRow);
        });
        if (source->hasMore()) {
            // A timer's turn comes after the pending painting, so the first screen shows before the count.
            m_counted = std::make_unique<hospital_db::PatientListStatement>(source->statement());
            m_countTimer->start();
        } else {
            // A previous long list may have frozen the scroll bar, and its count, which would have
            // released it, was cancelled above.
            releaseScrollBar();
        }
        if (MSHFlexList->Rows() < 2) {
            // Nobody found: the empty grid stays as it was set up.
            MSHFlexList->setRows(2);
            forgetChosenPatient();
        } else if (MSHFlexList->Rows() > 2 || !MSHFlexList->TextMatrix(1, colHospNum).isEmpty()) {
            MSHFlexList->setEnabled(true);
            {
                // Blocked so that moving to row 1 does not enter it by signal. The direct call
                // below enters it once, whether or not the row number changed.
                const QSignalBlocker quiet(MSHFlexList);
                MSHFlexList->setRow(1);
            }
            // The first search runs in the constructor, before the form is visible; it leaves row
            // 1 selected but not entered.
            if (MSHFlexList->isVisible()) {
                MSHFlexList->setFocus();
                MSHFlexList_EnterCell();
            }
        } else {
            // One row without a hospital number is treated as an empty result, not as a patient.
            MSHFlexList->setRows(2);
            MSHFlexList->setEnabled(false);
            forgetChosenPatient();
        }
    } catch (const std::exception &e) {
        {
            // Without the blocker, resetting the rows could enter a row of a list that failed to
            // load.
            const QSignalBlocker quiet(MSHFlexList);
            setUpGrid();
        }
        // The source may have frozen the scroll bar before the failure, and no count will come to
        // release it.
        releaseScrollBar();
        core::ShowErrorMessage(e, this);
    }
}

// Undoes the freeze made by PatientListPages::rowCount. It may be called when nothing is frozen;
// then it does nothing.
void frmSearch::releaseScrollBar()
{
    if (!MSHFlexList->verticalScrollBar()->updatesEnabled())
        MSHFlexList->verticalScrollBar()->setUpdatesEnabled(true);
}

void frmSearch::CountPatientList()
{
    // Moving the statement out leaves m_counted null, so a further timeout finds nothing to count
    // and returns.
    const std::unique_ptr<hospital_db::PatientListStatement> statement = std::move(m_counted);
    if (!statement)
        return;
    // Releases the bar on success and on failure alike; otherwise a failed count would leave it
    // unpainted.
    const auto release = qScopeGuard([this] { releaseScrollBar(); });
    try {
        // If the count throws, this call is not reached and the list keeps the rows it started
        // with.
        MSHFlexList->setPagedRows(patientListCount(core::connection(), *statement));
        // An empty label means no row was entered, and it stays empty. Otherwise the total is
        // corrected, for example from "1  out of  101" to "1  out of  2350".
        if (MSHFlexList->Row() >= 1 && !lblRecNum->text().isEmpty())
            lblRecNum->setText(QStringLiteral("%1  out of  %2").arg(MSHFlexList->Row()).arg(MSHFlexList->Rows() - 1));
    } catch (const std::exception &e) {
        core::ShowErrorMessage(e, this);
    }
}

void frmSearch::ColorPatientRows()
{
    ColorPatientRows(1, MSHFlexList->Rows() - 1);
}

void frmSearch::ColorPatientRows(int firstRow, int lastRow)
{
    const QColor windowText = palette().color(QPalette::WindowText);
    // Row 0 holds the headings and is skipped; a range that runs past the end is cut at the last
    // row.
    for (int row = qMax(1, firstRow); row <= lastRow && row < MSHFlexList->Rows(); ++row) {
        const QColor back = row % 2 == 1 ? QColor(255, 255, 255) : evenRowBack;
        QColor fore = windowText;
        // A billing date outweighs the cash-basis mark. The mark is also set to "0", so that
        // entering a billed row shows no cash-basis legend.
        if (!MSHFlexList->TextMatrix(row, colBillingDate).isEmpty()) {
            fore = billedFore;
            MSHFlexList->setTextMatrix(row, colCashBasis, QStringLiteral("0"));
        } else if (holdsOne(MSHFlexList->TextMatrix(row, colCashBasis))) {
            fore = cashBasisFore;
        }
        // Starts at column 1, because column 0 is the precaution stripe and is coloured by
        // ShowPrecautionColors.
        for (int col = 1; col < MSHFlexList->Cols(); ++col) {
            MSHFlexList->setCellBackColor(row, col, back);
            MSHFlexList->setCellForeColor(row, col, fore);
        }
    }
}

void frmSearch::ShowPrecautionColors()
{
    // Repainting the whole list reads the build colours afresh; the version for a range keeps
    // those already read.
    m_buildColours.clear();
    ShowPrecautionColors(1, MSHFlexList->Rows() - 1);
}

void frmSearch::ShowPrecautionColors(int firstRow, int lastRow)
{
    firstRow = qMax(1, firstRow);
    lastRow = qMin(lastRow, MSHFlexList->Rows() - 1);
    ui::attempt(this, [&] {
        QStringList idNums;
        for (int row = firstRow; row <= lastRow; ++row)
            idNums.append(MSHFlexList->TextMatrix(row, colIdNum));
        // One query covers the whole range, in place of one query per row.
        const QHash<QString, QString> codes = precautionCodes(core::connection(), idNums);
        for (int row = firstRow; row <= lastRow; ++row) {
            // The lookup is in upper case, so it finds a patient even when the grid's admission
            // number differs in case from the hash's upper-case key. A row without an entry keeps
            // its stripe as it is.
            const auto code = codes.constFind(MSHFlexList->TextMatrix(row, colIdNum).toUpper());
            if (code == codes.constEnd())
                continue;
            if (const std::optional<QColor> colour = GetPrecautionColor(*code))
                MSHFlexList->setCellBackColor(row, 0, *colour);
        }
    });
}

// Without the build setting, codes "1" to "5" have fixed colours and other codes have none. With
// it, the colour number comes from the build file. No value means the stripe is left alone.
std::optional<QColor> frmSearch::GetPrecautionColor(const QString &precautionCode)
{
    if (!core::session().SystemSettings.UseBuildPrecaution()) {
        static const QHash<QString, QColor> fixed = {
            {QStringLiteral("1"), QColor(255, 255, 255)}, {QStringLiteral("2"), QColor(0, 0, 255)},
            {QStringLiteral("3"), QColor(0, 255, 0)},     {QStringLiteral("4"), QColor(255, 0, 0)},
            {QStringLiteral("5"), QColor(255, 255, 0)},
        };
        const auto it = fixed.constFind(precautionCode);
        return it == fixed.constEnd() ? std::nullopt : std::optional<QColor>(*it);
    }
    // The build file's few precautions are read once per painting of the list.
    const auto cached = m_buildColours.constFind(precautionCode);
    if (cached != m_buildColours.constEnd())
        return *cached;
    std::optional<QColor> colour;
    ui::attempt(this, [&] {
        const std::optional<qint64> number = buildPrecautionColour(core::connection(), precautionCode);
        colour = number ? windowsColour(*number) : missingBuildPrecaution;
    });
    // An empty result is stored too. A code whose lookup failed is then not asked for again on the
    // next row, and its error is not repeated.
    m_buildColours.insert(precautionCode, colour);
    return colour;
}

bool frmSearch::IsCVORPatient(const QString &idNum)
{
    try {
        return isCVORPatient(core::connection(), idNum);
    } catch (const std::exception &) {
        // A failed lookup counts as "not tagged", so the right-click menu still opens and offers
        // to tag.
        return false;
    }
}

int frmSearch::patientType() const
{
    for (int i = 0; i < 3; ++i)
        if (optPatientType[i]->isChecked())
            return i;
    return 0;
}

// Either number is enough to make a patient. The row is checked first, so that the texts are read
// only from a data row within the grid.
bool frmSearch::holdsPatient(int row) const
{
    return row >= 1 && row < MSHFlexList->Rows()
           && !(MSHFlexList->TextMatrix(row, colHospNum).isEmpty() && MSHFlexList->TextMatrix(row, colIdNum).isEmpty());
}

void frmSearch::forgetChosenPatient()
{
    for (QLabel *link : lblProcedures)
        link->setEnabled(false);
    setPatientItemsEnabled(false);
    // When the form sits in another kind of window the cast gives null and the main window's step
    // is skipped.
    if (auto *mainWindow = qobject_cast<mdiORMenu *>(window()))
        mainWindow->setPatientListRow(0, {}, {});
}

void frmSearch::MSHFlexList_EnterCell()
{
    const int row = MSHFlexList->Row();
    // The empty row of a search that found nobody is no patient to count or to act on.
    if (m_enteringCell || !holdsPatient(row))
        return;
    // setCol below can raise enterCell again; while this flag is set such a nested call returns at
    // once. The old value comes back on every way out.
    const QScopedValueRollback guard(m_enteringCell, true);

    // Entering the same row again, for instance by moving between its columns, keeps the record
    // and its validation.
    if (row != m_enteredRow) {
        // A new row is a new patient: nothing of the one before may describe it.
        core::PatientContext fresh;
        fresh.HospNum = MSHFlexList->TextMatrix(row, colHospNum);
        fresh.IdNum = MSHFlexList->TextMatrix(row, colIdNum);
        // Carried over because it comes from the patient type of the search, not from a grid cell.
        fresh.InOut = current().InOut;
        fresh.PatientListRow = fresh.PatientListRow2 = qint16(row);
        current() = fresh;
        m_enteredRow = row;
        // The new row has to be clicked before a double click may open it.
        m_validatedRow = 0;
    }

    MSHFlexList->setCol(colHospNum);
    const QColor fore = MSHFlexList->CellForeColor(row, colHospNum);
    // The selected row takes its own text colour when it is one of the three that ColorPatientRows
    // hands out; any other colour leaves the palette unchanged.
    if (fore == cashBasisFore || fore == billedFore || fore == palette().color(QPalette::WindowText)) {
        QPalette p = MSHFlexList->palette();
        p.setColor(QPalette::HighlightedText, fore);
        MSHFlexList->setPalette(p);
    }
    core::setMainItemEnabled(this, "Operation", true);
    if (auto *mainWindow = qobject_cast<mdiORMenu *>(window()))
        mainWindow->setPatientListRow(row, current().HospNum, current().IdNum);
    if (holdsOne(MSHFlexList->TextMatrix(row, colCashBasis))) {
        // Drops the last character of the trimmed text: "ABC;" shows as "ABC". qMin keeps the cut
        // at 0 for an empty text.
        lblLegend[1]->setText(MSHFlexList->TextMatrix(row, colCashBasisText).trimmed().chopped(
            qMin<qsizetype>(1, MSHFlexList->TextMatrix(row, colCashBasisText).trimmed().size())));
        lblLegend[1]->show();
    } else {
        lblLegend[1]->hide();
    }
    // One is taken off for the heading row, so 101 grid rows read as 100 patients.
    lblRecNum->setText(QStringLiteral("%1  out of  %2").arg(row).arg(MSHFlexList->Rows() - 1));
}

void frmSearch::MSHFlexList_Click()
{
    const int row = MSHFlexList->Row();
    for (QLabel *link : lblProcedures)
        link->setEnabled(holdsPatient(row));

    // The clicked row replaces the whole record, so that a field the component leaves unset cannot
    // still describe the patient clicked before.
    core::PatientContext fresh;
    fresh.HospNum = MSHFlexList->TextMatrix(row, colHospNum);
    fresh.IdNum = MSHFlexList->TextMatrix(row, colIdNum);
    fresh.PatientListRow = fresh.PatientListRow2 = qint16(row);
    core::PatientContext &patient = current();
    patient = fresh;
    m_enteredRow = row;
    // Cleared before the lookup, so that a failure or an empty answer leaves the row unvalidated
    // and the chart closed to it.
    m_validatedRow = 0;

    ui::attempt(this, [&] {
        components::clsPatientSearch &search = patientSearch();
        // An ER patient is looked up as an outpatient; the component is given just these two
        // kinds.
        const core::PatientKind kind = patientType() == 0 ? core::PatientKind::InPatient : core::PatientKind::OutPatient;
        if (!core::FillChosenPatient(search, kind, patient)) {
            ui::showMessage(this, QStringLiteral("No records found."), QStringLiteral("Notification"), ui::Icon::Information);
            return;
        }
        if (isZova())
            core::LoadPayServiceType(patient.IdNum);
        setPatientItemsEnabled(true);
        // Comes last, so that an exception in any step before it leaves the row unvalidated.
        m_validatedRow = row;
    });
}

void frmSearch::MSHFlexList_DblClick()
{
    // Only a patient whose row click validated opens in the chart.
    const int row = current().PatientListRow2;
    // The two numbers agree only while the record still belongs to the row whose lookup succeeded.
    // Row 0, nothing chosen, is turned away as well.
    if (row < 1 || row != m_validatedRow)
        return;
    openChart(MSHFlexList->TextMatrix(row, colHospNum), MSHFlexList->TextMatrix(row, colIdNum), 0, true);
}

void frmSearch::lblProcedures_Click(int index)
{
    // The chart tab for each link: the first opens tab 0, the second tab 2 and the third tab 6.
    static constexpr int tabs[] = {0, 2, 6};
    const int row = MSHFlexList->Row();
    // Asks for a patient in the row, not for a validated one as a double click does.
    if (!holdsPatient(row))
        return;
    openChart(MSHFlexList->TextMatrix(row, colHospNum), MSHFlexList->TextMatrix(row, colIdNum), tabs[index], false);
}

// The chart gets its patient through named properties. The numbers come straight from the grid
// row, so the caller must have checked that the row holds a patient.
void frmSearch::openChart(const QString &hospNum, const QString &idNum, int tab, bool reloadNeuroResults)
{
    core::ScreenProperties properties = {
        {QStringLiteral("txtPno"), hospNum},
        {QStringLiteral("txtId"), idNum},
        {QStringLiteral("tabSSTab1"), tab},
        {QStringLiteral("PatientType"), patientType()},
    };
    for (const char *flag : {"ReloadResultsTab", "ReloadUltrasoundResults", "ReloadCTResults", "ReloadLabResults",
                             "ReloadHeartResults", "ReloadPTResults", "ReloadNuclearResults", "ReloadPulmoResults",
                             "ReloadClinicalSummary"})
        properties.insert(QString::fromLatin1(flag), true);
    // Set for a double click alone; the procedure links leave this property out.
    if (reloadNeuroResults)
        properties.insert(QStringLiteral("ReloadNeuroResults"), true);
    core::screens().open(ChartForm, window(), properties);
}

void frmSearch::MSHFlexList_RightClick()
{
    // The lookup is made only with the setting on, and before the menu pops up, so that the entry
    // names what choosing it would do for the current patient.
    if (core::session().SystemSettings.EnableCVORTag())
        if (QAction *cvor = mainAction("mnuCVOR"))
            cvor->setText(IsCVORPatient(current().IdNum) ? QStringLiteral("Untag as CVOR/RR Patient")
                                                         : QStringLiteral("Tag as CVOR/RR Patient"));
    if (isZova())
        if (QAction *soa = mainAction("mnuSOA"))
            soa->setVisible(true);
    // The menu belongs to the main window and is found by name. popup returns at once, without
    // waiting for a choice.
    if (QMenu *inquiry = window()->findChild<QMenu *>(QStringLiteral("mnuInquiry")))
        inquiry->popup(QCursor::pos());
}

void frmSearch::optPatientType_Click()
{
    current().HospNum.clear();
    current().IdNum.clear();
    lblRecNum->clear();
    Reset_PatientList();
    // Comes last because the search moves the focus to the grid. Gaining focus also makes
    // eventFilter empty the other two boxes.
    txtSearch[0]->setFocus();
}

// Gives null when the window has no action of that name, so callers test the result.
QAction *frmSearch::mainAction(const char *name) const
{
    return window()->findChild<QAction *>(QString::fromLatin1(name));
}

void frmSearch::setPatientItemsEnabled(bool enabled)
{
    for (const char *name : {"mnuInfo", "mnuLedger", "mnuRS"})
        core::setMainItemEnabled(this, name, enabled);
}

PatientInfo frmSearch::selectedPatientInfo()
{
    const int row = current().PatientListRow;
    PatientInfo info;
    info.hospNum = MSHFlexList->TextMatrix(row, colHospNum);
    info.idNum = MSHFlexList->TextMatrix(row, colIdNum);
    info.patientName = MSHFlexList->TextMatrix(row, colName);
    info.admissionDate = MSHFlexList->TextMatrix(row, colAdmissionDate);
    // The grid has no room column. An inpatient's room comes from the admission held by the search
    // component; the other types get a fixed text.
    info.room = patientType() == 0 ? patientSearch().Admission().Room.RoomID : QStringLiteral("ER/OPD");
    return info;
}

bool frmSearch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The apostrophe is swallowed for every widget this filter watches, the grid as well as
        // the boxes.
        if (key->text() == u"'")
            return true;
        // Enter stands for a click followed by a double click. The order is needed: the first
        // validates the row, and the second opens the chart only if that succeeded.
        if (watched == MSHFlexList && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            MSHFlexList_Click();
            MSHFlexList_DblClick();
            return true;
        }
        // Keys that produce no text, such as the arrows, have size 0 and pass through untouched.
        if (watched == txtSearch[0] && key->text().size() == 1) {
            const int code = key->text().at(0).unicode();
            if (keyPress().IsNumber(code))
                return true;
            const int upper = keyPress().AllUppers(code);
            // A changed character is inserted by hand and the original key dropped: if AllUppers
            // turns 97 into 65, "A" goes in at the cursor. An unchanged one takes the normal path.
            if (upper != code) {
                txtSearch[0]->insert(QString(QChar(upper)));
                return true;
            }
        }
    }
    if (event->type() == QEvent::FocusIn) {
        // Emptying the other boxes on focus keeps a search to one criterion, although the
        // statement is given the text of all three.
        for (int i = 0; i < 3; ++i)
            if (watched == txtSearch[i])
                for (int other = 0; other < 3; ++other)
                    if (other != i)
                        txtSearch[other]->clear();
    }
    for (int i = 0; i < 3; ++i) {
        if (watched != lblProcedures[i])
            continue;
        // Underlines the link under the mouse and clears the other two. The line stays after the
        // mouse leaves, until another link is entered.
        if (event->type() == QEvent::Enter)
            for (int j = 0; j < 3; ++j) {
                QFont font = lblProcedures[j]->font();
                font.setUnderline(j == i);
                lblProcedures[j]->setFont(font);
            }
        // An event filter also sees mouse events meant for a disabled label, so the enabled state
        // has to be asked here.
        if (event->type() == QEvent::MouseButtonRelease && lblProcedures[i]->isEnabled()) {
            lblProcedures_Click(i);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmSearch::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    MSHFlexList->setFocus();
}

void frmSearch::closeEvent(QCloseEvent *event)
{
    // With the list closed there is no chosen row for these menu items to work on.
    setPatientItemsEnabled(false);
    QWidget::closeEvent(event);
}

void registerPatientListScreens()
{
    core::screens().add(QStringLiteral("frmSearch"), core::singleChildScreen<frmSearch>());
    core::screens().add(QStringLiteral("frmInfo"), [](QWidget *parent, const core::ScreenProperties &) {
        // The patient details are taken from the open list, so without one under this parent the
        // screen does not open.
        frmSearch *list = parent ? parent->findChild<frmSearch *>() : nullptr;
        if (!list)
            return;
        // Lives on the stack, which works because the modal call does not return before the dialog
        // is closed.
        frmInfo info(list->selectedPatientInfo(), parent);
        ui::execModal(info);
    });
}

} // namespace shell

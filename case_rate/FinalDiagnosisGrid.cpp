/*
 * Fills and runs the grid of final diagnoses and procedures, in which a row's package and fees
 * follow from its codes. Opening lays the grid out, loads the saved diagnoses, places the search
 * buttons and, outside zova, adds the posted procedures, so the procedure grid has to be filled
 * beforehand. Typed codes, search buttons and the right-click menu then change single rows. A
 * row's case-rate tag exists only as its background colour; it decides which fees count in the
 * totals and which doctors' grid is in use.
 */
#include "FinalDiagnosisGrid.h"

#include "CaseRateLookups.h"
#include "ClientCodes.h"
#include "Connection.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "NumberText.h"
#include "ProcessState.h"
#include "Session.h"
#include "SharedComponents.h"
#include "frmPHICRVS.h"
#include "frmSpecificDiagnosis.h"
#include "frmSpecificProcedure.h"
#include "modHBPSCaseRate.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>

namespace case_rate {

namespace {

// Column 0 has no width and keeps the diagnosis text when DescriptionCol shows a procedure.
// PointsCol holds the RUV points on the usual screen but the RVS description under zova.
enum Col { IcdDescriptionCol = 0, IcdCol = 1, RvsCol = 2, DescriptionCol = 3, PointsCol = 4, CaseRateCol = 5, HospitalFeeCol = 6,
           ProfessionalFeeCol = 7, OperationDateCol = 8, ColCount = 9 };
// The operation grid's columns that the diagnosis grid copies.
enum RvsGridCol { RvsCodeCol = 0, RvsDescriptionCol = 1, RvsPointsCol = 2, RvsHospitalFeeCol = 4, RvsProfessionalFeeCol = 5 };
constexpr int AmountCol = 2; // of the case-rate doctors' grids
// The heading row is counted, so 10 leaves nine rows for codes.
constexpr int MinimumRows = 10;
constexpr int SearchButtons = 9;

// These backgrounds are the stored form of the tag, so the three must stay distinct and be painted
// exactly as rowTag compares them.
const QColor Untagged(255, 255, 255);
// &HC0FFC0 and &HFFFFC0 as the screens have always shown them.
const QColor FirstCaseRateColour(192, 255, 192);
const QColor SecondCaseRateColour(192, 255, 255);
const QColor CaseRateBlue(0, 0, 255);
const QColor NoCaseRateRed(255, 0, 0);
// Also works as a marker: setCaseRate and the popup menu compare the cell with this wording,
// ignoring case, to tell a missing package from a real one.
const QString NoCaseRate = QStringLiteral("No case rate.");
const QString AttendingDoctor = QStringLiteral("Attending Doctor:");
// A diagnosis without a package says so; a procedure's empty cell stays empty (red all the same).
QString orNoCaseRate(const QString &name) { return name.isEmpty() ? NoCaseRate : name; }
// Amounts are shown with thousands separators, which feeValue takes out again before adding.
const QString Pattern = QStringLiteral("#,###");

// Dereferences the session's pointer, so the session must have its connection before the grid is
// opened.
db::Connection &connection() { return *core::session().connection; }
bool zova() { return core::ClientCodes::IsClient(core::ClientCodes::ZOVA); }
bool searchesRvs() { return core::session().SystemSettings.HBPSSearchRVS(); }
QString fee(const QString &text) { return core::FormatNumber(text, Pattern); }
// "12,500" gives 12500. Empty or unreadable text gives 0, so such a row adds nothing to the
// totals.
double feeValue(const QString &text)
{
    QString plain = text.trimmed();
    plain.remove(u',');
    return plain.toDouble();
}

} // namespace

// One cell is enough to read the tag because setRowTag paints the whole row. A colour other than
// the two case-rate ones, an unset one included, means no tag.
RowTag rowTag(const controls::FlexGrid &grid, int row)
{
    const QColor back = grid.CellBackColor(row, IcdCol);
    if (back == FirstCaseRateColour)
        return RowTag::First;
    if (back == SecondCaseRateColour)
        return RowTag::Second;
    return RowTag::None;
}

void setRowTag(controls::FlexGrid &grid, int row, RowTag tag)
{
    const QColor colour = tag == RowTag::First ? FirstCaseRateColour : tag == RowTag::Second ? SecondCaseRateColour : Untagged;
    for (int col = 0; col < grid.Cols(); ++col)
        grid.setCellBackColor(row, col, colour);
}

// The same "1", "2" and empty text are stored with the order, and the loading methods below turn
// the first two back into tags.
QString caseTypeOf(RowTag tag)
{
    return tag == RowTag::First ? QStringLiteral("1") : tag == RowTag::Second ? QStringLiteral("2") : QString();
}

FinalDiagnosisGrid::FinalDiagnosisGrid(const Screen &screen, controls::FlexGrid &grid, QPushButton &firstSearchButton)
    : QObject(screen.form)
    , m_screen(screen)
    , m_grid(grid)
    , m_searchButtons{&firstSearchButton}
{
    // The editor keys are handled in the two code columns. Return and Enter start the look-up and
    // are taken; Escape closes the box.
    for (int col : {IcdCol, RvsCol})
        m_grid.setEditorHandler(col, [this](const controls::EditorKey &key) -> controls::EditorReply {
            if (key.key == Qt::Key_Return || key.key == Qt::Key_Enter) {
                txtDiagEntry_Enter();
                return {controls::EditorAction::Take, {}};
            }
            if (key.key == Qt::Key_Escape)
                return {controls::EditorAction::Close, {}};
            // A lower-case letter is inserted in upper case by hand and the key is taken, or it
            // would be typed a second time. Digits and capitals go the default way.
            if (key.text.size() == 1 && key.text.at(0).isLetter() && key.text != key.text.toUpper()) {
                txtDiagEntry()->insert(key.text.toUpper());
                return {controls::EditorAction::Take, {}};
            }
            return {};
        });
    // Moving into a cell opens the box only where a code is typed.
    connect(&m_grid, &controls::FlexGrid::enterCell, this, [this] {
        if (m_grid.Col() == RvsCol && !searchesRvs())
            m_grid.closeEditor();
    });
    // Both pointers are kept so that eventFilter can recognise the controls without asking the
    // grid, which may be closing by then.
    m_editor = txtDiagEntry();
    m_viewport = m_grid.viewport();
    m_editor->installEventFilter(this);
    m_viewport->installEventFilter(this);
    connect(&m_grid, &QAbstractItemView::clicked, this, [this](const QModelIndex &) { mshflxICD_Click(); });
    // The box stands over one cell, so it is closed when the rows move beneath it.
    connect(m_grid.verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { m_grid.closeEditor(); });
    connect(&firstSearchButton, &QPushButton::clicked, this, [this] { cmdICDSearch_Click(0); });
    // The entry box of the procedure grid is optional, so its pointer is tested before use here
    // and in eventFilter.
    if (m_screen.txtOREntry)
        m_screen.txtOREntry->installEventFilter(this);
}

QLineEdit *FinalDiagnosisGrid::txtDiagEntry() const
{
    return m_grid.editor();
}

QString FinalDiagnosisGrid::cell(int row, int col) const
{
    return m_grid.TextMatrix(row, col);
}

void FinalDiagnosisGrid::setCell(int row, int col, const QString &text)
{
    m_grid.setTextMatrix(row, col, text);
}

// The order matters: the diagnoses come first because the procedures are put in the rows after
// them, and the totals need the tags that both steps restore. The catalogue is filled during
// loading and serves all these steps.
void FinalDiagnosisGrid::open()
{
    layOut();
    LoadFinalDiagnoses();
    PlaceDiagnosisSearchButtons();
    if (!zova()) {
        AddProcedureRows();
        ComputeCaseRateTotals();
    }
    // What the user enters later is looked up as it is then.
    m_catalogue.clear();
}

// Starts from a bare grid with headings and two empty rows; LoadFinalDiagnoses later brings it up
// to its minimum size.
void FinalDiagnosisGrid::layOut()
{
    m_grid.Clear();
    m_grid.setCols(ColCount);
    m_grid.setRows(3);
    const QStringList headings{QString(), QStringLiteral("ICD"), QStringLiteral("RVS Code"), QStringLiteral("Description/Diagnosis"),
                               QStringLiteral("RUV Pts."), QStringLiteral("Case Rate/Subgroup"), QStringLiteral("Hosp. Fee"),
                               QStringLiteral("Prof. Fee"), QStringLiteral("Operation Date")};
    const int widths[ColCount] = {0, 1000, 1000, 4300, 1000, 4000, 1000, 1000, 2000};
    for (int col = 0; col < ColCount; ++col) {
        setCell(0, col, headings.at(col));
        m_grid.setColWidth(col, widths[col]);
    }
    // This layout shows both descriptions side by side and hides case rate, fees and operation
    // date, which is why much of the fee work is skipped under zova.
    if (zova()) {
        if (searchesRvs()) {
            setCell(0, DescriptionCol, QStringLiteral("ICD Description"));
            setCell(0, PointsCol, QStringLiteral("RVS Description"));
        } else {
            // Without the RVS search no code can be typed into this column, so it is hidden.
            m_grid.setColWidth(RvsCol, 0);
        }
        m_grid.setColWidth(DescriptionCol, 5750);
        m_grid.setColWidth(PointsCol, 5750);
        for (int col = CaseRateCol; col <= OperationDateCol; ++col)
            m_grid.setColWidth(col, 0);
    }
    // Placing the current cell on a code column can bring up the editor, so it is closed again.
    m_grid.setRow(1);
    m_grid.setCol(IcdCol);
    m_grid.closeEditor();
}

// An empty name and the "No case rate." text both come out red; other names are blue.
void FinalDiagnosisGrid::setCaseRate(int row, const QString &name)
{
    const bool hasCaseRate = !name.isEmpty() && name.compare(NoCaseRate, Qt::CaseInsensitive) != 0;
    setCell(row, CaseRateCol, name);
    m_grid.setCellForeColor(row, CaseRateCol, hasCaseRate ? CaseRateBlue : NoCaseRateRed);
}

// The case type chooses between first and second case-rate amounts of the same package, so it has
// to agree with the row's tag.
void FinalDiagnosisGrid::setFees(int row, const QString &packageId, qint16 caseType)
{
    db::Connection &c = connection();
    setCell(row, HospitalFeeCol, fee(m_catalogue.hospitalFee(c, packageId, caseType)));
    setCell(row, ProfessionalFeeCol, fee(m_catalogue.professionalFee(c, packageId, caseType)));
}

QString FinalDiagnosisGrid::rowPackage(int row) const
{
    return rowPackageOf(cell(row, IcdCol), cell(row, RvsCol));
}

// The procedure takes precedence: a row with both codes gets the package of its RVS code, and the
// ICD package counts when there is no RVS code.
QString FinalDiagnosisGrid::rowPackageOf(const QString &icd, const QString &rvs) const
{
    return rvs.isEmpty() ? m_catalogue.icdPackageId(connection(), icd) : m_catalogue.rvsPackageId(connection(), rvs);
}

// Rows without either code are passed over, which spares the tagging loops a look-up for each
// blank row.
void FinalDiagnosisGrid::recomputeFees(int row, qint16 caseType)
{
    if (cell(row, IcdCol).isEmpty() && cell(row, RvsCol).isEmpty())
        return;
    setFees(row, rowPackage(row), caseType);
}

// Row 0 is the heading. Without allRows just row 1 is emptied; in a grid of headings alone, last
// becomes 0 and the loop does not run.
void FinalDiagnosisGrid::emptyAmounts(controls::FlexGrid &doctors, bool allRows)
{
    const int last = allRows ? doctors.Rows() - 1 : qMin(1, doctors.Rows() - 1);
    for (int row = 1; row <= last; ++row)
        doctors.setTextMatrix(row, AmountCol, {});
}

// A row that loses its tag gives up its doctors' amounts with it.
void FinalDiagnosisGrid::dropTag(int row)
{
    // Read before the row is repainted, since the colour is the sole record of which doctors' grid
    // the row was tied to.
    const RowTag tag = rowTag(m_grid, row);
    if (tag == RowTag::First) {
        m_screen.lblCase1->setText(AttendingDoctor);
        emptyAmounts(*m_screen.flxCaseRate1Dr, false);
    } else if (tag == RowTag::Second) {
        // The second doctors' grid is enabled while a row carries the second tag, so it closes
        // with it.
        m_screen.flxCaseRate2Dr->setEnabled(false);
        emptyAmounts(*m_screen.flxCaseRate2Dr, false);
    }
    setRowTag(m_grid, row, RowTag::None);
}

// Loads the saved diagnosis rows and completes each from the catalogue. Codes are gathered first
// so that m_catalogue.load can fetch them together instead of row by row.
void FinalDiagnosisGrid::LoadFinalDiagnoses()
{
    ui::attempt(m_screen.form, [&] {
        const QString idNum = m_screen.idNum();
        db::ResultSet rs = connection().call(QStringLiteral("STATION..Nurse_GetICDDiagnosis"), {idNum});
        m_grid.fill(rs, 0, controls::FlexGrid::Headings::Keep);
        // Taken before the padding below, after which a grid without saved rows would look filled.
        const bool saved = m_grid.Rows() > 1;
        // Attending until a row saved as the first case rate says otherwise, whichever row that is.
        m_screen.lblCase1->setText(AttendingDoctor);
        if (m_grid.Rows() <= MinimumRows)
            m_grid.setRows(MinimumRows);
        db::Connection &c = connection();
        // Ends as the last row holding an ICD code, so the padding rows are not looked up. It
        // stays 0 when nothing was saved.
        int last = 0;
        for (int row = 1; saved && row < m_grid.Rows(); ++row)
            if (!cell(row, IcdCol).isEmpty())
                last = row;
        // The catalogues and the saved rows of every code the opening shows, read at once.
        QStringList icdCodes;
        for (int row = 1; row <= last; ++row)
            icdCodes << cell(row, IcdCol);
        QStringList rvsCodes;
        // The posted procedures are included because AddProcedureRows reads their packages and
        // descriptions from the same catalogue.
        for (int r = 1; !zova() && r < m_screen.flxRVS->Rows(); ++r)
            if (!m_screen.flxRVS->TextMatrix(r, RvsCodeCol).isEmpty())
                rvsCodes << m_screen.flxRVS->TextMatrix(r, RvsCodeCol);
        if (!icdCodes.isEmpty() || !rvsCodes.isEmpty())
            m_catalogue.load(c, idNum, icdCodes, rvsCodes);
        // Comes after the catalogue load on purpose: an admission without saved diagnoses may
        // still have procedures to add.
        if (!saved)
            return;
        for (int row = 1; row <= last; ++row) {
            const QString code = cell(row, IcdCol);
            const QString package = m_catalogue.icdPackageId(c, code);
            setCell(row, CaseRateCol, m_catalogue.packageName(c, package));
            setFees(row, package, FirstCaseRate);
            // The wording saved with the order wins. Failing that, a code with a package shows its
            // case-rate description and one without shows the plain ICD description.
            QString description = m_catalogue.finalIcdDescription(c, code, idNum);
            if (description.isEmpty())
                description = package.isEmpty() ? m_catalogue.icdDescription(c, code) : m_catalogue.caseRateDescription(c, code);
            setCell(row, DescriptionCol, description);
            // Copied now, because LoadSavedICDDetails may replace the visible description with the
            // procedure's.
            setCell(row, IcdDescriptionCol, description);
            // Writes the name a second time so that an empty one gets its text and the cell its
            // colour.
            setCaseRate(row, orNoCaseRate(cell(row, CaseRateCol)));
            if (!zova())
                LoadSavedICDDetails(code, idNum, row);
        }
    });
}

// Adds to a loaded diagnosis row the procedure and the tag it was saved with.
void FinalDiagnosisGrid::LoadSavedICDDetails(const QString &icdCode, const QString &idNum, int row)
{
    db::Connection &c = connection();
    const std::optional<CaseRateCatalogue::Saved> saved = m_catalogue.savedRow(c, idNum, true, icdCode);
    if (!saved)
        return;
    const QString rvs = saved->rvs;
    const QString caseType = saved->caseType.trimmed();
    if (!rvs.isEmpty()) {
        // A saved procedure counts while it is still among the posted ones. If it is not, the
        // method leaves here and the row keeps its ICD description and fees, without a tag.
        bool posted = false;
        for (int r = 1; r < m_screen.flxRVS->Rows() && !posted; ++r)
            posted = m_screen.flxRVS->TextMatrix(r, RvsCodeCol) == rvs;
        if (!posted)
            return;
        setCell(row, RvsCol, rvs);
        QString description = m_catalogue.finalRvsDescription(c, rvs, idNum);
        if (description.isEmpty())
            description = operative_record::GetRVSDescription(rvs);
        // From here the row shows the procedure, with its package and fees in place of the
        // diagnosis's; the ICD text remains in column 0.
        setCell(row, DescriptionCol, description);
        setCell(row, PointsCol, operative_record::GetRVSUnit(rvs));
        setCaseRate(row, m_catalogue.rvsPackageName(c, rvs));
        setFees(row, m_catalogue.rvsPackageId(c, rvs), FirstCaseRate);
    }
    if (caseType == u"1") {
        setRowTag(m_grid, row, RowTag::First);
        m_screen.lblCase1->setText(QStringLiteral("Case Rate 1 Doctor:"));
    } else if (caseType == u"2") {
        setRowTag(m_grid, row, RowTag::Second);
        m_screen.flxCaseRate2Dr->setEnabled(true);
        // The amounts set so far are those of a first case rate, so a row saved as second needs
        // them replaced.
        setFees(row, rowPackageOf(cell(row, IcdCol), rvs), SecondCaseRate);
    }
    m_grid.setCol(IcdCol);
    m_grid.closeEditor();
}

// Restores only the tag and what hangs on it. The ICD code is the search key when there is one,
// otherwise the RVS code; AddProcedureRows passes no ICD code and so searches by procedure.
void FinalDiagnosisGrid::ApplySavedCaseType(const QString &icdCode, const QString &rvsCode, const QString &idNum, int row)
{
    if (icdCode.isEmpty() && rvsCode.isEmpty())
        return;
    const bool byIcd = !icdCode.isEmpty();
    const std::optional<CaseRateCatalogue::Saved> saved = m_catalogue.savedRow(connection(), idNum, byIcd, byIcd ? icdCode : rvsCode);
    if (!saved)
        return;
    const QString rvs = saved->rvs;
    const QString caseType = saved->caseType.trimmed();
    if (caseType == u"1") {
        setRowTag(m_grid, row, RowTag::First);
        m_screen.lblCase1->setText(QStringLiteral("Case Rate 1 Doctor:"));
    } else if (caseType == u"2") {
        setRowTag(m_grid, row, RowTag::Second);
        m_screen.flxCaseRate2Dr->setEnabled(true);
        setFees(row, rowPackageOf(cell(row, IcdCol), rvs), SecondCaseRate);
    }
}

// Adds a row for each posted procedure that no diagnosis row carries yet. With diagnoses in rows 1
// and 2, the first such procedure goes to row 3.
void FinalDiagnosisGrid::AddProcedureRows()
{
    ui::attempt(m_screen.form, [&] {
        int target = 1;
        while (target < m_grid.Rows() && !cell(target, IcdCol).isEmpty())
            ++target;
        if (target >= m_grid.Rows())
            m_grid.setRows(target + 1);
        const controls::FlexGrid &procedures = *m_screen.flxRVS;
        for (int p = 1; p < procedures.Rows(); ++p) {
            const QString rvs = procedures.TextMatrix(p, RvsCodeCol);
            bool listed = false;
            // Compares with the rows added so far too, so a procedure posted twice is listed once.
            for (int row = 1; row < m_grid.Rows() && !listed; ++row)
                listed = cell(row, RvsCol) == rvs;
            if (listed)
                continue;
            // Grows the grid before its last row is used, so an empty row remains below for the
            // next code.
            if (target == m_grid.Rows() - 1)
                m_grid.setRows(m_grid.Rows() + 1);
            setCell(target, RvsCol, rvs);
            // The description the order was saved with, where it has one.
            const QString final = m_catalogue.finalRvsDescription(connection(), rvs, m_screen.idNum());
            setCell(target, DescriptionCol, final.isEmpty() ? procedures.TextMatrix(p, RvsDescriptionCol) : final);
            setCell(target, PointsCol, procedures.TextMatrix(p, RvsPointsCol));
            setCaseRate(target, m_catalogue.rvsPackageName(connection(), rvs));
            // These amounts come from the procedure grid, not the catalogue. ApplySavedCaseType
            // comes after them because it may replace them with the second case-rate amounts.
            setCell(target, HospitalFeeCol, fee(procedures.TextMatrix(p, RvsHospitalFeeCol)));
            setCell(target, ProfessionalFeeCol, fee(procedures.TextMatrix(p, RvsProfessionalFeeCol)));
            ApplySavedCaseType({}, rvs, m_screen.idNum(), target);
            ++target;
        }
    });
}

// Puts one button beside each visible code row by copying the look of the first. The buttons stay
// in place and the rows scroll past them, so cmdICDSearch_Click works out the row from the current
// top row.
void FinalDiagnosisGrid::PlaceDiagnosisSearchButtons()
{
    QPushButton *first = m_searchButtons.first();
    QWidget *frame = first->parentWidget();
    const int last = qMin(m_grid.Rows() - 1, SearchButtons);
    // The grid stays on its first rows: the buttons are placed by where the rows are, without moving
    // the current cell there (which would scroll the grid).
    m_grid.setTopRow(1);
    for (int i = 1; i <= last; ++i) {
        // Each turn makes button i but shows button i - 1: the first turn creates button 1 and
        // sets the existing button 0 beside row 1. The last one made stays hidden.
        auto *button = new QPushButton(first->icon(), first->text(), frame);
        button->setObjectName(QStringLiteral("cmdICDSearch_%1").arg(i));
        button->setToolTip(first->toolTip());
        button->setAutoDefault(false);
        button->setGeometry(first->x(), first->y(), first->width(), first->height());
        button->hide();
        connect(button, &QPushButton::clicked, this, [this, i] { cmdICDSearch_Click(i); });
        m_searchButtons.append(button);

        // The model has no heading row, so grid row i is model row i - 1.
        const QRect rect = m_grid.visualRect(m_grid.model()->index(i - 1, IcdCol));
        // The rectangle is in viewport coordinates, while a button is placed relative to its
        // frame. Qt's mapTo requires that frame to be an ancestor of the viewport.
        const QPoint top = m_grid.viewport()->mapTo(frame, rect.topLeft());
        QPushButton *beside = m_searchButtons.at(i - 1);
        beside->setGeometry(first->x(), top.y(), first->width(), rect.height());
        beside->show();
        beside->raise();
        beside->setEnabled(true);
    }
}

// The column order here must agree with RvsGridCol, by which the diagnosis grid copies procedures.
void FinalDiagnosisGrid::layOutProcedures()
{
    controls::FlexGrid &g = *m_screen.flxRVS;
    g.Clear();
    g.setCols(7);
    g.setRows(2);
    const QStringList headings{QStringLiteral("RVS Code"),       QStringLiteral("Description"),      QStringLiteral("RUV Points"),
                               QStringLiteral("Operation Date"), QStringLiteral("Hospital Fee"),     QStringLiteral("Professional Fee"),
                               QStringLiteral("Case Rate")};
    const int widths[] = {1000, 4000, 1000, 1300, 1200, 1500, 4000};
    for (int col = 0; col < 7; ++col) {
        g.setTextMatrix(0, col, headings.at(col));
        g.setColWidth(col, widths[col]);
    }
}

void FinalDiagnosisGrid::LoadPostedProcedures()
{
    ui::attempt(m_screen.form, [&] {
        db::ResultSet rs = connection().call(QStringLiteral("STATION..sp_Get_Patient_CurrentPostedProcedure"), {m_screen.idNum()});
        // The rows are collected first because the grid has to be sized before it is filled, and
        // the count is known only at the end of the result.
        QList<QStringList> rows;
        while (rs.next()) {
            QStringList row;
            for (int i = 0; i < rs.columnCount(); ++i)
                row << rs.text(i);
            rows << row;
        }
        // With nothing posted, the headings and the blank row from layOutProcedures stay as they
        // are.
        if (rows.isEmpty())
            return;
        controls::FlexGrid &g = *m_screen.flxRVS;
        g.setRows(int(rows.size()) + 1);
        for (int i = 0; i < rs.columnCount() && i < g.Cols(); ++i)
            g.setTextMatrix(0, i, rs.columnName(i));
        // Extra columns of the result are cut off at the grid's width, and row r lands one lower
        // because of the heading.
        for (int r = 0; r < rows.size(); ++r)
            for (int col = 0; col < rows.at(r).size() && col < g.Cols(); ++col)
                g.setTextMatrix(r + 1, col, rows.at(r).at(col));
    });
}

// Counts tagged rows alone. With a first case rate of 9,100 hospital and 3,900 professional and a
// second of 4,550 and 1,950, the labels show 13,650 and 5,850, and setFloors gets 3900 and 1950.
void FinalDiagnosisGrid::ComputeCaseRateTotals()
{
    qint32 first = 0, second = 0;
    double hospital = 0, professional = 0;
    for (int row = 1; row < m_grid.Rows(); ++row) {
        const RowTag tag = rowTag(m_grid, row);
        if (tag == RowTag::None)
            continue;
        const double pf = feeValue(cell(row, ProfessionalFeeCol));
        hospital += feeValue(cell(row, HospitalFeeCol));
        professional += pf;
        (tag == RowTag::First ? first : second) = qint32(qRound64(pf));
    }
    m_screen.lblHF->setText(core::PatternNumber(hospital, Pattern));
    m_screen.lblPF->setText(core::PatternNumber(professional, Pattern));
    // The callback is optional. It receives 0 for a case rate that no row is tagged with.
    if (m_screen.setFloors)
        m_screen.setFloors(first, second);
}

void FinalDiagnosisGrid::ClearProcedureRow()
{
    controls::FlexGrid &g = *m_screen.flxRVS;
    for (int col = 0; col <= 5; ++col)
        g.setTextMatrix(g.Row(), col, {});
}

// Asked before a click or a search may change a row. It tells the user and closes the box itself,
// so a caller just returns when it gives true.
bool FinalDiagnosisGrid::refused()
{
    if (m_screen.sendEnabled())
        return false;
    m_grid.closeEditor();
    ui::showMessage(m_screen.form, QStringLiteral("Sorry, you're no longer allowed to alter this information."),
                    QStringLiteral("Notification"), ui::Icon::Information);
    return true;
}

void FinalDiagnosisGrid::mshflxICD_Click()
{
    if (refused())
        return;
    const int row = m_grid.Row();
    const int col = m_grid.Col();
    if (row >= 1 && (col == IcdCol || (col == RvsCol && searchesRvs()))) {
        // An editor that is already open is reused; if a new one cannot be opened, there is no box
        // to fill.
        if (!m_grid.isEditorOpen() && !m_grid.openEditor(row, col))
            return;
        QLineEdit *box = txtDiagEntry();
        // The box starts with the cell's own text, so txtDiagEntry_KeyUp sees no difference until
        // the user changes something.
        box->setText(cell(row, col));
        box->deselect();
        box->end(false);
        box->setFocus();
        return;
    }
    m_grid.closeEditor();
}

// Selects the row beside the pressed button and runs the ICD search for it, after which the
// current cell rests on the description.
void FinalDiagnosisGrid::cmdICDSearch_Click(int index)
{
    if (refused())
        return;
    const int row = m_grid.TopRow() + index;
    if (row >= m_grid.Rows())
        return;
    m_grid.setCol(IcdCol);
    m_grid.setRow(row);
    txtDiagEntry()->clear();
    m_grid.closeEditor();
    // The grid is shut while the search and its dialogs are up, so the chosen row cannot change
    // meanwhile; the guard opens it again when the method is left.
    m_grid.setEnabled(false);
    const auto enable = qScopeGuard([this] { m_grid.setEnabled(true); });
    ui::attempt(m_screen.form, [&] { icdEntry(row, {}); });
    m_grid.setCol(DescriptionCol);
}

void FinalDiagnosisGrid::txtDiagEntry_Enter()
{
    // These three values describe the entry as it was when Enter was pressed, and the look-up
    // works from them alone.
    const QString text = txtDiagEntry()->text();
    const int row = m_grid.Row();
    const int col = m_grid.Col();
    // Every way out gives the grid back, a failed look-up included.
    m_grid.setEnabled(false);
    const auto enable = qScopeGuard([this] { m_grid.setEnabled(true); });
    // One or two characters are refused; none at all is allowed and opens the search without a
    // keyword.
    if (text.size() == 1 || text.size() == 2) {
        ShowCustomMessage(QStringLiteral("Please enter at least three characters for the search keyword."), m_screen.form);
        return;
    }
    ui::attempt(m_screen.form, [&] {
        if (col == IcdCol)
            icdEntry(row, text);
        else if (col == RvsCol && searchesRvs())
            rvsEntry(row, text);
    });
}

// Takes a typed or searched diagnosis into the row. Three cases differ: a plain row gets
// description, package and fees anew; a row with a procedure gets just the code and the hidden
// text; under zova no fees are handled.
void FinalDiagnosisGrid::icdEntry(int row, const QString &text)
{
    components::ICDCodeSearch &search = *core::sharedComponents().IcdSearch;
    search.clsICD().isphilhealth = true;
    search.clsICD().SetNoSimilarSound = true;
    if (!search.ValidateICDCode(text, QStringLiteral("Diagnosis")))
        return;
    const QString code = search.clsICD().ICDCode.trimmed();
    // Compares without regard to case and leaves out the row itself, so confirming an unchanged
    // code is not reported as a duplicate.
    for (int r = 1; r < m_grid.Rows(); ++r) {
        const QString other = cell(r, IcdCol);
        if (r != row && !other.isEmpty() && other.toUpper() == code.toUpper()) {
            ShowCustomMessage(code.toUpper() + QStringLiteral(" is already selected. Please double-check the code."), m_screen.form);
            return;
        }
    }
    db::Connection &c = connection();
    blnCanceled = false;
    const QString description = GetCaseRateDescription(c, code).trimmed();
    const QString package = GetICDPackageID(c, code);
    const bool withRvs = !cell(row, RvsCol).isEmpty();
    // True where the case-rate columns belong to a procedure or are hidden; those rows also accept
    // a packaged code whose description is empty.
    const bool keepsCaseRate = withRvs || zova();
    const int target = withRvs && !zova() ? IcdDescriptionCol : DescriptionCol;

    QString chosen;
    bool fromDialog = false;
    if (!package.isEmpty()) {
        if (LoadDiagnosisChoices(c, description, code, 34).hasChoice) {
            frmSpecificDiagnosis dialog(m_screen.form);
            dialog.setICD(code);
            dialog.SplitDiagnosis(description, code);
            const bool accepted = ui::execModal(dialog) == QDialog::Accepted;
            // Closing the dialog and its own cancel mark both count as cancelled, and nothing has
            // been written to the row by then.
            blnCanceled = !accepted || dialog.canceled();
            if (blnCanceled)
                return;
            chosen = dialog.finalDiagnosis();
            fromDialog = true;
        } else {
            chosen = description;
        }
        // A case rate without a description is no entry: the row stays as it was.
        if (chosen.isEmpty() && !keepsCaseRate)
            return;
    } else {
        chosen = GetICDDescription(c, code).trimmed();
    }
    // The dialog's text goes through writeFinalDiagnosis, as it does in editICDDescription; a text
    // from the catalogue is set directly.
    if (fromDialog)
        writeFinalDiagnosis(m_grid, row, chosen, zova());
    else
        setCell(row, target, chosen);

    if (!keepsCaseRate) {
        // A new code starts untagged, hence with first case-rate fees below.
        dropTag(row);
        if (!package.isEmpty()) {
            setCaseRate(row, orNoCaseRate(GetPackageName(c, package)));
            setFees(row, package, FirstCaseRate);
        } else {
            setCaseRate(row, NoCaseRate);
            setCell(row, HospitalFeeCol, {});
            setCell(row, ProfessionalFeeCol, {});
        }
    }
    setCell(row, IcdCol, code);
    // On a row without a procedure, or under zova, the visible text is the diagnosis, so column 0
    // is brought level with it.
    if (target == DescriptionCol)
        setCell(row, IcdDescriptionCol, cell(row, DescriptionCol));
    const bool added = row == m_grid.Rows() - 1;
    if (added)
        m_grid.setRows(m_grid.Rows() + 1);
    m_grid.closeEditor();
    m_grid.setCol(DescriptionCol);
    // The new empty row shows; set last, as moving the current cell scrolls to it.
    if (added && m_grid.Rows() > MinimumRows)
        m_grid.setTopRow(m_grid.Rows() - 8);
    if (!zova())
        ComputeCaseRateTotals();
}

// An exact code is accepted at once. Anything else opens the procedure dialog with the text as its
// key.
void FinalDiagnosisGrid::rvsEntry(int row, const QString &text)
{
    const QString description = operative_record::GetRVSDescription(text);
    if (!description.isEmpty()) {
        setCell(row, RvsCol, text);
        setCell(row, PointsCol, description);
        m_grid.closeEditor();
        m_grid.setCol(DescriptionCol);
    } else {
        operative_record::frmPHICRVS dialog(m_screen.form);
        dialog.SetKey(text);
        ui::execModal(dialog);
        setCell(row, RvsCol, dialog.choice().PHICCode);
        setCell(row, PointsCol, dialog.choice().PHICDescription);
        if (!dialog.choice().PHICCode.isEmpty()) {
            m_grid.closeEditor();
            m_grid.setCol(DescriptionCol);
        }
    }
    // Read back from the cell, so typed and chosen codes go through the same duplicate check.
    const QString code = cell(row, RvsCol);
    for (int r = 1; r < m_grid.Rows(); ++r) {
        const QString other = cell(r, RvsCol);
        if (r != row && !other.isEmpty() && other.toUpper() == code.toUpper()) {
            ShowCustomMessage(code.toUpper() + QStringLiteral(" already exists. Please double-check the code."), m_screen.form);
            setCell(row, RvsCol, {});
            setCell(row, PointsCol, {});
            return;
        }
    }
}

// Runs after each released key in the code editor. As soon as the text differs from the stored
// code, that code no longer holds and withdraw removes it; the user must confirm a new one.
void FinalDiagnosisGrid::txtDiagEntry_KeyUp()
{
    if (!m_grid.isEditorOpen())
        return;
    const int row = m_grid.Row();
    const int col = m_grid.Col();
    if (row < 1 || txtDiagEntry()->text() == cell(row, col))
        return;
    ui::attempt(m_screen.form, [&] { withdraw(row, col); });
}

// Takes back what belonged to the code being retyped. An ICD code on a plain row takes
// description, case rate, fees and tag with it; an RVS code takes just itself and the text in
// PointsCol.
void FinalDiagnosisGrid::withdraw(int row, int col)
{
    const bool z = zova();
    if (col == IcdCol) {
        setCell(row, IcdCol, {});
        setCell(row, IcdDescriptionCol, {});
        if (cell(row, RvsCol).isEmpty() || z) {
            setCell(row, DescriptionCol, {});
            m_grid.setCellForeColor(row, DescriptionCol, Qt::black);
            if (!z) {
                for (int c = PointsCol; c <= OperationDateCol; ++c)
                    setCell(row, c, {});
                dropTag(row);
                // Whichever row went, a second case rate's doctor stays only while a row allows one.
                bool secondPossible = false;
                // Rows without codes are skipped, and the loop ends at the first row whose package
                // may be a second case rate. If there is none, the first two cells of the second
                // doctor's row are emptied.
                for (int r = 1; r < m_grid.Rows() && !secondPossible; ++r)
                    if (!cell(r, IcdCol).isEmpty() || !cell(r, RvsCol).isEmpty())
                        secondPossible = IsSecondCaseRateAllowed(connection(), rowPackage(r));
                if (!secondPossible)
                    for (int c : {0, 1})
                        m_screen.flxCaseRate2Dr->setTextMatrix(1, c, {});
            }
        }
    } else if (col == RvsCol) {
        setCell(row, RvsCol, {});
        setCell(row, PointsCol, {});
    }
    if (!z)
        ComputeCaseRateTotals();
}

void FinalDiagnosisGrid::txtOREntry_KeyDown(int key)
{
    controls::FlexGrid &g = *m_screen.flxRVS;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Set inside the lambda, whose own return cannot leave the method; it keeps a successful
        // entry from being cleared at the end.
        bool found = false;
        ui::attempt(m_screen.form, [&] {
            components::clsCodeSearch &search = *core::sharedComponents().CodeSearch;
            search.setOtherSectionID(QStringLiteral("OR"));
            search.setSearchMode(true);
            if (!search.SearchListing(m_screen.txtOREntry->text(), components::OtherRevenues))
                return;
            found = true;
            g.setTextMatrix(g.Row(), RvsCodeCol, search.OtherRevenueRecord().ResultCode);
            g.setTextMatrix(g.Row(), RvsDescriptionCol, search.OtherRevenueRecord().OtherRevenue);
            m_screen.txtOREntry->hide();
            if (g.Row() == g.Rows() - 1)
                g.setRows(g.Rows() + 1);
        });
        if (found)
            return;
    }
    ClearProcedureRow();
}

// Shows the menu for the clicked row, then carries out the choice once the menu has closed. Row 0
// stands for the heading or a click below the rows and gets no menu.
void FinalDiagnosisGrid::mshflxICD_RightButton(int row, const QPoint &globalPos)
{
    m_grid.closeEditor();
    m_grid.setFocus();
    if (row < 1 || row >= m_grid.Rows())
        return;
    m_grid.setRow(row);
    m_grid.closeEditor();
    // No menu item has the number 5, so closing the menu without a choice falls to the default
    // branch below.
    ICDPopupAction = 5;
    const bool z = zova();
    // A row that describes nothing has nothing to tag or edit. Under zova the procedure's text in
    // PointsCol is enough.
    if (cell(row, DescriptionCol).isEmpty() && (!z || cell(row, PointsCol).isEmpty()))
        return;

    QMenu mnuPop(m_screen.form);
    mnuPop.setObjectName(QStringLiteral("mnuPop"));
    const QStringList captions{QStringLiteral("PHIC First Case Rate"), QStringLiteral("PHIC Second Case Rate"), QStringLiteral("Untag"),
                               QStringLiteral("Edit ICD Description"), QStringLiteral("Edit RVS Description")};
    const QStringList names{QStringLiteral("mnuCase1"), QStringLiteral("mnuCase2"), QStringLiteral("mnuUntag"),
                            QStringLiteral("mnuEdit"), QStringLiteral("mnuEditRVS")};
    QList<QAction *> items;
    for (int i = 0; i < captions.size(); ++i) {
        QAction *a = mnuPop.addAction(captions.at(i));
        a->setObjectName(names.at(i));
        // The position in the list becomes the action number, so captions, names and the switch
        // below must keep the same order.
        connect(a, &QAction::triggered, this, [i] { ICDPopupAction = i; });
        items << a;
    }
    const QString caseRate = cell(row, CaseRateCol);
    // Tagging needs a real package: an empty case rate or the "no case rate" text hides both tag
    // items, as does the system setting.
    const bool tagging = !core::session().SystemSettings.HideCaseRateOptions() && !caseRate.isEmpty()
                         && caseRate.compare(QStringLiteral("No Case Rate."), Qt::CaseInsensitive) != 0;
    items[0]->setVisible(tagging);
    items[1]->setVisible(tagging);
    // An invalid colour means that the cell has no background of its own, which also counts as
    // untagged.
    items[2]->setVisible(m_grid.CellBackColor(row, DescriptionCol) != Untagged && m_grid.CellBackColor(row, DescriptionCol).isValid());
    items[3]->setVisible(!cell(row, IcdCol).isEmpty());
    items[4]->setVisible(!cell(row, RvsCol).isEmpty());
    // Blocks until the menu closes; the triggered action has stored its number by then.
    mnuPop.exec(globalPos);

    if (m_screen.hideFeeEntries)
        m_screen.hideFeeEntries();
    ui::attempt(m_screen.form, [&] {
        switch (ICDPopupAction) {
        case 0: tagFirst(row); break;
        case 1: tagSecond(row); break;
        case 2: untag(row); break;
        case 3: editICDDescription(row); break;
        case 4: editRVSDescription(row); break;
        default:
            endAction();
        }
    });
}

// Makes the clicked row the one first case rate and leaves a second case rate elsewhere alone.
// With row 1 first and row 2 second, choosing row 3 untags row 1, keeps row 2 and tags row 3.
void FinalDiagnosisGrid::tagFirst(int clicked)
{
    for (int row = 1; row < m_grid.Rows(); ++row) {
        const RowTag tag = rowTag(m_grid, row);
        if (row == clicked) {
            // Amounts entered for another row's case rate do not carry over; choosing a row that
            // is first already keeps them.
            if (tag != RowTag::First)
                emptyAmounts(*m_screen.flxCaseRate1Dr, true);
            // The row gives up its place as second case rate, so that doctors' grid is emptied and
            // closed.
            if (tag == RowTag::Second) {
                m_screen.flxCaseRate2Dr->setEnabled(false);
                emptyAmounts(*m_screen.flxCaseRate2Dr, true);
            }
            setRowTag(m_grid, row, RowTag::First);
            m_screen.lblCase1->setText(QStringLiteral("Case Rate1 Doctor:"));
            recomputeFees(row, FirstCaseRate);
        } else if (tag != RowTag::Second) {
            // Uses untagRow because dropTag would reset the doctor label and amounts, which now
            // belong to the clicked row.
            untagRow(row);
        }
    }
    endAction();
}

// Makes the clicked row the second case rate if its package allows that, and keeps a first case
// rate in another row.
void FinalDiagnosisGrid::tagSecond(int clicked)
{
    // Settled before the loop because rows above the clicked one are handled first and must know
    // whether the former second tag may go.
    const bool allowed = IsSecondCaseRateAllowed(connection(), rowPackage(clicked));
    for (int row = 1; row < m_grid.Rows(); ++row) {
        const RowTag tag = rowTag(m_grid, row);
        if (row == clicked) {
            if (!allowed) {
                ShowCustomMessage(QStringLiteral("Case rate ") + cell(row, CaseRateCol).toUpper()
                                      + QStringLiteral(" is not allowed for PHIC Second Case Rate."),
                                  m_screen.form);
                // A refused row leaves the tags as they were: the rows before it kept theirs, and
                // the rows after it are not reached.
                break;
            }
            if (tag != RowTag::Second) {
                m_screen.flxCaseRate2Dr->setEnabled(true);
                emptyAmounts(*m_screen.flxCaseRate2Dr, true);
            }
            // A row moving from first to second leaves no first case rate behind, so the label
            // returns to the attending doctor.
            if (tag == RowTag::First) {
                m_screen.lblCase1->setText(AttendingDoctor);
                emptyAmounts(*m_screen.flxCaseRate1Dr, true);
            }
            setRowTag(m_grid, row, RowTag::Second);
            recomputeFees(row, SecondCaseRate);
        } else if (tag == RowTag::First || (tag == RowTag::Second && !allowed)) {
            continue;
        } else {
            untagRow(row);
        }
    }
    endAction();
}

// An untagged row shows first case-rate fees, the same as a newly entered one; the doctors' grids
// are not touched here.
void FinalDiagnosisGrid::untagRow(int row)
{
    setRowTag(m_grid, row, RowTag::None);
    recomputeFees(row, FirstCaseRate);
}

// Every popup action ends on the code column with the totals made again.
void FinalDiagnosisGrid::endAction()
{
    m_grid.setCol(IcdCol);
    m_grid.closeEditor();
    ComputeCaseRateTotals();
}

// Unlike untagRow, this goes through dropTag, so the doctor's amount and the label change with the
// tag.
void FinalDiagnosisGrid::untag(int row)
{
    dropTag(row);
    recomputeFees(row, FirstCaseRate);
    endAction();
}

void FinalDiagnosisGrid::editICDDescription(int row)
{
    db::Connection &c = connection();
    const bool z = zova();
    const QString code = cell(row, IcdCol).trimmed();
    frmSpecificDiagnosis dialog(m_screen.form);
    dialog.setICD(code);
    // The text to edit is in column 0 when the row shows a procedure, otherwise in the description
    // column.
    dialog.setFinalDiagnosis(cell(row, !cell(row, RvsCol).isEmpty() && !z ? IcdDescriptionCol : DescriptionCol).trimmed());
    // A packaged code offers its case-rate description split into parts; one without a package
    // offers the plain ICD description.
    if (!GetICDPackageID(c, code).isEmpty())
        dialog.SplitDiagnosis(GetCaseRateDescription(c, code).trimmed(), code);
    else
        dialog.SetDiagnosis(GetICDDescription(c, code).trimmed());
    if (ui::execModal(dialog) == QDialog::Accepted && !dialog.canceled())
        writeFinalDiagnosis(m_grid, row, dialog.finalDiagnosis(), z);
    else
        blnCanceled = true;
    m_grid.setCol(IcdCol);
    m_grid.closeEditor();
}

// Edits the procedure's wording alone; code, tag and fees are unaffected, so the totals are not
// made again.
void FinalDiagnosisGrid::editRVSDescription(int row)
{
    const bool z = zova();
    const QString code = cell(row, RvsCol).trimmed();
    frmSpecificProcedure dialog(m_screen.form);
    dialog.setRVS(code);
    dialog.setOriginalProcedure(operative_record::GetRVSDescription(code));
    // Under zova the procedure's text stands in PointsCol, as DescriptionCol is taken by the
    // diagnosis there.
    dialog.setProcedure(cell(row, z ? PointsCol : DescriptionCol).trimmed());
    if (ui::execModal(dialog) == QDialog::Accepted && !dialog.canceled())
        writeFinalProcedure(m_grid, row, dialog.procedure(), z);
    else
        blnCanceled = true;
}

bool FinalDiagnosisGrid::eventFilter(QObject *watched, QEvent *event)
{
    // Only pointers are compared here: the watched controls may be going while the screen closes.
    if (watched == m_editor && event->type() == QEvent::KeyRelease)
        txtDiagEntry_KeyUp();
    else if (m_screen.txtOREntry && watched == m_screen.txtOREntry && event->type() == QEvent::KeyPress) {
        // The handler sees each key first. Enter is then held back from the box, while other keys
        // go on so that the text can be typed.
        txtOREntry_KeyDown(static_cast<QKeyEvent *>(event)->key());
        return static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return || static_cast<QKeyEvent *>(event)->key() == Qt::Key_Enter;
    } else if (watched == m_viewport && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            // rowAt counts without the heading and gives -1 below the last row: model row 0
            // becomes grid row 1, and -1 becomes 0, for which no menu opens.
            const int modelRow = m_grid.rowAt(mouse->position().toPoint().y());
            mshflxICD_RightButton(modelRow < 0 ? 0 : modelRow + 1, mouse->globalPosition().toPoint());
            // The right press is used up here, so the grid does not handle it as well.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace case_rate

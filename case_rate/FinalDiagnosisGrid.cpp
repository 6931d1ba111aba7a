#include "FinalDiagnosisGrid.h"

#include "CaseRateLookups.h"
#include "FinalDiagnosisColumns.h"
#include "Connection.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "NumberText.h"
#include "Session.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

namespace case_rate {

using namespace final_diagnosis;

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
    for (int col : {IcdCol, RvsCol})
        m_grid.setEditorHandler(col, [this](const controls::EditorKey &key) -> controls::EditorReply {
            if (key.key == Qt::Key_Return || key.key == Qt::Key_Enter) {
                txtDiagEntry_Enter();
                return {controls::EditorAction::Take, {}};
            }
            if (key.key == Qt::Key_Escape)
                return {controls::EditorAction::Close, {}};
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
    m_editor = txtDiagEntry();
    m_viewport = m_grid.viewport();
    m_editor->installEventFilter(this);
    m_viewport->installEventFilter(this);
    connect(&m_grid, &QAbstractItemView::clicked, this, [this](const QModelIndex &) { mshflxICD_Click(); });
    connect(m_grid.verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { m_grid.closeEditor(); });
    connect(&firstSearchButton, &QPushButton::clicked, this, [this] { cmdICDSearch_Click(0); });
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
    if (zova()) {
        if (searchesRvs()) {
            setCell(0, DescriptionCol, QStringLiteral("ICD Description"));
            setCell(0, PointsCol, QStringLiteral("RVS Description"));
        } else {
            m_grid.setColWidth(RvsCol, 0);
        }
        m_grid.setColWidth(DescriptionCol, 5750);
        m_grid.setColWidth(PointsCol, 5750);
        for (int col = CaseRateCol; col <= OperationDateCol; ++col)
            m_grid.setColWidth(col, 0);
    }
    m_grid.setRow(1);
    m_grid.setCol(IcdCol);
    m_grid.closeEditor();
}

void FinalDiagnosisGrid::setCaseRate(int row, const QString &name)
{
    const bool hasCaseRate = !name.isEmpty() && name.compare(NoCaseRate, Qt::CaseInsensitive) != 0;
    setCell(row, CaseRateCol, name);
    m_grid.setCellForeColor(row, CaseRateCol, hasCaseRate ? CaseRateBlue : NoCaseRateRed);
}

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

QString FinalDiagnosisGrid::rowPackageOf(const QString &icd, const QString &rvs) const
{
    return rvs.isEmpty() ? m_catalogue.icdPackageId(connection(), icd) : m_catalogue.rvsPackageId(connection(), rvs);
}

void FinalDiagnosisGrid::recomputeFees(int row, qint16 caseType)
{
    if (cell(row, IcdCol).isEmpty() && cell(row, RvsCol).isEmpty())
        return;
    setFees(row, rowPackage(row), caseType);
}

void FinalDiagnosisGrid::emptyAmounts(controls::FlexGrid &doctors, bool allRows)
{
    const int last = allRows ? doctors.Rows() - 1 : qMin(1, doctors.Rows() - 1);
    for (int row = 1; row <= last; ++row)
        doctors.setTextMatrix(row, AmountCol, {});
}

// A row that loses its tag gives up its doctors' amounts with it.
void FinalDiagnosisGrid::dropTag(int row)
{
    const RowTag tag = rowTag(m_grid, row);
    if (tag == RowTag::First) {
        m_screen.lblCase1->setText(AttendingDoctor);
        emptyAmounts(*m_screen.flxCaseRate1Dr, false);
    } else if (tag == RowTag::Second) {
        m_screen.flxCaseRate2Dr->setEnabled(false);
        emptyAmounts(*m_screen.flxCaseRate2Dr, false);
    }
    setRowTag(m_grid, row, RowTag::None);
}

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
    if (m_screen.setFloors)
        m_screen.setFloors(first, second);
}

void FinalDiagnosisGrid::ClearProcedureRow()
{
    controls::FlexGrid &g = *m_screen.flxRVS;
    for (int col = 0; col <= 5; ++col)
        g.setTextMatrix(g.Row(), col, {});
}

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
        if (!m_grid.isEditorOpen() && !m_grid.openEditor(row, col))
            return;
        QLineEdit *box = txtDiagEntry();
        box->setText(cell(row, col));
        box->deselect();
        box->end(false);
        box->setFocus();
        return;
    }
    m_grid.closeEditor();
}

bool FinalDiagnosisGrid::eventFilter(QObject *watched, QEvent *event)
{
    // Only pointers are compared here: the watched controls may be going while the screen closes.
    if (watched == m_editor && event->type() == QEvent::KeyRelease)
        txtDiagEntry_KeyUp();
    else if (m_screen.txtOREntry && watched == m_screen.txtOREntry && event->type() == QEvent::KeyPress) {
        txtOREntry_KeyDown(static_cast<QKeyEvent *>(event)->key());
        return static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return || static_cast<QKeyEvent *>(event)->key() == Qt::Key_Enter;
    } else if (watched == m_viewport && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            const int modelRow = m_grid.rowAt(mouse->position().toPoint().y());
            mshflxICD_RightButton(modelRow < 0 ? 0 : modelRow + 1, mouse->globalPosition().toPoint());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace case_rate

// A code typed or searched into the grid: an ICD-10 code through its component, an RVS code through
// its dialog, and a retyped code withdrawn first.
#include "FinalDiagnosisGrid.h"

#include "CaseRateLookups.h"
#include "FinalDiagnosisColumns.h"
#include "Connection.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "ProcessState.h"
#include "Session.h"
#include "SharedComponents.h"
#include "frmPHICRVS.h"
#include "frmSpecificDiagnosis.h"
#include "modHBPSCaseRate.h"

#include <QLineEdit>

namespace case_rate {

using namespace final_diagnosis;

// The index counts from the topmost visible row, not from the start of the grid: with row 4 on
// top, button 2 works on row 6.
void FinalDiagnosisGrid::cmdICDSearch_Click(int index)
{
    if (refused())
        return;
    const int row = m_grid.TopRow() + index;
    // A short grid can have fewer rows below the top than there are buttons.
    if (row >= m_grid.Rows())
        return;
    m_grid.setCol(IcdCol);
    m_grid.setRow(row);
    txtDiagEntry()->clear();
    m_grid.closeEditor();
    m_grid.setEnabled(false);
    const auto enable = qScopeGuard([this] { m_grid.setEnabled(true); });
    // The empty keyword starts the search without a typed code; the checks and writes are the same
    // as for a typed one.
    ui::attempt(m_screen.form, [&] { icdEntry(row, {}); });
    m_grid.setCol(DescriptionCol);
}

void FinalDiagnosisGrid::txtDiagEntry_Enter()
{
    // Text and position are read first, because the entry closes the editor and moves the current
    // cell.
    const QString text = txtDiagEntry()->text();
    const int row = m_grid.Row();
    const int col = m_grid.Col();
    // Every way out gives the grid back, a failed look-up included.
    m_grid.setEnabled(false);
    const auto enable = qScopeGuard([this] { m_grid.setEnabled(true); });
    // An empty box passes this test and goes on to the search, as a search button does.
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

// Checks the code, settles its description, and then writes the row. The refusals and the
// cancelled dialog return before the first cell is written, so the row keeps what it had.
void FinalDiagnosisGrid::icdEntry(int row, const QString &text)
{
    components::ICDCodeSearch &search = *core::sharedComponents().IcdSearch;
    // The search component is shared, so its options are set again for each use.
    search.clsICD().isphilhealth = true;
    search.clsICD().SetNoSimilarSound = true;
    if (!search.ValidateICDCode(text, QStringLiteral("Diagnosis")))
        return;
    const QString code = search.clsICD().ICDCode.trimmed();
    // The row being edited is skipped, so its own code can be entered again. Case is ignored:
    // "a10" and "A10" count as one code.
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
    // A row with an RVS code takes its package and fees from the procedure, so a new ICD code
    // leaves them and the tag alone.
    const bool keepsCaseRate = withRvs || zova();
    // On a row with an RVS code the visible description belongs to the procedure, so outside zova
    // the diagnosis text goes to column 0.
    const int target = withRvs && !zova() ? IcdDescriptionCol : DescriptionCol;

    QString chosen;
    bool fromDialog = false;
    // The dialog opens for a packaged code that has choices to offer; otherwise the catalogue's
    // description is taken directly.
    if (!package.isEmpty()) {
        if (LoadDiagnosisChoices(c, description, code, 34).hasChoice) {
            frmSpecificDiagnosis dialog(m_screen.form);
            dialog.setICD(code);
            dialog.SplitDiagnosis(description, code);
            const bool accepted = ui::execModal(dialog) == QDialog::Accepted;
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
    if (fromDialog)
        writeFinalDiagnosis(m_grid, row, chosen, zova());
    else
        setCell(row, target, chosen);

    if (!keepsCaseRate) {
        // The tag and the first doctor's amount belonged to the former code, so they go before the
        // new package is shown.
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
    if (target == DescriptionCol)
        setCell(row, IcdDescriptionCol, cell(row, DescriptionCol));
    // Filling the last row adds an empty one for the next code. With 10 rows, filling row 9 makes
    // 11 and sets the top row to 3.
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

// The text is first tried as a complete code; if it has no description, it becomes the search key
// of the dialog.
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
        // The choice is written even when it is empty, which clears the row's former code.
        setCell(row, RvsCol, dialog.choice().PHICCode);
        setCell(row, PointsCol, dialog.choice().PHICDescription);
        if (!dialog.choice().PHICCode.isEmpty()) {
            m_grid.closeEditor();
            m_grid.setCol(DescriptionCol);
        }
    }
    // The code already stands in the row when duplicates are sought, so a duplicate is undone by
    // blanking both cells. An empty code matches nothing, because empty cells are skipped.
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

// Keys that leave the text equal to the cell, such as the arrows, withdraw nothing.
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

void FinalDiagnosisGrid::withdraw(int row, int col)
{
    const bool z = zova();
    if (col == IcdCol) {
        setCell(row, IcdCol, {});
        setCell(row, IcdDescriptionCol, {});
        // Outside zova, a row that still has an RVS code keeps its description, fees and tag,
        // since they are the procedure's.
        if (cell(row, RvsCol).isEmpty() || z) {
            setCell(row, DescriptionCol, {});
            m_grid.setCellForeColor(row, DescriptionCol, Qt::black);
            if (!z) {
                for (int c = PointsCol; c <= OperationDateCol; ++c)
                    setCell(row, c, {});
                dropTag(row);
                // Whichever row went, a second case rate's doctor stays only while a row allows one.
                bool secondPossible = false;
                // One row that allows a second case rate is enough, so the search stops there and
                // saves further look-ups.
                for (int r = 1; r < m_grid.Rows() && !secondPossible; ++r)
                    if (!cell(r, IcdCol).isEmpty() || !cell(r, RvsCol).isEmpty())
                        secondPossible = IsSecondCaseRateAllowed(connection(), rowPackage(r));
                if (!secondPossible)
                    for (int c : {0, 1})
                        m_screen.flxCaseRate2Dr->setTextMatrix(1, c, {});
            }
        }
    } else if (col == RvsCol) {
        // The diagnosis and the tag stay; the code and the text that rvsEntry wrote beside it go.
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
        // A return inside the lambda leaves the lambda alone, so this flag carries the result out
        // to the method.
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
            // Keeps an empty row below the last procedure for the next entry.
            if (g.Row() == g.Rows() - 1)
                g.setRows(g.Rows() + 1);
        });
        if (found)
            return;
    }
    // Reached by keys other than Enter and by an Enter that found nothing: the row's former
    // procedure no longer matches the text.
    ClearProcedureRow();
}

} // namespace case_rate

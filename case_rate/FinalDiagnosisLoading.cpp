// The grid's opening: the saved diagnoses with their case rates and fees, the procedure rows, the
// search buttons beside the rows, and the admission's posted procedures.
#include "FinalDiagnosisGrid.h"

#include "CaseRateLookups.h"
#include "FinalDiagnosisColumns.h"
#include "Connection.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "Session.h"
#include "modHBPSCaseRate.h"

#include <QLabel>
#include <QPushButton>

namespace case_rate {

using namespace final_diagnosis;

// The procedure grid has to be filled before this runs: its codes join the catalogue read, and
// LoadSavedICDDetails accepts a saved procedure only when it finds it there. Each row first gets
// the values of its diagnosis, which a saved procedure or tag may then overwrite.
void FinalDiagnosisGrid::LoadFinalDiagnoses()
{
    ui::attempt(m_screen.form, [&] {
        const QString idNum = m_screen.idNum();
        db::ResultSet rs = connection().call(QStringLiteral("STATION..Nurse_GetICDDiagnosis"), {idNum});
        m_grid.fill(rs, 0, controls::FlexGrid::Headings::Keep);
        // Taken before the padding below, which would make an empty result look saved. With the
        // heading alone Rows() is 1 and this is false.
        const bool saved = m_grid.Rows() > 1;
        // Attending until a row saved as the first case rate says otherwise, whichever row that is.
        m_screen.lblCase1->setText(AttendingDoctor);
        if (m_grid.Rows() <= MinimumRows)
            m_grid.setRows(MinimumRows);
        db::Connection &c = connection();
        int last = 0;
        // The last coded row bounds the later loops, so the padding is left out. Codes in rows 1,
        // 2 and 4 give 4, and blank row 3 still passes through the loops.
        for (int row = 1; saved && row < m_grid.Rows(); ++row)
            if (!cell(row, IcdCol).isEmpty())
                last = row;
        // The catalogues and the saved rows of every code the opening shows, read at once.
        QStringList icdCodes;
        for (int row = 1; row <= last; ++row)
            icdCodes << cell(row, IcdCol);
        QStringList rvsCodes;
        for (int r = 1; !zova() && r < m_screen.flxRVS->Rows(); ++r)
            if (!m_screen.flxRVS->TextMatrix(r, RvsCodeCol).isEmpty())
                rvsCodes << m_screen.flxRVS->TextMatrix(r, RvsCodeCol);
        if (!icdCodes.isEmpty() || !rvsCodes.isEmpty())
            m_catalogue.load(c, idNum, icdCodes, rvsCodes);
        // The way out comes after the catalogue read because AddProcedureRows looks its
        // descriptions and package names up in the same catalogue, saved diagnoses or not.
        if (!saved)
            return;
        for (int row = 1; row <= last; ++row) {
            const QString code = cell(row, IcdCol);
            const QString package = m_catalogue.icdPackageId(c, code);
            setCell(row, CaseRateCol, m_catalogue.packageName(c, package));
            setFees(row, package, FirstCaseRate);
            // A description saved for the admission wins. Without one, a code that has a package
            // takes the case rate's description and a code without a package the plain ICD one.
            QString description = m_catalogue.finalIcdDescription(c, code, idNum);
            if (description.isEmpty())
                description = package.isEmpty() ? m_catalogue.icdDescription(c, code) : m_catalogue.caseRateDescription(c, code);
            setCell(row, DescriptionCol, description);
            // The second copy keeps the diagnosis text when a saved procedure takes over
            // DescriptionCol; editICDDescription reads it back from here.
            setCell(row, IcdDescriptionCol, description);
            setCaseRate(row, orNoCaseRate(cell(row, CaseRateCol)));
            // Last in the loop, since it replaces the description, case rate and fees written
            // above.
            if (!zova())
                LoadSavedICDDetails(code, idNum, row);
        }
    });
}

// Lays the saved procedure and case type over a row already filled from its diagnosis. A code with
// no saved row leaves the row as it was.
void FinalDiagnosisGrid::LoadSavedICDDetails(const QString &icdCode, const QString &idNum, int row)
{
    db::Connection &c = connection();
    const std::optional<CaseRateCatalogue::Saved> saved = m_catalogue.savedRow(c, idNum, true, icdCode);
    if (!saved)
        return;
    const QString rvs = saved->rvs;
    const QString caseType = saved->caseType.trimmed();
    if (!rvs.isEmpty()) {
        bool posted = false;
        for (int r = 1; r < m_screen.flxRVS->Rows() && !posted; ++r)
            posted = m_screen.flxRVS->TextMatrix(r, RvsCodeCol) == rvs;
        // A saved procedure that is no longer among the posted ones is ignored together with its
        // case type, so the row stays untagged with the fees of its diagnosis.
        if (!posted)
            return;
        setCell(row, RvsCol, rvs);
        QString description = m_catalogue.finalRvsDescription(c, rvs, idNum);
        if (description.isEmpty())
            description = operative_record::GetRVSDescription(rvs);
        setCell(row, DescriptionCol, description);
        setCell(row, PointsCol, operative_record::GetRVSUnit(rvs));
        setCaseRate(row, m_catalogue.rvsPackageName(c, rvs));
        setFees(row, m_catalogue.rvsPackageId(c, rvs), FirstCaseRate);
    }
    applySavedTag(row, caseType, rvs);
    m_grid.setCol(IcdCol);
    m_grid.closeEditor();
}

// Expects a trimmed case type. "1" and "2" tag the row, and other values, blank included, leave it
// untouched. A first case rate keeps the fees the caller wrote.
void FinalDiagnosisGrid::applySavedTag(int row, const QString &caseType, const QString &rvs)
{
    if (caseType == u"1") {
        setRowTag(m_grid, row, RowTag::First);
        m_screen.lblCase1->setText(QStringLiteral("Case Rate 1 Doctor:"));
    } else if (caseType == u"2") {
        setRowTag(m_grid, row, RowTag::Second);
        m_screen.flxCaseRate2Dr->setEnabled(true);
        // The caller filled in first-case-rate fees, so a row saved as second needs them worked
        // out again from its package.
        setFees(row, rowPackageOf(cell(row, IcdCol), rvs), SecondCaseRate);
    }
}

// Tags a row from its saved case type without touching codes or descriptions. The ICD code decides
// the lookup when both codes are given; with neither there is nothing to look up.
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
    applySavedTag(row, caseType, rvs);
}

// Runs after the diagnoses are loaded: the first row without an ICD code is where procedures
// start, and a procedure already shown beside a diagnosis is not listed twice.
void FinalDiagnosisGrid::AddProcedureRows()
{
    ui::attempt(m_screen.form, [&] {
        int target = 1;
        while (target < m_grid.Rows() && !cell(target, IcdCol).isEmpty())
            ++target;
        // Reached when each row holds a code. With codes in rows 1 to 4, Rows() is 5 and target is
        // 5, so the grid grows to 6 rows.
        if (target >= m_grid.Rows())
            m_grid.setRows(target + 1);
        const controls::FlexGrid &procedures = *m_screen.flxRVS;
        for (int p = 1; p < procedures.Rows(); ++p) {
            const QString rvs = procedures.TextMatrix(p, RvsCodeCol);
            bool listed = false;
            // Rows written earlier in this loop are searched too, so a repeated procedure code is
            // added once. A blank code matches a row whose procedure cell is blank and is skipped.
            for (int row = 1; row < m_grid.Rows() && !listed; ++row)
                listed = cell(row, RvsCol) == rvs;
            if (listed)
                continue;
            // Keeps a spare row below the one being filled. With 6 rows and target 5 the grid
            // grows to 7, and row 6 is there for the next procedure.
            if (target == m_grid.Rows() - 1)
                m_grid.setRows(m_grid.Rows() + 1);
            setCell(target, RvsCol, rvs);
            // The description the order was saved with, where it has one.
            const QString final = m_catalogue.finalRvsDescription(connection(), rvs, m_screen.idNum());
            setCell(target, DescriptionCol, final.isEmpty() ? procedures.TextMatrix(p, RvsDescriptionCol) : final);
            setCell(target, PointsCol, procedures.TextMatrix(p, RvsPointsCol));
            setCaseRate(target, m_catalogue.rvsPackageName(connection(), rvs));
            setCell(target, HospitalFeeCol, fee(procedures.TextMatrix(p, RvsHospitalFeeCol)));
            setCell(target, ProfessionalFeeCol, fee(procedures.TextMatrix(p, RvsProfessionalFeeCol)));
            // Follows the fee cells because a saved second case rate replaces them.
            ApplySavedCaseType({}, rvs, m_screen.idNum(), target);
            ++target;
        }
    });
}

// Expects the list to hold the first button alone. Button i is then appended at index i, while the
// one at index i - 1 is set beside row i; the last one made stays hidden.
void FinalDiagnosisGrid::PlaceDiagnosisSearchButtons()
{
    QPushButton *first = m_searchButtons.first();
    QWidget *frame = first->parentWidget();
    const int last = qMin(m_grid.Rows() - 1, SearchButtons);
    // The grid stays on its first rows: the buttons are placed by where the rows are, without moving
    // the current cell there (which would scroll the grid).
    m_grid.setTopRow(1);
    for (int i = 1; i <= last; ++i) {
        auto *button = new QPushButton(first->icon(), first->text(), frame);
        button->setObjectName(QStringLiteral("cmdICDSearch_%1").arg(i));
        button->setToolTip(first->toolTip());
        // In a dialog a push button is auto-default, and Enter pressed in another field could
        // click it.
        button->setAutoDefault(false);
        button->setGeometry(first->x(), first->y(), first->width(), first->height());
        button->hide();
        connect(button, &QPushButton::clicked, this, [this, i] { cmdICDSearch_Click(i); });
        m_searchButtons.append(button);

        // The model does not count the heading, so grid row 1 is model row 0.
        const QRect rect = m_grid.visualRect(m_grid.model()->index(i - 1, IcdCol));
        const QPoint top = m_grid.viewport()->mapTo(frame, rect.topLeft());
        QPushButton *beside = m_searchButtons.at(i - 1);
        // A click passes the button's index, one less than its row: the button beside row 3 passes
        // 2.
        beside->setGeometry(first->x(), top.y(), first->width(), rect.height());
        beside->show();
        beside->raise();
        beside->setEnabled(true);
    }
}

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

// The rows are gathered first because the grid must be sized before it is filled: three procedures
// need four rows with the heading. An empty result leaves the grid as it stands, and columns
// beyond the grid's own are dropped.
void FinalDiagnosisGrid::LoadPostedProcedures()
{
    ui::attempt(m_screen.form, [&] {
        db::ResultSet rs = connection().call(QStringLiteral("STATION..sp_Get_Patient_CurrentPostedProcedure"), {m_screen.idNum()});
        QList<QStringList> rows;
        while (rs.next()) {
            QStringList row;
            for (int i = 0; i < rs.columnCount(); ++i)
                row << rs.text(i);
            rows << row;
        }
        if (rows.isEmpty())
            return;
        controls::FlexGrid &g = *m_screen.flxRVS;
        g.setRows(int(rows.size()) + 1);
        for (int i = 0; i < rs.columnCount() && i < g.Cols(); ++i)
            g.setTextMatrix(0, i, rs.columnName(i));
        for (int r = 0; r < rows.size(); ++r)
            for (int col = 0; col < rows.at(r).size() && col < g.Cols(); ++col)
                g.setTextMatrix(r + 1, col, rows.at(r).at(col));
    });
}

} // namespace case_rate

// The right-button popup: a row tagged first or second case rate or untagged, and a description
// edited.
#include "FinalDiagnosisGrid.h"

#include "CaseRateLookups.h"
#include "FinalDiagnosisColumns.h"
#include "Connection.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "Session.h"
#include "frmSpecificDiagnosis.h"
#include "frmSpecificProcedure.h"
#include "modHBPSCaseRate.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

namespace case_rate {

using namespace final_diagnosis;

// The menu only records a choice in ICDPopupAction; the work is done after it has closed. Clicks
// on the heading or below the last row end before any action is set.
void FinalDiagnosisGrid::mshflxICD_RightButton(int row, const QPoint &globalPos)
{
    m_grid.closeEditor();
    m_grid.setFocus();
    if (row < 1 || row >= m_grid.Rows())
        return;
    m_grid.setRow(row);
    m_grid.closeEditor();
    // One past the last menu index, 4. A menu dismissed without a choice leaves it at 5, and the
    // switch falls to its default, which just runs endAction.
    ICDPopupAction = 5;
    const bool z = zova();
    // A row with nothing to tag or edit gets no menu. When zova() is true the points cell counts
    // as well, since editRVSDescription takes the procedure's text from there.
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
        connect(a, &QAction::triggered, this, [i] { ICDPopupAction = i; });
        items << a;
    }
    const QString caseRate = cell(row, CaseRateCol);
    // Tagging needs a real case rate: a blank cell or the "No Case Rate." text, in whatever letter
    // case, hides both tagging items.
    const bool tagging = !core::session().SystemSettings.HideCaseRateOptions() && !caseRate.isEmpty()
                         && caseRate.compare(QStringLiteral("No Case Rate."), Qt::CaseInsensitive) != 0;
    items[0]->setVisible(tagging);
    items[1]->setVisible(tagging);
    // The cell's background shows whether the row is tagged. An invalid colour means none was set,
    // so it counts as untagged.
    items[2]->setVisible(m_grid.CellBackColor(row, DescriptionCol) != Untagged && m_grid.CellBackColor(row, DescriptionCol).isValid());
    items[3]->setVisible(!cell(row, IcdCol).isEmpty());
    items[4]->setVisible(!cell(row, RvsCol).isEmpty());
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

// Walks all rows so that one first case rate remains: an earlier first is untagged on the way,
// while a second case rate on another row is kept.
void FinalDiagnosisGrid::tagFirst(int clicked)
{
    for (int row = 1; row < m_grid.Rows(); ++row) {
        const RowTag tag = rowTag(m_grid, row);
        if (row == clicked) {
            // Clicking a row that is already first keeps the doctors' amounts; only a new choice
            // empties them.
            if (tag != RowTag::First)
                emptyAmounts(*m_screen.flxCaseRate1Dr, true);
            // The clicked row was the second case rate and leaves that place empty, so its doctor
            // grid is disabled and emptied.
            if (tag == RowTag::Second) {
                m_screen.flxCaseRate2Dr->setEnabled(false);
                emptyAmounts(*m_screen.flxCaseRate2Dr, true);
            }
            setRowTag(m_grid, row, RowTag::First);
            m_screen.lblCase1->setText(QStringLiteral("Case Rate1 Doctor:"));
            recomputeFees(row, FirstCaseRate);
        } else if (tag != RowTag::Second) {
            untagRow(row);
        }
    }
    endAction();
}

// Permission depends on the clicked row's package and is asked for once, before a tag changes.
// With row 2 first and row 4 second, an allowed click on row 5 untags row 4, tags row 5 and leaves
// row 2 alone.
void FinalDiagnosisGrid::tagSecond(int clicked)
{
    const bool allowed = IsSecondCaseRateAllowed(connection(), rowPackage(clicked));
    for (int row = 1; row < m_grid.Rows(); ++row) {
        const RowTag tag = rowTag(m_grid, row);
        if (row == clicked) {
            if (!allowed) {
                ShowCustomMessage(QStringLiteral("Case rate ") + cell(row, CaseRateCol).toUpper()
                                      + QStringLiteral(" is not allowed for PHIC Second Case Rate."),
                                  m_screen.form);
                // The refusal ends the walk with the clicked row's tag unchanged; endAction still
                // runs after the loop.
                break;
            }
            if (tag != RowTag::Second) {
                m_screen.flxCaseRate2Dr->setEnabled(true);
                emptyAmounts(*m_screen.flxCaseRate2Dr, true);
            }
            // Moving the first case rate to second leaves no first, so the label returns to the
            // attending doctor and the first grid's amounts go.
            if (tag == RowTag::First) {
                m_screen.lblCase1->setText(AttendingDoctor);
                emptyAmounts(*m_screen.flxCaseRate1Dr, true);
            }
            setRowTag(m_grid, row, RowTag::Second);
            // An earlier second case rate is kept when the new one is refused, otherwise a refused
            // click would lose it.
            recomputeFees(row, SecondCaseRate);
        } else if (tag == RowTag::First || (tag == RowTag::Second && !allowed)) {
            continue;
        } else {
            untagRow(row);
        }
    }
    endAction();
}

// An untagged row shows first-case-rate fees, so a row that was second gets its amounts worked out
// again.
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

void FinalDiagnosisGrid::untag(int row)
{
    dropTag(row);
    recomputeFees(row, FirstCaseRate);
    endAction();
}

// Edits text only, so it picks the code column itself instead of going through endAction.
void FinalDiagnosisGrid::editICDDescription(int row)
{
    db::Connection &c = connection();
    const bool z = zova();
    const QString code = cell(row, IcdCol).trimmed();
    frmSpecificDiagnosis dialog(m_screen.form);
    dialog.setICD(code);
    // Beside a procedure, DescriptionCol holds the procedure's text and the diagnosis is in
    // IcdDescriptionCol. When zova() is true the diagnosis stays in DescriptionCol.
    dialog.setFinalDiagnosis(cell(row, !cell(row, RvsCol).isEmpty() && !z ? IcdDescriptionCol : DescriptionCol).trimmed());
    // A code with a package opens on its case rate description, split by code; one without opens
    // on the plain ICD description.
    if (!GetICDPackageID(c, code).isEmpty())
        dialog.SplitDiagnosis(GetCaseRateDescription(c, code).trimmed(), code);
    else
        dialog.SetDiagnosis(GetICDDescription(c, code).trimmed());
    // The dialog can close as accepted and still report itself canceled, so both are checked
    // before the row is written.
    if (ui::execModal(dialog) == QDialog::Accepted && !dialog.canceled())
        writeFinalDiagnosis(m_grid, row, dialog.finalDiagnosis(), z);
    else
        blnCanceled = true;
    m_grid.setCol(IcdCol);
    m_grid.closeEditor();
}

void FinalDiagnosisGrid::editRVSDescription(int row)
{
    const bool z = zova();
    const QString code = cell(row, RvsCol).trimmed();
    frmSpecificProcedure dialog(m_screen.form);
    dialog.setRVS(code);
    dialog.setOriginalProcedure(operative_record::GetRVSDescription(code));
    // The procedure's text is in the points cell when zova() is true, and in the description cell
    // otherwise.
    dialog.setProcedure(cell(row, z ? PointsCol : DescriptionCol).trimmed());
    if (ui::execModal(dialog) == QDialog::Accepted && !dialog.canceled())
        writeFinalProcedure(m_grid, row, dialog.procedure(), z);
    else
        blnCanceled = true;
}

} // namespace case_rate

#pragma once

#include "CaseRateLookups.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace controls {
class FlexGrid;
}

namespace case_rate {

// A final-diagnosis row's case-rate tag. It lives in the back colour of every cell of the row, which is
// what the user sees; the totals, the popup and the save all read it through rowTag.
enum class RowTag { None, First, Second };

RowTag rowTag(const controls::FlexGrid &grid, int row);
void setRowTag(controls::FlexGrid &grid, int row, RowTag tag);
// The case type the save writes for a tag: "1", "2" or empty.
QString caseTypeOf(RowTag tag);

// The final-diagnosis grid of the case-rate order: one row per ICD-10 code with the case rate it falls
// under and that case rate's fees, plus the operating-room procedures of the admission. Loads the saved
// order, takes codes through the ICD-10 component and the RVS code dialog, withdraws a code as soon as
// its cell is retyped, tags rows as first or second case rate from the right-button popup and keeps the
// insurer's totals and the case-rate doctors' fee floors.
class FinalDiagnosisGrid : public QObject
{
    Q_OBJECT

public:
    // What the grid reads and writes of its screen.
    struct Screen
    {
        QWidget *form = nullptr;
        std::function<bool()> sendEnabled;
        std::function<QString()> idNum;
        QLabel *lblCase1 = nullptr;
        QLabel *lblHF = nullptr;
        QLabel *lblPF = nullptr;
        controls::FlexGrid *flxCaseRate1Dr = nullptr;
        controls::FlexGrid *flxCaseRate2Dr = nullptr;
        controls::FlexGrid *flxRVS = nullptr;
        QLineEdit *txtOREntry = nullptr;
        // The professional fees of the rows tagged first and second case rate.
        std::function<void(qint32 first, qint32 second)> setFloors;
        // The doctors' fee entry boxes are hidden once the popup closes.
        std::function<void()> hideFeeEntries;
    };

    // `firstSearchButton` is the search button the screen lays out beside row 1; the others are made
    // from it.
    FinalDiagnosisGrid(const Screen &screen, controls::FlexGrid &grid, QPushButton &firstSearchButton);

    // The opening's layout, load, search buttons, procedure rows and totals, in that order.
    void open();
    void layOut();
    void LoadFinalDiagnoses();
    void LoadSavedICDDetails(const QString &icdCode, const QString &idNum, int row);
    void ApplySavedCaseType(const QString &icdCode, const QString &rvsCode, const QString &idNum, int row);
    void AddProcedureRows();
    void PlaceDiagnosisSearchButtons();
    // The operation grid's layout, then the admission's posted procedures.
    void layOutProcedures();
    void LoadPostedProcedures();
    void ComputeCaseRateTotals();
    void ClearProcedureRow();

    void mshflxICD_Click();
    void cmdICDSearch_Click(int index);
    void txtDiagEntry_Enter();
    void txtDiagEntry_KeyUp();
    void txtOREntry_KeyDown(int key);
    // The right mouse button on `row` (0 the heading row) at `globalPos`.
    void mshflxICD_RightButton(int row, const QPoint &globalPos);

    const QList<QPushButton *> &searchButtons() const { return m_searchButtons; }
    QLineEdit *txtDiagEntry() const;
    bool blnCanceled = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString cell(int row, int col) const;
    void setCell(int row, int col, const QString &text);
    void setCaseRate(int row, const QString &name);
    void setFees(int row, const QString &packageId, qint16 caseType);
    QString rowPackage(int row) const;
    QString rowPackageOf(const QString &icd, const QString &rvs) const;
    void recomputeFees(int row, qint16 caseType);
    void emptyAmounts(controls::FlexGrid &doctors, bool allRows);
    void dropTag(int row);
    bool refused();
    void icdEntry(int row, const QString &text);
    void rvsEntry(int row, const QString &text);
    void withdraw(int row, int col);
    void tagFirst(int row);
    void tagSecond(int row);
    void untag(int row);
    void untagRow(int row);
    void endAction();
    void editICDDescription(int row);
    void editRVSDescription(int row);

    Screen m_screen;
    controls::FlexGrid &m_grid;
    QList<QPushButton *> m_searchButtons;
    QObject *m_editor = nullptr;
    QObject *m_viewport = nullptr;
    // The opening's reads of the catalogues; empty afterwards.
    CaseRateCatalogue m_catalogue;
};

} // namespace case_rate

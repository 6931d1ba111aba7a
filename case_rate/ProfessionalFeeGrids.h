#pragma once

#include "CaseRateOrderSave.h"
#include "fee_queries.h"

#include <QObject>
#include <QString>
#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QWidget;

namespace controls {
class FlexGrid;
}

namespace case_rate {

// The doctors' professional fees of the case-rate order in their three grids: the other doctors
// (target 1), the case-rate 1 doctors (2) and the case-rate 2 doctors (3). Each grid's floating editor
// is its entry box. Loads the saved fees or proposes the admission's doctors, takes the doctors and
// amounts as they are typed, keeps a doctor in one place only, colours the rows by the attending
// doctor or the doctor's role, and gives the grids' totals and rows to the save.
class ProfessionalFeeGrids : public QObject
{
    Q_OBJECT

public:
    enum Target { OtherDoctors = 1, FirstCaseRateDoctors = 2, SecondCaseRateDoctors = 3 };

    // What the grids read of their screen when they need it.
    struct Screen
    {
        QWidget *form = nullptr;
        std::function<bool()> sendEnabled;
        std::function<qint32()> firstCaseRatePF;
        std::function<qint32()> secondCaseRatePF;
    };

    ProfessionalFeeGrids(const Screen &screen, controls::FlexGrid &others, controls::FlexGrid &first, controls::FlexGrid &second);

    void setAdmission(const QString &idNum, const QString &attendingDoctorCode);

    // The opening's layout: headings, widths and one empty row; each box placed over its first code
    // cell, then hidden.
    void layOut();
    void LoadProfessionalFees();
    void AddDoctorRow(const QString &code, const QString &name, controls::FlexGrid &grid, int target);
    void LoadAdditionalDoctors();
    void AppendAdditionalDoctor(const QString &code, const QString &name);

    void flxDx_Click(controls::FlexGrid &grid, QLineEdit &box);
    void PlaceCellEditor(int col, int row, controls::FlexGrid &grid, QLineEdit &box);
    // The key the box receives for a typed character; 0 drops it.
    QChar FilterDoctorEntryKey(QChar key, const controls::FlexGrid &grid) const;
    void SyncDoctorEntryCell(controls::FlexGrid &grid, QLineEdit &box);
    void ProcessDoctorEntry(int key, controls::FlexGrid &grid, QLineEdit &box, int target);
    bool IsDoctorListed(const QString &code, int row, int target) const;
    static qint32 ComputeTotalPF(const controls::FlexGrid &grid);
    void ColorizeDx(const QString &role);
    // Fills up to five legend labels with the active roles in their colours.
    void LoadDoctorRoles(const std::array<QLabel *, 5> &labels);
    // The Reset of the doctors' list, from its question to its message.
    void Reset();

    // "Please provide professional fees for all doctors." at the first doctor without an amount.
    bool HasDoctorWithoutFee();
    // The grids' rows with a doctor code, as the save writes them.
    FeeGrids feeGrids(bool caseRateGridsHidden, bool withRoles) const;

    controls::FlexGrid &grid(int target) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layOutOtherDoctors();
    void showSaved(controls::FlexGrid &grid, const QList<FeeDoctor> &rows, bool withRole);
    void markAttending(controls::FlexGrid &grid, int row);
    void colourRow(controls::FlexGrid &grid, int row, const QColor &colour);
    void formatAmount(controls::FlexGrid &grid, int row);
    qint64 roleColor(const QString &role);
    int targetOf(const controls::FlexGrid &grid) const;
    void enterCode(controls::FlexGrid &grid, QLineEdit &box, int target);
    void enterNameOrAmount(controls::FlexGrid &grid, QLineEdit &box, int target);
    void hideBox(controls::FlexGrid &grid);

    Screen m_screen;
    std::array<controls::FlexGrid *, 3> m_grids;
    QString m_idNum;
    QString m_attendingDoctorCode;
};

} // namespace case_rate

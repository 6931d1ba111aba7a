#pragma once

#include "ChargesEnteredControls.h"

#include <QObject>
#include <QString>

class QModelIndex;
class QWidget;

namespace controls {
class FlexGrid;
}

namespace charges {

class frmCharge;

// The list of charges entered of a charge screen: every line posted to the admission (hospital and
// admission number as the screen's header holds them) from the station, revocations in red, with the
// marks of a multiple revocation when MultiCancel is on. Without a charge the list is disabled and says
// so, and there is nothing to reprint or revoke. True when a charge is listed.
bool LoadChargesEntered(const ChargesEnteredControls &c, const QString &hospNum, const QString &idNum);
// The same for the Post Charges screen's admission.
void LoadChargesEntered(frmCharge &form);
// The total of the Amount column over every data row; a cell that is not a number adds nothing.
double ComputeGrossAmount(const controls::FlexGrid &list);
void MarkNegativeCharges(controls::FlexGrid &list);
void DrawRevokeMarks(controls::FlexGrid &list);
// True, after saying so, when the posted line has nothing left to revoke; a failed read shows the
// common error box and gives false.
bool IsChargeAlreadyZero(QWidget *parent, const QString &idNum, const QString &itemId, const QString &slip,
                         const QString &departmentCode);
// A click on the list's column `col` while MultiCancel is on: offers Reprint (as the hospital prints
// slips) and Revoke, and in the mark column ticks or clears the current row unless its line has
// nothing left to revoke.
void ToggleRevokeMark(QWidget *parent, const ChargesEnteredControls &c, const QString &idNum, int col);
// True when no data row of the list carries the revoke mark.
bool NoChargeMarked(const controls::FlexGrid &list);

inline constexpr QStringView UnmarkedRow = u"q";
inline constexpr QStringView MarkedRow = u"\u00fe";

// The list's Click and DblClick on one screen.
class ChargesEnteredList : public QObject
{
    Q_OBJECT

public:
    explicit ChargesEnteredList(frmCharge &form);

    void mshflexList_Click(const QModelIndex &index);
    void mshflexList_DblClick(const QModelIndex &index);
    void ToggleRevokeMark(int col);

private:
    frmCharge &m_form;
};

} // namespace charges

#pragma once

#include <QObject>
#include <QString>

class QModelIndex;
class QWidget;

namespace controls {
class FlexGrid;
}

namespace charges {

class frmCharge;

// The list of charges entered on the Post Charges screen: every line posted to the admission from the
// station, revocations in red, with the marks of a multiple revocation when MultiCancel is on.
void LoadChargesEntered(frmCharge &form);
// The total of the Amount column over every data row; a cell that is not a number adds nothing.
double ComputeGrossAmount(const controls::FlexGrid &list);
void MarkNegativeCharges(controls::FlexGrid &list);
void DrawRevokeMarks(controls::FlexGrid &list);
// True, after saying so, when the posted line has nothing left to revoke; a failed read shows the
// common error box and gives false.
bool IsChargeAlreadyZero(QWidget *parent, const QString &idNum, const QString &itemId, const QString &slip,
                         const QString &departmentCode);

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

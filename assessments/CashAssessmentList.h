#pragma once

#include "AssessmentPackageItems.h"
#include "CommitOutcome.h"
#include "MessageBox.h"
#include "UserRights.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace db {
class Connection;
class ResultSet;
}

namespace controls {
class FlexGrid;
}
namespace charges {
struct PostChargesContext;
}
class QLineEdit;
class QPushButton;
class QWidget;

namespace assessments {

struct AssessmentListRow;

// The list of assessments entered of an assessment screen and its buttons; `cashCM` may be null.
struct AssessmentListControls
{
    controls::FlexGrid *list = nullptr;
    QLineEdit *message = nullptr;
    QPushButton *reprint = nullptr;
    QPushButton *revoke = nullptr;
    QPushButton *cashCM = nullptr;
};

// What a screen says when a reprint or a revocation is refused.
struct AssessmentListTexts
{
    QString ReprintRevoked;
    QString RevokeRevoked;
    QString RevokeProcessed;
    QString NotRevoked;
    QString NoRight;
    ui::Icon RevokeQuestionIcon = ui::Icon::Question;
};

// One assessment screen's list: its controls, the admission it lists, how its lines are read and
// where their columns stand. The cash and clinical screens each describe theirs; the flows below are
// the same for both.
struct AssessmentListScreen
{
    QWidget *screen = nullptr;
    AssessmentListControls controls;
    const charges::PostChargesContext *context = nullptr;
    // The admission's lines as the list shows them, from column 1.
    std::function<db::ResultSet(db::Connection &, const QString &idNum)> read;
    QList<int> widths;
    int itemColumn = 4;
    int remarksColumn = -1;
    AssessmentListTexts texts;
    // The reprint's slip carries the remarks of the assessment's lines.
    bool slipRemarks = false;
    // Declining the revoke question reads the list again.
    bool reloadWhenDeclined = false;
    // The screen is modal: its slips show in the modal viewer.
    bool modalViewer = false;
    // The walk-in list: no question before the cancelling user, Reprint enabled whatever the hospital
    // prints, each line's package items written for the line's own patient.
    bool walkIn = false;
    // The list is read a page at a time as it is shown (the walk-ins' list, of every walk-in line).
    bool paged = false;
    // The screen's own reprint of the line's slip, in place of the assessment slip's.
    std::function<void(const AssessmentListRow &)> reprint;
    // The right of the signed-in user that opened the screen, which its revocation tests again; none for
    // a screen opened without one.
    std::optional<core::ScreenRight> openingRight;
};

// One line of the list of assessments entered, read before an action's first dialog so that a reload
// of the list meanwhile does not change the line acted on.
struct AssessmentListRow
{
    QString Reference;
    QString Patient;
    QString DeptCode;
    QString ItemCode;
    QString Text;
    QString AssessmentNumber;
    QString Date;
    QString Status;
    // The slip remarks of the line's assessment, when the screen's slip carries them.
    QString SlipRemarks;
};
// The list's row; nullopt for a row that holds no line.
std::optional<AssessmentListRow> assessmentListRow(const AssessmentListScreen &screen, int row);

// "PENDING" in any letter case, "REVOKED", or processed by the cashier ("Given" or a receipt number).
enum class LineStatus { Pending, Revoked, Processed };
LineStatus lineStatus(const QString &status);

// "FOR " + department + ": " + remarks for each line, joined by ", ".
QString slipRemarks(const QList<std::pair<QString, QString>> &departmentsAndRemarks);

// The list for the screen's admission, with the buttons as a load leaves them.
void LoadAssessmentList(const AssessmentListScreen &screen);
// The buttons for the clicked line.
void SetAssessmentListButtons(const AssessmentListScreen &screen, const AssessmentListRow &row);
// "Reprint": the slip of the line's assessment again, after the transaction user signs.
void ReprintAssessment(const AssessmentListScreen &screen, const AssessmentListRow &row);
// "Revoke" and the double click: the line, after the question, the cancelling user and right "22".
void RevokeAssessmentListLine(const AssessmentListScreen &screen, const AssessmentListRow &row);

// The list's handlers, each on the line that is current when it begins: a click sets the buttons, a
// double click revokes, option 0 reprints and option 1 revokes.
void AssessmentList_Click(const AssessmentListScreen &screen);
void AssessmentList_DblClick(const AssessmentListScreen &screen);
void AssessmentListOption_Click(const AssessmentListScreen &screen, int index);

// Everything one revocation writes.
struct AssessmentRevocation
{
    QString IdNum;
    QString Reference;
    QString UserID;
    QString Remarks;
    QString DeptCode;
    QString ItemCode;
    QString AssessmentNumber;
    PackageItemOwner Owner;
    QDateTime ServerDate;
    // As the list screen's opening right, for the signed-in user.
    std::optional<core::SignedInRight> SignedIn;
};
struct RevocationResult
{
    // Empty once revoked; else the status that stopped it, nothing written.
    QString RefusedStatus;
    db::CommitResult Commit;
};
// Revokes the line and writes its package's recorded items negated, in one transaction that finds the
// line still pending; a failure throws after the roll-back. The signed-in user's right is tested first
// (the transaction user's right "22" by the revocation's procedure): a refusal throws db::DbError with
// the screen's refusal, nothing written.
RevocationResult revokeAssessmentLine(db::Connection &c, const AssessmentRevocation &r);

} // namespace assessments

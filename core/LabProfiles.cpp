#include "LabProfiles.h"

#include "FlexGrid.h"
#include "MessageBox.h"
#include "Session.h"
#include "lab_profile_queries.h"

#include <QListWidget>
#include <QSignalBlocker>

namespace core {

namespace {

bool isEmpty(const controls::FlexGrid &grid)
{
    return grid.Rows() == 2 && grid.TextMatrix(1, 1).isEmpty();
}

bool hasOneFilledRow(const controls::FlexGrid &grid)
{
    return grid.Rows() == 2 && !grid.TextMatrix(1, 1).isEmpty();
}

void blank(controls::FlexGrid &grid, int row, int firstCol, int lastCol)
{
    for (int col = firstCol; col <= qMin(lastCol, grid.Cols() - 1); ++col)
        grid.setTextMatrix(row, col, QString());
}

// The first profile row whose member is `code`, or 0.
int memberRow(const controls::FlexGrid &profiles, const QString &code)
{
    if (isEmpty(profiles))
        return 0;
    for (int j = 1; j < profiles.Rows(); ++j)
        if (profiles.TextMatrix(j, 1).trimmed() == code)
            return j;
    return 0;
}

void warn(const QString &text)
{
    ui::showMessage(nullptr, text, QStringLiteral("Notification"), ui::Icon::Warning, QMessageBox::Ok);
}

} // namespace

// The entry is found by its text, not by the index the line was given when it was picked: the list has
// changed since, and the index may name another exam by now. The entry is put back as a copy of itself,
// so a list that sorts its own kind of entry keeps sorting it; the list's click does not run for it.
void PutBackPickListEntry(QListWidget &list, const QString &text)
{
    const QSignalBlocker quiet(&list);
    const QList<QListWidgetItem *> found = list.findItems(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QListWidgetItem *item = nullptr;
    bool current = false;
    if (found.isEmpty()) {
        item = new QListWidgetItem(text);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    } else {
        current = list.currentItem() == found.first();
        item = found.first()->clone();
        delete list.takeItem(list.row(found.first()));
        if (item->flags() & Qt::ItemIsUserCheckable)
            item->setCheckState(Qt::Unchecked);
    }
    list.addItem(item);
    // The list's current item stays the entry, not the one that took its row meanwhile.
    if (current)
        list.setCurrentItem(item);
}

bool LoadProfileExams(const QString &examId, controls::FlexGrid &profiles)
{
    const QList<ProfileMember> members = profileMembers(connection(), examId.trimmed());
    for (const ProfileMember &m : members) {
        int row = 1;
        if (!isEmpty(profiles)) {
            row = profiles.Rows();
            profiles.setRows(row + 1);
        }
        profiles.setTextMatrix(row, 1, m.examId);
        profiles.setTextMatrix(row, 2, m.examName);
        profiles.setTextMatrix(row, 3, m.profileId);
        profiles.setTextMatrix(row, 4, m.profileName);
    }
    return !members.isEmpty();
}

bool OrderListHasProfileExam(const controls::FlexGrid &profiles, const controls::FlexGrid &orders, int codeColumn)
{
    if (isEmpty(orders))
        return false;
    for (int i = 1; i < orders.Rows(); ++i) {
        const int j = memberRow(profiles, orders.TextMatrix(i, codeColumn).trimmed());
        if (j > 0) {
            warn(QStringLiteral("The Exam ") + profiles.TextMatrix(j, 2).trimmed()
                 + QStringLiteral(" in the ORDER LIST is included in this Profile(") + profiles.TextMatrix(j, 4).trimmed()
                 + u')');
            return true;
        }
    }
    return false;
}

void RemoveProfileExamsFromOrders(const controls::FlexGrid &profiles, controls::FlexGrid &orders, int codeColumn,
                                  QListWidget *labPickList)
{
    for (int i = 1; i < orders.Rows();) {
        if (isEmpty(orders) || memberRow(profiles, orders.TextMatrix(i, codeColumn).trimmed()) == 0) {
            ++i;
            continue;
        }
        if (codeColumn == 2 && labPickList && !orders.TextMatrix(i, 11).isEmpty())
            PutBackPickListEntry(*labPickList, orders.TextMatrix(i, 10));
        if (hasOneFilledRow(orders)) {
            blank(orders, 1, 1, 11);
            if (orders.Cols() > 12)
                blank(orders, 1, 12, 15);
            ++i;
        } else {
            // Deleting moves the later lines up: the next line is now row i.
            orders.RemoveItem(i);
        }
    }
}

bool IsExamInLoadedProfile(const QString &examId, const controls::FlexGrid &profiles)
{
    const int j = memberRow(profiles, examId);
    if (j == 0)
        return false;
    warn(QStringLiteral("This Exam ") + profiles.TextMatrix(j, 2).trimmed() + QStringLiteral(" is included in this Profile(")
         + profiles.TextMatrix(j, 4).trimmed() + u')');
    return true;
}

void RemoveProfileRows(const QString &profileId, controls::FlexGrid &profiles)
{
    const QString id = profileId.trimmed();
    for (int i = 1; i < profiles.Rows();) {
        if (isEmpty(profiles) || profiles.TextMatrix(i, 3).trimmed() != id) {
            ++i;
            continue;
        }
        if (hasOneFilledRow(profiles)) {
            blank(profiles, 1, 1, 4);
            ++i;
        } else {
            profiles.RemoveItem(i);
        }
    }
}

} // namespace core

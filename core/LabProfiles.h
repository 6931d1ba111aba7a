#pragma once

#include <QString>

class QListWidget;

namespace controls {
class FlexGrid;
}

// The profile list that order entry and the exam request grid keep beside their orders: the member
// exams of every laboratory profile ordered so far (columns 1 to 4: exam ID, exam name, profile ID,
// profile name; row 0 the heading). A grid of two rows whose row 1, column 1 is empty counts as empty
// and is never shrunk below that blank row. Only LoadProfileExams reads the database; failures go to
// the caller.
namespace core {

// Appends the members of the profile to the profile list; true when the exam is a profile.
bool LoadProfileExams(const QString &examId, controls::FlexGrid &profiles);

// True, after a warning naming it, when an order line's code (in `codeColumn`) is a loaded member.
bool OrderListHasProfileExam(const controls::FlexGrid &profiles, const controls::FlexGrid &orders, int codeColumn);

// Takes every line that is a loaded member out of the orders; the only filled line is blanked instead.
// For the chart's order basket (code column 2) a line's laboratory pick-list entry, whose text it keeps
// in column 10, is put back into `labPickList` unticked.
void RemoveProfileExamsFromOrders(const controls::FlexGrid &profiles, controls::FlexGrid &orders, int codeColumn,
                                  QListWidget *labPickList = nullptr);

// True, after a warning naming its profile, when the exam is a member of a loaded profile.
bool IsExamInLoadedProfile(const QString &examId, const controls::FlexGrid &profiles);

// Drops the profile's members from the profile list.
void RemoveProfileRows(const QString &profileId, controls::FlexGrid &profiles);

// Puts a ticked pick-list entry back unticked, at its sorted place, found by its whole text; the list's
// signals are held meanwhile, so putting it back starts no second pick.
void PutBackPickListEntry(QListWidget &list, const QString &text);

} // namespace core

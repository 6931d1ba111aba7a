#pragma once

#include <QList>

class QGridLayout;
class QGroupBox;
class QTreeWidget;
class QWidget;

namespace charges {

struct ChargingDepartment;
struct PostChargesContext;

// What every charge screen opened from the chart shows alike: the chart header's sixteen boxes, the
// departments that may be charged, and the way the screen leaves the main window.

// The sixteen read-only boxes, named as the chart's, laid out in `frame` in five rows; the layout is
// given so that a screen may add its own fields at row 4, columns 8 and beyond.
QGridLayout *buildChargeHeader(QGroupBox &frame);
// The list of department codes and names inside `frame`.
QTreeWidget *createDepartmentList(QGroupBox &frame);
// The departments in the list, the whole list each time.
void showDepartments(QTreeWidget &list, const QList<ChargingDepartment> &departments);
// The context's header texts in the screen's boxes, and the departments, the whole list each time.
void showChargeContext(QWidget &screen, QTreeWidget &list, const PostChargesContext &context,
                       const QList<ChargingDepartment> &departments);
// Closes the screen, and its sub-window when it is a child of the main window.
void closeChargeScreen(QWidget &screen);

} // namespace charges

/*
 * Builds the chart header and the department list that the charge screens share, fills them, and
 * closes the screen. The link between building and filling is the object name: each box is found
 * again by it, so a name changed here must also match PostChargesContext's header names. Building
 * has to come first, because filling creates no boxes and writes into the list it is handed.
 */
#include "ChargeScreenFrame.h"

#include "PostChargesContext.h"
#include "post_charges_queries.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTreeWidget>

namespace charges {

QGridLayout *buildChargeHeader(QGroupBox &frame)
{
    const auto box = [&frame](const char *name) {
        auto *edit = new QLineEdit(&frame);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setReadOnly(true);
        return edit;
    };
    auto *header = new QGridLayout(&frame);
    // A caption takes one column and its box the next `span` columns: "Patient Name" at column 0
    // with span 3 fills columns 0 to 3, so the next caption goes at 4. In the last row the boxes
    // end at column 7, which leaves 8 free for a screen's own fields.
    const auto add = [&](int row, int col, const QString &caption, const char *name, int span = 1) {
        header->addWidget(new QLabel(caption, &frame), row, col);
        header->addWidget(box(name), row, col + 1, 1, span);
    };
    add(0, 0, QStringLiteral("Patient Name"), "txtPatient", 3);
    add(0, 4, QStringLiteral("Admission#"), "txtId");
    add(0, 6, QStringLiteral("Hospital#"), "txtPno");
    add(0, 8, QStringLiteral("Room #"), "txtRoom");
    add(1, 0, QStringLiteral("Age"), "txtAge");
    add(1, 2, QStringLiteral("Sex"), "txtSex");
    add(1, 4, QStringLiteral("Birthdate"), "txtDob");
    add(1, 6, QStringLiteral("B.T."), "txtBloodType");
    add(1, 8, QStringLiteral("Status"), "txtStatus");
    add(2, 0, QStringLiteral("Diet"), "txtAdiet", 3);
    add(2, 4, QStringLiteral("Diag."), "txtDiagnosis", 5);
    add(3, 0, QStringLiteral("ADM. Date"), "txtDateAdmitted");
    add(3, 2, QStringLiteral("DCR. Date"), "txtDateDischarged");
    add(3, 4, QStringLiteral("Admitting Dr.:"), "txtDoctor1", 5);
    add(4, 0, QStringLiteral("Attending Dr.:"), "txtDoctor2", 3);
    add(4, 4, QStringLiteral("Attending Dr.:"), "txtDoctor3", 3);
    // The chart hands the dates over with their times: the boxes show them whole.
    for (const char *name : {"txtDateAdmitted", "txtDateDischarged"}) {
        auto *edit = frame.findChild<QLineEdit *>(QString::fromLatin1(name));
        // Measured in the box's own font as it is now, so a font set later does not widen the box.
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000 00:00:00 PM")) + 12);
    }
    return header;
}

QTreeWidget *createDepartmentList(QGroupBox &frame)
{
    auto *list = new QTreeWidget(&frame);
    list->setObjectName(QStringLiteral("lvwDepartments"));
    list->setColumnCount(2);
    list->setHeaderLabels({QStringLiteral("Code"), QStringLiteral("Department")});
    list->setRootIsDecorated(false);
    // A click on the list leaves the keyboard focus where it was, for example in the entry grid's
    // editor.
    list->setFocusPolicy(Qt::NoFocus);
    return list;
}

void showDepartments(QTreeWidget &list, const QList<ChargingDepartment> &departments)
{
    list.clear();
    for (const ChargingDepartment &department : departments)
        list.addTopLevelItem(new QTreeWidgetItem(&list, {department.RevenueID, department.ItemName}));
}

void showChargeContext(QWidget &screen, QTreeWidget &list, const PostChargesContext &context,
                       const QList<ChargingDepartment> &departments)
{
    showDepartments(list, departments);
    // A screen that lacks a box of some name is passed over without an error.
    for (const char *name : PostChargesContext::headerNames())
        if (auto *box = screen.findChild<QLineEdit *>(QString::fromLatin1(name)))
            box->setText(context.headerText(name));
}

// Closing the sub-window makes Qt close the screen inside it first, so a screen that refuses to
// close keeps both open.
void closeChargeScreen(QWidget &screen)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(screen.parentWidget()))
        sub->close();
    else
        screen.close();
}

} // namespace charges

// The billing checklist of the order: its items read with their marks, and a mark changed by a click.
#include "frmHBPSCaseRate.h"

#include "BillingCheckList.h"
#include "CaseRateForm.h"
#include "FinalDiagnosisGrid.h"
#include "Connection.h"
#include "MessageBox.h"
#include "Session.h"
#include "modGlobals.h"

#include <QGroupBox>
#include <QIcon>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QPlainTextEdit>
#include <QTableWidget>

namespace case_rate {

using namespace order_form;

namespace {

// "0" gives the empty box and "1" the red cross; any other text, "2" or an empty one alike, gives
// the green check.
Mark markOf(const QString &status)
{
    if (status == u"0")
        return Mark::Unchecked;
    return status == u"1" ? Mark::Crossed : Mark::Checked;
}

} // namespace

namespace order_form {

QPixmap markPicture(Mark mark)
{
    QPixmap picture(20, 18);
    // A new QPixmap holds undefined pixels, so it is made transparent first; the area around the
    // box then lets the row's own background through.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(3, 2, 13, 13);
    if (mark == Mark::Checked) {
        p.setPen(QPen(QColor(0, 150, 0), 2.5));
        p.drawPolyline(QPolygonF{QPointF(5.5, 8.5), QPointF(8.5, 12), QPointF(15, 4)});
    } else if (mark == Mark::Crossed) {
        p.setPen(QPen(QColor(210, 0, 0), 2.5));
        p.drawLine(QPointF(6, 5), QPointF(13, 12));
        p.drawLine(QPointF(13, 5), QPointF(6, 12));
    }
    return picture;
}

} // namespace order_form

void frmHBPSCaseRate::LoadBillingCheckList()
{
    // Where the hospital does not use the checklist, the grid is only disabled: its rows and the
    // remarks stay as they are.
    if (!core::session().HospitalInfo.IsAllowBillingCheckListEntry) {
        mshFlexCheckList->setEnabled(false);
        return;
    }
    fraCheckList->setEnabled(true);
    mshFlexCheckList->setEnabled(true);
    mshFlexCheckList->setUpdatesEnabled(false);
    mshFlexCheckList->clear();
    mshFlexCheckList->setRowCount(0);
    mshFlexCheckList->setColumnCount(5);
    mshFlexCheckList->setHorizontalHeaderLabels({QString(), QString(), QStringLiteral("Item"), QString(), QString()});
    // Widths are in twips, and a zero hides the column: 300 / 15 gives 20 pixels for the mark and
    // 3400 / 15 gives 226 for the text. The hidden columns 3 and 4 keep the number and status,
    // which a later click reads back.
    const int widths[] = {0, 300, 3400, 0, 0};
    for (int col = 0; col < 5; ++col) {
        mshFlexCheckList->setColumnWidth(col, widths[col] / Twips);
        mshFlexCheckList->setColumnHidden(col, widths[col] == 0);
    }
    QList<CheckListItem> items;
    // When the read fails the grid keeps no rows and the remarks are not touched, but control
    // still reaches the end, where painting is switched on again.
    const bool read = ui::attempt(this, [&] { items = loadCheckListItems(*core::session().connection, m_idNum); });
    if (read) {
        mshFlexCheckList->setRowCount(int(items.size()));
        for (int row = 0; row < items.size(); ++row) {
            const CheckListItem &item = items.at(row);
            mshFlexCheckList->setRowHeight(row, 280 / Twips);
            mshFlexCheckList->setItem(row, 2, new QTableWidgetItem(item.text));
            mshFlexCheckList->setItem(row, 3, new QTableWidgetItem(item.number));
            mshFlexCheckList->setItem(row, 4, new QTableWidgetItem(item.status));
            showCheckListStatus(row, item.status.trimmed());
        }
        const QString remarks = remarksAtLoad(items, txtRemarks->toPlainText());
        // Setting the text again would reset the cursor and the undo history, so it is set only
        // when it differs.
        if (remarks != txtRemarks->toPlainText())
            txtRemarks->setPlainText(remarks);
    }
    mshFlexCheckList->setUpdatesEnabled(true);
}

void frmHBPSCaseRate::showCheckListStatus(int row, const QString &status)
{
    auto *picture = new QTableWidgetItem;
    picture->setIcon(QIcon(markPicture(markOf(status))));
    mshFlexCheckList->setItem(row, 1, picture);
}

// Changes the mark and the remarks on the form only; nothing is written to the database here. The
// enabled state of Command1[1] tells whether the order can still be changed.
void frmHBPSCaseRate::mshFlexCheckList_Click(int row)
{
    if (!Command1[1]->isEnabled()) {
        ui::showMessage(this, QStringLiteral("Sorry, discharge order was already sent. You can no longer modify the data."), Notification,
                        ui::Icon::Critical);
        return;
    }
    auto cell = [&](int col) {
        const QTableWidgetItem *item = mshFlexCheckList->item(row, col);
        return item ? item->text() : QString();
    };
    // The item is rebuilt from the row's cells, since the list read at load is not kept. A missing
    // cell counts as empty text.
    const CheckListClick click = clickItem({cell(2), cell(3), cell(4)}, txtRemarks->toPlainText());
    mshFlexCheckList->setUpdatesEnabled(false);
    // The hidden status must change along with the picture, because the next click starts from
    // this cell and not from the icon.
    mshFlexCheckList->setItem(row, 4, new QTableWidgetItem(click.status));
    showCheckListStatus(row, click.status);
    if (click.remarks != txtRemarks->toPlainText())
        txtRemarks->setPlainText(click.remarks);
    mshFlexCheckList->setUpdatesEnabled(true);
}

} // namespace case_rate

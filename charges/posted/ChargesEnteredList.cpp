/*
 * Fills a screen's grid with the charges already posted to an admission, colours and marks its
 * rows, and answers clicks on it. LoadChargesEntered rebuilds the grid from the query, sets the
 * buttons and then runs the marking functions over the filled rows, so a reload starts with no row
 * marked. The grid itself holds the state: column 0 of a data row carries UnmarkedRow or
 * MarkedRow, which ToggleRevokeMark flips and NoChargeMarked reads. With MultiCancel off there are
 * no marks, and a double click goes straight to RevokeSelectedCharge.
 */
#include "ChargesEnteredList.h"

#include "ErrorBox.h"
#include "ResultSet.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "RevokeCharges.h"
#include "Session.h"
#include "frmCharge.h"
#include "posted_queries.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace charges {

namespace {

// Column numbers count from 0 in the order of the headings in ListFormat, so a change of that
// order must be carried over here and to the literal 1, 2 and 6 in ToggleRevokeMark.
constexpr int AmountCol = 5;
constexpr int QuantityCol = 4;

const QString ListFormat = QStringLiteral("  |<Dept. |<Item. #|< Item   Description    |<QTY|<Amount |<ChargeSlip #");

bool multiCancel()
{
    return core::session().SystemSettings.MultiCancel();
}

void setColumnWidths(controls::FlexGrid &list)
{
    // Widths are in twips, 15 to a pixel, and the divisions drop fractions. A list 900 pixels wide
    // gives w = 13500 and dept = 900, so the description gets 6750 and a shown amount 1860.
    const int w = list.width() * 15; // twips
    const int dept = w / 15;
    list.setColWidth(0, multiCancel() ? 300 : 1);
    list.setColWidth(1, dept);
    list.setColWidth(2, w / 13);
    list.setColWidth(3, qRound(7.5 * dept));
    list.setColWidth(4, w / 20);
    // Only the width drops to 0 when amounts are not shown. The cells keep their text, so
    // ComputeGrossAmount still adds them up.
    list.setColWidth(5, core::session().HospitalInfo.IsShowAmount ? 2 * dept + 60 : 0);
    list.setColWidth(6, 2 * dept + 160);
    list.setColWidth(7, 2000);
}

QString grossText(double amount)
{
    // The locale is fixed so that the text doesn't follow the machine's settings: 1234.5 always
    // reads "1,234.50".
    QLocale english(QLocale::English);
    english.setNumberOptions(QLocale::DefaultNumberOptions);
    return english.toString(amount, 'f', 2);
}

} // namespace

bool LoadChargesEntered(const ChargesEnteredControls &c, const QString &hospNum, const QString &idNum)
{
    controls::FlexGrid &list = *c.list;
    core::Session &s = core::session();
    // Painting is held off while the grid is rebuilt. The catch below has to turn it on again,
    // because a failed query leaves by exception and the list would otherwise stay frozen.
    list.setUpdatesEnabled(false);
    list.Clear();
    // Two rows are the heading and one empty data row, which is what remains when the query
    // returns nothing.
    list.setRows(2);
    list.setFormatString(ListFormat);
    list.setCols(11);
    setColumnWidths(list);
    db::ResultSet rows;
    try {
        rows = chargesEntered(core::connection(), hospNum, idNum, s.StationCode);
    } catch (...) {
        list.setUpdatesEnabled(true);
        throw;
    }
    const bool listed = rows.rowCount() > 0;
    if (!listed) {
        list.setEnabled(false);
        c.message->show();
        // Nothing listed is nothing to reprint or revoke.
        c.reprint->setEnabled(false);
        c.revoke->setEnabled(false);
    } else {
        // Filling starts at row 1 and keeps the headings that were set from ListFormat.
        list.fill(rows, 1, controls::FlexGrid::Headings::Keep);
        c.message->hide();
        list.setEnabled(true);
        if (c.revokeOnceListed)
            c.revoke->setEnabled(true);
    }
    list.setUpdatesEnabled(true);
    // Marking comes after the fill because it reads the quantity cells.
    MarkNegativeCharges(list);
    if (multiCancel())
        DrawRevokeMarks(list);
    // The pointer is tested first, since a screen without a gross amount leaves it null.
    if (c.grossAmount && s.SystemSettings.ComputeTotalPostCharges()) {
        c.grossAmount->setText(QStringLiteral("Gross Amount: Php ") + grossText(ComputeGrossAmount(list)));
        c.grossAmount->show();
    }
    return listed;
}

void LoadChargesEntered(frmCharge &form)
{
    const PostChargesContext &context = form.context();
    LoadChargesEntered(form.chargesEnteredControls(), context.headerText("txtPno"), context.headerText("txtId"));
}

double ComputeGrossAmount(const controls::FlexGrid &list)
{
    double total = 0;
    for (int row = 1; row < list.Rows(); ++row) {
        bool ok = false;
        // The whole trimmed text must parse as a plain number: " 150.50 " adds 150.5, while a
        // blank cell or a text with a thousands comma adds nothing.
        const double amount = list.TextMatrix(row, AmountCol).trimmed().toDouble(&ok);
        if (ok)
            total += amount;
    }
    return total;
}

void MarkNegativeCharges(controls::FlexGrid &list)
{
    // The list is hidden while single cells are coloured and is always shown at the end, whatever
    // its state was before the call.
    list.hide();
    for (int row = 0; row < list.Rows(); ++row)
        if (list.TextMatrix(row, QuantityCol).startsWith(u'-'))
            for (int col = 0; col < list.Cols(); ++col)
                list.setCellForeColor(row, col, QColor(255, 0, 0));
    list.show();
}

void DrawRevokeMarks(controls::FlexGrid &list)
{
    for (int row = 1; row < list.Rows(); ++row) {
        // The mark in column 0 is a character kept as cell text and drawn in white; each data row
        // starts as unmarked.
        list.setCellForeColor(row, 0, QColor(0xFF, 0xFF, 0xFF));
        list.setTextMatrix(row, 0, UnmarkedRow.toString());
    }
    list.setColAlignment(0, Qt::AlignCenter);
    list.setColMarkBoxes(0, true);
    // ToggleRevokeMark works on the grid's current row, so the current cell is put on the first
    // data row here.
    if (list.Rows() > 1) {
        list.setRow(1);
        list.setCol(1);
    }
}

bool IsChargeAlreadyZero(QWidget *parent, const QString &idNum, const QString &itemId, const QString &slip,
                         const QString &departmentCode)
{
    // A failed read returns false, so it doesn't stop the caller from marking the row.
    std::optional<PostedLineBalance> balance;
    if (!ui::attempt(parent, [&] { balance = postedLineBalance(core::connection(), idNum, itemId, slip, departmentCode); }))
        return false;
    // Either value above 0 leaves something to revoke: Amount 0 with Qty 2 passes, while 0 and 0,
    // or a negative amount with Qty 0, is refused. A line that isn't found passes too.
    if (!balance || balance->Amount > 0 || balance->Qty > 0)
        return false;
    ui::showMessage(parent, QStringLiteral("Can't revoke this charge. The Total Amount is already zero(0)."),
                    QStringLiteral("Notification"), ui::Icon::Critical);
    return true;
}

ChargesEnteredList::ChargesEnteredList(frmCharge &form)
    : QObject(&form), m_form(form)
{
    controls::FlexGrid *list = form.chargesEnteredControls().list;
    connect(list, &controls::FlexGrid::clicked, this, &ChargesEnteredList::mshflexList_Click);
    connect(list, &controls::FlexGrid::doubleClicked, this, &ChargesEnteredList::mshflexList_DblClick);
}

void ChargesEnteredList::mshflexList_Click(const QModelIndex &index)
{
    const frmCharge::ChargesEnteredControls c = m_form.chargesEnteredControls();
    const core::Session &s = core::session();
    c.reprint->setEnabled(s.SystemSettings.EnableChargeSlipPrinting() || s.HospitalInfo.IsPrintChargeSlip);
    if (multiCancel()) {
        ToggleRevokeMark(index.column());
    } else {
        c.revoke->setEnabled(true);
        c.revoke->show();
    }
}

void ChargesEnteredList::mshflexList_DblClick(const QModelIndex &index)
{
    // With MultiCancel on, a double click takes the path of a single click, so it can only change
    // a mark and never revokes.
    if (multiCancel())
        mshflexList_Click(index);
    else
        ui::attempt(&m_form, [this] { RevokeSelectedCharge(m_form); });
}

void ChargesEnteredList::ToggleRevokeMark(int col)
{
    charges::ToggleRevokeMark(&m_form, m_form.chargesEnteredControls(), m_form.context().headerText("txtId"), col);
}

void ToggleRevokeMark(QWidget *parent, const ChargesEnteredControls &c, const QString &idNum, int col)
{
    if (col != 0)
        return;
    controls::FlexGrid &list = *c.list;
    c.reprint->setEnabled(core::session().HospitalInfo.IsPrintChargeSlip);
    c.revoke->setEnabled(true);
    c.revoke->show();
    // The row is the grid's current one, not one passed in by the click; row 0 is the heading and
    // takes no mark.
    const int row = list.Row();
    if (row < 1)
        return;
    if (IsChargeAlreadyZero(parent, idNum, list.TextMatrix(row, 2), list.TextMatrix(row, 6), list.TextMatrix(row, 1)))
        return;
    // "q" becomes the marked character, and any other text, a blank included, becomes "q".
    list.setTextMatrix(row, 0, list.TextMatrix(row, 0) == UnmarkedRow ? MarkedRow.toString() : UnmarkedRow.toString());
}

bool NoChargeMarked(const controls::FlexGrid &list)
{
    for (int row = 1; row < list.Rows(); ++row)
        if (list.TextMatrix(row, 0) == MarkedRow)
            return false;
    return true;
}

} // namespace charges

/*
 * Keeps the chosen exams as text in the order grid itself, without a second copy, so every
 * question about the basket reads the cells again. setUp lays out the heading and the blank row 1
 * on which isEmpty relies. Lines enter through AppendOrderLine and leave through takeOut, which
 * blanks the last one instead of removing its row. Of the removals, removeLine also puts the item
 * back into its source list and clears its profile members; those by exam or item text change the
 * order grid alone.
 */
#include "OrderBasket.h"

#include "CatalogueList.h"
#include "FlexGrid.h"
#include "HospitalConfiguration.h"
#include "LabProfiles.h"
#include "Session.h"

#include <QHeaderView>
#include <QResizeEvent>

namespace orders {

namespace {

void blankRow(controls::FlexGrid &grid, int row, int firstColumn)
{
    for (int column = firstColumn; column < grid.Cols(); ++column)
        grid.setTextMatrix(row, column, QString());
}

} // namespace

OrderBasket::OrderBasket(controls::FlexGrid &orders, controls::FlexGrid &profiles, QObject *parent)
    : QObject(parent), m_orders(orders), m_profiles(profiles)
{
    // Lets eventFilter see the grid's resizes, after which the column widths are shared out again.
    m_orders.installEventFilter(this);
}

const QStringList &OrderBasket::sourceListNames()
{
    static const QStringList names = {
        QStringLiteral("lstListLaboratory"), QStringLiteral("lstListXray"), QStringLiteral("lstListUltra"),
        QStringLiteral("lstListAudio"),      QStringLiteral("lstListCT"),   QStringLiteral("lstListHS"),
        QStringLiteral("lstListNuclear"),    QStringLiteral("lstListPT"),   QStringLiteral("lstListRTS"),
        QStringLiteral("lstListNeuro"),
    };
    return names;
}

void OrderBasket::setSourceList(const QString &name, CatalogueList *list)
{
    if (sourceListNames().contains(name))
        m_lists.insert(name, list);
}

CatalogueList *OrderBasket::sourceList(const QString &name) const
{
    // An unknown name gives null, and so does a list already destroyed, because the map holds
    // QPointers.
    return m_lists.value(name);
}

void OrderBasket::setUp()
{
    m_orders.hide();
    m_orders.Clear();
    m_orders.setUpdatesEnabled(false);
    // The heading and the blank row 1 that stands for an empty basket.
    m_orders.setRows(2);
    m_orders.setCols(OrderColumnCount);
    m_orders.setFormatString(QStringLiteral(" |<DEPT|<CODE|<DESCRIPTION") + QString(38, u' ')
                             + QStringLiteral("|QTY|<AMOUNT|<SECTION|STAT|<REMARKS|LIST|STRING|INDEX|SPECIMEN|"
                                              "TRANSPLANT|DIALYSIS"));
    // The format names the first fifteen columns; the grid keeps all of its own.
    m_orders.setCols(OrderColumnCount);
    m_orders.setColWidth(0, 1);
    // The description keeps this width when the grid is resized, as shareGridWidth leaves it out.
    m_orders.setColWidth(DescriptionColumn, m_orders.ColWidth(0) + 4000);
    core::LoadHospitalSettings();
    // Must be set before shareGridWidth, which gives AMOUNT no width while this is false.
    m_showsAmount = core::session().HospitalInfo.IsShowAmount;
    shareGridWidth();
    for (int column = ListColumn; column <= PortableColumn; ++column)
        m_orders.setColWidth(column, 0);
    m_orders.verticalHeader()->setMinimumSectionSize(m_orders.rowHeight(0));
    m_orders.setUpdatesEnabled(true);
    m_orders.show();

    m_profiles.Clear();
    m_profiles.setRows(2);
    m_profiles.setCols(5);
    m_profiles.setFormatString(QStringLiteral(" |<ExamID|<ExamName") + QString(25, u' ') + QStringLiteral("|<ProfileID|<ProfileName")
                               + QString(22, u' '));
    const int widths[] = {1, 700, 2000, 700, 2000};
    for (int column = 0; column < 5; ++column)
        m_profiles.setColWidth(column, widths[column]);
}

// Each shown column but the description takes a thirteenth of the grid's width and a part of its own.
void OrderBasket::shareGridWidth()
{
    // A grid 13000 wide gives a share of 1000: the five columns below get 1500 each, as does
    // AMOUNT when shown, and REMARKS gets 4000.
    const int share = qRound(double(m_orders.Width()) / 13);
    for (int column : {DeptColumn, CodeColumn, QtyColumn, SectionColumn, StatColumn})
        m_orders.setColWidth(column, share + 500);
    m_orders.setColWidth(AmountColumn, m_showsAmount ? share + 500 : 0);
    m_orders.setColWidth(RemarksColumn, share + 3000);
}

// The chart lays its order tab out once it shows, and again as its window is resized.
bool OrderBasket::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_orders && event->type() == QEvent::Resize) {
        const auto *resize = static_cast<QResizeEvent *>(event);
        // A change of height alone needs no new shares.
        if (resize->size().width() != resize->oldSize().width())
            shareGridWidth();
    }
    return QObject::eventFilter(watched, event);
}

bool OrderBasket::isEmpty() const
{
    return m_orders.TextMatrix(1, DeptColumn).isEmpty();
}

QList<OrderLine> OrderBasket::lines() const
{
    QList<OrderLine> all;
    if (isEmpty())
        return all;
    for (int row = 1; row < m_orders.Rows(); ++row)
        all.append(OrderLine::readFrom(m_orders, row));
    return all;
}

int OrderBasket::AppendOrderLine(const OrderLine &line)
{
    int row = 1;
    // An empty basket already has row 1 waiting; adding a row then would leave a blank line above
    // the new one.
    if (!isEmpty()) {
        m_orders.AddItem(QString());
        row = m_orders.Rows() - 1;
    }
    // The line needs a department: written to row 1 without one, it would leave the basket counted
    // as empty, and the next line would overwrite it.
    line.writeTo(m_orders, row);
    return row;
}

bool OrderBasket::FindExamInBasket(const QString &department, const QString &code) const
{
    if (isEmpty())
        return false;
    // Both parts must agree, so the same code under another department is a different exam.
    for (int row = 1; row < m_orders.Rows(); ++row)
        if (m_orders.TextMatrix(row, CodeColumn).trimmed() == code.trimmed()
            && m_orders.TextMatrix(row, DeptColumn).trimmed() == department.trimmed())
            return true;
    return false;
}

void OrderBasket::RemoveExamFromBasket(const QString &department, const QString &code)
{
    if (isEmpty())
        return;
    for (int row = 1; row < m_orders.Rows(); ++row)
        if (m_orders.TextMatrix(row, CodeColumn).trimmed() == code.trimmed()
            && m_orders.TextMatrix(row, DeptColumn).trimmed() == department.trimmed()) {
            // The rows below may have moved up, so the search ends here; a second line of the same
            // exam stays.
            takeOut(row);
            return;
        }
}

int OrderBasket::findItemText(const QString &itemText) const
{
    // Row 0 is the heading, which leaves 0 free to mean "not found". An empty text is turned away
    // because it would match a line whose STRING was left empty.
    if (isEmpty() || itemText.isEmpty())
        return 0;
    for (int row = 1; row < m_orders.Rows(); ++row)
        if (m_orders.TextMatrix(row, StringColumn) == itemText)
            return row;
    return 0;
}

void OrderBasket::removeItemText(const QString &itemText)
{
    if (const int row = findItemText(itemText))
        takeOut(row);
}

void OrderBasket::removeLine(int row)
{
    if (row < 1)
        row = 1;
    // The row bound alone would let an empty basket through, since its blank row 1 still exists.
    if (isEmpty() || row >= m_orders.Rows())
        return;
    // Whatever needs this line's cells comes before takeOut; afterwards the row is blank, gone or
    // holds the next line.
    const QString list = m_orders.TextMatrix(row, ListColumn);
    // A line whose LIST is empty or names no living list has nothing to put back and just leaves
    // the basket.
    if (CatalogueList *source = sourceList(list))
        source->putBack(m_orders.TextMatrix(row, StringColumn));
    core::RemoveProfileRows(m_orders.TextMatrix(row, CodeColumn).trimmed(), m_profiles);
    takeOut(row);
}

void OrderBasket::takeOut(int row)
{
    // Rows() counts the heading, so 2 means a single line is left. Blanking it empties its DEPT,
    // which makes isEmpty true again, and keeps row 1 in place for the next line.
    if (m_orders.Rows() > 2)
        m_orders.RemoveItem(row);
    else
        blankRow(m_orders, row, 0);
}

} // namespace orders

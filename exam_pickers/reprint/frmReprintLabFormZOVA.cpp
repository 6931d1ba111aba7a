/*
 * Lists the laboratory exams posted to one admission at this station and prints the request form
 * of a chosen charge slip again. loadList lays the grid out and fills it from the query;
 * cmdReprint_Click takes the slip number from the grid's current row, has the form's values
 * rebuilt from it, then prints them. Both work from the chart header handed to the constructor,
 * which fixes the admission for the life of the form.
 */
#include "frmReprintLabFormZOVA.h"

#include "AccountClosed.h"
#include "Connection.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "Session.h"
#include "clsPatientSearch.h"
#include "reprint_queries.h"


namespace exam_pickers {

namespace {

const char *const ListFormat = " |<CODE |<DESCRIPTION                 |<CHARGE SLIP|<CHARGE DATE/TIME    |<SECTION|<TYPE   "
                               "|<SPECIMEN|<DIALYSIS|<TRANSPLANT|<REQUESTNUM|<NURSE                    |<CNURSE";
// One width for each of the thirteen headings in ListFormat, matched by position. formatList takes
// the column count from this array, so a column added to one must be added to the other, and
// ChargeSlipColumn must follow if the slip moves.
const int listWidths[] = {0, 800, 3000, 800, 2500, 800, 800, 800, 800, 800, 800, 2500, 800};
constexpr int ChargeSlipColumn = 3;

} // namespace

frmReprintLabFormZOVA::frmReprintLabFormZOVA(const ChartHeader &chart, QWidget *parent)
    // 15540 x 7500 twips.
    : ReprintListDialog(QStringLiteral("frmReprintLabFormZOVA"), QStringLiteral("List of Posted Laboratory Exams"),
                        QSize(1036, 500), parent)
    , m_chart(chart)
{
}

frmReprintLabFormZOVA::~frmReprintLabFormZOVA() = default;

void frmReprintLabFormZOVA::formatList()
{
    controls::FlexGrid &g = *mshflexLabList;
    g.setCols(int(std::size(listWidths)));
    g.setRows(2);
    g.setFormatString(QString::fromLatin1(ListFormat));
    for (int col = 0; col < g.Cols(); ++col)
        g.setColWidth(col, listWidths[col]);
}

bool frmReprintLabFormZOVA::loadList()
{
    formatList();
    controls::FlexGrid &g = *mshflexLabList;
    return ui::attempt(this, [&] {
        db::ResultSet rows = postedLaboratoryExams(core::connection(), m_chart.IdNum, core::session().StationCode);
        g.fill(rows, 1, controls::FlexGrid::Headings::Keep);
        // Without a posted exam only the heading row is left. A blank second row gives setRow(1) a
        // row to stand on, and the grid is disabled so that it can't be chosen.
        if (g.Rows() < 2) {
            g.setRows(2);
            g.setEnabled(false);
        } else {
            g.setEnabled(true);
        }
        g.setRow(1);
    });
}

void frmReprintLabFormZOVA::cmdReprint_Click()
{
    const QString slip = mshflexLabList->TextMatrix(mshflexLabList->Row(), ChargeSlipColumn).trimmed();
    std::optional<QVariantList> values;
    // A failed rebuild closes the list; a failed print leaves it open for another try.
    if (!ui::attempt(this, [&] { values = rebuildPostedForm(core::stationPatientSearch(m_ownPatientSearch), m_chart, slip); })) {
        reject();
        return;
    }
    // No values without a failure means there is nothing to print, and the list stays open.
    if (values)
        ui::attempt(this, [&] {
            printPostedForm(*values, QStringLiteral("\\Reports\\LabRequestForm_Reprint.RPT"), reports::Output::Printer);
        });
}

} // namespace exam_pickers

#include "frmReprintLabFormZOVA.h"

#include "AccountClosed.h"
#include "Connection.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "Session.h"
#include "clsPatientSearch.h"
#include "reprint_queries.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace exam_pickers {

namespace {

const char *const ListFormat = " |<CODE |<DESCRIPTION                 |<CHARGE SLIP|<CHARGE DATE/TIME    |<SECTION|<TYPE   "
                               "|<SPECIMEN|<DIALYSIS|<TRANSPLANT|<REQUESTNUM|<NURSE                    |<CNURSE";
const int listWidths[] = {0, 800, 3000, 800, 2500, 800, 800, 800, 800, 800, 800, 2500, 800};
constexpr int ChargeSlipColumn = 3;

} // namespace

frmReprintLabFormZOVA::frmReprintLabFormZOVA(const ChartHeader &chart, QWidget *parent) : QDialog(parent), m_chart(chart)
{
    createControls();
    buildLayout();
    connectSignals();
}

frmReprintLabFormZOVA::~frmReprintLabFormZOVA() = default;

void frmReprintLabFormZOVA::createControls()
{
    setObjectName(QStringLiteral("frmReprintLabFormZOVA"));
    setWindowTitle(QStringLiteral("List of Posted Laboratory Exams"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    mshflexLabList = new controls::FlexGrid(this);
    mshflexLabList->setObjectName(QStringLiteral("mshflexLabList"));
    mshflexLabList->setSelectionBehavior(QAbstractItemView::SelectRows);
    mshflexLabList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cmdReprint = new QPushButton(QStringLiteral("&Reprint"), this);
    cmdReprint->setObjectName(QStringLiteral("cmdOption0"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdOption1"));
    cmdReprint->setAutoDefault(false);
    cmdClose->setAutoDefault(false);
}

void frmReprintLabFormZOVA::buildLayout()
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdReprint);
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mshflexLabList, 1);
    layout->addLayout(buttons);
    // 15540 x 7500 twips.
    setFixedSize(1036, 500);
}

void frmReprintLabFormZOVA::connectSignals()
{
    connect(cmdReprint, &QPushButton::clicked, this, &frmReprintLabFormZOVA::cmdReprint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(mshflexLabList, &QAbstractItemView::clicked, this, [this] { cmdReprint->setEnabled(true); });
}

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
    ui::attempt(this, [&] {
        reprintPostedExams(core::stationPatientSearch(m_ownPatientSearch), m_chart, slip,
                           QStringLiteral("\\Reports\\LabRequestForm_Reprint.RPT"), reports::Output::Printer);
    });
}

} // namespace exam_pickers

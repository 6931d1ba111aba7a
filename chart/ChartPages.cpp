// The tabs' pages, each built when its tab is first chosen and told then what it would have been told
// since the chart opened.
#include "frmFinal.h"

#include "ChartDesign.h"
#include "Connection.h"
#include "ComponentFactory.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "ClinicalSummaryTab.h"
#include "PatientProfileTab.h"
#include "StationReportsList.h"
#include "modGlobals.h"
#include "NurseNotesTab.h"
#include "VitalSignsTab.h"
#include "ward_buttons.h"

#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <optional>
#include <utility>

namespace chart {

using namespace design;

namespace {

// The page of a tab that is not in this version.
QWidget *notAvailablePage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *layout = new QVBoxLayout(page);
    auto *text = new QLabel(core::ChartContentRegistry::notAvailableText(), page);
    text->setObjectName(QStringLiteral("lblNotAvailable"));
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    return page;
}

} // namespace

QWidget *frmFinal::createPage(int tab)
{
    const TabDesign &design = tabDesign()[tab];
    QWidget *parent = m_holders[tab];
    QWidget *content = nullptr;
    if (!design.content.isEmpty()) {
        m_pages[tab] = core::chartContents().create(design.content, parent);
        content = m_pages[tab];
        // The orders' page asks for the station reports again after a save; they may not be built yet.
        if (m_pages[tab]) {
            connect(m_pages[tab], &core::ChartPage::stationReportsStale, this, [this] {
                if (m_reportsList)
                    m_reportsList->loadList();
            });
            connect(m_pages[tab], &core::ChartPage::requestsSent, this, [this] {
                if (core::ChartPage *requests = chartPage(1))
                    ui::attempt(this, [requests] { requests->reloadRequests(); });
            });
        }
    }
    if (tab == 3) {
        content = m_pages[tab] = new VitalSignsTab(parent);
        // The vital signs' list shares its double-click with the request lists: it reads them again.
        if (auto *readings = content->findChild<controls::FlexGrid *>(QStringLiteral("mshflexProcessed3")))
            connect(readings, &QAbstractItemView::doubleClicked, this, [this] {
                if (core::ChartPage *requests = chartPage(1))
                    ui::attempt(this, [requests] { requests->reloadRequests(); });
            });
    }
    if (tab == 4)
        content = m_pages[tab] = new NurseNotesTab(parent);
    if (tab == 5 && !content) {
        m_profileTab = new PatientProfileTab(parent);
        content = m_pages[5] = m_profileTab;
        connect(m_profileTab, &PatientProfileTab::profileSaved, this, [this] { Load_ChartPatient(); });
    }
    if (tab == 6 && !content)
        content = m_pages[6] = new ClinicalSummaryTab([this]() -> components::clsPatientSearch & { return patientSearch(); }, parent);
    if (!content)
        content = notAvailablePage(parent);
    content->setObjectName(QStringLiteral("tabPage%1").arg(tab));
    if (tab == 1) {
        // The request status is the orders' page; the station reports are the chart's own, laid out
        // among the page's lists when the page takes them, else below it.
        auto *holder = new QWidget(parent);
        holder->setObjectName(QStringLiteral("tabPage1Reports"));
        auto *column = new QVBoxLayout(holder);
        column->addWidget(content, 1);
        m_reportsList = new StationReportsList([this] { return chartContext(); }, holder);
        if (!m_pages[1] || !m_pages[1]->placeStationReports(m_reportsList))
            column->addWidget(m_reportsList, 1);
        content = holder;
    }
    return content;
}

void frmFinal::ensurePage(int tab)
{
    if (tab < 0 || tab >= 8 || m_built[tab])
        return;
    m_built[tab] = true;
    QWidget *content = createPage(tab);
    m_holders[tab]->layout()->addWidget(content);
    content->show();
    // What the page would have been told since the chart opened, in the same order.
    core::ChartPage *p = m_pages[tab];
    if (m_opened) {
        if (p)
            p->chartOpened();
        if (tab == 1)
            m_reportsList->loadList();
    }
    if (tab == 5)
        m_profileTab->showAdmission(m_loaded.header.txtChiefComplaints, m_loaded.header.txtADMDiagnosis,
                                    m_loaded.header.txtMannerOfAdmission, m_loaded.header.txtImpression);
    if (p && m_loaded.found && tabSSTab1->isEnabled()) {
        p->patientLoaded(chartContext(), *ProgressBarMeter);
        if (tab == 0)
            p->applyOrderGate(m_gate.orders);
    }
}

} // namespace chart

#pragma once

#include "ChartContents.h"

#include <memory>

class QTabWidget;

namespace components {
class clsResults;
}

namespace results {

class LaboratoryTab;
class RadiologyTab;

// The chart's "View Results" page: one tab per examining department (tabSSTab2). Each list loads at
// its first view after a patient is brought into the chart, and on its "Refresh"; the X-ray list
// loads when the page itself is entered.
class ResultsTab : public core::ChartPage
{
    Q_OBJECT

public:
    explicit ResultsTab(QWidget *parent = nullptr);
    ~ResultsTab() override;

    void chartOpened() override;
    void chartActivated() override;
    void patientLoaded(const core::ChartContext &context, QProgressBar &meter) override;
    void pageChosen(core::ChartReloadFlags &flags) override;

    // The tabs' reload flags, by tab (0 the X-ray list's, tested when the page is entered).
    static QString reloadFlag(int tab);

    void LoadXrayResults();
    void LoadUltrasoundResults();
    void LoadCTResults();
    void LoadLabResults();
    void Get_HeartResults();
    void Get_PTResults();
    void Get_NuclearResults();
    void Get_PulmoResults();
    void Get_NeuroResults();
    void Get_WCResults();
    void Get_MRIResults();
    // For the laboratory viewer's one-time print: false, after the error box, when the read fails.
    bool IsLabResultPrintedByStation(const QString &RequestNum);

private:
    void createControls();
    void buildLayout();
    void connectSignals();

    void tabSSTab2_Click(int tab);
    void loadRadiology(RadiologyTab &tab);
    // The list of tabs 4 to 10 read again; a failure in the error box.
    void loadDepartment(int tab);
    components::clsResults &resultsComponent();

    core::ChartContext m_context;
    // The chart's flags, as it handed them when the page was last chosen.
    core::ChartReloadFlags *m_flags = nullptr;
    QTabWidget *tabSSTab2 = nullptr;
    RadiologyTab *m_xray = nullptr;
    RadiologyTab *m_ultrasound = nullptr;
    RadiologyTab *m_ct = nullptr;
    LaboratoryTab *m_laboratory = nullptr;
    RadiologyTab *m_womensCentre = nullptr;
    RadiologyTab *m_mri = nullptr;
    std::unique_ptr<components::clsResults> m_ownResults;
};

} // namespace results

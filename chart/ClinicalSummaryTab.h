#pragma once

#include "ChartContents.h"

#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTextEdit;

namespace components {
class clsConfinement;
class clsConfinementResults;
class clsPatientSearch;
} // namespace components
namespace controls {
class FlexGrid;
}

namespace chart {

// The chart's "&Clinical Summary" tab: the chart patient's personal information and confinements, the
// clinical summary document of a confinement (View) and the printed clinical summary (Print). Loaded on
// entering the tab while ReloadClinicalSummary is set, and by Refresh.
class ClinicalSummaryTab : public core::ChartPage
{
    Q_OBJECT

public:
    using PatientSearchSource = std::function<components::clsPatientSearch &()>;

    ClinicalSummaryTab(PatientSearchSource patientSearch, QWidget *parent = nullptr);
    ~ClinicalSummaryTab() override;

    // Back to the state of a new chart: nothing of the patient shown before stays.
    void chartOpened() override;
    void patientLoaded(const core::ChartContext &context, QProgressBar &meter) override;
    void pageChosen(core::ChartReloadFlags &flags) override;

    void LoadConfinements();
    QString SelectedConfinementIdNum() const { return m_selectedConfinementIdNum; }

    // lblClinHEad(0) to lblClinHEad(18); index 11 is not used.
    std::array<QLabel *, 19> lblClinHEad{};
    QGroupBox *Frame1 = nullptr;
    QGroupBox *Frame4 = nullptr;
    controls::FlexGrid *mshflexClin = nullptr;
    std::array<QPushButton *, 1> cmdClinical{};
    std::array<QPushButton *, 2> cmdClinicalOption{};
    QTextEdit *rtbClinical = nullptr;

private Q_SLOTS:
    void cmdClinical_Click(int index);
    void cmdClinicalOption_Click(int index);
    void mshflexClin_Click();
    void mshflexClin_DblClick();

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();

    void clearList();
    components::clsConfinement &confinements();
    components::clsConfinementResults &confinementResults();

    PatientSearchSource m_patientSearch;
    std::unique_ptr<components::clsConfinement> m_ownConfinement;
    std::unique_ptr<components::clsConfinementResults> m_ownResults;
    core::ChartContext m_context;
    QProgressBar *m_meter = nullptr;
    QString m_selectedConfinementIdNum;
};

} // namespace chart

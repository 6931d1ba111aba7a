#pragma once

#include "ChartContents.h"
#include "ChartPatientLoad.h"
#include "ScreenRegistry.h"

#include <QWidget>
#include <array>
#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimer;

namespace db {
class RepeatedReads;
}

namespace components {
class clsPatientSearch;
class Component;
} // namespace components

namespace chart {

class PatientProfileTab;
class StationReportsList;

// The patient's chart ("Clinical Procedures"): one admission at a time in its header, the ward action
// buttons beside it and eight tabs below. The patient list opens it through openFor(); the patient is
// loaded just after it shows. The pages of the orders, request status, results and schedule request
// come from core::chartContents(); screens opened from the chart take chartContext() by value.
class frmFinal : public QWidget
{
    Q_OBJECT

public:
    explicit frmFinal(QWidget *parent = nullptr);
    ~frmFinal() override;

    // The station's patient-search component; without one the chart creates its own.
    void setPatientSearch(components::clsPatientSearch *search);

    // What the opener hands over: txtPno, txtId, tabSSTab1 (the tab to show), PatientType (the patient
    // list's type, 0 to 2) and the tab-load flags. Another patient than the one shown is loaded afresh,
    // as if the chart had just been opened.
    void openFor(const core::ScreenProperties &properties);

    // Loads the admission of txtId and txtPno into the header; false when it is not on file or a read
    // failed (the header is then emptied and the user told).
    bool Load_ChartPatient();

    core::ChartContext chartContext() const;
    const DepartmentGate &departmentGate() const { return m_gate; }
    bool CaseRateMode() const { return m_caseRateMode; }
    // The page of a tab (nullptr where it is not available), built now when it was not shown yet.
    core::ChartPage *chartPage(int tab);
    // True once the patient of the header is loaded and the tabs are open to the user.
    bool isReady() const;
    components::clsPatientSearch &patientSearch();
    // The patient was moved to `room` from the room-transfer window: the header shows it at once and
    // the patient is read again at the next tick.
    void RoomTransferred(const QString &room);

    void MouseWheel(int mouseKeys, int rotation, int xpos, int ypos);
    void MouseWheelSetup();
    void MousewheelUnload();

    static QString notAvailableText();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();

    void resetToDesign();
    void Form_Load();
    void Form_Activate();
    void Timer1_Timer();
    void tabSSTab1_Click(int tab);
    bool Form_KeyDown(int key);
    void tmrPrecautions_Timer();
    void tmrBlinkPrecautions_Timer();
    void cmdPrecautions_Click();
    void cmdExit_Click();
    void cmdNextPatient_Click(int index);
    void Apply_CashBasisFlags(const DepartmentGate &gate);
    void showHeader(const ChartHeader &header);
    void StatementOfAccount();
    void StatementOfAccountComponent();
    std::unique_ptr<components::Component> CreateChartComponent(const QString &progId);
    bool refusedWithoutRight(const QString &right, const QString &refusal);
    void afterLoad();
    // Loads the patient now when the load is still to come (or found nobody): a command chosen meanwhile
    // acts on the chart's patient, never on an empty header. True when the patient is in place.
    bool patientInPlace();
    core::ChartPage *page(int tab) const;
    // Builds the tab's page on its first showing and brings it up to the chart's state.
    void ensurePage(int tab);
    QWidget *createPage(int tab);

    QLineEdit *txtId = nullptr;
    QLineEdit *txtPno = nullptr;
    QLineEdit *txtPatient = nullptr;
    QLineEdit *txtSex = nullptr;
    QLineEdit *txtStatus = nullptr;
    QLineEdit *txtDob = nullptr;
    QLineEdit *txtAge = nullptr;
    QLineEdit *txtRoom = nullptr;
    QLineEdit *txtDateAdmitted = nullptr;
    QLineEdit *txtDateDischarged = nullptr;
    QLineEdit *txtDiagnosis = nullptr;
    QLineEdit *txtDoctor1 = nullptr;
    QLineEdit *txtDoctor2 = nullptr;
    QLineEdit *txtDoctor3 = nullptr;
    QLineEdit *txtAdiet = nullptr;
    QLineEdit *txtBloodType = nullptr;
    QLineEdit *txtHt = nullptr;
    QLineEdit *txtWt = nullptr;
    QLineEdit *txtAdmType = nullptr;
    QLineEdit *txtPxAccount = nullptr;
    QLabel *lblDateDischarged = nullptr;
    std::array<QLabel *, 2> lblPhilhealth{};

    // The profile page holds the admission frame that the patient load fills.
    PatientProfileTab *m_profileTab = nullptr;
    // The station reports, under the request status of tab 1.
    StationReportsList *m_reportsList = nullptr;

    std::array<QPushButton *, 12> cmdNextPatient{};
    QPushButton *cmdPrecautions = nullptr;
    QPushButton *cmdExit = nullptr;

    QTabWidget *tabSSTab1 = nullptr;
    // The filled pages of the tabs; nullptr where the page says it is not available or is not built yet.
    std::array<core::ChartPage *, 8> m_pages{};
    // A tab's widgets are built when it is first shown, into the tab's holder.
    std::array<QWidget *, 8> m_holders{};
    std::array<bool, 8> m_built{};
    // From the chart's opening until its first patient load is over: a record the opening reads through
    // several components is read once.
    std::unique_ptr<db::RepeatedReads> m_openingReads;

    QFrame *pctMeter = nullptr;
    QProgressBar *ProgressBarMeter = nullptr;
    QLabel *lblMeter = nullptr;

    QTimer *Timer1 = nullptr;
    QTimer *tmrPrecautions = nullptr;
    QTimer *tmrBlinkPrecautions = nullptr;

    components::clsPatientSearch *m_patientSearch = nullptr;
    std::unique_ptr<components::clsPatientSearch> m_ownPatientSearch;

    core::ChartReloadFlags m_reloadFlags;
    QString m_captionBase;
    int m_patientType = 0;
    bool m_caseRateMode = false;
    int m_blinkStep = 0;
    // The tab chosen while the patient load was still to come; its page loads once the patient is in.
    int m_pendingPage = -1;
    bool m_opened = false;
    // The patient the header shows, as the last load left it; empty before a load succeeds.
    ChartPatient m_loaded;
    DepartmentGate m_gate;
};

} // namespace chart

#pragma once

#include "ChartContents.h"

#include <QStringList>
#include <array>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace chart {

// The chart's "Patient Pro&File" tab: the admission frame (filled by the patient load), allergies and
// histories by check box, the brief history and the physical examination. Edit unlocks, Save signs a
// transaction user and writes the allergy record, the nurses' profile and an in-patient's history in
// one transaction; the chart reloads its header after a save (profileSaved).
class PatientProfileTab : public core::ChartPage
{
    Q_OBJECT

public:
    explicit PatientProfileTab(QWidget *parent = nullptr);

    // The admission frame, as the chart's patient load fills it.
    void showAdmission(const QString &chiefComplaints, const QString &admDiagnosis, const QString &mannerOfAdmission,
                       const QString &impression);

    void patientLoaded(const core::ChartContext &context, QProgressBar &meter) override;
    void pageChosen(core::ChartReloadFlags &flags) override;

    void Load_PatientProfile();

    QTabWidget *tabPatientProfile = nullptr;
    QPlainTextEdit *txtChiefComplaints = nullptr;
    QPlainTextEdit *txtADMDiagnosis = nullptr;
    QLineEdit *txtMannerOfAdmission = nullptr;
    QPlainTextEdit *txtImpression = nullptr;
    std::array<QCheckBox *, 12> chkAllergy{};
    std::array<QCheckBox *, 8> chkFH{};
    std::array<QCheckBox *, 3> chkPSH{};
    std::array<QCheckBox *, 18> chkPH{};
    QPlainTextEdit *txtAllergyOthers = nullptr;
    QPlainTextEdit *txtFMOthers = nullptr;
    QPlainTextEdit *txtBriefHistory = nullptr;
    QPlainTextEdit *txtSkin = nullptr;
    QPlainTextEdit *txtHeadNeck = nullptr;
    QPlainTextEdit *txtThorax = nullptr;
    QPlainTextEdit *txtAbdomen = nullptr;
    QPlainTextEdit *txtExtremeties = nullptr;
    QPlainTextEdit *txtLympNodes = nullptr;
    QPlainTextEdit *txtGenitalia = nullptr;
    QPlainTextEdit *txtRectal = nullptr;
    QPlainTextEdit *txtNeurological = nullptr;
    QPlainTextEdit *txtOtherPE = nullptr;
    QPushButton *cmdUpdate = nullptr;
    QPushButton *cmdSaveprofile = nullptr;
    QPushButton *cmdProfileRefresh = nullptr;
    QPushButton *cmdViewSummary = nullptr;

Q_SIGNALS:
    void profileSaved();

private Q_SLOTS:
    void chkAllergy_Click(int index);
    void chkPH_Click(int index);
    void chkFH_Click(int index);
    void cmdUpdate_Click();
    void cmdSaveprofile_Click();
    void cmdProfileRefresh_Click();
    void cmdViewSummary_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();
    // The form of sub-tab 0 or 1, inside its scroll area.
    QWidget *form(int subTab) const;

    std::array<QPlainTextEdit *, 10> examinationBoxes() const;
    void setBoxesLocked(bool locked);
    bool inPatient() const;
    template<std::size_t N>
    void enforceLimit(const std::array<QCheckBox *, N> &boxes, int index, const QStringList &kept, int limit,
                      const QString &message);

    core::ChartContext m_context;
    // Stored codes that no box stands for, kept so that the next save does not drop them.
    QStringList m_unknownAllergies;
    QStringList m_unknownPast;
    QStringList m_unknownFamily;
    QStringList m_unknownPersonal;
};

} // namespace chart

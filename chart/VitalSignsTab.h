#pragma once

#include "ChartContents.h"

#include <QString>
#include <array>
#include <memory>

class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;

namespace components {
class clsRequest;
}
namespace controls {
class FlexGrid;
}

namespace chart {

// The chart's vital-signs tab ("Vita&L Signs"): one reading of blood pressure, temperature, respiratory
// and pulse rates and oxygen saturation per save, the admission's readings in a grid, edit and delete
// when the nursing settings allow them, and the printed sheet. The range checks run at Enter and again
// at save, so a reading the checks refuse is never stored.
class VitalSignsTab : public core::ChartPage
{
    Q_OBJECT

public:
    // The entry fields in tab order.
    enum Field { Systolic, Diastolic, Temperature, RespiratoryRate, PulseRate, O2Sat, FieldCount };

    explicit VitalSignsTab(QWidget *parent = nullptr);
    ~VitalSignsTab() override;

    void chartOpened() override;
    void patientLoaded(const core::ChartContext &context, QProgressBar &meter) override;
    void pageChosen(core::ChartReloadFlags &flags) override;

    // Back to new-entry mode and the admission's readings reloaded.
    void Get_VitalSigns();
    // True when the admission's reading `transNum` was last saved by `userId`; an error gives false.
    bool IsVitalSignAuthor(const QString &transNum, const QString &idNum, const QString &userId);

    QString EditingTransNum() const { return m_editingTransNum; }
    QString MonitoringProtocol() const { return m_monitoringProtocol; }

    // The monitoring profiles of the profile box, in order; a profile's item number is its place from 1.
    static const QStringList &profiles();

private Q_SLOTS:
    void cmdSaveVitalSign_Click();
    void cmdEditVitalSigns_Click();
    void cmdCancelEditVitalSigns_Click();
    void cmdDeleteVitalSign_Click();
    void cmdVitalExit_Click(int index);
    void cmdPrintVitalSigns_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class When { Enter, Save };

    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();

    // Key handlers of the entry fields: true when the key was taken.
    bool txtBloodPressure_KeyPress(int index, QKeyEvent *key);
    bool txtTemperature_KeyPress(QKeyEvent *key);
    bool txtRespiratoryrate_KeyPress(QKeyEvent *key);
    bool txtPulserate_KeyPress(QKeyEvent *key);
    bool txtO2Sat_KeyPress(QKeyEvent *key);
    bool fieldKeyPress(Field field, QKeyEvent *key);

    // The range check of one field; false when the value was refused or not confirmed (the focus is then
    // where the user is to correct it).
    bool checkField(Field field, When when);
    void clearEntry();
    // The transaction number of the grid's current row; empty when it carries none.
    QString currentTransNum() const;
    QLineEdit *field(Field f) const { return m_fields[f]; }
    components::clsRequest &requests();

    QGroupBox *frame5 = nullptr;
    std::array<QLineEdit *, 2> txtBloodPressure{};
    QLineEdit *txtTemperature = nullptr;
    QLineEdit *txtRespiratoryrate = nullptr;
    QLineEdit *txtPulserate = nullptr;
    QLineEdit *txtO2Sat = nullptr;
    QGroupBox *fraMonitoringProfile = nullptr;
    QComboBox *cmbProfile = nullptr;
    controls::FlexGrid *mshflexProcessed3 = nullptr;
    QPushButton *cmdSaveVitalSign = nullptr;
    std::array<QPushButton *, 2> cmdVitalExit{};
    QPushButton *cmdPrintVitalSigns = nullptr;
    QPushButton *cmdEditVitalSigns = nullptr;
    QPushButton *cmdDeleteVitalSign = nullptr;
    QPushButton *cmdCancelEditVitalSigns = nullptr;

    std::array<QLineEdit *, FieldCount> m_fields{};
    // The text of each field that its question was last answered Yes for, so a save asks only anew.
    std::array<QString, FieldCount> m_confirmed;
    QString m_editingTransNum;
    QString m_monitoringProtocol;
    core::ChartContext m_context;
    std::unique_ptr<components::clsRequest> m_ownRequests;
};

} // namespace chart

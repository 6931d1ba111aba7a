#pragma once

#include <QDialog>
#include <QString>
#include <QVariantList>
#include <array>
#include <functional>
#include <vector>

#include "RecordControls.h"
#include "RecordFields.h"
#include "SigningRoles.h"

#include <memory>

class QBoxLayout;
class QButtonGroup;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimeEdit;

namespace db {
class ResultSet;
}

namespace operative_record {

class AnesthesiaRecord;
class CompletionCounts;
class FieldKeys;
class OperatingTeam;
class OperationTimes;
class ProcedureRoom;
class RecordHeader;
class SignatureButtons;

// "Operation Procedures Entry": one operative record of the current admission. The opener sets
// CurrentPatient's IdNum and HospNum, CurrentOperatingNum ("0" for a new record) and the properties
// below, then runs Form_Load and shows the screen modally when it gives true.
class frmChart : public QDialog
{
    Q_OBJECT

public:
    explicit frmChart(QWidget *parent = nullptr);
    ~frmChart() override;

    QString RefNum() const { return m_refNum; }
    void setRefNum(const QString &value) { m_refNum = value; }
    QString ProcedureID() const { return m_procedureId; }
    void setProcedureID(const QString &value) { m_procedureId = value; }
    QString ProcedureName() const { return m_procedureName; }
    void setProcedureName(const QString &value) { m_procedureName = value; }
    qint16 OperatingNum() const { return m_operatingNum; }
    void setOperatingNum(qint16 value) { m_operatingNum = value; }
    QString ClinicalRevenueID() const { return m_clinicalRevenueId; }
    void setClinicalRevenueID(const QString &value) { m_clinicalRevenueId = value; }

    // Lays the screen out by the settings and the client, fills the patient's header and reads the
    // record. Writes nothing. False when it failed: the error box has been shown and the screen is
    // not to be shown.
    bool Form_Load();

    // True when the other-revenue item of the section is charged at a fixed rate; a database failure
    // shows the error box and gives false.
    bool WithClinicalOperationData(const QString &sectionCode, const QString &itemCode);

    // The notebook's heights with and without the assistant nurses.
    int fullNotebookHeight() const;
    int compactNotebookHeight() const;

public Q_SLOTS:
    void done(int result) override;

private Q_SLOTS:
    void SSTab2_Click(int previousTab);
    void SSTab2_CurrentChanged(int tab);
    void cmdOption_Click(int Index);
    void cmdSignature_Click(int Index);
    void cmdReset_Click();
    void cmdAROD_Click();
    void txtEntry_Change(int Index);

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();

    void layOutBySettings();
    void SetEntryDefaults();
    void LoadPatientHeader();
    void readRecord();
    QList<RecordField> recordFields();
    void showSignatureButtons(bool isNew);
    void ApplyCompactLayout();
    bool anesthesiaRecordShown() const;

    bool Save_OperationDetails();
    void showSavedSignatureButtons();
    void printOperativeRecord();
    void printAnesthesiaRecord();
    void showRecordReport(const QString &file);
    // The entries as the user can change them, to tell whether the screen holds what is stored.
    QString entrySnapshot() const;
    bool hasUnsavedChanges() const;
    bool refuse(const QString &message, bool critical, int page, QWidget *focus = nullptr, bool searchModeOn = false,
                int narrativePage = -1);
    bool askTransactionUser();
    QVariantList saveArguments(const QString &categoryCode, const QString &spongeCount) const;
    QLineEdit *unknownStaff(std::initializer_list<QLineEdit *> fields) const;

    QString m_refNum;
    QString m_procedureId;
    QString m_procedureName;
    qint16 m_operatingNum = 0;
    QString m_clinicalRevenueId;
    bool m_compact = false;
    int m_mainTab = 0;
    // The entries as last read or saved.
    QString m_storedEntries;

    RecordHeader *frame3 = nullptr;
    // 0 save, 1 close, 2 print, 3 anaesthesia record
    std::array<QPushButton *, 4> cmdOption{};
    QPushButton *cmdReset = nullptr;
    FieldKeys *m_keys = nullptr;
    NameLabels lblInfo{};
    std::unique_ptr<SignatureButtons> m_signatures;
    OperatingTeam *m_team = nullptr;
    OperationTimes *m_times = nullptr;
    ProcedureRoom *m_procedure = nullptr;
    std::unique_ptr<AnesthesiaRecord> m_anesthesia;
    std::unique_ptr<CompletionCounts> m_counts;
    QBoxLayout *m_commandLayout = nullptr;

    QTabWidget *SSTab2 = nullptr;
    QTabWidget *SSTab1 = nullptr;

    // Operation Details
    QGroupBox *Frame5 = nullptr;
    QGroupBox *fraRemarks = nullptr;
    QGroupBox *fraAROD = nullptr;
    QLineEdit *txtAROD = nullptr;
    QPushButton *cmdAROD = nullptr;
    QLineEdit *txtProphylaxis = nullptr;
    QPlainTextEdit *txtRemarks = nullptr;

    // Others
    QLabel *lblWarningORTech = nullptr;
    std::array<QPlainTextEdit *, 11> txtEntry{};
    // 0 operation techniques, 1 pre-operative, 2 post-operative diagnosis
    std::array<QGroupBox *, 3> fraLaterality1{};
    QRadioButton *cmbPreOpLatLeft = nullptr;
    QRadioButton *cmbPreOpLatRight = nullptr;
    QRadioButton *cmbPreOpLatBoth = nullptr;
    QRadioButton *cmbPostOpLatLeft = nullptr;
    QRadioButton *cmbPostOpLatRight = nullptr;
    QRadioButton *cmbPostOpLatBoth = nullptr;
    QRadioButton *cmbOpTechLatLeft = nullptr;
    QRadioButton *cmbOpTechLatRight = nullptr;
    QRadioButton *cmbOpTechLatBoth = nullptr;
    QDateEdit *dateSpecimenIn = nullptr;
    QTimeEdit *dtpSpecimenIn = nullptr;
    QDateEdit *dateSpecimenOut = nullptr;
    QTimeEdit *dtpSpecimenOut = nullptr;

    // Anesthesia Record Entry, on the "Other Info" page
    QLineEdit *txtFluids = nullptr;
    QLineEdit *txtBloodLoss = nullptr;
    QLineEdit *txtBloodProd = nullptr;
};

} // namespace operative_record

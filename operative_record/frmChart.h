#pragma once

#include <QDialog>
#include <QString>
#include <QVariantList>
#include <array>
#include <functional>
#include <vector>

#include "SigningRoles.h"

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

// "Operation Procedures Entry": one operative record of the current admission. The opener sets
// CurrentPatient's IdNum and HospNum, CurrentOperatingNum ("0" for a new record) and the properties
// below, then runs Form_Load and shows the screen modally when it gives true.
class frmChart : public QDialog
{
    Q_OBJECT

public:
    explicit frmChart(QWidget *parent = nullptr);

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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    void SSTab2_Click(int previousTab);
    void SSTab2_CurrentChanged(int tab);
    void cmdOption_Click(int Index);
    void cmdSignature_Click(int Index);
    void cmdReset_Click();
    void cmdAROD_Click();
    void dtpAnesDone_Change();
    void dtpTimeEnd_Change();
    void dtpTimeStart_Change();
    void txtEntry_Change(int Index);

    // Key handlers of the team and code fields: each may replace the key code; 0 consumes the key.
    void txtSurgeon_KeyPress(int Index, int &KeyAscii);
    void txtAnesthesiologist_KeyPress(int &KeyAscii);
    void txtAnesth_KeyPress(int Index, int &KeyAscii);
    void txtCNurse_KeyPress(int Index, int &KeyAscii);
    void txtSNurse_KeyPress(int Index, int &KeyAscii);
    void txtANurse_KeyPress(int Index, int &KeyAscii);
    void txtAnesthesia_KeyPress(int &KeyAscii);
    void txtOPerformed_KeyPress(int &KeyAscii);
    void txtPhicCode_KeyPress(int &KeyAscii);

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();

    void layOutBySettings();
    void SetEntryDefaults();
    void LoadPatientHeader();
    void LoadRoomList();
    void readRecord();
    void showRecord(const db::ResultSet &record);
    void showRvsCode(const db::ResultSet &record);
    void showCounts(const db::ResultSet &record);
    void showSignatures(const db::ResultSet &record);
    void showSignatureButtons(bool isNew);
    void ApplyCompactLayout();
    bool anesthesiaRecordShown() const;

    // Runs the KeyPress handler of the team or code field `watched`; false when it is none of them.
    bool dispatchKeyPress(QObject *watched, int &KeyAscii);
    void keyRule(int &KeyAscii, const std::function<bool()> &lookup);
    bool doctorLookup(QLineEdit *field, QLabel *name);
    void staffPick(QLineEdit *field, QLabel *name);
    void guardedDoctorLookup(SigningRole role, QLineEdit *field, QLabel *name, int &KeyAscii);
    void guardedStaffPick(SigningRole role, QLineEdit *field, QLabel *name, int &KeyAscii);
    bool confirmsChangeOfSigner(SigningRole role);
    void withdrawSignature(SigningRole role);
    void showRvsLookup();

    bool Save_OperationDetails();
    void showSavedSignatureButtons();
    void printOperativeRecord();
    void printAnesthesiaRecord();
    void showRecordReport(const QString &file);
    // The entries as the user can change them, to tell whether the screen holds what is stored.
    QString entrySnapshot() const;
    bool hasUnsavedChanges() const;
    QString signerShown(SigningRole role) const;
    bool refuse(const QString &message, bool critical, int page, QWidget *focus = nullptr, bool searchModeOn = false,
                int narrativePage = -1);
    bool askTransactionUser();
    QVariantList saveArguments(const QString &categoryCode, const QString &spongeCount) const;
    QLineEdit *unknownStaff(std::initializer_list<QLineEdit *> fields) const;

    bool HasValidSurgeon();
    bool IsAnesthesiologistValid();
    bool HasAnesthesiaType();
    bool IsProcedureValid();
    bool HasValidScrubNurse();
    bool HasValidCirculatingNurse();

    QString m_refNum;
    QString m_procedureId;
    QString m_procedureName;
    qint16 m_operatingNum = 0;
    QString m_clinicalRevenueId;
    bool m_compact = false;
    int m_mainTab = 0;
    // Signatures withdrawn on the screen because their signer was changed; the next save clears them.
    std::vector<SigningRole> m_withdrawnSignatures;
    // The entries as last read or saved.
    QString m_storedEntries;

    // Patient Info
    QGroupBox *frame3 = nullptr;
    QLineEdit *txtPatient = nullptr;
    QLineEdit *txtDoctor1 = nullptr;
    QLineEdit *txtDoctor2 = nullptr;
    QLineEdit *txtDoctor3 = nullptr;
    QLineEdit *txtId = nullptr;
    QLineEdit *txtPno = nullptr;
    QLineEdit *txtDateAdmitted = nullptr;
    QLineEdit *txtDateDischarged = nullptr;
    QLineEdit *txtDob = nullptr;
    QLineEdit *txtRoom = nullptr;
    QLineEdit *txtAge = nullptr;
    QLineEdit *txtSex = nullptr;
    QPlainTextEdit *txtDiagnosis = nullptr;

    // 0 save, 1 close, 2 print, 3 anaesthesia record
    std::array<QPushButton *, 4> cmdOption{};
    QPushButton *cmdReset = nullptr;

    QTabWidget *SSTab2 = nullptr;
    QTabWidget *SSTab1 = nullptr;
    QTabWidget *SSTab3 = nullptr;

    // Operation Details
    QGroupBox *Frame1 = nullptr;
    QGroupBox *fraAnesthesiologists = nullptr;
    QGroupBox *fraCirculating = nullptr;
    QGroupBox *fraScrub = nullptr;
    QGroupBox *fraAssistNurse = nullptr;
    QGroupBox *Frame6 = nullptr;
    QGroupBox *Frame7 = nullptr;
    QGroupBox *Frame5 = nullptr;
    QGroupBox *fraRemarks = nullptr;
    QGroupBox *fraAROD = nullptr;
    std::array<QLineEdit *, 3> txtSurgeon{};
    QLineEdit *txtOtherSurgeons = nullptr;
    QLineEdit *txtAnesthesiologist = nullptr;
    std::array<QLineEdit *, 2> txtAnesth{};
    QLineEdit *txtAnesthesia = nullptr;
    QLabel *lblAnesthesiaType = nullptr;
    std::array<QLineEdit *, 2> txtCNurse{};
    QLineEdit *txtCOthers = nullptr;
    std::array<QLineEdit *, 3> txtSNurse{};
    QLineEdit *txtSOthers = nullptr;
    std::array<QLineEdit *, 2> txtANurse{};
    QLineEdit *txtAOthers = nullptr;
    QLineEdit *txtAROD = nullptr;
    QPushButton *cmdAROD = nullptr;
    std::array<QLabel *, 16> lblInfo{};
    // Only the elements of the five signing roles exist: 0, 1, 3, 6 and 8.
    std::array<QPushButton *, 9> cmdSignature{};
    QDateEdit *dtpOp = nullptr;
    QTimeEdit *dtpTimeIn = nullptr;
    QDateEdit *dtpAnesDate = nullptr;
    QTimeEdit *dtpAnesTime = nullptr;
    QDateEdit *dtpCutDate = nullptr;
    QTimeEdit *dtpCuttingTime = nullptr;
    QDateEdit *dtpCloseDate = nullptr;
    QTimeEdit *dtpClosingTime = nullptr;
    QLabel *lblAnesDoneDate = nullptr;
    QDateEdit *dtpAnesDoneDate = nullptr;
    QLabel *lblAnesDoneTime = nullptr;
    QTimeEdit *dtpAnesDone = nullptr;
    QDateEdit *dtpOut = nullptr;
    QTimeEdit *dtpTimeOut = nullptr;
    // The hidden pickers: 0 bounded below by the admission date, 3 the server time of the load.
    QDateEdit *dtpOperation0 = nullptr;
    QDateTimeEdit *dtpOperation3 = nullptr;
    QLabel *lblProcedure = nullptr;
    QLineEdit *txtOPerformed = nullptr;
    QLabel *lblCategory = nullptr;
    QComboBox *cboCategory = nullptr;
    QComboBox *cboORRoom = nullptr;
    QLabel *lblSponge = nullptr;
    std::array<QRadioButton *, 2> optSponge{};
    QLineEdit *txtProphylaxis = nullptr;
    QPlainTextEdit *txtRemarks = nullptr;

    // Others
    QLabel *lblRVSCode = nullptr;
    QLineEdit *txtPhicCode = nullptr;
    QLabel *lblRVSDescription = nullptr;
    QPlainTextEdit *txtRVSDescription = nullptr;
    QLabel *lblRVSPoints = nullptr;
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

    // Complete/Incomplete
    QGroupBox *Frame10 = nullptr;
    std::array<QRadioButton *, 2> optSpongeCount{};
    std::array<QRadioButton *, 2> optInstruments{};
    std::array<QRadioButton *, 2> optSutures{};

    // Anesthesia Record Entry
    QLineEdit *txtProposed = nullptr;
    QLineEdit *txtFoodIntake = nullptr;
    QTimeEdit *dtpTimeStart = nullptr;
    QTimeEdit *dtpTimeEnd = nullptr;
    QLineEdit *txtFluids = nullptr;
    QLineEdit *txtBloodLoss = nullptr;
    QLineEdit *txtBloodProd = nullptr;
    QLineEdit *txtORNo = nullptr;
    QGroupBox *Frame2 = nullptr;
    QGroupBox *Frame4 = nullptr;
    std::array<QLineEdit *, 8> txtPreop{};
    QLineEdit *txtStatus = nullptr;
    std::array<QRadioButton *, 3> optTO{};
    QPlainTextEdit *txtSystemReview = nullptr;
    QPlainTextEdit *txtPremedication = nullptr;
    QPlainTextEdit *txtInductions = nullptr;
    QPlainTextEdit *txtMaintenance = nullptr;
};

} // namespace operative_record

#pragma once

#include "RecordSave.h"
#include "NarrativeScreen.h"
#include "SigningRoles.h"

#include <array>
#include <memory>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace operative_record {
class AnesthesiaRecord;
class CompletionCounts;
class OptionalPicker;
} // namespace operative_record

namespace surgical_memo {

// "Surgical Procedures Entry": the surgical memorandum of one operation of the current admission, the
// operative record with its counts, vital signs, caesarean data and the anaesthesia record of the clients
// that keep it. The opener sets CurrentPatient's IdNum and HospNum, CurrentOperatingNum ("0" for a new
// record) and the properties below, then runs Form_Load and shows the screen modally when it gives true.
class frmSurgicalMemo : public operative_record::NarrativeScreen
{
    Q_OBJECT

public:
    explicit frmSurgicalMemo(QWidget *parent = nullptr);
    ~frmSurgicalMemo() override;

    // Lays the screen out by the settings and the client, sets the defaults with the patient's header and
    // reads the record. Writes nothing. False when it failed: the error box has been shown and the screen
    // is not to be shown.
    bool Form_Load();

    // The record's read, row by row, as the screen's layout and settings stand; the save writes back
    // through the same rows.
    QList<operative_record::RecordField> recordFields() override;

    // The checks of the save, each as the code search answers with SearchMode off.
    bool ValidateSurgeons();
    bool ValidateAnesthesiologist();
    bool ValidateAnesthesiaType();
    bool ValidateProcedure();

    // The signatures whose member a look-up changed since the screen opened; the save withdraws them.
    const std::vector<operative_record::SigningRole> &withdrawnSignatures() const;

private:
    void createControls() override;
    void buildLayout() override;
    void connectSignals() override;
    void loadLookups() override;
    void SSTab2_Click(int previousTab) override;

    QWidget *operationDetailsPage();
    QWidget *narrativePage(int index);
    void ClearAndSetDefaults();
    void hideAssistantNurses() override;
    void HideAssistantNurse();

    bool Save_OperationDetails() override;
    RecordReport recordReport() const override;
    // The columns the save procedure does not carry, in their order, as the settings and the layout stand.
    std::vector<operative_record::ColumnUpdate> columnUpdates() const;
    // The caesarean presentation and placenta: "C", "B", "F" and "D", "S", empty for none.
    operative_record::RecordField presentationField() const;
    operative_record::RecordField placentaField() const;

    // Operation Details
    QGroupBox *Frame8 = nullptr;
    operative_record::OptionalPicker *dtpTimeOfInduction = nullptr;
    QGroupBox *Frame9 = nullptr;
    QLineEdit *txtAnestheticAgent = nullptr;

    // Others
    QLineEdit *txtFluids = nullptr;
    QLineEdit *txtBloodLoss = nullptr;
    QLineEdit *txtBloodProd = nullptr;
    QLineEdit *txtSutures = nullptr;
    QLineEdit *txtInstrumentInitial = nullptr;
    QLineEdit *txtInstrumentFinal = nullptr;
    QLineEdit *txtSponge4Initial = nullptr;
    QLineEdit *txtSponge4Final = nullptr;
    QLineEdit *txtSponge8Initial = nullptr;
    QLineEdit *txtSponge8Final = nullptr;
    QLineEdit *txtPeanutsInitial = nullptr;
    QLineEdit *txtPeanutsFinal = nullptr;
    QLineEdit *txtVisceralPackInitial = nullptr;
    QLineEdit *txtVisceralPackFinal = nullptr;
    QLineEdit *txtNeedlesInitial = nullptr;
    QLineEdit *txtNeedlesFinal = nullptr;
    QLineEdit *txtVSBP = nullptr;
    QLineEdit *txtVSHR = nullptr;
    QLineEdit *txtVSRR = nullptr;
    QLineEdit *txtVSTemp = nullptr;
    QLineEdit *txtVSO2Sat = nullptr;
    QLineEdit *txtVSWT = nullptr;
    operative_record::OptionalPicker *dtpMenarche = nullptr;
    operative_record::OptionalPicker *dtpLMP = nullptr;
    QLineEdit *txtGravida = nullptr;
    QLineEdit *txtPara = nullptr;
    QLineEdit *txtAbortion = nullptr;
    QLineEdit *txtLiving = nullptr;
    QLineEdit *txtFDIU = nullptr;
    QLineEdit *txtStillBirth = nullptr;
    operative_record::OptionalPicker *dtpBabyOutTime = nullptr;
    operative_record::OptionalPicker *dtpPlacentaOutTime = nullptr;
    QLineEdit *txtGender = nullptr;
    QLineEdit *txtBirthWt = nullptr;
    QLineEdit *txtBodyLt = nullptr;
    QLineEdit *txtAPGARScore = nullptr;
    QLineEdit *txtAnd = nullptr;
    QGroupBox *frmP1 = nullptr;
    std::array<QRadioButton *, 3> optP1{};
    QGroupBox *frmP2 = nullptr;
    std::array<QRadioButton *, 2> optP2{};
    operative_record::OptionalPicker *dateSpecimenIn = nullptr;
    operative_record::OptionalPicker *dtpSpecimenIn = nullptr;
    operative_record::OptionalPicker *dateSpecimenOut = nullptr;
    operative_record::OptionalPicker *dtpSpecimenOut = nullptr;
};

} // namespace surgical_memo

#pragma once

#include "NarrativeScreen.h"
#include "SigningRoles.h"

#include <QString>
#include <QVariantList>

#include <array>
#include <memory>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTimeEdit;

namespace operative_record {

class AnesthesiaRecord;
class CompletionCounts;

// "Operation Procedures Entry": one operative record of the current admission. The opener sets
// CurrentPatient's IdNum and HospNum, CurrentOperatingNum ("0" for a new record) and the properties
// below, then runs Form_Load and shows the screen modally when it gives true.
class frmChart : public NarrativeScreen
{
    Q_OBJECT

public:
    explicit frmChart(QWidget *parent = nullptr);
    ~frmChart() override;

    // Lays the screen out by the settings and the client, fills the patient's header and reads the
    // record. Writes nothing. False when it failed: the error box has been shown and the screen is
    // not to be shown.
    bool Form_Load();

    QList<RecordField> recordFields() override;

    // The notebook's heights with and without the assistant nurses.
    int fullNotebookHeight() const;
    int compactNotebookHeight() const;

private Q_SLOTS:
    void cmdAROD_Click();

private:
    void createControls() override;
    void buildLayout() override;
    void connectSignals() override;
    void loadLookups() override;
    void SSTab2_Click(int previousTab) override;

    void SetEntryDefaults();
    void hideAssistantNurses() override;
    void ApplyCompactLayout();

    bool Save_OperationDetails() override;
    RecordReport recordReport() const override;

    bool m_compact = false;

    // Others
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

#pragma once

#include "RecordScreen.h"

#include <array>
#include <memory>

class QDateTimeEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;

namespace surgical_memo {

class CountGrids;

// "Operation Room Nurses Record": the operative record of one operation as the operating room's nurses
// keep it, with the sponge and instrument counts. The opener sets CurrentPatient's IdNum and HospNum,
// CurrentOperatingNum ("0" for a new record) and the properties, then runs Form_Load and shows the
// screen modally when it gives true.
class frmChart_XZ : public operative_record::RecordScreen
{
    Q_OBJECT

public:
    explicit frmChart_XZ(QWidget *parent = nullptr);
    ~frmChart_XZ() override;

    // The defaults with the patient's header, the stored record and its counts. Writes nothing. False
    // when it failed: the error box has been shown and the screen is not to be shown.
    bool Form_Load();

    QList<operative_record::RecordField> recordFields() override;

    // The seven checks of the save in their order; the first that fails shows its refusal.
    bool Check_RequiredEntries();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createControls() override;
    void buildLayout() override;
    void connectSignals() override;
    void loadLookups() override;

    QWidget *operationDetailsPage();
    QWidget *othersPage();
    void ClearAndSetDefaults();
    void hideAssistantNurses() override {}

    bool Save_OperationDetails() override;
    QVariantList saveArguments() const;
    RecordReport recordReport() const override;
    void printReport(int Index) override;
    // The category from its stored code, else from the units of the record's code.
    operative_record::RecordField categoryField();
    // The operation's date as stored, also one before the admission's.
    operative_record::RecordField operationDateField();
    operative_record::RecordField spongeField();

    std::unique_ptr<CountGrids> m_counts;

    QLineEdit *txtAnesOthers = nullptr;
    QGroupBox *Frame6 = nullptr;
    // 0 and 4 the dates the operation began and ended, 1 and 2 its times, 5 the anaesthesia's, 7 and 8
    // the patient's in and out; 3 hidden; 6 none.
    std::array<QDateTimeEdit *, 9> dtpOperation{};
    std::array<QPlainTextEdit *, 7> txtEntry{};
    QPlainTextEdit *txtDescription = nullptr;
};

} // namespace surgical_memo

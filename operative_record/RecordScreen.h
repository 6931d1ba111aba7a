#pragma once

#include "ProcedureRoom.h"
#include "RecordChecks.h"
#include "RecordControls.h"
#include "RecordFields.h"
#include "RecordHeader.h"
#include "RecordSave.h"
#include "MessageBox.h"

#include <QDialog>

#include <array>
#include <memory>
#include <optional>

class QBoxLayout;
class QDateTimeEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace operative_record {

class CompletionCounts;
class FieldKeys;
class OperatingTeam;
class OperationTimes;
class SignatureButtons;

// The pieces a record screen takes besides its procedure group: its header, the memorandum's times of
// the operation and the signature buttons.
struct RecordDesign
{
    HeaderDesign header = HeaderDesign::Memorandum;
    bool operationTimes = true;
    bool signatures = true;
};

// How a screen asks before its reset, and whether it asks for the user again when none validated.
struct ResetQuestion
{
    QString title;
    ui::Icon icon = ui::Icon::Warning;
    bool asksAgain = false;
};

// What every screen of the operative record is built of: the properties its opener sets, the patient's
// header, the column of buttons, the name labels, the team, times and procedure-and-room groups with the
// signature buttons, and the read of the stored record through the screen's own table of columns; and
// what the screens do alike with the record: the save's checks, transaction user and right, its one
// unit of writing, the signatures, the prints and the reset.
class RecordScreen : public QDialog
{
    Q_OBJECT

public:
    ~RecordScreen() override;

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

    // The record's read, row by row, as the screen's layout and settings stand.
    virtual QList<RecordField> recordFields() = 0;

    // True when the other-revenue item of the section is charged at a fixed rate; a database failure
    // shows the error box and gives false.
    bool WithClinicalOperationData(const QString &sectionCode, const QString &itemCode);

public Q_SLOTS:
    // Blanks what the opener set before the screen closes.
    void done(int result) override;

protected Q_SLOTS:
    // 0 "&Save", 1 "&Close", 2 "&Print", 3 "&Anesthesia Record".
    void cmdOption_Click(int Index);
    void cmdSignature_Click(int Index);
    void cmdReset_Click();

protected:
    // The report "&Print" shows and the station-log remark of printing it.
    struct RecordReport
    {
        const char *file;
        const char *printRemark;
    };
    // The controls of the save that each screen keeps itself: the narratives txtEntry(0) to txtEntry(8),
    // the remarks, the prophylaxis and the specimen pickers, which may be optional.
    struct SavedControls
    {
        std::array<QPlainTextEdit *, 9> narratives{};
        QPlainTextEdit *remarks = nullptr;
        QLineEdit *prophylaxis = nullptr;
        QDateTimeEdit *specimenInDate = nullptr;
        QDateTimeEdit *specimenInTime = nullptr;
        QDateTimeEdit *specimenOutDate = nullptr;
        QDateTimeEdit *specimenOutTime = nullptr;
    };

    // The tabs of the outer notebook SSTab2.
    enum MainPage { OperationDetails, Others, CompleteIncomplete, AnesthesiaRecordEntry };

    RecordScreen(QWidget *parent, const QString &name, const QString &caption);

    // The screen's construction in its steps; each screen's constructor calls it.
    void build();
    virtual void createControls() = 0;
    virtual void buildLayout() = 0;
    virtual void connectSignals() = 0;
    virtual void loadLookups() = 0;

    // A page of two columns of equal width, each closed by a stretch.
    static QWidget *columnsPage(QBoxLayout *left, QBoxLayout *right);
    // The groups of a page stand close, so that the page keeps to its height.
    static void tightenGroups(QWidget *page);

    // Creates the shared pieces, the procedure group as `design` says, the notebooks and the hidden AROD
    // group; the first step of a screen's createControls.
    void createRecordPieces(const ProcedureRoomDesign &design, const RecordDesign &pieces = {});
    // Fills the header from the current patient and sets the patient's kind (CurrentPatient.InOut).
    void LoadPatientHeader();
    // Reads the stored record of CurrentOperatingNum into the controls; a key without a row leaves them.
    void readRecord();
    // Blanks what the opener set, so that the next opening without its values starts blank.
    void clearProperties();

    // The layout of the screens with the complete-or-incomplete and anaesthesia-record tabs, before the
    // defaults: the category list, the print button, the pages the client and the settings want, the
    // sponge count and whether the procedure may be typed.
    void layOutBySettings();
    // The defaults both take: the header, the operation's times at the server's clock, the team, the
    // procedure and the AROD doctor emptied, and the rooms in use. An admission date that is no date throws.
    void setEntryDefaults();
    // The layout after the record is read: the captions the settings colour (`prophylaxis` the group of
    // the antibiotic prophylaxis), the signature buttons and "&Reset" of a stored record, the
    // anaesthesia-done time, "&Save" of a discharged admission, the "RUV" words, the screen's way without
    // assistant nurses and the technique's warning label.
    void finishLayout(QWidget *prophylaxis, QWidget *techniqueWarning);
    virtual void hideAssistantNurses() = 0;
    bool anesthesiaRecordShown() const;

    // The screen's save; true when the record was written.
    virtual bool Save_OperationDetails() = 0;
    virtual RecordReport recordReport() const = 0;
    // "&Print" (2) and "&Anesthesia Record" (3) as the memorandum prints them.
    virtual void printReport(int Index);
    // Shows the report in the modal viewer with these values.
    void showRecordReport(const QString &file, const QVariantList &values);
    // Wires the command column and the signature buttons to the handlers above.
    void connectCommands();

    // The save up to its writing: the checks in their order, the count flags, the transaction user with
    // the right to save, the server's time and the save procedure's values with the signatures the team's
    // changes withdrew. None once a check has shown its refusal or the user gave up.
    std::optional<RecordSave> preparedSave(SpecimenCheck specimen, const CompletionCounts &counts);
    // Writes the save as one unit and says so; a failure shows the error box after the rollback, and
    // CurrentOperatingNum changes only with a commit.
    bool writeSave(const RecordSave &save);
    void showSavedSignatureButtons();
    // The entries as the user can change them, to tell whether the screen holds what is stored.
    QString entrySnapshot() const;
    void rememberStoredEntries();
    bool hasUnsavedChanges() const;

    // The transaction user of a save, asked again until one validates or the user gives up, and the
    // right to save where the screen tests rights: false when the save is not to go on.
    bool validatesTransactionUser();
    // The save of these values with the header's admission, the transaction user, the station and the
    // signatures the team's changes withdrew.
    RecordSave recordSave(const QVariantList &arguments) const;
    // Shows a check's refusal and sends the user to its field; false.
    bool refuse(const Refusal &refusal, const SavedControls &controls);

    QString m_refNum;
    QString m_procedureId;
    QString m_procedureName;
    qint16 m_operatingNum = 0;
    QString m_clinicalRevenueId;
    ResetQuestion m_resetQuestion{QStringLiteral("Confirmation")};
    // The memorandum and the plain record save for a user with right "36" and reset for one with "37";
    // the nurses' record tests no right.
    bool m_testsRights = true;
    // The entries as last read or saved.
    QString m_storedEntries;
    // Set by each screen as it creates its controls.
    SavedControls m_savedControls;

    RecordHeader *frame3 = nullptr;
    // 0 save, 1 close, 2 print, 3 anaesthesia record
    std::array<QPushButton *, 4> cmdOption{};
    QPushButton *cmdReset = nullptr;
    QBoxLayout *m_commandLayout = nullptr;
    FieldKeys *m_keys = nullptr;
    NameLabels lblInfo{};
    std::unique_ptr<SignatureButtons> m_signatures;
    OperatingTeam *m_team = nullptr;
    OperationTimes *m_times = nullptr;
    ProcedureRoom *m_procedure = nullptr;
    // The outer notebook, "Operation Details" its first tab, and the inner one of the narratives.
    QTabWidget *SSTab2 = nullptr;
    QTabWidget *SSTab1 = nullptr;
    // Nothing shows the group; the record's AROD doctor is still read into it.
    QGroupBox *fraAROD = nullptr;
    QLineEdit *txtAROD = nullptr;
    QPushButton *cmdAROD = nullptr;

private:
    bool passesChecks(const SavedControls &controls, SpecimenCheck specimen);
    QVariantList saveArguments(const QString &categoryCode, const QString &spongeCount, const SavedControls &controls) const;
    void printRecord();
    void printAnesthesiaRecord();
};

} // namespace operative_record

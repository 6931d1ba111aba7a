#pragma once

#include "ProcedureRoom.h"
#include "RecordControls.h"
#include "RecordFields.h"

#include <QDialog>

#include <array>
#include <memory>

class QBoxLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace operative_record {

class FieldKeys;
class OperatingTeam;
class OperationTimes;
class RecordHeader;
class SignatureButtons;

// What every screen of the operative record is built of: the properties its opener sets, the patient's
// header, the column of buttons, the name labels, the team, times and procedure-and-room groups with the
// signature buttons, and the read of the stored record through the screen's own table of columns.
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

protected:
    // The tabs of the outer notebook SSTab2.
    enum MainPage { OperationDetails, Others, CompleteIncomplete, AnesthesiaRecordEntry };

    RecordScreen(QWidget *parent, const QString &name, const QString &caption);

    // Creates the shared pieces, the procedure group as `design` says, the notebooks and the hidden AROD
    // group; the first step of a screen's createControls.
    void createRecordPieces(const ProcedureRoomDesign &design);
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

    QString m_refNum;
    QString m_procedureId;
    QString m_procedureName;
    qint16 m_operatingNum = 0;
    QString m_clinicalRevenueId;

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
};

} // namespace operative_record

/*
 * Declares the modal dialog for room transfer and discharge, and the state its steps share. An
 * opener constructs it, sets the patient through the properties and then shows it; the first show
 * loads the data, so values set later are not picked up by the boxes already filled. The accepted
 * room and its rate carry the result of the room lookup over to the save.
 */
#pragma once

#include <QDateTime>
#include <QDialog>
#include <array>

// Forward declarations are enough for pointer members and spare users of this header the widget
// headers.
class QDateTimeEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimeEdit;

namespace discharge {

// "Discharges /Room Transfer": moves the chart's in-patient to another room. Its "Discharge Patient"
// tab, which discharges the patient once billing has printed the processing sheet, is built but kept
// hidden.
class frmDischargeMenu : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString IdNum READ IdNum WRITE setIdNum)
    Q_PROPERTY(QString HospNum READ HospNum WRITE setHospNum)
    Q_PROPERTY(QString PName READ PName WRITE setPName)
    Q_PROPERTY(QString InOut READ InOut WRITE setInOut)
    Q_PROPERTY(QString Room READ Room WRITE setRoom)
    Q_PROPERTY(QString AttendingDoctorCode READ AttendingDoctorCode WRITE setAttendingDoctorCode)

public:
    explicit frmDischargeMenu(QWidget *parent = nullptr);

    QString IdNum() const { return m_idNum; }
    void setIdNum(const QString &v) { m_idNum = v; }
    QString HospNum() const { return m_hospNum; }
    void setHospNum(const QString &v) { m_hospNum = v; }
    QString PName() const { return m_patientName; }
    void setPName(const QString &v) { m_patientName = v; }
    QString InOut() const { return m_inOut; }
    void setInOut(const QString &v) { m_inOut = v; }
    QString Room() const { return m_room; }
    void setRoom(const QString &v) { m_room = v; }
    QString AttendingDoctorCode() const { return m_attendingDoctorCode; }
    void setAttendingDoctorCode(const QString &v) { m_attendingDoctorCode = v; }

    // The codes of the chosen options; empty while none is chosen.
    QString resultCode() const;
    QString dispositionCode() const;

    void Form_Load();
    void cmdOptions_Click(int index);
    void cmdTransfer_Click(int index);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();
    QWidget *dischargePage();
    QWidget *transferPage();

    void optResults_Click(int index);
    // Can change the result group as well as its own, through setDied.
    void optDisposition_Click(int index);
    void setResult(int index);
    void setDied(bool died);
    // True when the box holds a known room; false for an empty, unknown or failed lookup.
    bool txtNewRoom_Validate();
    void discharge();

    QString m_idNum;
    QString m_hospNum;
    QString m_patientName;
    QString m_inOut;
    // The patient's present room: shown as the old room and passed along on discharge.
    QString m_room;
    QString m_attendingDoctorCode;
    bool m_loaded = false;
    // Stays invalid when the admission could not be loaded; Form_Load then sets no date range.
    QDateTime m_admissionDate;
    // The room last accepted in the new-room box, at its rate.
    QString m_acceptedRoom;
    double m_transferRoomRate = 0;

    // Set by createControls rather than here, and owned by Qt's parent tree.
    QTabWidget *SSTab1;
    QLineEdit *txtADMDate;
    QLineEdit *txtADMTime;
    std::array<QDateTimeEdit *, 2> dtpDCR{};
    std::array<QRadioButton *, 5> optResults{};
    std::array<QRadioButton *, 6> optDisposition{};
    std::array<QPushButton *, 2> cmdOptions{};
    QLineEdit *txtOldRoom;
    QLineEdit *txtOldStation;
    QLineEdit *txtNewRoom;
    QLineEdit *txtNewStation;
    QTimeEdit *dtpTimeTransfer;
    std::array<QPushButton *, 2> cmdTransfer{};
};

} // namespace discharge

#pragma once

#include <QDialog>
#include <array>

class QCalendarWidget;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;

namespace controls {
class DaySchedule;
}

namespace scheduling {

class ScheduleBoardPanels;
class ScheduleEntryPanel;
class ToBeAdmittedPanel;

// "Schedule of Operations": the operating rooms' day board. The day is picked on the month calendar;
// the board shows its bookings, their details, the options (confirmed operations, the day's print, the
// rooms, the day parameters), the buttons of the two entry panels and, while wards wait for a schedule,
// a flashing request button. F12 shows the day alone. It changes bookings only through the screens it
// opens, and reads the day again whenever one of them closes.
class frmSchedule : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString SetIDNum READ idNum WRITE SetIDNum)
    Q_PROPERTY(QString SetHospNum READ hospNum WRITE SetHospNum)
    // The caption of the entry panel's patient name, lblRequest(8).
    Q_PROPERTY(QString PatientName READ patientName WRITE SetPatientName)

public:
    explicit frmSchedule(QWidget *parent = nullptr);
    ~frmSchedule() override;

    void SetIDNum(const QString &idNum) { m_idNum = idNum; }
    void SetHospNum(const QString &hospNum) { m_hospNum = hospNum; }
    // The patient's name as the opener shows it, for the entry panel.
    void SetPatientName(const QString &name) { m_patientName = name; }
    QString idNum() const { return m_idNum; }
    QString hospNum() const { return m_hospNum; }
    QString patientName() const { return m_patientName; }

    // Loads the board as it opens: the server's day, its rooms, parameters and bookings, the buttons
    // of this hospital and the pending requests. False (after the error box) when it cannot.
    bool Form_Load();
    void LoadScheduleRooms();
    // showNone 1 reports an empty day.
    void LoadDayBookings(int showNone);
    // The calendar's day picked: its bookings, reporting an empty day, and whether it may be printed.
    void MonthView1_DateClick();
    void ShowSidePanels(bool visible);

public Q_SLOTS:
    void cmdRequest_Click();

private Q_SLOTS:
    void Schedule1_Click(int slot, int button, int shift);
    void lblProcedures_Click(int index);
    void cmdOK_Click();
    void cmdSchedAdmitted_Click();
    void cmdRequestPatient_Click();
    void Timer1_Timer();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();

    void CheckPendingRequests();
    void printDay();
    void placePanels();
    void highlightOption(int index);
    // Opens a scheduling screen over the board, then shows what it may have changed.
    void openAndRefresh(const QString &formName);
    void OpenScheduleEntry();

    QString m_idNum;
    QString m_hospNum;
    QString m_patientName;
    bool m_flash = false;
    bool m_loaded = false;
    bool m_showToBeAdmitted = false;

    QGroupBox *fraMonth = nullptr;
    QCalendarWidget *MonthView1 = nullptr;
    QPushButton *cmdSchedAdmitted = nullptr;
    QPushButton *cmdRequestPatient = nullptr;
    QPushButton *cmdRequest = nullptr;
    QGroupBox *pictDisplay = nullptr;
    std::array<QLabel *, 4> lblProcedures{};
    std::array<QToolButton *, 4> cmdSaveSchedule{}; // the picture button beside each option
    QGroupBox *fraSchedule = nullptr;
    controls::DaySchedule *Schedule1 = nullptr;
    QGroupBox *pictSchedule = nullptr;
    QLineEdit *txtScheduleRoom = nullptr;
    std::array<QLineEdit *, 4> txtDuration{}; // 0 date, 1 start, 2 length
    QPlainTextEdit *txtDetails = nullptr;
    // "Confirm" and "Revoke": offered with the details, cleared by OK; confirming and revoking are done in
    // the pending requests and the list of confirmed schedules.
    std::array<QRadioButton *, 2> optDetails{};
    QPushButton *cmdOK = nullptr;
    ScheduleBoardPanels *panels = nullptr;
    ScheduleEntryPanel *pictSched = nullptr;
    ToBeAdmittedPanel *pctAdmitted = nullptr;
    QTimer *Timer1 = nullptr;
};

} // namespace scheduling

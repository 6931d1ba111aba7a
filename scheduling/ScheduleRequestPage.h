#pragma once

#include "ChartContents.h"

#include <array>

class QCalendarWidget;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace controls {
class DaySchedule;
}

namespace scheduling {

// The chart's "Schedule Operation" tab: the ward asks the operating room for an operation schedule for
// the chart's admission (date, starting hour, procedure, surgeon, anesthesiologist, remarks), beside
// the rooms' bookings of a day of the current month, read-only. A saved request waits in the
// operating room's pending requests.
class ScheduleRequestPage : public core::ChartPage
{
    Q_OBJECT

public:
    explicit ScheduleRequestPage(QWidget *parent = nullptr);

    void patientLoaded(const core::ChartContext &context, QProgressBar &meter) override;

    // The starting hours offered: midnight, then every hour to 11 PM, as "h:00:00 AM".
    static QStringList startingHours();
    // The hour the request starts at by default: the hour that `now` falls in, as listed.
    static QString hourText(const QDateTime &now);

private Q_SLOTS:
    void cmdSaveSchedule_Click(int index);
    void MonthView1_DateClick(const QDate &day);
    void Schedule1_Click(int slot, int button, int shift);
    void Command1_Click();
    void Command2_Click();
    void cmdProcedure_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();

    void LoadScheduleRooms();
    void LoadDayBookings();
    void ResetScheduleRequest();
    void saveRequest();
    // A doctor picked into the code and name boxes; false when none was picked.
    bool pickDoctor(QLineEdit *code, QLineEdit *name);
    bool pickProcedure();

    core::ChartContext m_context;

    QGroupBox *fraSchedule = nullptr;
    std::array<QDateEdit *, 1> dtpSchedule{};
    QComboBox *cboStartTime = nullptr;
    std::array<QLineEdit *, 2> txtOperation{};       // 0 code, 1 description
    std::array<QLineEdit *, 2> txtSurgeon{};         // 0 code, 1 name
    std::array<QLineEdit *, 2> txtAnesthesiologist{}; // 0 code, 1 name
    QLineEdit *txtScheduleRemarks = nullptr;
    QToolButton *cmdProcedure = nullptr;
    QToolButton *Command1 = nullptr;
    QToolButton *Command2 = nullptr;
    std::array<QPushButton *, 3> cmdSaveSchedule{}; // 0 Save, 2 Exit; there is no 1

    QCalendarWidget *MonthView1 = nullptr;
    QGroupBox *Frame12 = nullptr;
    controls::DaySchedule *Schedule1 = nullptr;
    QGroupBox *pictSchedule = nullptr;
    std::array<QLineEdit *, 3> txtScheduleRoom{};  // 2 the room
    std::array<QLineEdit *, 6> txtDuration{};      // 5 date, 2 start, 3 length
    QPlainTextEdit *txtDetails = nullptr;          // the booking's text (4 in the array of boxes)
};

} // namespace scheduling

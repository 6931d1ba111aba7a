#pragma once

#include <QHash>
#include <QString>
#include <QWidget>
#include <functional>

class QProgressBar;

namespace core {

// The chart's admission as a screen opened from the chart takes it: by value, when it opens, so that the
// chart moving on to another patient never changes what that screen works on.
struct ChartContext
{
    QString IdNum;
    QString HospNum;
    // "I" in-patient, "O" out-patient or emergency registration.
    QString InOut;
    // The patient list's type when it opened the chart: 0 in-patients, 1 out-patients, 2 emergency patients.
    int PatientType = 0;
    // Last name, ", ", first name, " ", middle name.
    QString PatientName;
    QString Sex;
    QString Age;
    QString Room;
    // The header's admission date as it shows it.
    QString DateAdmitted;
    QString AdmittingDoctor;
    QString AttendingDoctor;
    QString AttendingDoctorCode;
    // What the chart's load set of the current patient for this admission.
    QString Membership;
    QString AccountHolder;
    QString ADMType;
    // The room class that prices the admission's charges and exams ("A" for out-patients).
    QString RoomClassID;
    // The header's civil status and blood type, and the patient's complete address as the load read it.
    QString CivilStatus;
    QString BloodType;
    QString Address;
    // The header's admitting diagnosis as loaded.
    QString ADMDiagnosis;
};

// The tab-load flags of the chart (ReloadResultsTab, ReloadClinicalSummary, ...): set when the patient
// list opens the chart; a page that loads on a set flag clears it.
using ChartReloadFlags = QHash<QString, bool>;

// What the chart lets a department gate of its own decide for the orders page: which order lists and
// search buttons take orders for the admission.
struct OrderListGate
{
    bool laboratory = true;
    bool xray = true;
    bool ultrasound = true;
    bool others = true;
};

// A page of the chart that a subsystem built on top of the chart fills (orders, request status,
// results, the operation-schedule request). The chart tells it what happens; the page does its own work
// and reports its own errors.
class ChartPage : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    // The chart was opened (or reopened for another patient): catalogues and layout by the settings.
    virtual void chartOpened() {}
    // The chart became the active window again.
    virtual void chartActivated() {}
    // A patient has been loaded into the header (at opening, on F5, after a profile save). `meter`
    // is the chart's load meter, for a page that reads long lists.
    virtual void patientLoaded(const ChartContext &context, QProgressBar &meter)
    {
        Q_UNUSED(context);
        Q_UNUSED(meter);
    }
    // The user chose this page.
    virtual void pageChosen(ChartReloadFlags &flags) { Q_UNUSED(flags); }
    // The department gate of the admission, after every load.
    virtual void applyOrderGate(const OrderListGate &gate) { Q_UNUSED(gate); }
    // True while the page holds orders that were not sent; the chart asks before it closes.
    virtual bool hasUnsentOrders() const { return false; }
    virtual void sendOrders() {}
    // Reads the admission's request lists again (the request-status page).
    virtual void reloadRequests() {}
    // Reads the pending requests alone again (the discharge orders, before they are sent).
    virtual void reloadPendingRequests() {}
    // True while the reloaded lists hold a pending request of the admission.
    virtual bool hasPendingRequests() const { return false; }
    // The chart's station reports list with its caption: a page that lays them out among its own
    // controls takes them and answers true; otherwise the chart stacks them below the page.
    virtual bool placeStationReports(QWidget *reports)
    {
        Q_UNUSED(reports);
        return false;
    }

Q_SIGNALS:
    // The page set itself up again (after a save of its orders): the chart reads its station reports
    // list again as well.
    void stationReportsStale();
    // The page sent requests of the admission (or tried to): the chart's request-status lists are read
    // again.
    void requestsSent();
};

using ChartPageFactory = std::function<ChartPage *(QWidget *parent)>;

// The pages of the chart that higher subsystems fill, by name; each subsystem registers its page and
// the program wires them at start-up, so the chart links to none of them.
class ChartContentRegistry
{
public:
    // The names the chart asks for.
    static QString orders() { return QStringLiteral("Orders"); }
    static QString requestStatus() { return QStringLiteral("RequestStatus"); }
    static QString results() { return QStringLiteral("Results"); }
    static QString scheduleRequest() { return QStringLiteral("ScheduleRequest"); }

    void add(const QString &name, ChartPageFactory factory);
    void remove(const QString &name);
    bool has(const QString &name) const;
    // The page of that name, or nullptr when no subsystem has filled it yet.
    ChartPage *create(const QString &name, QWidget *parent) const;

    static QString notAvailableText();

private:
    QHash<QString, ChartPageFactory> m_factories;
};

ChartContentRegistry &chartContents();

} // namespace core

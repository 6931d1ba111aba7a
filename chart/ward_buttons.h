#pragma once

#include "ProcessState.h"
#include "ScreenRegistry.h"
#include "UserRights.h"

#include <QString>

class QWidget;

namespace components {
class clsCodeSearch;
}

namespace chart {

class frmFinal;

// The chart's ward action buttons (cmdNextPatient 0 to 11) and the pharmacy and central-supply request
// entries of F6 and F7. Each takes the chart's own admission at the click, tests the signed-in user's
// right and the account's state in its fixed order, refuses with its message, and opens its screen:
// the chart's own dialogs directly, those of later subsystems by name through the screen registry with
// the admission handed over by value. A refusal writes nothing; a database failure ends the click with
// the common error box.
class WardButtons
{
public:
    explicit WardButtons(frmFinal &chart);

    // The click of side button `index`; any other index does nothing.
    void cmdNextPatient_Click(int index);
    void CSR();
    void Open_PharmacyEntry();
    void Open_PostCharges();
    void Open_CashAssessment();

private:
    void run(int index);
    QString header(const char *box) const;
    void setHeader(const char *box, const QString &text);
    // Makes the chart's admission or visit the patient-search component's record.
    void loadChartRecord();
    bool accountClosed();
    bool refusedByFinalNotice();
    // The closed-account, pharmacy-clearance and final-notice tests of a medicine request.
    bool pharmacyRefused();
    bool refused(const QString &right, const QString &refusal);
    bool refused(const core::ScreenRight &right);
    void inform(const QString &text, const QString &title = QStringLiteral("Notification"));
    void warn(const QString &text, const QString &title = QStringLiteral("Notification"));
    core::ScreenProperties admission() const;
    // The header texts, the in/out type and the list's patient type that the ward request screens take.
    core::ScreenProperties wardRequest() const;
    // The ward request menu's: its revenue and this chart's pharmacy and central-supply request entries.
    core::ScreenProperties requestMenu(const QString &revenue) const;
    core::ScreenProperties chargeScreen(const QVariantList &departments, const QString &caption) const;
    void open(const QString &form, const core::ScreenProperties &properties);
    void reloadRequests();
    bool outpatient() const;

    frmFinal &m_chart;
};

// Shows the user-validation dialog once; true when a transaction user signed.
bool askTransactionUser(QWidget *parent);
using core::codeSearch;

} // namespace chart

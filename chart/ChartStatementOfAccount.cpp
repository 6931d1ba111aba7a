// The statement of account from the chart: the hospital's report, or the billing component's own.
#include "frmFinal.h"

#include "ChartDesign.h"
#include "Connection.h"
#include "ComponentFactory.h"
#include "clsOpenConnection.h"
#include "clsSOA.h"
#include "MessageBox.h"
#include "ScreenRegistry.h"
#include "ReportEngine.h"
#include "Session.h"
#include "SharedComponents.h"
#include "modGlobals.h"
#include "ward_buttons.h"

#include <QLineEdit>
#include <QTimer>
#include <optional>
#include <utility>

namespace chart {

using namespace design;

namespace {

// A header date as the statement of account wants it: "mm/dd/yyyy" or "hh:mm:ss AM/PM".
QString headerDatePart(const QString &text, const QString &format)
{
    const QString trimmed = text.trimmed();
    QDateTime t = QDateTime::fromString(trimmed, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    // A date without a time counts as midnight: "03/05/2024" asked for as a time gives "12:00:00
    // AM". A text that is no date either leaves the value invalid, and the result is then empty.
    if (!t.isValid())
        t = QDateTime(QDate::fromString(trimmed, QStringLiteral("MM/dd/yyyy")), QTime(0, 0));
    return t.isValid() ? t.toString(format) : QString();
}

} // namespace

void frmFinal::StatementOfAccount()
{
    // The chart's own patient, read now: the component's patient may have been loaded elsewhere since.
    components::clsPatient &master = patientSearch().PatientMaster();
    // The reference points into the search component, so this load also changes the patient that
    // other users of that component see.
    master.LoadPatient(txtPno->text());
    const QString account = master.Account.AccountNumber.trimmed();
    // The report takes these by position, so the order matters. An account number equal to the
    // hospital number is written as "PERSONAL", any other account by its company. Each header date
    // is split into a date and a time in separate places, and the two empty strings keep the
    // employee name and the doctor in places 16 and 17.
    const QVariantList values = {
        txtId->text(),
        core::session().HospitalInfo.Address1,
        txtPatient->text(),
        master.Address.CompleteAddress.trimmed(),
        account,
        account == txtPno->text().trimmed() ? QStringLiteral("PERSONAL") : master.Account.Company.trimmed(),
        txtPno->text(),
        headerDatePart(txtDateAdmitted->text(), QStringLiteral("MM/dd/yyyy")),
        headerDatePart(txtDateDischarged->text(), QStringLiteral("MM/dd/yyyy")),
        txtRoom->text(),
        m_loaded.patient.RoomRate,
        headerDatePart(txtDateAdmitted->text(), QStringLiteral("hh:mm:ss AP")),
        headerDatePart(txtDateDischarged->text(), QStringLiteral("hh:mm:ss AP")),
        QString(),
        QString(),
        core::session().CurrentUser.EmployeeName,
        txtDoctor2->text(),
    };
    reports::LoadReport(QStringLiteral("\\Reports\\StatementOfAccountPatientsLedgerByDepartment.RPT"), values);
    // Both subreports get just the admission number, and they are filled before the report is
    // shown.
    reports::LoadSubreport(QStringLiteral("HospitalBill"), {txtId->text()});
    reports::LoadSubreport(QStringLiteral("MedicalFee"), {txtId->text()});
    reports::ShowReport(reports::GroupTree::Hidden, QStringLiteral("Statement Of Accounts"), reports::Output::Viewer);
}

void frmFinal::StatementOfAccountComponent()
{
    // A null result needs no message here: CreateChartComponent has already told the user and
    // arranged for the chart to close.
    std::unique_ptr<components::Component> opener = CreateChartComponent(QStringLiteral("Brendax.clsOpenConnection"));
    if (!opener)
        return;
    std::unique_ptr<components::Component> statement = CreateChartComponent(QStringLiteral("Brendax.clsSOA"));
    if (!statement)
        return;
    // The casts are tested before the connection is tried, so EstablishedConnection runs only when
    // both components have the expected type. A failure at this point leaves the chart open,
    // unlike a failed creation.
    auto *connection = qobject_cast<components::clsOpenConnection *>(opener.get());
    auto *soa = qobject_cast<components::clsSOA *>(statement.get());
    // The component works on the station's own connection: no password is handed to it.
    if (!connection || !soa || !connection->EstablishedConnection(core::connection())) {
        ui::showMessage(this, QStringLiteral("Unable to initialize Brendax.Dll"), notification, ui::Icon::Critical);
        return;
    }
    // The component's fields are set before ShowSOA is called, and a false result from it becomes
    // the "not available" notice.
    soa->AdmissionNumber = txtId->text();
    soa->HospitalNumber = txtPno->text();
    soa->UserID = core::session().CurrentUser.EmployeeCode;
    soa->UserName = core::session().CurrentUser.EmployeeName;
    if (!soa->ShowSOA(txtId->text(), this))
        core::showNotAvailable(this);
}

// Returns null after reporting the failure and scheduling the close, so callers have to stop at
// once. The timer uses the chart as its context, which drops the call if the chart is destroyed
// first.
std::unique_ptr<components::Component> frmFinal::CreateChartComponent(const QString &progId)
{
    std::unique_ptr<components::Component> component = components::CreateComponent(progId);
    if (!component) {
        components::ShowCannotCreate(progId, this);
        // The chart goes once the key's handling is over.
        QTimer::singleShot(0, this, [this] {
            // Delete-on-close is set on the subwindow in a work area and on the chart itself
            // elsewhere, so the window that carries it is the one closed.
            if (QWidget *frame = parentWidget(); frame && frame->inherits("QMdiSubWindow"))
                frame->close();
            else
                close();
        });
    }
    return component;
}

} // namespace chart

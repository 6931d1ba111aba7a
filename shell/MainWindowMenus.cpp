// The main window's menu bar, the commands its items run and the checks some of them make first.
#include "mdiORMenu.h"

#include "Connection.h"
#include "ErrorBox.h"
#include "MenuCommands.h"
#include "MenuVisibility.h"
#include "MessageBox.h"
#include "ProcessState.h"
#include "ReportCommand.h"
#include "ScreenRegistry.h"
#include "ScreenRights.h"
#include "Session.h"
#include "SharedComponents.h"
#include "UserRights.h"
#include "frmTransaction_UserValidation.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <stdexcept>

namespace shell {

namespace {

const QString Notification = QStringLiteral("Notification");

// The departments the station may charge, in the order the database gives them, each as its revenue
// code and name (the list view's item text and first sub-item).
QVariantList chargingDepartments(db::Connection &c, const QString &stationCode)
{
    QVariantList departments;
    // The station code is the procedure's only argument. The rows are copied out until next()
    // returns false, so a station with no departments gives an empty list and not an error.
    db::ResultSet rows = c.call(QStringLiteral("STATION..sp_OR_ChargingCodes"), {stationCode});
    while (rows.next())
        departments.append(QStringList{rows.text(QStringLiteral("RevenueID")), rows.text(QStringLiteral("ItemName"))});
    return departments;
}

} // namespace

// A null parent puts the menu on the bar; otherwise it becomes a submenu of the parent. What goes
// into m_menus is the menu's action and not the QMenu, because a menu is shown, hidden, enabled
// and disabled through that action. Menus and plain items can then be treated alike by name. Names
// must be unique across all menus, since a lookup yields one action per name.
QMenu *mdiORMenu::addMenu(QMenu *parent, const QString &name, const QString &caption)
{
    QMenu *menu = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    m_menus.insert(name, menu->menuAction());
    return menu;
}

// Works like addMenu, but the item also gets a click handler. The name is more than a label:
// runCommand looks it up in menuCommands(), so an item added here without an entry there ends in a
// logic_error when it is clicked.
QAction *mdiORMenu::addItem(QMenu *parent, const QString &name, const QString &caption)
{
    QAction *item = parent ? parent->addAction(caption) : menuBar()->addAction(caption);
    item->setObjectName(name);
    m_menus.insert(name, item);
    // The lambda copies the name, because the parameter is only a reference and is gone long
    // before the user clicks.
    connect(item, &QAction::triggered, this, [this, name] { runCommand(name); });
    return item;
}

// Builds the whole bar in display order, then hides one set of entries and disables another. Those
// last two passes dereference the looked-up action without a null test, so a name listed there
// must already have been added above with exactly the same spelling.
void mdiORMenu::createMenus()
{
    QMenu *file = addMenu(nullptr, QStringLiteral("mnuFile"), QStringLiteral("&File"));
    addItem(file, QStringLiteral("mnuOpen"), QStringLiteral("&Open"));
    addItem(file, QStringLiteral("mnuBuild"), QStringLiteral("Build OR Rooms"));
    addItem(file, QStringLiteral("mnuChargeSlip"), QStringLiteral("Charge Slip Setting"));
    addItem(file, QStringLiteral("mnuMarkUp"), QStringLiteral("Mark Up Settings"));
    addItem(file, QStringLiteral("mnuTagProcedures"), QStringLiteral("Tag Procedures"));
    addItem(file, QStringLiteral("mnuUserLogs"), QStringLiteral("User Logs"));
    addItem(file, QStringLiteral("mnuUser"), QStringLiteral("User Settings"));
    addItem(file, QStringLiteral("mnuBuildFile"), QStringLiteral("Build File"));

    QMenu *reports = addMenu(nullptr, QStringLiteral("mnuReports"), QStringLiteral("R&eports"));
    addItem(reports, QStringLiteral("mnuCVORCensus"), QStringLiteral("CVOR Census Report"));
    addItem(reports, QStringLiteral("mnuEquipment"), QStringLiteral("Equipment Charges (EQ)"));
    addItem(reports, QStringLiteral("mnuDetailed"), QStringLiteral("Income Report (Detailed)"));
    addItem(reports, QStringLiteral("mnuSummary"), QStringLiteral("Income Report (Summary)"));
    // This submenu has the same caption as the plain item mnuDetailed, as the summary submenu has
    // with mnuSummary. Only the object names tell them apart, so look entries up by name and never
    // by their text.
    QMenu *detailed = addMenu(reports, QStringLiteral("mnuDetailedYOLT"), QStringLiteral("Income Report (Detailed)"));
    addItem(detailed, QStringLiteral("mnuProcedureCount"), QStringLiteral("New Format"));
    addItem(detailed, QStringLiteral("mnuOldFormatIncomeDetailed"), QStringLiteral("Old Format"));
    QMenu *summary = addMenu(reports, QStringLiteral("mnuSummaryYOLT"), QStringLiteral("Income Report (Summary)"));
    addItem(summary, QStringLiteral("mnuYOLTIncomeReport"), QStringLiteral("New Format"));
    addItem(summary, QStringLiteral("mnuOldFormatIncomeSummary"), QStringLiteral("Old Format"));
    addItem(reports, QStringLiteral("mnuPriceList"), QStringLiteral("Price List"));
    addItem(reports, QStringLiteral("mnuMedsSummary"), QStringLiteral("Post Charged Meds Summary"));
    QMenu *operation = addMenu(reports, QStringLiteral("mnuPxOperation"), QStringLiteral("Patients with Operation (Post Charges)"));
    addItem(operation, QStringLiteral("mnuPerDate"), QStringLiteral("Group by Date"));
    addItem(operation, QStringLiteral("mnuPerDoctor"), QStringLiteral("Group by Doctor"));
    addItem(operation, QStringLiteral("mnuPerPatient"), QStringLiteral("Group by Patient Type (PHIC/Non-PHIC)"));
    addItem(operation, QStringLiteral("mnuPerProcedure"), QStringLiteral("Group by Procedure"));
    // The two ledger items are kept in variables for the link below. Because that link exists
    // before the disabling pass at the end of this method, switching mnuLedger off there also
    // switches mnuPxCSSR off, which is why the second name does not appear in that list.
    QAction *ledger = addItem(reports, QStringLiteral("mnuLedger"), QStringLiteral("Patient's Ledger"));
    QAction *supplyLedger = addItem(reports, QStringLiteral("mnuPxCSSR"), QStringLiteral("Patient's CSSR Ledger"));
    // Both print the chosen patient: without one the supply ledger would print empty patient values.
    connect(ledger, &QAction::enabledChanged, supplyLedger, &QAction::setEnabled);
    addItem(reports, QStringLiteral("mnuAudit"), QStringLiteral("Audit Report"));
    addItem(reports, QStringLiteral("mnuCensusOrig"), QStringLiteral("Monthly Census Report"));
    QMenu *census = addMenu(reports, QStringLiteral("mnuORCensus"), QStringLiteral("Census Report"));
    QMenu *hmo = addMenu(census, QStringLiteral("mnuCensusHMO"), QStringLiteral("HMO Patients"));
    addItem(hmo, QStringLiteral("mnuCensusDetailed"), QStringLiteral("Detailed"));
    addItem(hmo, QStringLiteral("mnuCensusSummary"), QStringLiteral("Summary"));
    QMenu *all = addMenu(census, QStringLiteral("mnuCensusAll"), QStringLiteral("All Patients"));
    addItem(all, QStringLiteral("mnuCensusAllDetailed"), QStringLiteral("Detailed"));
    addItem(all, QStringLiteral("mnuCensusAllSummary"), QStringLiteral("Summary"));
    addItem(reports, QStringLiteral("mnuMonthly"), QStringLiteral("Monthly Report"));
    addItem(reports, QStringLiteral("mnuCSFTemplate"), QStringLiteral("PhilHealth CSF Template"));
    addItem(reports, QStringLiteral("mnuPhilhealth"), QStringLiteral("PhilHealth LogBook"));
    addItem(reports, QStringLiteral("mnuScheduleofoperations"), QStringLiteral("Schedule of Operations"));
    addItem(reports, QStringLiteral("mnuORMandatory"), QStringLiteral("OR Mandatory Report"));
    addItem(reports, QStringLiteral("mnuORReport"), QStringLiteral("OR Report"));
    addItem(reports, QStringLiteral("mnuORLogbook"), QStringLiteral("OR Logbook"));
    QMenu *roomCases = addMenu(reports, QStringLiteral("mnuORCases"), QStringLiteral("OR Room Cases"));
    addItem(roomCases, QStringLiteral("mnuMonthlyORRoomCases"), QStringLiteral("Monthly"));
    addItem(roomCases, QStringLiteral("mnuYearlyORRoomCases"), QStringLiteral("Yearly"));
    addItem(reports, QStringLiteral("mnuTopCases"), QStringLiteral("OR Top Cases"));
    addItem(reports, QStringLiteral("mnuNSD"), QStringLiteral("NSD LogBook"));
    addItem(reports, QStringLiteral("mnuDOH"), QStringLiteral("DOH LogbBook "));
    addItem(reports, QStringLiteral("mnuStat"), QStringLiteral("Statistical Report"));
    addItem(reports, QStringLiteral("mnuAdmCensus"), QStringLiteral("Admission Census"));
    addItem(reports, QStringLiteral("mnuCash"), QStringLiteral("Cash Basis"));
    addItem(reports, QStringLiteral("mnuTimeNMotion"), QStringLiteral("Time and Motion (OR-DR)"));
    addItem(reports, QStringLiteral("mnuYearlyIncome"), QStringLiteral("Yearly Income Report (OR-DR)"));
    addItem(reports, QStringLiteral("mnuAMPickUp"), QStringLiteral("List of Lab AM Pick-UP"));
    addItem(reports, QStringLiteral("mnuStocksMonitoring"), QStringLiteral("Stocks Monitoring"));
    addItem(reports, QStringLiteral("mnuProcCatRep"), QStringLiteral("Procedure By Category Report"));

    // With a null parent the item sits directly on the bar and runs its command on a click, with
    // no drop-down.
    addItem(nullptr, QStringLiteral("mnuAssessment"), QStringLiteral("&Assessment Entry"));

    QMenu *inquiry = addMenu(nullptr, QStringLiteral("mnuInquiry"), QStringLiteral("&Inquiry"));
    // Names and captions are narrow strings converted with fromLatin1 in the loop below, so a
    // caption with characters outside Latin-1 would come out wrong here. The array order is the
    // order in the menu.
    const std::pair<const char *, const char *> inquiryItems[] = {
        {"mnuSpecialTreatment", "Consent for Special Treatment"},
        {"mnuSterilizationConsent", "Consent for Sterilization Procedure"},
        {"mnuSurgicalTreatment", "Consent for Surgical Treatment"},
        {"mnuConsentTreatment", "Consent for Treatment"},
        {"mnuFluid", "Fluid Intake and Output"},
        {"mnuHourlyMonitoring", "Hourly Monitoring Sheet"},
        {"mnuLabChemistry", "Laboratory Chemistry Result"},
        {"mnuLabHematology", "Laboratory Hematology Result"},
        {"mnuLabImmunoSerology", "Laboratory Immuno/Serology Result"},
        {"mnuLabMicrobiology", "Laboratory Microbiology Result"},
        {"mnuLabMicroscopic", "Laboratory Microscopic Result"},
        {"mnuLRForm", "Labor Room Form"},
        {"mnuMSSReferral", "MSS Referral"},
        {"mnuORSchedEntry", "New OR Schedule"},
        {"mnuPreOp", "Nurse Pre-operative Checklist"},
        {"mnuOperativeTechnique", "Operative Technique"},
        {"mnuDischargeNoticeStatus", "Patient Discharge Notice Status"},
        {"mnuInfo", "Personal Info"},
        {"mnuCF4", "PhilHealth CF4 Entry"},
        {"mnuCSF", "PhilHealth CSF"},
        {"mnuPreAnesFirst", "Pre-Anesthetic Evaluation (First Page)"},
        {"mnuReprintLab", "Reprint Laboratory Request Form"},
        {"mnuRS", "Request Status"},
        {"mnuResultDischarge", "Result Entry (Discharge Entry)"},
        {"mnuCountingSheet", "Sponge, Intrument and Needle Counting Sheet"},
        {"mnuSSC", "Surgical Safety Checklist"},
        {"mnuCVOR", "Tag as CVOR/RR Patient"},
        {"mnuSOA", "View Statement of Account"},
        {"mnuWHOSurgicalSafety", "WHO Surgical Safety Checklist"},
    };
    for (const auto &[name, caption] : inquiryItems)
        addItem(inquiry, QString::fromLatin1(name), QString::fromLatin1(caption));

    addItem(nullptr, QStringLiteral("mnuSchedule"), QStringLiteral("Operation &Schedule "));
    addItem(nullptr, QStringLiteral("mnuRecvbles"), QStringLiteral("&Receivable Update"));
    // Kept in a member because refreshWindowList empties and refills this menu later. Nothing is
    // added to it here.
    mnuWindow = addMenu(nullptr, QStringLiteral("mnuWindow"), QStringLiteral("&Window"));
    addItem(nullptr, QStringLiteral("mnuListDischargeNotice"), QStringLiteral("&List Discharge Notices"));
    QMenu *exit = addMenu(nullptr, QStringLiteral("mnuExit"), QStringLiteral("&Exit"));
    addItem(exit, QStringLiteral("mnuExitApps"), QStringLiteral("Exit Application"));

    // The day board's pop-up menu lives here and never shows on the bar.
    QMenu *operationFn = addMenu(nullptr, QStringLiteral("mnuOperationFn"), QStringLiteral("Operation"));
    // These two go through runCommand like the items on the bar, so hiding their parent menu does
    // not change how they work.
    addItem(operationFn, QStringLiteral("mnuConfirm"), QStringLiteral("Confirm"));
    addItem(operationFn, QStringLiteral("mnuRevoke"), QStringLiteral("Revoke"));

    // The client-code menus start hidden; their rows show them. Monthly and Statistical start shown.
    for (const char *name : {"mnuORMandatory", "mnuAMPickUp", "mnuORCases", "mnuTopCases", "mnuNSD", "mnuYearlyIncome",
                             "mnuTimeNMotion", "mnuWHOSurgicalSafety", "mnuCountingSheet", "mnuOperativeTechnique",
                             "mnuLabChemistry", "mnuLabHematology", "mnuLabMicrobiology", "mnuLabMicroscopic",
                             "mnuLabImmunoSerology", "mnuSurgicalTreatment", "mnuConsentTreatment",
                             "mnuSterilizationConsent", "mnuSpecialTreatment", "mnuPreOp", "mnuFluid",
                             "mnuHourlyMonitoring", "mnuPreAnesFirst", "mnuSSC", "mnuLRForm", "mnuPriceList",
                             // defined hidden, and nothing at start-up shows them
                             "mnuOpen", "mnuChargeSlip", "mnuPhilhealth", "mnuDOH", "mnuAdmCensus", "mnuCash",
                             "mnuAssessment", "mnuMSSReferral", "mnuSOA", "mnuBuildFile", "mnuOperationFn"})
        m_menus.value(QString::fromLatin1(name))->setVisible(false);
    // Enabled and visible are separate states. mnuPhilhealth, mnuAssessment and mnuBuildFile are
    // in both lists, so making one of them visible still leaves it greyed out until something
    // enables it. mnuLedger, mnuInfo and mnuRS are visible but greyed out from the start.
    for (const char *name : {"mnuLedger", "mnuInfo", "mnuRS", "mnuPhilhealth", "mnuAssessment", "mnuBuildFile"})
        m_menus.value(QString::fromLatin1(name))->setEnabled(false);
}

// Returns null for a name that was never added, so a caller has to test the result. For a menu it
// returns the menu's action, not the QMenu.
QAction *mdiORMenu::menuItem(const QString &name) const
{
    return m_menus.value(name);
}

// Needs the menus built and the hospital settings loaded, since both the client code and the
// settings feed the list of states. Form_Load calls it after those settings are read.
void mdiORMenu::ShowMenusByClientAndSettings()
{
    const core::Session &s = core::session();
    // States are applied in list order, so if a menu occurs twice the later row wins. A menu the
    // list does not mention keeps the visibility createMenus gave it, and a name the bar does not
    // have is skipped.
    for (const MenuState &state : startupMenuVisibility(s.HospitalInfo.ClientCode, s.SystemSettings))
        if (QAction *item = m_menus.value(state.menu))
            item->setVisible(state.visible);
}

// Rebuilds the menu from the open windows each time instead of tracking changes, so numbers,
// titles and the check mark are right as of the call.
void mdiORMenu::refreshWindowList()
{
    // clear() also deletes the actions this menu owns, so pointers to earlier window entries must
    // not be kept.
    mnuWindow->clear();
    // An entry without text comes first, even when no window is open. The separator and the
    // numbered entries follow only if there are windows.
    QAction *bar = mnuWindow->addAction(QString());
    bar->setObjectName(QStringLiteral("mnuWindowBar0"));
    const QList<QMdiSubWindow *> windows = m_mdiArea->subWindowList();
    if (!windows.isEmpty())
        mnuWindow->addSeparator();
    int number = 0;
    for (QMdiSubWindow *window : windows) {
        // The number is raised before use, so the first window titled "Patient List" becomes "&1
        // Patient List" and can be picked with the key 1. From the tenth on, as in "&10", the
        // mnemonic is only the first digit and is shared with the first window.
        QAction *item = mnuWindow->addAction(QStringLiteral("&%1 %2").arg(++number).arg(window->windowTitle()));
        item->setCheckable(true);
        // Exactly the entry of the active window gets the mark; if no window is active, none does.
        item->setChecked(window == m_mdiArea->activeSubWindow());
        // The window is the context object of the connection, so Qt drops the connection when the
        // window is destroyed and the lambda can't reach a dead pointer.
        connect(item, &QAction::triggered, window, [this, window] { m_mdiArea->setActiveSubWindow(window); });
    }
}

// Each menu item ends up here, and the toolbar calls it too with menu names. The entry in
// menuCommands() decides the kind of work. Visibility and enabled state are not looked at, so a
// caller can run a command whose menu item is hidden or greyed out.
void mdiORMenu::runCommand(const QString &name)
{
    // Built once, on the first call. It holds just the checked commands that are methods of this
    // window; other checked names are offered to runInquiryCommand.
    static const QHash<QString, void (mdiORMenu::*)()> checkedCommands{
        {QStringLiteral("mnuUser"), &mdiORMenu::mnuUser_Click},
        {QStringLiteral("mnuChargeSlip"), &mdiORMenu::mnuChargeSlip_Click},
        {QStringLiteral("mnuAssessment"), &mdiORMenu::mnuAssessment_Click},
        {QStringLiteral("mnuRecvbles"), &mdiORMenu::mnuRecvbles_Click},
        {QStringLiteral("mnuExitApps"), &mdiORMenu::mnuExitApps_Click},
        {QStringLiteral("mnuListDischargeNotice"), &mdiORMenu::mnuListDischargeNotice_Click},
    };
    // Whatever a command throws, including the two logic_errors below, is caught at this level and
    // does not travel back into Qt's signal delivery.
    ui::attempt(this, [&] {
        // An unknown name is a programming mistake, not a user error, so it is thrown with the
        // name in the text instead of being ignored.
        const auto it = menuCommands().constFind(name);
        if (it == menuCommands().constEnd())
            throw std::logic_error("The main window has no menu item \"" + name.toStdString() + "\".");
        switch (it->kind) {
        case MenuCommand::Kind::Screen:
            core::screens().open(it->form, this, it->properties);
            return;
        case MenuCommand::Kind::Checked:
            // For a name not in the hash, value() returns a null member pointer, so the test fails
            // and the inquiry commands get their turn. If they return false too, the name is
            // marked as checked but has nothing to run. For example, mnuUser is found here, while
            // a checked name missing from the hash goes on to runInquiryCommand.
            if (const auto handler = checkedCommands.value(name))
                (this->*handler)();
            else if (!runInquiryCommand(this, name, inquiryContext()))
                throw std::logic_error("The menu item \"" + name.toStdString() + "\" has no command.");
            return;
        case MenuCommand::Kind::Report:
            runReportCommand(name, this);
            return;
        case MenuCommand::Kind::NotBuilt:
            core::showNotAvailable(this);
            return;
        case MenuCommand::Kind::Nothing:
            return;
        }
    });
}

// Built anew for each call, so the caption passed on is the text mnuCVOR has at that moment and
// not the one it was created with. If the item can't be found the caption is an empty string.
InquiryContext mdiORMenu::inquiryContext() const
{
    const QAction *cvor = m_menus.value(QStringLiteral("mnuCVOR"));
    return {m_env.factory, m_env.programFolder, cvor ? cvor->text() : QString()};
}

// The rights screen opens only after checkusersettings() returns true. With no current user the
// second half of the condition is not evaluated, and the user sees the same refusal as after a
// failed check.
void mdiORMenu::mnuUser_Click()
{
    ui::attempt(this, [&] {
        const auto &user = core::sharedComponents().CurrentUser;
        if (user && user->checkusersettings()) {
            core::screens().open(QStringLiteral("frmUserRights"), this);
            return;
        }
        ui::showMessage(this, QStringLiteral("Invalid Password"), Notification, ui::Icon::Critical);
    });
}

// The right is checked for the person who validates in the dialog, not for the one signed in at
// start-up. The dialog's outcome comes back through ValidatedUserID in the session, not through
// the return value of execModal.
void mdiORMenu::mnuChargeSlip_Click()
{
    ui::attempt(this, [&] {
        core::Session &s = core::session();
        // Posting mode: a mode left over from another caller would ask for a cancellation reason.
        s.PostOrCancel = 0;
        {
            // The inner block destroys the dialog before the right is checked, so it is gone when
            // the refusal or the next screen appears.
            core::frmTransaction_UserValidation validation(this);
            ui::execModal(validation);
        }
        // A cancelled or refused validation leaves no user, and no user holds right "20".
        if (!core::HasRight(QStringLiteral("20"), s.ValidatedUserID)) {
            ui::showMessage(this, QStringLiteral("Sorry, you don't have access right for Charge Slip Setting."),
                            Notification, ui::Icon::Information);
            return;
        }
        core::screens().open(QStringLiteral("frmChargeSlipVerification"), this);
    });
}

// Checks the right first, then reads the departments, then opens the screen with everything it
// needs passed as properties. No database call is made for a user without the right.
void mdiORMenu::mnuAssessment_Click()
{
    ui::attempt(this, [&] {
        if (!core::HasRight(core::rights::WalkInAssessmentEntry)) {
            ui::showMessage(this, core::rights::WalkInAssessmentEntry.Refusal, Notification, ui::Icon::Information);
            return;
        }
        // One copy of the station code serves both the department query and the lblDeptCode
        // property, so the list and the label can't refer to different stations.
        const QString station = core::session().StationCode;
        // Read in full before the screen opens, so a failed read leaves it closed.
        const QVariantList departments = chargingDepartments(core::connection(), station);
        // lvwDepartments receives a list of two-text rows, code first and name second. The order
        // inside a row matters, since the first text becomes the item and the second its sub-item.
        core::screens().open(QStringLiteral("frmAssessmentEntry"), this,
                             {{QStringLiteral("lvwDepartments"), departments},
                              {QStringLiteral("lblDeptCode"), station},
                              {QStringLiteral("Caption"), QStringLiteral("CASH ASSESSMENT ENTRY (WALK-IN PATIENTS)")}});
    });
}

// Disables the three patient items while the receivable screen is being opened and restores them
// if it does not come up. mnuPxCSSR is not listed, because it follows mnuLedger both when that is
// switched off and when it is switched back.
void mdiORMenu::mnuRecvbles_Click()
{
    const QList<QAction *> patientItems{m_menus.value(QStringLiteral("mnuInfo")), m_menus.value(QStringLiteral("mnuRS")),
                                        m_menus.value(QStringLiteral("mnuLedger"))};
    // The states are recorded before anything is changed and in the same order as patientItems,
    // because the restoring loop pairs the two lists by index. With states true, false, true, a
    // failed opening gives back true, false, true and does not simply enable all three.
    QList<bool> wereEnabled;
    for (const QAction *item : patientItems)
        wereEnabled.append(item->isEnabled());
    // Stays false unless the command was refused or the screen opened. An exception inside the
    // block leaves it false too, which is what sends that case to the restoring loop.
    bool finished = false;
    ui::attempt(this, [&] {
        if (!core::HasRight(core::rights::ReceivableEntry)) {
            ui::showMessage(this, core::rights::ReceivableEntry.Refusal, Notification, ui::Icon::Information);
            finished = true; // refused before anything changed
            return;
        }
        for (QAction *item : patientItems)
            item->setEnabled(false);
        // The assignment happens only if open() returns. A throw skips it, so a returned false and
        // an exception are handled the same way afterwards.
        finished = core::screens().open(QStringLiteral("frmRecievable"), this);
    });
    if (finished)
        return;
    // No receivable screen came up: the patient items stay usable as before.
    for (qsizetype i = 0; i < patientItems.size(); ++i)
        patientItems[i]->setEnabled(wereEnabled[i]);
}

// Any answer other than Yes, including closing the box, keeps the program running. On Yes it calls
// close(), so the window's normal close handling still takes place. The toolbar's Exit button uses
// this method as well and gets the same question.
void mdiORMenu::mnuExitApps_Click()
{
    if (ui::showMessage(this, QStringLiteral("Are you sure you want to close Surgivant?"),
                        QStringLiteral("Confirmation"), ui::Icon::Question, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes)
        close();
}

} // namespace shell

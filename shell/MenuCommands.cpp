/*
 * Maps each main window menu item listed here to the kind of action it starts, with the form name
 * and properties that action needs. Small helpers build one record per kind, table() turns the
 * literal rows into a hash, and menuCommands() builds that hash once and shares it read-only.
 * Nothing is opened here: the reader of the map acts on the kind. Report entries hold no form or
 * template, because the report command looks up its own row by the same menu name.
 */
#include "MenuCommands.h"

namespace shell {

namespace {

// Without properties the form gets an empty set, as for mnuOpen; mnuCSFTemplate passes Mode = 1.
MenuCommand screen(const char *form, const core::ScreenProperties &properties = {})
{
    return {MenuCommand::Kind::Screen, QString::fromLatin1(form), properties};
}

// The form is optional: checked() for mnuExitApps leaves `form` an empty string, so a reader has
// to test it before opening anything by that name.
MenuCommand checked(const char *form = "")
{
    return {MenuCommand::Kind::Checked, QString::fromLatin1(form), {}};
}

// Keeps an unbuilt item distinct from `nothing`: mnuMSSReferral is found as NotBuilt, mnuNSD as
// Nothing.
MenuCommand notBuilt(const char *form = "")
{
    return {MenuCommand::Kind::NotBuilt, QString::fromLatin1(form), {}};
}

// An item given report() needs a row of the same name in the report catalogue, or runReportCommand
// throws for it.
MenuCommand report()
{
    return {MenuCommand::Kind::Report, {}, {}};
}

// Default-built, so its kind is Nothing and its form empty. The item still gets an entry, which
// tells a known item without a command from an unknown name.
const MenuCommand nothing{};

QHash<QString, MenuCommand> table()
{
    // Names become hash keys, so each may appear once: a second row of the same name would replace
    // the first. Two names may share a form, as mnuSchedule and mnuORSchedEntry do with
    // frmSchedule, one opening it directly and one after a check.
    const std::pair<const char *, MenuCommand> rows[] = {
        // File
        {"mnuOpen", screen("frmSearch")},
        {"mnuBuild", screen("frmBuildORRooms")},
        {"mnuChargeSlip", checked("frmChargeSlipVerification")},
        {"mnuMarkUp", screen("frmMarkupSettings")},
        {"mnuTagProcedures", screen("frmTagORProcedures")},
        {"mnuUserLogs", screen("frmUserLogs")},
        {"mnuUser", checked("frmUserRights")},
        {"mnuBuildFile", notBuilt()},
        // Reports: report commands, except three screens and one item without a command
        {"mnuCVORCensus", screen("frmCVORPatients")},
        {"mnuEquipment", report()},
        {"mnuDetailed", report()},
        {"mnuSummary", report()},
        {"mnuProcedureCount", report()},
        {"mnuOldFormatIncomeDetailed", report()},
        {"mnuYOLTIncomeReport", report()},
        {"mnuOldFormatIncomeSummary", report()},
        {"mnuPriceList", report()},
        {"mnuMedsSummary", report()},
        {"mnuPerDate", report()},
        {"mnuPerDoctor", report()},
        {"mnuPerPatient", report()},
        {"mnuPerProcedure", report()},
        {"mnuLedger", report()},
        {"mnuPxCSSR", report()},
        {"mnuAudit", report()},
        {"mnuCensusOrig", report()},
        {"mnuCensusDetailed", report()},
        {"mnuCensusSummary", report()},
        {"mnuCensusAllDetailed", report()},
        {"mnuCensusAllSummary", report()},
        {"mnuMonthly", report()},
        {"mnuCSFTemplate", screen("frmCSFDoctors", {{QStringLiteral("Mode"), 1}})},
        {"mnuPhilhealth", report()},
        {"mnuScheduleofoperations", report()},
        {"mnuORMandatory", report()},
        {"mnuORReport", report()},
        {"mnuORLogbook", report()},
        {"mnuMonthlyORRoomCases", report()},
        {"mnuYearlyORRoomCases", report()},
        {"mnuTopCases", report()},
        {"mnuNSD", nothing},
        {"mnuDOH", report()},
        {"mnuStat", report()},
        {"mnuAdmCensus", report()},
        {"mnuCash", report()},
        {"mnuTimeNMotion", report()},
        {"mnuYearlyIncome", report()},
        {"mnuAMPickUp", report()},
        {"mnuStocksMonitoring", screen("frmStockMonitoring")},
        {"mnuProcCatRep", report()},
        // Commands on the bar
        {"mnuAssessment", checked("frmAssessmentEntry")},
        {"mnuSchedule", screen("frmSchedule")},
        {"mnuRecvbles", checked("frmRecievable")},
        {"mnuListDischargeNotice", checked("frmDischargeNotice")},
        {"mnuExitApps", checked()},
        {"mnuWindowBar0", nothing},
        // Inquiry: the commands on the current patient and its reports (InquiryCommands)
        {"mnuSpecialTreatment", checked("frmSpecialTreatment")},
        {"mnuSterilizationConsent", checked("frmSterilization")},
        {"mnuSurgicalTreatment", checked("frmSurgicalTreatment")},
        {"mnuConsentTreatment", checked("frmTreatment")},
        {"mnuFluid", checked("frmFluid")},
        {"mnuHourlyMonitoring", checked("frmHourlyMonitor")},
        {"mnuLabChemistry", checked()},
        {"mnuLabHematology", checked()},
        {"mnuLabImmunoSerology", checked()},
        {"mnuLabMicrobiology", checked()},
        {"mnuLabMicroscopic", checked()},
        {"mnuLRForm", checked("frmLRForm")},
        {"mnuMSSReferral", notBuilt()},
        {"mnuORSchedEntry", checked("frmSchedule")},
        {"mnuPreOp", checked("frmNursePreopChecklist")},
        {"mnuOperativeTechnique", checked()},
        {"mnuDischargeNoticeStatus", checked()},
        {"mnuInfo", screen("frmInfo")},
        {"mnuCF4", checked()},
        {"mnuCSF", checked("frmCSFDoctors")},
        {"mnuPreAnesFirst", checked("frmPreAnesthetic")},
        {"mnuReprintLab", checked("frmReprintLabForm")},
        {"mnuRS", checked()},
        {"mnuResultDischarge", nothing},
        {"mnuCountingSheet", checked()},
        {"mnuSSC", checked("frmSSC")},
        {"mnuCVOR", checked()},
        {"mnuSOA", checked()},
        {"mnuWHOSurgicalSafety", checked()},
        // The day board's pop-up menu
        {"mnuConfirm", notBuilt()},
        {"mnuRevoke", notBuilt()},
    };
    QHash<QString, MenuCommand> commands;
    for (const auto &[name, command] : rows)
        commands.insert(QString::fromLatin1(name), command);
    return commands;
}

} // namespace

const QHash<QString, MenuCommand> &menuCommands()
{
    // Built on the first call and kept until the program ends, so references to its entries stay
    // valid.
    static const QHash<QString, MenuCommand> commands = table();
    return commands;
}

// frmSearch also stands in the map under mnuOpen, so joining this list with the map's forms gives
// a duplicate.
QStringList toolbarAndChartForms()
{
    // "Open" the patient list, "Clinical Operation" the patient index; a patient-list row the chart.
    return {PatientListForm, PatientIndexForm, ChartForm};
}

} // namespace shell

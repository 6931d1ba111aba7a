#include "MenuCommands.h"

namespace shell {

namespace {

MenuCommand screen(const char *form, const core::ScreenProperties &properties = {})
{
    return {MenuCommand::Kind::Screen, QString::fromLatin1(form), properties};
}

MenuCommand checked(const char *form = "")
{
    return {MenuCommand::Kind::Checked, QString::fromLatin1(form), {}};
}

MenuCommand notBuilt(const char *form = "")
{
    return {MenuCommand::Kind::NotBuilt, QString::fromLatin1(form), {}};
}

MenuCommand report()
{
    return {MenuCommand::Kind::Report, {}, {}};
}

const MenuCommand nothing{};

QHash<QString, MenuCommand> table()
{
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
        // Reports: report commands, except three screens, the two ledgers and one item without a command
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
        {"mnuLedger", notBuilt()},
        {"mnuPxCSSR", notBuilt()},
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
        // Inquiry: the document commands check the patient and fill the screen first
        {"mnuSpecialTreatment", notBuilt("frmSpecialTreatment")},
        {"mnuSterilizationConsent", notBuilt("frmSterilization")},
        {"mnuSurgicalTreatment", notBuilt("frmSurgicalTreatment")},
        {"mnuConsentTreatment", notBuilt("frmTreatment")},
        {"mnuFluid", notBuilt("frmFluid")},
        {"mnuHourlyMonitoring", notBuilt("frmHourlyMonitor")},
        {"mnuLabChemistry", notBuilt()},
        {"mnuLabHematology", notBuilt()},
        {"mnuLabImmunoSerology", notBuilt()},
        {"mnuLabMicrobiology", notBuilt()},
        {"mnuLabMicroscopic", notBuilt()},
        {"mnuLRForm", notBuilt("frmLRForm")},
        {"mnuMSSReferral", notBuilt()},
        // The board with the admitted patient's entry panel open: it comes with that panel.
        {"mnuORSchedEntry", notBuilt()},
        {"mnuPreOp", notBuilt("frmNursePreopChecklist")},
        {"mnuOperativeTechnique", notBuilt()},
        {"mnuDischargeNoticeStatus", notBuilt()},
        {"mnuInfo", screen("frmInfo")},
        {"mnuCF4", notBuilt()},
        {"mnuCSF", screen("frmCSFDoctors", {{QStringLiteral("Mode"), 2}})},
        {"mnuPreAnesFirst", notBuilt("frmPreAnesthetic")},
        {"mnuReprintLab", notBuilt("frmReprintLabForm")},
        {"mnuRS", notBuilt()},
        {"mnuResultDischarge", nothing},
        {"mnuCountingSheet", notBuilt()},
        {"mnuSSC", notBuilt("frmSSC")},
        {"mnuCVOR", notBuilt()},
        {"mnuSOA", notBuilt()},
        {"mnuWHOSurgicalSafety", notBuilt()},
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
    static const QHash<QString, MenuCommand> commands = table();
    return commands;
}

QStringList toolbarAndChartForms()
{
    // "Open" the patient list, "Clinical Operation" the patient index; a patient-list row the chart.
    return {PatientListForm, PatientIndexForm, ChartForm};
}

} // namespace shell

/*
 * Holds the Reports menu as data: one row per menu item, or two where one client has its own
 * version. rows() builds the list from small helpers that fill or change parts of a row, and
 * reportCatalogue() keeps the single copy. reportItem() picks the row for a menu name and client,
 * and the command runner then follows its dialog, arguments, template, window and extra steps.
 * Apart from literals, arguments are stored as kinds of value, so they are looked up afresh at
 * each run.
 */
#include "ReportCatalogue.h"

#include "ClientCodes.h"

namespace shell {

namespace {

using V = ReportValue;
using D = ReportDialog;

// Names a value to fetch when the report runs; the empty literal is not read for such a kind.
ReportArgument a(ReportValue value)
{
    return {value, {}};
}

// The value is fixed when the catalogue is built and keeps its type: the groupings below pass an
// int, the ledger headings a string.
ReportArgument lit(const QVariant &literal)
{
    return {ReportValue::Literal, literal};
}

// For the rows whose template takes just the two dates, start first. rows() reads this global, so
// reportCatalogue() must not be called from a global initialiser in another source file.
const QList<ReportArgument> Period{a(V::From), a(V::To)};

const QString IncomeTitle = QStringLiteral("Enter Report Date for Income Report");
const QString CensusTitle = QStringLiteral("Enter Report Dates for Census Report");

// Arguments are passed by position and carry no names, so their order must match the template.
// Here the address comes before the hospital name, the reverse of the ledgers and mnuAudit:
// census("D", "H") gives address, name, "D", "H", from, to.
QList<ReportArgument> census(const char *kind, const char *patients)
{
    return {a(V::HospitalAddress), a(V::HospitalName), lit(QString::fromLatin1(kind)),
            lit(QString::fromLatin1(patients)), a(V::From), a(V::To)};
}

// Parts not set here keep their defaults: no right needed, no client of its own, hidden group
// tree, viewer window and standard steps.
ReportItem item(const char *menu, D dialog, const QString &title, const char *file, QList<ReportArgument> arguments,
                const char *caption)
{
    ReportItem i;
    i.menu = QString::fromLatin1(menu);
    i.dialog = dialog;
    i.dialogTitle = title;
    i.templateFile = QString::fromLatin1(file);
    i.arguments = std::move(arguments);
    i.caption = QString::fromLatin1(caption);
    return i;
}

// Takes the row by value and returns the changed copy, so these helpers can wrap one another
// around item(). The right is tested before the dialog opens.
ReportItem withRight(ReportItem i, const char *right)
{
    i.right = QString::fromLatin1(right);
    return i;
}

// The row then matches this client alone. The menu item also needs a row without a client, or
// other clients get nullptr from reportItem().
ReportItem forClient(ReportItem i, QLatin1StringView client)
{
    i.client = client;
    return i;
}

ReportItem withTree(ReportItem i)
{
    i.groupTree = reports::GroupTree::Shown;
    return i;
}

// Both ledgers: the patient of the last patient list row chosen, under the item's heading.
QList<ReportArgument> ledger(const char *heading)
{
    // Sixteen values by position. IdNum and HospNum stand at 9 and 10 and again, the other way
    // round, at 15 and 14; dropping a repeat would shift the values after it.
    return {a(V::HospitalName), a(V::HospitalAddress), lit(QString()), lit(QString::fromLatin1(heading)),
            a(V::PatientName),  a(V::PatientAddress),  a(V::AccountNumber), a(V::AccountHolder),
            a(V::IdNum),        a(V::HospNum),         a(V::AdmissionDate), a(V::DischargeDate),
            a(V::RoomID),       a(V::HospNum),         a(V::IdNum),         lit(QStringLiteral("OR"))};
}

// A row with D::None must not use From or To: no dialog runs, so they would be whatever an earlier
// command left in the session.
QList<ReportItem> rows()
{
    QList<ReportItem> r;
    r << (item("mnuEquipment", D::Range, IncomeTitle, "EquipmentPostCharge.RPT", Period, "Equipment Charges (EQ)"));
    // mnuDetailed, mnuSummary and their old-format twins pass the show-amount flag as a fourth
    // value; mnuProcedureCount and mnuYOLTIncomeReport stop at the station.
    const QList<ReportArgument> income{a(V::From), a(V::To), a(V::Station), a(V::ShowAmount)};
    const QList<ReportArgument> incomeNew{a(V::From), a(V::To), a(V::Station)};
    // Both names run the same report under the same right, and the loop keeps their rows alike.
    for (const char *menu : {"mnuDetailed", "mnuOldFormatIncomeDetailed"})
        r << (withRight(item(menu, D::Range, IncomeTitle, "Nurse_Station_Income_Detailed.RPT", income,
                                  "Income Report (Detailed)"),
                             "18"));
    for (const char *menu : {"mnuSummary", "mnuOldFormatIncomeSummary"})
        r << (withRight(item(menu, D::Range, IncomeTitle, "Nurse_Station_Income_Summary.RPT", income,
                                  "Income Report (Summary)"),
                             "21"));
    r << (withRight(item("mnuProcedureCount", D::Range, IncomeTitle, "ProcedureCountYOLT.rpt", incomeNew,
                              "Income Report (Detailed)"),
                         "18"));
    r << (withRight(item("mnuYOLTIncomeReport", D::Range, IncomeTitle, "IncomeReportYOLT.rpt", incomeNew,
                              "Income Report (Summary)"),
                         "21"));
    r << item("mnuPriceList", D::None, {}, "ListProcedures.RPT", {lit(QStringLiteral("OR"))},
              "List of Procedures and Supplies");
    r << (withTree(item("mnuMedsSummary", D::RangeCapped,
                             QStringLiteral("Enter Report Date for Post Charged Meds Summary"), "MedSummary.RPT",
                             {a(V::From), a(V::To), lit(QStringLiteral("O")), lit(QString())},
                             "Post Charged Meds Summary")));
    // The four items share template, dialog and caption; only the third value tells them apart, so
    // mnuPerDoctor passes 1 and mnuPerPatient 0.
    const std::pair<const char *, int> groupings[] = {
        {"mnuPerDate", 3}, {"mnuPerDoctor", 1}, {"mnuPerPatient", 0}, {"mnuPerProcedure", 2}};
    for (const auto &[menu, grouping] : groupings)
        r << (item(menu, D::Range, QStringLiteral("Enter report date"), "PxOperations.RPT",
                        {a(V::From), a(V::To), lit(grouping), a(V::HospitalName), a(V::HospitalAddress)},
                        "List of Patients with Operations"));
    r << item("mnuLedger", D::None, {}, "Patient_Ledger.RPT", ledger("PATIENT'S OR LEDGER"), "Patient Ledger");
    r << item("mnuPxCSSR", D::None, {}, "Patient_CSR_Ledger.RPT", ledger("PATIENT'S OR-CSSR LEDGER"), "Patient's Ledger");
    r << (item("mnuAudit", D::RangeCapped, QStringLiteral("Enter Report Date for Audit Report"),
                    "Audit_report.RPT",
                    {a(V::From), a(V::To), a(V::HospitalName), a(V::HospitalAddress),
                     lit(QStringLiteral("OPERATING ROOM AUDIT REPORT"))},
                    "Audit Report"));
    r << item("mnuCensusOrig", D::Range, CensusTitle, "MonthlyCensus.rpt",
              {a(V::HospitalAddress), a(V::HospitalName), lit(QStringLiteral("A")), a(V::From), a(V::To)},
              "Operating Room Census Report");
    // This row and the next three share a template and are told apart by the two literals:
    // mnuCensusDetailed passes "D" and "H", mnuCensusAllSummary "S" and "A".
    r << item("mnuCensusDetailed", D::Range, CensusTitle, "MonthlyCensus.rpt", census("D", "H"),
              "Operating Room Census Report (Detailed)");
    r << item("mnuCensusSummary", D::Range, CensusTitle, "MonthlyCensus.rpt", census("S", "H"),
              "Operating Room Census Report (Summary)");
    r << item("mnuCensusAllDetailed", D::Range, CensusTitle, "MonthlyCensus.rpt", census("D", "A"),
              "Operating Room Census Report (Detailed)");
    r << item("mnuCensusAllSummary", D::Range, CensusTitle, "MonthlyCensus.rpt", census("S", "A"),
              "Operating Room Census Report (Summary)");
    const QString monthlyTitle = QStringLiteral("Enter Report Date for Monthly Report");
    // For the ZOVA client this row wins over the next one, which has another template, passes only
    // the two dates and shows the group tree.
    r << forClient(item("mnuMonthly", D::RangeCapped, monthlyTitle, "Monthly_Report.RPT",
                        {a(V::HospitalName), a(V::HospitalAddress), lit(QStringLiteral("MONTHLY MICU REPORT")),
                         a(V::From), a(V::To)},
                        "Monthly Report"),
                   core::ClientCodes::ZOVA);
    r << withTree(item("mnuMonthly", D::RangeCapped, monthlyTitle, "MonthlyReport.RPT", Period, "Monthly Report"));
    r << item("mnuPhilhealth", D::RangeCapped, QStringLiteral("Enter Report Date for Philhealth LogBook"),
              "DailyAdmissionLogbook.rpt", {a(V::From), a(V::To), a(V::HospitalAddress)}, "Philhealth LogBook");
    r << item("mnuScheduleofoperations", D::RangeFuture, QStringLiteral("Enter Report Date "), "ScheduleofOperation.rpt",
              Period, "Schedule of Operations Report");
    r << item("mnuORMandatory", D::RangeCapped, QStringLiteral("Enter Report Date for OR Mandatory Report"),
              "OR_Mandatory_Report.rpt", Period, "OR Mandatory");
    r << item("mnuORReport", D::RangeCapped, QStringLiteral("Enter Report Date for OR Report"), "ORReport.rpt", Period,
              "OR Report");

    // GAVLU gets a date range and a single template; every other client gets the month dialog and
    // the two-part logbook below.
    ReportItem dailyLogbook = forClient(item("mnuORLogbook", D::Range, {}, "DailyORLogbook.rpt", Period, ""),
                                        core::ClientCodes::GAVLU);
    dailyLogbook.window = ReportWindow::Modal;
    r << dailyLogbook;
    ReportItem logbook = item("mnuORLogbook", D::Month, {}, "OR Logbook_Part1.rpt",
                              {a(V::From), a(V::To), a(V::CaseNumber), a(V::UserName)}, "");
    logbook.window = ReportWindow::Modal;
    // Part 1 takes the case number and user besides the dates. This step makes the runner print
    // Part 2 after it.
    logbook.steps = ReportSteps::Logbook;
    logbook.secondTemplate = QStringLiteral("OR Logbook_Part2.rpt");
    r << logbook;

    // The template gets the start of the period but no end date.
    r << item("mnuMonthlyORRoomCases", D::MonthPicker, {}, "MonthlySummaryORDRCases.rpt", {a(V::From), a(V::UserCode)},
              "Monthly Summary of OR Room Cases");
    // Period means the whole year here: a date picked in 2024 passes 01/01/2024 and 12/31/2024,
    // because askPeriod() rewrites the session's dates before the arguments are read.
    r << item("mnuYearlyORRoomCases", D::YearPicker, {}, "YearlyReport_OrCases.rpt", Period, "OR Cases Yearly Report");
    r << item("mnuTopCases", D::RangeCapped, QStringLiteral("Enter Report Date for Room Cases"), "OrTopRoomCases.rpt",
              Period, "Census Report");
    r << item("mnuDOH", D::RangeCapped, QStringLiteral("Enter Report Date for DOH LogBook OR/DR Cases Report"),
              "OR_Mandatory_Report.rpt", Period, "DOH LogBook OR/DR Cases");

    ReportItem statistical = item("mnuStat", D::Month, QStringLiteral("Enter Report Date for Statistical Report"),
                                  "Census_SummaryByProcedure.rpt",
                                  {a(V::HospitalName), a(V::HospitalAddress), a(V::From), a(V::To)},
                                  "Operating Room Statistical Report");
    // Without this step the template would load without prepareMonthlyReport() having run for the
    // chosen period.
    statistical.steps = ReportSteps::Statistical;
    r << statistical;

    // No dialog runs; the day is read from the server when the command runs.
    r << item("mnuAdmCensus", D::None, {}, "CensusByStation_GXE.RPT", {a(V::ServerDay), lit(QString())}, "Census Report");
    r << item("mnuCash", D::None, {}, "CashBasisAllPatients.RPT", {}, "Cash Basis Report");
    r << item("mnuTimeNMotion", D::Range, QStringLiteral("Enter Report Date for Time and Motion"), "TimeNMotion.RPT",
              Period, "Time and Motion");
    r << (item("mnuYearlyIncome", D::YearPicker, {}, "ORDRYearlyIncomeReport.rpt", Period,
                    "OR-DR Yearly Income Report"));
    r << (item("mnuAMPickUp", D::Range, {}, "ListAMPickUps.rpt",
                    {a(V::Station), a(V::From), a(V::To), a(V::UserName)}, "List of Laboratory AM Pick-up Requests"));
    r << item("mnuProcCatRep", D::Range, IncomeTitle, "ByCategoryReport.rpt", Period, "Procedure By Category Report");
    return r;
}

} // namespace

const QList<ReportItem> &reportCatalogue()
{
    // Built on the first call and not changed afterwards, so the pointers reportItem() returns
    // stay valid until the program ends. Callers do not own them.
    static const QList<ReportItem> catalogue = rows();
    return catalogue;
}

// A client's own row returns at once, while a general row is only remembered, so the two may stand
// in either order. For mnuORLogbook the GAVLU code, even with spaces around it, gets the daily
// logbook and another code the two-part one. Among several general rows for one item the last
// would win.
const ReportItem *reportItem(const QString &menu, const QString &clientCode)
{
    const ReportItem *anyClient = nullptr;
    for (const ReportItem &i : reportCatalogue()) {
        if (i.menu != menu)
            continue;
        if (i.client.isEmpty())
            anyClient = &i;
        else if (i.client == clientCode.trimmed())
            return &i;
    }
    return anyClient;
}

// The rows above use the rights 18 and 21. Another right gets the general text, so "25" ends in
// "access right 25."
QString reportRightRefusal(const QString &right)
{
    if (right == QLatin1String("18"))
        return QStringLiteral("Sorry, you don't have access right to view Detailed Income Report.");
    if (right == QLatin1String("21"))
        return QStringLiteral("Sorry, you don't have access right to view Summary Income Report.");
    return QStringLiteral("Sorry, you don't have access right ") + right + QLatin1Char('.');
}

} // namespace shell

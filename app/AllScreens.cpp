/*
 * Gathers the modules' separate registration functions into one call, so that whoever needs the
 * screens by name has a single function to run. A module takes part through its include above and
 * its line in the function; leaving the line out still compiles, and the gap shows only when one
 * of its screens is opened by name.
 */
#include "AllScreens.h"

#include "AssessmentsScreens.h"
#include "CaseRateScreens.h"
#include "ChargesScreens.h"
#include "ChartScreens.h"
#include "CoreScreens.h"
#include "DischargeScreens.h"
#include "ExamPickersScreens.h"
#include "NursingDocumentsScreens.h"
#include "OperativeRecordScreens.h"
#include "OrdersScreens.h"
#include "ResultsScreens.h"
#include "ReceivablesScreens.h"
#include "SchedulingScreens.h"
#include "ShellScreens.h"
#include "SurgicalMemoScreens.h"
#include "WardRequestsScreens.h"

namespace app {

void registerAllScreens()
{
    // Nothing is caught here: an exception from one module goes to the caller and leaves the
    // modules after it unregistered.
    core::registerCoreScreens();
    shell::registerShellScreens();
    chart::registerChartScreens();
    scheduling::registerSchedulingScreens();
    operative_record::registerOperativeRecordScreens();
    surgical_memo::registerSurgicalMemoScreens();
    charges::registerChargesScreens();
    receivables::registerReceivablesScreens();
    assessments::registerAssessmentsScreens();
    orders::registerOrdersScreens();
    exam_pickers::registerExamPickersScreens();
    results::registerResultsScreens();
    nursing_documents::registerNursingDocumentsScreens();
    discharge::registerDischargeScreens();
    case_rate::registerCaseRateScreens();
    ward_requests::registerWardRequestScreens();
}

} // namespace app

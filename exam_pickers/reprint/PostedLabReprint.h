#pragma once

#include "ReportEngine.h"

#include <QString>

class QWidget;

namespace components {
class clsPatientSearch;
}

namespace exam_pickers {

// The chart's admission as its header shows it, handed to the posted-exams reprints by value.
struct ChartHeader
{
    QString IdNum;
    QString HospNum;
    QString PatientName;
    QString Age;
    QString Sex;
    QString Room;
    QString AttendingDoctor;
};

// Rebuilds the signed-in user's request-form rows from the laboratory exams posted under `chargeSlip`
// and prints `report` to `output`. False, with nothing written or printed, when the slip has none. A
// failure throws; the user's earlier rows then stand as they were.
bool reprintPostedExams(components::clsPatientSearch &search, const ChartHeader &chart, const QString &chargeSlip,
                        const QString &report, reports::Output output);

} // namespace exam_pickers

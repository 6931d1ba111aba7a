#pragma once

#include "ReportEngine.h"

#include <QString>
#include <QVariantList>
#include <optional>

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
// and gives the report's values; nullopt, with nothing written, when the slip has none. A failure throws;
// the user's earlier rows then stand as they were.
std::optional<QVariantList> rebuildPostedForm(components::clsPatientSearch &search, const ChartHeader &chart,
                                              const QString &chargeSlip);
// Prints the rebuilt form `report` with those values to `output`, titled "REPRINT LABORATORY REQUEST FORM".
void printPostedForm(const QVariantList &values, const QString &report, reports::Output output);

} // namespace exam_pickers

#pragma once

#include <QString>

class QProgressBar;
class QTextEdit;

namespace db {
class Connection;
}
namespace components {
class clsConfinementResults;
class clsPatientSearch;
} // namespace components

namespace chart {

// One row of the confinement list, as its cells hold it.
struct ConfinementRow
{
    QString idNum;
    QString admitted;
    QString discharged;
};

// What the document is built from besides its confinement.
struct ClinicalSummarySources
{
    components::clsPatientSearch &search;
    components::clsConfinementResults &results;
    db::Connection &connection;
    QString hospitalName;
    QString hospitalAddress;
    // The chart's own admission, to which the patient search is returned afterwards.
    QString chartIdNum;
    QString chartHospNum;
    QProgressBar *meter = nullptr;
};

// Writes the clinical summary of `row` into `box`: the centred heading, the patient's identification and
// the confinement's dates, doctors and diagnoses (when the patient search can open the confinement),
// then its medicines and x-ray, ultrasound and CT-scan examinations. The patient search holds the
// chart's admission again afterwards, also when a read fails (which is passed on).
void BuildClinicalSummary(QTextEdit &box, const ConfinementRow &row, const ClinicalSummarySources &sources);

// The blanks that centre a heading line of this many characters: 40 less half of it, a half rounded
// to the even number; never fewer than none.
int centringBlanks(int length);

} // namespace chart

#pragma once

#include <QString>
#include <QVariantList>

namespace results {

// The chart header's values that the tabular laboratory report prints.
struct LabTabularHeader
{
    QString HospNo;
    QString PName;
    QString Sex;
    QString Age;
    QString Doctor;
    QString BloodType;
};

QString labTabularReport();

// Opens the tabular laboratory report with the header's nine values and fills its two historical
// sub-reports with `historical` (hospital number, period from and to, and an examination code; without
// a code, or with an empty one, every examination). Without `historical` the sub-reports cover every
// result of the patient. Errors reach the caller.
void loadLabTabularReport(const LabTabularHeader &header, const QVariantList &historical = {});

} // namespace results

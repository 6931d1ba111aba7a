/*
 * Loads the tabular laboratory report and, given a selection, its two historical sub-reports,
 * leaving the showing to the caller.
 */
#include "LabTabularPrint.h"

#include "ReportEngine.h"

namespace results {

QString labTabularReport()
{
    return QStringLiteral("\\Reports\\LabResultPrinting-Tabular.RPT");
}

void loadLabTabularReport(const LabTabularHeader &header, const QVariantList &historical)
{
    // The three empty strings fill positions six to eight, keeping the blood type ninth.
    reports::LoadReport(labTabularReport(), {header.HospNo, header.PName, header.Sex, header.Age, header.Doctor, QString(),
                                             QString(), QString(), header.BloodType});
    if (historical.isEmpty())
        return;
    for (const char *name : {"Historical1.rpt", "Historical2.rpt"})
        reports::LoadSubreport(QString::fromLatin1(name), historical);
}

} // namespace results

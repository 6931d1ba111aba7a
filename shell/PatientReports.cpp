/*
 * Loads a patient report before showing it, since ShowReport is given no template and depends on
 * the earlier load.
 */
#include "PatientReports.h"

namespace shell {

void showPatientReport(const QString &templatePath, const QVariantList &values, const QString &caption,
                       reports::GroupTree groupTree)
{
    reports::LoadReport(templatePath, values);
    reports::ShowReport(groupTree, caption, reports::Output::Viewer);
}

} // namespace shell

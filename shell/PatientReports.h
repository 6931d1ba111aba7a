#pragma once

#include "ReportEngine.h"

#include <QString>
#include <QVariantList>

namespace shell {

// Opens a report of the Inquiry menu with its values and shows it in a new report viewer, printing
// and export allowed.
void showPatientReport(const QString &templatePath, const QVariantList &values, const QString &caption,
                       reports::GroupTree groupTree);

} // namespace shell

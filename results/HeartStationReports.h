#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

namespace results {

// Whence a heart-station report is opened: View on a result of its own, or an examination of a package.
enum class HeartPath { Single, Package };

// What the heart station's reports take besides the request number: the chart's patient and the
// doctors of the row clicked last.
struct HeartReportPatient
{
    QString hospitalAddress;
    QString patientName;
    QString patientAddress;
    QString age;
    QString sex;
    QString room;
    QString attendingDoctor;
    QString cardiologist;
};

// One report to open: the file, the viewer's caption, its values by position, and whether its print
// and export are off.
struct HeartReportOpening
{
    QString file;
    QString caption;
    QVariantList values;
    bool printExportDisabled = false;
};

// The reports the chart opens for a form-type letter (compared exactly), in the order they open; none
// for a letter outside its table. `otherRenalReader` is true for client TRAW when the row's reader is
// not "D11"; `disablePrint` is the DisablePrintAllResults setting, which a package's reports ignore.
QList<HeartReportOpening> heartStationReports(const QString &formType, const QString &requestNumber, HeartPath path,
                                              const HeartReportPatient &patient, bool otherRenalReader,
                                              bool disablePrint);

} // namespace results

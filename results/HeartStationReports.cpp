/*
 * Turns a heart-station form letter into the reports to open, each with its caption, positional
 * values and print switch. The constant table gives every known letter one or two files and the
 * kind of values they take. heartStationReports finds the letter's row, and valuesOf builds the
 * value list for that kind. Nothing is opened or looked up here, so the result depends on the
 * arguments alone.
 */
#include "HeartStationReports.h"

namespace results {

namespace {

enum class Values { Request, Echo, Hemodynamic };
// BySetting lets the print setting turn off print and export on the single path; Always keeps them
// on whatever the setting says.
enum class Print { BySetting, Always };

struct FormReports
{
    char formType;
    // A row naming one file leaves the second entry null, which ends the loop over the files.
    const char *files[2];
    const char *captions[2];
    Values values = Values::Request;
    Print print = Print::BySetting;
};

const FormReports forms[] = {
    {'A', {"\\Reports\\Exam_2DEcho_Adult.rpt"}, {"Echocardiographic Report"}, Values::Echo},
    {'B', {"\\Reports\\AbdominalAorta2.rpt"}, {"Abdominal Aorta Examination"}},
    {'C', {"\\Reports\\Carotid.rpt", "\\Reports\\Carotid2.rpt"}, {"Carotid Examination", "Carotid Examination"}},
    {'D', {"\\Reports\\ArterialLower.rpt", "\\Reports\\ArterialLower2.rpt"}, {"Arterial Lower Evaluation", "Arterial Duplex Scan"}},
    {'E', {"\\Reports\\ArterialUpper.rpt", "\\Reports\\ArterialUpper2.rpt"}, {"Arterial Evaluation", "Arterial Duplex Scan"}},
    {'F', {"\\Reports\\Carotid.rpt", "\\Reports\\Carotid2.rpt"}, {"Carotid Examination", "Carotid Examination"}},
    {'G', {"\\Reports\\RenalArtery.rpt"}, {"Renal Artery Duplex Scan"}},
    {'H', {"\\Reports\\Transcranial.rpt"}, {"Transcranial Ultrasonography"}},
    {'I', {"\\Reports\\ResultECG.rpt"}, {"ECG Examination"}},
    {'J', {"\\Reports\\Exam_Hemodynamic.rpt"}, {"Hemodynamic Cardiovascular Laboratory"}, Values::Hemodynamic},
    {'K', {"\\Reports\\VenousUpper.rpt"}, {"Venous Upper Examination"}},
    {'L', {"\\Reports\\VenousLower.rpt"}, {"VenousLower"}, Values::Request, Print::Always},
    {'M', {"\\Reports\\Transcranial.rpt"}, {"Transcranial Ultrasonography"}},
};

// Values go to the report by position, so the empty strings keep later values in their places.
QVariantList valuesOf(Values kind, HeartPath path, const QString &request, const HeartReportPatient &p)
{
    switch (kind) {
    case Values::Request:
        return {request};
    case Values::Hemodynamic:
        return {request, p.patientName, p.attendingDoctor, p.cardiologist};
    case Values::Echo:
        // The same echo form takes fifteen values when opened singly and eleven from a package, in
        // different orders; the request number appears twice in both.
        if (path == HeartPath::Single)
            return {p.hospitalAddress, request, p.patientName, p.patientAddress, p.age, p.sex, p.attendingDoctor,
                    QString(), QString(), QString(), QString(), p.room, QString(), QString(), request};
        return {request, p.patientName, p.patientAddress, p.age, p.sex, p.room, p.attendingDoctor, QString(), QString(),
                p.cardiologist, request};
    }
    return {};
}

} // namespace

QList<HeartReportOpening> heartStationReports(const QString &formType, const QString &requestNumber, HeartPath path,
                                              const HeartReportPatient &patient, bool otherRenalReader,
                                              bool disablePrint)
{
    QList<HeartReportOpening> out;
    // Keeps at(0) off an empty text and stops a longer one such as "AB" from matching on its first
    // letter.
    if (formType.size() != 1)
        return out;
    for (const FormReports &f : forms) {
        if (formType.at(0) != QLatin1Char(f.formType))
            continue;
        // With the setting on, a single 'B' opens with print off, while 'L' or a package's 'B'
        // keeps it.
        const bool disabled = path == HeartPath::Single && f.print == Print::BySetting && disablePrint;
        for (int k = 0; k < 2 && f.files[k]; ++k) {
            QString file = QString::fromLatin1(f.files[k]);
            // Only the file is swapped; caption and values stay those of the 'G' row.
            if (f.formType == 'G' && path == HeartPath::Single && otherRenalReader)
                file = QStringLiteral("\\Reports\\RenalArtery1.rpt");
            out.append({file, QString::fromLatin1(f.captions[k]), valuesOf(f.values, path, requestNumber, patient), disabled});
        }
    }
    return out;
}

} // namespace results

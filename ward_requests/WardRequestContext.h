#pragma once

#include "ScreenRegistry.h"

#include <QString>
#include <array>

namespace ward_requests {

// The admission that a ward request screen works on, taken by value from the chart when it opens the
// screen: the chart header's texts as shown (by the names of its boxes), the in/out type and the patient
// list's patient type.
struct WardRequestContext
{
    static const std::array<const char *, 12> &headerNames();

    std::array<QString, 12> header;
    // "I" in-patient, "O" out-patient or emergency registration.
    QString InOut;
    // The patient list's type when it opened the chart: 0 in-patients, 1 out-patients, 2 emergency patients.
    int PatientType = 0;

    QString headerText(const char *box) const;
    QString idNum() const { return headerText("txtId"); }
    QString hospNum() const { return headerText("txtPno"); }
    QString patientName() const { return headerText("txtPatient"); }

    // The properties fromProperties takes back: the header texts and the in/out and patient types.
    core::ScreenProperties properties() const;

    // Throws std::invalid_argument for a property that is not one of the names above, so a misspelt
    // opener shows at once.
    static WardRequestContext fromProperties(const core::ScreenProperties &properties);
};

} // namespace ward_requests

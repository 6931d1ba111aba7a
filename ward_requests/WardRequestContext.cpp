/*
 * Carries an admission between the opener's named properties and the fixed header array of a
 * request screen. The name table is the key to that array: reading by box name, writing the
 * properties and taking them back all go through it.
 */
#include "WardRequestContext.h"

#include "HeaderTexts.h"

#include <stdexcept>

namespace ward_requests {

const std::array<const char *, 12> &WardRequestContext::headerNames()
{
    // A name's position here is its index in `header`, so both must keep the same order and
    // length.
    static const std::array<const char *, 12> names{
        "txtId",        "txtPno",     "txtPatient", "txtAge",          "txtSex",    "txtRoom",
        "txtPxAccount", "txtDoctor1", "txtDoctor2", "txtDateAdmitted", "txtStatus", "txtADMDiagnosis",
    };
    return names;
}

QString WardRequestContext::headerText(const char *box) const
{
    return charges::headerTextOf(headerNames(), header, box);
}

core::ScreenProperties WardRequestContext::properties() const
{
    core::ScreenProperties out{{QStringLiteral("InOut"), InOut}, {QStringLiteral("PatientType"), PatientType}};
    for (std::size_t i = 0; i < headerNames().size(); ++i)
        out.insert(QLatin1String(headerNames()[i]), header[i]);
    return out;
}

WardRequestContext WardRequestContext::fromProperties(const core::ScreenProperties &properties)
{
    // A property that is not passed leaves its default: empty text, or patient type 0.
    WardRequestContext context;
    for (auto it = properties.constBegin(); it != properties.constEnd(); ++it) {
        if (it.key() == QLatin1String("InOut")) {
            context.InOut = it.value().toString();
            continue;
        }
        if (it.key() == QLatin1String("PatientType")) {
            context.PatientType = it.value().toInt();
            continue;
        }
        // The two types are handled above because they have no place in the header table.
        if (!charges::takeHeaderText(headerNames(), context.header, it.key(), it.value()))
            throw std::invalid_argument("A ward request screen takes no property " + it.key().toStdString() + ".");
    }
    return context;
}

} // namespace ward_requests

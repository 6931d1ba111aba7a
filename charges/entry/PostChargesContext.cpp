/*
 * Turns the loose property set that opens a screen into one typed context. Each property ends in
 * one place: the department list, a patient field reached through a table of member addresses, or
 * a header text filed by the name of its box. Storing and reading a header text go through the
 * same table of box names, so its order and the header array belong together.
 */
#include "PostChargesContext.h"

#include "HeaderTexts.h"

#include <stdexcept>

namespace charges {

const std::array<const char *, 16> &PostChargesContext::headerNames()
{
    static const std::array<const char *, 16> names{
        "txtPatient", "txtDoctor1", "txtDoctor2",        "txtDoctor3", "txtId",  "txtPno",
        "txtDateAdmitted", "txtDateDischarged", "txtDob", "txtRoom",    "txtAge", "txtSex",
        "txtBloodType", "txtStatus", "txtAdiet",          "txtDiagnosis",
    };
    return names;
}

QString PostChargesContext::headerText(const char *box) const
{
    return headerTextOf(headerNames(), header, box);
}

PostChargesContext PostChargesContext::fromProperties(const core::ScreenProperties &properties)
{
    PostChargesContext context;
    // The pointers aim into the local context, so the table is built afresh at each call and must
    // not outlive it.
    const QHash<QString, QString *> patient{
        {QStringLiteral("lblPhilhealth1"), &context.philhealth},
        {QStringLiteral("IdNum"), &context.IdNum},
        {QStringLiteral("HospNum"), &context.HospNum},
        {QStringLiteral("InOut"), &context.InOut},
        {QStringLiteral("Membership"), &context.Membership},
        {QStringLiteral("AccountHolder"), &context.AccountHolder},
        {QStringLiteral("ADMType"), &context.ADMType},
        {QStringLiteral("RoomClassID"), &context.RoomClassID},
        {QStringLiteral("PatientClassLabel"), &context.PatientClassLabel},
        {QStringLiteral("lblDeptCode"), &context.deptCode},
        {QStringLiteral("Caption"), &context.caption},
        {QStringLiteral("PName"), &context.patientName},
    };
    for (auto it = properties.constBegin(); it != properties.constEnd(); ++it) {
        if (it.key() == QLatin1String("lvwDepartments")) {
            context.departments = it.value().toList();
            // Set for an empty list too, which keeps "no departments" apart from "not passed".
            context.departmentsGiven = true;
            continue;
        }
        // value() gives a null pointer for a key outside the table, and the property then falls
        // through to the header boxes.
        if (QString *field = patient.value(it.key())) {
            *field = it.value().toString();
            continue;
        }
        if (!takeHeaderText(headerNames(), context.header, it.key(), it.value()))
            throw std::invalid_argument("A charge screen takes no property " + it.key().toStdString() + ".");
    }
    return context;
}

} // namespace charges

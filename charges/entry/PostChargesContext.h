#pragma once

#include "ScreenRegistry.h"

#include <QString>
#include <QVariantList>
#include <array>

namespace charges {

// The admission that the Post Charges screen posts to, taken by value from the chart when it opens the
// screen: the chart header's sixteen texts (by the names of its boxes), its membership label and the
// current patient's fields that the charge rules read.
struct PostChargesContext
{
    static const std::array<const char *, 16> &headerNames();

    std::array<QString, 16> header;
    // The chart's lblPhilhealth(1) caption as it shows it.
    QString philhealth;
    QString IdNum;
    QString HospNum;
    QString InOut;
    QString Membership;
    QString AccountHolder;
    QString ADMType;
    QString RoomClassID;
    QString PatientClassLabel;
    // What the chart fills beside the header: the departments it may charge (each a code and a name), the
    // charging station's code, the caption and the patient's name.
    QVariantList departments;
    bool departmentsGiven = false;
    QString deptCode;
    QString caption;
    QString patientName;

    QString headerText(const char *box) const;
    // Throws std::invalid_argument for a property that is not one of the names above ("lblPhilhealth1"
    // for the label), so a misspelt opener shows at once.
    static PostChargesContext fromProperties(const core::ScreenProperties &properties);
};

} // namespace charges

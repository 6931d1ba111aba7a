#pragma once

#include <QString>
#include <QVariantList>

class QWidget;

namespace charges {

class ChargeEntryScreen;
class frmCharge;

// The slip of the save just made: the package slip's print lines when packages print apart, then,
// with printing on, the template by client and paper in a "Print ChargeSlip" viewer. A template that
// cannot be opened throws to the caller; the charges stand.
void PrintChargeSlip(frmCharge &form);

// What the templates are given, position by position.
struct ChargeSlipHeader
{
    QString SlipNumber;
    QString Patient, HospNum, Age, Sex, Room, IdNum, Doctor1;
    QString Membership, AccountHolder, ADMType, PatientClassLabel;
    QString Date;
    QString RequestingDoctorName;
    QString UserID, UserName;
    QString OldHospNum;
    QString Copy = QStringLiteral("ORIGINAL COPY");
};
// The patient's part of the header, from the screen's copy of the chart.
ChargeSlipHeader patientSlipHeader(const frmCharge &form);
// The patient's names, numbers, age, sex, room and admitting doctor as the screen's header shows them.
ChargeSlipHeader headerSlipFields(const ChargeEntryScreen &screen);
// The client's template with its parameters: ZOVA's discount slip, else the preprinted form or blank
// paper (asked with the question unless the station has no preprinted forms).
void LoadChargeSlipTemplate(QWidget *parent, const ChargeSlipHeader &h, const QString &paperQuestion);
QVariantList chargeSlipParameters(const ChargeSlipHeader &h);
// A listed posting time as a slip prints it ("MM/dd/yyyy hh:mm:ss AM"); a text that is no time stays.
QString slipDateText(const QString &listed);
QVariantList discountSlipParameters(const ChargeSlipHeader &h);

} // namespace charges

#pragma once

#include <QString>

namespace core {

// The nursing-settings row of STATION..tbNursing_Settings, fields named as its columns; every load
// clears them first.
struct NursingSettingsRecord
{
    bool ORNoPreprinted = false;
    bool ValidateUnusedMedClearance = false;
    bool isRequireAdmittingDiagnosis = false;
    bool AllowAfterTimeRate = false;
    // Four digits: the hour, then the minutes.
    QString ORAfterTime;
    qint16 ORAfterTimeRate = 0;
    bool AutoORMarkUp = false;
    qint16 AfterTimeStatHours = 0;
    qint16 SecProcPercentDiscount = 0;
    bool ORProceduresAllSection = false;
    bool ShowPrecautions = false;
    bool ORCategoryAuto = false;
    bool NoRequestingAfterFinalNotice = false;
    bool PrintPHCSRequest = false;
    bool AppendDrugDescCharge = false;
    qint16 AssessmentMaxItems = 0;
    bool ORHidePatientClass = false;
    bool EditVSByAuthor = false;
    bool AllowEditDeleteVitalSigns = false;
};

} // namespace core

/*
 * Defines the station's settings once, as a macro list, and generates from it both the private
 * members with their defaults and the public readers. The list takes two macros as arguments, one
 * for plain switches and one for settings with their own type, rule and default; each use defines
 * its pair, expands the list and undefines the pair again. The table that connects database keys
 * to members is expanded from the same list, so one new line in it adds member, reader and key
 * together. Until LoadParameters has run, the readers give the defaults.
 */
#pragma once

#include <QList>
#include <QString>

namespace db {
// A declaration is enough here because apply takes the row by reference; the full type is needed
// where its columns are read.
class ResultSet;
}

// The station's key/value settings of STATION..tbNurseSetup, one row per setting, as the class's
// readers in their order. Each row names its reader, the key that feeds it (matched exactly and
// case-sensitively), the reader's type, the rule by which a row's value is applied, the default that
// every load starts from, and whether a load resets it (Keep: the value of the previous load stays).
//   SWITCH(reader, key) is the common case: a Boolean that "1" turns on, False by default.
//   SETTING(reader, key, type, rule, default, Reset|Keep)
// The key ORUnderMaintenance feeds two readers; ORAllowZeroOnHand feeds HospitalInfo.AllowZeroOnHand.
#define SURGIVANT_SETTINGS(SWITCH, SETTING) \
    SWITCH(LinkScheduleToScheduling, "ORLinkToScheduling") \
    SWITCH(RequireAntibioticGiven, "ORRequireAntibioticGiven") \
    SWITCH(RequireCategoryOfProcedure, "ORRequireCategoryOfProcedure") \
    SWITCH(RequireOperativeDiagnosis, "ORRequireOperativeDiagnosis") \
    SETTING(RevenueForRequestingDoctor, "ORRevenueForRequestingDoctor", QString, Text, QString(), Reset) \
    SWITCH(AllowExcludePackageItems, "NurseAllowExcludePackageItems") \
    SETTING(ClientRUVtext, "ORClientRUVtext", QString, Text, QString(), Reset) \
    SWITCH(ShowSCNurseinSchedule, "ORShowSCNurseinSchedule") \
    SWITCH(AllowInternationalRate, "ORAllowInternationalRate") \
    SWITCH(AllowLateSchedule, "ORAllowLateSchedule") \
    SWITCH(ShowSpecimen, "ORShowSpecimen") \
    SETTING(RoomForEndo, "ORRoomForEndo", QString, Text, QString(), Reset) \
    SWITCH(AllowEndoScheduling, "ORAllowEndoScheduling") \
    SWITCH(AllowThirtyMinInterval, "ORAllowThirtyMinInterval") \
    SWITCH(ShowStocksMonitoring, "ORShowStocksMonitoring") \
    SWITCH(DontAllowDischargedClinicalOperation, "ORDontAllowDischargedClinicalOperation") \
    SWITCH(ShowORTechWarning, "ORShowOrtechWarning") \
    SETTING(UseBFileFixRate, "ORUseBfileFixRate", QString, TrueTextAt1, QStringLiteral("False"), Reset) \
    SETTING(BirCSlipFormat, "BirCSlipFormat", QString, Text, QString(), Reset) \
    SWITCH(FifteenCSlipFormat, "FifteenCSlipFormat") \
    SWITCH(ShowOperationDone, "ORShowOperationDone") \
    SWITCH(ShowSignature, "ORShowSignature") \
    SETTING(NewCSlipFormat, "CSlipFormat", QString, Text, QString(), Reset) \
    SETTING(SystolicMax, "SystolicMax", qint16, Integer16, 300, Reset) \
    SETTING(DiastolicMin, "DiastolicMin", qint16, Integer16, 50, Reset) \
    SETTING(RequireAnestSchedule, "ORRequireAnestSchedule", bool, OffAt0, true, Reset) \
    SWITCH(ValidateCF4ORTech, "ORValidateCF4ORTech") \
    SETTING(InstrumentFeeRevID, "ORInstrumentRevID", QString, Text, QString(), Reset) \
    SETTING(InstrumentHandlingFee, "ORInstrumentHandlingFeeRate", double, Number, 0.0, Reset) \
    SETTING(RequireCF4Start, "CF4RequireStart", QString, Text, QString(), Reset) \
    SWITCH(NoPNFByPass, "NoPNFByPass") \
    SWITCH(CheckPNF, "CheckPNF") \
    SETTING(TestServer, "TestServerIP", QString, Text, QString(), Reset) \
    SETTING(LiveServer, "LiveServerIP", QString, Text, QString(), Reset) \
    SWITCH(HideServerIP, "HideServerIP") \
    SETTING(AllowZeroOnHandRequesting, "ORAllowZeroOnHand_Requesting", bool, OnAt1OffAt0, false, Keep) \
    SWITCH(SaveZeroAmtSubItem, "ORSaveZeroAmtSubitem") \
    SWITCH(ShowCF4, "ORShowCF4") \
    SWITCH(NursePrintCF4, "ORPrintCF4") \
    SWITCH(ShowCSFTemplate, "ORShowCSFTemplate") \
    SWITCH(NursePrintCSF, "ORPrintCSF") \
    SWITCH(DisableSendNotice, "ORDisableSendNotice") \
    SWITCH(HBPSDoctorAccess, "ORHBPSDoctorAccess") \
    SWITCH(HBPSSearchRVS, "HBPSSearchRVS") \
    SWITCH(HideBillingCheckList, "HideBillingCheckList") \
    SWITCH(DcrOrderValidateCF4, "DcrOrderValidateCF4") \
    SWITCH(DontRequireICDOnECU, "DontRequireICDOnECU") \
    SWITCH(RetainDataRevokeDischarge, "RetainDataRevokeDischarge") \
    SWITCH(Has3rd4thDxFields, "NurseHas3rd4thDxFields") \
    SWITCH(HBPSMoreThan5Dr, "NurseHBPSMoreThan5Dr") \
    SWITCH(ShowDoctorRoles, "NurseShowDoctorRoles") \
    SWITCH(HideCaseRateOptions, "HideCaseRateOptions") \
    SWITCH(DisableAutoUCaseHBPS, "DisableAutoUCaseHBPS") \
    SWITCH(CaseRateMode, "CaseRateMode") \
    SWITCH(UseICDGrid, "UseICDGrid") \
    SWITCH(UseFeeGrids, "UseFeeGrids") \
    SWITCH(SeveralCaseRateDoctors, "SeveralCaseRateDoctors") \
    SWITCH(AutoOrderTime, "AutoOrderTime") \
    SWITCH(RequireFinalDiagnosis, "RequireFinalDiagnosis") \
    SWITCH(RequireProfessionalFees, "RequireProfessionalFees") \
    SWITCH(RequireFirstCaseRate, "RequireFirstCaseRate") \
    SETTING(RequirementWaiverCode, "RequirementWaiverCode", QString, Text, QString(), Reset) \
    SWITCH(EnforceOneDayStay, "EnforceOneDayStay") \
    SWITCH(ShowSaveButton, "ShowSaveButton") \
    SWITCH(HistoricalUseLabFormat, "HistoricalUseLabFormat") \
    SWITCH(LabTabularSelection, "LabTabularSelection") \
    SWITCH(OutInPHICSameChecking, "OutInPHICSameChecking") \
    SWITCH(NoOPDLab, "ORNoOPDLab") \
    SWITCH(DontRequireAnesthesia, "ORDontRequireAnesthesia") \
    SWITCH(DontRequireCirc, "ORDontRequireCirc") \
    SWITCH(DontRequireScrub, "ORDontRequireScrub") \
    SWITCH(DontRequireAnes, "ORDontRequireAnes") \
    SWITCH(HideMediumCategory, "ORHideMediumCategory") \
    SWITCH(UseBuildFixRate, "ORUseBuildFixRate") \
    SWITCH(DisableDcrOrder, "ORDisableDcrOrder") \
    SWITCH(RequireChartCategory, "ORRequireChartCategory") \
    SWITCH(EnableOneTimeResultPrint, "OROneTimeResultPrint") \
    SWITCH(EnableLabPrintTagging, "OREnableLabPrintTagging") \
    SWITCH(DisableLabPrintResult, "ORDisableLabPrintResult") \
    SWITCH(DisablePrintAllResults, "ORDisablePrintAllResults") \
    SWITCH(UseBuildPrecaution, "UseBuildPrecaution") \
    SWITCH(EnableNewPrecaution, "OREnableNewPrecaution") \
    SWITCH(AllowDecimalQty, "ORDecimalQty") \
    SWITCH(AllowPathologyIfCash, "NurseAllowPathologyIfCash") \
    SWITCH(DontPrintToInclude, "DontPrintToInclude") \
    SWITCH(ShowLBAbnormal, "ORShowLBAbnormal") \
    SWITCH(HideCSPHRequestAmt, "NurseHideCSPHRequestAmt") \
    SETTING(ModuleMaintenanceMsg, "ORUnderMaintenance", QString, DescriptionAt1, QStringLiteral("Sorry, Surgivant is under maintenance."), Reset) \
    SETTING(ModuleUnderMaintenance, "ORUnderMaintenance", bool, OnAt1, false, Reset) \
    SWITCH(NoDefaultRequestingDR, "ORNoDefaultRequestingDR") \
    SETTING(NurseNotifyRevokedNote, "NurseNotifyRevokedNote", QString, DescriptionAt1, QString(), Reset) \
    SWITCH(NotifyRevokedRequests, "ORNotifyRevokedRequests") \
    SETTING(EnableAMPickUPNonLB, "EnableAMPickUPNonLB", bool, OnIfNotEmpty, false, Reset) \
    SETTING(CheckZPDFirstPackage, "NurseCheckZPDFirstPackage", bool, OnIfNotEmpty, false, Reset) \
    SETTING(ComputeTotalPostCharges, "ORComputeTotalPostCharges", bool, OnIfNotEmpty, false, Reset) \
    SETTING(ComputePackageGross, "ComputePackageGross", bool, OnIfNotEmpty, false, Reset) \
    SETTING(CVORMainRev, "CVORMainRevID", QString, Text, QString(), Reset) \
    SETTING(CVORQAVSupplies, "CVORQAVSupplies", QString, Text, QString(), Reset) \
    SETTING(CVORQAVConsignedSupplies, "CVORQAVConsignedSupplies", QString, Text, QString(), Reset) \
    SETTING(CVORQAVEquipment, "CVORQAVEquipments", QString, Text, QString(), Reset) \
    SETTING(CVORQAVMisc, "CVORQAVMisc", QString, Text, QString(), Reset) \
    SETTING(CVORHospSupplies, "CVORHospSupplies", QString, Text, QString(), Reset) \
    SETTING(CVORHospMeds, "CVORHospMeds", QString, Text, QString(), Reset) \
    SETTING(CVORHospEquipments, "CVORHospEquipments", QString, Text, QString(), Reset) \
    SETTING(CVORHospMisc, "CVORHospMisc", QString, Text, QString(), Reset) \
    SWITCH(EditORAmount, "EditORAmount") \
    SWITCH(LogbookOnePage, "ORLogbookOnePage") \
    SWITCH(NoDefaultDosage, "ORNoDefaultDosage") \
    SWITCH(EnableCVORTag, "EnableCVORTag") \
    SWITCH(EnableWCResult, "EnableWCResult") \
    SWITCH(DontAllowINCPackage, "ORDontAllowINCPackage") \
    SWITCH(ShowCompleteInc, "ORShowCompleteInc") \
    SWITCH(ShowAnesthesiaDone, "ORShowAnesthesiaDone") \
    SWITCH(UseNewORMarkUp, "UseNewORMarkUp") \
    SWITCH(RateIforER, "ORRateIforER") \
    SWITCH(ORHMORateByRoomClass, "ORHMORateByRoomClass") \
    SWITCH(EnableORHMORate, "EnableORHMORate") \
    SWITCH(ClinAssessRequireDx, "ClinAssessRequireDx") \
    SWITCH(NotifyZeroAmount, "NotifyZeroAmount") \
    SWITCH(HidePackageItemPrice, "HidePackageItemPrice") \
    SWITCH(OnlyShowPackageCSlip, "OnlyShowPackageCSlip") \
    SWITCH(DontMixPackages, "DontMixPackages") \
    SWITCH(NoDirectReturnSupplies, "NoDirectReturnSupplies") \
    SWITCH(SupplyRateBasePType, "ORSupplyRateBasePType") \
    SWITCH(NoPackageRevoke, "NoPackageRevoke") \
    SWITCH(NoPackageItemExclude, "NoPackageItemExclude") \
    SWITCH(ORRevenueSupervisorCancel, "ORRevenueSupervisorCancel") \
    SWITCH(SearchAffiliatedOnly, "SearchAffiliatedOnly") \
    SWITCH(MultiCancel, "MultiCancel") \
    SWITCH(InventoryRoomClassRate, "InventoryRoomClassRate") \
    SWITCH(DisablePackageIfNotTagged, "DisablePackageIfNotTagged") \
    SWITCH(EnableChangeDiet, "OREnableChangeDiet") \
    SWITCH(ShowNewFormatIncomeReport, "ShowNewFormatIncomeReport") \
    SWITCH(GetComplaintsFromDRMod, "GetComplaintsFromDRMod") \
    SWITCH(UseNonPHICDescription, "ORUseNonPHICDescription") \
    SWITCH(ClinicalOperationWithNoPostCharge, "ClinicalOperationWithNoPostCharge") \
    SWITCH(EnableChargeSlipPrinting, "OREnableChargeSlipPrinting") \
    SWITCH(EnablePulmoResultPrint, "EnablePulmoResultPrint") \
    SWITCH(ShowReprintLab, "ORShowReprintLab") \
    SWITCH(HideOpenHeartCategory, "ORHideOpenHeartCategory") \
    SWITCH(ORAllowRequestPersonalPx, "ORAllowRequestPersonalPx") \
    SWITCH(ShowEquipmentChargesReport, "ShowEquipmentChargesReport") \
    SWITCH(DisableLBCancellation, "DisableLBCancellation") \
    SETTING(ClinicalAssessmentRateByAccomodation, "ORClinicalAssessmentRateByAccomodation", bool, OffAt0, true, Reset) \
    SETTING(ClinicalAssessmentRate, "ORClinicalAssessmentRate", QString, Text, QStringLiteral("A"), Reset) \
    SWITCH(DontRequirePHICCOde, "ORDontRequirePHICCode") \
    SWITCH(EnableCashAssessmentForAll, "OREnableCashAssessmentForAll") \
    SWITCH(SupervisorEditAmountPostCharge, "ORSupervisorEditAmountPostCharge") \
    SWITCH(ShowDosagePostMedicines, "ORShowDosagePostMedicines") \
    SWITCH(ORDischarge, "ORDischarge") \
    SETTING(NoDefaultPatientCategory, "ERNoDefaultPatientCategory", bool, OnAt1, false, Keep) \
    SWITCH(ShowReferredACC, "ERShowReferredACC") \
    SWITCH(ERAdmDcrDisposition, "ERAdmDcrDisposition") \
    SWITCH(ShowConditionDischarge, "ERShowConditionDischarge") \
    SWITCH(ERNoDcrDateForAdm, "ERNoDcrDateForAdm") \
    SWITCH(RequireAdmDiagIfForAdm, "ERRequireAdmDiagIfForAdm") \
    SWITCH(ExpandList, "ExpandPostChargeList") \
    SWITCH(CheckCredLim, "CheckCredLim") \
    SWITCH(EnableORPrcAsstNurse, "EnableORPrcAsstNurse") \
    SWITCH(EnableSurgicalMemoForm, "EnableSurgicalMemoForm") \
    SWITCH(EnableLateralCheckBox, "EnableLateralCheckBox")

namespace core {

// The settings of the station. Its one instance, SystemSettings, lives in the session and is reloaded
// by LoadHospitalSettings; nothing else changes it.
class clsSettings
{
public:
// Pastes the name after "m_", so the entry LinkScheduleToScheduling becomes a reader of that name
// returning m_LinkScheduleToScheduling. The key is not used here, but the parameter must stay
// because the list passes it. The readers are const and there are no setters, so code outside the
// class can change a setting only through LoadParameters.
#define SURGIVANT_SWITCH_READER(reader, key) \
    bool reader() const { return m_##reader; }
// Takes six parameters to match the list, though only name and type matter for a reader. The value
// is returned as a copy: a caller that keeps a QString from here keeps the old text after a later
// load and has to call the reader again to see the new one.
#define SURGIVANT_SETTING_READER(reader, key, type, rule, value, onLoad) \
    type reader() const { return m_##reader; }
    // Expands to one public reader for each entry. Two entries with the same reader name would not
    // compile, whereas two with the same key are allowed, as ORUnderMaintenance shows: it fills a
    // text and a Boolean from one row.
    SURGIVANT_SETTINGS(SURGIVANT_SWITCH_READER, SURGIVANT_SETTING_READER)
#undef SURGIVANT_SWITCH_READER
#undef SURGIVANT_SETTING_READER

    // Puts every setting back to its default (but the two that are kept), then applies the rows of
    // STATION..tbNurseSetup in the order of their ID. Reads through the session's connection and sets
    // the session's HospitalInfo.AllowZeroOnHand. Throws db::DbError when the read fails, and
    // std::invalid_argument or std::out_of_range at a value that the integer or number rule cannot
    // take; the rows before it stay applied.
    void LoadParameters();

private:
    // How a row's value acts on its member; a value that a rule does not cover leaves the member
    // as it is. OnAt1 never turns a setting off, and OffAt0 never turns one on:
    // RequireAnestSchedule starts true and only "0" makes it false. OnIfNotEmpty goes by the
    // presence of text, not its meaning. Text, Integer16 and Number skip an empty value, so an
    // empty SystolicMax row keeps 300 and "250" replaces it. DescriptionAt1 and TrueTextAt1 fill a
    // text, from the Description column or with "True", when the value is "1".
    enum class Rule { OnAt1, OffAt0, OnAt1OffAt0, OnIfNotEmpty, Text, Integer16, Number, DescriptionAt1, TrueTextAt1 };
    // Keep matters when a later load finds no row for the key. If AllowZeroOnHandRequesting was
    // turned on by "1" and its row is then gone, it stays on, where a Reset setting would fall
    // back to its default; a row with "0" still turns it off.
    enum class OnLoad { Reset, Keep };
    // Declared here and defined in the source file, so its layout can change without touching this
    // header. Being nested, it can name the private Rule and OnLoad types.
    struct Key;
    // A static member because it forms pointers to private members. It describes the class and not
    // one object, so the same table serves every instance; the object is supplied when a pointer
    // is applied with this->*. Returning a reference also works while Key is still incomplete.
    static const QList<Key> &keys();
    // The member, once the compiler has checked that the rule fills a setting of its type.
    template<Rule rule, class T>
    static constexpr T clsSettings::*checked(T clsSettings::*member);
    // Copies the default into each member whose entry says Reset and passes over the Keep entries.
    // It has to run before the rows are applied, since most rules can only move a setting away
    // from its default and not back.
    void resetToDefaults();
    // Applies one row to one setting. A key with two entries therefore leads to two calls with the
    // same value and row. The row is passed along with the value because DescriptionAt1 needs a
    // second column from it, so the cursor must still stand on that row. An exception from a
    // number rule leaves this member unchanged.
    void apply(const Key &key, const QString &value, const db::ResultSet &row);

// The "m_" prefix must match the one in the reader macros above and in the key table of the source
// file, as all of them build the member's name by pasting.
#define SURGIVANT_SWITCH_MEMBER(reader, key) \
    bool m_##reader = false;
// The default given in the list becomes the member's initialiser, which is also what
// resetToDefaults copies from. Changing it there changes both the state before the first load and
// the state each Reset load starts from. A default must not contain a comma outside parentheses,
// or the preprocessor would take it for two arguments.
#define SURGIVANT_SETTING_MEMBER(reader, key, type, rule, value, onLoad) \
    type m_##reader = value;
    // Expands after the enums and helpers, in the private part, so that members can be reached
    // from outside only through the readers. Every member has an initialiser, so a new object
    // holds no undefined values even before a load.
    SURGIVANT_SETTINGS(SURGIVANT_SWITCH_MEMBER, SURGIVANT_SETTING_MEMBER)
#undef SURGIVANT_SWITCH_MEMBER
#undef SURGIVANT_SETTING_MEMBER
};

} // namespace core

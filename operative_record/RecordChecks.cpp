/*
 * Decides whether an operative record may be saved by testing its entries in a fixed order and
 * returning the first failure, or nothing when all pass. Each failure is a Refusal carrying the
 * message, the page to show and, where one applies, the field to focus. The functions touch no
 * widgets: entries come in as plain values, and searches come in as callables that run only when
 * their check is reached. Moving a check therefore changes both which message the user sees first
 * and which searches run.
 */
#include "RecordChecks.h"

#include "clsSettings.h"

namespace operative_record {

namespace {

enum Page { OperationDetails = 0, Others = 1 };
// These count within the narratives of the Others page, not among the two pages above.
const int DiagnosisPage = 0;
const int SpecimenPage = 10;

bool blank(const QString &text)
{
    return text.trimmed().isEmpty();
}

// A narrative page of -1 means that none is to be selected.
Refusal onDetails(const char *message, bool critical, CheckedField focus = CheckedField::None, bool searchModeOn = false)
{
    return {QLatin1String(message), critical, OperationDetails, -1, focus, searchModeOn};
}

Refusal onNarrative(const char *message, bool critical, int narrativePage, CheckedField focus = CheckedField::None)
{
    return {QLatin1String(message), critical, Others, narrativePage, focus, false};
}

// The nurses' check: none at all, or a code that is not on the staff, sends the user to that field.
std::optional<CheckedField> nurseRefusal(const std::array<QString, 2> &codes, const QString &others,
                                         const std::function<bool(const QString &)> &isStaff,
                                         std::array<CheckedField, 2> fields)
{
    // Free text in others satisfies this test by itself and is not compared with the staff.
    if (blank(codes[0]) && blank(codes[1]) && blank(others))
        return fields[0];
    // A blank code is skipped, and the first unknown one decides: with codes "" and "N7", and N7
    // not on the staff, the second field is returned.
    for (int i = 0; i < 2; ++i)
        if (!blank(codes[i]) && !isStaff(codes[i]))
            return fields[i];
    return std::nullopt;
}

std::optional<Refusal> specimenRefusal(const RecordEntries &e, SpecimenCheck rule)
{
    // The two rules differ at equality and for unset values. With specimen in and out both at
    // 10:00, the whole-section rule passes and the other refuses. Only the other rule tests
    // validity first, so it skips a comparison whose specimen value is unset.
    if (rule == SpecimenCheck::WholeSection) {
        if (e.specimenIn > e.specimenOut)
            return onNarrative("Specimen out time must not be earlier than Specimen in Time.", false, SpecimenPage);
        // Here a specimen date after Date In is refused; under the other rule it is one before
        // Date In.
        if (e.specimenInDate > e.dateIn)
            return onNarrative("Specimen In Date must not be later than Date In.", false, SpecimenPage);
        return std::nullopt;
    }
    if (e.specimenIn.isValid() && e.specimenOut.isValid() && e.specimenOut <= e.specimenIn)
        return onNarrative("Specimen out time must not be the same or earlier than Specimen in Time.", false, SpecimenPage);
    if (e.specimenInDate.isValid() && e.specimenInDate < e.dateIn)
        return onNarrative("Specimen In Date must not be earlier than Date In.", false, SpecimenPage);
    return std::nullopt;
}

} // namespace

// Runs through procedure, code, team, room, times, specimen, diagnoses and category, in that
// order. In each optional check the setting comes first in the condition, so a look-up that is not
// required is never called.
std::optional<Refusal> firstRefusal(const RecordEntries &e, const RecordLookups &lookups, const core::clsSettings &settings,
                                    SpecimenCheck specimen)
{
    const char *noProcedure = "Please provide operation procedure.";
    // With this setting on, a missing procedure is reported ahead of the code and the team. The
    // same look-up runs again further down, where it also covers the setting being off.
    if (settings.ClinicalOperationWithNoPostCharge() && !lookups.procedure())
        return onDetails(noProcedure, true, CheckedField::None, true);
    if (!settings.DontRequirePHICCOde() && blank(e.phicCode))
        return Refusal{QStringLiteral("Can't save blank PHIC Code and RVS. Please enter RVS."), true, Others, -1,
                       CheckedField::PhicCode, false};
    if (!lookups.surgeons())
        return onDetails("Please provide the surgeons.", true, CheckedField::None, true);
    if (!settings.DontRequireAnes() && !lookups.anesthesiologist())
        return onDetails("Please provide the anesthesiologists.", true, CheckedField::None, true);
    if (!settings.DontRequireAnesthesia() && !lookups.anesthesiaType())
        return onDetails("Please provide anesthesia type.", true, CheckedField::None, true);
    if (!lookups.procedure())
        return onDetails(noProcedure, true, CheckedField::None, true);
    // The staff look-up runs only for codes that are filled in, and the refusal focuses the field
    // nurseRefusal picked.
    if (!settings.DontRequireCirc())
        if (const auto field = nurseRefusal(e.circulatingNurses, e.otherCirculating, lookups.isStaff,
                                            {CheckedField::CirculatingNurse0, CheckedField::CirculatingNurse1}))
            return onDetails("Please provide circulating nurses.", true, *field);
    if (!settings.DontRequireScrub())
        if (const auto field = nurseRefusal(e.scrubNurses, e.otherScrub, lookups.isStaff,
                                            {CheckedField::ScrubNurse0, CheckedField::ScrubNurse1}))
            return onDetails("Please provide scrub nurses.", true, *field);
    if (blank(e.room))
        return onDetails("Please provide OR room.", true, CheckedField::Room);
    if (settings.RequireAntibioticGiven() && e.prophylaxis.isEmpty())
        return onDetails("Please provide Antibiotic Prophylaxis Given.", true, CheckedField::Prophylaxis);

    // Each moment must be strictly later than the one before it. A patient in at 08:00 with
    // anesthesia at 08:00 is refused; anesthesia at 08:01 passes.
    if (e.anesthesia <= e.patientIn)
        return onDetails("Anesthesia time must not be the same or earlier than Patient Time In.", false);
    if (e.cutting <= e.anesthesia)
        return onDetails("Cutting time must not be the same or earlier than Anesthesia Time.", false);
    if (e.closing <= e.cutting)
        return onDetails("Closing time must not be the same or earlier than Cutting Time.", false);
    // When the anesthesia-done time is shown, it takes its place between closing and patient out.
    // Otherwise it is ignored and patient out is compared with closing directly.
    if (settings.ShowAnesthesiaDone()) {
        if (e.anesthesiaDone <= e.closing)
            return onDetails("Anesthesia Done Time must not be the same or earlier than Closing Time.", false);
        if (e.patientOut <= e.anesthesiaDone)
            return onDetails("Patient Time Out must not be the same or earlier than Anesthesia Done Time.", false);
    } else if (e.patientOut <= e.closing) {
        return onDetails("Patient Time Out must not be the same or earlier than Closing Time.", false);
    }
    // Equal dates pass, as an operation may begin and end on the same day.
    if (e.dateIn > e.dateOut)
        return onDetails("Operation Date must not be later than Date Out.", false);
    if (settings.ShowSpecimen())
        if (auto refusal = specimenRefusal(e, specimen))
            return refusal;
    if (settings.RequireOperativeDiagnosis()) {
        if (e.preDiagnosis.isEmpty())
            return onNarrative("Please provide Prep-Operative Diagnosis.", true, DiagnosisPage, CheckedField::PreDiagnosis);
        if (e.postDiagnosis.isEmpty())
            return onNarrative("Please provide Post-Operative Diagnosis.", true, DiagnosisPage, CheckedField::PostDiagnosis);
    }
    // Checked last, so a missing category is reported only once everything else is in order.
    if (settings.RequireChartCategory() && e.categoryCode.isEmpty())
        return onDetails("Please select category of procedure.", false, CheckedField::None, true);
    return std::nullopt;
}

// A shorter check that consults no settings: each item is required, and the nurses need only be
// filled in, without a staff look-up. The four look-ups come before the blank-field tests.
std::optional<Refusal> firstNursesRecordRefusal(const NursesRecordEntries &e, const RecordLookups &lookups)
{
    // Failed look-ups name no field to focus but set searchModeOn; the blank fields handled by the
    // next helper do the reverse.
    const auto lookUp = [](const char *message, const char *title) {
        Refusal r = onDetails(message, true, CheckedField::None, true);
        r.title = QLatin1String(title);
        return r;
    };
    const auto missing = [](const char *message, CheckedField focus) {
        Refusal r = onDetails(message, true, focus);
        r.title = QStringLiteral("Information");
        return r;
    };
    if (!lookups.surgeons())
        return lookUp("Please enter correct Doctor/Surgeon Code.", "Notification");
    if (!lookups.anesthesiologist())
        return lookUp("Please enter correct Anesthesiologist Code.", "Notification");
    if (!lookups.anesthesiaType())
        return lookUp("Please enter correct Type of Anesthesia.", "Notification");
    if (!lookups.procedure())
        return lookUp("Please enter correct Procedure Code.", "Information");
    if (blank(e.circulatingNurse))
        return missing("Please enter Circulating Nurse.", CheckedField::CirculatingNurse0);
    if (blank(e.scrubNurse))
        return missing("Please enter Scrub Nurse.", CheckedField::ScrubNurse0);
    if (blank(e.roomNumber))
        return missing("Please enter Operating Room Number.", CheckedField::Room);
    return std::nullopt;
}

} // namespace operative_record

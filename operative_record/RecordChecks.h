#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace core {
class clsSettings;
}

namespace operative_record {

// What the save of a record screen checks, as the screen holds it. A moment is a date and a time
// joined; an invalid one was never entered.
struct RecordEntries
{
    QString phicCode;
    std::array<QString, 2> circulatingNurses;
    QString otherCirculating;
    std::array<QString, 2> scrubNurses;
    QString otherScrub;
    QString room;
    QString prophylaxis;
    QString preDiagnosis;
    QString postDiagnosis;
    QString categoryCode;
    QDateTime patientIn, anesthesia, cutting, closing, anesthesiaDone, patientOut;
    QDate dateIn, dateOut;
    QDateTime specimenIn, specimenOut;
    QDate specimenInDate;
};

// The look-ups the checks make, asked only when their check is reached: the code search's silent
// checks of the procedure and the team, and whether a code is a member of the staff.
struct RecordLookups
{
    std::function<bool()> procedure;
    std::function<bool()> surgeons;
    std::function<bool()> anesthesiologist;
    std::function<bool()> anesthesiaType;
    std::function<bool(const QString &)> isStaff;
};

// How a screen checks its specimen: the plain record compares the whole section, pickers that always
// hold a value; the memorandum checks only what was entered, and a specimen that came in before the
// patient is the mistake.
enum class SpecimenCheck { WholeSection, EnteredOnly };

// The control a refusal sends the user to.
enum class CheckedField { None, PhicCode, CirculatingNurse0, CirculatingNurse1, ScrubNurse0, ScrubNurse1, Room,
                          Prophylaxis, PreDiagnosis, PostDiagnosis };

// A failed check: its message and icon, the page of the outer notebook (or, with `narrativePage`, of
// the narratives on "Others"), the field, and whether the code search goes back to its pick lists.
struct Refusal
{
    QString message;
    bool critical = true;
    int page = 0;
    int narrativePage = -1;
    CheckedField focus = CheckedField::None;
    bool searchModeOn = false;
    QString title = QStringLiteral("Notification");
};

// The first check the entries fail, in the save's order, or none.
std::optional<Refusal> firstRefusal(const RecordEntries &entries, const RecordLookups &lookups,
                                    const core::clsSettings &settings, SpecimenCheck specimen);

// What the nurses' record checks besides the look-ups: its first circulating and scrub nurses and the
// typed room number, for presence only.
struct NursesRecordEntries
{
    QString circulatingNurse;
    QString scrubNurse;
    QString roomNumber;
};

// The first of the nurses' record's seven checks that fails, in its order, or none.
std::optional<Refusal> firstNursesRecordRefusal(const NursesRecordEntries &entries, const RecordLookups &lookups);

} // namespace operative_record

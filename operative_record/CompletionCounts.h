#pragma once

#include "RecordFields.h"

#include <array>

class QGroupBox;
class QRadioButton;
class QWidget;

namespace operative_record {

// The "Complete/Incomplete" page of a record screen (Frame10): whether the sponge count, the
// instruments and the sutures or blades came out complete.
class CompletionCounts
{
public:
    explicit CompletionCounts(QWidget *form);

    QWidget *page() const { return m_page; }
    // The rows of the record's read, when the page is in use: "Y" Complete, "N" Incomplete.
    QList<RecordField> recordFields(bool shown) const;

    QGroupBox *Frame10 = nullptr;
    std::array<QRadioButton *, 2> optSpongeCount{};
    std::array<QRadioButton *, 2> optInstruments{};
    std::array<QRadioButton *, 2> optSutures{};

private:
    QWidget *m_page = nullptr;
};

// The codes of a complete-or-incomplete pair.
QStringList completeCodes();

// "Y" for Complete, "N" for Incomplete, empty for neither.
QString completionFlag(const std::array<QRadioButton *, 2> &options);
// The sponge count the save procedure takes: from the page while it is in use, else "Y" for the
// procedure group's "Yes" and "N" for anything else.
QString spongeFlag(const CompletionCounts &counts, bool pageShown, const QRadioButton *spongeYes);

} // namespace operative_record

#pragma once

#include <QString>
#include <QVariant>

namespace orders {

// The text of one exam in a catalogue list, in fixed columns: the description to position 50, the
// department code at 51 and 52, then the laboratory's three-character section, or one blank for every
// other department, and the exam code right-aligned in four places. A longer code stays whole after
// the tag and is read back as all that follows it. The chart's lists and the department pickers build
// and read their items through here only.
struct CatalogueItem
{
    QString description; // as listed: first letter upper case, the rest lower case, at most 45, trimmed
    QString department;  // "LB", "XR", "US", "PT", ...
    QString section;     // laboratory items only
    QString code;

    // The item text.
    QString text() const;
    // Reads an item text back; each part trimmed.
    static CatalogueItem parse(const QString &text);
    // A catalogue's Description as an item lists it; a Null description lists as empty.
    static QString listedDescription(const QVariant &description);

    // An item of the other-departments list: the department's name, 100 blanks and its code.
    static QString departmentText(const QString &name, const QString &departmentCode);
    // The department code of such an item: its last two characters.
    static QString departmentOf(const QString &departmentText);
};

} // namespace orders

/*
 * Packs an exam into one text of fixed columns and takes it apart again. parse goes by position
 * alone, so a text reads back correctly only when its department code has exactly two characters.
 */
#include "CatalogueItem.h"

namespace orders {

namespace {

constexpr int DescriptionWidth = 45;
constexpr int DepartmentAt = 50; // 0-based: position 51
constexpr int CodeWidth = 4;
constexpr int SectionWidth = 3;
const QString Laboratory = QStringLiteral("LB");

} // namespace

QString CatalogueItem::listedDescription(const QVariant &description)
{
    // The blank that stands for Null is trimmed away below, leaving an empty description.
    const QString raw = description.isNull() ? QStringLiteral(" ") : description.toString();
    return (raw.left(1).toUpper() + raw.mid(1, DescriptionWidth - 1).toLower()).trimmed();
}

QString CatalogueItem::text() const
{
    const QString shown = description.left(DescriptionWidth);
    // "Chest pa" has 8 characters and gets 37 blanks, then 5 more, so the tag starts at index 50.
    const int fill = shown.size() > DescriptionWidth - 1 ? 0 : DescriptionWidth - int(shown.size());
    QString tag;
    if (department == Laboratory)
        // A longer section would push the code out of its place: it is cut to its three places.
        tag = Laboratory + section.trimmed().leftJustified(SectionWidth, u' ', true);
    else
        tag = department + u' ';
    // Code "12" gets two blanks in front; one of four or more characters gets none.
    const int codeFill = code.size() < CodeWidth ? CodeWidth - int(code.size()) : 0;
    return shown + QString(fill + 5, u' ') + tag + QString(codeFill, u' ') + code;
}

CatalogueItem CatalogueItem::parse(const QString &text)
{
    CatalogueItem item;
    item.description = text.left(DescriptionWidth).trimmed();
    item.department = text.mid(DepartmentAt, 2).trimmed();
    if (item.department == Laboratory) {
        item.section = text.mid(DepartmentAt + 2, SectionWidth).trimmed();
        item.code = text.mid(DepartmentAt + 2 + SectionWidth).trimmed();
    } else {
        // Skips the two-character department and the blank after it.
        item.code = text.mid(DepartmentAt + 3).trimmed();
    }
    return item;
}

QString CatalogueItem::departmentText(const QString &name, const QString &departmentCode)
{
    return name.trimmed() + QString(100, u' ') + departmentCode.trimmed();
}

QString CatalogueItem::departmentOf(const QString &departmentText)
{
    // Relies on department codes of two characters; a shorter one would bring a blank with it.
    return departmentText.right(2);
}

} // namespace orders

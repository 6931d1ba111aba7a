/*
 * Reads an admission's billing check list and works out how ticking an item changes its status and
 * the remarks. Each click turns status 1 into 2 and any other status into 1, and for items 1 to 5
 * the item's text leaves or joins the remarks with it. Nothing is written back here: the caller
 * gets the new values.
 */
#include "BillingCheckList.h"

#include "Connection.h"

#include <QRegularExpression>

namespace case_rate {

namespace {

bool carriesRemarks(const CheckListItem &item)
{
    const int n = itemNumber(item.number);
    return n >= 1 && n <= 5;
}

// Every place where the text stands as whole words goes; the same letters inside a longer word are
// the nurse's own and stay.
QString withoutWords(const QString &remarks, const QString &text)
{
    if (text.isEmpty())
        return remarks;
    // The text is escaped so that its punctuation is matched literally, and the Unicode option
    // makes accented letters count as parts of a word.
    const QRegularExpression words(QStringLiteral("(?<!\\w)") + QRegularExpression::escape(text) + QStringLiteral("(?!\\w)"),
                                   QRegularExpression::UseUnicodePropertiesOption);
    QString out = remarks;
    return out.remove(words);
}

} // namespace

QList<CheckListItem> loadCheckListItems(db::Connection &c, const QString &idNum)
{
    db::ResultSet rs = c.call(QStringLiteral("STATION..sp_Nurse_Get_Patient_BillingCheckList"), {idNum.trimmed()});
    QList<CheckListItem> items;
    while (rs.next())
        items.append({rs.text(2), rs.text(3), rs.text(4)});
    return items;
}

int itemNumber(const QString &text)
{
    // Only leading digits count: "4. Late" gives 4, while "Late 4" or a number too large for an
    // int gives 0.
    static const QRegularExpression leading(QStringLiteral("^[+-]?\\d+"));
    const QRegularExpressionMatch m = leading.match(text.trimmed());
    return m.hasMatch() ? m.captured().toInt() : 0;
}

QString remarksAtLoad(const QList<CheckListItem> &items, const QString &remarks)
{
    QString out = remarks;
    for (const CheckListItem &item : items) {
        const int n = itemNumber(item.number);
        // The first ticked item 4 or 5 with a text wins, since the remarks are then no longer
        // blank.
        if (item.status.trimmed() == u"1" && (n == 4 || n == 5) && out.trimmed().isEmpty())
            out = item.text.trimmed();
    }
    return out;
}

CheckListClick clickItem(const CheckListItem &item, const QString &remarks)
{
    if (item.status.trimmed() == u"1") {
        return {QStringLiteral("2"), carriesRemarks(item) ? withoutWords(remarks, item.text.trimmed()).trimmed() : remarks};
    }
    return {QStringLiteral("1"),
            carriesRemarks(item) ? (remarks + u' ' + item.text.trimmed()).trimmed() : remarks};
}

} // namespace case_rate

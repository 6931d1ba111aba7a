#pragma once

#include <QList>
#include <QString>

namespace db {
class Connection;
}

// The items billing needs before it processes a discharge, each marked pending or done by the nurse,
// and what marking them does to the order's remarks. Items 1 to 5 carry their text into the remarks
// while pending.
namespace case_rate {

struct CheckListItem
{
    QString text;   // the item's text as the list shows it
    QString number; // the item number as text
    QString status; // "0" not yet marked, "1" pending, "2" done
};

// The admission's checklist as STATION..sp_Nurse_Get_Patient_BillingCheckList gives it, in its order.
QList<CheckListItem> loadCheckListItems(db::Connection &c, const QString &idNum);

// The item number read leniently: the number at the start of the trimmed text, 0 without one.
int itemNumber(const QString &text);

// The remarks after the load: the first of items 4 and 5 found pending puts its text into blank remarks.
QString remarksAtLoad(const QList<CheckListItem> &items, const QString &remarks);

// One click on an item: pending becomes done, anything else pending, with the remarks to match.
struct CheckListClick
{
    QString status;
    QString remarks;
};
CheckListClick clickItem(const CheckListItem &item, const QString &remarks);

} // namespace case_rate

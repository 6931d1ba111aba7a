#pragma once

#include <QDate>
#include <QString>

// What the report date dialogs share: the server's date they start from and the fixed text form in
// which they hand dates on, whatever the workstation's locale.
namespace shell {

// "mm/dd/yyyy".
QString reportDateText(const QDate &date);
// The date of the session's ServerDate; today's date on this workstation before the first read.
QDate serverToday();

} // namespace shell

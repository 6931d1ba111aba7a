/*
 * Gives report dates one text form and takes today's date from the session before the workstation.
 */
#include "ReportDates.h"

#include "Session.h"

namespace shell {

QString reportDateText(const QDate &date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

QDate serverToday()
{
    const QDateTime server = core::session().ServerDate;
    return server.isValid() ? server.date() : QDate::currentDate();
}

} // namespace shell

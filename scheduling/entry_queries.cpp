#include "entry_queries.h"

#include "Connection.h"

#include <QLocale>

namespace scheduling {

void saveAdmittedBooking(db::Connection &c, const AdmittedBooking &b, bool erCase)
{
    const QString start = QLocale::c().toString(b.start, QStringLiteral("MM/dd/yyyy HH:mm:ss"));
    c.call(QStringLiteral("SCHEDULE..SaveORSchedule"),
           {b.roomId, start, start, QString::number(b.length), b.description, b.idNum, b.procedureCode, b.userId,
            b.surgeonId.trimmed(), b.anesthesiologistId.trimmed(), b.coSurgeonName1, b.coSurgeonName2, b.coSurgeonName3,
            b.procedureDesc, b.hospNum, erCase ? 1 : 0});
}

int completedYears(const QDate &birth, const QDate &on)
{
    if (!birth.isValid() || !on.isValid())
        return -1;
    int years = on.year() - birth.year();
    // A birthday on 29 February falls on 28 February in other years.
    if (birth.addYears(years) > on)
        --years;
    return years;
}

} // namespace scheduling

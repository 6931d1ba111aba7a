/*
 * Writes the two kinds of direct booking, for admitted patients and for those not admitted yet,
 * and supplies the age and class values that go with them. Each save is one procedure call with
 * the ER flag as its last argument.
 */
#include "entry_queries.h"

#include "Connection.h"

#include <QLocale>

namespace scheduling {

void saveAdmittedBooking(db::Connection &c, const AdmittedBooking &b, bool erCase)
{
    // 24-hour text here, "14:30:00" for half past two, while saveToBeAdmittedBooking sends
    // "02:30:00 PM". It fills both the second and the third argument.
    const QString start = QLocale::c().toString(b.start, QStringLiteral("MM/dd/yyyy HH:mm:ss"));
    c.call(QStringLiteral("SCHEDULE..SaveORSchedule"),
           {b.roomId, start, start, QString::number(b.length), b.description, b.idNum, b.procedureCode, b.userId,
            b.surgeonId.trimmed(), b.anesthesiologistId.trimmed(), b.coSurgeonName1, b.coSurgeonName2, b.coSurgeonName3,
            b.procedureDesc, b.hospNum, erCase ? 1 : 0});
}

// Takes the difference of the years, then one off if the birthday in that year is still to come:
// born 15 June 1990, on 14 June 2024, 34 becomes 33. A birth date later than `on` also gives a
// negative number.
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

namespace scheduling {

void saveToBeAdmittedBooking(db::Connection &c, const ToBeAdmittedBooking &b, bool erCase)
{
    const QString start = QLocale::c().toString(b.start, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    // This booking has no admission number to give, so the fourth argument is an empty text; the
    // rest must keep their places.
    c.call(QStringLiteral("SCHEDULE..sp_Save_RequestORSchedule_ForPatient_ToBe_Admitted"),
           {start, b.description, start, QString(), b.userId, b.procedureCode, b.surgeonId, b.anesthesiologistId, b.hospNum,
            b.stationCode, b.roomId, QString::number(b.length), b.age, b.sex, b.procedureDesc, b.patientClass, erCase ? 1 : 0});
}

QStringList activePatientClasses(db::Connection &c)
{
    db::ResultSet rows = c.query(QStringLiteral("SELECT Classification FROM BUILD_FILE..tbcoPatientClass WHERE Status = 1 "
                                                "ORDER BY Classification"));
    QStringList classes;
    while (rows.next())
        classes << rows.text(0);
    return classes;
}

} // namespace scheduling

/*
 * Adds, rewrites and deletes vital-sign readings, and tells whether a user signed one. New
 * readings go through stored procedures that take their values by position, while changes and
 * deletions address the table by TransNum. The signature in NInitial is what ties a later author
 * check to the last rewrite.
 */
#include "vital_signs_queries.h"

#include "Connection.h"

#include <QLocale>

namespace chart {

namespace {

// The AP marker turns hh into a 12-hour clock: 14:05:09 on 5 March 2024 becomes 03/05/2024
// 02:05:09 PM.
QString stationMoment(const QDateTime &at)
{
    return QLocale::c().toString(at, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
}

} // namespace

// The slash stays even when a side is blank: "120 " and "80" give "120/80", two blanks give "/".
QString VitalSignReading::bp() const
{
    return systolic.trimmed() + u'/' + diastolic.trimmed();
}

bool isVitalSignAuthor(db::Connection &c, const QString &transNum, const QString &idNum, const QString &userId)
{
    // No matching row makes the scalar null, hence the negation. A number that does not parse
    // becomes 0.
    return !c.scalar(QStringLiteral("SELECT 1 FROM STATION..tbNurseVitalSigns WHERE TransNum = ? AND IDNUM = ? "
                                    "AND NInitial = ?"),
                     {transNum.trimmed().toLongLong(), idNum.trimmed(), userId.trimmed()})
                .isNull();
}

void addVitalSignReading(db::Connection &c, const QString &idNum, const VitalSignReading &r, const QDateTime &at,
                         const QString &userId)
{
    // Both calls must stay in the caller's transaction so that reading and marker change together.
    // Only this first one carries the moment and the oxygen saturation.
    c.call(QStringLiteral("STATION..Nurse_UpdateVitalSigns"),
           {idNum, stationMoment(at), r.bp(), r.temperature, r.pulseRate, r.respiratoryRate, userId, r.o2Sat,
            r.protocol, r.itemId, QStringLiteral("DONE"), QString()});
    c.call(QStringLiteral("STATION..sp_Update_MarkerForMonitor"),
           {idNum, r.bp(), r.temperature, r.pulseRate, r.respiratoryRate, userId, r.protocol, r.itemId,
            QStringLiteral("DONE")});
}

int updateVitalSignReading(db::Connection &c, const QString &transNum, const QString &idNum,
                           const VitalSignReading &r, const QDateTime &at, const QString &userId)
{
    // Here the moment is bound as a date-time, not as formatted text. Writing NInitial makes
    // `userId` the one isVitalSignAuthor accepts from then on.
    return c.execute(QStringLiteral("UPDATE STATION..tbNurseVitalSigns SET TRANSDATE = ?, BP = ?, TEMPERATURE = ?, "
                                    "PULSERATE = ?, RESPRATE = ?, NInitial = ?, O2Sat = ?, Protocol = ?, ProcItemID = ? "
                                    "WHERE TransNum = ? AND IDNUM = ?"),
                     {at, r.bp(), r.temperature, r.pulseRate, r.respiratoryRate, userId, r.o2Sat, r.protocol, r.itemId,
                      transNum.trimmed().toLongLong(), idNum.trimmed()});
}

int deleteVitalSignReading(db::Connection &c, const QString &transNum)
{
    return c.execute(QStringLiteral("DELETE FROM STATION..tbNurseVitalSigns WHERE TransNum = ?"),
                     {transNum.trimmed().toLongLong()});
}

} // namespace chart

#pragma once

#include <QDateTime>
#include <QString>

namespace db {
class Connection;
}

namespace chart {

// One reading as the vital-signs tab saves it: the typed texts, and the monitoring profile.
struct VitalSignReading
{
    QString systolic;
    QString diastolic;
    QString temperature;
    QString pulseRate;
    QString respiratoryRate;
    QString o2Sat;
    QString protocol;
    QString itemId;

    // Trimmed systolic, "/", trimmed diastolic.
    QString bp() const;
};

// True when the admission's reading `transNum` was last saved by `userId`.
bool isVitalSignAuthor(db::Connection &c, const QString &transNum, const QString &idNum, const QString &userId);

// A new reading, timed `at`, and the admission's monitor marker; inside the caller's transaction.
void addVitalSignReading(db::Connection &c, const QString &idNum, const VitalSignReading &r, const QDateTime &at,
                         const QString &userId);

// Overwrites the admission's reading `transNum` with `r`, timed `at` and signed by `userId`; the number
// of rows changed (0 when another workstation deleted it meanwhile).
int updateVitalSignReading(db::Connection &c, const QString &transNum, const QString &idNum,
                           const VitalSignReading &r, const QDateTime &at, const QString &userId);

// Deletes the reading `transNum`; the number of rows deleted.
int deleteVitalSignReading(db::Connection &c, const QString &transNum);

} // namespace chart

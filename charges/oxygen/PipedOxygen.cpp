/*
 * Counts the chargeable hours of a piped supply, converts its times to and from screen text, and
 * records switching it on or off in a transaction that is run again on a conflict.
 */
#include "PipedOxygen.h"

#include "ChargeSlipCounter.h"
#include "Connection.h"
#include "Transaction.h"
#include "piped_oxygen_queries.h"

#include <QLocale>

namespace charges {

namespace {
const QString TimeFormat = QStringLiteral("MM/dd/yyyy hh:mm:ss AP");
}

qint64 hourBoundaries(const QDateTime &start, const QDateTime &end)
{
    const qint64 days = start.date().daysTo(end.date());
    // Minutes play no part. From 23:30 to 00:30 of the next day: 1 * 24 + 0 - 23 = 1.
    return days * 24 + end.time().hour() - start.time().hour();
}

QString pipeTimeText(const QDateTime &t)
{
    return t.isValid() ? QLocale::c().toString(t, TimeFormat) : QString();
}

QDateTime parsePipeTime(const QString &text)
{
    return QLocale::c().toDateTime(text.trimmed(), TimeFormat);
}

PipedSupplyRecord recordPipedSupply(db::Connection &c, OpenCloseTankCall call)
{
    return db::retryOnConflict(c, [&] {
        db::Transaction tx(c);
        const bool switchingOn = call.Flag == u"0";
        if (switchingOn) {
            // Drawn inside the retried block, so each run replaces the slip number of the run
            // before it.
            const std::optional<qint64> n = drawChargeSlipSeries(c, ChargeSlipSeries::ChargeSlip);
            call.ChargeSlip = n ? QStringLiteral("C%1O").arg(*n) : QString();
        }
        openCloseTank(c, call);
        PipedSupplyRecord record{call.ChargeSlip, {}};
        if (switchingOn)
            record.Commit = db::commitOrLookUp(tx, c, [&](db::Connection &fresh) {
                return pipedSupplyUnderSlip(fresh, call.IdNum.trimmed(), call.ChargeSlip.trimmed());
            });
        else
            tx.commit();
        return record;
    });
}

} // namespace charges

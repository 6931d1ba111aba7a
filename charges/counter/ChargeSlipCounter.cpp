/*
 * Draws numbers from the shared counter row and turns them into charge slip numbers.
 * DrawChargeSlipNumber picks a shape from the settings and the admission number, draws values
 * until the formatted text is unused, and records the result in the session and in the caller's
 * string. That record lets a repeated call return the same number instead of drawing another.
 */
#include "ChargeSlipCounter.h"

#include "Counter.h"
#include "Session.h"
#include "charge_queries.h"

namespace charges {

namespace {

// The column name goes into the statement as text, so it comes from this fixed set. A new series
// needs its own case here, or it runs into Q_UNREACHABLE.
QString columnOf(ChargeSlipSeries series)
{
    switch (series) {
    case ChargeSlipSeries::ChargeSlip:
        return QStringLiteral("ChargeSlip");
    case ChargeSlipSeries::OChargeSlip:
        return QStringLiteral("OChargeSlip");
    case ChargeSlipSeries::IChargeSlip:
        return QStringLiteral("IChargeSlip");
    case ChargeSlipSeries::AssessNum:
        return QStringLiteral("AssessNum");
    }
    Q_UNREACHABLE();
    return {};
}

} // namespace

std::optional<qint64> drawChargeSlipSeries(db::Connection &connection, ChargeSlipSeries series)
{
    return db::drawCounter(connection, QStringLiteral("STATION..tbORChargeSlip"), columnOf(series));
}

// With the mask "00-000", 1234 gives "01-234": the digits 4, 3, 2 and 1 fill places from the right
// and the last "0" is padding. 123456 gives "123-456", its leftover "1" going in front of the
// first placeholder.
QString formatSlipNumber(qint64 n, const QString &mask)
{
    QString digits = QString::number(qAbs(n));
    const QString sign = n < 0 ? QStringLiteral("-") : QString();
    if (mask.isEmpty())
        return sign + digits;
    qsizetype firstPlaceholder = -1;
    for (qsizetype i = 0; i < mask.size(); ++i)
        if (mask.at(i) == u'0' || mask.at(i) == u'#') {
            firstPlaceholder = i;
            break;
        }
    // A mask without placeholders acts as a plain prefix: "SLIP" with 42 gives "SLIP42".
    if (firstPlaceholder < 0)
        return mask + sign + digits;
    // Placeholders are filled from the right, as the digits of the number are.
    QString out;
    qsizetype next = digits.size() - 1;
    for (qsizetype i = mask.size() - 1; i >= 0; --i) {
        const QChar c = mask.at(i);
        if (c == u'0' || c == u'#') {
            if (next >= 0)
                out.prepend(digits.at(next--));
            else if (c == u'0')
                out.prepend(u'0');
            if (i == firstPlaceholder && next >= 0)
                out.prepend(digits.left(next + 1));
        } else {
            out.prepend(c);
        }
    }
    return sign + out;
}

SlipNumberShape chargeSlipShape(const QString &cslipFormat, bool fifteenFormat, const QString &birFormat,
                                const QString &admissionNumber)
{
    // With the fifteen format, cslipFormat serves only as a switch and birFormat is the mask.
    // Without it, a cslipFormat of "00000" turns 42 into "C00042O".
    if (cslipFormat.isEmpty())
        return {ChargeSlipSeries::ChargeSlip, QStringLiteral("C"), QString(), QStringLiteral("O")};
    if (!fifteenFormat)
        return {ChargeSlipSeries::ChargeSlip, QStringLiteral("C"), cslipFormat, QStringLiteral("O")};
    if (admissionNumber.trimmed().endsWith(u'B'))
        return {ChargeSlipSeries::OChargeSlip, QStringLiteral("OC1"), birFormat, QString()};
    return {ChargeSlipSeries::IChargeSlip, QStringLiteral("OC2"), birFormat, QString()};
}

std::optional<QString> drawUnusedSlipNumber(db::Connection &connection, const SlipNumberShape &shape,
                                            bool cashAssessments)
{
    // Each pass draws a fresh value, so the loop moves past used numbers: with 41 and 42 taken it
    // returns the number for 43.
    for (;;) {
        const std::optional<qint64> value = drawChargeSlipSeries(connection, shape.series);
        if (!value)
            return std::nullopt;
        const QString number = shape.text(*value);
        if (!core::referenceNumberStands(connection, number.trimmed(), cashAssessments))
            return number;
    }
}

std::optional<QString> DrawChargeSlipNumber(QString &currentSlipNumber, const QString &admissionNumber)
{
    core::Session &s = core::session();
    // Both conditions are needed: the flag belongs to the session while the text belongs to the
    // caller, so a blank text gets a new number even when the flag is set.
    if (s.SlipNumberDrawn && !currentSlipNumber.trimmed().isEmpty())
        return currentSlipNumber;
    const core::clsSettings &settings = s.SystemSettings;
    const SlipNumberShape shape = chargeSlipShape(settings.NewCSlipFormat(), settings.FifteenCSlipFormat(),
                                                  settings.BirCSlipFormat(), admissionNumber);
    const std::optional<QString> number =
        drawUnusedSlipNumber(core::connection(), shape, settings.FifteenCSlipFormat());
    if (!number)
        return std::nullopt;
    // Set only after a successful draw; on failure both the flag and currentSlipNumber stay as
    // they were.
    s.SlipNumberDrawn = true;
    currentSlipNumber = *number;
    return number;
}

QString NoCounterRowText()
{
    return QStringLiteral("No chargeslip sequence number set for Station ") + core::session().StationCode.trimmed()
           + QStringLiteral(".");
}

} // namespace charges

#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace db {
class Connection;
}

// The shared charge-slip counter: one row of STATION..tbORChargeSlip with the next number of each series,
// drawn by every charge, receivable and assessment screen of every workstation.
namespace charges {

enum class ChargeSlipSeries { ChargeSlip, OChargeSlip, IChargeSlip, AssessNum };

// The one way a series is drawn: hands out the value the counter stood on and leaves the next, in one
// statement, so no two draws anywhere get the same value. nullopt when there is no counter row.
std::optional<qint64> drawChargeSlipSeries(db::Connection &connection, ChargeSlipSeries series);

// `n` written with a number format picture: "0" a digit always shown, "#" a digit shown only when the
// number has it, anything else kept; digits beyond the picture go in front. An empty mask gives n.
QString formatSlipNumber(qint64 n, const QString &mask);

// What a drawn value becomes: the series it comes from and the text around the formatted value.
struct SlipNumberShape
{
    ChargeSlipSeries series = ChargeSlipSeries::ChargeSlip;
    QString prefix;
    QString mask;
    QString suffix;

    QString text(qint64 n) const { return prefix + formatSlipNumber(n, mask) + suffix; }
};

// The shape of a Post Charges (or receivable) slip number from the settings and the admission number:
// plain "C" + n + "O", or with FifteenCSlipFormat (only under a CSlipFormat) "OC1" for an admission number
// ending in "B" and "OC2" for any other.
SlipNumberShape chargeSlipShape(const QString &cslipFormat, bool fifteenFormat, const QString &birFormat,
                                const QString &admissionNumber);

// Draws values of the shape's series until one gives a number that no bill or stock movement carries
// (nor a cash assessment, with `cashAssessments`); the used values stay consumed. nullopt without a row.
std::optional<QString> drawUnusedSlipNumber(db::Connection &connection, const SlipNumberShape &shape,
                                            bool cashAssessments);

// The slip number of a Post Charges save on the session's connection and settings: the number already
// drawn while SlipNumberDrawn is set and `currentSlipNumber` is not blank, otherwise a new one, which
// `currentSlipNumber` takes. nullopt (nothing drawn) without a counter row; NoCounterRowText() says so.
std::optional<QString> DrawChargeSlipNumber(QString &currentSlipNumber, const QString &admissionNumber);
QString NoCounterRowText();

} // namespace charges

/*
 * Writes a number by a digit pattern: the value is scaled to a whole count of its last decimal
 * place, whose digits are split in two, trimmed to the pattern's minimum, grouped and signed.
 */
#include "NumberText.h"

#include <cmath>

namespace core {

QString PatternNumber(double value, QStringView pattern)
{
    const qsizetype point = pattern.indexOf(u'.');
    const QStringView whole = point < 0 ? pattern : pattern.left(point);
    const QStringView decimals = point < 0 ? QStringView() : pattern.mid(point + 1);
    const int maxDecimals = int(decimals.size());
    const int minDecimals = int(decimals.count(u'0'));
    const int minDigits = int(whole.count(u'0'));
    const bool grouped = whole.contains(u',');

    const double scale = std::pow(10.0, maxDecimals);
    // The decimal text of the value first, so that 2.675 rounds as written, not as stored.
    const double scaled = std::round(std::abs(std::stod(QString::number(value, 'f', maxDecimals + 2).toStdString()))
                                     * scale);
    // The padding ensures a digit before the split: 0.05 at two decimals is 5, then 005, split
    // into 0 and 05.
    const QString digits = QString::number(scaled, 'f', 0).rightJustified(maxDecimals + 1, u'0');
    QString integer = digits.left(digits.size() - maxDecimals);
    QString fraction = digits.right(maxDecimals);
    while (fraction.size() > minDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    while (integer.size() > minDigits && integer.startsWith(u'0'))
        integer.remove(0, 1);
    // Working from the right keeps the positions still to come valid.
    if (grouped)
        for (qsizetype at = integer.size() - 3; at > 0; at -= 3)
            integer.insert(at, u',');
    QString text = integer;
    if (point >= 0)
        text += u'.' + fraction;
    // The rounded figure decides on the sign: -0.001 at two decimals gets no minus.
    return scaled == 0 ? text : (value < 0 ? u'-' + text : text);
}

} // namespace core

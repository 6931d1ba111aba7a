/*
 * Picks a catalogue price by the letter of its rate class, using a table of member pointers in
 * letter order.
 */
#include "RateClass.h"

#include "CodeRecords.h"

namespace charges {

std::optional<double> rateOf(const components::Rates &rates, const QString &rateClass)
{
    static constexpr double components::Rates::*columns[] = {
        &components::Rates::RateA, &components::Rates::RateB, &components::Rates::RateC,
        &components::Rates::RateD, &components::Rates::RateE, &components::Rates::RateF,
        &components::Rates::RateG, &components::Rates::RateH, &components::Rates::RateI};
    const QString letter = rateClass.trimmed();
    // A lower-case letter is refused too. The test keeps the index below within 0 to 8: "C" gives
    // 2, which is RateC.
    if (letter.size() != 1 || letter.at(0) < u'A' || letter.at(0) > u'I')
        return std::nullopt;
    return rates.*columns[letter.at(0).unicode() - u'A'];
}

} // namespace charges

#pragma once

#include <QString>
#include <QVariant>
#include <array>
#include <cstring>

namespace charges {

// The chart header's texts that a screen takes by value, kept by the names of the boxes that show them.

// The text of the box named `box`; empty for a name that is not among `names`.
template<std::size_t N>
QString headerTextOf(const std::array<const char *, N> &names, const std::array<QString, N> &texts, const char *box)
{
    for (std::size_t i = 0; i < N; ++i)
        if (std::strcmp(names[i], box) == 0)
            return texts[i];
    return {};
}

// Takes a screen property named as one of the boxes; false when no box has its name.
template<std::size_t N>
bool takeHeaderText(const std::array<const char *, N> &names, std::array<QString, N> &texts, const QString &property,
                    const QVariant &value)
{
    for (std::size_t i = 0; i < N; ++i)
        if (property == QLatin1String(names[i])) {
            texts[i] = value.toString();
            return true;
        }
    return false;
}

} // namespace charges

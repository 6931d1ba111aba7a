#pragma once

#include "ReportScope.h"

#include <QString>
#include <optional>

namespace reports {

// When a band or an element prints: "?ShowAmount", "!?ShowAmount", "?Kind = 'D'", "#Count != '0'".
// Text compares without regard to case, as the hospital's server does. No condition always holds.
class FieldCondition
{
public:
    FieldCondition() = default;
    static std::optional<FieldCondition> parse(const QString &text, QString *error);

    bool isAlways() const { return !m_reference; }
    const std::optional<Reference> &reference() const { return m_reference; }
    bool test(const ReportScope &scope) const;

private:
    enum class Op { True, False, Equal, NotEqual };
    std::optional<Reference> m_reference;
    Op m_op = Op::True;
    QString m_literal;
};

} // namespace reports

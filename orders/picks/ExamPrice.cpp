/*
 * Turns a catalogue price into the text the basket stores. PriceExam reads the amount, checks that
 * it is a number, applies the international rate and leaves the result in the session's ExamAmount
 * as well as returning it.
 */
#include "ExamPrice.h"

#include "AccountRules.h"
#include "NumberText.h"
#include "Session.h"
#include "pick_queries.h"

#include <stdexcept>

namespace orders {

QString ExamAmountText(double amount)
{
    const QString plain = core::PlainNumber(amount);
    return amount < 0 ? plain : QLatin1Char(' ') + plain;
}

namespace {

QString priced(const QString &department, const QString &roomClass, const QString &code, const QString &idNum)
{
    const std::optional<QVariant> amount = examAmount(core::connection(), department, roomClass, code);
    // No price row is not an error: the exam is priced as empty text.
    if (!amount)
        return {};
    bool isNumber = false;
    // A Null skips the conversion, so isNumber stays false and it throws below like any other
    // non-number; the 0 is never used as a price.
    const double value = amount->isNull() ? 0 : amount->toString().trimmed().toDouble(&isNumber);
    if (!isNumber)
        throw std::runtime_error(QStringLiteral("The price of exam %1 (%2) for room class %3 is not a number.")
                                     .arg(code.trimmed(), department.trimmed(), roomClass.trimmed())
                                     .toStdString());
    return ExamAmountFor(value, idNum);
}

} // namespace

QString ExamAmountFor(double amount, const QString &idNum)
{
    // Both the setting and the patient must qualify: 150 becomes "165" without the leading blank,
    // otherwise " 150".
    if (core::session().SystemSettings.AllowInternationalRate() && core::IsInternationalPatient(idNum))
        return core::PlainNumber(amount * 1.1);
    return ExamAmountText(amount);
}

QString PriceExam(const QString &department, const QString &roomClass, const QString &code, const QString &idNum)
{
    QString &shared = core::session().ExamAmount;
    // Cleared first, so a throw cannot leave the previous exam's price in the session.
    shared.clear();
    shared = priced(department, roomClass, code, idNum);
    return shared;
}

} // namespace orders

#pragma once

#include <QString>

namespace orders {

// ExamAmount as the basket holds it: the amount as a plain decimal, a blank where a minus sign would
// stand (" 150", "-20").
QString ExamAmountText(double amount);

// ExamAmount of a price read from a catalogue: ExamAmountText of it, and for an international patient,
// while ORAllowInternationalRate is on, 1.1 times it written plainly ("165").
QString ExamAmountFor(double amount, const QString &idNum);

// The price of an exam for the basket (STATION..Nurse_GetExamAmount by department, room class and
// code): ExamAmountText of the amount, and for an international patient, while ORAllowInternationalRate
// is on, 1.1 times it written plainly ("165"). Empty without a price row, international or not. An
// amount that is Null or not a number throws, so no line is written with a price nobody set. The
// session's ExamAmount holds the result, empty after a failure.
QString PriceExam(const QString &department, const QString &roomClass, const QString &code, const QString &idNum);

} // namespace orders

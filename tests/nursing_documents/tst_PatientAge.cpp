/*
 * Runs one table of birth and reference dates through labComputeAge and feeds its result to
 * minorAgeText, so both texts are checked on the same row. Ages come out as whole years, below a
 * year as whole months with "M", and below a month as days with "D".
 */
#include "PatientAge.h"
#include "TestMain.h"

#include <QDate>

using nursing_documents::labComputeAge;
using nursing_documents::minorAgeText;

// The age text of the consents and the minor box made of it.
class tst_PatientAge : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs this slot with the test by the _data suffix and runs the test once per row, so
    // the two names must stay alike.
    void theAgeAndTheMinorBox_data()
    {
        QTest::addColumn<QDate>("birth");
        QTest::addColumn<QDate>("at");
        // Null: "-" stands for no age at all.
        QTest::addColumn<QString>("age");
        QTest::addColumn<QString>("minor");

        const auto row = [](const char *tag, QDate birth, QDate at, const char *age, const char *minor) {
            QTest::newRow(tag) << birth << at << QString::fromLatin1(age) << QString::fromLatin1(minor);
        };
        row("born that day", {2026, 12, 26}, {2026, 12, 26}, "0D", "0 days");
        row("12 days", {2026, 12, 14}, {2026, 12, 26}, "12D", "12 days");
        row("a day short of a month", {2026, 11, 27}, {2026, 12, 26}, "29D", "29 days");
        row("a month to the day", {2026, 11, 26}, {2026, 12, 26}, "1M", "1 months");
        // February has no 31st, so its last day completes the month; a plain day count would give
        // 28 days.
        row("a month from the 31st, at February's end", {2026, 1, 31}, {2026, 2, 28}, "1M", "1 months");
        row("5 months", {2026, 7, 10}, {2026, 12, 26}, "5M", "5 months");
        row("a day short of a year", {2025, 12, 27}, {2026, 12, 26}, "11M", "11 months");
        row("a year to the day", {2025, 12, 26}, {2026, 12, 26}, "1", "1 years");
        row("17", {2009, 3, 1}, {2026, 12, 26}, "17", "17 years");
        row("the day before the 18th birthday", {2008, 12, 27}, {2026, 12, 26}, "17", "17 years");
        // From 18 on the age text goes on but the minor text is empty.
        row("the 18th birthday", {2008, 12, 26}, {2026, 12, 26}, "18", "");
        row("45", {1981, 9, 1}, {2026, 12, 26}, "45", "");
        row("29 February, the day before February's end", {2024, 2, 29}, {2025, 2, 27}, "11M", "11 months");
        row("29 February, at February's end of a common year", {2024, 2, 29}, {2025, 2, 28}, "1", "1 years");
        row("29 February, the day before a leap birthday", {2024, 2, 29}, {2028, 2, 28}, "3", "3 years");
        row("29 February, on a leap birthday", {2024, 2, 29}, {2028, 2, 29}, "4", "4 years");
        // An empty initializer makes an invalid QDate, for which no age is expected.
        row("no birth date", {}, {2026, 12, 26}, "-", "");
        row("signed before the birth", {2026, 12, 26}, {2026, 12, 20}, "-", "");
    }

    void theAgeAndTheMinorBox()
    {
        QFETCH(QDate, birth);
        QFETCH(QDate, at);
        QFETCH(QString, age);
        QFETCH(QString, minor);
        const std::optional<QString> computed = labComputeAge(birth, at);
        QCOMPARE(computed.value_or(QStringLiteral("-")), age);
        // A missing age goes in as an empty string and must give an empty minor text.
        QCOMPARE(minorAgeText(computed.value_or(QString())), minor);
    }
};

SURGIVANT_TEST_MAIN(tst_PatientAge)
#include "tst_PatientAge.moc"

#include "DbError.h"
#include "NumberReading.h"
#include "TestMain.h"

#include <cmath>
#include <limits>

using namespace db::number;

// The one reader of typed and sent numbers: the lenient and the whole read of a text, and what a
// procedure's argument reader refuses.
class tst_NumberReading : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textsReadAsNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("leading");
        QTest::addColumn<bool>("isWhole"); // the whole text is a number: it reads as `leading`
        QTest::newRow("plain") << "12" << 12.0 << true;
        QTest::newRow("decimals") << "12.50" << 12.5 << true;
        QTest::newRow("blanks around") << "  7 " << 7.0 << true;
        QTest::newRow("minus") << "-250" << -250.0 << true;
        QTest::newRow("plus") << "+3" << 3.0 << true;
        QTest::newRow("point first") << ".5" << 0.5 << true;
        QTest::newRow("point last") << "5." << 5.0 << true;
        QTest::newRow("grouped") << "1,000" << 1000.0 << true;
        QTest::newRow("grouped twice with decimals") << "-1,234,567.25" << -1234567.25 << true;
        QTest::newRow("group of two") << "1,00" << 1.0 << false;
        QTest::newRow("group of four") << "1,0000" << 1.0 << false;
        QTest::newRow("first group of four") << "1000,000" << 1000.0 << false;
        QTest::newRow("comma at the end") << "1," << 1.0 << false;
        QTest::newRow("unit after it") << "12.5 kg" << 12.5 << false;
        QTest::newRow("exponent") << "1e308" << 1.0 << false;
        QTest::newRow("infinity") << "inf" << 0.0 << false;
        QTest::newRow("not a number") << "NaN" << 0.0 << false;
        QTest::newRow("hexadecimal") << "0x1A" << 0.0 << false;
        QTest::newRow("letters") << "abc" << 0.0 << false;
        QTest::newRow("sign alone") << "-" << 0.0 << false;
        QTest::newRow("point alone") << "." << 0.0 << false;
        QTest::newRow("empty") << "" << 0.0 << false;
        QTest::newRow("blanks") << "   " << 0.0 << false;
        QTest::newRow("blank inside") << "1 000" << 1.0 << false;
        QTest::newRow("arabic-indic digits") << QString::fromUtf8("\u0661\u0662") << 0.0 << false;
        QTest::newRow("more digits than a double") << QString(400, u'9') << std::numeric_limits<double>::infinity() << false;
    }
    void textsReadAsNumbers()
    {
        QFETCH(QString, text);
        QFETCH(double, leading);
        QFETCH(bool, isWhole);
        QCOMPARE(db::number::leading(text), leading);
        QCOMPARE(whole(text).has_value(), isWhole);
        if (isWhole)
            QCOMPARE(*whole(text), leading);
    }

    // Numbers handed over as numbers are held to the same ranges as texts.
    void argumentsRefuseWhatTheirColumnCannotHold_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<QString>("refusal"); // empty: taken
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("Null") << QVariant() << false << "";
        QTest::newRow("blank text") << QVariant(QStringLiteral(" ")) << false << "";
        QTest::newRow("largest") << QVariant(MoneyLimit) << false << "";
        QTest::newRow("double NaN") << QVariant(nan) << false << "The value \"nan\" is not a number.";
        QTest::newRow("double infinity") << QVariant(-inf) << false << "The value \"-inf\" is not a number.";
        QTest::newRow("double beyond") << QVariant(1e20) << false << "The value \"1e+20\" is out of range (-922337203685477 to 922337203685477).";
        QTest::newRow("whole, text with zero decimals") << QVariant(QStringLiteral("12.00")) << true << "";
        QTest::newRow("whole, text with decimals") << QVariant(QStringLiteral("12.5")) << true << "The value \"12.5\" is not a whole number.";
        QTest::newRow("whole, double with decimals") << QVariant(12.5) << true << "The value \"12.5\" is not a whole number.";
        QTest::newRow("whole, beyond 64 bits") << QVariant(QStringLiteral("99999999999999999999")) << true
                                               << "The value \"99999999999999999999\" is out of range (-2147483648 to 2147483647).";
        QTest::newRow("whole, beyond the column") << QVariant(qint64(1) << 31) << true
                                                  << "The value \"2147483648\" is out of range (-2147483648 to 2147483647).";
        QTest::newRow("whole, unsigned beyond") << QVariant(std::numeric_limits<quint64>::max()) << true
                                                << "The value \"18446744073709551615\" is out of range (-2147483648 to 2147483647).";
    }
    void argumentsRefuseWhatTheirColumnCannotHold()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, whole);
        QFETCH(QString, refusal);
        QString message;
        try {
            if (whole)
                wholeArgument(value, QStringLiteral("value"));
            else
                argument(value, QStringLiteral("value"), SignedQuantity);
        } catch (const db::DbError &e) {
            message = e.message();
        }
        QCOMPARE(message, refusal);
    }
};

SURGIVANT_TEST_MAIN(tst_NumberReading)
#include "tst_NumberReading.moc"

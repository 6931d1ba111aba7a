/*
 * Database values of mixed type are turned into booleans, 16-bit integers and text, and the tables
 * pin down which inputs convert. The two number conversions return an empty optional for whatever
 * they cannot convert, whereas text() gives an empty string for Null and throws for a type it has
 * no text for.
 */
#include "TestMain.h"
#include "ValueConversion.h"

namespace {

using Maybe = std::optional<int>;

// Brings the optional results of both conversions to one type, so they share a column type; an
// empty one stays empty and is not turned into 0.
template<class T>
Maybe asInt(const std::optional<T> &v)
{
    return v ? Maybe(int(*v)) : std::nullopt;
}

} // namespace

// Needed for QFETCH and addColumn, and only allowed at global scope, hence after the unnamed
// namespace.
Q_DECLARE_METATYPE(Maybe)

class tst_ValueConversion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { core::resetProcessState(); }

    void booleansFromBitsNumbersAndText_data()
    {
        // Any non-zero number is true, also as text. Words other than True and False give no
        // value, so "yes" is not taken as false.
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<Maybe>("expected");
        QTest::newRow("bit 1") << QVariant(1) << Maybe(1);
        QTest::newRow("bit 0") << QVariant(0) << Maybe(0);
        QTest::newRow("non-zero") << QVariant(-2) << Maybe(1);
        QTest::newRow("number text") << QVariant(QStringLiteral("2")) << Maybe(1);
        QTest::newRow("True") << QVariant(QStringLiteral("True")) << Maybe(1);
        QTest::newRow("false in lower case") << QVariant(QStringLiteral("false")) << Maybe(0);
        QTest::newRow("other text") << QVariant(QStringLiteral("yes")) << Maybe();
        QTest::newRow("empty text") << QVariant(QString()) << Maybe();
        QTest::newRow("Null") << QVariant() << Maybe();
    }
    void booleansFromBitsNumbersAndText()
    {
        QFETCH(QVariant, value);
        QFETCH(Maybe, expected);
        QCOMPARE(asInt(convert::boolean(value)), expected);
    }

    void sixteenBitIntegersRoundAndStayInRange_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<Maybe>("expected");
        QTest::newRow("number") << QVariant(120) << Maybe(120);
        QTest::newRow("text with blanks") << QVariant(QStringLiteral(" 45 ")) << Maybe(45);
        QTest::newRow("lowest") << QVariant(-32768) << Maybe(-32768);
        QTest::newRow("highest") << QVariant(QStringLiteral("32767")) << Maybe(32767);
        QTest::newRow("above") << QVariant(70000) << Maybe();
        QTest::newRow("below") << QVariant(QStringLiteral("-32769")) << Maybe();
        // A half goes to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
        QTest::newRow("half to even, down") << QVariant(2.5) << Maybe(2);
        QTest::newRow("half to even, up") << QVariant(QStringLiteral("3.5")) << Maybe(4);
        // Rounding comes before the range check, so 32767.4 still fits as 32767.
        QTest::newRow("rounds into range") << QVariant(32767.4) << Maybe(32767);
        // The whole text must be a number; the leading 12 is not used.
        QTest::newRow("no number") << QVariant(QStringLiteral("12a")) << Maybe();
        QTest::newRow("Null") << QVariant() << Maybe();
    }
    void sixteenBitIntegersRoundAndStayInRange()
    {
        QFETCH(QVariant, value);
        QFETCH(Maybe, expected);
        QCOMPARE(asInt(convert::integer16(value)), expected);
    }

    void textOfValues()
    {
        // This comparison treats a null and an empty QString as equal, so it does not settle which
        // of them is returned.
        QCOMPARE(convert::text(QVariant()), QString());
        QCOMPARE(convert::text(QVariant(true)), QStringLiteral("True"));
        QCOMPARE(convert::text(QVariant(0)), QStringLiteral("0"));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, convert::text(QVariant(QVariantMap{{"a", 1}})));
    }
};

SURGIVANT_TEST_MAIN(tst_ValueConversion)
#include "tst_ValueConversion.moc"

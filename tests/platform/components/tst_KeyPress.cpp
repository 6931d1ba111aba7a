/*
 * Checks the key filter on single character codes: AllUppers returns the code of the capital, or
 * the same code where there is none, and IsNumber accepts digits.
 */
#include "KeyPress.h"
#include "TestMain.h"

class tst_KeyPress : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { core::resetProcessState(); }

    void keysAreUpperCasedAndDigitsRecognised_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("upper");
        QTest::addColumn<bool>("number");
        QTest::newRow("small letter") << int('a') << int('A') << false;
        QTest::newRow("capital") << int('Q') << int('Q') << false;
        // Codes above ASCII are converted too, read as Latin-1: 0xF1 becomes 0xD1.
        QTest::newRow("n with tilde") << 0xF1 << 0xD1 << false;
        // Its capital form is the two letters SS, which one key code cannot hold, so the code
        // stays 0xDF.
        QTest::newRow("sharp s has no single capital") << 0xDF << 0xDF << false;
        QTest::newRow("digit") << int('7') << int('7') << true;
        QTest::newRow("zero") << int('0') << int('0') << true;
        QTest::newRow("apostrophe") << int('\'') << int('\'') << false;
        // A control code must pass through unchanged.
        QTest::newRow("backspace") << 8 << 8 << false;
    }
    void keysAreUpperCasedAndDigitsRecognised()
    {
        QFETCH(int, key);
        QFETCH(int, upper);
        QFETCH(bool, number);
        components::KeyPress filter;
        QCOMPARE(filter.AllUppers(key), upper);
        QCOMPARE(filter.IsNumber(key), number);
    }
};

SURGIVANT_TEST_MAIN(tst_KeyPress)
#include "tst_KeyPress.moc"

/*
 * Pins down the text format and the error handling of the access code cipher. Most tests call
 * CryptAccessCode with a fixed key and start value through encipher and decipher, comparing exact
 * output and then turning it back. The remaining ones go through the database, where the key and
 * start value are read from configuration rows. Only those open m_db.
 */
#include "SystemConfiguration.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "Windows1252.h"
#include "modEncryption.h"

#include <stdexcept>

namespace {

// Thirteen characters long, so a text of fourteen is the shortest that makes the key start over.
// Changing it invalidates the recorded results below.
const QString Key = QStringLiteral("QUINTAVELMORE");
// Written in hexadecimal, 167 is A7, the two characters that begin each enciphered text in the
// table below.
const int Start = 167;

QString encipher(const QString &text)
{
    return components::CryptAccessCode(QStringLiteral("E"), Key, text, Start);
}

QString decipher(const QString &text)
{
    return components::CryptAccessCode(QStringLiteral("D"), Key, text, Start);
}

} // namespace

class tst_modEncryption : public QObject
{
    Q_OBJECT

    TestDatabase m_db;

private Q_SLOTS:
    void init() { core::resetProcessState(); }

    // Also runs after tests that never opened the database.
    void cleanup() { m_db.close(); }

    // Each row is run as a separate test, with init and cleanup around it. The expected texts are
    // fixed records, so a cipher that merely reverses its own output is not enough to pass.
    void enciphersAsTheHospitalDatabaseHoldsCodes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("enciphered");
        QTest::newRow("empty text is the start value alone") << QString() << QStringLiteral("A7");
        QTest::newRow("one letter") << QStringLiteral("A") << QStringLiteral("A7B9");
        QTest::newRow("a letter again enciphers differently") << QStringLiteral("AA") << QStringLiteral("A7B9AF");
        QTest::newRow("key wraps at the 14th character")
            << QStringLiteral("ABCDEFGHIJKLMN") << QStringLiteral("A7B9AEB8B2A3A8B947DC6AFA152724");
        QTest::newRow("value below 16 is a blank and a digit") << QStringLiteral("\u00ae") << QStringLiteral("A7 7");
        QTest::newRow("code 255 after 0") << QStringLiteral("\u00a9\u00ff") << QStringLiteral("A7 055");
        QTest::newRow("Windows-1252 code of the euro sign") << QStringLiteral("\u20ac") << QStringLiteral("A779");
        QTest::newRow("lower case") << QStringLiteral("demo") << QStringLiteral("A75D974CF5");
    }
    void enciphersAsTheHospitalDatabaseHoldsCodes()
    {
        QFETCH(QString, text);
        QFETCH(QString, enciphered);
        QCOMPARE(encipher(text), enciphered);
        // Two characters for the start value and two for each character of text: "demo" gives 2 +
        // 2 * 4 = 10.
        QCOMPARE(enciphered.size(), 2 + 2 * text.size());
        QCOMPARE(decipher(enciphered), text);
    }

    // Enciphering writes a value below 16 as a blank and a digit, but deciphering must also take a
    // leading zero, so "A7 7" and "A707" mean the same.
    void decipheringAcceptsBlankOrZeroPadding()
    {
        QCOMPARE(decipher(QStringLiteral("A707")), QStringLiteral("\u00ae"));
        QCOMPARE(decipher(QStringLiteral("A7 7")), QStringLiteral("\u00ae"));
    }

    // Each character is tried alone, which uses only the beginning of the key, and then as part of
    // one 255-character text that runs through the key many times. Code 0 is left out.
    void everyCodeFrom1To255SurvivesTheRoundTrip()
    {
        QString all;
        for (int code = 1; code <= 255; ++code) {
            const QString one(windows1252::character(code));
            QCOMPARE(windows1252::code(one.at(0)), code);
            QCOMPARE(decipher(encipher(one)), one);
            all += one;
        }
        QCOMPARE(decipher(encipher(all)), all);
    }

    // Anything but exactly "E" or "D" gives an empty string and no exception, so a caller gets no
    // error for a wrong mode.
    void modeIsComparedExactly_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("e") << QStringLiteral("e");
        QTest::newRow("d") << QStringLiteral("d");
        QTest::newRow("empty") << QString();
        QTest::newRow("E with a blank") << QStringLiteral("E ");
    }
    void modeIsComparedExactly()
    {
        QFETCH(QString, mode);
        QCOMPARE(components::CryptAccessCode(mode, Key, QStringLiteral("demo"), Start), QString());
    }

    // An empty key is refused, and so are 15 and 256, the values just outside the range 16 to 255
    // that fills exactly two hexadecimal digits.
    void unusableKeyOrStartValueIsRefused()
    {
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 components::CryptAccessCode(QStringLiteral("E"), QString(), QStringLiteral("x"), Start));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 components::CryptAccessCode(QStringLiteral("E"), Key, QStringLiteral("x"), 15));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 components::CryptAccessCode(QStringLiteral("E"), Key, QStringLiteral("x"), 256));
    }

    // The result equals the "demo" row above, which shows that the blanks are dropped before
    // enciphering and that the demo data configures the same key and start value.
    void typedCodeIsTrimmedAndEncipheredWithTheConfiguredCipher()
    {
        QVERIFY(m_db.open());
        QVERIFY(m_db.loadDemo());
        QCOMPARE(components::EncipherAccessCode(m_db.conn(), QStringLiteral("  demo ")), QStringLiteral("A75D974CF5"));
    }

    void missingConfigurationIsReportedNotGuessed_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("start");
        QTest::newRow("no key") << QString() << QStringLiteral("167");
        QTest::newRow("no start value") << Key << QString();
        // The start value is read as a decimal number, so its hexadecimal spelling "A7" is
        // rejected.
        QTest::newRow("start value not a number") << Key << QStringLiteral("A7");
        QTest::newRow("start value below 16") << Key << QStringLiteral("9");
    }
    void missingConfigurationIsReportedNotGuessed()
    {
        QFETCH(QString, key);
        QFETCH(QString, start);
        QVERIFY(m_db.open());
        // An empty value means that its row is not inserted at all, so the setting is missing from
        // the table, not blank.
        for (const auto &[name, value] : {std::pair{components::configuration::AccessCodeKey, key},
                                          std::pair{components::configuration::AccessCodeStart, start}})
            if (!value.isEmpty())
                QVERIFY(m_db.insert(QStringLiteral("PASSWORD..tbSystemConfiguration"),
                                    {{QStringLiteral("ConfigKey"), name}, {QStringLiteral("ConfigValue"), value}}));
        // Bad configuration raises runtime_error, unlike the invalid_argument for bad arguments
        // passed directly. Neither type derives from the other, so a handler for one does not
        // catch the other.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, components::configuredAccessCodeCipher(m_db.conn()));
    }
};

SURGIVANT_TEST_MAIN(tst_modEncryption)
#include "tst_modEncryption.moc"

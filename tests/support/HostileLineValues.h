#pragma once

#include <QString>
#include <QTest>

// The values of a line that no save of a request, an assessment or a charge slip stores, each with what
// the save says: the columns "quantity", "amount" and "refusal", for a line named `line`. A save given
// such a line among good ones writes nothing at all.
inline void hostileLineValues(const QString &line)
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("refusal");
    const auto of = [&line](const char *text) { return QString::fromLatin1(text).arg(line); };
    QTest::newRow("no quantity") << "" << "100" << of("The line \"%1\" has no quantity.");
    QTest::newRow("quantity of blanks") << "  " << "100" << of("The line \"%1\" has no quantity.");
    QTest::newRow("quantity 0") << "0" << "100" << of("The quantity \"0\" of the line \"%1\" is not above zero.");
    QTest::newRow("quantity -5") << "-5" << "100" << of("The quantity \"-5\" of the line \"%1\" cannot be negative.");
    QTest::newRow("quantity 1e308") << "1e308" << "100" << of("The quantity \"1e308\" of the line \"%1\" is not a number.");
    QTest::newRow("quantity 2 boxes") << "2 boxes" << "100" << of("The quantity \"2 boxes\" of the line \"%1\" is not a number.");
    QTest::newRow("quantity beyond the money columns") << "1000000000000000" << "100"
                                                       << of("The quantity \"1000000000000000\" of the line \"%1\" is out of range.");
    QTest::newRow("no amount") << "1" << "" << of("The line \"%1\" has no amount.");
    QTest::newRow("amount -5") << "1" << "-5" << of("The amount \"-5\" of the line \"%1\" cannot be negative.");
    QTest::newRow("amount abc") << "1" << "abc" << of("The amount \"abc\" of the line \"%1\" is not a number.");
}

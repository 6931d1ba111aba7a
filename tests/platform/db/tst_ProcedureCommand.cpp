/*
 * Checks that a command carrying named, typed parameters puts them in the places a registered
 * procedure declares, converts them, and refuses bad ones before the procedure runs. init() opens
 * the database, empties m_calls and registers a recorder whose body only appends the arguments it
 * receives. Each test then goes through run(), which builds the command, lets the test add
 * parameters, executes it and returns the error text. A test therefore reads two results: the
 * message, and m_calls, which must stay empty after a refusal.
 */
#include "ProcedureCommand.h"
#include "ProcedureRegistry.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <functional>

using namespace db;

// A procedure called by its parameters' names and types, as the two credit-memo procedures are.
class tst_ProcedureCommand : public QObject
{
    Q_OBJECT

    TestDatabase m_db;
    // One entry for each run of the recorder's body, holding its arguments in declared order.
    QList<QVariantList> m_calls;

    void registerRecorder()
    {
        auto registry = std::make_shared<ProcedureRegistry>();
        // The declared names have no "@", though callers write "@strName". The order here is the
        // order of args in m_calls, and strNote alone may be left out.
        registry->add(QStringLiteral("INVENTORY..sp_Record"),
                      {param(QStringLiteral("strName")), param(QStringLiteral("intCount")), param(QStringLiteral("monAmount")),
                       optionalParam(QStringLiteral("strNote"), QStringLiteral("none"))},
                      ProcAccess::Reads, [this](Connection &, const QVariantList &args) {
                          m_calls.append(args);
                          return ResultSet();
                      });
        m_db.conn().setProcedures(registry);
    }

    // The error the command gives, or empty when it ran.
    QString run(const std::function<void(ProcedureCommand &)> &add)
    {
        ProcedureCommand command(m_db.conn(), QStringLiteral("INVENTORY..sp_Record"));
        add(command);
        try {
            command.execute();
        } catch (const DbError &e) {
            return e.message();
        }
        return {};
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        m_calls.clear();
        registerRecorder();
    }
    void cleanup() { m_db.close(); }

    void valuesLandByNameAndType()
    {
        // The parameters are given in another order than declared, and one in capitals, so they
        // can only land correctly if matched by name without regard to case.
        QCOMPARE(run([](ProcedureCommand &c) {
                     c.addParameter(QStringLiteral("@monAmount"), ParamType::Currency, 0, 12.345678)
                         .addParameter(QStringLiteral("@strName"), ParamType::VarChar, 10, QStringLiteral("Gauze"))
                         .addParameter(QStringLiteral("@INTCOUNT"), ParamType::Int32, 0, 3.0);
                 }),
                 QString());
        QCOMPARE(m_calls.size(), 1);
        const QVariantList args = m_calls.first();
        QCOMPARE(args.size(), 4);
        QCOMPARE(args.at(0), QVariant(QStringLiteral("Gauze")));
        // The value was given as the double 3.0. The type is checked apart from the value, because
        // toInt() would also give 3 for an unconverted double.
        QCOMPARE(args.at(1).typeId(), QMetaType::Int);
        QCOMPARE(args.at(1).toInt(), 3);
        // Money keeps four decimals: 12.345678 is rounded to 12.3457, not cut to 12.3456.
        QCOMPARE(args.at(2).toDouble(), 12.3457);
        // strNote was not given, so its default fills the fourth place.
        QCOMPARE(args.at(3), QVariant(QStringLiteral("none")));
    }

    void refusedBeforeAnythingRuns_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("error");
        // The text has 13 characters against a size of 10. It must be refused, not stored cut
        // short.
        QTest::newRow("text longer than its size") << QStringLiteral("@strName") << int(ParamType::VarChar)
                                                   << QVariant(QStringLiteral("Gauze pad 4x4")) << QStringLiteral("truncated");
        QTest::newRow("a name it does not declare") << QStringLiteral("@strUser") << int(ParamType::VarChar)
                                                    << QVariant(QStringLiteral("1001")) << QStringLiteral("is not a parameter");
        QTest::newRow("a fraction as a whole number") << QStringLiteral("@intCount") << int(ParamType::Int32) << QVariant(2.5)
                                                      << QStringLiteral("converting");
        // 3e9 is a whole number, but above 2147483647, the largest 32-bit integer.
        QTest::newRow("beyond 32 bits") << QStringLiteral("@intCount") << int(ParamType::Int32) << QVariant(3e9)
                                        << QStringLiteral("converting");
        QTest::newRow("text as money") << QStringLiteral("@monAmount") << int(ParamType::Currency)
                                       << QVariant(QStringLiteral("twelve")) << QStringLiteral("converting");
    }
    void refusedBeforeAnythingRuns()
    {
        QFETCH(QString, name);
        QFETCH(int, type);
        QFETCH(QVariant, value);
        QFETCH(QString, error);
        // Every parameter is given, the one named with the bad value.
        const QString message = run([&](ProcedureCommand &c) {
            bool replaced = false;
            const auto give = [&](const QString &n, ParamType t, const QVariant &v) {
                // The comparison is exact, so a row must spell a name just as the give() calls
                // below do for its value to replace the good one.
                const bool bad = n == name;
                replaced = replaced || bad;
                c.addParameter(n, bad ? ParamType(type) : t, 10, bad ? value : v);
            };
            give(QStringLiteral("@strName"), ParamType::VarChar, QStringLiteral("Gauze"));
            give(QStringLiteral("@intCount"), ParamType::Int32, 1);
            give(QStringLiteral("@monAmount"), ParamType::Currency, 1);
            // "@strUser" matches none of the three names, so it is added as a fourth parameter and
            // the three good ones stay complete. The refusal can then only be about the unknown
            // name.
            if (!replaced)
                c.addParameter(name, ParamType(type), 10, value);
        });
        QVERIFY2(message.contains(error), qPrintable(message));
        QVERIFY(m_calls.isEmpty());
    }

    void aParameterWithoutDefaultMustBeGiven()
    {
        // Both intCount and strNote are left out, but strNote has a default, so the message has to
        // name intCount.
        const QString message = run([](ProcedureCommand &c) {
            c.addParameter(QStringLiteral("@strName"), ParamType::VarChar, 10, QStringLiteral("Gauze"))
                .addParameter(QStringLiteral("@monAmount"), ParamType::Currency, 0, 1);
        });
        QVERIFY2(message.contains(QStringLiteral("@intCount")), qPrintable(message));
        QVERIFY(m_calls.isEmpty());
    }
};

SURGIVANT_TEST_MAIN(tst_ProcedureCommand)
#include "tst_ProcedureCommand.moc"

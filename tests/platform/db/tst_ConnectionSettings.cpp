#include "Connection.h"
#include "ConnectionSettings.h"
#include "DbError.h"
#include "ErrorOf.h"
#include "TestDatabase.h"
#include "TestMain.h"

using namespace db;

// The database setting as libpq reads an address (a URI or key=value settings, host and port lists, every
// parameter it knows), with the program's own rules checked on the fields libpq parsed from it.
class tst_ConnectionSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void acceptedAddressesReachTheDriverWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("conninfo");
        QTest::newRow("URI, one server") << "postgresql://nurse@hisdb01:5432/hospital"
                                         << "host='hisdb01' port='5432' dbname='hospital' user='nurse'";
        QTest::newRow("URI, a port for each host")
            << "postgresql://u@host1:5432,host2:5433/db?target_session_attrs=read-write"
            << "host='host1,host2' port='5432,5433' dbname='db' user='u' target_session_attrs='read-write'";
        QTest::newRow("URI, a host list with one port") << "postgres://u@/db?host=host1,host2&port=5432"
                                                        << "host='host1,host2' port='5432' dbname='db' user='u'";
        QTest::newRow("URI, socket folders with their ports") << "postgresql://u@/db?host=/a,/b&port=56432,56433"
                                                              << "host='/a,/b' port='56432,56433' dbname='db' user='u'";
        QTest::newRow("URI, libpq's parameters kept")
            << "postgresql://u@h/db?connect_timeout=3&sslmode=require&keepalives_idle=5"
            << "host='h' dbname='db' user='u' connect_timeout='3' keepalives_idle='5' sslmode='require'";
        QTest::newRow("URI, IPv6 address") << "postgresql://u@[::1]:5432/db" << "host='::1' port='5432' dbname='db' user='u'";
        QTest::newRow("key=value, lists and parameters")
            << "host=h1,h2 port=5432 dbname=hospital user=nurse target_session_attrs=read-write connect_timeout=5"
            << "host='h1,h2' port='5432' dbname='hospital' user='nurse' connect_timeout='5' target_session_attrs='read-write'";
        QTest::newRow("key=value, quoted values") << "host=/var/run/postgresql dbname='my db' options='-c work_mem=8MB'"
                                                  << "host='/var/run/postgresql' dbname='my db' options='-c work_mem=8MB'";
        QTest::newRow("no database: the hospital's") << "postgresql://nurse@hisdb01"
                                                     << "host='hisdb01' dbname='surgivant' user='nurse'";
        QTest::newRow("a service names the rest") << "service=hospital" << "service='hospital'";
    }
    void acceptedAddressesReachTheDriverWhole()
    {
        QFETCH(QString, text);
        QFETCH(QString, conninfo);
        QString error;
        const std::optional<ConnectionSettings> s = ConnectionSettings::parse(text, &error);
        QVERIFY2(s, qPrintable(error));
        QCOMPARE(int(s->engine), int(Engine::PostgreSQL));
        QCOMPARE(s->conninfo(), conninfo);
        // The address as the program writes it (messages, other copies of the program) reads back the same.
        const std::optional<ConnectionSettings> again = ConnectionSettings::parse(s->toString(), &error);
        QVERIFY2(again, qPrintable(s->toString() + u' ' + error));
        QCOMPARE(again->conninfo(), conninfo);
    }

    void refusedAddressesSayWhatIsWrong_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString unreadable = QStringLiteral("The database setting is not an address Surgivant can read (%1). Give "
                                                  "sqlite:/path/to/file.db, a postgresql:// address or libpq's key=value "
                                                  "settings.");
        const QString password = QStringLiteral("The database setting must not hold a password; use ~/.pgpass or PGPASSWORD.");
        QTest::newRow("another database's address")
            << "oracle://hisdb01/hospital"
            << unreadable.arg("missing \"=\" after \"oracle://hisdb01/hospital\" in connection info string");
        QTest::newRow("a parameter libpq does not know")
            << "host=h1 colour=blue" << unreadable.arg("invalid connection option \"colour\"");
        QTest::newRow("a URI parameter libpq does not know")
            << "postgresql://u@h/db?colour=blue" << unreadable.arg("invalid URI query parameter: \"colour\"");
        QTest::newRow("an unterminated quote") << "host='h1 dbname=x"
                                               << unreadable.arg("unterminated quoted string in connection info string");
        QTest::newRow("password in the URI") << "postgresql://nurse:secret@hisdb01/hospital" << password;
        QTest::newRow("password as a parameter") << "host=hisdb01 password=secret" << password;
        QTest::newRow("the sessions' own name")
            << "postgresql://u@h/db?application_name=ward"
            << "The database setting must not set application_name: Surgivant names each of its sessions itself, to "
               "find them again after a lost connection.";
        QTest::newRow("a semicolon the driver would cut at")
            << "host=h options='-c search_path=a;b'"
            << "The database setting's options holds a semicolon, which the PostgreSQL driver cannot pass on.";
        QTest::newRow("a port list entry that is no number")
            << "postgresql://u@/db?host=/a,/b&port=56432,x"
            << "The database setting's port \"x\" is not a port number (1 to 65535).";
        QTest::newRow("a port out of range") << "host=h port=70000"
                                             << "The database setting's port \"70000\" is not a port number (1 to 65535).";
        QTest::newRow("more hosts than ports")
            << "host=h1,h2,h3 port=5432,5433"
            << "The database setting names 3 servers but 2 ports: give one port for all of them, or one for each.";
        QTest::newRow("a host without its port in a URI list")
            << "postgresql://u@h1,h2:5433/db" << "The database setting's port list \",5433\" has an empty entry.";
        QTest::newRow("an empty host in a list") << "host=h1,,h2"
                                                 << "The database setting's host list \"h1,,h2\" has an empty entry.";
        QTest::newRow("hosts and host addresses that differ")
            << "host=h1,h2 hostaddr=10.0.0.1" << "The database setting names 2 hosts but 1 host addresses.";
        QTest::newRow("a socket folder written from here")
            << "host=run/postgresql dbname=hospital"
            << "The database setting's host \"run/postgresql\" is neither a server name nor a socket folder (a socket folder begins with /).";
        QTest::newRow("no server in the URI")
            << "postgresql:///hospital"
            << "The database setting names no server: give its host (a server name, or a socket folder such as "
               "/var/run/postgresql).";
        QTest::newRow("no server in key=value")
            << "dbname=hospital user=nurse"
            << "The database setting names no server: give its host (a server name, or a socket folder such as "
               "/var/run/postgresql).";
        QTest::newRow("no file") << "sqlite:" << "The database setting names no file.";
    }
    void refusedAddressesSayWhatIsWrong()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QString error;
        QVERIFY(!ConnectionSettings::parse(text, &error));
        QCOMPARE(error, message);
    }

    // The driver is handed the whole address: every host of the list is tried with its own port, and the
    // address's parameters reach the server, one that makes it read-only included.
    void hostListAndParametersReachTheServer()
    {
        if (TestDatabase::engineName() != QLatin1String("postgresql"))
            return; // the embedded file has no server
        TestDatabase database;
        QVERIFY(database.open());
        ConnectionSettings s = database.settings();
        QVERIFY(!s.host.contains(u','));
        s.host = QStringLiteral("/nonexistent-surgivant-socket,") + s.host;
        s.port = QStringLiteral("5999,") + (s.port.isEmpty() ? QStringLiteral("5432") : s.port);
        s.parameters.append({QStringLiteral("options"), QStringLiteral("-c work_mem=5123kB")});
        const std::optional<ConnectionSettings> written = ConnectionSettings::parse(s.toString());
        QVERIFY2(written, qPrintable(s.toString()));
        Connection c(*written);
        QCOMPARE(value::text(c.scalar(QStringLiteral("SELECT current_setting('work_mem')"))), QStringLiteral("5123kB"));
        QCOMPARE(c.databaseIdentity(), database.conn().databaseIdentity());

        // A server whose sessions the address makes read-only is refused as a standby is.
        ConnectionSettings readOnly = *written;
        readOnly.parameters.last().second = QStringLiteral("-c default_transaction_read_only=on");
        const DbError refused = errorOf([&] { Connection again(readOnly); });
        QCOMPARE(int(refused.kind()), int(ErrorKind::Permission));
        QVERIFY2(refused.message().endsWith(QLatin1String(
                     "accepts no writes (its sessions are read-only), so Surgivant wrote nothing there. Give the primary "
                     "server in the database setting, or add target_session_attrs=read-write to it so that the primary "
                     "is found among the servers it names.")),
                 qPrintable(refused.message()));
    }
};

SURGIVANT_TEST_MAIN(tst_ConnectionSettings)
#include "tst_ConnectionSettings.moc"

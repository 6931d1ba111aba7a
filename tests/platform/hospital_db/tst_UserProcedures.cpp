/*
 * Checks who may sign in to a department and how access codes are stored. init() sets up three
 * users: RN501 belongs to department 29, RN502 belongs to 30 with a grant for 29, and RN503 has no
 * access code. The sign-in tests go through Station..sp_Check_User_Department_Access, while the
 * hash tests call the hospital_db functions directly. Codes are handed over in their enciphered
 * form throughout, never as typed.
 */
#include "AccessCodes.h"
#include "TestDatabase.h"
#include "TestMain.h"

class tst_UserProcedures : public QObject
{
    Q_OBJECT

    TestDatabase m_db;

    // The user's row has to exist before the code is stored for it, and && keeps that order: a
    // failed insert stops there. An empty code ends after the insert and still counts as success,
    // which is how RN503 comes to have none.
    bool addUser(const QString &id, const QString &department, const QString &enciphered)
    {
        return m_db.insert(QStringLiteral("PASSWORD..tbpasswordmain"),
                           {{QStringLiteral("EmployeeID"), id},
                            {QStringLiteral("LastName"), QStringLiteral("Lagman")},
                            {QStringLiteral("FirstName"), QStringLiteral("Rosa")},
                            {QStringLiteral("MiddleName"), QStringLiteral("Tan")},
                            {QStringLiteral("Initial"), QStringLiteral("RTL")},
                            {QStringLiteral("originaldepartment"), department}})
               && (enciphered.isEmpty() || hospital_db::storeAccessCode(m_db.conn(), id, enciphered, 1000));
    }

    // Reduces the answer to its row count: 1 lets the user in, 0 turns them away. The count does
    // not tell a wrong code from an unknown user or a missing department.
    int check(const QString &user, const QString &code, const QString &department)
    {
        return m_db.conn()
            .call(QStringLiteral("Station..sp_Check_User_Department_Access"), {user, code, department})
            .rowCount();
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(addUser(QStringLiteral("RN501"), QStringLiteral("29"), QStringLiteral("A75D974CF5")));
        QVERIFY(addUser(QStringLiteral("RN502"), QStringLiteral("30"), QStringLiteral("A75D974CF5")));
        // This grant is the only thing that links RN502 to department 29, as the user's own
        // department is 30.
        QVERIFY(m_db.insert(QStringLiteral("PASSWORD..tbPasswordDepartment"),
                            {{QStringLiteral("EmployeeID"), QStringLiteral("RN502")},
                             {QStringLiteral("DepartmentCode"), QStringLiteral("29")}}));
        QVERIFY(addUser(QStringLiteral("RN503"), QStringLiteral("29"), QString()));
    }
    void cleanup() { m_db.close(); }

    void checkAnswersOnlyTheRightUserCodeAndDepartment_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("department");
        QTest::addColumn<int>("rows");
        QTest::newRow("own department") << "RN501" << "A75D974CF5" << "29" << 1;
        // The user's number is matched in any case, but the code is not, as the row with the code
        // in small letters shows.
        QTest::newRow("user code in another case") << "rn501" << "A75D974CF5" << "29" << 1;
        QTest::newRow("wrong code") << "RN501" << "A75D974CF6" << "29" << 0;
        QTest::newRow("code in another case") << "RN501" << "a75d974cf5" << "29" << 0;
        // A7 is how the stored code begins, so this row fails if a prefix is ever enough.
        QTest::newRow("start value alone") << "RN501" << "A7" << "29" << 0;
        // User and code are both right here, so only the department can turn the user away.
        QTest::newRow("other department") << "RN501" << "A75D974CF5" << "30" << 0;
        QTest::newRow("granted department") << "RN502" << "A75D974CF5" << "29" << 1;
        // RN503 has no stored hash, and a missing hash must not count as a match.
        QTest::newRow("user without access code") << "RN503" << "A7" << "29" << 0;
        QTest::newRow("unknown user") << "RN999" << "A75D974CF5" << "29" << 0;
        QTest::newRow("empty user") << "" << "A7" << "29" << 0;
    }
    void checkAnswersOnlyTheRightUserCodeAndDepartment()
    {
        QFETCH(QString, user);
        QFETCH(QString, code);
        QFETCH(QString, department);
        QFETCH(int, rows);
        QCOMPARE(check(user, code, department), rows);
    }

    void checkGivesTheUsersNameAndNothingOfTheCode()
    {
        db::ResultSet rs = m_db.conn().call(QStringLiteral("Station..sp_Check_User_Department_Access"),
                                            {QStringLiteral("RN501"), QStringLiteral("A75D974CF5"), QStringLiteral("29")});
        QVERIFY(rs.next());
        // The bars keep the four columns apart, so one comparison catches a swapped or empty name
        // part.
        QCOMPARE(rs.text(QStringLiteral("Lastname")) + u'|' + rs.text(QStringLiteral("FirstName")) + u'|'
                     + rs.text(QStringLiteral("MiddleName")) + u'|' + rs.text(QStringLiteral("Initial")),
                 QStringLiteral("Lagman|Rosa|Tan|RTL"));
        // Whoever calls the procedure receives all its columns, so the hash must not be among
        // them.
        QVERIFY(!rs.hasColumn(QStringLiteral("AccessCodeHash")));
    }

    void databaseHoldsASaltedHashNeverTheCode()
    {
        // RN504 gets the same code as RN501. Equal hashes would reveal that two users share a
        // code, so the two must differ, yet the second must still match the code.
        QVERIFY(addUser(QStringLiteral("RN504"), QStringLiteral("29"), QStringLiteral("A75D974CF5")));
        const QString first = m_db.scalar(QStringLiteral("SELECT AccessCodeHash FROM PASSWORD..tbpasswordmain WHERE EmployeeID = ?"),
                                          {QStringLiteral("RN501")}).toString();
        const QString second = m_db.scalar(QStringLiteral("SELECT AccessCodeHash FROM PASSWORD..tbpasswordmain WHERE EmployeeID = ?"),
                                           {QStringLiteral("RN504")}).toString();
        QVERIFY(first.startsWith(QStringLiteral("pbkdf2-sha512$")));
        QVERIFY(!first.contains(QStringLiteral("A75D974CF5")));
        QVERIFY(first != second);
        QVERIFY(hospital_db::accessCodeMatches(second, QStringLiteral("A75D974CF5")));
    }

    void storedHashIsCheckedWithItsOwnWorkFactor()
    {
        // Made by an independent PBKDF2-HMAC-SHA512 (Python's hashlib) at 4,096 iterations.
        const QString stored = QStringLiteral("pbkdf2-sha512$4096$c3VyZ2l2YW50LXNhbHQxNg==$Oq6rPu0nDfRcevgyOc8LdmI7AKVlbA9z"
                                              "Oso0QsDu4I+zFwI38g/EuSqnZn1Hi7RdPEzR9ghsvMImi44fb3HqzA==");
        // The stored text holds scheme, iterations, salt and hash, separated by dollar signs. The
        // count of 4096 has to be read from it, because another count would derive a different
        // hash from the same code.
        QVERIFY(hospital_db::accessCodeMatches(stored, QStringLiteral("A75D974CF5")));
        QVERIFY(!hospital_db::accessCodeMatches(stored, QStringLiteral("A75D974CF6")));
        // Section 1, counted from zero, is the iteration count that new hashes get when none is
        // passed.
        QCOMPARE(hospital_db::hashAccessCode(QStringLiteral("A75D974CF5")).section(u'$', 1, 1).toInt(),
                 hospital_db::DefaultAccessCodeIterations);
    }

    void codeTheCipherCouldNotEncodeMatchesNothing()
    {
        // Both sides get the same QString(), so comparing hashes alone would report a match; it
        // has to be refused all the same.
        QVERIFY(!hospital_db::accessCodeMatches(hospital_db::hashAccessCode(QString(), 1000), QString()));
    }

    void unreadableStoredHashNeverMatches_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("empty") << QString();
        // Comparing the stored text directly with the code would succeed here, so this row rules
        // out any fallback to unhashed codes.
        QTest::newRow("the enciphered code itself") << QStringLiteral("A75D974CF5");
        // This has the usual four fields and differs in the scheme's name, so the name itself must
        // be checked.
        QTest::newRow("unknown scheme") << QStringLiteral("md5$1$c2FsdA==$aGFzaA==");
        QTest::newRow("no iterations") << QStringLiteral("pbkdf2-sha512$0$c2FsdA==$aGFzaA==");
    }
    void unreadableStoredHashNeverMatches()
    {
        QFETCH(QString, stored);
        QVERIFY(!hospital_db::accessCodeMatches(stored, QStringLiteral("A75D974CF5")));
    }

    void demoUsersSignInWithTheirCodes()
    {
        // The demo data is loaded on top of the three users from init().
        QVERIFY(m_db.loadDemo());
        QCOMPARE(check(QStringLiteral("1001"), QStringLiteral("A75D974CF5"), QStringLiteral("29")), 1);
        QCOMPARE(check(QStringLiteral("1004"), QStringLiteral("A74AEA1239FF75"), QStringLiteral("29")), 1);
        // The same user and code fail for 29 and pass for 15 in the next check, so it is the
        // department that decides.
        QCOMPARE(check(QStringLiteral("2001"), QStringLiteral("A74EFA24C6AF"), QStringLiteral("29")), 0);
        QCOMPARE(check(QStringLiteral("2001"), QStringLiteral("A74EFA24C6AF"), QStringLiteral("15")), 1);
        // The pattern counts only numbers beginning with 1, which leaves out RN503, whose hash is
        // missing on purpose.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM PASSWORD..tbpasswordmain WHERE AccessCodeHash IS NULL "
                                            "AND EmployeeID LIKE ?"),
                             {QStringLiteral("1%")})
                     .toInt(),
                 0);
    }
};

SURGIVANT_TEST_MAIN(tst_UserProcedures)
#include "tst_UserProcedures.moc"

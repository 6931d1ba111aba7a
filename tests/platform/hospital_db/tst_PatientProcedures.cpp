/*
 * Runs the patient list procedure against a small fixed set of patients. init() opens the database
 * and inserts the same six patients, seven stays and four visits before each test function and
 * each data row, and cleanup() closes it again. The helpers write straight into the tables; the
 * tests then call STATION..sp_Get_OR_PatientList with type, last name, hospital number and
 * admission number, in that order, and compare what comes back. As all tests share the set, a
 * patient or stay added to init() can change the expected lists of several rows.
 */
#include "TestDatabase.h"
#include "TestMain.h"

using namespace db;

// The operating room's patient list procedure, read directly: what each search finds and in what order.
class tst_PatientProcedures : public QObject
{
    Q_OBJECT

    TestDatabase m_db;

    bool addMaster(const QString &hospNum, const QString &last, const QString &first)
    {
        return m_db.insert(QStringLiteral("PATIENT_DATA..tbMaster"), {{QStringLiteral("HospNum"), hospNum},
                                                                      {QStringLiteral("LastName"), last},
                                                                      {QStringLiteral("FirstName"), first}});
    }
    // Leaving out the discharge date passes an invalid QVariant, which stands for a stay still
    // open; the search without criteria depends on that difference.
    bool admit(const QString &idNum, const QString &hospNum, const QString &admitted, const QVariant &discharged = {})
    {
        return m_db.insert(QStringLiteral("PATIENT_DATA..tbPatient"), {{QStringLiteral("IDNum"), idNum},
                                                                       {QStringLiteral("HospNum"), hospNum},
                                                                       {QStringLiteral("AdmDate"), admitted},
                                                                       {QStringLiteral("DcrDate"), discharged}});
    }
    // All visits share one admission time, so they differ only by patient, ERNum and RecordStatus,
    // the things the visit searches are tested on.
    bool visit(const QString &idNum, const QString &hospNum, const QVariant &erNum, const QVariant &status)
    {
        return m_db.insert(QStringLiteral("PATIENT_DATA..tbOutPatient"), {{QStringLiteral("IDNum"), idNum},
                                                                          {QStringLiteral("HospNum"), hospNum},
                                                                          {QStringLiteral("AdmDate"), QStringLiteral("2026-12-20 08:00:00")},
                                                                          {QStringLiteral("ERNum"), erNum},
                                                                          {QStringLiteral("RecordStatus"), status}});
    }

private Q_SLOTS:
    void initTestCase() { qInfo("engine: %s", qPrintable(TestDatabase::engineName())); }
    void init()
    {
        // The helpers return bool so that QVERIFY can stand here: it returns only from the
        // function it is written in, and a failure in init() keeps the test from running on
        // half-filled tables.
        QVERIFY(m_db.open());
        // The last names are picked for the matching rules: H1 and H2 differ only in case, H3
        // continues the same name, H4 and H5 contain the LIKE wildcards, and H6 resembles none of
        // them.
        QVERIFY(addMaster(QStringLiteral("H1"), QStringLiteral("Santos"), QStringLiteral("Ana")));
        QVERIFY(addMaster(QStringLiteral("H2"), QStringLiteral("SANTOS"), QStringLiteral("Ben")));
        QVERIFY(addMaster(QStringLiteral("H3"), QStringLiteral("Santosa"), QStringLiteral("Carlo")));
        QVERIFY(addMaster(QStringLiteral("H4"), QStringLiteral("San_tos"), QStringLiteral("Dina")));
        QVERIFY(addMaster(QStringLiteral("H5"), QStringLiteral("Sant%s"), QStringLiteral("Elma")));
        QVERIFY(addMaster(QStringLiteral("H6"), QStringLiteral("Reyes"), QStringLiteral("Fe")));
        QVERIFY(admit(QStringLiteral("A1"), QStringLiteral("H1"), QStringLiteral("2026-12-01 08:00:00")));
        // Ana's earlier, discharged stay comes after the newer one.
        QVERIFY(admit(QStringLiteral("A0"), QStringLiteral("H1"), QStringLiteral("2026-10-01 08:00:00"),
                      QStringLiteral("2026-10-05 10:00:00")));
        QVERIFY(admit(QStringLiteral("A2"), QStringLiteral("H2"), QStringLiteral("2026-12-02 08:00:00")));
        QVERIFY(admit(QStringLiteral("A3"), QStringLiteral("H3"), QStringLiteral("2026-12-03 08:00:00")));
        QVERIFY(admit(QStringLiteral("A4"), QStringLiteral("H4"), QStringLiteral("2026-12-04 08:00:00")));
        QVERIFY(admit(QStringLiteral("A5"), QStringLiteral("H5"), QStringLiteral("2026-12-05 08:00:00")));
        QVERIFY(admit(QStringLiteral("A6"), QStringLiteral("H6"), QStringLiteral("2026-12-06 08:00:00"),
                      QStringLiteral("2026-12-07 08:00:00")));
        // One visit for each combination: O1B has neither an ER number nor a status, O2B is
        // revoked, E1B is an emergency, and E2B is a revoked emergency. Each visit search must
        // therefore return exactly one.
        QVERIFY(visit(QStringLiteral("O1B"), QStringLiteral("H6"), QVariant(), QVariant()));
        QVERIFY(visit(QStringLiteral("O2B"), QStringLiteral("H1"), QVariant(), QStringLiteral("R")));
        QVERIFY(visit(QStringLiteral("E1B"), QStringLiteral("H2"), QStringLiteral("ER-1"), QVariant()));
        QVERIFY(visit(QStringLiteral("E2B"), QStringLiteral("H3"), QStringLiteral("ER-2"), QStringLiteral("R")));
    }
    void cleanup() { m_db.close(); }

    void searchesFindTheirPatientsInNameOrder_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("lastName");
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QStringList>("found");
        // A0 and A6 are discharged and stay out. The order also pins the collation: the underscore
        // sorts before t and the percent sign before o, whereas comparing capitals by character
        // code would put San_tos (95) after SANTOS (T is 84). Ana precedes Ben because their last
        // names count as equal.
        QTest::newRow("no criteria: admissions not discharged")
            << "A" << "" << "" << "" << QStringList{"A4", "A5", "A1", "A2", "A3"};
        // Giving a name lifts the limit to open stays, so A0 appears. Within one patient the newer
        // stay leads: A1 of December comes before A0 of October.
        QTest::newRow("last name from its beginning, any case")
            << "A" << "santos" << "" << "" << QStringList{"A1", "A0", "A2", "A3"};
        QTest::newRow("blanks around the name are not part of it")
            << "A" << "  Santosa " << "" << "" << QStringList{"A3"};
        // Taken as a wildcard, San_ would match all five names that begin with San, not just H4.
        QTest::newRow("an underscore typed is a letter, not a wildcard")
            << "A" << "San_" << "" << "" << QStringList{"A4"};
        // Taken as a wildcard, Sant% would also return the stays of H1, H2 and H3.
        QTest::newRow("a percent typed is a letter, not a wildcard")
            << "A" << "Sant%" << "" << "" << QStringList{"A5"};
        // Every hospital number in the set begins with H, so a prefix match would show up here at
        // once.
        QTest::newRow("hospital number whole, not as a prefix")
            << "A" << "" << "H" << "" << QStringList{};
        QTest::newRow("hospital number finds discharged stays too")
            << "A" << "" << "H1" << "" << QStringList{"A1", "A0"};
        QTest::newRow("admission number") << "A" << "" << "" << "a2" << QStringList{"A2"};
        // A1 exists but belongs to Santos, so the empty result shows that both criteria must hold.
        QTest::newRow("name and number together") << "A" << "Reyes" << "" << "A1" << QStringList{};
        QTest::newRow("out-patients leave revoked and emergency visits out")
            << "O" << "" << "" << "" << QStringList{"O1B"};
        QTest::newRow("emergency visits leave revoked ones out") << "E" << "" << "" << "" << QStringList{"E1B"};
        QTest::newRow("a revoked visit is not found by its number") << "O" << "" << "" << "O2B" << QStringList{};
    }
    void searchesFindTheirPatientsInNameOrder()
    {
        QFETCH(QString, type);
        QFETCH(QString, lastName);
        QFETCH(QString, hospNum);
        QFETCH(QString, idNum);
        QFETCH(QStringList, found);
        // The arguments go by position, so their order has to stay that of the data columns.
        ResultSet rs = m_db.conn().call(QStringLiteral("STATION..sp_Get_OR_PatientList"), {type, lastName, hospNum, idNum});
        QStringList ids;
        while (rs.next())
            ids.append(rs.text(QStringLiteral("IDNum")));
        // Comparing whole lists checks the order and the number of rows along with the numbers
        // themselves, so a stay returned twice fails too.
        QCOMPARE(ids, found);
    }

    void rowsCarryTheNameDatesAndCashBasis()
    {
        // The zeros in OkeyLab and OkeyOR go with the CashBasis of 1 and the two departments named
        // in the remarks; the comma after the last one is part of the expected text.
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbPatient2"),
                            {{QStringLiteral("IDNum"), QStringLiteral("A1")}, {QStringLiteral("OkeyLab"), 0},
                             {QStringLiteral("OkeyOR"), 0}}));
        ResultSet rs = m_db.conn().call(QStringLiteral("STATION..sp_Get_OR_PatientList"),
                                        {QStringLiteral("A"), QString(), QString(), QStringLiteral("A1")});
        QVERIFY(rs.next());
        QCOMPARE(rs.text(QStringLiteral("PatientName")), QStringLiteral("Santos, Ana"));
        QCOMPARE(rs.text(QStringLiteral("AdmDate")), QStringLiteral("12/01/2026 08:00:00 AM"));
        QCOMPARE(rs.text(QStringLiteral("DcrDate")), QString());
        QCOMPARE(rs.text(QStringLiteral("CashBasis")), QStringLiteral("1"));
        QCOMPARE(rs.text(QStringLiteral("CashBasisRemarks")), QStringLiteral("CASH BASIS: LABORATORY, OPERATING ROOM,"));
    }

    void datesReadAsTwelveHourTimes_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("midnight") << "2026-12-01 00:00:00" << "12/01/2026 12:00:00 AM";
        // Day and month differ here, so swapping them would be noticed: 9 January has to read
        // 01/09.
        QTest::newRow("before noon") << "2026-01-09 01:02:03" << "01/09/2026 01:02:03 AM";
        QTest::newRow("noon") << "2026-12-01 12:30:05" << "12/01/2026 12:30:05 PM";
        // Hour 23 becomes 11 PM (23 - 12), while hours 0 and 12 in the rows above both read as 12.
        QTest::newRow("last second of the year") << "2026-12-31 23:59:59" << "12/31/2026 11:59:59 PM";
    }
    void datesReadAsTwelveHourTimes()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        // A9 is not in the shared set, and init() starts afresh for each data row, so the same
        // number can be inserted every time. One value fills both columns to check both
        // conversions at once.
        QVERIFY(admit(QStringLiteral("A9"), QStringLiteral("H6"), stored, stored));
        ResultSet rs = m_db.conn().call(QStringLiteral("STATION..sp_Get_OR_PatientList"),
                                        {QStringLiteral("A"), QString(), QString(), QStringLiteral("A9")});
        QVERIFY(rs.next());
        QCOMPARE(rs.text(QStringLiteral("AdmDate")), shown);
        QCOMPARE(rs.text(QStringLiteral("DcrDate")), shown);
    }
};

SURGIVANT_TEST_MAIN(tst_PatientProcedures)
#include "tst_PatientProcedures.moc"

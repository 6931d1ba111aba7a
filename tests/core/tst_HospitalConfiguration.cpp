/*
 * Checks how core::LoadHospitalSettings fills the process-wide session from the hospital row, the
 * nursing row and the Field/value setup table, and what a second load does to values the first one
 * left behind. Tests insert rows through m_db, run the load and read the result back through
 * session(). The rows must therefore be in place before the load, as the assertions look at the
 * session and not at the tables. The data-driven reload test carries the field to inspect as a
 * Reader lambda, so one body serves Boolean, text, number and date fields.
 */
#include "HospitalConfiguration.h"
#include "MessageScript.h"
#include "SessionDatabase.h"
#include "TestMain.h"

#include <functional>

namespace {

using Reader = std::function<QVariant(const core::Session &)>;

const QString hospitalTable = QStringLiteral("PATIENT_DATA..tbHospitalInfo");
const QString nursingTable = QStringLiteral("STATION..tbNursing_Settings");
const QString setupTable = QStringLiteral("STATION..tbNurseSetup");

// Returns a reference to the live session, so a call made after a reload sees the new values
// without fetching anything again.
core::Session &session()
{
    return core::session();
}

} // namespace

// Has to stand at global scope, outside the unnamed namespace. It lets a Reader travel inside a
// QVariant, which addColumn<Reader> and QFETCH need. FIELD below builds such a Reader from a
// member path and keeps the member's own type in the QVariant.
Q_DECLARE_METATYPE(Reader)

#define FIELD(expr) Reader([](const core::Session &s) { return QVariant::fromValue(s.expr); })

class tst_HospitalConfiguration : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    // Adds one row to the setup table, where a setting is a name and a text value rather than a
    // column of its own. The result is the insert's, so callers wrap the call in QVERIFY.
    bool addSetting(const QString &field, const QString &value)
    {
        return m_db.insert(setupTable, {{QStringLiteral("Field"), field}, {QStringLiteral("value"), value}});
    }

private Q_SLOTS:
    // The reset matters because a load keeps some earlier values when the column is Null; a
    // company name left by the previous case would otherwise pass for a kept one. When a QVERIFY
    // fails here, Qt Test skips the test function.
    void init() { core::resetProcessState(); QVERIFY(m_db.open()); }
    void cleanup() { m_db.close(); }

    void demoHospitalFillsEveryRecord()
    {
        QVERIFY(m_db.loadDemo());
        core::LoadHospitalSettings();
        // Bound to the session's own record, so it shows what the load wrote and is no snapshot.
        const core::HospitalInfoRecord &h = session().HospitalInfo;
        QCOMPARE(h.Company, QStringLiteral("Mercy Valley General Hospital"));
        QCOMPARE(h.ClientCode, QStringLiteral("DEMO"));
        QVERIFY(h.Bygeneric);
        QVERIFY(h.IsShowAmount);
        // The qint16 casts give both sides of QCOMPARE the same type as the 16-bit field.
        QCOMPARE(h.PSIOxygenComputationType, qint16(1));
        QCOMPARE(h.CashStatRate, 30.0);
        QCOMPARE(h.CutoffClearanceTime, QDateTime(QDate(2026, 1, 1), QTime(17, 0)));
        QVERIFY(h.IsAllowOPDShowLabSpecimen);
        QVERIFY(!h.VSAllowINC);
        // The demo's ORAllowZeroOnHand "0" wins over the hospital row's 1.
        QVERIFY(!h.AllowZeroOnHand);

        const core::NursingSettingsRecord &n = session().NursingSettings;
        QCOMPARE(n.ORAfterTime, QStringLiteral("1700"));
        QCOMPARE(n.ORAfterTimeRate, qint16(30));
        QCOMPARE(n.AfterTimeStatHours, qint16(15));
        QCOMPARE(n.AssessmentMaxItems, qint16(20));
        QVERIFY(n.AllowEditDeleteVitalSigns);

        // Setup values come out of accessor calls that already give them a type: text, qint16,
        // double and bool in these four lines.
        QCOMPARE(session().SystemSettings.NewCSlipFormat(), QStringLiteral("OR-0000000"));
        QCOMPARE(session().SystemSettings.SystolicMax(), qint16(180));
        QCOMPARE(session().SystemSettings.InstrumentHandlingFee(), 150.0);
        QVERIFY(session().SystemSettings.ShowLBAbnormal());
    }

    // In each row, "first" is inserted and loaded, "second" then overwrites it and is loaded
    // again, and "expected" is what the field must hold after that second load.
    void reloadClearsOrKeepsEachField_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("first");
        QTest::addColumn<QVariant>("second");
        QTest::addColumn<Reader>("field");
        QTest::addColumn<QVariant>("expected");
        // A QVariant without a value stands for SQL Null in the rows below.
        const QVariant null;
        // Fields of this group fall back to false on Null, so a true from the first load does not
        // survive the second.
        QTest::newRow("cleared Boolean, Null") << "IsShowAmount" << QVariant(1) << null << FIELD(HospitalInfo.IsShowAmount)
                                               << QVariant(false);
        QTest::newRow("cleared Boolean, 0") << "VSAllowINC" << QVariant(1) << QVariant(0) << FIELD(HospitalInfo.VSAllowINC)
                                            << QVariant(false);
        QTest::newRow("kept text, Null") << "Company" << QVariant(QStringLiteral("St. Anne")) << null
                                         << FIELD(HospitalInfo.Company) << QVariant(QStringLiteral("St. Anne"));
        // With nothing loaded earlier there is nothing to keep, so the field stays at the empty
        // text left by the reset in init.
        QTest::newRow("kept text, Null at both loads") << "Company" << null << null << FIELD(HospitalInfo.Company)
                                                       << QVariant(QString());
        QTest::newRow("kept text, new value") << "Company" << QVariant(QStringLiteral("St. Anne"))
                                              << QVariant(QStringLiteral("St. Luke")) << FIELD(HospitalInfo.Company)
                                              << QVariant(QStringLiteral("St. Luke"));
        // The blank must come through both loads, so the load may not trim this column.
        QTest::newRow("client code keeps its trailing blank")
            << "clientname" << QVariant(QStringLiteral("XZ ")) << QVariant(QStringLiteral("XZ "))
            << FIELD(HospitalInfo.ClientCode) << QVariant(QStringLiteral("XZ "));
        QTest::newRow("kept number, Null") << "CashStatRate" << QVariant(12.5) << null
                                           << FIELD(HospitalInfo.CashStatRate) << QVariant(12.5);
        QTest::newRow("kept date, Null") << "CutoffClearanceTime" << QVariant(QStringLiteral("2026-02-03 16:30:00"))
                                         << null << FIELD(HospitalInfo.CutoffClearanceTime)
                                         << QVariant(QDateTime(QDate(2026, 2, 3), QTime(16, 30)));
        // Unlike IsShowAmount, this Boolean survives a Null: 1 and then Null still gives true. The
        // next row shows that a real 0 does turn a field of the kept kind off.
        QTest::newRow("kept Boolean, Null") << "OREditSchedProcedure" << QVariant(1) << null
                                            << FIELD(HospitalInfo.OREditSchedProcedure) << QVariant(true);
        QTest::newRow("kept Boolean, 0") << "OR_AllowEditScheduleDateTime" << QVariant(1) << QVariant(0)
                                         << FIELD(HospitalInfo.OR_AllowEditScheduleDateTime) << QVariant(false);
        // 70000 is above the qint16 maximum of 32767. The field must become 0, not the earlier 1
        // and not the wrapped value 70000 - 65536 = 4464.
        QTest::newRow("16-bit field, 70000") << "PSIOxygenComputationType" << QVariant(1) << QVariant(70000)
                                             << FIELD(HospitalInfo.PSIOxygenComputationType)
                                             << QVariant::fromValue(qint16(0));
        // The lowest qint16 value is still in range and must be taken as it is, which pins the
        // lower edge of the range check.
        QTest::newRow("16-bit field, -32768") << "PSIOxygenComputationType" << QVariant(1) << QVariant(-32768)
                                              << FIELD(HospitalInfo.PSIOxygenComputationType)
                                              << QVariant::fromValue(qint16(-32768));
    }
    void reloadClearsOrKeepsEachField()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, first);
        QFETCH(QVariant, second);
        QFETCH(Reader, field);
        QFETCH(QVariant, expected);
        // Column names come from the table above, never from outside.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbHospitalInfo (%1) VALUES (?)").arg(column), {first}));
        core::LoadHospitalSettings();
        // Needs no WHERE, as the table holds just the row inserted above.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET %1 = ?").arg(column), {second}));
        core::LoadHospitalSettings();
        QCOMPARE(field(session()), expected);
    }

    void valueOutOfRangeLeavesTheOtherColumnsRead()
    {
        // The oversized value sits among good columns, so a load that gave up at the first bad one
        // would leave isstat and VSAllowINC false.
        QVERIFY(m_db.insert(hospitalTable, {{QStringLiteral("IsShowAmount"), 1},
                                            {QStringLiteral("PSIOxygenComputationType"), 70000},
                                            {QStringLiteral("isstat"), 1},
                                            {QStringLiteral("VSAllowINC"), 1}}));
        // The same rule for the nursing row: 40000 does not fit a qint16 and gives 0, while the 12
        // beside it is still read.
        QVERIFY(m_db.insert(nursingTable, {{QStringLiteral("ORAfterTimeRate"), 40000},
                                           {QStringLiteral("AssessmentMaxItems"), 12}}));
        core::LoadHospitalSettings();
        QCOMPARE(session().HospitalInfo.PSIOxygenComputationType, qint16(0));
        QVERIFY(session().HospitalInfo.IsShowAmount);
        QVERIFY(session().HospitalInfo.isstat);
        QVERIFY(session().HospitalInfo.VSAllowINC);
        QCOMPARE(session().NursingSettings.ORAfterTimeRate, qint16(0));
        QCOMPARE(session().NursingSettings.AssessmentMaxItems, qint16(12));
    }

    void onlyTheFirstRowCounts()
    {
        // The first row has Null where the second has 1. IsShowAmount must end up false, which
        // shows that the second row is not used to fill gaps in the first.
        QVERIFY(m_db.insert(hospitalTable, {{QStringLiteral("Company"), QStringLiteral("First")},
                                            {QStringLiteral("IsShowAmount"), QVariant()}}));
        QVERIFY(m_db.insert(hospitalTable, {{QStringLiteral("Company"), QStringLiteral("Second")},
                                            {QStringLiteral("IsShowAmount"), 1}}));
        QVERIFY(m_db.insert(nursingTable, {{QStringLiteral("ORAfterTime"), QStringLiteral("1800")}}));
        QVERIFY(m_db.insert(nursingTable, {{QStringLiteral("ORAfterTime"), QStringLiteral("1900")}}));
        core::LoadHospitalSettings();
        QCOMPARE(session().HospitalInfo.Company, QStringLiteral("First"));
        QVERIFY(!session().HospitalInfo.IsShowAmount);
        QCOMPARE(session().NursingSettings.ORAfterTime, QStringLiteral("1800"));
    }

    void failingReadClearsAndKeepsWithoutAMessage_data()
    {
        QTest::addColumn<QString>("failure");
        // Says whether the setup table can still be read after the failure. Emptying or dropping
        // the other two tables leaves it alone; losing the connection does not.
        QTest::addColumn<bool>("settingsStillRead");
        QTest::newRow("empty tables") << "empty" << true;
        QTest::newRow("missing tables") << "missing" << true;
        QTest::newRow("no connection") << "disconnected" << false;
    }
    void failingReadClearsAndKeepsWithoutAMessage()
    {
        QFETCH(QString, failure);
        QFETCH(bool, settingsStillRead);
        // The first load has to succeed and fill every field checked later, or the second would
        // have nothing to clear or keep.
        QVERIFY(m_db.insert(hospitalTable, {{QStringLiteral("Company"), QStringLiteral("St. Anne")},
                                            {QStringLiteral("clientname"), QStringLiteral("XZ")},
                                            {QStringLiteral("IsShowAmount"), 1}}));
        QVERIFY(m_db.insert(nursingTable, {{QStringLiteral("ORAfterTime"), QStringLiteral("1700")},
                                           {QStringLiteral("ShowPrecautions"), 1}}));
        QVERIFY(addSetting(QStringLiteral("ORShowSignature"), QStringLiteral("1")));
        core::LoadHospitalSettings();

        // For "disconnected" neither branch applies and both tables stay intact, so the missing
        // connection is the only cause of failure.
        for (const QString &table : {hospitalTable, nursingTable}) {
            if (failure == QLatin1String("empty"))
                QVERIFY(m_db.exec(QStringLiteral("DELETE FROM ") + table));
            else if (failure == QLatin1String("missing"))
                m_db.conn().executeScript(QStringLiteral("DROP TABLE ") + table);
        }
        if (failure == QLatin1String("disconnected"))
            session().connection = nullptr;

        // Created only for the second load and given no box to expect, so done() at the end stands
        // for a load that stays silent.
        MessageScript script;
        core::LoadHospitalSettings();
        QCOMPARE(session().HospitalInfo.Company, QStringLiteral("St. Anne"));
        QCOMPARE(session().HospitalInfo.ClientCode, QStringLiteral("XZ"));
        QVERIFY(!session().HospitalInfo.IsShowAmount);
        // Nursing text is not kept as the hospital's Company is: 1700 from the first load is gone
        // after the failed read.
        QCOMPARE(session().NursingSettings.ORAfterTime, QString());
        QVERIFY(!session().NursingSettings.ShowPrecautions);
        QCOMPARE(session().SystemSettings.ShowSignature(), settingsStillRead);
        QVERIFY(script.done());
    }

    void allowZeroOnHandKeyOverridesTheColumn_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("expected");
        QTest::newRow("0 over 1") << 1 << "0" << false;
        QTest::newRow("1 over 0") << 0 << "1" << true;
        QTest::newRow("other value keeps 1") << 1 << "yes" << true;
        // The key is matched exactly. With its leading blank, " 1" is neither 0 nor 1, so the
        // column's 0 stands.
        QTest::newRow("other value keeps 0") << 0 << " 1" << false;
        QTest::newRow("no key keeps 1") << 1 << QString() << true;
    }
    void allowZeroOnHandKeyOverridesTheColumn()
    {
        QFETCH(int, column);
        QFETCH(QString, key);
        QFETCH(bool, expected);
        QVERIFY(m_db.insert(hospitalTable, {{QStringLiteral("AllowZeroOnHand"), column}}));
        // A null QString marks the case without a key, and no setup row is written for it.
        if (!key.isNull())
            QVERIFY(addSetting(QStringLiteral("ORAllowZeroOnHand"), key));
        core::LoadHospitalSettings();
        QCOMPARE(session().HospitalInfo.AllowZeroOnHand, expected);
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file.
SURGIVANT_TEST_MAIN(tst_HospitalConfiguration)
#include "tst_HospitalConfiguration.moc"

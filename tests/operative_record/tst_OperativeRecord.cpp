#include "DbError.h"
#include "RecordCodes.h"
#include "RecordSave.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "Transaction.h"
#include "Workstations.h"
#include "operative_record_queries.h"

#include <QMutex>
#include <QSet>

using namespace operative_record;

namespace {

// The save procedure's values by their place (1-based, as the save lists them).
struct SaveValues
{
    QVariantList values = QVariantList(SaveArgumentCount, QString());

    SaveValues()
    {
        set(1, QStringLiteral("100001"));
        set(2, QStringLiteral("2612001"));
        set(3, QStringLiteral("12/20/2026 09:15:00 AM"));
        set(4, QStringLiteral("1001"));
        set(31, 0);
        set(32, QStringLiteral("12/20/2026 08:00:00 AM"));
    }
    SaveValues &set(int place, const QVariant &value)
    {
        values[place - 1] = value;
        return *this;
    }
};

} // namespace

// The operative record's table: the save procedure and its new key, the read procedure, one-column
// writes, signatures and the reset, on both engines.
class tst_OperativeRecord : public QObject
{
    Q_OBJECT

    TestDatabase m_db;

    QVariant column(qint64 operatingNum, const QString &name)
    {
        return m_db.scalar(QStringLiteral("SELECT %1 FROM STATION..tbORMasterFile WHERE OperatingNum = ?").arg(name),
                           {operatingNum});
    }

private Q_SLOTS:
    void initTestCase() { qInfo("engine: %s", qPrintable(TestDatabase::engineName())); }
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoDoctor"),
                            {{QStringLiteral("DoctorID"), QStringLiteral("D1")}, {QStringLiteral("LastName"), QStringLiteral("Castillo ")},
                             {QStringLiteral("FirstName"), QStringLiteral("Roberto")}, {QStringLiteral("MiddleName"), QStringLiteral("A")}}));
        QVERIFY(m_db.insert(QStringLiteral("PASSWORD..tbpasswordmain"),
                            {{QStringLiteral("EmployeeID"), QStringLiteral("1002")}, {QStringLiteral("LastName"), QStringLiteral("Reyes")},
                             {QStringLiteral("FirstName"), QStringLiteral("Jose")}, {QStringLiteral("MiddleName"), QStringLiteral("Miguel")},
                             {QStringLiteral("originaldepartment"), QStringLiteral("29")}}));
        QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoOtherRevenue"),
                            {{QStringLiteral("OtherRevenueID"), QStringLiteral("OR001")},
                             {QStringLiteral("OtherRevenue"), QStringLiteral("Appendectomy")},
                             {QStringLiteral("OtherSectionID"), QStringLiteral("OR")}}));
        QVERIFY(m_db.insert(QStringLiteral("MEDICARE..TBMEDRVS"), {{QStringLiteral("NODE_KEY"), QStringLiteral("44950")},
                                                                   {QStringLiteral("DESCRIPTION"), QStringLiteral("Appendectomy")},
                                                                   {QStringLiteral("UNIT"), 90}}));
    }
    void cleanup() { m_db.close(); }

    void aNewRecordGetsItsKeyAndReadsBackWithItsTeam()
    {
        SaveValues v;
        v.set(5, QStringLiteral("D1")).set(8, QStringLiteral("1002")).set(13, QStringLiteral("General anesthesia"));
        v.set(14, QStringLiteral("12/20/2026")).set(15, QStringLiteral("10:30:00 AM")).set(16, QStringLiteral("11:45:10 AM"));
        v.set(17, QStringLiteral("OR001")).set(18, QStringLiteral("3")).set(19, QStringLiteral("Y"));
        v.set(20, QStringLiteral("Patient's appendix")).set(30, QStringLiteral("REF1")).set(33, QStringLiteral("10:05:00 AM"));
        v.set(36, QStringLiteral("44950")).set(37, QStringLiteral("9:55:00 AM")).set(38, QStringLiteral("12:20:00 PM"));
        v.set(39, QStringLiteral("OR 1")).set(43, QStringLiteral("NOBODY")).set(47, QStringLiteral("Dr. O'Hara"));

        const qint64 first = saveOperativeRecord(m_db.conn(), v.values);
        const qint64 second = saveOperativeRecord(m_db.conn(), v.values);
        QVERIFY(first > 0);
        QCOMPARE(second, first + 1);

        db::ResultSet rs = operativeRecord(m_db.conn(), QStringLiteral("100001"), QStringLiteral("2612001"), first);
        QVERIFY(rs.next());
        QCOMPARE(rs.text(QStringLiteral("SurgeonID1")), QStringLiteral("D1"));
        QCOMPARE(rs.text(QStringLiteral("Surgeon1")), QStringLiteral("Castillo, Roberto"));
        QCOMPARE(rs.text(QStringLiteral("SNurse1")), QStringLiteral("Reyes, Jose Miguel"));
        QCOMPARE(rs.text(QStringLiteral("Surgeon2")), QString());
        QCOMPARE(rs.text(QStringLiteral("Nurse3Name")), QString());
        QCOMPARE(rs.text(QStringLiteral("Procedures")), QStringLiteral("Appendectomy"));
        QCOMPARE(rs.text(QStringLiteral("Unit")), QStringLiteral("90"));
        QCOMPARE(rs.text(QStringLiteral("Category")), QStringLiteral("3"));
        QCOMPARE(recordDate(rs.value(QStringLiteral("OperationDate"))), QDate(2026, 12, 20));
        QCOMPARE(recordTime(rs.value(QStringLiteral("OperationTime2"))), QTime(11, 45, 10));
        QCOMPARE(recordTime(rs.value(QStringLiteral("PatientIn"))), QTime(9, 55));
        QCOMPARE(recordTime(rs.value(QStringLiteral("PatientOut"))), QTime(12, 20));
        // Every free text is stored with a backtick for the apostrophe, whichever field it came from.
        QCOMPARE(rs.text(QStringLiteral("prod")), QStringLiteral("Patient`s appendix"));
        QCOMPARE(rs.text(QStringLiteral("OtherSurgeons")), QStringLiteral("Dr. O`Hara"));
        QVERIFY(rs.isNull(QStringLiteral("SurgeonSignID")));
        QVERIFY(!rs.next());
    }

    void theReadGivesNothingForZeroAnotherPatientOrAnUnknownNumber()
    {
        const qint64 n = saveOperativeRecord(m_db.conn(), SaveValues().values);
        QVERIFY(!operativeRecord(m_db.conn(), QStringLiteral("100001"), QStringLiteral("2612001"), 0).next());
        QVERIFY(!operativeRecord(m_db.conn(), QStringLiteral("100001"), QStringLiteral("2612001"), n + 1).next());
        QVERIFY(!operativeRecord(m_db.conn(), QStringLiteral("100002"), QStringLiteral("2612001"), n).next());
    }

    void aSavedRecordIsRewrittenInPlace()
    {
        const qint64 n = saveOperativeRecord(m_db.conn(), SaveValues().set(39, QStringLiteral("OR 1")).values);
        QCOMPARE(saveOperativeRecord(m_db.conn(), SaveValues().set(31, n).set(39, QStringLiteral("OR 2")).values), n);
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbORMasterFile")), 1);
        QCOMPARE(column(n, QStringLiteral("ORNumber")).toString(), QStringLiteral("OR 2"));
    }

    void rewritingARecordThatIsGoneFailsAndWritesNothing()
    {
        const qint64 n = saveOperativeRecord(m_db.conn(), SaveValues().values);
        QCOMPARE(deleteOperativeRecord(m_db.conn(), n), 1);
        QVERIFY_THROWS_EXCEPTION(db::DbError, saveOperativeRecord(m_db.conn(), SaveValues().set(31, n).values));
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbORMasterFile")), 0);
    }

    void aFailedSaveInsideItsTransactionLeavesNoRecord()
    {
        db::Connection &c = m_db.conn();
        {
            db::Transaction tx(c);
            const qint64 n = saveOperativeRecord(c, SaveValues().values);
            c.failStatement(1, db::Fault::Once);
            QVERIFY_THROWS_EXCEPTION(db::DbError, updateRecordColumn(c, n, {"Remarks"}, QStringLiteral("x")));
            tx.rollback();
        }
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbORMasterFile")), 0);
    }

    // The whole save of the screen is one unit: whichever statement fails, the stored record is as it
    // was; only the station-log row, which never fails its caller, may go missing.
    void aSaveFailingAtAnyStatementLeavesTheRecordAsItWas()
    {
        db::Connection &c = m_db.conn();
        const qint64 n = saveOperativeRecord(c, SaveValues().set(39, QStringLiteral("OR 1")).values);
        QCOMPARE(signRecord(c, n, SigningRole::Surgeon, QStringLiteral("D1")), 1);
        for (const bool isNew : {false, true}) {
            RecordSave save;
            save.arguments = SaveValues().set(31, isNew ? 0 : n).set(39, QStringLiteral("OR 2")).values;
            save.updates.push_back({{"ProphyLaxis"}, QStringLiteral("Cefazolin")});
            save.updates.push_back({{"OperationDateEnd", ColumnKind::Date}, QDate(2026, 12, 21)});
            save.updates.push_back({{"SpecimenInTime", ColumnKind::Time}, QTime(10, 5)});
            if (!isNew)
                save.withdrawnSignatures.push_back(SigningRole::Surgeon);
            save.idNum = QStringLiteral("2612001");
            save.userId = QStringLiteral("1001");
            save.station = QStringLiteral("OR");
            const auto restore = [&] {
                QVERIFY(m_db.exec(QStringLiteral("DELETE FROM STATION..tbORMasterFile WHERE OperatingNum <> ?"), {n}));
                QVERIFY(m_db.exec(QStringLiteral("UPDATE STATION..tbORMasterFile SET ORNumber = 'OR 1', Prophylaxis = NULL, "
                                                 "OperationDateEnd = NULL, SpecimenInTime = NULL, SurgeonSignID = 'D1'")));
            };
            const int before = c.statementCount();
            const qint64 written = writeRecordSave(c, save);
            const int statements = c.statementCount() - before;
            QCOMPARE(written == n, !isNew);
            int failures = 0;
            for (int k = 1; k <= statements; ++k) {
                restore();
                const int rows = m_db.count(QStringLiteral("STATION..tbORMasterFile"));
                c.failStatement(k);
                bool failed = false;
                try {
                    writeRecordSave(c, save);
                } catch (const db::DbError &) {
                    failed = true;
                }
                c.clearFault();
                const qint64 at = isNew ? m_db.scalar(QStringLiteral("SELECT MAX(OperatingNum) FROM STATION..tbORMasterFile")).toLongLong() : n;
                if (failed) {
                    ++failures;
                    QCOMPARE(m_db.count(QStringLiteral("STATION..tbORMasterFile")), rows);
                    QCOMPARE(column(n, QStringLiteral("ORNumber")).toString(), QStringLiteral("OR 1"));
                    QVERIFY(column(n, QStringLiteral("Prophylaxis")).isNull());
                    QCOMPARE(column(n, QStringLiteral("SurgeonSignID")).toString(), QStringLiteral("D1"));
                } else {
                    QCOMPARE(column(at, QStringLiteral("ORNumber")).toString(), QStringLiteral("OR 2"));
                    QCOMPARE(recordDate(column(at, QStringLiteral("OperationDateEnd"))), QDate(2026, 12, 21));
                    QCOMPARE(recordTime(column(at, QStringLiteral("SpecimenInTime"))), QTime(10, 5));
                    QVERIFY(isNew || column(n, QStringLiteral("SurgeonSignID")).isNull());
                }
            }
            // Every statement but the station log's fails the save.
            QVERIFY2(failures >= statements - 3, qPrintable(QStringLiteral("%1 of %2").arg(failures).arg(statements)));
        }
    }

    void workstationsSavingAtOnceEachGetTheirOwnRecord()
    {
        const int workstations = 6;
        const int saves = 10;
        QMutex mutex;
        QList<qint64> keys;
        const QStringList errors = runWorkstations(m_db, workstations, [&](db::Connection &c, int station) {
            for (int i = 0; i < saves; ++i) {
                // Same admission, user, reference and code: only the key tells the records apart.
                SaveValues v;
                v.set(35, QStringLiteral("%1-%2").arg(station).arg(i));
                const qint64 key = db::retryOnConflict(c, [&] {
                    db::Transaction tx(c);
                    const qint64 n = saveOperativeRecord(c, v.values);
                    updateRecordColumn(c, n, {"SpecificDesc"}, v.values.at(34));
                    tx.commit();
                    return n;
                });
                QMutexLocker lock(&mutex);
                keys.append(key);
            }
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        QCOMPARE(QSet<qint64>(keys.cbegin(), keys.cend()).size(), workstations * saves);
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbORMasterFile")), workstations * saves);
        // Each workstation's column write reached the record its own save created.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbORMasterFile WHERE SpecificDesc = Remarks")).toInt(),
                 workstations * saves);
    }

    void aColumnWriteStoresItsValueAsTheColumnKeepsIt_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("stored");
        QTest::newRow("text, apostrophes as backticks") << "Prophylaxis" << QVariant(QStringLiteral("Cefazolin 'pre-op'"))
                                                       << "Cefazolin `pre-op`";
        QTest::newRow("an empty text empties the column") << "Prophylaxis" << QVariant(QString()) << "";
        QTest::newRow("a date") << "OperationDateEnd" << QVariant(QDate(2026, 12, 21)) << "2026-12-21";
        QTest::newRow("a date as the screens write it") << "CuttingDate" << QVariant(QStringLiteral("12/21/2026")) << "2026-12-21";
        QTest::newRow("a time") << "AnesthesiaEndTime" << QVariant(QTime(13, 5, 9)) << "13:05:09";
        QTest::newRow("a time as the screens write it") << "SpecimenInTime" << QVariant(QStringLiteral("01:05:09 PM"))
                                                       << "13:05:09";
    }
    void aColumnWriteStoresItsValueAsTheColumnKeepsIt()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, value);
        QFETCH(QString, stored);
        static const RecordColumn columns[] = {{"Prophylaxis"}, {"OperationDateEnd", ColumnKind::Date},
                                               {"CuttingDate", ColumnKind::Date}, {"AnesthesiaEndTime", ColumnKind::Time},
                                               {"SpecimenInTime", ColumnKind::Time}};
        const RecordColumn *column = nullptr;
        for (const RecordColumn &c : columns)
            if (c.name() == name)
                column = &c;
        QVERIFY(column);
        const qint64 n = saveOperativeRecord(m_db.conn(), SaveValues().values);
        QCOMPARE(updateRecordColumn(m_db.conn(), n, *column, value), 1);
        db::ResultSet rs = operativeRecord(m_db.conn(), QStringLiteral("100001"), QString(), n);
        QVERIFY(rs.next());
        const QVariant read = rs.value(name);
        QString text = rs.text(name);
        if (column->kind() == ColumnKind::Date)
            text = recordDate(read).toString(Qt::ISODate);
        QCOMPARE(text, stored);
    }

    void eachRoleSignsAndIsClearedOnItsOwn()
    {
        const qint64 n = saveOperativeRecord(m_db.conn(), SaveValues().values);
        m_db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 20), QTime(14, 0)));
        QCOMPARE(signRecord(m_db.conn(), n, SigningRole::Anesthesiologist, QStringLiteral("D2")), 1);
        QCOMPARE(signRecord(m_db.conn(), n, SigningRole::ScrubNurse, QStringLiteral("1002")), 1);
        QCOMPARE(column(n, QStringLiteral("AnestSignID")).toString(), QStringLiteral("D2"));
        QCOMPARE(db::value::dateTime(column(n, QStringLiteral("AnesDateSign"))), QDateTime(QDate(2026, 12, 20), QTime(14, 0)));
        QVERIFY(column(n, QStringLiteral("SurgeonSignID")).isNull());

        QCOMPARE(clearSignature(m_db.conn(), n, SigningRole::ScrubNurse), 1);
        QVERIFY(column(n, QStringLiteral("SNurseSignID")).isNull());
        QVERIFY(column(n, QStringLiteral("SNurseDateSign")).isNull());
        QCOMPARE(column(n, QStringLiteral("AnestSignID")).toString(), QStringLiteral("D2"));
    }

    void theResetDeletesOnlyItsRecord()
    {
        const qint64 a = saveOperativeRecord(m_db.conn(), SaveValues().values);
        const qint64 b = saveOperativeRecord(m_db.conn(), SaveValues().values);
        QCOMPARE(deleteOperativeRecord(m_db.conn(), a), 1);
        QCOMPARE(deleteOperativeRecord(m_db.conn(), a), 0);
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT OperatingNum FROM STATION..tbORMasterFile")).toLongLong(), b);
    }

    void theRoomListHoldsTheActiveRoomsInTheirOrder()
    {
        const auto room = [this](int id, const char *name, int order, const QVariant &status) {
            return m_db.insert(QStringLiteral("SCHEDULE..tbORRoom"),
                               {{QStringLiteral("RoomID"), id}, {QStringLiteral("RoomName"), QLatin1String(name)},
                                {QStringLiteral("SortOrder"), order}, {QStringLiteral("Status"), status}});
        };
        QVERIFY(room(1, "OR 1", 2, QStringLiteral("Y")));
        QVERIFY(room(2, "OR 2", 1, QVariant()));
        QVERIFY(room(3, "OR 3", 0, QStringLiteral("X")));
        db::ResultSet rs = activeOperatingRooms(m_db.conn());
        QStringList names;
        while (rs.next())
            names << rs.text(QStringLiteral("Room Name"));
        QCOMPARE(names, (QStringList{"OR 2", "OR 1"}));
    }

    void codedValuesMapBothWays_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("category");
        QTest::newRow("30") << "30" << "Minor";
        QTest::newRow("31") << "31" << "Medium";
        QTest::newRow("80") << "80" << "Medium";
        QTest::newRow("81") << "81" << "Major";
        QTest::newRow("between steps") << "30.5" << "";
        QTest::newRow("null") << "" << "";
        QTest::newRow("not a number") << "abc" << "";
    }
    void codedValuesMapBothWays()
    {
        QFETCH(QString, unit);
        QFETCH(QString, category);
        QCOMPARE(categoryForUnit(unit), category);
        for (const QString &name : categoryNames())
            QCOMPARE(categoryName(categoryCode(name)), name);
        QCOMPARE(categoryName(QStringLiteral("1")), QStringLiteral("Medium"));
        QCOMPARE(categoryName(QStringLiteral("2")), QStringLiteral("Minor"));
        QCOMPARE(categoryName(QStringLiteral("6")), QString());
        QCOMPARE(categoryCode(QStringLiteral("major")), QString());
    }
};

SURGIVANT_TEST_MAIN(tst_OperativeRecord)
#include "tst_OperativeRecord.moc"

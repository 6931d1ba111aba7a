/*
 * Checks how rows of the setup table, each a key, a value and a description, become the hospital
 * settings of the session. In the table-driven tests a case names its rows, a Reader that calls
 * one getter, and the value to compare with; the test inserts the rows, loads and reads.
 * LoadParameters() throws when a value does not convert, while core::LoadHospitalSettings() keeps
 * such a failure to itself. Every load works on the one settings object in the session, so several
 * loads in a row show what is reset and what carries over.
 */
#include "HospitalConfiguration.h"
#include "MessageScript.h"
#include "SessionDatabase.h"
#include "TestMain.h"

#include <functional>

namespace {

// One row of the setup table as a test writes it. The key has to match exactly, including case and
// blanks, for the load to apply the row.
struct SetupRow
{
    QString field;
    // A QVariant, so that a case can store Null as well as an empty text.
    QVariant value;
    QVariant description = {};
};
using SetupRows = QList<SetupRow>;
using Reader = std::function<QVariant(const core::clsSettings &)>;

// Returns the session's own object by reference, so that a direct LoadParameters() and
// core::LoadHospitalSettings() fill the same instance the readers look at.
core::clsSettings &settings()
{
    return core::session().SystemSettings;
}

// An empty literal gives a QString that is empty but not null, which keeps the cases with an empty
// text apart from those that pass QVariant() for Null.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

// Lets QTest carry these types in data columns. The macro specialises a Qt template and has to
// stand outside any namespace, hence after the unnamed one is closed.
Q_DECLARE_METATYPE(SetupRows)
Q_DECLARE_METATYPE(Reader)

#define READ(reader) Reader([](const core::clsSettings &c) { return QVariant::fromValue(c.reader()); })

class tst_clsSettings : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    // Inserts the rows in the order given, on which the cases with a repeated key depend. It stops
    // at the first failure and leaves the rows before it in the table.
    bool addRows(const SetupRows &rows)
    {
        for (const SetupRow &row : rows)
            if (!m_db.insert(QStringLiteral("STATION..tbNurseSetup"), {{QStringLiteral("Field"), row.field},
                                                                       {QStringLiteral("value"), row.value},
                                                                       {QStringLiteral("Description"), row.description}}))
                return false;
        return true;
    }
    // Empties the table but keeps it, so the next load succeeds and finds no rows. Dropping the
    // table would make the load itself fail.
    bool removeRows() { return m_db.exec(QStringLiteral("DELETE FROM STATION..tbNurseSetup")); }

private Q_SLOTS:
    // Some settings outlive a load, so the process state is reset before each test and each data
    // row.
    void init() { core::resetProcessState(); QVERIFY(m_db.open()); }
    void cleanup() { m_db.close(); }

    // READ turns a getter into a function returning a QVariant, so that bool, qint16, double and
    // text settings fit one column. Each row holds a value that moves its setting away from the
    // default; otherwise the first check of the test could not pass.
    void eachLoadStartsAgainFromTheDefaults_data()
    {
        QTest::addColumn<SetupRow>("row");
        QTest::addColumn<Reader>("reader");
        QTest::addColumn<QVariant>("defaultValue");
        QTest::newRow("switch") << SetupRow{s("ORShowSignature"), s("1")} << READ(ShowSignature) << QVariant(false);
        QTest::newRow("off at 0") << SetupRow{s("ORRequireAnestSchedule"), s("0")} << READ(RequireAnestSchedule)
                                  << QVariant(true);
        QTest::newRow("off at 0, by accommodation")
            << SetupRow{s("ORClinicalAssessmentRateByAccomodation"), s("0")}
            << READ(ClinicalAssessmentRateByAccomodation) << QVariant(true);
        QTest::newRow("text") << SetupRow{s("ORClinicalAssessmentRate"), s("H")} << READ(ClinicalAssessmentRate)
                              << QVariant(s("A"));
        QTest::newRow("maintenance message")
            << SetupRow{s("ORUnderMaintenance"), s("1"), s("Back at noon.")} << READ(ModuleMaintenanceMsg)
            << QVariant(s("Sorry, Surgivant is under maintenance."));
        QTest::newRow("maintenance switch") << SetupRow{s("ORUnderMaintenance"), s("1")}
                                            << READ(ModuleUnderMaintenance) << QVariant(false);
        // This setting is a text that reads "True" or "False", not a bool, so its default is
        // compared as text.
        QTest::newRow("true text") << SetupRow{s("ORUseBfileFixRate"), s("1")} << READ(UseBFileFixRate)
                                   << QVariant(s("False"));
        QTest::newRow("systolic") << SetupRow{s("SystolicMax"), s("180")} << READ(SystolicMax)
                                  << QVariant::fromValue(qint16(300));
        QTest::newRow("diastolic") << SetupRow{s("DiastolicMin"), s("60")} << READ(DiastolicMin)
                                   << QVariant::fromValue(qint16(50));
        QTest::newRow("number") << SetupRow{s("ORInstrumentHandlingFeeRate"), s("150.5")}
                                << READ(InstrumentHandlingFee) << QVariant(0.0);
    }
    void eachLoadStartsAgainFromTheDefaults()
    {
        QFETCH(SetupRow, row);
        QFETCH(Reader, reader);
        QFETCH(QVariant, defaultValue);
        QVERIFY(addRows({row}));
        core::LoadHospitalSettings();
        // Makes sure the row had an effect. Without this a getter stuck at its default would pass
        // the second half.
        QVERIFY(reader(settings()) != defaultValue);

        // With the rows gone nothing in the table sets the value, so only a reset at the start of
        // the load can bring the default back.
        QVERIFY(removeRows());
        core::LoadHospitalSettings();
        QCOMPARE(reader(settings()), defaultValue);
    }

    void rowsAreAppliedByTheRuleOfTheirKey_data()
    {
        QTest::addColumn<SetupRows>("rows");
        QTest::addColumn<Reader>("reader");
        QTest::addColumn<QVariant>("expected");
        const QVariant on(true);
        const QVariant off(false);

        QTest::newRow("on at 1: 1") << SetupRows{{s("ORShowSignature"), s("1")}} << READ(ShowSignature) << on;
        // The value is compared with the text 1 exactly, without trimming or conversion to a
        // number: "01", " 1" and "1 " all leave the setting off.
        for (const char *value : {"0", "", "True", "01", " 1", "1 ", "2"})
            QTest::addRow("on at 1 refuses \"%s\"", value)
                << SetupRows{{s("ORShowSignature"), s(value)}} << READ(ShowSignature) << off;
        QTest::newRow("on at 1 refuses Null") << SetupRows{{s("ORShowSignature"), QVariant()}} << READ(ShowSignature)
                                              << off;
        QTest::newRow("key in lower case") << SetupRows{{s("orshowsignature"), s("1")}} << READ(ShowSignature) << off;
        QTest::newRow("key with a blank") << SetupRows{{s("ORShowSignature "), s("1")}} << READ(ShowSignature) << off;
        // The key in the table can differ from the name of the getter, and only the key counts.
        // ExpandList() is likewise filled by ExpandPostChargeList.
        QTest::newRow("property name is no key") << SetupRows{{s("ShowSignature"), s("1")}} << READ(ShowSignature)
                                                 << off;
        QTest::newRow("NoDefaultPatientCategory is no key")
            << SetupRows{{s("NoDefaultPatientCategory"), s("1")}} << READ(NoDefaultPatientCategory) << off;
        QTest::newRow("ERNoDefaultPatientCategory") << SetupRows{{s("ERNoDefaultPatientCategory"), s("1")}}
                                                    << READ(NoDefaultPatientCategory) << on;
        QTest::newRow("ExpandList is no key") << SetupRows{{s("ExpandList"), s("1")}} << READ(ExpandList) << off;
        QTest::newRow("ExpandPostChargeList") << SetupRows{{s("ExpandPostChargeList"), s("1")}} << READ(ExpandList)
                                              << on;

        // The opposite rule: the setting is on by default, only the exact text 0 turns it off, and
        // any other value leaves it alone.
        QTest::newRow("off at 0: 0") << SetupRows{{s("ORRequireAnestSchedule"), s("0")}}
                                     << READ(RequireAnestSchedule) << off;
        QTest::newRow("off at 0 ignores 1") << SetupRows{{s("ORRequireAnestSchedule"), s("1")}}
                                            << READ(RequireAnestSchedule) << on;
        QTest::newRow("off at 0 ignores \" 0\"") << SetupRows{{s("ORRequireAnestSchedule"), s(" 0")}}
                                                 << READ(RequireAnestSchedule) << on;
        // This key follows both rules: 1 turns it on, 0 turns it off, and other values change
        // nothing.
        QTest::newRow("on at 1, off at 0: 1") << SetupRows{{s("ORAllowZeroOnHand_Requesting"), s("1")}}
                                              << READ(AllowZeroOnHandRequesting) << on;

        // Here any text that is not empty turns the setting on, even 0 or "no".
        QTest::newRow("on if not empty: 0") << SetupRows{{s("EnableAMPickUPNonLB"), s("0")}}
                                            << READ(EnableAMPickUPNonLB) << on;
        QTest::newRow("on if not empty: empty") << SetupRows{{s("EnableAMPickUPNonLB"), s("")}}
                                                << READ(EnableAMPickUPNonLB) << off;
        QTest::newRow("on if not empty: gross") << SetupRows{{s("ComputePackageGross"), s("no")}}
                                                << READ(ComputePackageGross) << on;

        // The blanks at both ends are part of the value and are kept.
        QTest::newRow("text as stored") << SetupRows{{s("CSlipFormat"), s(" OR-0000 ")}} << READ(NewCSlipFormat)
                                        << QVariant(s(" OR-0000 "));
        // An empty text does not overwrite: the default A stays, and the setting cannot be blanked
        // through the table.
        QTest::newRow("empty text keeps the default") << SetupRows{{s("ORClinicalAssessmentRate"), s("")}}
                                                      << READ(ClinicalAssessmentRate) << QVariant(s("A"));

        QTest::newRow("integer") << SetupRows{{s("SystolicMax"), s("180")}} << READ(SystolicMax)
                                 << QVariant::fromValue(qint16(180));
        // An empty number is skipped and is no conversion error, so the row after it is still
        // applied. A text such as "high" ends the load instead.
        QTest::newRow("empty integer keeps 300, next rows still apply")
            << SetupRows{{s("SystolicMax"), s("")}, {s("ORShowCF4"), s("1")}} << READ(ShowCF4) << on;
        // -32768 is the lowest value a qint16 can hold; one less is refused in the conversion
        // test.
        QTest::newRow("negative integer") << SetupRows{{s("DiastolicMin"), s("-32768")}} << READ(DiastolicMin)
                                          << QVariant::fromValue(qint16(-32768));
        QTest::newRow("number") << SetupRows{{s("ORInstrumentHandlingFeeRate"), s("12.75")}}
                                << READ(InstrumentHandlingFee) << QVariant(12.75);

        QTest::newRow("maintenance on") << SetupRows{{s("ORUnderMaintenance"), s("1"), s("Back at noon.")}}
                                        << READ(ModuleUnderMaintenance) << on;
        // One row feeds two settings: the value is the switch and the description becomes the
        // message.
        QTest::newRow("maintenance message from the description")
            << SetupRows{{s("ORUnderMaintenance"), s("1"), s("Back at noon.")}} << READ(ModuleMaintenanceMsg)
            << QVariant(s("Back at noon."));
        // At 1 the description replaces the default message even when it is Null, which leaves the
        // message empty.
        QTest::newRow("maintenance with a Null description")
            << SetupRows{{s("ORUnderMaintenance"), s("1"), QVariant()}} << READ(ModuleMaintenanceMsg)
            << QVariant(QString());
        // At 0 the description is ignored, although it holds a text.
        QTest::newRow("maintenance off keeps the default message")
            << SetupRows{{s("ORUnderMaintenance"), s("0"), s("Back at noon.")}} << READ(ModuleMaintenanceMsg)
            << QVariant(s("Sorry, Surgivant is under maintenance."));
        QTest::newRow("revoked note at 1") << SetupRows{{s("NurseNotifyRevokedNote"), s("1"), s("Call the ward.")}}
                                           << READ(NurseNotifyRevokedNote) << QVariant(s("Call the ward."));
        QTest::newRow("revoked note at 0") << SetupRows{{s("NurseNotifyRevokedNote"), s("0"), s("Call the ward.")}}
                                           << READ(NurseNotifyRevokedNote) << QVariant(QString());
        QTest::newRow("true text at 1") << SetupRows{{s("ORUseBfileFixRate"), s("1")}} << READ(UseBFileFixRate)
                                        << QVariant(s("True"));

        // Rows are applied in turn: A-0, then B-0 in its place, then an empty text that is
        // skipped, which leaves B-0.
        QTest::newRow("repeated text: last non-empty")
            << SetupRows{{s("CSlipFormat"), s("A-0")}, {s("CSlipFormat"), s("B-0")}, {s("CSlipFormat"), s("")}}
            << READ(NewCSlipFormat) << QVariant(s("B-0"));
        // A rule that knows only "on" cannot take a setting back, so the later 0 has no effect.
        // The "off at 0" rule behaves the same way the other way round.
        QTest::newRow("repeated on at 1 stays on")
            << SetupRows{{s("ORShowSignature"), s("1")}, {s("ORShowSignature"), s("0")}} << READ(ShowSignature) << on;
        QTest::newRow("repeated off at 0 stays off")
            << SetupRows{{s("ORRequireAnestSchedule"), s("0")}, {s("ORRequireAnestSchedule"), s("1")}}
            << READ(RequireAnestSchedule) << off;
        // The 1 turns it on, the 0 turns it off and "yes" is ignored, so it ends off.
        QTest::newRow("repeated on/off: last 1 or 0")
            << SetupRows{{s("ORAllowZeroOnHand_Requesting"), s("1")},
                         {s("ORAllowZeroOnHand_Requesting"), s("0")},
                         {s("ORAllowZeroOnHand_Requesting"), s("yes")}}
            << READ(AllowZeroOnHandRequesting) << off;
        // 200 is replaced by 190, and the empty value after it is skipped.
        QTest::newRow("repeated integer: last non-empty")
            << SetupRows{{s("SystolicMax"), s("200")}, {s("SystolicMax"), s("190")}, {s("SystolicMax"), s("")}}
            << READ(SystolicMax) << QVariant::fromValue(qint16(190));
    }
    void rowsAreAppliedByTheRuleOfTheirKey()
    {
        QFETCH(SetupRows, rows);
        QFETCH(Reader, reader);
        QFETCH(QVariant, expected);
        QVERIFY(addRows(rows));
        // Called directly rather than through core::LoadHospitalSettings(), so that an exception
        // fails the test instead of being swallowed.
        settings().LoadParameters();
        QCOMPARE(reader(settings()), expected);
    }

    void valueThatDoesNotConvertEndsTheLoad_data()
    {
        QTest::addColumn<SetupRow>("bad");
        QTest::addColumn<Reader>("reader");
        QTest::addColumn<QVariant>("defaultValue");
        QTest::newRow("no number") << SetupRow{s("SystolicMax"), s("high")} << READ(SystolicMax)
                                   << QVariant::fromValue(qint16(300));
        // A qint16 ends at 32767, so 70000 must be refused and not cut to its low 16 bits, which
        // would give 4464.
        QTest::newRow("above 16 bits") << SetupRow{s("SystolicMax"), s("70000")} << READ(SystolicMax)
                                       << QVariant::fromValue(qint16(300));
        QTest::newRow("below 16 bits") << SetupRow{s("DiastolicMin"), s("-32769")} << READ(DiastolicMin)
                                       << QVariant::fromValue(qint16(50));
        QTest::newRow("fee rate no number") << SetupRow{s("ORInstrumentHandlingFeeRate"), s("1.5.0")}
                                            << READ(InstrumentHandlingFee) << QVariant(0.0);
    }
    void valueThatDoesNotConvertEndsTheLoad()
    {
        QFETCH(SetupRow, bad);
        QFETCH(Reader, reader);
        QFETCH(QVariant, defaultValue);
        // The bad row stands between two good ones, which shows how far the load came: the row
        // before it is applied, the one after it is never reached.
        QVERIFY(addRows({{s("ORShowSignature"), s("1")}, bad, {s("ORShowCF4"), s("1")}}));

        QVERIFY_THROWS_EXCEPTION(std::exception, settings().LoadParameters());
        // A load that throws is not undone. What was set before the bad row stays, and the bad
        // row's own setting keeps its default.
        QVERIFY(settings().ShowSignature());
        QCOMPARE(reader(settings()), defaultValue);
        QVERIFY(!settings().ShowCF4());

        // The same rows through core::LoadHospitalSettings() end in the same half-applied state,
        // but the exception does not reach the caller.
        MessageScript script;
        core::LoadHospitalSettings();
        QVERIFY(settings().ShowSignature());
        QVERIFY(!settings().ShowCF4());
        QVERIFY(script.done());
    }

    void twoSettingsKeepTheValueOfTheLastLoad()
    {
        QVERIFY(addRows({{s("ERNoDefaultPatientCategory"), s("1")},
                         {s("ORAllowZeroOnHand_Requesting"), s("1")},
                         {s("ORShowSignature"), s("1")}}));
        settings().LoadParameters();
        // With an empty table the next load should bring every default back, and it does so for
        // ShowSignature. The other two settings are not reset by a load and keep the 1 they once
        // read.
        QVERIFY(removeRows());
        settings().LoadParameters();
        QVERIFY(settings().NoDefaultPatientCategory());
        QVERIFY(settings().AllowZeroOnHandRequesting());
        QVERIFY(!settings().ShowSignature());

        // A 0 clears AllowZeroOnHandRequesting, whose rule knows both values.
        // ERNoDefaultPatientCategory is only ever turned on by its row, so its 0 changes nothing.
        QVERIFY(addRows({{s("ORAllowZeroOnHand_Requesting"), s("0")}, {s("ERNoDefaultPatientCategory"), s("0")}}));
        settings().LoadParameters();
        QVERIFY(!settings().AllowZeroOnHandRequesting());
        QVERIFY(settings().NoDefaultPatientCategory());
    }

    void failingReadLeavesTheDefaultsWithoutAMessage()
    {
        QVERIFY(addRows({{s("ORShowSignature"), s("1")}, {s("SystolicMax"), s("180")},
                         {s("ERNoDefaultPatientCategory"), s("1")}}));
        core::LoadHospitalSettings();
        QVERIFY(settings().ShowSignature());

        // Now the read itself fails, after an earlier load has set values. The defaults must be
        // back all the same: SystolicMax returns from 180 to 300, while NoDefaultPatientCategory
        // stays on, as it does over any load.
        m_db.conn().executeScript(QStringLiteral("DROP TABLE STATION..tbNurseSetup"));
        MessageScript script;
        core::LoadHospitalSettings();
        QVERIFY(!settings().ShowSignature());
        QCOMPARE(settings().SystolicMax(), qint16(300));
        QVERIFY(settings().NoDefaultPatientCategory());
        QVERIFY(script.done());
    }

    void everyKeyAtOneTurnsItsSettingOn()
    {
        SetupRows rows;
// SURGIVANT_SETTINGS applies the macros it is given to its list of settings, so the rows here and
// the checks below come from the same list and a new entry joins both. The description is built by
// joining adjacent literals, which needs each key to be a string literal.
#define SURGIVANT_TEST_ROW(reader, key, ...) rows.append({s(key), s("1"), s("Description of " key)});
        SURGIVANT_SETTINGS(SURGIVANT_TEST_ROW, SURGIVANT_TEST_ROW)
#undef SURGIVANT_TEST_ROW
        rows.append({s("ORAllowZeroOnHand"), s("1")});
        QVERIFY(addRows(rows));

        core::LoadHospitalSettings();
        const core::clsSettings &c = settings();
        QStringList stillOff;
        // Only bool settings are tested here; for other types the body is discarded at compile
        // time, and several of those are compared by value below. The keys are collected first, so
        // that one run names all settings still off instead of stopping at the first.
        const auto checkOn = [&stillOff](const auto &value, const char *key) {
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, bool>)
                if (!value)
                    stillOff.append(s(key));
        };
#define SURGIVANT_TEST_SETTING(reader, key, ...) checkOn(c.reader(), key);
        SURGIVANT_SETTINGS(SURGIVANT_TEST_SETTING, SURGIVANT_TEST_SETTING)
#undef SURGIVANT_TEST_SETTING
        QCOMPARE(stillOff, QStringList());
        QCOMPARE(c.ModuleMaintenanceMsg(), s("Description of ORUnderMaintenance"));
        QCOMPARE(c.NurseNotifyRevokedNote(), s("Description of NurseNotifyRevokedNote"));
        QCOMPARE(c.UseBFileFixRate(), s("True"));
        // The same stored 1 is read by the rule of each type: a text gives "1", an integer 1, a
        // fee rate 1.0, and the setting above it "True".
        QCOMPARE(c.ClinicalAssessmentRate(), s("1"));
        QCOMPARE(c.SystolicMax(), qint16(1));
        QCOMPARE(c.InstrumentHandlingFee(), 1.0);
        // The key appended by hand above sets a field of HospitalInfo and not of clsSettings, so
        // it is checked on its own.
        QVERIFY(core::session().HospitalInfo.AllowZeroOnHand);
    }
};

SURGIVANT_TEST_MAIN(tst_clsSettings)
#include "tst_clsSettings.moc"

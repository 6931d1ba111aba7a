/*
 * Runs the charge lookups against a test database and compares their answers with fixed
 * expectations. Qt calls init before each test function and each of its data rows, so they all
 * start from the same three services and one package. The tests then add the rows they need and
 * set fields of the shared session, such as DeptLocationID, before the call, because the lookup
 * reads both. Blanks around many stored values and arguments are there on purpose and make
 * trimming part of what is checked.
 */
#include "ChargeLookups.h"
#include "DbError.h"
#include "FlexGrid.h"
#include "MessageScript.h"
#include "SessionDatabase.h"
#include "SettingRows.h"
#include "TestMain.h"

using core::session;

class tst_ChargeLookups : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    // Uses the id as the name too and stores MAJOR as ORSection whatever the section. Leaving out
    // ruv stores Null, a service without relative units.
    bool addService(const QString &id, const QString &section, const QVariant &sectionId, const QVariant &ruv = {})
    {
        return m_db.insert(QStringLiteral("BUILD_FILE..tbCoOtherRevenue"),
                           {{QStringLiteral("OtherRevenueID"), id}, {QStringLiteral("OtherRevenue"), id},
                            {QStringLiteral("OtherSectionID"), section}, {QStringLiteral("ORSection"), QStringLiteral("MAJOR")},
                            {QStringLiteral("SectionID"), sectionId}, {QStringLiteral("RUV"), ruv}});
    }
    // The stock card gets a fuller row with columns of its own. For the other tables a patient
    // number and the reference are enough to make the number count as used.
    bool addReference(const QString &table, const QString &refNum)
    {
        return table == u"INVENTORY..tbInvStockcard"
                   ? m_db.insert(table, {{QStringLiteral("ItemId"), QStringLiteral("I1")},
                                         {QStringLiteral("TransDate"), QStringLiteral("2026-12-01 08:00:00.000")},
                                         {QStringLiteral("RefNum"), refNum}, {QStringLiteral("Quantity"), 1},
                                         {QStringLiteral("LocationID"), QStringLiteral("25")}})
                   : m_db.insert(table, {{QStringLiteral("IDNum"), QStringLiteral("A1")}, {QStringLiteral("Refnum"), refNum}});
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        // The blanks around PRC are stored, so the section matches after trimming. The 90 units
        // are what ratesAndCodes multiplies.
        QVERIFY(addService(QStringLiteral("OR001"), QStringLiteral("OR"), QStringLiteral(" PRC "), 90));
        QVERIFY(addService(QStringLiteral("OR009"), QStringLiteral("OR"), QStringLiteral("USE")));
        // Has section PRC but belongs to EA, which shows that the section alone does not make a
        // service an operating-room one.
        QVERIFY(addService(QStringLiteral("EA001"), QStringLiteral("EA"), QStringLiteral("PRC"), 40));
        QVERIFY(m_db.insert(QStringLiteral("INVENTORY..tbInvPackage"),
                            {{QStringLiteral("packageid"), QStringLiteral("PKG1")}, {QStringLiteral("Description"), QStringLiteral("Delivery")},
                             {QStringLiteral("RateA"), 1500}, {QStringLiteral("RateB"), 78500.5}, {QStringLiteral("RateC"), -20},
                             {QStringLiteral("RateD"), QVariant()}, {QStringLiteral("RateE"), 0}}));
    }
    void cleanup() { m_db.close(); }

    // The rate comes back as text in which a number that is not negative has a blank in the place
    // of the minus sign: 1500 gets one, -20 does not. Empty text means no rate, so the Null of
    // class D differs from the recorded zero of class E. The class letter is compared with its
    // case.
    void packageRate_data()
    {
        QTest::addColumn<QString>("packageId");
        QTest::addColumn<QString>("rateClass");
        QTest::addColumn<QString>("rate");
        QTest::newRow("A: a blank before the number") << "PKG1" << "A" << " 1500";
        QTest::newRow("B with decimals, trimmed") << " PKG1 " << " B " << " 78500.5";
        QTest::newRow("C negative: no blank") << "PKG1" << "C" << "-20";
        QTest::newRow("E zero") << "PKG1" << "E" << " 0";
        QTest::newRow("D not recorded") << "PKG1" << "D" << "";
        QTest::newRow("F is no package class") << "PKG1" << "F" << "";
        QTest::newRow("lower-case a") << "PKG1" << "a" << "";
        QTest::newRow("no such package") << "PKG9" << "A" << "";
    }
    void packageRate()
    {
        QFETCH(QString, packageId);
        QFETCH(QString, rateClass);
        QTEST(core::GetPackageRate(packageId, rateClass), "rate");
    }

    // A line counts when its revenue is OR or equals the setting. The first row guards the
    // comparison of blanks: an empty cell and an empty setting are equal as texts, yet must not
    // count as a match.
    void operatingRoomRevenueLine_data()
    {
        QTest::addColumn<QStringList>("revenueCodes");
        QTest::addColumn<QString>("forRequestingDoctor");
        QTest::addColumn<bool>("found");
        QTest::newRow("a blank row, setting empty") << QStringList{QString()} << "" << false;
        QTest::newRow("a blank row, setting set") << QStringList{QStringLiteral("  ")} << "PF" << false;
        QTest::newRow("OR, trimmed") << QStringList{"OM", " OR "} << "" << true;
        QTest::newRow("the setting's revenue") << QStringList{"OM", "PF"} << "PF" << true;
        QTest::newRow("neither") << QStringList{"OM", "OS"} << "PF" << false;
    }
    void operatingRoomRevenueLine()
    {
        QFETCH(QStringList, revenueCodes);
        QFETCH(QString, forRequestingDoctor);
        QVERIFY(loadSettingRows(m_db, {{QStringLiteral("ORRevenueForRequestingDoctor"), forRequestingDoctor}}));
        controls::FlexGrid grid;
        grid.setCols(22);
        grid.setRows(revenueCodes.size() + 1);
        // The header holds OR itself. If row 0 were searched, the cases that expect false would
        // find it and fail.
        grid.setTextMatrix(0, 1, QStringLiteral("OR"));
        for (int row = 1; row <= revenueCodes.size(); ++row)
            grid.setTextMatrix(row, 1, revenueCodes.at(row - 1));
        QTEST(core::HasORRevenueLine(grid), "found");
    }

    // With the switch for all sections off, a service must be in section PRC; with it on, OR009 of
    // section USE passes too. Even then EA001 and an id without a row are refused.
    void operatingRoomProcedure_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("allSection");
        QTest::addColumn<bool>("procedure");
        QTest::newRow("section PRC, trimmed") << " OR001 " << false << true;
        QTest::newRow("another section") << "OR009" << false << false;
        QTest::newRow("another section, all count") << "OR009" << true << true;
        QTest::newRow("not an operating-room service") << "EA001" << true << false;
        QTest::newRow("no row") << "OR404" << true << false;
    }
    void operatingRoomProcedure()
    {
        QFETCH(QString, id);
        QFETCH(bool, allSection);
        session().NursingSettings.ORProceduresAllSection = allSection;
        QTEST(core::IsORProcedureItem(id), "procedure");
    }

    // The bills and the stock card count with the format off. The cash assessment depends on it:
    // the same stored row is found with the setting at 1 and ignored at 0.
    void referenceNumberInUse_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("fifteenFormat");
        QTest::addColumn<bool>("used");
        QTest::newRow("daily bill") << "BILLING..tbBillDailyBill" << false << true;
        QTest::newRow("out-patient bill") << "BILLING..tbBillOPDailyOut" << false << true;
        QTest::newRow("stock card") << "INVENTORY..tbInvStockcard" << false << true;
        QTest::newRow("cash assessment, format off") << "BILLING..tbCashAssessment" << false << false;
        QTest::newRow("cash assessment, format on") << "BILLING..tbCashAssessment" << true << true;
    }
    void referenceNumberInUse()
    {
        QFETCH(QString, table);
        QFETCH(bool, fifteenFormat);
        QVERIFY(loadSettingRows(m_db, {{QStringLiteral("FifteenCSlipFormat"), fifteenFormat ? QStringLiteral("1") : QStringLiteral("0")}}));
        QVERIFY(addReference(table, QStringLiteral("OR-0000101")));
        QTEST(core::IsReferenceNumberUsed(QStringLiteral(" OR-0000101 ")), "used");
        QVERIFY(!core::IsReferenceNumberUsed(QStringLiteral("OR-0000102")));
    }

    // FindRevenueLocation returns whether a location was found and leaves the location itself in
    // the session. A Null location and an unknown revenue both return false and empty the field.
    void revenueLocationIsFoundOrCleared()
    {
        for (const auto &[revenue, location] : {std::pair{"OM", QVariant(QStringLiteral("25"))}, std::pair{"PF", QVariant()}})
            QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoRevenueCode"),
                                {{QStringLiteral("RevenueID"), QString::fromLatin1(revenue)},
                                 {QStringLiteral("ItemName"), QString::fromLatin1(revenue)}, {QStringLiteral("LocationID"), location},
                                 {QStringLiteral("StockCardRevenueID"), QStringLiteral("PH")}}));
        QString &location = session().DeptLocationID;
        QVERIFY(core::FindRevenueLocation(QStringLiteral(" OM ")));
        QCOMPARE(location, QStringLiteral("25"));
        QVERIFY(!core::FindRevenueLocation(QStringLiteral("PF")));
        QCOMPARE(location, QString());
        // A revenue without a row does not keep the previous line's location.
        QVERIFY(core::FindRevenueLocation(QStringLiteral("OM")));
        QVERIFY(!core::FindRevenueLocation(QStringLiteral("XX")));
        QCOMPARE(location, QString());

        MessageScript noBoxes;
        QVERIFY(core::IsPharmacyRevenue(QStringLiteral("OM")));
        QVERIFY(!core::IsPharmacyRevenue(QStringLiteral("XX")));
        QVERIFY(noBoxes.done());
    }

    void ratesAndCodes()
    {
        // The class is stored as a small c and expected back as C, the spelling under which the
        // factors and doctor rates are stored.
        QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoRoom"),
                            {{QStringLiteral("RoomID"), QStringLiteral("R1")}, {QStringLiteral("RoomClassID"), QStringLiteral("c")}}));
        // Puts A1 in room R1. The path to its unit value runs from the admission to the room, on
        // to class C and to the factor 250.
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbPatient"),
                            {{QStringLiteral("IDNum"), QStringLiteral("A1")}, {QStringLiteral("HospNum"), QStringLiteral("H1")},
                             {QStringLiteral("AdmDate"), QStringLiteral("2026-12-01 08:00:00.000")},
                             {QStringLiteral("RoomID"), QStringLiteral("R1")}}));
        for (const auto &[rateClass, factor] : {std::pair{"A", 200}, std::pair{"C", 250}})
            QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoRUVFactor"),
                                {{QStringLiteral("RateClass"), QString::fromLatin1(rateClass)}, {QStringLiteral("Factor"), factor}}));
        QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoARCode"),
                            {{QStringLiteral("RevenueID"), QStringLiteral("OR")}, {QStringLiteral("DepartmentCode"), QStringLiteral("ERM")},
                             {QStringLiteral("Kind"), QStringLiteral("1")}, {QStringLiteral("ARCode"), QStringLiteral("4020")}}));
        for (const auto &[doctor, amount] : {std::pair{"D1", QVariant(15000.5)}, std::pair{"D2", QVariant()}})
            QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoDoctorRate"),
                                {{QStringLiteral("DoctorID"), QString::fromLatin1(doctor)}, {QStringLiteral("RateClass"), QStringLiteral("C")},
                                 {QStringLiteral("Amount"), amount}}));
        // D1 alone has both a status of 1 and an amount other than 0. D2 fails by its status and
        // D3 by its amount.
        for (const auto &[doctor, status, amount] : {std::tuple{"D1", 1, 100}, std::tuple{"D2", 0, 100}, std::tuple{"D3", 1, 0}})
            QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoDoctorBill"),
                                {{QStringLiteral("DoctorID"), QString::fromLatin1(doctor)}, {QStringLiteral("Status"), status},
                                 {QStringLiteral("Amount"), amount}}));

        QCOMPARE(core::GetARCode(QStringLiteral(" OR"), QStringLiteral("ERM "), QStringLiteral(" 1 ")), QStringLiteral("4020"));
        QCOMPARE(core::GetARCode(QStringLiteral("OR"), QStringLiteral("OR"), QStringLiteral("2")), QString());
        QCOMPARE(core::GetRoomClassification(QStringLiteral(" R1 ")), QStringLiteral("C"));
        QCOMPARE(core::GetRoomClassification(QStringLiteral("R9")), QString());
        QCOMPARE(core::GetORSection(QStringLiteral("OR001")), QStringLiteral("MAJOR"));
        // EA001 is stored with MAJOR as well, so the empty text comes from its not being an
        // operating-room service.
        QCOMPARE(core::GetORSection(QStringLiteral("EA001")), QString());
        QCOMPARE(core::GetDoctorRate(QStringLiteral(" D1 "), QStringLiteral(" C")), 15000.5);
        // A Null amount reads as 0, the same as the missing row for class A in the next check.
        QCOMPARE(core::GetDoctorRate(QStringLiteral("D2"), QStringLiteral("C")), 0.0);
        QCOMPARE(core::GetDoctorRate(QStringLiteral("D1"), QStringLiteral("A")), 0.0);
        // Relative units times the value of a unit in the class of the admission's room, "A" for a visit.
        QCOMPARE(core::GetProcedureRUV(QStringLiteral(" A1 "), QStringLiteral("OR001 ")), 90 * 250.0);
        // V1B has no admission row and falls back to class A: 90 units times 200 give 18000, where
        // A1 in class C gets 90 times 250, or 22500.
        QCOMPARE(core::GetProcedureRUV(QStringLiteral("V1B"), QStringLiteral("OR001")), 90 * 200.0);
        QCOMPARE(core::GetProcedureRUV(QStringLiteral("A1"), QStringLiteral("OR009")), 0.0);
        QVERIFY(core::HasDoctorBill(QStringLiteral(" D1")));
        QVERIFY(!core::HasDoctorBill(QStringLiteral("D2")));
        QVERIFY(!core::HasDoctorBill(QStringLiteral("D3")));
    }

    // The row under key 89 decides, and a value other than 0 turns the switch on, -1 as well as 1.
    // The first case stores 1 under key 90, which has to be passed over.
    void inventoryRateSwitch_data()
    {
        QTest::addColumn<QVariant>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("on");
        QTest::newRow("no row") << QVariant(QStringLiteral("90")) << QVariant(1) << false;
        QTest::newRow("0") << QVariant(QStringLiteral("89")) << QVariant(0) << false;
        QTest::newRow("Null") << QVariant(QStringLiteral("89")) << QVariant() << false;
        QTest::newRow("1") << QVariant(QStringLiteral("89")) << QVariant(1) << true;
        QTest::newRow("-1") << QVariant(QStringLiteral("89")) << QVariant(-1) << true;
    }
    void inventoryRateSwitch()
    {
        QFETCH(QVariant, key);
        QFETCH(QVariant, value);
        QVERIFY(m_db.insert(QStringLiteral("INVENTORY..tbInvSwitch"), {{QStringLiteral("IDKey"), key}, {QStringLiteral("KeyValue"), value}}));
        QTEST(core::GetInventoryRateSwitch(), "on");
    }

    void nextChargeSlipIsShownWhereAsked()
    {
        QStringList shown;
        // The function keeps a reference to the local list, so it must not outlive this test; the
        // empty function set at the end takes its place.
        core::SetNextChargeSlipDisplay([&shown](const QString &number) { shown.append(number); });
        core::ShowNextChargeSlip();
        QVERIFY(shown.isEmpty());
        QVERIFY(m_db.insert(QStringLiteral("STATION..tbORChargeSlip"), {{QStringLiteral("ChargeSlip"), 123}}));
        core::ShowNextChargeSlip();
        QCOMPARE(shown, QStringList{QStringLiteral("123")});
        core::SetNextChargeSlipDisplay({});
    }

    // A failed read must not look like an answer such as an unused number, so these lookups throw
    // DbError and show no box themselves. IsPharmacyRevenue handles its own failure with an error
    // box and a no.
    void failuresReachTheCallerButThePharmacyQuestion()
    {
        session().connection = nullptr;
        MessageScript script;
        QVERIFY_THROWS_EXCEPTION(db::DbError, core::GetARCode(QStringLiteral("OR"), QStringLiteral("OR"), QStringLiteral("1")));
        QVERIFY_THROWS_EXCEPTION(db::DbError, core::GetPackageRate(QStringLiteral("PKG1"), QStringLiteral("A")));
        QVERIFY_THROWS_EXCEPTION(db::DbError, core::IsReferenceNumberUsed(QStringLiteral("1")));
        session().DeptLocationID = QStringLiteral("25");
        QVERIFY_THROWS_EXCEPTION(db::DbError, core::FindRevenueLocation(QStringLiteral("OM")));
        // A failure keeps the earlier location, whereas a revenue that is missing or has no
        // location clears it.
        QCOMPARE(session().DeptLocationID, QStringLiteral("25"));
        QVERIFY(script.shown().isEmpty());
        script.expectErrorBox();
        QVERIFY(!core::IsPharmacyRevenue(QStringLiteral("OM")));
        QVERIFY(script.done());
    }
};

SURGIVANT_TEST_MAIN(tst_ChargeLookups)
#include "tst_ChargeLookups.moc"

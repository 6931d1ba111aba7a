/*
 * Checks how an exam's price is found from department, room class and code, and how an amount is
 * written as text. Before each data row the session database is opened and filled with the same
 * exam code in every catalogue at a different price, so the returned amount shows which catalogue
 * and which rate column were read. PriceExam gives its result twice, as return value and in the
 * session's ExamAmount, and both are compared.
 */
#include "ExamPrice.h"
#include "SessionDatabase.h"
#include "TestMain.h"

// The price of an exam for the basket, read from the department's catalogue by the room class.
class tst_ExamPrice : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        // The order matters: it matches the departments array in the price data, where the
        // expected amount is worked out from the position alone.
        const std::tuple<const char *, const char *, const char *> catalogues[] = {
            {"tbCoLabExam", "LabExamID", "LabExam"},  {"tbCoXrayExam", "XrayExamID", "XrayExam"},
            {"tbCoUltraExam", "UltraExamID", "UltraExam"}, {"tbCoCTExam", "CTExamID", "CTExam"},
            {"tbCoHSExam", "HSExamID", "HSExam"},    {"tbCoNucExam", "NucExamID", "NuclearExam"},
            {"tbCoPTExam", "PTExamID", "PTExam"},    {"tbCoRtsExam", "RTSExamID", "RTSExam"},
        };
        // The same code in every catalogue, each at its own price: the department picks the catalogue.
        int rate = 100;
        for (const auto &[table, key, name] : catalogues) {
            // Only the table and column names are put in by arg; the two rates are bound. RateC is
            // one above RateA, so a mix-up of the classes shows in the last digit.
            QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..%1 (%2, %3, RateA, RateC) VALUES ('E1', 'Exam', ?, ?)")
                                  .arg(QLatin1String(table), QLatin1String(key), QLatin1String(name)),
                              {rate, rate + 1}));
            rate += 100;
        }
        // The ninth table is keyed by section: EN is no department with a catalogue of its own, so
        // its price comes from here. RateC is Null to give a class without a price.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherRevenue, OtherSectionID, "
                                         "RateA, RateC) VALUES ('E1', 'Endoscopy', 'EN', -20, NULL)")));
    }
    void cleanup() { m_db.close(); }

    void priceByDepartmentAndRoomClass_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("roomClass");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("amount");
        const char *departments[] = {"LB", "XR", "US", "CT", "HS", "NU", "PT", "PA"};
        // For i = 2, US, class A expects " 300" and class C " 301". The second row passes "c " and
        // " E1 ", so case and surrounding blanks must not matter.
        for (int i = 0; i < 8; ++i) {
            QTest::addRow("%s class A", departments[i]) << departments[i] << "A" << "E1" << QStringLiteral(" %1").arg(100 * (i + 1));
            QTest::addRow("%s class c", departments[i]) << departments[i] << "c " << " E1 " << QStringLiteral(" %1").arg(100 * (i + 1) + 1);
        }
        QTest::newRow("other revenue, negative") << "EN" << "A" << "E1" << "-20";
        QTest::newRow("other revenue without a rate of the class") << "EN" << "C" << "E1" << "";
        QTest::newRow("exam not in the catalogue") << "LB" << "A" << "E2" << "";
        QTest::newRow("class without a rate column") << "LB" << "Z" << "E1" << "";
        QTest::newRow("class that is no column name") << "LB" << "A, RateB" << "E1" << "";
    }
    void priceByDepartmentAndRoomClass()
    {
        QFETCH(QString, department);
        QFETCH(QString, roomClass);
        QFETCH(QString, code);
        QFETCH(QString, amount);
        // Starting from a leftover value proves that the session's amount is overwritten even when
        // no price is found and the result is empty.
        core::session().ExamAmount = QStringLiteral("stale");
        QCOMPARE(orders::PriceExam(department, roomClass, code, QStringLiteral("A1")), amount);
        QCOMPARE(core::session().ExamAmount, amount);
    }

    void amountText_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        // An amount that is not negative carries a blank where the minus sign would stand, zero
        // included.
        QTest::newRow("whole") << 150.0 << " 150";
        QTest::newRow("cents") << 33.33 << " 33.33";
        QTest::newRow("zero") << 0.0 << " 0";
        QTest::newRow("negative") << -12.5 << "-12.5";
    }
    void amountText()
    {
        QFETCH(double, amount);
        QFETCH(QString, text);
        QCOMPARE(orders::ExamAmountText(amount), text);
    }
};

SURGIVANT_TEST_MAIN(tst_ExamPrice)
#include "tst_ExamPrice.moc"

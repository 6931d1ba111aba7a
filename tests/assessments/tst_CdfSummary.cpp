/*
 * Checks the CDF figures from the rule that sorts one billing row up to the window and button that
 * present them. Rows go into the billing and fund tables through small helpers, the computation
 * reads them back by admission number and hospital number, and the results are compared with
 * hand-worked amounts. The database member is the state the tests share; it is opened before and
 * closed after each test function and data row, so amounts never add up across cases. Functions
 * ending in _data fill the table for the test of the same name. The last two tests also need the
 * widgets, the loaded hospital settings and a script that answers dialogs.
 */
#include "AssessmentsScreens.h"
#include "CdfSummary.h"
#include "HospitalConfiguration.h"
#include "MessageScript.h"
#include "ScreenRegistry.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "frmCdfViewing.h"

#include <QLineEdit>
#include <QPushButton>

using assessments::CdfBillingRow;
using assessments::CdfFigures;
using assessments::CdfGroup;

namespace {

// Turns a group into short text such as C8 or D1, so that a failed comparison prints something
// readable. The number is ignored when the kind is None.
QString groupName(const CdfGroup &g)
{
    switch (g.kind) {
    case CdfGroup::Charge: return QStringLiteral("C%1").arg(g.number);
    case CdfGroup::Deduction: return QStringLiteral("D%1").arg(g.number);
    case CdfGroup::None: break;
    }
    // Reached for None. The switch has no default, so a compiler can still warn when a new kind is
    // added without a case.
    return QStringLiteral("-");
}

} // namespace

// The CDF summary: each billing row's group, the five figures of an admission, and the window.
class tst_CdfSummary : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    // The table is a parameter because in-patient and out-patient bills are stored apart. DrCr and
    // LGRP are QVariants so that leaving them out passes an invalid value and not an empty string.
    bool bill(const QString &table, const QString &idNum, const QString &revenue, double amount, const QString &item = {},
              const QVariant &drCr = {}, const QVariant &lgrp = {})
    {
        return m_db.insert(table, {{QStringLiteral("IDNum"), idNum}, {QStringLiteral("RevenueID"), revenue},
                                   {QStringLiteral("ItemID"), item}, {QStringLiteral("DrCr"), drCr},
                                   {QStringLiteral("LGRP"), lgrp}, {QStringLiteral("Amount"), amount}});
    }
    // Always bills admission A1, which is also the default of figures().
    bool inpatientBill(const QString &revenue, double amount) { return bill(QStringLiteral("BILLING..tbBillDailyBill"), QStringLiteral("A1"), revenue, amount); }
    // The fund is keyed by hospital number and not by admission, and several rows for one number
    // add up.
    bool cdf(const QString &hospNum, double amount)
    {
        return m_db.insert(QStringLiteral("BILLING..tbParsCDFTransaction"), {{QStringLiteral("hospnum"), hospNum}, {QStringLiteral("Amount"), amount}});
    }
    bool used(const QString &hospNum, double amount)
    {
        return m_db.insert(QStringLiteral("BILLING..tbParsCDFUtilized"), {{QStringLiteral("hospnum"), hospNum}, {QStringLiteral("Amount"), amount}});
    }
    // Bills are found by idNum and fund rows by hospNum, so a test must fill both under matching
    // keys. It reads the database at each call, so rows have to be inserted first.
    CdfFigures figures(const QString &idNum = QStringLiteral("A1"), const QString &hospNum = QStringLiteral("H1"))
    {
        return assessments::computeCdfSummary(m_db.conn(), idNum, hospNum);
    }

private Q_SLOTS:
    // Qt Test runs this before every data row as well, which lets each row insert the same keys
    // again.
    void init() { QVERIFY(m_db.open()); }
    void cleanup() { m_db.close(); }

    // A row per line of the classification, and the tests within the lines.
    void eachBillingRowFindsItsGroup_data()
    {
        QTest::addColumn<QString>("revenue");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("drCr");
        QTest::addColumn<QString>("lgrp");
        QTest::addColumn<QString>("location");
        QTest::addColumn<int>("hemo");
        QTest::addColumn<QString>("group");
        // The order of the tests matters as much as the codes. PH is decided by location: 114
        // gives C17, 113 gives C14, 20 gives C2. CS at location 22 is C7 with the hemo flag and
        // C17 without it. For QQ with P and D, item SS2 gives D2 before the C16 that item X falls
        // to. Codes match whatever their case or outer spaces, and a wholly empty row ends in C17.
        const struct { const char *revenue, *item, *drCr, *lgrp, *location; int hemo; const char *group; } rows[] = {
            {"CP", "", "", "", "", 0, "D9"},     {"X1", "", "", "", "", 0, "C1"},    {"RA", "", "", "", "", 0, "C1"},
            {"PH", "", "", "", "114", 0, "C17"}, {"PC", "", "", "", "93", 0, "C8"},  {"X2", "", "", "", "110", 0, "C8"},
            {"PH", "", "", "", "113", 0, "C14"}, {"PH", "", "", "", "103", 0, "C4"}, {"PH", "", "", "", "20", 0, "C2"},
            {"CS", "", "", "", "22", 1, "C7"},   {"CS", "", "", "", "22", 0, "C17"}, {"CC", "", "", "", "100", 0, "C4"},
            {"NS", "", "", "", "26", 0, "C8"},   {"X3", "", "", "", "41", 0, "C7"},  {"CS", "", "", "", "31", 0, "C14"},
            {"CS", "", "", "", "36", 0, "C4"},   {"CS", "", "", "", "21", 0, "C3"},  {"OR", "", "", "", "", 0, "C4"},
            {"RM", "", "", "", "", 0, "C4"},     {"X5", "", "", "", "", 0, "C5"},    {"X6", "", "", "", "", 0, "C6"},
            {"KS", "", "", "", "", 0, "C7"},     {"XR", "", "", "", "", 0, "C8"},    {"CT", "", "", "", "", 0, "C8"},
            {"NU", "", "", "", "", 0, "C9"},     {"LB", "", "", "", "", 0, "C10"},   {" lb ", "", "", "", "", 0, "C10"},
            {"PT", "", "", "", "", 0, "C11"},    {"NE", "", "", "", "", 0, "C12"},   {"HS", "", "", "", "", 0, "C13"},
            {"PA", "", "", "", "", 0, "C14"},    {"PN", "", "", "", "", 0, "C15"},   {"SS", "SS1", "", "", "", 0, "D1"},
            {"SS", "ss4", "", "", "", 0, "D4"},  {"SS", "SS9", "", "", "", 0, "-"},  {"Z1", "", "", "", "", 0, "D1"},
            {"Z4", "", "", "", "", 0, "D4"},     {"PY", "", "", "", "", 0, "D5"},    {"CD", "", "", "", "", 0, "D6"},
            {"PP", "", "", "", "", 0, "D7"},     {"QF", "", "", "", "", 0, "D8"},    {"MD", "", "", "", "", 0, "C16"},
            {"QQ", "SS2", "P", "D", "", 0, "D2"}, {"QQ", "X", "P", "D", "", 0, "C16"}, {"QQ", "X", "", "D", "", 0, "D6"},
            {"", "", "", "", "", 0, "C17"},
        };
        // The tag holds all six inputs, so a failing row can be identified from the test log
        // alone.
        for (const auto &r : rows)
            QTest::addRow("%s %s %s %s %s %d", r.revenue, r.item, r.drCr, r.lgrp, r.location, r.hemo)
                << QString::fromLatin1(r.revenue) << QString::fromLatin1(r.item) << QString::fromLatin1(r.drCr)
                << QString::fromLatin1(r.lgrp) << QString::fromLatin1(r.location) << r.hemo << QString::fromLatin1(r.group);
    }
    void eachBillingRowFindsItsGroup()
    {
        QFETCH(QString, revenue);
        QFETCH(QString, item);
        QFETCH(QString, drCr);
        QFETCH(QString, lgrp);
        QFETCH(QString, location);
        QFETCH(int, hemo);
        // A hemo of 0 becomes an invalid QVariant, so these rows cover a missing flag and not a
        // stored zero. The amount is the same for every row, as no expected group depends on it.
        const CdfBillingRow row{revenue, item, drCr, lgrp, location, hemo ? QVariant(1) : QVariant(), 10};
        QTEST(groupName(assessments::classifyBillingRow(row)), "group");
    }

    // The bill, the fund and what is left of it, for the cases the summary must get right.
    void theFiguresOfAnAdmission_data()
    {
        QTest::addColumn<QList<double>>("deductions");
        QTest::addColumn<QList<double>>("cpRows");
        QTest::addColumn<QList<double>>("cdfRows");
        QTest::addColumn<double>("utilized");
        QTest::addColumn<double>("bill");
        QTest::addColumn<double>("paid");
        QTest::addColumn<double>("balance");
        QTest::addColumn<bool>("shown");
        using L = QList<double>;
        // Charges: 1000 of LB and 500 of OR on every row.
        QTest::newRow("positive deductions") << L{100, -30} << L{} << L{5000} << 0.0 << 1430.0 << 0.0 << 5000.0 << true;
        // Deductions are summed with their signs and the size of the sum is taken off: -100 + 30 =
        // -70, so 1500 - 70 = 1430, the same as for 100 and -30 above.
        QTest::newRow("negative deductions") << L{-100, 30} << L{} << L{5000} << 0.0 << 1430.0 << 0.0 << 5000.0 << true;
        // The size of CP comes off the bill, 1500 - 200 = 1300. The 50 used takes the sign of CP
        // in the paid figure, -200 - 50 = -250, which raises the balance to 5000 + 250 = 5250.
        QTest::newRow("CP -200 and 50 used") << L{} << L{-200} << L{5000} << 50.0 << 1300.0 << -250.0 << 5250.0 << true;
        // With a positive CP the used amount adds to it: 200 + 50 = 250 paid, leaving 5000 - 250 =
        // 4750.
        QTest::newRow("CP 200 and 50 used") << L{} << L{200} << L{5000} << 50.0 << 1300.0 << 250.0 << 4750.0 << true;
        QTest::newRow("two CDF rows") << L{} << L{} << L{3000, 2000} << 1000.0 << 1500.0 << 1000.0 << 4000.0 << true;
        // A fund that is exactly used up is not shown, while the overdrawn one in the next row is.
        QTest::newRow("balance 0") << L{} << L{} << L{1000} << 1000.0 << 1500.0 << 1000.0 << 0.0 << false;
        QTest::newRow("negative balance") << L{} << L{} << L{1000} << 1200.0 << 1500.0 << 1200.0 << -200.0 << true;
        // A balance other than 0 is not enough to be shown; there must be a fund as well.
        QTest::newRow("no CDF") << L{} << L{} << L{} << 300.0 << 1500.0 << 300.0 << -300.0 << false;
    }
    void theFiguresOfAnAdmission()
    {
        QFETCH(QList<double>, deductions);
        QFETCH(QList<double>, cpRows);
        QFETCH(QList<double>, cdfRows);
        QFETCH(double, utilized);
        QFETCH(double, bill);
        QFETCH(double, paid);
        // The fetched local named bill hides the member function bill in this scope, which is why
        // the other patient's row is inserted through this->bill.
        const double hospitalBill = bill;
        QVERIFY(inpatientBill(QStringLiteral("LB"), 1000));
        // The lower case and trailing space are deliberate: the row must still count as an OR
        // charge.
        QVERIFY(inpatientBill(QStringLiteral("or "), 500));
        for (double d : deductions)
            QVERIFY(inpatientBill(QStringLiteral("Z1"), d));
        for (double d : cpRows)
            QVERIFY(inpatientBill(QStringLiteral("CP"), d));
        for (double a : cdfRows)
            QVERIFY(cdf(QStringLiteral("H1"), a));
        // With nothing used, no row is inserted, so those cases also cover an empty table.
        if (utilized != 0)
            QVERIFY(used(QStringLiteral("H1"), utilized));
        // Another patient's rows count for nothing here.
        QVERIFY(this->bill(QStringLiteral("BILLING..tbBillDailyBill"), QStringLiteral("A2"), QStringLiteral("LB"), 99999));
        QVERIFY(cdf(QStringLiteral("H2"), 77777));
        const CdfFigures f = figures();
        QCOMPARE(f.HospBill, hospitalBill);
        QCOMPARE(f.PaidCDF, paid);
        double total = 0;
        for (double a : cdfRows)
            total += a;
        QCOMPARE(f.TotalCDF, total);
        QTEST(f.CDFBalance, "balance");
        // The paid figure keeps its sign here. For CP -200 with 50 used this is 1300 - 5000 + 250
        // = -3450.
        QCOMPARE(f.NetHospBill, hospitalBill - total - paid);
        QTEST(f.shown(), "shown");
    }

    // An admission number ending in "B" is an out-patient visit's bill; "b" is not.
    void theBillingSearchFollowsTheAdmission()
    {
        // The two numbers differ only in the case of the last letter, and the amounts differ so
        // that the result tells which table was read.
        QVERIFY(bill(QStringLiteral("BILLING..tbBillOPDailyOut"), QStringLiteral("V1B"), QStringLiteral("LB"), 700));
        QVERIFY(bill(QStringLiteral("BILLING..tbBillDailyBill"), QStringLiteral("V1b"), QStringLiteral("LB"), 300));
        QCOMPARE(figures(QStringLiteral("V1B")).HospBill, 700.0);
        QCOMPARE(figures(QStringLiteral("V1b")).HospBill, 300.0);
        // Without billing rows the bill is 0 and the net is minus the fund and what was used.
        QVERIFY(cdf(QStringLiteral("H1"), 100));
        QVERIFY(used(QStringLiteral("H1"), 40));
        // Nothing is billed to A9: 0 - 100 - 40 = -140.
        QCOMPARE(figures(QStringLiteral("A9")).NetHospBill, -140.0);
    }

    // Separators follow the locale, negatives lose their minus sign for parentheses, and a value
    // below 1 keeps its leading zero. The locale is passed by name so the result does not depend
    // on the machine.
    void theWindowShowsTwoDecimalsAndParentheses_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("en_US") << "en_US" << 1234.5 << "1,234.50";
        QTest::newRow("en_US negative") << "en_US" << -50.0 << "(50.00)";
        QTest::newRow("en_US below 1") << "en_US" << 0.5 << "0.50";
        QTest::newRow("de_DE") << "de_DE" << 1234567.891 << "1.234.567,89";
    }
    void theWindowShowsTwoDecimalsAndParentheses()
    {
        QFETCH(QString, locale);
        QFETCH(double, value);
        QTEST(assessments::cdfFigureText(value, QLocale(locale)), "text");
    }

    // Two hosts of two patients: each window shows its own admission's figures, kept since its load.
    void eachAdmissionKeepsItsFigures()
    {
        assessments::registerAssessmentsScreens();
        QVERIFY(cdf(QStringLiteral("H1"), 1000));
        QVERIFY(cdf(QStringLiteral("H2"), 2000));
        QVERIFY(assessments::LoadCDFSummary(QStringLiteral("A1"), QStringLiteral("H1")));
        QVERIFY(assessments::LoadCDFSummary(QStringLiteral("A2"), QStringLiteral("H2")));
        // Added after both loads. The window must still show 1000: 1005 would mean it computed
        // again, 2000 that the second load replaced the first.
        QVERIFY(cdf(QStringLiteral("H1"), 5));
        MessageScript script;
        // Registered before the window opens, because the checks and the closing click run while
        // it is open.
        script.expectDialog<assessments::frmCdfViewing>([](assessments::frmCdfViewing &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("CDF"));
            // The expected text is built with the system locale, so the check holds on any
            // machine.
            QCOMPARE(d.findChild<QLineEdit *>(QStringLiteral("txtTotalCDF"))->text(),
                     assessments::cdfFigureText(1000, QLocale::system()));
            d.findChild<QPushButton *>(QStringLiteral("cmdClose"))->click();
        });
        QWidget host;
        assessments::ShowCdfWindow(host, QStringLiteral("A1"), QStringLiteral("H1"));
        // Proves the dialog really appeared; otherwise the checks in the lambda could be skipped
        // unnoticed.
        QVERIFY(script.done());
    }

    // A host's button: shown for ZOVA with a balance; a failing computation says so and leaves it
    // hidden; other clients compute nothing.
    void aHostShowsTheButtonOnlyForZova()
    {
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbHospitalInfo (Company, clientname) VALUES ('H', 'ZOVA')")));
        // The settings are loaded after the row is written, and again after the client name
        // changes below, so that the button code sees the current client.
        core::LoadHospitalSettings();
        QVERIFY(cdf(QStringLiteral("H1"), 1000));
        // The host is declared before its child, so the button is destroyed first and the host
        // does not delete a stack object.
        QWidget host;
        QPushButton button(&host);
        // A child counts as visible only while its parent is shown, and hiding the button first
        // means the call itself has to reveal it.
        host.show();
        button.hide();
        assessments::LoadCdfButton(host, button, QStringLiteral("A1"), QStringLiteral("H1"));
        QVERIFY(button.isVisible());
        QVERIFY(button.isEnabled());
        // Written as plain SQL because the helper takes a double and cannot pass NULL. This amount
        // makes the computation fail.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, RevenueID, Amount) VALUES ('A1', 'LB', NULL)")));
        MessageScript script;
        script.expectErrorBox();
        assessments::LoadCdfButton(host, button, QStringLiteral("A1"), QStringLiteral("H1"));
        QVERIFY(script.done());
        QVERIFY(!button.isVisible());
        // The NULL amount is still in the table, so computing for this client would fail again.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET clientname = 'H'")));
        core::LoadHospitalSettings();
        assessments::LoadCdfButton(host, button, QStringLiteral("A1"), QStringLiteral("H1"));
        QVERIFY(!button.isVisible());
        QVERIFY(!button.isEnabled());
    }
};

// The class with Q_OBJECT is defined in a source file, so the moc output has to be included after
// it; it supplies the meta-object through which Qt Test finds the private slots.
SURGIVANT_TEST_MAIN(tst_CdfSummary)
#include "tst_CdfSummary.moc"

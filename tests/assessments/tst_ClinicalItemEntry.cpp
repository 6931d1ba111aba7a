/*
 * Types clinical assessment lines into the entry screen and checks what the grid, the message
 * boxes and the dialogs do with them. init seeds the catalogues, rooms and settings and shows the
 * main window; a test changes the settings it needs and then calls drive, whose steps work on the
 * screen. Within the steps a MessageScript is given the expected boxes and their answers before
 * the keys that raise them are typed, and done() is checked afterwards. Expected prices come from
 * the seeded rates, of which the room, the patient or a setting picks one class.
 */
#include "AssessmentsScreens.h"
#include "ClinicalItemEntry.h"
#include "ClinicalScreenFixture.h"
#include "ComponentFactory.h"
#include "EntryLines.h"
#include "HospitalConfiguration.h"
#include "PasteKeys.h"
#include "SessionDatabase.h"
#include "SharedComponents.h"
#include "StockItems.h"
#include "TestMain.h"
#include "frmPSIReading.h"

#include <QMainWindow>
#include <QPushButton>
#include <QToolButton>

using charges::ChargeLine;

namespace {

const QString Notification = QStringLiteral("Notification");
const QString Confirmation = QStringLiteral("Confirmation");
const QString ZeroPrice = QStringLiteral("Record(s) indicate that the amount of the item is zero(0)! ") + QStringLiteral("\r\n")
                          + QStringLiteral("Please contact EDP for further assistance.");
// The codes handed to the admission in drive. QQ is not among them, which the "not listed" row of
// changingTheDepartment relies on. A code added here also gets a tbCoRevenueCode row in init,
// except CX, which is set up through addDepartment.
const QStringList Departments = {QStringLiteral("LB"), QStringLiteral("XR"), QStringLiteral("US"), QStringLiteral("CT"),
                                 QStringLiteral("HS"), QStringLiteral("NU"), QStringLiteral("PT"), QStringLiteral("PA"),
                                 QStringLiteral("OX"), QStringLiteral("MD"), QStringLiteral("PH"), QStringLiteral("CS"),
                                 QStringLiteral("CX"), QStringLiteral("ZZ")};

// Answers the oxygen dialog: a new tank with "initial-last" readings and Save, or Close.
void answerTankDialog(MessageScript &script, const QString &readings)
{
    // The handler runs later, when the dialog opens, so readings is captured by value. The text is
    // either the word close or two readings such as 2000-1850, split into 2000 for the first
    // reading and 1850 for the last.
    script.expectDialog<charges::frmPSIReading>([readings](charges::frmPSIReading &d) {
        if (readings == u"close") {
            d.findChild<QToolButton *>(QStringLiteral("lblExit0"))->click();
            return;
        }
        const QStringList r = readings.split(u'-');
        for (const auto &[box, text] : {std::pair{"txtTank", QStringLiteral("9")}, {"txtInitialReading", r.at(0)},
                                        {"txtLastReading", r.at(1)}}) {
            auto *edit = d.findChild<QLineEdit *>(QString::fromLatin1(box));
            QTest::keyClicks(edit, text);
            QTest::keyClick(edit, Qt::Key_Return);
        }
        d.findChild<QToolButton *>(QStringLiteral("lblExit1"))->click();
    });
}

// Builds a line as if it had already been entered, so a test can start from a filled row without
// going through the look-up and its dialogs. Amount is plain quantity times price, without a
// surcharge: 1 at 200 gives 200.
ChargeLine priced(const QString &dept, const QString &item, const QString &quantity, const QString &price)
{
    ChargeLine l;
    l.DeptCode = dept;
    l.ItemCode = item;
    l.Description = QStringLiteral("Item ") + item;
    l.Quantity = quantity;
    l.UnitPrice = price;
    l.Amount = QString::number(quantity.toDouble() * price.toDouble());
    return l;
}

} // namespace

// The clinical assessment's item entry, typed on the screen as the chart opens it.
class tst_ClinicalItemEntry : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    std::unique_ptr<QMainWindow> m_main;
    ClinicalScreenDriver d;

    // Runs the steps for one admission, by default in-patient A1 in room R1. A QVERIFY or QCOMPARE
    // that fails inside the steps returns from the lambda alone, so the code after it in the test
    // still runs. The steps read grid column 1 as the department, 2 the item code, 3 the
    // description, 4 the quantity, 5 the unit price, 6 the amount, 11 the PSI flag and 16 the
    // remarks.
    bool drive(const std::function<void()> &steps, const QString &idNum = QStringLiteral("A1"),
               const QString &room = QStringLiteral("R1"))
    {
        return d.drive(m_main.get(), ClinicalScreenDriver::admission(idNum, room, Departments), steps);
    }
    // The columns text goes straight into the SET clause and may hold ? marks, which values fill
    // in order. There is no WHERE, so the update reaches the row init inserted. The tests call
    // this before drive, so the screen opens on the new values.
    bool hospital(const QString &columns, const QVariantList &values)
    {
        return m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET ") + columns, values);
    }
    // init writes no such row itself, so a test that does not call this runs on the screen's
    // defaults, such as pricing an in-patient by the room.
    bool setting(const QString &field, const QString &value)
    {
        return m_db.insert(QStringLiteral("STATION..tbNurseSetup"), {{QStringLiteral("Field"), field}, {QStringLiteral("value"), value}});
    }
    // Nine prices for the classes A to I, each the base times its place: rates(10) gives 10, 20
    // and so on to 90. Class B is thus twice the base, G seven times and H eight times, so a price
    // in a test tells which class was used.
    static QString rates(int base)
    {
        QStringList r;
        for (int i = 1; i <= 9; ++i)
            r << QString::number(base * i);
        return r.join(QStringLiteral(", "));
    }

private Q_SLOTS:
    // Qt Test calls this before each data row as well, so a row may change settings without
    // affecting the next one. The tables are filled before the components start and the window is
    // shown.
    void init()
    {
        QVERIFY(m_db.open());
        // Neither isstat nor IsAllowEditAmount is set here; a test that needs the Stat question or
        // an editable unit price turns them on through hospital. CashStatRate 25 is the percentage
        // behind the surcharged amounts.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbHospitalInfo (Company, clientname, IsShowAmount, CashStatRate) "
                                         "VALUES ('H', 'H', 1, 25)")));
        // With 0 the screen still goes on to further lines, as the MD case shows by ending on row
        // 2.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbNursing_Settings (AssessmentMaxItems) VALUES (0)")));
        for (const QString &code : Departments)
            if (code != u"CX")
                QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName) VALUES (?, 'Dept')"), {code}));
        QVERIFY(stock::addDepartment(m_db, QStringLiteral("CX"), QStringLiteral("CXOR"), QStringLiteral("C")));
        QVERIFY(stock::addItem(m_db, QStringLiteral("CXOR"), {QStringLiteral("10023"), 5, 50, 40}));
        QVERIFY(stock::addItem(m_db, QStringLiteral("CXOR"), {QStringLiteral("1002P"), 5, 50, 40}));
        QVERIFY(stock::addItem(m_db, QStringLiteral("CXOR"), {QStringLiteral("20002"), 0, 10, 8}));
        // 1002P is both a stock item at 50 and a package here. The look-up must show the package's
        // RateB of 900, not the item's 50.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO INVENTORY..tbInvPackage (packageid, Description, RateA, RateB) VALUES ('1002P', 'Kit', 700, 900)")));
        // The pharmacy and central supply as this screen's own catalogues, without a charging location.
        QVERIFY(stock::addItem(m_db, QStringLiteral("20"), {QStringLiteral("30001"), 5, 60, 55}));
        // The last value makes 30009 inactive, which the PH refusal needs.
        QVERIFY(stock::addItem(m_db, QStringLiteral("20"), {QStringLiteral("30009"), 5, 60, 55, 0, true}));
        QVERIFY(stock::addItem(m_db, QStringLiteral("21"), {QStringLiteral("50001"), 5, 45, 40}));
        // SUITE is no letter from A to H, so R9 leads to no price. RA and RH differ from class B,
        // so a price there shows whether a client's rule or the room's own class was used.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, RoomClassID) VALUES ('R1', 'B'), ('RA', 'A'), "
                                         "('RH', 'H'), ('R9', 'SUITE')")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, AdmDate, RateType) VALUES "
                                         "('V1B', 'H1', '2026-12-01 08:00:00', 'C')")));
        // CBC costs 100 in class A and 900 in I. OX01 costs 200 in every class, so the oxygen
        // price does not hang on the room, and FREE costs 0 throughout to bring up the zero price
        // message.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherRevenue, OtherSectionID, "
                                         "RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI) VALUES "
                                         "('CBC', 'Complete blood count', 'LB', %1), ('OX01', 'Oxygen per 100 PSI', 'OX', "
                                         "200, 200, 200, 200, 200, 200, 200, 200, 200), ('FREE', 'Free service', 'HS', 0, 0, 0, 0, 0, 0, 0, 0, 0)")
                              .arg(rates(100))));
        const QString columns = QStringLiteral(" RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI) VALUES ");
        // The arg call binds to the last literal alone, not to the joined string. MaxQty 3 is the
        // limit that theQuantityIsChecked expects in its message.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoLabExam (LabExamID, LabExam, Isprocedure, Openquantity, MaxQty,")
                          + columns + QStringLiteral("('LB001', 'Lipid profile', 1, 1, 3, %1)").arg(rates(10))));
        // The bases differ from table to table, so within one class a price also tells which table
        // it came from: in class B the X-ray gives 40 and the CT 80. The two arg calls fill
        // separate strings, the names in the first and the values in the second, so the %1 of one
        // is not touched by the other.
        for (const auto &[table, key, name, code, base] :
             {std::tuple{"tbCoXrayExam", "XrayExamID", "XrayExam", "XR001", 20}, {"tbCoUltraExam", "UltraExamID", "UltraExam", "US001", 30},
              {"tbCoCTExam", "CTExamID", "CTExam", "CT001", 40}, {"tbCoHSExam", "HSExamID", "HSExam", "HS001", 50},
              {"tbCoNucExam", "NucExamID", "NuclearExam", "NU001", 60}, {"tbCoPTExam", "PTExamID", "PTExam", "PT001", 70},
              {"tbCoRtsExam", "RTSExamID", "RTSExam", "PA001", 80}})
            QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..%1 (%2, %3,").arg(QLatin1String(table), QLatin1String(key), QLatin1String(name))
                              + columns + QStringLiteral("('%1', 'Exam %1', %2)").arg(QLatin1String(code), rates(base))));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('DR01', 'Castillo', 'Roberto')")));
        m_db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 26), QTime(14, 30, 5)));
        QVERIFY(stock::startComponents(m_db));
        auto &search = core::sharedComponents().CodeSearch;
        // search is a reference to the shared CodeSearch, so this assignment installs the new
        // object for the screen to use. Search mode starts off, and the name search test switches
        // it on.
        search = components::CreateComponentAs<components::clsCodeSearch>(QStringLiteral("Drelbix.clsCodeSearch"));
        search->setConnection(m_db.conn());
        search->setSearchMode(false);
        assessments::registerAssessmentsScreens();
        m_main = std::make_unique<QMainWindow>();
        m_main->resize(1366, 768);
        m_main->show();
    }
    // The window goes first, so that no screen in it outlives the components, and the database
    // closes last because CodeSearch was given its connection.
    void cleanup()
    {
        m_main.reset();
        stock::stopComponents();
        core::sharedComponents().CodeSearch.reset();
        m_db.close();
    }

    void theRateClassFollowsThePatientAndTheSettings_data()
    {
        // The setting's class is F and the room's is D in each row, so the result names its
        // source. For the client with the exception, CT and HS keep the room's D although
        // byAccommodation is off, while LB follows the setting. An out-patient gets neither: A, or
        // G for the other named client.
        QTest::addColumn<bool>("outpatient");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("byAccommodation");
        QTest::addColumn<QString>("rateClass");
        QTest::newRow("in, by accommodation") << false << "LB" << "H" << true << "D";
        QTest::newRow("in, by setting") << false << "LB" << "H" << false << "F";
        QTest::newRow("in, TELIQ CT keeps the room") << false << "CT" << "TELIQ" << false << "D";
        QTest::newRow("in, TELIQ HS keeps the room") << false << "HS" << "TELIQ" << false << "D";
        QTest::newRow("in, TELIQ LB by setting") << false << "LB" << "TELIQ" << false << "F";
        QTest::newRow("in, other client CT by setting") << false << "CT" << "H" << false << "F";
        QTest::newRow("out") << true << "LB" << "H" << true << "A";
        QTest::newRow("out, KAVIN") << true << "CT" << "KAVIN" << false << "G";
    }
    void theRateClassFollowsThePatientAndTheSettings()
    {
        QFETCH(bool, outpatient);
        QFETCH(QString, dept);
        QFETCH(QString, client);
        QFETCH(bool, byAccommodation);
        // The braces fill the fields by position: the setting's F comes before the room's D, and
        // both are strings, so swapping them would still compile.
        QTEST(assessments::clinicalRateClass({outpatient, dept, client, byAccommodation, QStringLiteral("F"), QStringLiteral("D")}),
              "rateClass");
    }

    // Each department's look-up and price for an in-patient of room class B (the other-revenue
    // service before the laboratory's exam), with its remarks dialog; a doctor at "0" without one.
    void eachDepartmentLooksUpItsItem_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("price");
        QTest::addColumn<int>("nextCol");
        // Room R1 is class B, so an exam costs twice its base: 10 becomes 20 for LB001 and 80
        // becomes 160 for PA001. CBC comes from the other revenues, at 200.
        QTest::newRow("LB service") << "LB" << "CBC" << "Complete blood count" << "200" << 4;
        QTest::newRow("LB exam") << "LB" << "LB001" << "Lipid profile" << "20" << 4;
        QTest::newRow("XR") << "XR" << "XR001" << "Exam XR001" << "40" << 4;
        QTest::newRow("US") << "US" << "US001" << "Exam US001" << "60" << 4;
        QTest::newRow("CT") << "CT" << "CT001" << "Exam CT001" << "80" << 4;
        QTest::newRow("HS") << "HS" << "HS001" << "Exam HS001" << "100" << 4;
        QTest::newRow("NU") << "NU" << "NU001" << "Exam NU001" << "120" << 4;
        QTest::newRow("PT") << "PT" << "PT001" << "Exam PT001" << "140" << 4;
        QTest::newRow("PA") << "PA" << "PA001" << "Exam PA001" << "160" << 4;
        QTest::newRow("PH by its code") << "PH" << "30001" << "Item 30001" << "60" << 4;
        QTest::newRow("CS at location 21") << "CS" << "50001" << "Item 50001" << "45" << 4;
        QTest::newRow("stock department") << "CX" << "10023" << "Item 10023" << "50" << 4;
        // The unit price cell keeps a leading space before a package rate, so the space is part of
        // the expected text; the amount is compared with the trimmed price.
        QTest::newRow("package code at the package rate") << "CX" << "1002P" << "Item 1002P" << " 900" << 4;
        QTest::newRow("MD at 0, the fee typed next") << "MD" << "DR01" << "Castillo, Roberto" << "0" << 4;
    }
    void eachDepartmentLooksUpItsItem()
    {
        QFETCH(QString, dept);
        QFETCH(QString, typed);
        QFETCH(QString, price);
        // MD and CX bring up no remarks dialog, so none is scripted for them and their column 16
        // must stay empty.
        const bool asks = dept != u"MD" && dept != u"CX";
        QVERIFY(drive([&] {
            MessageScript script;
            // The portable question is scripted ahead of the remarks, and No keeps the plain price
            // of 40.
            if (dept == u"XR")
                script.expectMessage(QStringLiteral("Use Portable Machine?"), Confirmation, ui::Icon::Information, QMessageBox::No);
            if (dept == u"CS")
                stock::pick(script, typed);
            if (asks)
                answerRemarks(script, QStringLiteral("note"));
            d.type(dept);
            d.type(typed);
            QVERIFY(script.done());
            QTEST(d.cell(1, 3), "description");
            QCOMPARE(d.cell(1, 5), price);
            QTEST(d.grid().Col(), "nextCol");
            QCOMPARE(d.cell(1, 16), asks ? QStringLiteral("note") : QString());
            if (dept == u"MD") {
                QCOMPARE(d.cell(1, 4), QString());
                // The fee is typed after the quantity, and the line then ends.
                d.type(QStringLiteral("2"));
                QCOMPARE(d.grid().Col(), 5);
                d.type(QStringLiteral("1500"));
                QCOMPARE(d.cell(1, 6), QStringLiteral("3000"));
                QCOMPARE(d.grid().Row(), 2);
                QCOMPARE(d.grid().Col(), 1);
            } else {
                QCOMPARE(d.cell(1, 4), QStringLiteral("1"));
                QCOMPARE(d.cell(1, 6), price.trimmed());
            }
        }));
    }

    // A name typed in a laboratory line with the pick lists on, as the program runs: the department's
    // other revenues come first when they hold what the name finds, and its exams when they do not or
    // none was chosen there; no list comes up empty before the one that holds the exam.
    void aNameSearchesTheServicesThenTheExams_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("lists"); // title: rows: the code chosen, or none
        QTest::addColumn<QString>("description");
        // Each string is what the test rebuilds from the dialog: its window title, its row count
        // and the code to choose. An empty code after the last colon closes the list without a
        // choice.
        QTest::newRow("an exam's name") << "crea" << QStringList{"Laboratory Exams - H: 1: LB004"} << "Creatinine";
        QTest::newRow("a service's name") << "comp" << QStringList{"Other Revenues - H: 1: CBC"} << "Complete blood count";
        // The text matches Complete blood count among the services and Complete metabolic panel
        // among the exams, so rejecting the first list must open the second.
        QTest::newRow("a service passed over")
            << "comp" << QStringList{"Other Revenues - H: 1: ", "Laboratory Exams - H: 1: LB005"} << "Complete metabolic panel";
    }
    void aNameSearchesTheServicesThenTheExams()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, lists);
        // No seeded service matches Creatinine, so that name must go straight to the exams,
        // without an empty list of services first.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoLabExam (LabExamID, LabExam, RateA, RateB) VALUES "
                                         "('LB004', 'Creatinine', 180, 180), ('LB005', 'Complete metabolic panel', 900, 900)")));
        core::sharedComponents().CodeSearch->setSearchMode(true);
        core::sharedComponents().CodeSearch->setCompanyName(QStringLiteral("H"));
        QVERIFY(drive([&] {
            MessageScript script;
            QStringList shown;
            for (const QString &list : lists) {
                // Splitting at colon and space leaves the code as the third part: LB004 from the
                // first row, nothing from a string that ends in that separator.
                const QString code = list.section(QStringLiteral(": "), 2);
                // shown is captured by reference to collect entries across the dialogs, while code
                // is copied, since the loop's variable is gone by the time the dialog opens.
                script.expectDialog<components::frmPickList>([&shown, code](components::frmPickList &pick) {
                    shown << QStringLiteral("%1: %2: %3").arg(pick.windowTitle()).arg(pick.rowCount()).arg(code);
                    if (code.isEmpty()) {
                        pick.reject();
                        return;
                    }
                    QVERIFY(pick.selectCode(code));
                    QTest::mouseClick(pick.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
                });
            }
            answerRemarks(script);
            d.type(QStringLiteral("LB"));
            d.type(typed);
            QVERIFY(script.done());
            // Comparing the whole list checks the order of the dialogs and their row counts
            // together; a dialog that never opened would leave its entry out.
            QCOMPARE(shown, lists);
            QTEST(d.cell(1, 3), "description");
            QCOMPARE(d.grid().Col(), 4);
        }));
    }

    // The client rules on an exam's price: TELIQ's rate B for its in-patients' LB, XR and US, and
    // the portable machine's 100 on an X-ray.
    void clientAndPortableRulesPriceTheExam_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("portable");
        QTest::addColumn<QString>("price");
        // The X-ray's base of 20 gives 40 in class B, and the portable machine adds 100 to make
        // 140. Under the client's rule the room must not count: class A would give 20 and class H
        // 160, yet the price still starts from 40. The ultrasound likewise stays at 60 where class
        // H would give 240. The CT is outside the rule and costs 40 times 8, or 320.
        QTest::newRow("XR, portable") << "H" << "R1" << "XR" << "XR001" << true << "140";
        QTest::newRow("TELIQ XR, class A room") << "TELIQ" << "RA" << "XR" << "XR001" << false << "40";
        QTest::newRow("TELIQ XR portable") << "TELIQ" << "RH" << "XR" << "XR001" << true << "140";
        QTest::newRow("TELIQ US") << "TELIQ" << "RH" << "US" << "US001" << false << "60";
        QTest::newRow("TELIQ CT by the room") << "TELIQ" << "RH" << "CT" << "CT001" << false << "320";
    }
    void clientAndPortableRulesPriceTheExam()
    {
        QFETCH(QString, client);
        QFETCH(QString, room);
        QFETCH(QString, dept);
        QFETCH(QString, code);
        QFETCH(bool, portable);
        QVERIFY(hospital(QStringLiteral("clientname = ?"), {client}));
        QVERIFY(drive(
            [&] {
                MessageScript script;
                if (dept == u"XR")
                    script.expectMessage(QStringLiteral("Use Portable Machine?"), Confirmation, ui::Icon::Information,
                                         portable ? QMessageBox::Yes : QMessageBox::No);
                answerRemarks(script);
                d.type(dept);
                d.type(code);
                QVERIFY(script.done());
                QTEST(d.cell(1, 5), "price");
            },
            QStringLiteral("A1"), room));
    }

    // An out-patient's exam is priced in class A, or G for KAVIN; an in-patient's by the setting when
    // the hospital does not price by the room; a room outside A to H gives no price, and the line
    // goes after the remarks.
    void theClassPricesTheLine_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("room");
        QTest::addColumn<bool>("byRoom");
        QTest::addColumn<QString>("price");
        // CBC costs 100 times the place of the class, so the price names the class: 100 is A, 700
        // is G and 800 is H. The word zero marks a refused line and is not a text in the cell.
        QTest::newRow("out-patient") << "H" << "V1B" << "" << true << "100";
        QTest::newRow("out-patient, KAVIN") << "KAVIN" << "V1B" << "" << true << "700";
        QTest::newRow("in-patient by setting H") << "H" << "A1" << "R1" << false << "800";
        QTest::newRow("room class outside A to H") << "H" << "A1" << "R9" << true << "zero";
    }
    void theClassPricesTheLine()
    {
        QFETCH(QString, client);
        QFETCH(QString, idNum);
        QFETCH(QString, room);
        QFETCH(bool, byRoom);
        QFETCH(QString, price);
        QVERIFY(hospital(QStringLiteral("clientname = ?"), {client}));
        // The first setting turns off pricing by the room and the second names the class to use
        // instead. By its room, R1, the line would cost 200 and not 800.
        if (!byRoom) {
            QVERIFY(setting(QStringLiteral("ORClinicalAssessmentRateByAccomodation"), QStringLiteral("0")));
            QVERIFY(setting(QStringLiteral("ORClinicalAssessmentRate"), QStringLiteral("H")));
        }
        QVERIFY(drive(
            [&] {
                MessageScript script;
                answerRemarks(script);
                if (price == u"zero")
                    script.expectMessage(ZeroPrice, Notification, ui::Icon::Critical);
                d.type(QStringLiteral("LB"));
                d.type(QStringLiteral("CBC"));
                QVERIFY(script.done());
                if (price == u"zero") {
                    // The refused line must be empty in columns 1 to 16, department and remarks
                    // included, while column 0 keeps the line number. The cursor is back at the
                    // department with an empty edit box.
                    for (int col = 1; col < 17; ++col)
                        QCOMPARE(d.cell(1, col), QString());
                    QCOMPARE(d.cell(1, 0), QStringLiteral(" 1"));
                    QCOMPARE(d.grid().Col(), 1);
                    QVERIFY(d.editor()->text().isEmpty());
                } else {
                    QTEST(d.cell(1, 5), "price");
                }
            },
            idNum, room));
    }

    // The refusals of the item column, each leaving the line as the table says.
    void theItemColumnRefuses_data()
    {
        // An empty message with icon 0 means that no box is expected: the unknown exam is turned
        // away silently. The word zero stands for ZeroPrice, which comes up after the remarks
        // dialog.
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::newRow("stock, not found") << "CX" << "99999" << "Code does not exist." << int(ui::Icon::Information);
        QTest::newRow("PH, not found") << "PH" << "99999" << "Code does not exist." << int(ui::Icon::Information);
        QTest::newRow("PH, inactive") << "PH" << "30009" << "Record is inactive. Please enter an active item." << int(ui::Icon::Warning);
        // The central supply's pick list offers active items only.
        QTest::newRow("CS, nothing picked") << "CS" << "" << "Code does not exist." << int(ui::Icon::Information);
        QTest::newRow("a free service") << "HS" << "FREE" << "zero" << int(ui::Icon::Critical);
        QTest::newRow("an exam not found") << "XR" << "XR404" << "" << 0;
    }
    void theItemColumnRefuses()
    {
        QFETCH(QString, dept);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(int, icon);
        QVERIFY(drive([&] {
            MessageScript script;
            if (dept == u"CS")
                stock::pick(script, typed);
            if (message == u"zero") {
                answerRemarks(script);
                script.expectMessage(ZeroPrice, Notification, ui::Icon::Critical);
            } else if (!message.isEmpty()) {
                script.expectMessage(message, Notification, ui::Icon(icon));
            }
            d.type(dept);
            d.type(typed);
            QVERIFY(script.done());
            // The item and description stay empty after each refusal. The department stays, except
            // after the zero price, which clears the line.
            QCOMPARE(d.cell(1, 2), QString());
            QCOMPARE(d.cell(1, 3), QString());
            QCOMPARE(d.cell(1, 1), message == u"zero" ? QString() : dept);
        }));
    }

    // The same item twice, by each family's text.
    void theSameItemTwiceIsRefused_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        // CBC is typed under LB but refused as a service, because it is found among the other
        // revenues; a laboratory exam is a different family.
        QTest::newRow("service") << "LB" << "CBC" << "Can't charge the same service.";
        QTest::newRow("exam") << "US" << "US001" << "Can't charge the same exam.";
        QTest::newRow("pharmacy") << "PH" << "30001" << "Can't charge the same item.";
        QTest::newRow("stock") << "CX" << "10023" << "Can't charge the same Medicine/Supply.";
    }
    void theSameItemTwiceIsRefused()
    {
        QFETCH(QString, dept);
        QFETCH(QString, code);
        QFETCH(QString, message);
        QVERIFY(drive([&] {
            fillEntryLines(d.entry(), {priced(dept, code, QStringLiteral("1"), QStringLiteral("10"))});
            d.goTo(2, 1);
            d.type(dept);
            MessageScript script;
            script.expectMessage(message, Notification, ui::Icon::Information);
            d.type(code);
            QVERIFY(script.done());
            QCOMPARE(d.cell(2, 2), QString());
        }));
    }

    // A department typed over another: the removal question when the line holds an item.
    void changingTheDepartment_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("withItem");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("item");
        // An answer of 0 means that no removal question is expected, either because the code is
        // refused, the line has no item or the department stays the same.
        QTest::newRow("not listed") << "QQ" << true << 0 << "LB" << "CBC";
        QTest::newRow("with an item, Yes") << "XR" << true << int(QMessageBox::Yes) << "XR" << "";
        QTest::newRow("with an item, No") << "XR" << true << int(QMessageBox::No) << "LB" << "CBC";
        QTest::newRow("without an item") << "XR" << false << 0 << "XR" << "CBC";
        QTest::newRow("the same department") << "LB" << true << 0 << "LB" << "CBC";
    }
    void changingTheDepartment()
    {
        QFETCH(QString, typed);
        QFETCH(bool, withItem);
        QFETCH(int, answer);
        QVERIFY(drive([&] {
            ChargeLine line = priced(QStringLiteral("LB"), QStringLiteral("CBC"), QStringLiteral("1"), QStringLiteral("200"));
            line.MarkUp = QStringLiteral("remarks");
            // Emptying the description is enough for the screen to treat the line as holding no
            // item. The code CBC is still in column 2, and as no question is asked it stays there
            // under XR.
            if (!withItem)
                line.Description.clear();
            fillEntryLines(d.entry(), {line});
            d.goTo(1, 1);
            MessageScript script;
            if (typed == u"QQ")
                script.expectMessage(QStringLiteral("Department code does not exist! Please refer to the list of department codes."),
                                     Notification, ui::Icon::Information);
            if (answer)
                script.expectMessage(QStringLiteral("This will remove Item CBC.\r\n\r\nAre you sure you want to continue?"),
                                     Confirmation, ui::Icon::Question, QMessageBox::StandardButton(answer));
            d.type(typed);
            QVERIFY(script.done());
            QTEST(d.cell(1, 1), "dept");
            QTEST(d.cell(1, 2), "item");
            // The remarks go when the removal is accepted and stay otherwise, even where the
            // department changes without a question.
            QCOMPARE(d.cell(1, 16).isEmpty(), answer == QMessageBox::Yes);
            // The refused code stays in the edit box, while the cell keeps LB.
            if (typed == u"QQ")
                QCOMPARE(d.editor()->text(), typed);
        }));
    }

    // The laboratory's quantity up to the exam's most, in whole numbers; others above 0.
    void theQuantityIsChecked_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // LB001 has a MaxQty of 3, so 3 passes and 4 does not. XR001 is seeded without such a
        // limit and takes 7.
        QTest::newRow("LB at its most") << "LB" << "3" << "";
        QTest::newRow("LB 0") << "LB" << "0" << "Quantity should be > 0 and <= 3.";
        QTest::newRow("LB above its most") << "LB" << "4" << "Quantity should be > 0 and <= 3.";
        QTest::newRow("LB a fraction") << "LB" << "1.5" << "You are only allowed to enter whole number for quantity.";
        QTest::newRow("XR 0") << "XR" << "0" << "Quantity should be greater than Zero(0).";
        QTest::newRow("XR a fraction") << "XR" << "2.5" << "You are only allowed to enter whole number for quantity.";
        QTest::newRow("XR 7") << "XR" << "7" << "";
        // Pasted past the key filter, decimals allowed: no number is read by its first digits.
        QTest::newRow("LB 1e308 pasted") << "LB" << "paste:1e308" << "Quantity is not a valid number.";
        QTest::newRow("XR 2 boxes pasted") << "XR" << "paste:2 boxes" << "Quantity is not a valid number.";
    }
    void theQuantityIsChecked()
    {
        QFETCH(QString, dept);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        const bool pasted = typed.startsWith(u"paste:");
        // With decimals allowed, the whole number rule cannot be what refuses the pasted text, so
        // the message must come from the check that it is a number at all.
        if (pasted)
            QVERIFY(setting(QStringLiteral("ORDecimalQty"), QStringLiteral("1")));
        QVERIFY(drive([&] {
            const QString code = dept == u"LB" ? QStringLiteral("LB001") : QStringLiteral("XR001");
            fillEntryLines(d.entry(), {priced(dept, code, QStringLiteral("1"), QStringLiteral("20"))});
            d.goTo(1, 4);
            MessageScript script;
            if (!message.isEmpty())
                script.expectMessage(message, Notification, ui::Icon::Information);
            if (pasted)
                pasteAndEnter(d.editor(), typed.mid(6));
            else
                d.type(typed);
            QVERIFY(script.done());
            if (message.isEmpty()) {
                QCOMPARE(d.cell(1, 4), typed);
                QCOMPARE(d.cell(1, 6), QString::number(typed.toInt() * 20));
            } else {
                // The old quantity of 1 is back and the edit box is closed, unlike after the
                // refused price in theStatAnswerIsTheLinesOwn, where the box stays open.
                QCOMPARE(d.cell(1, 4), QStringLiteral("1"));
                QVERIFY(!d.grid().isEditorOpen());
            }
        }));
    }

    // An oxygen line priced by its tank reading at 200 for 100 PSI, the question's other answer by the
    // typed quantity; with Stat the reading's amount takes the surcharge on top.
    void anOxygenLineIsPricedByItsReading_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("stat");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("amount");
        // The PSI used is the first reading less the last: 2000 - 1850 = 150, which at 200 for 100
        // PSI makes 300. 60 PSI would come to 120 by the same sum but is expected at 200, the
        // price of 100 PSI. Closing the dialog leaves the amount at 200, with the quantity empty
        // and the flag at 0. Stat adds 25 %, so 300 becomes 375.
        QTest::newRow("150 PSI") << "2000-1850" << false << "150" << "1" << "300";
        QTest::newRow("60 PSI") << "2000-1940" << false << "60" << "1" << "200";
        QTest::newRow("closed") << "close" << false << "" << "0" << "200";
        QTest::newRow("not a PSI oxygen") << "no" << false << "3" << "0" << "600";
        QTest::newRow("150 PSI, Stat") << "2000-1850" << true << "150" << "1" << "375";
    }
    void anOxygenLineIsPricedByItsReading()
    {
        QFETCH(QString, answer);
        QFETCH(bool, stat);
        QVERIFY(hospital(QStringLiteral("isstat = ?"), {stat}));
        QVERIFY(drive([&] {
            fillEntryLines(d.entry(), {priced(QStringLiteral("OX"), QStringLiteral("OX01"), QStringLiteral("1"), QStringLiteral("200"))});
            d.goTo(1, 4);
            MessageScript script;
            // The boxes follow from the quantity typed below: the PSI question, the tank dialog on
            // Yes, then the Stat question where it is on. The typed 3 counts on No, as 3 times 200
            // is 600; a saved reading replaces it with the PSI used.
            script.expectMessage(QStringLiteral("Is this a PSI Oxygen?"), Confirmation, ui::Icon::Question,
                                 answer == u"no" ? QMessageBox::No : QMessageBox::Yes);
            if (answer != u"no")
                answerTankDialog(script, answer);
            if (stat)
                script.expectMessage(QStringLiteral("Is it Stat/Holiday?"), Confirmation, ui::Icon::Question, QMessageBox::Yes);
            d.type(QStringLiteral("3"));
            QVERIFY(script.done());
            QTEST(d.cell(1, 4), "quantity");
            QTEST(d.cell(1, 11), "flag");
            QTEST(d.cell(1, 6), "amount");
            // After a PSI answer another line's typed price still counts.
            fillEntryLines(d.entry(), {d.entry().line(1), priced(QStringLiteral("MD"), QStringLiteral("DR01"), QStringLiteral("2"),
                                                                  QStringLiteral("0"))});
            d.goTo(2, 5);
            d.type(QStringLiteral("1000"));
            QCOMPARE(d.cell(2, 6), QStringLiteral("2000"));
        }));
    }

    // The Stat answer is the line's own: 25 % on 2 at 100 is 250, and a price typed later on that line
    // is stored and surcharged; the next line's No leaves it so.
    void theStatAnswerIsTheLinesOwn()
    {
        // isstat brings up the question after a quantity, and IsAllowEditAmount makes the unit
        // price a stop, which the steps in column 5 need.
        QVERIFY(hospital(QStringLiteral("isstat = 1, IsAllowEditAmount = 1"), {}));
        QVERIFY(drive([&] {
            fillEntryLines(d.entry(), {priced(QStringLiteral("XR"), QStringLiteral("XR001"), QStringLiteral("1"), QStringLiteral("100")),
                                       priced(QStringLiteral("US"), QStringLiteral("US001"), QStringLiteral("1"), QStringLiteral("100"))});
            MessageScript script;
            script.expectMessage(QStringLiteral("Is it Stat/Holiday?"), Confirmation, ui::Icon::Question, QMessageBox::Yes);
            script.expectMessage(QStringLiteral("Is it Stat/Holiday?"), Confirmation, ui::Icon::Question, QMessageBox::No);
            d.goTo(1, 4);
            d.type(QStringLiteral("2"));
            QCOMPARE(d.cell(1, 6), QStringLiteral("250"));
            d.goTo(2, 4);
            d.type(QStringLiteral("2"));
            QCOMPARE(d.cell(2, 6), QStringLiteral("200"));
            QVERIFY(script.done());
            d.goTo(1, 5);
            d.type(QStringLiteral("200"));
            QCOMPARE(d.cell(1, 5), QStringLiteral("200"));
            QCOMPARE(d.cell(1, 6), QStringLiteral("500"));
            d.goTo(2, 5);
            d.type(QStringLiteral("300"));
            QCOMPARE(d.cell(2, 6), QStringLiteral("600"));
            // A price not above 0 is refused; the box stays.
            MessageScript refusal;
            refusal.expectMessage(QStringLiteral("Unit price should be greater than Zero(0)."), Notification, ui::Icon::Information);
            d.goTo(2, 5);
            d.type(QStringLiteral("0"));
            QVERIFY(refusal.done());
            QCOMPARE(d.cell(2, 5), QStringLiteral("300"));
            QVERIFY(d.grid().isEditorOpen());
        }));
    }

    // The cursor's stops along a line and between lines, and the most lines.
    void theCursorStopsWhereTheLineIsTyped()
    {
        // Replaces the 0 from init before the screen opens, so that the third line is the last one
        // allowed.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE STATION..tbNursing_Settings SET AssessmentMaxItems = 3")));
        QVERIFY(drive([&] {
            fillEntryLines(d.entry(), {priced(QStringLiteral("XR"), QStringLiteral("XR001"), QStringLiteral("1"), QStringLiteral("20")),
                                       priced(QStringLiteral("US"), QStringLiteral("US001"), QStringLiteral("1"), QStringLiteral("30"))});
            // Up on line 1 and Down on the last line do nothing; Left and Right never move.
            d.goTo(1, 4);
            QTest::keyClick(d.editor(), Qt::Key_Up);
            QCOMPARE(d.grid().Row(), 1);
            QTest::keyClick(d.editor(), Qt::Key_Left);
            QTest::keyClick(d.editor(), Qt::Key_Right);
            QCOMPARE(d.grid().Col(), 4);
            QTest::keyClick(d.editor(), Qt::Key_Down);
            QCOMPARE(d.grid().Row(), 2);
            // The empty line 3 takes no cursor right of its department.
            QTest::keyClick(d.editor(), Qt::Key_Down);
            QCOMPARE(d.grid().Row(), 2);
            // The unit price is no stop while the hospital does not allow editing amounts.
            d.goTo(1, 5);
            QVERIFY(!d.grid().isEditorOpen());
            // The quantity ends a line: the third line completes and no fourth is added.
            MessageScript script;
            answerRemarks(script);
            // The department of the empty line can be entered, although Down could not reach its
            // quantity column.
            d.goTo(3, 1);
            d.type(QStringLiteral("CT"));
            // An accepted department leads to the item, and an accepted item leads past the
            // description in column 3 to the quantity.
            QCOMPARE(d.grid().Col(), 2);
            d.type(QStringLiteral("CT001"));
            QCOMPARE(d.grid().Col(), 4);
            d.type(QStringLiteral("1"));
            QVERIFY(script.done());
            QCOMPARE(d.grid().Rows(), 4);
            QCOMPARE(d.grid().Row(), 3);
            QCOMPARE(d.grid().Col(), 1);
        }));
    }
};

SURGIVANT_TEST_MAIN(tst_ClinicalItemEntry)
#include "tst_ClinicalItemEntry.moc"

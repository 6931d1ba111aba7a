/*
 * Drives the chart's laboratory, X-ray and ultrasound lists by real clicks and keys and checks
 * what reaches the order basket. Each test opens the chart on a seeded database, announces the
 * expected dialogs to a MessageScript, and then picks a row; script.done() confirms that they
 * came. The script has to be filled before the click, because the pick runs through its dialogs
 * before the click returns. After that the tests compare the basket's lines with the ticks in the
 * list, which do not agree in every case.
 */
#include "Connection.h"
#include "MessageScript.h"
#include "OrderTabFixture.h"
#include "ProcedureRegistry.h"
#include "SettingRows.h"
#include "TestMain.h"
#include "frmRemarks.h"

#include <QPlainTextEdit>
#include <QPushButton>

using orders::CatalogueList;
using orders::OrderLine;

namespace {

const QString Notification = QStringLiteral("Notification");
// The blank at the end belongs to the title, as it does to the text of Restricted below; dropping
// it would change what the script expects.
const QString Message = QStringLiteral("Message ");
const QString InBasket = QStringLiteral("Examination is already in the Orders List.");
const QString Restricted = QStringLiteral("Item/Exam is restricted for Cash Basis Patients! ");

// The times come from the row that addRequest writes: 07:00 is its RequestDate and, in the next
// text, 08:00 its ProcessDate. Both are written month first, so 12/05/2026 is 5 December, the day
// init fixes as the server's.
const QString Pending = QStringLiteral("The same exam had been requested at 12/05/2026 07:00:00 AM and it is pending.");
const QString ProcessedToday =
    QStringLiteral("This Request has been PROCCESSED TODAY AT 12/05/2026 08:00:00 AM! Do you wish to REPEAT it ?");

// The remarks of an exam, entered with Enter.
void enterRemarks(orders::frmRemarks &remarks)
{
    // The tests that compare a whole order line expect this same word in its Remarks, so the two
    // must change together.
    remarks.findChild<QPlainTextEdit *>(QStringLiteral("txtRemarks"))->setPlainText(QStringLiteral("fasting"));
    QTest::mouseClick(remarks.findChild<QPushButton *>(QStringLiteral("cmdEnter")), Qt::LeftButton);
}

void expectRemarks(MessageScript &script, bool enter = true)
{
    // The handler runs later, when the dialog opens, and by then this function has returned; enter
    // is therefore captured by value. With enter false the dialog is rejected, which stands for
    // the nurse cancelling.
    script.expectDialog<orders::frmRemarks>([enter](orders::frmRemarks &remarks) {
        if (enter)
            enterRemarks(remarks);
        else
            remarks.reject();
    });
}

} // namespace

// The picks of the chart's laboratory, X-ray and ultrasound lists: the checks after the order gate,
// laboratory profiles, the price and the line; and the cash-basis road.
class tst_ListPick : public QObject
{
    Q_OBJECT

    OrderTabFixture m_tab;

    CatalogueList &list(const QString &name) { return *m_tab.list(name); }
    int rowOf(CatalogueList &l, const QString &code)
    {
        // Rows are looked up by code, so the tests do not depend on the order in which a list
        // shows its exams. A code that is not listed gives -1.
        return codesOf(l).indexOf(code);
    }
    orders::OrderBasket &basket() { return m_tab.page()->basket(); }
    QStringList basketCodes()
    {
        // The codes keep the order of the basket's lines, so comparing this list checks number,
        // order and duplicates at once.
        QStringList codes;
        for (const OrderLine &line : basket().lines())
            codes << line.Code;
        return codes;
    }
    static QString listOf(const QString &dept)
    {
        // Whatever is neither LB nor XR ends at the ultrasound list.
        return dept == u"LB" ? QStringLiteral("lstListLaboratory") : dept == u"XR" ? QStringLiteral("lstListXray")
                                                                                   : QStringLiteral("lstListUltra");
    }
    bool addRequest(const QString &code, const QString &dept, const char *status)
    {
        // The process date is filled whatever the status, so the status alone decides how the
        // request is read: empty for pending, X for processed. The row belongs to admission A1.
        return m_tab.addRow(QStringLiteral("STATION..tbNurseCommunicationFile"),
                            {{"IdNum", "A1"}, {"ItemID", code}, {"RevenueID", dept}, {"RequestDate", "2026-12-05 07:00:00"},
                             {"RecordStatus", status}, {"ProcessDate", "2026-12-05 08:00:00"}});
    }
    // One exam of the department's catalogue with its rate of class C.
    bool addExam(const QString &dept, const QString &code, const QString &name, const QVariant &rate, int unrestricted = 1)
    {
        // The laboratory has its own insert because its catalogue also carries a section and a
        // Stat flag; the section CHM comes back in the order line.
        if (dept == u"LB")
            return m_tab.addRow(QStringLiteral("BUILD_FILE..tbCoLabExam"),
                                {{"LabExamID", code}, {"LabExam", name}, {"LabSectionID", "CHM"}, {"Status", "A"}, {"Common", "Y"},
                                 {"Stat", "N"}, {"RateC", rate}, {"Unrestricted", unrestricted}});
        // The two other catalogues differ only in this word. As arg replaces every %1, "Xray"
        // gives tbCoXrayExam, XrayExamID and XrayExam in one go.
        const QString table = dept == u"XR" ? QStringLiteral("Xray") : QStringLiteral("Ultra");
        return m_tab.db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCo%1Exam (%1ExamID, %1Exam, Status, Common, RateC, "
                                            "Unrestricted) VALUES (?, ?, 'A', 'Y', ?, ?)")
                                 .arg(table),
                             {code, name, rate, unrestricted});
    }
    void pick(CatalogueList &l, const QString &code) { clickItem(l, rowOf(l, code)); }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_tab.open());
        // The clock is fixed on the day of the requests that addRequest writes; with the real date
        // they would no longer count as processed today.
        m_tab.db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 5), QTime(10, 0)));
        QVERIFY(m_tab.addRow(QStringLiteral("STATION..tbNurseUserRights"), {{"EmployeeID", "1001"}, {"EmployeeRights", "|1|2"}}));
        // The client is ABC, so the cash-basis road stays out of the other tests; cashBasisRoad
        // changes the name to WYR itself.
        QVERIFY(m_tab.addRow(QStringLiteral("PATIENT_DATA..tbHospitalInfo"), {{"Company", "Demo"}, {"clientname", "ABC"}}));
        // X2 gets a Null rate on purpose, as the exam without a price. P1 is an ordinary catalogue
        // row as well and becomes a profile only through the member rows added after this loop.
        for (const auto &[dept, code, name, rate] :
             {std::tuple{"LB", "L1", "Creatinine", QVariant(350)}, std::tuple{"LB", "M1", "Sodium", QVariant(120)},
              std::tuple{"LB", "M2", "Potassium", QVariant(130)}, std::tuple{"LB", "P1", "Electrolytes", QVariant(400)},
              std::tuple{"XR", "X1", "Chest", QVariant(150)}, std::tuple{"XR", "X2", "Skull", QVariant()},
              std::tuple{"US", "U1", "Abdomen", QVariant(33.33)}})
            QVERIFY(addExam(QString::fromLatin1(dept), QString::fromLatin1(code), QString::fromLatin1(name), rate));
        for (const char *member : {"M1", "M2"})
            QVERIFY(m_tab.addRow(QStringLiteral("BUILD_FILE..tbCoLabProfile"), {{"ProfileID", "P1"}, {"LabExamID", member}}));
        // The nationality is only made known here; it takes effect once internationalRate gives it
        // to the patient.
        QVERIFY(m_tab.addRow(QStringLiteral("BUILD_FILE..tbCoNationality"), {{"NationalityID", "AME"}, {"Nationality", "American"}, {"IsInternational", 1}}));
    }
    void cleanup() { m_tab.close(); }

    // Ticking adds the exam's line after its remarks, priced for the room class; the next pick goes
    // below it, and unticking takes the line out.
    void aPickAddsItsLine_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("amount");
        QTest::newRow("laboratory") << "LB" << "L1" << " 350";
        QTest::newRow("X-ray") << "XR" << "X1" << " 150";
        QTest::newRow("ultrasound") << "US" << "U1" << " 33.33";
        QTest::newRow("X-ray without a rate of the class") << "XR" << "X2" << "";
    }
    void aPickAddsItsLine()
    {
        QFETCH(QString, dept);
        QFETCH(QString, code);
        QFETCH(QString, amount);
        QVERIFY(m_tab.openChart());
        CatalogueList &l = list(listOf(dept));
        // Another line first: the pick's own comes after it.
        basket().AppendOrderLine(pickedLine(list(QStringLiteral("lstListLaboratory")), rowOf(list(QStringLiteral("lstListLaboratory")), "M2")));
        // Row and text are read before the click because the new line must carry both, the text as
        // ItemText and the row number as ItemIndex.
        const int row = rowOf(l, code);
        const QString text = l.item(row)->text();
        MessageScript script;
        expectRemarks(script);
        clickItem(l, row);
        QVERIFY(script.done());

        OrderLine expected;
        const bool lab = dept == u"LB";
        expected.Dept = dept;
        expected.Code = code;
        // The description is taken from the list's text and not from the catalogue, so it has the
        // shortened and recased form that the list shows.
        expected.Description = orders::CatalogueItem::parse(text).description;
        expected.Qty = QStringLiteral("1");
        expected.Amount = amount;
        // Only a laboratory line has a section. The flags differ as well: the laboratory sets
        // ToInclude to 0 and the others set Portable to 0, while the one not set keeps its
        // default.
        expected.Section = lab ? QStringLiteral("CHM") : QString();
        expected.Stat = QStringLiteral("N");
        expected.Remarks = QStringLiteral("fasting");
        expected.SourceList = l.objectName();
        expected.ItemText = text;
        expected.ItemIndex = QString::number(row);
        expected.Specimen = QStringLiteral("0");
        expected.Transplant = expected.Dialysis = expected.AMPickUp = QStringLiteral("0");
        (lab ? expected.ToInclude : expected.Portable) = QStringLiteral("0");
        // The M2 line put in beforehand holds index 0, so the pick's line must be found at index
        // 1.
        QCOMPARE(basket().lines().size(), 2);
        QCOMPARE(basket().lines().at(1), expected);
        QVERIFY(l.isTicked(row));

        // The second click on the same row unticks it. Only its own line may go; M2, which came
        // from elsewhere, has to stay.
        clickItem(l, row);
        QCOMPARE(basketCodes(), QStringList{"M2"});
        QVERIFY(!l.isTicked(row));
    }

    // However the nurse ticks an item (its text, its box, the space bar), one pick runs and one line
    // comes; the same again unticks it.
    void everyWayOfTickingRunsOnePick_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("text") << "text";
        QTest::newRow("box") << "box";
        QTest::newRow("space") << "space";
    }
    void everyWayOfTickingRunsOnePick()
    {
        QFETCH(QString, how);
        QVERIFY(m_tab.openChart());
        CatalogueList &l = list(QStringLiteral("lstListXray"));
        // The row is looked up at each call, as the same lambda serves for ticking and for
        // unticking.
        const auto tick = [&] {
            const int row = rowOf(l, "X1");
            if (how == u"box") {
                clickTickBox(l, row);
            } else if (how == u"text") {
                clickItem(l, row);
            } else {
                // A key goes to the current row and not to a place on the screen, so the list
                // needs the focus and the row has to be made current first.
                l.setFocus();
                l.setCurrentRow(row);
                QTest::keyClick(&l, Qt::Key_Space);
            }
        };
        MessageScript script;
        expectRemarks(script);
        tick();
        QVERIFY(script.done());
        QCOMPARE(basketCodes(), QStringList{"X1"});
        QVERIFY(l.isTicked(rowOf(l, "X1")));
        // No dialog is announced for this second round: unticking asks for no remarks and just
        // empties the basket.
        tick();
        QVERIFY(basket().isEmpty());
        QVERIFY(l.tickedRows().isEmpty());
    }

    // The checks after the order gate, in their order: a pending request, a repeat of today's exam and
    // the basket; each refusal takes the tick back and adds nothing.
    void duplicateChecks_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("state"); // "pending", "processed", "in basket"
        QTest::addColumn<int>("repeat");     // the answer to the repeat question
        QTest::addColumn<bool>("added");
        // Three departments with four cases each make twelve rows. Where no repeat question is
        // asked the answer column holds 0 and is not used.
        for (const auto &[dept, code] : {std::pair{"LB", "L1"}, std::pair{"XR", "X1"}, std::pair{"US", "U1"}}) {
            QTest::addRow("%s pending", dept) << dept << code << "pending" << 0 << false;
            QTest::addRow("%s processed, repeated", dept) << dept << code << "processed" << int(QMessageBox::Yes) << true;
            QTest::addRow("%s processed, not repeated", dept) << dept << code << "processed" << int(QMessageBox::No) << false;
            QTest::addRow("%s in the basket, pending too", dept) << dept << code << "in basket" << 0 << false;
        }
    }
    void duplicateChecks()
    {
        QFETCH(QString, dept);
        QFETCH(QString, code);
        QFETCH(QString, state);
        QFETCH(int, repeat);
        QFETCH(bool, added);
        QVERIFY(m_tab.openChart());
        CatalogueList &l = list(listOf(dept));
        const int row = rowOf(l, code);
        MessageScript script;
        if (state == u"in basket") {
            // Its line stands while the item shows unticked: the pending check still comes first.
            OrderLine line = pickedLine(l, row);
            basket().AppendOrderLine(line);
            // Untick takes away the tick only and leaves the line in the basket. Without it the
            // click below would untick the row instead of starting a pick.
            l.untick(row);
            QVERIFY(addRequest(code, dept, ""));
            // Just one message is expected although the basket check would refuse too: the first
            // refusal ends the pick.
            script.expectMessage(Pending, Message, ui::Icon::NoIcon);
        } else if (state == u"pending") {
            QVERIFY(addRequest(code, dept, ""));
            script.expectMessage(Pending, Message, ui::Icon::NoIcon);
        } else {
            QVERIFY(addRequest(code, dept, "X"));
            // The repeat question is the one check that the nurse can overrule. Yes leads on to
            // the remarks dialog, No ends the pick, so remarks are announced only when the line is
            // to be added.
            script.expectMessage(ProcessedToday, Message, ui::Icon::Critical, QMessageBox::StandardButton(repeat));
            if (added)
                expectRemarks(script);
        }
        clickItem(l, row);
        QVERIFY(script.done());
        QCOMPARE(l.isTicked(row), added);
        // The exam that was in the basket before keeps its single line although its pick was
        // refused; in the other cases a line is there only if the pick went through.
        QCOMPARE(basketCodes(), state == u"in basket" || added ? QStringList{code} : QStringList{});
    }

    void anExamInTheBasketIsTickedAgain()
    {
        QVERIFY(m_tab.openChart());
        CatalogueList &l = list(QStringLiteral("lstListXray"));
        // No request is on file here, so the pending and repeat checks pass and the basket check
        // is the one that refuses. The line stays once and the row ends unticked.
        basket().AppendOrderLine(pickedLine(l, rowOf(l, "X1")));
        l.untick(rowOf(l, "X1"));
        MessageScript script;
        script.expectMessage(InBasket, Notification, ui::Icon::Warning);
        pick(l, "X1");
        QVERIFY(script.done());
        QVERIFY(!l.isTicked(rowOf(l, "X1")));
        QCOMPARE(basketCodes(), QStringList{"X1"});
    }

    // The international rate: 1.1 times the price, written plainly, only while the setting is on; an
    // exam without a price stays without one.
    void internationalRate_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("setting");
        QTest::addColumn<QString>("amount");
        // 350 times 1.1 is 385 and 33.33 times 1.1 is 36.663, neither rounded to cents. The raised
        // amount has no leading blank, unlike the plain " 150" with the setting off.
        QTest::newRow("laboratory 350") << "LB" << "L1" << true << "385";
        QTest::newRow("X-ray 150") << "XR" << "X1" << true << "165";
        QTest::newRow("ultrasound 33.33") << "US" << "U1" << true << "36.663";
        QTest::newRow("setting off") << "XR" << "X1" << false << " 150";
        QTest::newRow("no price") << "XR" << "X2" << true << "";
    }
    void internationalRate()
    {
        QFETCH(QString, dept);
        QFETCH(QString, code);
        QFETCH(bool, setting);
        QFETCH(QString, amount);
        // The patient's nationality and the setting are both written before the chart is opened,
        // so that the chart starts with them.
        QVERIFY(m_tab.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET NationalityID = 'AME' WHERE HospNum = 'H1'")));
        QVERIFY(loadSettingRows(m_tab.db, {{QStringLiteral("ORAllowInternationalRate"), setting ? QStringLiteral("1") : QStringLiteral("0")}}));
        QVERIFY(m_tab.openChart());
        MessageScript script;
        expectRemarks(script);
        pick(list(listOf(dept)), code);
        QVERIFY(script.done());
        QCOMPARE(basket().lines().value(0).Amount, amount);
    }

    // A price that is Null or not a number is no price: the common error box, no line, the tick back.
    void anAmountThatIsNoNumberRefusesThePick_data()
    {
        QTest::addColumn<QVariant>("amount");
        QTest::newRow("null") << QVariant();
        QTest::newRow("text") << QVariant(QStringLiteral("n/a"));
    }
    void anAmountThatIsNoNumberRefusesThePick()
    {
        QFETCH(QVariant, amount);
        db::Connection &c = m_tab.db.conn();
        // The registry is copied and the copy is given to the connection, so the other procedures
        // stay as they were. The price procedure keeps its parameters and access and only its body
        // changes, to one row with the amount under test.
        auto registry = std::make_shared<db::ProcedureRegistry>(c.procedures());
        const db::Procedure *price = registry->find(QStringLiteral("STATION..Nurse_GetExamAmount"));
        QVERIFY(price);
        registry->add(QStringLiteral("STATION..Nurse_GetExamAmount"), price->params, price->access,
                      [amount](db::Connection &, const QVariantList &) {
                          return db::ResultSet::fromRows({QStringLiteral("Amount")}, {{amount}});
                      });
        c.setProcedures(registry);
        QVERIFY(m_tab.openChart());
        CatalogueList &l = list(QStringLiteral("lstListLaboratory"));
        MessageScript script;
        // The order of the two expectations tells when the price is read: the remarks are entered
        // first, and the error box follows.
        expectRemarks(script);
        script.expectErrorBox();
        // P1 is picked because it is a profile: its members are involved as well, and the last
        // check below looks for what they might leave behind.
        pick(l, "P1");
        QVERIFY(script.done());
        QVERIFY(basket().isEmpty());
        QVERIFY(l.tickedRows().isEmpty());
        // No member of the profile stays loaded for a pick that never came.
        QVERIFY(m_tab.grid("mshflexProfileList")->TextMatrix(1, 1).isEmpty());
    }

    // A profile over a member in the basket takes the member's line out once its remarks are entered;
    // a cancelled dialog leaves the basket as it was.
    void aProfileReplacesItsMembers_data()
    {
        QTest::addColumn<bool>("entered");
        QTest::newRow("remarks entered") << true;
        QTest::newRow("remarks cancelled") << false;
    }
    void aProfileReplacesItsMembers()
    {
        QFETCH(bool, entered);
        QVERIFY(m_tab.openChart());
        CatalogueList &l = list(QStringLiteral("lstListLaboratory"));
        {
            // The first pick has a script of its own, finished before the next one starts, so its
            // remarks dialog cannot be confused with the profile's.
            MessageScript script;
            expectRemarks(script);
            pick(l, "M1");
            QVERIFY(script.done());
        }
        MessageScript script;
        // The message names the member first and the profile second: Sodium is M1, already in the
        // basket, and Electrolytes is P1. It only informs, as the remarks dialog follows in either
        // case.
        script.expectMessage(QStringLiteral("The Exam Sodium in the ORDER LIST is included in this Profile(Electrolytes)"),
                             Notification, ui::Icon::Warning);
        expectRemarks(script, entered);
        pick(l, "P1");
        QVERIFY(script.done());
        QCOMPARE(basketCodes(), entered ? QStringList{"P1"} : QStringList{"M1"});
        // The member's tick follows its line: gone when the profile replaces it, kept after a
        // cancel. The profile's own row stays ticked both times, so after a cancel it is ticked
        // without having a line.
        QCOMPARE(l.isTicked(rowOf(l, "M1")), !entered);
        QVERIFY(l.isTicked(rowOf(l, "P1")));
    }

    // A member is refused while its profile stands, and can be picked once the profile is unticked.
    void aMemberWaitsForItsProfile()
    {
        QVERIFY(m_tab.openChart());
        CatalogueList &l = list(QStringLiteral("lstListLaboratory"));
        {
            MessageScript script;
            expectRemarks(script);
            pick(l, "P1");
            // Expectations may be added between two picks of one script. The member's refusal is a
            // single message with no remarks dialog after it.
            script.expectMessage(QStringLiteral("This Exam Sodium is included in this Profile(Electrolytes)"), Notification,
                                 ui::Icon::Warning);
            pick(l, "M1");
            QVERIFY(script.done());
        }
        QVERIFY(!l.isTicked(rowOf(l, "M1")));
        QCOMPARE(basketCodes(), QStringList{"P1"});
        // P1 is still ticked, so this click takes its line out, and with it the reason to refuse
        // M1.
        pick(l, "P1");
        QVERIFY(basket().isEmpty());
        MessageScript script;
        expectRemarks(script);
        pick(l, "M1");
        QVERIFY(script.done());
        QCOMPARE(basketCodes(), QStringList{"M1"});
    }

    // Client WYR with the department on cash basis: after the gate's message a restricted exam is
    // refused and keeps its tick; an unrestricted one is added and shows unticked. The ultrasound checks
    // the restriction before the pending request.
    void cashBasisRoad_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<bool>("restricted");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<QString>("told");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<bool>("added");
        for (const char *dept : {"LB", "XR", "US"}) {
            // The expected tick runs against the basket here: an exam that is added shows
            // unticked, and one refused as restricted stays ticked.
            QTest::addRow("%s unrestricted", dept) << dept << false << false << QString() << false << true;
            QTest::addRow("%s restricted", dept) << dept << true << false << Restricted << true << false;
        }
        // Both reasons to refuse are present, so the message shown tells which check comes first.
        // A pending refusal takes the tick back, while the restriction leaves it, hence the
        // different ticked values.
        QTest::newRow("LB restricted and pending") << "LB" << true << true << Pending << false << false;
        QTest::newRow("XR restricted and pending") << "XR" << true << true << Pending << false << false;
        QTest::newRow("US restricted and pending") << "US" << true << true << Restricted << true << false;
    }
    void cashBasisRoad()
    {
        QFETCH(QString, dept);
        QFETCH(bool, restricted);
        QFETCH(bool, pending);
        QFETCH(QString, told);
        QFETCH(bool, ticked);
        QFETCH(bool, added);
        const QString code = dept == u"LB" ? QStringLiteral("L1") : dept == u"XR" ? QStringLiteral("X1") : QStringLiteral("U1");
        const QString table = dept == u"LB" ? QStringLiteral("Lab") : dept == u"XR" ? QStringLiteral("Xray") : QStringLiteral("Ultra");
        const QString flag = dept == u"LB" ? QStringLiteral("OkeyLab") : dept == u"XR" ? QStringLiteral("OkeyXray") : QStringLiteral("OkeyUltra");
        QVERIFY(m_tab.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET clientname = 'WYR'")));
        // A restricted exam is one whose Unrestricted is Null; addExam writes 1, so the exams are
        // unrestricted unless a row asks for this.
        if (restricted)
            QVERIFY(m_tab.db.exec(QStringLiteral("UPDATE BUILD_FILE..tbCo%1Exam SET Unrestricted = NULL").arg(table)));
        if (pending)
            QVERIFY(addRequest(code, dept, ""));
        QVERIFY(m_tab.openChart());
        // Billing puts the department on cash basis while the chart stands open.
        QVERIFY(m_tab.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET %1 = 0 WHERE IDNum = 'A1'").arg(flag)));
        CatalogueList &l = list(listOf(dept));
        MessageScript script;
        // The gate's message comes first in every row, and the pick goes on after it to the other
        // checks.
        script.expectMessage(QStringLiteral("The patient's account has been placed under cash basis for ( %1 Charges ) by the "
                                            "Billing Officer. Please advise the patient/watcher to see the Billing staff "
                                            "immediately for further instructions.")
                                 .arg(dept == u"LB" ? "Laboratory" : dept == u"XR" ? "Xray" : "Ultrasound"),
                             Notification, ui::Icon::Warning);
        // The two refusals differ in title and icon as well as in text. Rows with an empty told
        // get no further message.
        if (told == Restricted)
            script.expectMessage(Restricted, QStringLiteral("Restricted"), ui::Icon::Warning);
        else if (!told.isEmpty())
            script.expectMessage(told, Message, ui::Icon::NoIcon);
        if (added)
            expectRemarks(script);
        pick(l, code);
        QVERIFY(script.done());
        QCOMPARE(l.isTicked(rowOf(l, code)), ticked);
        QCOMPARE(basketCodes(), added ? QStringList{code} : QStringList{});
        // The refused rows end here; what follows needs a line in the basket.
        if (!added)
            return;
        // Ticked again, the exam added meets the basket.
        MessageScript again;
        // The gate speaks again at each pick, so its text is taken from the first message that the
        // earlier script recorded. This time the basket check refuses, takes the tick back and
        // leaves the one line.
        again.expectMessage(script.shown().first().text, Notification, ui::Icon::Warning);
        again.expectMessage(InBasket, Notification, ui::Icon::Warning);
        pick(l, code);
        QVERIFY(again.done());
        QVERIFY(!l.isTicked(rowOf(l, code)));
        QCOMPARE(basketCodes(), QStringList{code});
    }
};

SURGIVANT_TEST_MAIN(tst_ListPick)
#include "tst_ListPick.moc"

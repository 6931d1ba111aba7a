/*
 * Drives the order tab by simulated clicks and keystrokes on a demo database and checks what
 * reaches the basket. A test opens a patient's chart, queues on a MessageScript the dialogs or
 * messages it expects, makes the click that sets them off, then asks the script whether it is done
 * before reading the basket. The queue has to be filled first because the handlers do their work
 * while the click is still being processed. The fixture is opened and closed around each data row,
 * while the session and the shared components belong to the process and outlive it.
 */
#include "ComponentFactory.h"
#include "DepartmentExamPicker.h"
#include "ExamPickersScreens.h"
#include "HospitalConfiguration.h"
#include "MessageScript.h"
#include "OrderTabFixture.h"
#include "TestMain.h"
#include "ProcessState.h"
#include "SharedComponents.h"
#include "clsCodeSearch.h"
#include "frmPickList.h"
#include "frmRemarks.h"
#include "frmRequest.h"

#include <QLineEdit>

#include <QPlainTextEdit>
#include <QPushButton>

using orders::CatalogueList;
using orders::ExamPicker;

// The department pickers on a new demo database: each adds a priced demo exam.
class tst_DemoExamPickers : public QObject
{
    Q_OBJECT

    OrderTabFixture m_tab;

private Q_SLOTS:
    // Qt Test runs this before every test function and again for every data row, so each row
    // starts from a newly opened demo database. If the opening fails, QVERIFY leaves at once and
    // the row's test body is not run.
    void init()
    {
        QVERIFY(m_tab.openDemo());
        core::LoadHospitalSettings();
        exam_pickers::registerExamPickersScreens();
        core::session().CurrentUser.EmployeeCode = QStringLiteral("1001");
    }
    void cleanup()
    {
        m_tab.close();
        // The request grid test puts a search component in this process-wide slot and gives it the
        // fixture's connection. Emptying the slot keeps the next row from picking up a component
        // tied to a database that has been closed.
        core::sharedComponents().CodeSearch.reset();
    }

    void eachPickerAddsAPricedDemoExam_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("amount");
        // 2612002: room class A; 2612007: rate class F (room class B); 2612034: international, room class B.
        QTest::newRow("audiometry") << "2612002" << "100002" << "AU" << "AU001" << "";
        // Amounts are compared as text, so the leading blank is part of the expected value; the
        // international row below has none. The same CT005 shows the class at work: 8000 for the
        // first patient, 7200 under rate class F.
        QTest::newRow("CT scan") << "2612002" << "100002" << "CT" << "CT005" << " 8000";
        QTest::newRow("CT scan, rate F") << "2612007" << "100007" << "CT" << "CT005" << " 7200";
        QTest::newRow("heart station") << "2612002" << "100002" << "HS" << "HS003" << " 3000";
        QTest::newRow("nuclear, international") << "2612034" << "100034" << "NU" << "NU001" << "5445";
        QTest::newRow("physical therapy") << "2612002" << "100002" << "PT" << "PT001" << " 500";
        QTest::newRow("pulmonary") << "2612002" << "100002" << "PA" << "RT003" << " 900";
        QTest::newRow("neurology, rate class F ignored") << "2612007" << "100007" << "NE" << "NE001" << " 2750";
    }
    void eachPickerAddsAPricedDemoExam()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, hospNum);
        QFETCH(QString, dept);
        QFETCH(QString, code);
        QFETCH(QString, amount);
        QVERIFY(m_tab.openChart(idNum, hospNum));
        CatalogueList &others = *m_tab.list(QStringLiteral("lstListOthers"));
        // The item is found by the department code at the end of its text, and -1 stands for not
        // found. There is no break, so the last match would win.
        int row = -1;
        for (int r = 0; r < others.count(); ++r)
            if (others.item(r)->text().endsWith(dept))
                row = r;
        QVERIFY(row >= 0);
        MessageScript script;
        // The picker is worked from inside its own dialog handler: find the code's row, click it,
        // then close. The close button's object name comes from the picker's design, which lets
        // one handler serve all the departments. A QVERIFY that fails in here returns from the
        // lambda only, not from the test function.
        script.expectDialog<ExamPicker>([&](ExamPicker &picker) {
            CatalogueList &l = *picker.list();
            const int at = codesOf(l).indexOf(code);
            QVERIFY(at >= 0);
            clickItem(l, at);
            QTest::mouseClick(picker.findChild<QPushButton *>(picker.design().closeButton), Qt::LeftButton);
        });
        script.expectDialog<orders::frmRemarks>([](orders::frmRemarks &remarks) {
            // The demo hospital asks a reason of every radiology request.
            remarks.findChild<QPlainTextEdit *>(QStringLiteral("txtReason"))->setPlainText(QStringLiteral("staging"));
            QTest::mouseClick(remarks.findChild<QPushButton *>(QStringLiteral("cmdEnter")), Qt::LeftButton);
        });
        clickItem(others, row);
        QVERIFY(script.done());
        const QList<orders::OrderLine> lines = m_tab.page()->basket().lines();
        // The size is checked first because at(0) needs a line to exist; QCOMPARE leaves the
        // function when it fails.
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.at(0).Code, code);
        QCOMPARE(lines.at(0).Amount, amount);
    }

    // The demo admission whose flags billing left Null: its lists and buttons stand enabled, and each
    // laboratory, X-ray, ultrasound and CT order meets the cash basis; the demo hospital lets none go on.
    void theAdmissionWithNullFlagsIsOnCashBasis()
    {
        QVERIFY(m_tab.openChart(QStringLiteral("2612028"), QStringLiteral("100028")));
        // Builds the full expected text. The second argument is a parameter because the wording
        // depends on the path: a click in the laboratory list gives "advise", while the laboratory
        // button gives "advice". The two can't be merged into one constant.
        const auto cashBasis = [](const char *charges, const char *advice) {
            return QStringLiteral("The patient's account has been placed under cash basis for ( %1 ) by the Billing Officer. "
                                  "Please %2 the patient/watcher to see the Billing staff immediately for further instructions.")
                .arg(QLatin1String(charges), QLatin1String(advice));
        };
        CatalogueList &lab = *m_tab.list(QStringLiteral("lstListLaboratory"));
        CatalogueList &others = *m_tab.list(QStringLiteral("lstListOthers"));
        QVERIFY(lab.isEnabled());
        {
            MessageScript script;
            script.expectMessage(cashBasis("Laboratory Charges", "advise"), QStringLiteral("Notification"), ui::Icon::Warning);
            clickItem(lab, 0);
            QVERIFY(script.done());
            // The refused click must also leave the row unticked, or the list would show an order
            // that the basket doesn't hold.
            QVERIFY(!lab.isTicked(0));
        }
        const std::pair<const char *, QString> buttons[] = {{"cmdLabMore", cashBasis("Laboratory Charges", "advice")},
                                                            {"cmdXrayMore", cashBasis("Xray Charges", "advise")},
                                                            {"cmdUltraMore", cashBasis("Ultrasound Charges", "advice")}};
        // The button's name is passed to QVERIFY2 so that a failure tells which turn of the loop
        // it came from.
        for (const auto &[name, message] : buttons) {
            auto *button = m_tab.page()->findChild<QPushButton *>(QLatin1String(name));
            QVERIFY2(button->isEnabled(), name);
            MessageScript script;
            script.expectMessage(message, QStringLiteral("Notification"), ui::Icon::Warning);
            QTest::mouseClick(button, Qt::LeftButton);
            QVERIFY2(script.done(), name);
        }
        int ct = -1;
        for (int r = 0; r < others.count(); ++r)
            if (others.item(r)->text().endsWith(u"CT"))
                ct = r;
        QVERIFY(ct >= 0);
        MessageScript script;
        script.expectMessage(cashBasis("CT-SCAN Charges", "advice"), QStringLiteral("Notification"), ui::Icon::Warning);
        clickItem(others, ct);
        QVERIFY(script.done());
        // The notice alone doesn't prove a refusal, so both the ticks and the basket are checked
        // after all the attempts above.
        QVERIFY(others.tickedRows().isEmpty());
        QVERIFY(m_tab.page()->basket().isEmpty());
    }

    // The request grid on the demo database: a demo exam of each opener typed, picked and priced by the
    // patient's class, then accepted into the basket.
    void theRequestGridAddsPricedDemoExams_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<QString>("opener"); // a search button, or the other-departments item's code
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("amount");
        // The amount is for the whole line: five at 120 make 600, whereas the rate F row below
        // expects 110 for one. These amounts carry no leading blank, unlike those of the
        // department pickers.
        QTest::newRow("laboratory, five at most") << "2612002" << "100002" << "cmdLabMore" << "LB061" << "5" << "600";
        QTest::newRow("laboratory, rate F") << "2612007" << "100007" << "cmdLabMore" << "LB061" << "1" << "110";
        QTest::newRow("X-ray") << "2612002" << "100002" << "cmdXrayMore" << "XR001" << "1" << "450";
        QTest::newRow("MRI") << "2612002" << "100002" << "MR" << "MR001" << "1" << "9000";
        QTest::newRow("women's centre") << "2612002" << "100002" << "WC" << "WC002" << "1" << "1800";
    }
    void theRequestGridAddsPricedDemoExams()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, hospNum);
        QFETCH(QString, opener);
        QFETCH(QString, code);
        QFETCH(QString, qty);
        QFETCH(QString, amount);
        // Taken by reference so that the assignment fills the shared slot and not a local copy.
        // The component gets its connection before any dialog is opened.
        auto &search = core::sharedComponents().CodeSearch;
        search = components::CreateComponentAs<components::clsCodeSearch>(QStringLiteral("Drelbix.clsCodeSearch"));
        search->setConnection(m_tab.db.conn());
        QVERIFY(m_tab.openChart(idNum, hospNum));
        MessageScript script;
        // The pick list and the remarks form open while the request form is in use, so their
        // handlers are queued from inside this one, ahead of the keystrokes that bring them up.
        script.expectDialog<exam_pickers::frmRequest>([&](exam_pickers::frmRequest &form) {
            QLineEdit *box = form.findChild<QLineEdit *>(QStringLiteral("txtEntry"));
            script.expectDialog<components::frmPickList>([&](components::frmPickList &list) {
                QVERIFY(list.selectCode(code));
                QTest::mouseClick(list.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
            });
            script.expectDialog<orders::frmRemarks>([](orders::frmRemarks &remarks) {
                remarks.findChild<QPlainTextEdit *>(QStringLiteral("txtReason"))->setPlainText(QStringLiteral("staging"));
                QTest::mouseClick(remarks.findChild<QPushButton *>(QStringLiteral("cmdEnter")), Qt::LeftButton);
            });
            // Only the first three characters are typed, "LB0" for LB061, and the pick list
            // handler then chooses the exact code.
            QTest::keyClicks(box, code.left(3));
            QTest::keyClick(box, Qt::Key_Return);
            // After the pick the same box takes the quantity. Selecting its content first makes
            // the typed 5 replace what is there. Rows with quantity 1 type nothing and so check
            // the quantity the form gives by itself.
            if (qty != u"1") {
                box->selectAll();
                QTest::keyClicks(box, qty);
                QTest::keyClick(box, Qt::Key_Return);
            }
            QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("cmdOption0")), Qt::LeftButton);
        });
        // The opener's prefix decides the route: "cmdLabMore" is a button on the page, while "MR"
        // is looked up as the ending of an item in the other-departments list. The break keeps a
        // second match from being clicked too.
        if (opener.startsWith(u"cmd")) {
            QTest::mouseClick(m_tab.page()->findChild<QPushButton *>(opener), Qt::LeftButton);
        } else {
            CatalogueList &others = *m_tab.list(QStringLiteral("lstListOthers"));
            for (int r = 0; r < others.count(); ++r)
                if (others.item(r)->text().endsWith(opener)) {
                    clickItem(others, r);
                    break;
                }
        }
        QVERIFY(script.done());
        const QList<orders::OrderLine> lines = m_tab.page()->basket().lines();
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.at(0).Code, code);
        QCOMPARE(lines.at(0).Qty, qty);
        QCOMPARE(lines.at(0).Amount, amount);
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so its moc output
// has to be included after it.
SURGIVANT_TEST_MAIN(tst_DemoExamPickers)
#include "tst_DemoExamPickers.moc"

/*
 * Clicks the order controls of a chart's order tab one at a time, with one check made to fail or
 * none, and compares what the user sees and what changed. The handlers() table feeds the data
 * functions and gives the tests the texts to expect. A test prepares the database, opens the chart
 * through m_tab, fills a MessageScript, clicks, and then asks the script whether it is done. What
 * the chart reads on opening must be changed before openChart, what a check reads at the click
 * after it.
 */
#include "MessageScript.h"
#include "OrderTabFixture.h"
#include "SettingRows.h"
#include "TestMain.h"
#include "frmRemarks.h"

#include <QPushButton>

using orders::CatalogueList;
using orders::ExamPicker;

namespace {

const QString Notification = QStringLiteral("Notification");
// The blank before the first line break belongs to the expected text, as it does in the program's
// message.
const QString Closed = QStringLiteral("The patient's account has already been closed. \r\n\r\n"
                                      "If you have transactions to make, please notify the Billing staff"
                                      " immediately for further instructions.");
const QString OutpatientLab = QStringLiteral("Sorry, you are not allowed to send Laboratory requests for outpatients.\r\n\r\n"
                                             "For queries, you may call IT department.");
// The patient's name is part of the literal, so the text fits only tests that enter the discharge
// notice for A1 with hospital number H1.
const QString FinalNotice = QStringLiteral("Final discharge order was already sent for Cruz, Ana .\r\n\r\n"
                                           "You have to revoke the discharge order to send additional requests.");
// This text and the next differ in one letter. The laboratory list and the three buttons expect
// "requests", the other three lists "request", so they cannot be merged into one constant.
const QString DiagnosisRequests = QStringLiteral("Please provide patient's admitting diagnosis first before sending any requests.");
const QString DiagnosisRequest = QStringLiteral("Please provide patient's admitting diagnosis first before sending any request.");
// The two texts differ in their second word. Two buttons, cmdLabMore and cmdUltraMore, expect the
// second one; the other controls with a charge flag expect this one.
const QString Advise = QStringLiteral("Please advise the patient/watcher to see the Billing staff immediately for further instructions.");
const QString Advice = QStringLiteral("Please advice the patient/watcher to see the Billing staff immediately for further instructions.");

// The second argument is either empty or "please " with its own trailing blank, because nothing is
// put between it and "notify". With "Laboratory" and "please " the text reads "(Laboratory
// Department). If you have requests to make, please notify"; with an empty string it goes straight
// on to "notify".
QString cleared(const QString &department, const QString &please)
{
    return QStringLiteral("Patient is already cleared by (") + department + QStringLiteral(" Department). If you have requests to make, ")
           + please + QStringLiteral("notify the Billing staff immediately for further instructions.");
}

// Puts the charges between "( " and " )", blanks included, so "Xray Charges" becomes "( Xray
// Charges )". The advice follows as a sentence of its own.
QString cashBasis(const QString &charges, const QString &advice)
{
    return QStringLiteral("The patient's account has been placed under cash basis for ( ") + charges
           + QStringLiteral(" ) by the Billing Officer. ") + advice;
}

// One of the seven ways to order, with what its checks say.
struct Handler
{
    // Object name by which the control is found on the page; it also names the data rows, so it
    // has to be unique in the table.
    const char *control;
    // True for a catalogue list, whose first item is clicked, and false for a push button. The
    // tests also choose by it whether to look at a tick or at the opened request screens.
    bool list;
    // Written as DepartmentCode into the clearance row, so that the "cleared" check finds the
    // department this control orders from.
    const char *department;
    const char *flag; // the admission's charge flag of the last check; none for the other departments
    // Where true, the control gets an extra data row for a chart opened from the out-patient list
    // with ORNoOPDLab set.
    bool labBlock;
    // Where true, an out-patient registration without an admitting diagnosis may still order
    // through this control.
    bool outpatientsExempt;
    QString right;
    QString cleared;
    QString diagnosis;
    // Left empty for lstListOthers, which has no flag and therefore no cash basis row that would
    // read it.
    QString cashBasis;
};

// The list is built on the first call and lives until the program ends, so references to its
// entries can be held through a whole test.
const QList<Handler> &handlers()
{
    // Values are given by position and must follow the order of the fields in Handler. Several
    // neighbours share a type, so swapping two texts would still compile and show up only as a
    // wrong expected message.
    static const QList<Handler> all = {
        {"lstListLaboratory", true, "LB", "OkeyLab", true, true,
         QStringLiteral("Sorry, you don't have access right to Request Laboratory Exams."), cleared("Laboratory", "please "),
         DiagnosisRequests, cashBasis("Laboratory Charges", Advise)},
        {"lstListXray", true, "XR", "OkeyXray", false, false, QStringLiteral("Sorry, you don't have access right to Request Xray Exams."),
         cleared("Xray", ""), DiagnosisRequest, cashBasis("Xray Charges", Advise)},
        {"lstListUltra", true, "US", "OkeyUltra", false, false,
         QStringLiteral("Sorry, you don't have access right to Request Ultrasound Exams."), cleared("Ultrasound", ""),
         DiagnosisRequest, cashBasis("Ultrasound Charges", Advise)},
        // Two blanks before "Department": the CT's word ends in one.
        {"lstListOthers", true, "CT", nullptr, false, false, QStringLiteral("Sorry, you don't have access right to Request Exams."),
         cleared("CT-Scan ", ""), DiagnosisRequest, {}},
        {"cmdLabMore", false, "LB", "OkeyLab", true, true,
         QStringLiteral("Sorry, you don't have access right to request laboratory exams."), cleared("Laboratory", "please "),
         DiagnosisRequests, cashBasis("Laboratory Charges", Advice)},
        {"cmdUltraMore", false, "US", "OkeyUltra", false, true,
         QStringLiteral("Sorry you don't have access right to Request Ultrasound Exams."), cleared("Ultrasound", ""),
         DiagnosisRequests, cashBasis("Ultrasound Charges", Advice)},
        {"cmdXrayMore", false, "XR", "OkeyXray", false, true, QStringLiteral("Sorry, you don't have access right to Request Xray Exams."),
         cleared("Xray", ""), DiagnosisRequests, cashBasis("Xray Charges", Advise)},
    };
    return all;
}

// Turns the control name of a data row back into its table entry. A name outside the table ends
// the whole test program through qFatal, which does not return, so no value is needed after the
// loop.
const Handler &handler(const QString &control)
{
    for (const Handler &h : handlers())
        if (control == QLatin1String(h.control))
            return h;
    qFatal("no handler %s", qPrintable(control));
}

} // namespace

// The checks before every order of the chart's order tab: seven handlers, seven checks, each refusal
// with its message, icon and undo; and what a passed check opens.
class tst_OrderGate : public QObject
{
    Q_OBJECT

    OrderTabFixture m_tab;
    // One "caption/department" entry for each request screen a button asked for. The screen itself
    // is replaced in init, so the tests count entries here instead of looking for a window.
    QStringList m_requestsOpened;

    // Gives null for a button, and the callers use that null to tell the two kinds of control
    // apart.
    CatalogueList *list(const Handler &h) const { return h.list ? m_tab.list(QString::fromLatin1(h.control)) : nullptr; }
    // Clicks item 0 of a list or the middle of a button. The list must have an item by then, which
    // is why init fills the catalogues before a chart is opened.
    void click(const Handler &h)
    {
        if (CatalogueList *l = list(h))
            clickItem(*l, 0);
        else
            QTest::mouseClick(m_tab.page()->findChild<QPushButton *>(QString::fromLatin1(h.control)), Qt::LeftButton);
    }
    // Returns whether the statement ran and checks nothing itself, so callers wrap it in QVERIFY.
    bool exec(const char *sql, const db::Params &params = {}) { return m_tab.db.exec(QString::fromLatin1(sql), params); }
    bool setClient(const QString &client)
    {
        return exec("UPDATE PATIENT_DATA..tbHospitalInfo SET clientname = ?", {client});
    }

    // What a click that passes every check opens: the remarks of a list's exam (left with Esc), the
    // department's picker, or the request screen.
    void expectPassed(MessageScript &script, const Handler &h)
    {
        // A button's request screen is replaced by a recorder in init, so no dialog appears and
        // there is nothing to script.
        if (!h.list)
            return;
        // This list opens a picker instead of the remarks, and the object name tells that it is
        // the one for CT. Accepting it without choosing an exam leaves the basket empty.
        if (QLatin1String(h.control) == u"lstListOthers")
            script.expectDialog<ExamPicker>([](ExamPicker &picker) {
                QCOMPARE(picker.objectName(), QStringLiteral("frmCTfile"));
                picker.accept();
            });
        else
            script.expectDialog<orders::frmRemarks>([](orders::frmRemarks &remarks) { remarks.reject(); });
    }

private Q_SLOTS:
    // Qt Test runs this before each data row, so changes made by one row do not reach the next.
    // The rows added here let A1 pass the checks; a test then spoils a single one of them, and the
    // refusal can be put down to that one.
    void init()
    {
        QVERIFY(m_tab.open());
        QVERIFY(m_tab.addRow(QStringLiteral("STATION..tbNurseUserRights"), {{"EmployeeID", "1001"}, {"EmployeeRights", "|1|2"}}));
        QVERIFY(m_tab.addRow(QStringLiteral("PATIENT_DATA..tbHospitalInfo"), {{"Company", "Demo"}, {"clientname", "ABC"}}));
        QVERIFY(m_tab.addRow(QStringLiteral("STATION..tbNursing_Settings"),
                             {{"NoRequestingAfterFinalNotice", 1}, {"isRequireAdmittingDiagnosis", 1}}));
        // Only A1 gets a diagnosis here. O1B and A2 start without one, which the out-patient tests
        // build on.
        QVERIFY(m_tab.addRow(QStringLiteral("PATIENT_DATA..tbPatientHistory"), {{"IDNum", "A1"}, {"AdmDiagnosis", "Appendicitis"}}));
        // The exams added from here on give the lists an item to click; the tests take item 0 and
        // do not look for a code.
        QVERIFY(m_tab.addRow(QStringLiteral("BUILD_FILE..tbCoLabExam"),
                             {{"LabExamID", "L1"}, {"LabExam", "Creatinine"}, {"LabSectionID", "CHM"}, {"Status", "A"}, {"Common", "Y"}}));
        QVERIFY(m_tab.addRow(QStringLiteral("BUILD_FILE..tbCoXrayExam"),
                             {{"XrayExamID", "X1"}, {"XrayExam", "Chest PA"}, {"Status", "A"}, {"Common", "Y"}}));
        QVERIFY(m_tab.addRow(QStringLiteral("BUILD_FILE..tbCoUltraExam"),
                             {{"UltraExamID", "U1"}, {"UltraExam", "Whole abdomen"}, {"Status", "A"}, {"Common", "Y"}}));
        // Item for lstListOthers. Its RevenueID is the value the test later expects in ExamDept.
        QVERIFY(m_tab.addRow(QStringLiteral("BUILD_FILE..tbCoOtherDepartment"), {{"RevenueID", "CT"}, {"ItemName", "CT Scan"}}));
        QVERIFY(m_tab.addOutpatient(QStringLiteral("O1B"), QStringLiteral("H9"), QStringLiteral("Lim")));
        m_requestsOpened.clear();
        // The recorder captures this test object and is installed anew for each row, after the
        // entries of the row before have been cleared.
        orders::examScreens().setRequestScreen(
            [this](QWidget *, const QString &caption, const QString &department, const orders::OrderEntry &) {
                m_requestsOpened << caption + u'/' + department;
            });
    }
    void cleanup() { m_tab.close(); }

    // Builds six rows for a control, one more where labBlock is set and two more where a charge
    // flag exists. The laboratory list therefore gets 9 and lstListOthers 6, and the seven
    // controls together 56.
    void eachCheckRefusesWithItsMessage_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        // True when the refusal takes the tick back, false when the clicked item stays ticked, as
        // after a closed account or a missing diagnosis. Button rows carry the value too, but it
        // is not compared for them.
        QTest::addColumn<bool>("undone");
        for (const Handler &h : handlers()) {
            // The icon travels as an int, matching the column's declared type, and is turned back
            // into ui::Icon in the test.
            const auto row = [&](const char *check, const QString &message, ui::Icon icon, bool undone) {
                QTest::addRow("%s %s", h.control, check) << QString::fromLatin1(h.control) << QString::fromLatin1(check)
                                                          << message << int(icon) << undone;
            };
            if (h.labBlock)
                row("outpatient list", OutpatientLab, ui::Icon::Information, true);
            row("right", h.right, ui::Icon::Information, true);
            row("closed", Closed, ui::Icon::Warning, false);
            row("cleared", h.cleared, ui::Icon::Information, true);
            row("final notice", FinalNotice, ui::Icon::Critical, true);
            row("diagnosis", h.diagnosis, ui::Icon::Critical, false);
            if (h.flag) {
                row("cash basis", h.cashBasis, ui::Icon::Warning, true);
                row("cash basis on a Null flag", h.cashBasis, ui::Icon::Warning, true);
            }
            // The empty message, the icon and the false are fillers: a passed row expects a dialog
            // or a request screen, and its tick is judged by the control.
            row("passed", {}, ui::Icon::NoIcon, false);
        }
    }
    void eachCheckRefusesWithItsMessage()
    {
        QFETCH(QString, control);
        QFETCH(QString, check);
        QFETCH(QString, message);
        QFETCH(int, icon);
        QFETCH(bool, undone);
        const Handler &h = handler(control);
        // What the chart takes when it opens: the list it was opened from and the admitting diagnosis.
        if (check == u"outpatient list")
            QVERIFY(loadSettingRows(m_tab.db, {{QStringLiteral("ORNoOPDLab"), QStringLiteral("1")}}));
        // Has to come before openChart, because the open chart keeps the diagnosis it has read and
        // a later delete would go unnoticed.
        if (check == u"diagnosis")
            QVERIFY(exec("DELETE FROM PATIENT_DATA..tbPatientHistory"));
        // Billing left the flag Null: the chart keeps the list and the button enabled.
        if (check == u"cash basis on a Null flag")
            QVERIFY(exec(qPrintable(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET %1 = NULL WHERE IDNum = 'A1'").arg(h.flag))));
        // The third argument is 1 for a chart opened from the out-patient list and 0 from the
        // in-patient list. A1 is opened with 1 for the block, although its registration stays the
        // same.
        QVERIFY(m_tab.openChart(QStringLiteral("A1"), QStringLiteral("H1"), check == u"outpatient list" ? 1 : 0));
        // What billing and the other stations change while the chart stands open.
        if (check == u"right")
            QVERIFY(exec("DELETE FROM STATION..tbNurseUserRights"));
        if (check == u"closed")
            QVERIFY(exec("UPDATE PATIENT_DATA..tbPatient SET BillingDate = '2026-12-05 10:00:00' WHERE IDNum = 'A1'"));
        // The clearance is entered for this control's own department, so the laboratory list and
        // cmdLabMore both use LB.
        if (check == u"cleared")
            QVERIFY(m_tab.addRow(QStringLiteral("STATION..tbNurseDepartmentClearance"),
                                 {{"IDNum", "A1"}, {"DepartmentCode", h.department}, {"ClearDate", "2026-12-05 10:00:00"}}));
        if (check == u"final notice")
            QVERIFY(m_tab.addRow(QStringLiteral("STATION..TBNURSEDISCHARGENOTICE"),
                                 {{"IDNUM", "A1"}, {"HOSPNUM", "H1"}, {"RECORDSTATUS", "F"}, {"NOTICEDATE", "2026-12-05 10:00:00"}}));
        if (check == u"cash basis")
            QVERIFY(exec(qPrintable(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET %1 = 0 WHERE IDNum = 'A1'").arg(h.flag))));

        // A marker no handler writes, so an untouched ExamDept can be told from one that was set.
        core::session().ExamDept = QStringLiteral("before");
        // The expectations have to be in place before the click, since the dialogs come up while
        // the click is being handled.
        MessageScript script;
        if (check == u"passed")
            expectPassed(script, h);
        else
            script.expectMessage(message, Notification, ui::Icon(icon));
        click(h);
        QVERIFY(script.done());
        // An other department's item takes ExamDept once the right and the account have passed; the
        // X-ray button once every check has.
        QString examDept = QStringLiteral("before");
        if (control == u"lstListOthers" && check != u"right" && check != u"closed")
            examDept = QStringLiteral("CT");
        if (control == u"cmdXrayMore" && check == u"passed")
            examDept = QStringLiteral("XR");
        // For the five other controls the marker must survive even a passed click: cmdLabMore
        // opens its request screen and ExamDept still reads "before".
        QCOMPARE(core::session().ExamDept, examDept);
        // The other departments' list is a column of buttons: what passed ends unticked as well.
        if (CatalogueList *l = list(h))
            QCOMPARE(l->isTicked(0), check == u"passed" ? h.control != std::string_view("lstListOthers") : !undone);
        else
            QCOMPARE(m_requestsOpened.size(), check == u"passed" ? 1 : 0);
        // Holds for passed clicks as well: the remarks are rejected, the picker is accepted
        // without a choice, and the recorder adds no line.
        QVERIFY(m_tab.page()->basket().isEmpty());
    }

    // An out-patient registration passes the admitting diagnosis for the laboratory list and the
    // buttons only; the out-patient list's block looks at the chart's own opening, not the list now.
    void outpatientsAndTheAdmittingDiagnosis_data()
    {
        // One row per control. The X-ray, ultrasound and other departments' lists refuse; the
        // laboratory list and the three buttons let the out-patient through.
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("refused");
        for (const Handler &h : handlers())
            QTest::newRow(h.control) << QString::fromLatin1(h.control) << !h.outpatientsExempt;
    }
    void outpatientsAndTheAdmittingDiagnosis()
    {
        QFETCH(QString, control);
        QFETCH(bool, refused);
        const Handler &h = handler(control);
        {
            // An empty script around the opening shows that the chart opens without a message. The
            // block ends its life before the script for the click is made.
            MessageScript opening;
            QVERIFY(m_tab.openChart(QStringLiteral("O1B"), QStringLiteral("H9")));
            QVERIFY(opening.done());
        }
        MessageScript script;
        if (refused)
            script.expectMessage(h.diagnosis, Notification, ui::Icon::Critical);
        else
            expectPassed(script, h);
        click(h);
        QVERIFY(script.done());
        // A recorded screen is expected only from a button that passed; a list that passed shows
        // its dialog, which the script has already accounted for.
        QCOMPARE(m_requestsOpened.size(), !refused && !h.list ? 1 : 0);
    }

    // The out-patient block follows how the chart was opened: the next patient opened from the
    // in-patient list takes laboratory orders.
    void outpatientBlockFollowsTheChartsOwnOpening()
    {
        // Loaded before the first opening and left on for the second, so the different outcome
        // comes from how the chart was opened and not from the setting.
        QVERIFY(loadSettingRows(m_tab.db, {{QStringLiteral("ORNoOPDLab"), QStringLiteral("1")}}));
        QVERIFY(m_tab.openChart(QStringLiteral("A1"), QStringLiteral("H1"), 1));
        CatalogueList &lab = *m_tab.list(QStringLiteral("lstListLaboratory"));
        {
            MessageScript script;
            script.expectMessage(OutpatientLab, Notification, ui::Icon::Information);
            clickItem(lab, 0);
            QVERIFY(script.done());
        }
        // Without a diagnosis for A2 the laboratory click would be stopped by a later check, and
        // the test could not show that the out-patient block is gone.
        QVERIFY(m_tab.addRow(QStringLiteral("PATIENT_DATA..tbPatientHistory"), {{"IDNum", "A2"}, {"AdmDiagnosis", "Hernia"}}));
        QVERIFY(m_tab.openChart(QStringLiteral("A2"), QStringLiteral("H2"), 0));
        MessageScript script;
        expectPassed(script, handler(QStringLiteral("lstListLaboratory")));
        // The list is asked for again after the second opening, so the test does not depend on the
        // earlier reference still being the one in use.
        clickItem(*m_tab.list(QStringLiteral("lstListLaboratory")), 0);
        QVERIFY(script.done());
    }

    // An unticking click meets the same checks: a refusal leaves the line in the basket; the final
    // discharge order and the admitting diagnosis are told only for a ticking click of the lists that say so.
    void untickingClicks_data()
    {
        // An empty message means that the click must pass without a dialog. The X-ray list, for
        // example, refuses a ticking click without a diagnosis but says nothing when the item is
        // unticked.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("message");
        QTest::newRow("laboratory right") << "lstListLaboratory" << "right" << handler("lstListLaboratory").right;
        QTest::newRow("laboratory final notice") << "lstListLaboratory" << "final notice" << FinalNotice;
        QTest::newRow("X-ray diagnosis") << "lstListXray" << "diagnosis" << QString();
        QTest::newRow("others final notice") << "lstListOthers" << "final notice" << QString();
        QTest::newRow("others right") << "lstListOthers" << "right" << handler("lstListOthers").right;
    }
    void untickingClicks()
    {
        QFETCH(QString, control);
        QFETCH(QString, check);
        QFETCH(QString, message);
        const Handler &h = handler(control);
        if (check == u"diagnosis")
            QVERIFY(exec("DELETE FROM PATIENT_DATA..tbPatientHistory"));
        QVERIFY(m_tab.openChart());
        CatalogueList &l = *list(h);
        // The item ticked with its line, as a pick left it; a department item has none of its own.
        const orders::OrderLine line = pickedLine(l, 0);
        const bool others = control == u"lstListOthers";
        // The basket gets the line by hand because pickedLine only prepares the item; the
        // department list is left out and must end with an empty basket.
        if (!others)
            m_tab.page()->basket().AppendOrderLine(line);
        if (check == u"right")
            QVERIFY(exec("DELETE FROM STATION..tbNurseUserRights"));
        if (check == u"final notice")
            QVERIFY(m_tab.addRow(QStringLiteral("STATION..TBNURSEDISCHARGENOTICE"),
                                 {{"IDNUM", "A1"}, {"HOSPNUM", "H1"}, {"RECORDSTATUS", "F"}, {"NOTICEDATE", "2026-12-05 10:00:00"}}));
        MessageScript script;
        // The rows with a message are either about the right, shown as information, or about the
        // final notice, shown as critical.
        if (!message.isEmpty())
            script.expectMessage(message, Notification, check == u"right" ? ui::Icon::Information : ui::Icon::Critical);
        clickItem(l, 0);
        QVERIFY(script.done());
        // The item ends unticked in all five rows, whether a message came or not, and the basket
        // is compared with exactly the line put in before.
        QVERIFY(!l.isTicked(0));
        QCOMPARE(m_tab.page()->basket().lines(), others ? QList<orders::OrderLine>{} : QList<orders::OrderLine>{line});
    }

    // A read that fails in the checks shows the common error box; the click ends unticked, nothing opened.
    void aFailedReadShowsTheErrorBox()
    {
        // Opened once, before any fault is set, so the opening's own reads succeed. The seven
        // controls are then clicked on this same chart.
        QVERIFY(m_tab.openChart());
        for (const Handler &h : handlers()) {
            MessageScript script;
            script.expectErrorBox();
            // Makes the next statement and those after it fail, so the first read of the checks
            // already meets the fault. It is cleared right after the click, or the next round
            // would start with it still set.
            m_tab.db.conn().failStatement(1, db::Fault::FromThenOn);
            click(h);
            m_tab.db.conn().clearFault();
            // The loop has no data rows, so the control's name is given as the failure text to
            // show which handler failed.
            QVERIFY2(script.done(), h.control);
            if (CatalogueList *l = list(h))
                QVERIFY2(!l->isTicked(0), h.control);
        }
        // Looked at after the loop, so it covers the clicks of all seven controls together.
        QVERIFY(m_requestsOpened.isEmpty());
        QVERIFY(m_tab.page()->basket().isEmpty());
    }
};

// The moc include has to follow the class, since a class with Q_OBJECT defined in a .cpp file
// needs its generated code in the same translation unit.
SURGIVANT_TEST_MAIN(tst_OrderGate)
#include "tst_OrderGate.moc"

/*
 * Clicks the entries of the chart's list of other departments and three search buttons, then
 * checks what opened, what was said and what session().ExamDept holds afterwards. Before each
 * test, init() fills the database and registers a request screen that records its opening in
 * m_opened and puts one line into the basket. A test sets the client and the billing data, opens
 * the chart, tells a MessageScript which messages and dialogs to expect, and only then clicks.
 * Most of the cases sit in one data-driven test with a row for each department, client and billing
 * state.
 */
#include "Connection.h"
#include "MessageScript.h"
#include "OrderTabFixture.h"
#include "TestMain.h"

#include <QPushButton>

using orders::CatalogueList;
using orders::ExamPicker;

namespace {

const QString Notification = QStringLiteral("Notification");
const QString NotAvailable = QStringLiteral("This screen is not available in this version.");

// The text is compared in full, so a change of wording on the screen must be made here as well.
// The X-ray search test spells out its own message, which differs from this one in a word, so the
// two cannot share this helper.
QString billingOfficer(const QString &charges)
{
    return QStringLiteral("The patient's account has been placed under cash basis for ( ") + charges
           + QStringLiteral(" ) by the Billing Officer. Please advice the patient/watcher to see the Billing staff "
                            "immediately for further instructions.");
}

// The break goes in at two places. With "Endoscopy Unit" and "\r" the text reads "... under cash
// basis \rfor ( Endoscopy Unit ) by the Credit & Collection Officer. \rPlease refer ..."; the
// audiometry rows pass an empty break and get one running line.
QString creditAndCollection(const QString &charges, const QString &lineBreak)
{
    return QStringLiteral("The patient's account has been placed under cash basis ") + lineBreak + QStringLiteral("for ( ")
           + charges + QStringLiteral(" ) by the Credit & Collection Officer. ") + lineBreak
           + QStringLiteral("Please refer to Credit & Collection Department for further instructions.");
}

} // namespace

// The other-departments list, a column of department buttons: each code's road to its picker or the
// request screen, its cash-basis test and message; and the three search buttons.
class tst_OtherDepartments : public QObject
{
    Q_OBJECT

    OrderTabFixture m_tab;
    // One "caption/department" for each opening of the request screen, oldest first. Qt Test runs
    // all the tests on one object, so init() must empty it before every row.
    QStringList m_opened;

    CatalogueList &others() { return *m_tab.list(QStringLiteral("lstListOthers")); }
    // Finds an entry by the end of its text, where the code stands; the first match wins. Returns
    // -1 when no entry ends in the code.
    int rowOf(const QString &code)
    {
        const QStringList texts = others().itemTexts();
        for (int row = 0; row < texts.size(); ++row)
            if (texts.at(row).endsWith(code))
                return row;
        return -1;
    }
    bool exec(const QString &sql) { return m_tab.db.exec(sql); }
    // Called from init() for every test, because one test below clears the registry and another
    // registers a screen that does nothing.
    void registerRequestScreen()
    {
        orders::examScreens().setRequestScreen(
            [this](QWidget *, const QString &caption, const QString &department, const orders::OrderEntry &entry) {
                m_opened << caption + u'/' + department;
                // The screen's "&Accept" of one exam of its department.
                orders::OrderLine line;
                line.Dept = department;
                // The opening has already been added to m_opened, so the numbering starts at 1:
                // the first screen gives E1, the second E2.
                line.Code = QStringLiteral("E%1").arg(m_opened.size());
                line.Qty = QStringLiteral("1");
                entry.basket->AppendOrderLine(line);
            });
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_tab.open());
        QVERIFY(m_tab.addRow(QStringLiteral("STATION..tbNurseUserRights"), {{"EmployeeID", "1001"}, {"EmployeeRights", "|1|2"}}));
        QVERIFY(m_tab.addRow(QStringLiteral("PATIENT_DATA..tbHospitalInfo"), {{"Company", "Demo"}, {"clientname", "ABC"}}));
        for (const auto &[code, name] : {std::pair{"PT", "Physical Therapy"}, std::pair{"CT", "CT Scan"}, std::pair{"PA", "Pulmonary"},
                                         std::pair{"AU", "Audiometry"}, std::pair{"NU", "Nuclear Medicine"}, std::pair{"NE", "Neurology"},
                                         std::pair{"HS", "Heart Station"}, std::pair{"MR", "MRI"}, std::pair{"MI", "MRI Imaging"},
                                         std::pair{"WC", "Women"}, std::pair{"EN", "Endoscopy"}, std::pair{"ZZ", "Unknown"}})
            QVERIFY(m_tab.addRow(QStringLiteral("BUILD_FILE..tbCoOtherDepartment"), {{"RevenueID", code}, {"ItemName", name}}));
        // EN has two names: the list shows "Endoscopy", this table "Endoscopy Unit". The rows
        // below expect the first as the request screen's caption and the second in the cash-basis
        // message, so a mix-up of the tables shows. ZZ gets no row here, and its click is expected
        // to open nothing.
        QVERIFY(m_tab.addRow(QStringLiteral("BUILD_FILE..tbCoRevenueCode"), {{"RevenueID", "EN"}, {"ItemName", "Endoscopy Unit"}}));
        // An outpatient visit, used by the women's centre test, which needs a patient without an
        // admission.
        QVERIFY(m_tab.addOutpatient(QStringLiteral("O1B"), QStringLiteral("H9"), QStringLiteral("Lim")));
        m_opened.clear();
        registerRequestScreen();
        // A marker: a row that expects "before" checks that the click left ExamDept alone.
        core::session().ExamDept = QStringLiteral("before");
    }
    void cleanup() { m_tab.close(); }

    void eachCodeOpensItsScreen_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("billing"); // an update of the admission's billing flags, or empty
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("opens");   // a picker's form name, "caption/department" of the request screen, or empty
        QTest::addColumn<QString>("examDept");
        // Code, the picker's form name, the billing flag and the wording in the message. They are
        // listed because the form and the flag do not follow from the code: PA opens frmRTfile and
        // is governed by OkeyRTS.
        const QString pickers[][4] = {{"PT", "frmPTFile", "OkeyPT", "Physical Therapy Charges"},
                                      {"CT", "frmCTfile", "OkeyCT", "CT-SCAN Charges"},
                                      {"PA", "frmRTfile", "OkeyRTS", "Pulmonary Charges"},
                                      {"HS", "frmHeart", "OkeyHS", "Heart Station Charges"}};
        for (const auto &[code, form, flag, charges] : pickers) {
            QTest::addRow("%s", qPrintable(code)) << code << "ABC" << "" << "" << form << code;
            QTest::addRow("%s on cash basis", qPrintable(code)) << code << "ABC" << flag + " = 0" << billingOfficer(charges) << "" << code;
            // At client WYR the message only warns: the same text is expected as at ABC, but the
            // picker opens too.
            QTest::addRow("%s on cash basis at WYR", qPrintable(code)) << code << "WYR" << flag + " = 0" << billingOfficer(charges) << form << code;
            // A Null flag counts as cash basis, just as 0 does.
            QTest::addRow("%s on a Null flag", qPrintable(code)) << code << "ABC" << flag + " = NULL" << billingOfficer(charges) << "" << code;
        }
        QTest::newRow("AU") << "AU" << "ABC" << "" << "" << "frmAudio" << "AU";
        // Audiometry is stopped at WYR too, unlike the four departments above, and its message
        // comes from Credit & Collection.
        QTest::newRow("AU on cash basis at WYR") << "AU" << "WYR" << "OkeyAU = 0" << creditAndCollection("Audiometry Charges", {})
                                                 << "" << "AU";
        QTest::newRow("AU on a Null flag") << "AU" << "ABC" << "OkeyAU = NULL" << creditAndCollection("Audiometry Charges", {})
                                           << "" << "AU";
        // Nuclear medicine is also stopped at WYR, but with the Billing Officer's text.
        QTest::newRow("NU on cash basis at WYR") << "NU" << "WYR" << "OkeyNU = 0" << billingOfficer("Nuclear Charges") << "" << "NU";
        QTest::newRow("NE whatever the flags") << "NE" << "ABC"
                                               << "OkeyPT = 0, OkeyCT = 0, OkeyRTS = 0, OkeyAU = 0, OkeyNU = 0, OkeyHS = 0" << ""
                                               << "frmNeuRoExams" << "NE";
        // MR and MI share a caption and differ only in the department handed to the request
        // screen, which is why m_opened records both parts.
        QTest::newRow("MR") << "MR" << "ABC" << "" << "" << "MRI Request Entry/MR" << "MR";
        QTest::newRow("MI") << "MI" << "ABC" << "" << "" << "MRI Request Entry/MI" << "MI";
        QTest::newRow("WC") << "WC" << "ABC" << "" << "" << "Centre for Women Request Entry/WC" << "WC";
        // For WC the client decides the caption and, in the cash-basis rows below, also the
        // charges named in the message. At WYR the screen opens after the warning.
        QTest::newRow("WC at WYR") << "WC" << "WYR" << "" << "" << "OB-Ultrasound/WC" << "WC";
        QTest::newRow("WC on cash basis") << "WC" << "ABC" << "OkeyMammo = 0"
                                          << creditAndCollection("Center For Women Charges", "\r") << "" << "WC";
        QTest::newRow("WC on cash basis at WYR") << "WC" << "WYR" << "OkeyMammo = 0"
                                                 << creditAndCollection("OB-Ultrasound Charges", "\r") << "OB-Ultrasound/WC" << "WC";
        // Departments without a case of their own open the request screen under their list name
        // and leave ExamDept untouched.
        QTest::newRow("other department") << "EN" << "ABC" << "" << "" << "Endoscopy/EN" << "before";
        QTest::newRow("other department on cash basis") << "EN" << "ABC" << "cash basis"
                                                        << creditAndCollection("Endoscopy Unit", "\r") << "" << "before";
        QTest::newRow("other department on cash basis at WYR") << "EN" << "WYR" << "cash basis"
                                                               << creditAndCollection("Endoscopy Unit", "\r") << "Endoscopy/EN"
                                                               << "before";
        // Neither a message nor a screen is expected here.
        QTest::newRow("department the hospital does not know") << "ZZ" << "ABC" << "" << "" << "" << "before";
    }
    void eachCodeOpensItsScreen()
    {
        QFETCH(QString, code);
        QFETCH(QString, client);
        QFETCH(QString, billing);
        QFETCH(QString, message);
        QFETCH(QString, opens);
        QFETCH(QString, examDept);
        QVERIFY(exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET clientname = '%1'").arg(client)));
        // "cash basis" is a keyword of this test, not SQL: it adds the department to the
        // cash-basis table, which is how departments without a flag of their own are marked. Any
        // other text becomes the SET clause for admission A1, such as "OkeyPT = 0".
        if (billing == u"cash basis")
            QVERIFY(m_tab.addRow(QStringLiteral("BILLING..tbCashBasisDepartment"), {{"IDNum", "A1"}, {"RevenueID", code}}));
        else if (!billing.isEmpty())
            QVERIFY(exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET %1 WHERE IDNum = 'A1'").arg(billing)));
        QVERIFY(m_tab.openChart());
        const int row = rowOf(code);
        const QString itemText = others().item(row)->text();
        MessageScript script;
        if (!message.isEmpty())
            script.expectMessage(message, Notification, ui::Icon::Warning);
        QString shownPicker;
        QString pickerText;
        // The "frm" prefix tells a picker from a request screen: "frmHeart" is awaited as a
        // dialog, "Endoscopy/EN" is looked up in m_opened. The callback only copies values, since
        // a failing QCOMPARE inside it would leave the callback and not the test.
        if (opens.startsWith(u"frm"))
            script.expectDialog<ExamPicker>([&](ExamPicker &picker) {
                shownPicker = picker.objectName();
                pickerText = picker.departmentText();
                picker.accept();
            });
        clickItem(others(), row);
        QVERIFY(script.done());
        if (opens.startsWith(u"frm")) {
            QCOMPARE(shownPicker, opens);
            // The heart station's picker is handed no department text.
            QCOMPARE(pickerText, code == u"HS" ? QString() : itemText);
            QVERIFY(m_opened.isEmpty());
        } else {
            // An empty expectation means that the request screen was not opened at all, not that
            // it was opened with empty texts.
            QCOMPARE(m_opened, opens.isEmpty() ? QStringList{} : QStringList{opens});
        }
        // Checked for every row: the entry is a button, so it must end unticked whether something
        // opened, was refused or was unknown.
        QVERIFY(others().tickedRows().isEmpty());
        QCOMPARE(core::session().ExamDept, examDept);
    }

    // A visit has no admission row: the women's centre opens nothing and tells nothing.
    void womensCentreForAVisitOpensNothing()
    {
        QVERIFY(m_tab.openChart(QStringLiteral("O1B"), QStringLiteral("H9")));
        MessageScript script;
        clickItem(others(), rowOf(QStringLiteral("WC")));
        QVERIFY(script.done());
        QVERIFY(m_opened.isEmpty());
        QVERIFY(others().tickedRows().isEmpty());
    }

    // A picker or the request screen that the exam pickers' library has not registered tells so.
    void unregisteredScreensAreNotAvailable_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("picker") << "PT";
        QTest::newRow("request screen") << "MR";
    }
    void unregisteredScreensAreNotAvailable()
    {
        QFETCH(QString, code);
        // Takes away what init() registered. The next init() brings back the request screen but
        // does not itself register any picker; the tests after this one open none.
        orders::examScreens().clear();
        QVERIFY(m_tab.openChart());
        MessageScript script;
        script.expectMessage(NotAvailable, Notification, ui::Icon::Information);
        // On its tick box, this time: the item goes back while the list still handles the click.
        clickTickBox(others(), rowOf(code));
        QVERIFY(script.done());
        QVERIFY(others().tickedRows().isEmpty());
    }

    // A read that fails after the checks shows the common error box; nothing opens, the item ends
    // unticked.
    void aFailedReadShowsTheErrorBox()
    {
        QVERIFY(m_tab.openChart());
        db::Connection &c = m_tab.db.conn();
        // The first click succeeds and serves to count its statements; the second is made to fail
        // at the last of them. If the first ran 5, failStatement(5) hits the fifth from then on.
        // This works only as long as both clicks run the same statements.
        const int before = c.statementCount();
        clickItem(others(), rowOf(QStringLiteral("EN")));
        const int reads = c.statementCount() - before;
        QCOMPARE(m_opened.size(), 1);
        // The click's last read, the department's cash basis, fails the second time.
        MessageScript script;
        script.expectErrorBox();
        c.failStatement(reads);
        clickItem(others(), rowOf(QStringLiteral("EN")));
        c.clearFault();
        QVERIFY(script.done());
        // Still the one opening of the first click; the failed click added none.
        QCOMPARE(m_opened.size(), 1);
        QVERIFY(others().tickedRows().isEmpty());
    }

    // The search buttons open the request screen of their department; its "&Accept" fills the basket's
    // first line, then the lines after it. The X-ray button takes ExamDept, the others leave it.
    void searchButtonsOpenTheRequestScreen()
    {
        QVERIFY(m_tab.openChart());
        // The X-ray button has to come last: it changes ExamDept to "XR", after which the other
        // two could no longer be seen to leave "before" in place.
        const std::tuple<const char *, const char *, const char *> buttons[] = {
            {"cmdLabMore", "Laboratory Request Entry/LB", "before"},
            {"cmdUltraMore", "Ultrasound Request Entry/US", "before"},
            {"cmdXrayMore", "Xray Request Entry/XR", "XR"},
        };
        QStringList opened;
        for (const auto &[button, opens, examDept] : buttons) {
            MessageScript script;
            QTest::mouseClick(m_tab.page()->findChild<QPushButton *>(QString::fromLatin1(button)), Qt::LeftButton);
            QVERIFY2(script.done(), button);
            opened << QString::fromLatin1(opens);
            // Compares the whole history, so a button that opened its screen twice would fail here
            // as well.
            QCOMPARE(m_opened, opened);
            QCOMPARE(core::session().ExamDept, QString::fromLatin1(examDept));
        }
        QStringList codes;
        for (const orders::OrderLine &line : m_tab.page()->basket().lines())
            codes << line.Dept + u'/' + line.Code;
        // The codes prove the order: the lines of the three screens stand in one basket in the
        // order of the clicks.
        QCOMPARE(codes, (QStringList{"LB/E1", "US/E2", "XR/E3"}));
    }

    // "&Exit" of the X-ray request screen: ExamDept stays "XR", the basket as it was.
    void xrayButtonTakesExamDeptAlsoAfterExit()
    {
        // Returning without touching the basket is what leaving by "&Exit" amounts to. This
        // replaces the recording screen of init(), so m_opened stays empty here.
        orders::examScreens().setRequestScreen([](QWidget *, const QString &, const QString &, const orders::OrderEntry &) {});
        QVERIFY(m_tab.openChart());
        QTest::mouseClick(m_tab.page()->findChild<QPushButton *>(QStringLiteral("cmdXrayMore")), Qt::LeftButton);
        QCOMPARE(core::session().ExamDept, QStringLiteral("XR"));
        QVERIFY(m_tab.page()->basket().isEmpty());
    }

    // At WYR a department on cash basis tells so and opens the screen all the same.
    void searchOnCashBasisAtWYR()
    {
        QVERIFY(exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET clientname = 'WYR'")));
        QVERIFY(m_tab.openChart());
        // Set after the chart is open, so the message can appear only if the flag is read later
        // than that.
        QVERIFY(exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OkeyXray = 0 WHERE IDNum = 'A1'")));
        MessageScript script;
        script.expectMessage(QStringLiteral("The patient's account has been placed under cash basis for ( Xray Charges ) by the "
                                            "Billing Officer. Please advise the patient/watcher to see the Billing staff "
                                            "immediately for further instructions."),
                             Notification, ui::Icon::Warning);
        QTest::mouseClick(m_tab.page()->findChild<QPushButton *>(QStringLiteral("cmdXrayMore")), Qt::LeftButton);
        QVERIFY(script.done());
        QCOMPARE(m_opened, QStringList{"Xray Request Entry/XR"});
    }
};

// The Q_OBJECT class is defined in a .cpp file, so the moc output has to be included after it;
// without that the class's meta-object would be missing at link time.
SURGIVANT_TEST_MAIN(tst_OtherDepartments)
#include "tst_OtherDepartments.moc"

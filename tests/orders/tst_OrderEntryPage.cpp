/*
 * Opens the chart on its order tab and checks how the page and the chart around it behave, with
 * modal boxes answered by a script queued beforehand. init seeds exams and three admissions that
 * each have one charge flag at 0, and the tests open the chart for the admission they need. Much
 * of what they follow is a hand-over: the page gives its pickers and the request screen an order
 * entry that points to its basket, profile grid and list and carries the admission of the patient
 * now open.
 */
#include "MessageScript.h"
#include "OrderTabFixture.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "frmMessage.h"
#include "frmRequestingDoctor.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using orders::CatalogueList;
using orders::ExamPicker;

namespace {

const QString NotAvailable = QStringLiteral("This screen is not available in this version.");

} // namespace

// The order tab in the chart: its place, the admission's gate over its lists, what it does not do yet,
// and the department pickers it hands its basket to.
class tst_OrderEntryPage : public QObject
{
    Q_OBJECT

    OrderTabFixture m_tab;

    QWidget *control(const char *name) const { return m_tab.page()->findChild<QWidget *>(QString::fromLatin1(name)); }
    ExamPicker *picker(const char *form) const { return m_tab.page()->picker(QString::fromLatin1(form)); }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_tab.open());
        QVERIFY(m_tab.addRow(QStringLiteral("BUILD_FILE..tbCoLabExam"),
                             {{"LabExamID", "L1"}, {"LabExam", "Creatinine"}, {"LabSectionID", "CHM"}, {"Status", "A"}, {"Common", "Y"}}));
        QVERIFY(m_tab.addRow(QStringLiteral("BUILD_FILE..tbCoOtherDepartment"),
                             {{"RevenueID", "CT"}, {"ItemName", "CT Scan"}}));
        // The name equals the code, so the order by name gives C1, then C2, and index 1 is C2.
        for (const char *code : {"C1", "C2"})
            QVERIFY(m_tab.addRow(QStringLiteral("BUILD_FILE..tbCoCTExam"), {{"CTExamID", code}, {"CTExam", code}, {"Status", "A"}}));
        QVERIFY(m_tab.addRow(QStringLiteral("BUILD_FILE..tbCoHSExam"), {{"HSExamID", "H1"}, {"HSExam", "ECG"}, {"Status", "A"}}));
        // A flag of 0 closes one department for that admission. A1 and A2, used below, come from
        // the fixture.
        QVERIFY(m_tab.addPatient(QStringLiteral("A3"), QStringLiteral("H3"), QStringLiteral("Lab"), {{"OkeyLab", 0}}));
        QVERIFY(m_tab.addPatient(QStringLiteral("A4"), QStringLiteral("H4"), QStringLiteral("Xray"), {{"OkeyXray", 0}}));
        QVERIFY(m_tab.addPatient(QStringLiteral("A5"), QStringLiteral("H5"), QStringLiteral("Ultra"), {{"OkeyUltra", 0}}));
    }
    void cleanup() { m_tab.close(); }

    void orderTabIsTheChartsFirstTab()
    {
        QVERIFY(m_tab.openChart());
        auto *tabs = m_tab.chart()->findChild<QTabWidget *>(QStringLiteral("tabSSTab1"));
        QCOMPARE(tabs->tabText(0), QStringLiteral("&Send Requests"));
        // isAncestorOf is false for a widget and itself, so the second test covers a page that is
        // the tab's widget directly.
        QVERIFY(tabs->widget(0)->isAncestorOf(m_tab.page()) || tabs->widget(0) == m_tab.page());
        // The first tab must also be the current one, or the page would be hidden.
        QVERIFY(m_tab.page()->isVisible());
    }

    // The chart's load decides by the admission's charge flags which lists take orders.
    void admissionGateEnablesListsAndButtons_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<QList<bool>>("enabled"); // laboratory, X-ray, ultrasound, others
        QTest::newRow("every department open") << "A1" << "H1" << QList<bool>{true, true, true, true};
        QTest::newRow("laboratory on cash basis") << "A3" << "H3" << QList<bool>{false, true, true, true};
        QTest::newRow("X-ray on cash basis") << "A4" << "H4" << QList<bool>{true, false, true, true};
        QTest::newRow("ultrasound on cash basis") << "A5" << "H5" << QList<bool>{true, true, false, true};
    }
    void admissionGateEnablesListsAndButtons()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, hospNum);
        QFETCH(QList<bool>, enabled);
        // Another patient's chart first: the gate follows the patient opened last.
        QVERIFY(m_tab.openChart(QStringLiteral("A3"), QStringLiteral("H3")));
        // For A1 this shows a list being enabled again: A3 left the laboratory closed, and A1 must
        // open it.
        QVERIFY(m_tab.openChart(idNum, hospNum));
        // A list and its More button share one state. The others list is paired with no button, so
        // its null name skips the second check.
        const std::pair<const char *, const char *> controls[] = {
            {"lstListLaboratory", "cmdLabMore"}, {"lstListXray", "cmdXrayMore"}, {"lstListUltra", "cmdUltraMore"}, {"lstListOthers", nullptr}};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(control(controls[i].first)->isEnabled(), enabled.at(i));
            if (controls[i].second)
                QCOMPARE(control(controls[i].second)->isEnabled(), enabled.at(i));
        }
    }

    // Leaving the chart with lines in the basket offers to send them first.
    void leavingWithUnsentLinesOffersToSendThem()
    {
        QVERIFY(m_tab.openChart());
        orders::OrderLine line = pickedLine(*m_tab.list(QStringLiteral("lstListLaboratory")), 0);
        line.Amount = QStringLiteral(" 150");
        m_tab.page()->basket().AppendOrderLine(line);
        // The whole chain runs inside the click on cmdExit, which returns after the last box is
        // answered, so the answers are queued beforehand in the order the boxes come.
        MessageScript script;
        script.expectDialog<chart::frmMessage>([](chart::frmMessage &message) {
            QTest::mouseClick(message.findChild<QPushButton *>(QStringLiteral("cmdOption0")), Qt::LeftButton);
        });
        // The order save runs: its requesting doctor, then a transaction user who does not sign.
        script.expectDialog<core::frmRequestingDoctor>([](core::frmRequestingDoctor &doctor) {
            // The doctor is put straight into the session and the dialog closed as accepted,
            // without working its controls.
            core::session().RequestingDoctorCode = QStringLiteral("D1");
            core::session().RequestingDoctorName = QStringLiteral("Santos, Maria");
            doctor.done(QDialog::Accepted);
        });
        validation::expectValidationCancelled(script);
        script.expectMessage(QStringLiteral("Entered request(s) were not saved! \r\nDo you want to save and send the request(s)?"),
                             QStringLiteral("Confirmation"), ui::Icon::Information, QMessageBox::No);
        script.expectMessage(QStringLiteral("Go back to patient list?"), QStringLiteral("Confirmation"), ui::Icon::Question,
                             QMessageBox::No);
        QTest::mouseClick(m_tab.chart()->findChild<QPushButton *>(QStringLiteral("cmdExit")), Qt::LeftButton);
        QVERIFY(script.done());
        // The save was cancelled at validation and both questions were answered No, so the line
        // must still be in the basket.
        QVERIFY(m_tab.page()->hasUnsentOrders());
    }

    // A picker is made and filled by the set-up, holds its list in the fixed-pitch font, and keeps its
    // ticks and department text when its Close hides it.
    void pickerKeepsItsListWhenClosed()
    {
        QVERIFY(m_tab.openChart());
        ExamPicker *ct = picker("frmCTfile");
        QVERIFY(ct);
        QCOMPARE(ct->windowTitle(), QStringLiteral("CT Scan Examinations"));
        // Item texts are padded with blanks into columns, which line up just in a fixed-pitch
        // font; the style hint asks for such a font where Courier New is absent.
        QCOMPARE(ct->list()->font().family(), QStringLiteral("Courier New"));
        QCOMPARE(ct->list()->font().styleHint(), QFont::TypeWriter);
        QCOMPARE(codesOf(*ct->list()), (QStringList{"C1", "C2"}));
        const orders::OrderEntry entry = ct->orderEntry();
        // The entry holds pointers, so these comparisons prove that the picker works on the page's
        // own basket, profile grid and list and not on copies.
        QCOMPARE(entry.basket, &m_tab.page()->basket());
        QCOMPARE(entry.profiles, &m_tab.page()->basket().profiles());
        QCOMPARE(entry.lstListOthers, m_tab.list(QStringLiteral("lstListOthers")));
        QCOMPARE(entry.admission.IdNum, QStringLiteral("A1"));

        // The item's whole text is handed over and must come back unchanged, also in the picker's
        // text field.
        const QString othersItem = m_tab.list(QStringLiteral("lstListOthers"))->item(0)->text();
        ct->setDepartmentText(othersItem);
        MessageScript script;
        script.expectDialog<ExamPicker>([](ExamPicker &shown) {
            clickItem(*shown.list(), 1);
            QTest::mouseClick(shown.findChild<QPushButton *>(QStringLiteral("cmdCtexit")), Qt::LeftButton);
        });
        ui::execModal(*ct);
        QVERIFY(script.done());
        QVERIFY(!ct->isVisible());
        // The page must give back the same object, as a newly made picker would not have the tick
        // on C2.
        QCOMPARE(picker("frmCTfile"), ct);
        QCOMPARE(ct->list()->tickedRows(), QList<int>{1});
        QCOMPARE(ct->departmentText(), othersItem);
        QCOMPARE(ct->findChild<QLineEdit *>(QStringLiteral("txtCtdept"))->text(), othersItem);

        // The heart station's picker keeps the text as a value of its own.
        ExamPicker *heart = picker("frmHeart");
        heart->SetHSDept(othersItem);
        QCOMPARE(heart->GetHSDept().toString(), othersItem);
        QCOMPARE(heart->departmentText(), othersItem);

        // Another patient in the chart: the pickers work for that admission from now on.
        QVERIFY(m_tab.openChart(QStringLiteral("A2"), QStringLiteral("H2")));
        // ct is still the pointer fetched while A1 was open: opening A2 gives the existing picker
        // a new admission and clears its ticks.
        QCOMPARE(ct->orderEntry().admission.IdNum, QStringLiteral("A2"));
        QCOMPARE(ct->list()->tickedRows(), QList<int>{});
    }

    void requestScreenIsHandedItsCaptionAndDepartment()
    {
        QVERIFY(m_tab.openChart());
        {
            // The default answer has to be tried first, since setRequestScreen replaces it for
            // later calls. The block ends the script before the second half, which expects no box.
            MessageScript script;
            script.expectMessage(NotAvailable, QStringLiteral("Notification"), ui::Icon::Information);
            orders::examScreens().openRequestScreen(m_tab.page(), QStringLiteral("MRI Request Entry"), QStringLiteral("MR"),
                                                    m_tab.page()->orderEntry());
            QVERIFY(script.done());
        }
        QStringList opened;
        // The function set here gets the parent widget, caption, department and entry. It records
        // the last three as texts, the entry by its admission number, which gives the three
        // strings compared below.
        orders::examScreens().setRequestScreen(
            [&opened](QWidget *, const QString &caption, const QString &department, const orders::OrderEntry &entry) {
                opened << caption << department << entry.admission.IdNum;
            });
        orders::examScreens().openRequestScreen(m_tab.page(), QStringLiteral("MRI Request Entry"), QStringLiteral("MR"),
                                                m_tab.page()->orderEntry());
        QCOMPARE(opened, (QStringList{"MRI Request Entry", "MR", "A1"}));
    }
};

SURGIVANT_TEST_MAIN(tst_OrderEntryPage)
#include "tst_OrderEntryPage.moc"

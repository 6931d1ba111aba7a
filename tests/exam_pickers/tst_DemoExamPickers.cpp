#include "DepartmentExamPicker.h"
#include "ExamPickersScreens.h"
#include "HospitalConfiguration.h"
#include "MessageScript.h"
#include "OrderTabFixture.h"
#include "TestMain.h"
#include "frmRemarks.h"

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
    void init()
    {
        QVERIFY(m_tab.openDemo());
        core::LoadHospitalSettings();
        exam_pickers::registerExamPickersScreens();
        core::session().CurrentUser.EmployeeCode = QStringLiteral("1001");
    }
    void cleanup() { m_tab.close(); }

    void eachPickerAddsAPricedDemoExam_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("amount");
        // 2612002: room class A; 2612007: rate class F (room class B); 2612034: international, room class B.
        QTest::newRow("audiometry") << "2612002" << "100002" << "AU" << "AU001" << "";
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
        int row = -1;
        for (int r = 0; r < others.count(); ++r)
            if (others.item(r)->text().endsWith(dept))
                row = r;
        QVERIFY(row >= 0);
        MessageScript script;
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
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.at(0).Code, code);
        QCOMPARE(lines.at(0).Amount, amount);
    }
};

SURGIVANT_TEST_MAIN(tst_DemoExamPickers)
#include "tst_DemoExamPickers.moc"

#include "Connection.h"
#include "DepartmentExamPicker.h"
#include "ExamPickersScreens.h"
#include "MessageScript.h"
#include "OrderTabFixture.h"
#include "SettingRows.h"
#include "TestMain.h"
#include "frmRemarks.h"

#include <QPlainTextEdit>
#include <QPushButton>

using exam_pickers::DepartmentExamPicker;
using orders::CatalogueList;
using orders::ExamPicker;
using orders::OrderLine;

namespace {

const QString Message = QStringLiteral("Message ");
const QString Pending = QStringLiteral("The same exam had been requested at 12/05/2026 07:00:00 AM and it is pending.");
const QString ProcessedToday =
    QStringLiteral("This Request has been PROCCESSED TODAY AT 12/05/2026 08:00:00 AM! Do you wish to REPEAT it ?");
const QString Restricted = QStringLiteral("Item/Exam is restricted for Cash Basis Patients! ");
const QString CashBasisCT = QStringLiteral("The patient's account has been placed under cash basis for ( CT-SCAN Charges ) by the "
                                           "Billing Officer. Please advice the patient/watcher to see the Billing staff "
                                           "immediately for further instructions.");

void expectRemarks(MessageScript &script, bool enter = true)
{
    script.expectDialog<orders::frmRemarks>([enter](orders::frmRemarks &remarks) {
        if (!enter) {
            remarks.reject();
            return;
        }
        remarks.findChild<QPlainTextEdit *>(QStringLiteral("txtRemarks"))->setPlainText(QStringLiteral("fasting"));
        QTest::mouseClick(remarks.findChild<QPushButton *>(QStringLiteral("cmdEnter")), Qt::LeftButton);
    });
}

// The department of each picker, its exam table and the two exams every test has of it.
struct Department
{
    const char *form;
    const char *code;
    const char *table;
    const char *key;
    const char *name;
};
const Department departments[] = {
    {"frmAudio", "AU", "BUILD_FILE..tbCoAudioExam", "AudioExamID", "AudioExam"},
    {"frmCTfile", "CT", "BUILD_FILE..tbCoCTExam", "CTExamID", "CTExam"},
    {"frmHeart", "HS", "BUILD_FILE..tbCoHSExam", "HSExamID", "HSExam"},
    {"frmNuclear", "NU", "BUILD_FILE..tbCoNucExam", "NucExamID", "NuclearExam"},
    {"frmPTFile", "PT", "BUILD_FILE..tbCoPTExam", "PTExamID", "PTExam"},
    {"frmRTfile", "PA", "BUILD_FILE..tbCoRtsExam", "RTSExamID", "RTSExam"},
    {"frmNeuRoExams", "NE", "BUILD_FILE..tbCoNeuroExam", "NeuroExamID", "NeuroExam"},
};

} // namespace

// The seven department pickers, opened from the chart's other-departments list as the nurse does.
class tst_DepartmentExamPicker : public QObject
{
    Q_OBJECT

    OrderTabFixture m_tab;

    CatalogueList &others() { return *m_tab.list(QStringLiteral("lstListOthers")); }
    orders::OrderBasket &basket() { return m_tab.page()->basket(); }
    QStringList basketCodes()
    {
        QStringList codes;
        for (const OrderLine &line : basket().lines())
            codes << line.Code;
        return codes;
    }
    static int rowOf(const CatalogueList &list, const QString &code) { return codesOf(list).indexOf(code); }
    int othersRow(const QString &dept)
    {
        const QStringList texts = others().itemTexts();
        for (int row = 0; row < texts.size(); ++row)
            if (texts.at(row).endsWith(dept))
                return row;
        return -1;
    }
    bool addRequest(const QString &code, const QString &dept, const char *status)
    {
        return m_tab.addRow(QStringLiteral("STATION..tbNurseCommunicationFile"),
                            {{"IdNum", "A1"}, {"ItemID", code}, {"RevenueID", dept}, {"RequestDate", "2026-12-05 07:00:00"},
                             {"RecordStatus", status}, {"ProcessDate", "2026-12-05 08:00:00"}});
    }
    // Expects the department's picker, in which `act` works before "&Close".
    void expectPicker(MessageScript &script, std::function<void(DepartmentExamPicker &)> act)
    {
        script.expectDialog<ExamPicker>([act](ExamPicker &picker) {
            auto *own = qobject_cast<DepartmentExamPicker *>(&picker);
            QVERIFY(own);
            act(*own);
            QTest::mouseClick(picker.findChild<QPushButton *>(picker.design().closeButton), Qt::LeftButton);
        });
    }
    // Ticks the department on the other-departments list; the expected picker opens.
    void openPicker(const QString &dept) { clickItem(others(), othersRow(dept)); }
    // Picks `code` in the department's picker with its remarks entered.
    void pickOne(const QString &dept, const QString &code)
    {
        MessageScript script;
        expectPicker(script, [code](DepartmentExamPicker &p) { clickItem(*p.list(), rowOf(*p.list(), code)); });
        expectRemarks(script);
        openPicker(dept);
        QVERIFY(script.done());
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_tab.open());
        exam_pickers::registerExamPickersScreens();
        m_tab.db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 5), QTime(10, 0)));
        QVERIFY(m_tab.addRow(QStringLiteral("STATION..tbNurseUserRights"), {{"EmployeeID", "1001"}, {"EmployeeRights", "|1|2"}}));
        QVERIFY(m_tab.addRow(QStringLiteral("PATIENT_DATA..tbHospitalInfo"), {{"Company", "Demo"}, {"clientname", "ABC"}}));
        QVERIFY(m_tab.addRow(QStringLiteral("BUILD_FILE..tbCoNationality"),
                             {{"NationalityID", "AME"}, {"Nationality", "American"}, {"IsInternational", 1}}));
        for (const Department &d : departments) {
            QVERIFY(m_tab.addRow(QStringLiteral("BUILD_FILE..tbCoOtherDepartment"), {{"RevenueID", d.code}, {"ItemName", d.name}}));
            const bool catalogued = QByteArray(d.code) != "AU" && QByteArray(d.code) != "NE";
            // Exam 1 at 1500 in the room's class C and 1000 in class F, exam 2 without either, exam 3 inactive.
            for (const auto &[n, status, rateC, rateF] : {std::tuple{1, "A", QVariant(1500), QVariant(1000)},
                                                           std::tuple{2, "A", QVariant(), QVariant()},
                                                           std::tuple{3, "I", QVariant(700), QVariant(700)}}) {
                const QString code = QStringLiteral("%1%2").arg(QString::fromLatin1(d.code)).arg(n, 3, 10, QLatin1Char('0'));
                const QString name = QStringLiteral("%1 exam %2").arg(QString::fromLatin1(d.name)).arg(n);
                QVERIFY(catalogued ? m_tab.db.exec(QStringLiteral("INSERT INTO %1 (%2, %3, Status, RateC, RateF) VALUES (?, ?, ?, ?, ?)")
                                                      .arg(QString::fromLatin1(d.table), QString::fromLatin1(d.key),
                                                           QString::fromLatin1(d.name)),
                                                  {code, name, status, rateC, rateF})
                                   : m_tab.db.exec(QStringLiteral("INSERT INTO %1 (%2, %3, Status) VALUES (?, ?, ?)")
                                                      .arg(QString::fromLatin1(d.table), QString::fromLatin1(d.key),
                                                           QString::fromLatin1(d.name)),
                                                  {code, name, status}));
                if (QByteArray(d.code) == "NE" && !rateC.isNull())
                    QVERIFY(m_tab.addRow(QStringLiteral("BUILD_FILE..tbCoOtherRevenue"),
                                         {{"OtherRevenueID", code}, {"OtherRevenue", name}, {"OtherSectionID", "NE"}, {"RateC", rateC}, {"RateF", rateF}}));
            }
        }
        // Set by an earlier dialog of a client that asks for them: the remarks leave them as they are.
        core::session().ExamRequestingDoctor = QStringLiteral("D7");
        core::session().ExamOnCall = QStringLiteral("on call");
    }
    void cleanup() { m_tab.close(); }

    // Each picker lists its active exams and adds one line per tick, written as its department writes
    // it; its Close puts the other-departments item back itself where it must.
    void eachPickerAddsItsLine_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("listName");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("stat");
        QTest::addColumn<bool>("doctors");
        QTest::addColumn<bool>("closePutsBack");
        QTest::newRow("audiometry") << "frmAudio" << "AU" << "Audiometry Examinations" << "lstListAudio" << "" << "" << true << true;
        QTest::newRow("CT scan") << "frmCTfile" << "CT" << "CT Scan Examinations" << "lstListCT" << " 1500" << "N" << true << true;
        QTest::newRow("heart station") << "frmHeart" << "HS" << "Heart Station Examinations" << "lstListHS" << " 1500" << "N" << false << false;
        QTest::newRow("nuclear") << "frmNuclear" << "NU" << "Nuclear Medicine Examinations" << "lstListNuclear" << " 1500" << "N" << true << true;
        QTest::newRow("physical therapy") << "frmPTFile" << "PT" << "PTExaminations" << "lstListPT" << " 1500" << "N" << true << false;
        QTest::newRow("pulmonary") << "frmRTfile" << "PA" << "Pulmonary Examinations" << "lstListRTS" << " 1500" << "N" << true << false;
        QTest::newRow("neurology") << "frmNeuRoExams" << "NE" << "Neurology Examinations" << "lstListNeuro" << " 1500" << "N" << true << true;
    }
    void eachPickerAddsItsLine()
    {
        QFETCH(QString, form);
        QFETCH(QString, dept);
        QFETCH(QString, caption);
        QFETCH(QString, listName);
        QFETCH(QString, amount);
        QFETCH(QString, stat);
        QFETCH(bool, doctors);
        QFETCH(bool, closePutsBack);
        QVERIFY(m_tab.openChart());
        const QString code = dept + QStringLiteral("001");
        QString itemText;
        int row = -1;
        bool othersTickedAfterClose = false;
        MessageScript script;
        script.expectDialog<ExamPicker>([&](ExamPicker &picker) {
            QCOMPARE(picker.objectName(), form);
            QCOMPARE(picker.windowTitle(), caption);
            QCOMPARE(bool(picker.windowFlags() & Qt::WindowCloseButtonHint), dept == u"NE");
            CatalogueList &l = *picker.list();
            QCOMPARE(l.objectName(), listName);
            QCOMPARE(codesOf(l), (QStringList{dept + "001", dept + "002"}));
            row = rowOf(l, code);
            itemText = l.item(row)->text();
            clickItem(l, row);
            QVERIFY(l.isTicked(row));
            // Neurology's close box ends the picker as "&Close" does.
            if (dept == u"NE")
                picker.close();
            else
                QTest::mouseClick(picker.findChild<QPushButton *>(picker.design().closeButton), Qt::LeftButton);
            othersTickedAfterClose = others().isTicked(othersRow(dept));
            QVERIFY(picker.isHidden());
        });
        expectRemarks(script);
        openPicker(dept);
        QVERIFY(script.done());
        QCOMPARE(othersTickedAfterClose, !closePutsBack);

        OrderLine expected;
        expected.Dept = dept;
        expected.Code = code;
        expected.Description = orders::CatalogueItem::parse(itemText).description;
        expected.Qty = QStringLiteral("1");
        expected.Amount = amount;
        expected.Stat = stat;
        expected.Remarks = QStringLiteral("fasting");
        expected.SourceList = listName;
        expected.ItemText = itemText;
        expected.ItemIndex = QString::number(row);
        expected.Specimen = QStringLiteral("0");
        expected.Transplant = expected.Dialysis = expected.AMPickUp = QStringLiteral("0");
        if (doctors) {
            expected.RequestingDoctor = QStringLiteral("D7");
            expected.OnCall = QStringLiteral("on call");
        }
        QCOMPARE(basket().lines(), QList<OrderLine>{expected});
        // The picker kept its tick while hidden; the next opening shows it.
        MessageScript again;
        expectPicker(again, [&](DepartmentExamPicker &p) { QVERIFY(p.list()->isTicked(row)); });
        openPicker(dept);
        QVERIFY(again.done());
    }

    // Unticking takes out exactly the first line of the item; the only line leaves one blank row, into
    // which the next exam, from another picker, is written.
    void untickingTakesTheLineOut()
    {
        QVERIFY(m_tab.openChart());
        pickOne(QStringLiteral("NU"), QStringLiteral("NU001"));
        MessageScript script;
        expectPicker(script, [&](DepartmentExamPicker &p) {
            CatalogueList &l = *p.list();
            clickItem(l, rowOf(l, "CT002"));
            clickItem(l, rowOf(l, "CT001"));
            QCOMPARE(basketCodes(), (QStringList{"NU001", "CT002", "CT001"}));
            clickItem(l, rowOf(l, "CT002"));
            QCOMPARE(basketCodes(), (QStringList{"NU001", "CT001"}));
            QVERIFY(!l.isTicked(rowOf(l, "CT002")));
            QVERIFY(l.isTicked(rowOf(l, "CT001")));
            clickItem(l, rowOf(l, "CT001"));
        });
        expectRemarks(script);
        expectRemarks(script);
        openPicker(QStringLiteral("CT"));
        QVERIFY(script.done());
        QCOMPARE(basketCodes(), QStringList{"NU001"});

        MessageScript last;
        expectPicker(last, [](DepartmentExamPicker &p) { clickItem(*p.list(), rowOf(*p.list(), "NU001")); });
        openPicker(QStringLiteral("NU"));
        QVERIFY(last.done());
        QVERIFY(basket().isEmpty());
        QCOMPARE(basket().grid().Rows(), 2);
        pickOne(QStringLiteral("PT"), QStringLiteral("PT001"));
        QCOMPARE(basketCodes(), QStringList{"PT001"});
        QCOMPARE(basket().grid().TextMatrix(1, orders::CodeColumn), QStringLiteral("PT001"));
    }

    // The refusals before the remarks: each tells its message, takes the tick back and adds nothing.
    void refusals_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("okeyCT");      // the admission's CT charge flag ("null": Null), set once the chart is open
        QTest::addColumn<QVariant>("unrestricted");
        QTest::addColumn<QString>("request");     // "", "pending" or "processed"
        QTest::addColumn<int>("repeat");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("added");
        const QVariant none;
        QTest::newRow("pending") << "PT" << "ABC" << "1" << none << "pending" << 0 << Pending << false;
        QTest::newRow("processed today, not repeated") << "HS" << "ABC" << "1" << none << "processed" << int(QMessageBox::No)
                                                       << ProcessedToday << false;
        QTest::newRow("processed today, repeated") << "NE" << "ABC" << "1" << none << "processed" << int(QMessageBox::Yes)
                                                   << ProcessedToday << true;
        QTest::newRow("WYR cash basis, flag Null") << "CT" << "WYR" << "0" << none << "" << 0 << Restricted << false;
        QTest::newRow("WYR cash basis, flag 0") << "CT" << "WYR" << "0" << QVariant(0) << "" << 0 << Restricted << false;
        QTest::newRow("WYR cash basis, flag 1") << "CT" << "WYR" << "0" << QVariant(1) << "" << 0 << "" << true;
        // Billing left the CT flag Null: the account is on cash basis for CT all the same.
        QTest::newRow("WYR, CT flag Null, flag 0") << "CT" << "WYR" << "null" << QVariant(0) << "" << 0 << Restricted << false;
        QTest::newRow("WYR cash basis, flag 1, pending") << "CT" << "WYR" << "0" << QVariant(1) << "pending" << 0 << Pending << false;
        QTest::newRow("WYR not on cash basis") << "CT" << "WYR" << "1" << none << "" << 0 << "" << true;
    }
    void refusals()
    {
        QFETCH(QString, dept);
        QFETCH(QString, client);
        QFETCH(QString, okeyCT);
        QFETCH(QVariant, unrestricted);
        QFETCH(QString, request);
        QFETCH(int, repeat);
        QFETCH(QString, message);
        QFETCH(bool, added);
        const QString code = dept + QStringLiteral("001");
        QVERIFY(m_tab.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET clientname = ?"), {client}));
        QVERIFY(m_tab.db.exec(QStringLiteral("UPDATE BUILD_FILE..tbCoCTExam SET Unrestricted = ?"), {unrestricted}));
        if (!request.isEmpty())
            QVERIFY(addRequest(code, dept, request == u"pending" ? "" : "X"));
        QVERIFY(m_tab.openChart());
        QVERIFY(m_tab.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OkeyCT = ? WHERE IDNum = 'A1'"),
                              {okeyCT == u"null" ? QVariant() : QVariant(okeyCT)}));
        MessageScript script;
        if (okeyCT != u"1" && client == u"WYR")
            script.expectMessage(CashBasisCT, QStringLiteral("Notification"), ui::Icon::Warning);
        bool ticked = false;
        expectPicker(script, [&](DepartmentExamPicker &p) {
            clickItem(*p.list(), rowOf(*p.list(), code));
            ticked = p.list()->isTicked(rowOf(*p.list(), code));
        });
        if (message == Restricted)
            script.expectMessage(Restricted, QStringLiteral("Restricted"), ui::Icon::Warning);
        else if (message == Pending)
            script.expectMessage(Pending, Message, ui::Icon::NoIcon);
        else if (!message.isEmpty())
            script.expectMessage(message, Message, ui::Icon::Critical, QMessageBox::StandardButton(repeat));
        if (added)
            expectRemarks(script);
        openPicker(dept);
        QVERIFY(script.done());
        QCOMPARE(ticked, added);
        QCOMPARE(basketCodes(), added ? QStringList{code} : QStringList{});
    }

    // The arrow keys onto a ticked exam run the click again: its line is there, so nothing is asked and
    // nothing added, not even for an exam processed today.
    void arrowKeysOntoATickedExam()
    {
        QVERIFY(addRequest(QStringLiteral("PA001"), QStringLiteral("PA"), "X"));
        QVERIFY(m_tab.openChart());
        MessageScript script;
        expectPicker(script, [&](DepartmentExamPicker &p) {
            CatalogueList &l = *p.list();
            clickItem(l, rowOf(l, "PA001"));
            clickItem(l, rowOf(l, "PA002"));
            l.setFocus();
            QTest::keyClick(&l, Qt::Key_Up);
            QCOMPARE(l.currentRow(), rowOf(l, "PA001"));
            QTest::keyClick(&l, Qt::Key_Down);
            QCOMPARE(l.tickedRows().size(), 2);
        });
        // PA001 asks its question once, when ticked.
        script.expectMessage(ProcessedToday, Message, ui::Icon::Critical, QMessageBox::Yes);
        expectRemarks(script);
        expectRemarks(script);
        openPicker(QStringLiteral("PA"));
        QVERIFY(script.done());
        QCOMPARE(basketCodes(), (QStringList{"PA001", "PA002"}));
    }

    // A cancelled remarks dialog orders nothing and takes the tick back.
    void cancelledRemarksAddNothing()
    {
        QVERIFY(m_tab.openChart());
        bool ticked = true;
        MessageScript script;
        expectPicker(script, [&](DepartmentExamPicker &p) {
            clickItem(*p.list(), rowOf(*p.list(), "HS001"));
            ticked = !p.list()->tickedRows().isEmpty();
        });
        expectRemarks(script, false);
        openPicker(QStringLiteral("HS"));
        QVERIFY(script.done());
        QVERIFY(!ticked);
        QVERIFY(basket().isEmpty());
        QVERIFY(!core::session().RemarksCancelled);
    }

    // The price: rate class F takes the catalogue's RateF (neurology always asks the price procedure),
    // any other class the procedure's price; an international patient pays 1.1 times it while the
    // setting is on; no price leaves AMOUNT empty.
    void prices_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("classF");
        QTest::addColumn<bool>("international");
        QTest::addColumn<bool>("setting");
        QTest::addColumn<QString>("amount");
        QTest::newRow("class C") << "CT" << "CT001" << false << false << true << " 1500";
        QTest::newRow("class F") << "HS" << "HS001" << true << false << true << " 1000";
        QTest::newRow("class F, no rate") << "PT" << "PT002" << true << false << true << "";
        QTest::newRow("class F, no catalogue row") << "NU" << "NU009" << true << false << true << "";
        QTest::newRow("neurology ignores class F") << "NE" << "NE001" << true << false << true << " 1500";
        QTest::newRow("international") << "PA" << "PA001" << false << true << true << "1650";
        QTest::newRow("international, class F") << "CT" << "CT001" << true << true << true << "1100";
        QTest::newRow("international, setting off") << "PA" << "PA001" << false << true << false << " 1500";
        QTest::newRow("international, no price") << "NE" << "NE002" << false << true << true << "";
    }
    void prices()
    {
        QFETCH(QString, dept);
        QFETCH(QString, code);
        QFETCH(bool, classF);
        QFETCH(bool, international);
        QFETCH(bool, setting);
        QFETCH(QString, amount);
        if (code == u"NU009")
            // Listed, yet gone from the catalogue by the time it is ticked.
            QVERIFY(m_tab.db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoNucExam (NucExamID, NuclearExam, Status) "
                                                 "VALUES ('NU009', 'Bone scan', 'A')")));
        if (classF)
            QVERIFY(m_tab.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET isSpecial = 1 WHERE IDNum = 'A1'")));
        if (international)
            QVERIFY(m_tab.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET NationalityID = 'AME' WHERE HospNum = 'H1'")));
        QVERIFY(loadSettingRows(m_tab.db, {{QStringLiteral("ORAllowInternationalRate"), setting ? QStringLiteral("1") : QStringLiteral("0")}}));
        QVERIFY(m_tab.openChart());
        MessageScript script;
        expectPicker(script, [&](DepartmentExamPicker &p) {
            if (code == u"NU009")
                QVERIFY(m_tab.db.exec(QStringLiteral("DELETE FROM BUILD_FILE..tbCoNucExam WHERE NucExamID = 'NU009'")));
            clickItem(*p.list(), rowOf(*p.list(), code));
        });
        expectRemarks(script);
        openPicker(dept);
        QVERIFY(script.done());
        QCOMPARE(basketCodes(), QStringList{code});
        QCOMPARE(basket().lines().at(0).Amount, amount);
        QCOMPARE(core::session().ExamAmount, amount);
    }

    // A failure at any read of a tick, before the remarks or after them, shows the common error box;
    // the tick is taken back and the basket stays as it was.
    void aFailedReadChangesNothing_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<bool>("classF");
        QTest::newRow("CT at WYR on cash basis") << "CT" << false;
        QTest::newRow("heart station, class F") << "HS" << true;
        QTest::newRow("neurology") << "NE" << false;
    }
    void aFailedReadChangesNothing()
    {
        QFETCH(QString, dept);
        QFETCH(bool, classF);
        const QString code = dept + QStringLiteral("001");
        const bool ct = dept == u"CT";
        if (ct) {
            QVERIFY(m_tab.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET clientname = 'WYR'")));
            QVERIFY(m_tab.db.exec(QStringLiteral("UPDATE BUILD_FILE..tbCoCTExam SET Unrestricted = 1")));
        }
        if (classF)
            QVERIFY(m_tab.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET isSpecial = 1 WHERE IDNum = 'A1'")));
        QVERIFY(m_tab.openChart());
        pickOne(QStringLiteral("PT"), QStringLiteral("PT001"));
        if (ct)
            QVERIFY(m_tab.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OkeyCT = 0 WHERE IDNum = 'A1'")));
        const QList<OrderLine> before = basket().lines();
        db::Connection &c = m_tab.db.conn();
        const auto expectCashBasis = [ct](MessageScript &script) {
            if (ct)
                script.expectMessage(CashBasisCT, QStringLiteral("Notification"), ui::Icon::Warning);
        };

        // What the remarks dialog reads as it opens, alone.
        int dialogReads = 0;
        {
            MessageScript script;
            script.expectDialog<orders::frmRemarks>([](orders::frmRemarks &remarks) { remarks.reject(); });
            const int from = c.statementCount();
            orders::frmRemarks remarks({dept, code, QStringLiteral("A1"), false}, m_tab.chart());
            ui::execModal(remarks);
            dialogReads = c.statementCount() - from;
            QVERIFY(script.done());
            core::session().RemarksCancelled = false;
        }
        // One good tick, untaken: where the picker's own reads stand among the dialog's.
        int start = 0, shown = 0, closed = 0, end = 0;
        {
            MessageScript script;
            expectCashBasis(script);
            expectPicker(script, [&](DepartmentExamPicker &p) {
                start = c.statementCount();
                clickItem(*p.list(), rowOf(*p.list(), code));
                end = c.statementCount();
                clickItem(*p.list(), rowOf(*p.list(), code));
            });
            script.expectDialog<orders::frmRemarks>([&](orders::frmRemarks &remarks) {
                shown = c.statementCount();
                QTest::mouseClick(remarks.findChild<QPushButton *>(QStringLiteral("cmdEnter")), Qt::LeftButton);
                closed = c.statementCount();
            });
            openPicker(dept);
            QVERIFY(script.done());
        }
        QCOMPARE(basket().lines(), before);
        QList<int> reads;
        for (int k = 1; k <= shown - dialogReads - start; ++k)
            reads << k;
        for (int k = closed - start + 1; k <= end - start; ++k)
            reads << k;
        QVERIFY(reads.size() >= (ct ? 4 : 3));
        for (const int k : reads) {
            MessageScript script;
            expectCashBasis(script);
            bool ticked = true;
            expectPicker(script, [&](DepartmentExamPicker &p) {
                c.failStatement(k);
                clickItem(*p.list(), rowOf(*p.list(), code));
                c.clearFault();
                ticked = p.list()->isTicked(rowOf(*p.list(), code));
            });
            if (k > shown - start)
                expectRemarks(script);
            script.expectErrorBox();
            openPicker(dept);
            QVERIFY2(script.done(), qPrintable(QString::number(k)));
            QVERIFY(!ticked);
            QCOMPARE(basket().lines(), before);
        }
    }
};

SURGIVANT_TEST_MAIN(tst_DepartmentExamPicker)
#include "tst_DepartmentExamPicker.moc"

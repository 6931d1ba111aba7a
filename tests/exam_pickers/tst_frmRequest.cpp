#include "ChargeEntryGrid.h"
#include "ComponentFactory.h"
#include "Connection.h"
#include "ExamPickersScreens.h"
#include "ExamRequestGridPolicy.h"
#include "MessageScript.h"
#include "PasteKeys.h"
#include "OrderTabFixture.h"
#include "ProcessState.h"
#include "SharedComponents.h"
#include "TestMain.h"
#include "clsCodeSearch.h"
#include "frmPickList.h"
#include "frmRemarks.h"
#include "frmRequest.h"

#include <QLabel>
#include <QScreen>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

using exam_pickers::frmRequest;
using orders::OrderLine;
using namespace exam_pickers;

namespace {

const QString Notification = QStringLiteral("Notification");
const QString CodePrompt =
    QStringLiteral("Type the Examination Code or first few Letter(s) of the Examination name then press the <Enter> Key.");
const QString StatPrompt = QStringLiteral("Type [Y]-YES if the Examination is STAT and [N]-NO if it is ROUTINE.");
const QString SameExam = QStringLiteral("Can't request the same examination.");
const QString InOrders = QStringLiteral("Examination is already in the Orders List.");
const QString Message = QStringLiteral("Message ");
const QString Pending = QStringLiteral("The same exam had been requested at 12/02/2026 07:00:00 AM and it is pending.");
const QString ProcessedToday =
    QStringLiteral("This Request has been PROCCESSED TODAY AT 12/02/2026 08:00:00 AM! Do you wish to REPEAT it ?");

// The next pick list chooses the code and is closed with OK.
void pick(MessageScript &script, const QString &code)
{
    script.expectDialog<components::frmPickList>([code](components::frmPickList &list) {
        QVERIFY2(list.selectCode(code), qPrintable(code));
        QTest::mouseClick(list.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
}

// The next remarks dialog: remarks typed and Enter, or Esc.
void remarks(MessageScript &script, const QString &text = QStringLiteral("fasting"), bool enter = true,
             const QString &reason = {})
{
    script.expectDialog<orders::frmRemarks>([text, enter, reason](orders::frmRemarks &dialog) {
        if (!enter) {
            dialog.reject();
            return;
        }
        dialog.findChild<QPlainTextEdit *>(QStringLiteral("txtRemarks"))->setPlainText(text);
        dialog.findChild<QPlainTextEdit *>(QStringLiteral("txtReason"))->setPlainText(reason);
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("cmdEnter")), Qt::LeftButton);
    });
}

} // namespace

// The exam request grid, opened from the chart's order tab as the nurse opens it and typed through its box.
class tst_frmRequest : public QObject
{
    Q_OBJECT

    OrderTabFixture m_tab;
    frmRequest *m_form = nullptr;

    controls::FlexGrid &grid() const { return *m_form->findChild<controls::FlexGrid *>(QStringLiteral("mshflexEntry")); }
    QLineEdit *box() const { return grid().editor(); }
    QString cell(int row, int col) const { return grid().TextMatrix(row, col); }
    QStringList row(int r) const
    {
        QStringList cells;
        for (int col = 0; col <= ToIncludeColumn; ++col)
            cells << cell(r, col);
        return cells;
    }
    // Where the cursor stands and whether the box shows over it.
    QString at() const
    {
        return QStringLiteral("%1,%2,%3").arg(grid().Row()).arg(grid().Col()).arg(box()->isVisible() ? "open" : "closed");
    }
    QString prompt() const { return m_form->findChild<QLabel *>(QStringLiteral("lblMessage"))->text(); }
    void key(Qt::Key k) { QTest::keyClick(box(), k); }
    void enter(const QString &typed)
    {
        QVERIFY2(box()->isVisible(), qPrintable(at() + u' ' + typed));
        box()->selectAll();
        key(Qt::Key_Backspace);
        QTest::keyClicks(box(), typed);
        key(Qt::Key_Return);
    }
    // A code typed and picked, its remarks entered.
    void enterExam(MessageScript &script, const QString &code, const QString &remarksText = QStringLiteral("fasting"))
    {
        pick(script, code);
        remarks(script, remarksText);
        enter(code);
    }
    void click(int r, int col)
    {
        const QRect rect = grid().visualRect(grid().model()->index(r - 1, col));
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, rect.center());
    }
    void button(const char *name) { QTest::mouseClick(m_form->findChild<QPushButton *>(QString::fromLatin1(name)), Qt::LeftButton); }

    // Opens the grid as the chart opens it: `opener` clicks a search button or ticks an other-departments
    // item; `act` works in the grid, whose "&Exit" closes it when `act` leaves it open.
    void openGrid(MessageScript &script, const std::function<void()> &opener, const std::function<void()> &act)
    {
        script.expectDialog<frmRequest>([this, act](frmRequest &form) {
            m_form = &form;
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            act();
            if (form.isVisible())
                QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("cmdOption1")), Qt::LeftButton);
            m_form = nullptr;
        });
        opener();
    }
    std::function<void()> searchButton(const QString &name)
    {
        return [this, name] { QTest::mouseClick(m_tab.page()->findChild<QPushButton *>(name), Qt::LeftButton); };
    }
    std::function<void()> othersItem(const QString &dept)
    {
        return [this, dept] {
            orders::CatalogueList &others = *m_tab.list(QStringLiteral("lstListOthers"));
            const QStringList texts = others.itemTexts();
            for (int r = 0; r < texts.size(); ++r)
                if (texts.at(r).endsWith(dept)) {
                    clickItem(others, r);
                    return;
                }
            QFAIL(qPrintable(dept));
        };
    }
    // The laboratory grid, opened on a chart of patient A1.
    void openLab(MessageScript &script, const std::function<void()> &act) { openGrid(script, searchButton(QStringLiteral("cmdLabMore")), act); }

    QStringList basketCodes()
    {
        QStringList codes;
        for (const OrderLine &line : m_tab.page()->basket().lines())
            codes << line.Dept + u'/' + line.Code + u'/' + line.Qty + u'/' + line.Amount;
        return codes;
    }
    QStringList profileRows(const controls::FlexGrid &profiles)
    {
        QStringList rows;
        for (int r = 1; r < profiles.Rows(); ++r)
            if (!profiles.TextMatrix(r, 1).isEmpty())
                rows << profiles.TextMatrix(r, 1) + u'/' + profiles.TextMatrix(r, 3);
        return rows;
    }
    QStringList formProfiles() { return profileRows(m_form->profileGrid()); }

    bool addExam(const char *table, const char *key, const char *name, const QString &code, const QString &description,
                 int rateC, Values more = {})
    {
        QStringList columns{QString::fromLatin1(key), QString::fromLatin1(name), QStringLiteral("RateA"), QStringLiteral("RateC")};
        db::Params params{code, description, rateC / 2, rateC};
        for (const auto &[column, value] : more) {
            columns << column;
            params << value;
        }
        return m_tab.db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                 .arg(QString::fromLatin1(table), columns.join(u", "),
                                      QStringList(columns.size(), QStringLiteral("?")).join(u", ")),
                             params);
    }
    bool addRequest(const QString &code, const QString &dept, const char *status)
    {
        return m_tab.addRow(QStringLiteral("STATION..tbNurseCommunicationFile"),
                            {{"IdNum", "A1"}, {"ItemID", code}, {"RevenueID", dept}, {"RequestDate", "2026-12-02 07:00:00"},
                             {"RecordStatus", status}, {"ProcessDate", "2026-12-02 08:00:00"}});
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_tab.open());
        exam_pickers::registerExamPickersScreens();
        auto &search = core::sharedComponents().CodeSearch;
        search = components::CreateComponentAs<components::clsCodeSearch>(QStringLiteral("Drelbix.clsCodeSearch"));
        search->setConnection(m_tab.db.conn());
        m_tab.db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 2), QTime(10, 0)));
        QVERIFY(m_tab.addRow(QStringLiteral("STATION..tbNurseUserRights"), {{"EmployeeID", "1001"}, {"EmployeeRights", "|1|2"}}));
        QVERIFY(m_tab.addRow(QStringLiteral("PATIENT_DATA..tbHospitalInfo"), {{"Company", "Demo"}, {"clientname", "ABC"}}));
        const char *lab[] = {"BUILD_FILE..tbCoLabExam", "LabExamID", "LabExam"};
        QVERIFY(addExam(lab[0], lab[1], lab[2], "LB001", "Complete blood count", 250, {{"LabSectionID", "HEM"}}));
        QVERIFY(addExam(lab[0], lab[1], lab[2], "LB002", "Potassium", 250,
                        {{"LabSectionID", "CHM"}, {"Isprocedure", 1}, {"Openquantity", 1}, {"MaxQty", 5}}));
        QVERIFY(addExam(lab[0], lab[1], lab[2], "LB003", "Sodium", 150, {{"LabSectionID", "CHM"}}));
        QVERIFY(addExam(lab[0], lab[1], lab[2], "LB100", "Electrolytes", 300, {{"LabSectionID", "CHM"}}));
        for (const char *member : {"LB002", "LB003"})
            QVERIFY(m_tab.addRow(QStringLiteral("BUILD_FILE..tbCoLabProfile"), {{"ProfileID", "LB100"}, {"LabExamID", member}}));
        QVERIFY(addExam("BUILD_FILE..tbCoXrayExam", "XrayExamID", "XrayExam", "XR001", "Chest PA", 450));
        for (const auto &[code, name, section] : {std::tuple{"MR001", "MRI of the brain", "MR"}, std::tuple{"EN001", "Gastroscopy", "EN"}})
            QVERIFY(addExam("BUILD_FILE..tbCoOtherRevenue", "OtherRevenueID", "OtherRevenue", code, name, 9000,
                            {{"OtherSectionID", section}}));
        for (const auto &[code, name] : {std::pair{"MR", "MRI"}, std::pair{"EN", "Endoscopy"}})
            QVERIFY(m_tab.addRow(QStringLiteral("BUILD_FILE..tbCoOtherDepartment"), {{"RevenueID", code}, {"ItemName", name}}));
        QVERIFY(m_tab.addRow(QStringLiteral("BUILD_FILE..tbCoRevenueCode"), {{"RevenueID", "EN"}, {"ItemName", "Endoscopy Unit"}}));
        QVERIFY(m_tab.openChart());
    }
    void cleanup()
    {
        m_tab.close();
        core::sharedComponents().CodeSearch.reset();
    }

    // Each opener shows the grid with its caption and department: one empty row, the box on its CODE
    // with the CODE prompt.
    void eachOpenerShowsItsGrid_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("dept");
        QTest::newRow("laboratory") << "cmdLabMore" << "Laboratory Request Entry" << "LB";
        QTest::newRow("ultrasound") << "cmdUltraMore" << "Ultrasound Request Entry" << "US";
        QTest::newRow("X-ray") << "cmdXrayMore" << "Xray Request Entry" << "XR";
        QTest::newRow("MRI") << "MR" << "MRI Request Entry" << "MR";
        QTest::newRow("other department") << "EN" << "Endoscopy" << "EN";
    }
    void eachOpenerShowsItsGrid()
    {
        QFETCH(QString, opener);
        QFETCH(QString, caption);
        QFETCH(QString, dept);
        MessageScript script;
        openGrid(script, opener.startsWith(u"cmd") ? searchButton(opener) : othersItem(opener), [&] {
                     QCOMPARE(m_form->windowTitle(), caption);
                     QCOMPARE(m_form->findChild<QLineEdit *>(QStringLiteral("txtDept"))->text(), dept);
                     QCOMPARE(m_form->Department(), dept);
                     QCOMPARE(grid().Rows(), 2);
                     QCOMPARE(grid().TextMatrix(0, ExamCodeColumn), QStringLiteral("CODE"));
                     QCOMPARE(grid().TextMatrix(0, StatColumn), QStringLiteral("STAT"));
                     QCOMPARE(grid().TextMatrix(0, ReasonColumn), QStringLiteral("REASON"));
                     QCOMPARE(at(), QStringLiteral("1,1,open"));
                     QCOMPARE(box()->maxLength(), 10);
                     QCOMPARE(prompt(), CodePrompt);
                 });
        QVERIFY(script.done());
        QVERIFY(m_tab.page()->basket().isEmpty());
    }

    // A laboratory exam typed as the nurse types it: the code is looked up and priced by the patient's
    // class (C), the remarks fill the row on one line, QTY of an exam of one is skipped, STAT takes "y" as
    // "Y", Enter on REMARKS of a complete row adds the next row; "&Accept" puts the rows into the basket
    // with the form's department and closes.
    void aLaboratoryRowTypedAndAccepted()
    {
        MessageScript script;
        openLab(script, [&] {
            enterExam(script, QStringLiteral("lb001"), QStringLiteral("first line\r\nsecond"));
            QCOMPARE(row(1), (QStringList{"1", "LB001", "Complete blood count", "1", "250", "HEM", "N", "first line second",
                                          "0", "0", "0", "0", "0", "", "", "", "0"}));
            QCOMPARE(at(), QStringLiteral("1,6,open"));
            QCOMPARE(prompt(), StatPrompt);
            QCOMPARE(box()->maxLength(), 1);
            QTest::keyClicks(box(), QStringLiteral("y"));
            QCOMPARE(box()->text(), QStringLiteral("Y"));
            key(Qt::Key_Return);
            QCOMPARE(cell(1, StatColumn), QStringLiteral("Y"));
            QCOMPARE(at(), QStringLiteral("1,7,open"));
            enter(QStringLiteral("after meals"));
            QCOMPARE(cell(1, RemarksColumn), QStringLiteral("AFTER MEALS"));
            QCOMPARE(grid().Rows(), 3);
            QCOMPARE(cell(2, RowNumberColumn), QStringLiteral("2"));
            QCOMPARE(at(), QStringLiteral("2,1,open"));
            enterExam(script, QStringLiteral("LB003"));
            button("cmdOption0");
            QVERIFY(!m_form->isVisible());
        });
        QVERIFY(script.done());
        const QList<OrderLine> lines = m_tab.page()->basket().lines();
        QCOMPARE(basketCodes(), (QStringList{"LB/LB001/1/250", "LB/LB003/1/150"}));
        QCOMPARE(lines.at(0).Section, QStringLiteral("HEM"));
        QCOMPARE(lines.at(0).Stat, QStringLiteral("Y"));
        QCOMPARE(lines.at(0).Remarks, QStringLiteral("AFTER MEALS"));
        QCOMPARE(lines.at(0).Specimen, QStringLiteral("0"));
        QVERIFY(lines.at(0).SourceList.isEmpty() && lines.at(0).ItemIndex.isEmpty());
    }

    // Each prompt shows whole in the "Message" frame, which stays inside the fixed window beside the
    // buttons, with the grid above it, on the workstation's screen.
    void eachPromptShowsWholeInItsFrame()
    {
        MessageScript script;
        openLab(script, [&] {
            QVERIFY(m_form->screen()->availableGeometry().contains(m_form->frameGeometry()));
            auto *label = m_form->findChild<QLabel *>(QStringLiteral("lblMessage"));
            auto *frame = m_form->findChild<QWidget *>(QStringLiteral("fraMessage"));
            auto *top = m_form->findChild<QWidget *>(QStringLiteral("fraReq"));
            QVERIFY(m_form->rect().contains(frame->geometry()));
            QVERIFY(top->geometry().bottom() < frame->geometry().top());
            QVERIFY(!frame->geometry().intersects(m_form->findChild<QWidget *>(QStringLiteral("cmdOption2"))->geometry()));
            QCOMPARE(prompt(), CodePrompt);
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(prompt()));
            QVERIFY(frame->contentsRect().contains(label->geometry()));
            enterExam(script, QStringLiteral("LB001"));
            QCOMPARE(prompt(), StatPrompt);
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(prompt()));
        });
        QVERIFY(script.done());
    }

    // "&Accept" skips a row without a code between others and appends to a basket that has lines.
    void acceptSkipsRowsWithoutCodeAndAppends()
    {
        MessageScript script;
        openLab(script, [&] {
            for (const char *code : {"LB001", "LB003", "LB002"}) {
                enterExam(script, QString::fromLatin1(code));
                while (grid().Col() != ExamCodeColumn)
                    key(Qt::Key_Return);
            }
            key(Qt::Key_Up);
            key(Qt::Key_Up);
            key(Qt::Key_Up);
            QCOMPARE(at(), QStringLiteral("1,1,open"));
            QTest::keyClick(box(), Qt::Key_F3);
            button("cmdOption0");
        });
        openLab(script, [&] {
            enterExam(script, QStringLiteral("LB001"));
            button("cmdOption0");
        });
        QVERIFY(script.done());
        QCOMPARE(basketCodes(), (QStringList{"LB/LB003/1/150", "LB/LB002/1/250", "LB/LB001/1/250"}));
    }

    // Enter on QTY by department: the laboratory's maximum of 5 refuses 0, nothing and 6, and a quantity
    // typed again prices the row from its rate; the MRI takes any quantity above 0; a department without a
    // quantity rule never stops on QTY.
    void quantityByDepartment()
    {
        MessageScript script;
        openLab(script, [&] {
            enterExam(script, QStringLiteral("LB002"));
            QCOMPARE(at(), QStringLiteral("1,3,open"));
            QCOMPARE(box()->maxLength(), 2);
            for (const QString &typed : {QStringLiteral("0"), QString(), QStringLiteral("6")}) {
                script.expectMessage(QStringLiteral("Quantity should be > 0 and <=  5."), Notification, ui::Icon::Information);
                enter(typed);
                QCOMPARE(cell(1, QtyColumn), QStringLiteral("1"));
                QCOMPARE(box()->text(), QStringLiteral("1"));
                QCOMPARE(at(), QStringLiteral("1,3,open"));
            }
            // Pasted past the key filter, "1e" is no quantity and is never read as its first digit.
            script.expectMessage(QStringLiteral("Quantity is not a valid number."), Notification, ui::Icon::Information);
            pasteAndEnter(box(), QStringLiteral("1e"));
            QCOMPARE(cell(1, QtyColumn), QStringLiteral("1"));
            QCOMPARE(at(), QStringLiteral("1,3,open"));
            // Letters, blanks, "-" and "," never reach QTY.
            box()->clear();
            QTest::keyClicks(box(), QStringLiteral("a -,3"));
            QCOMPARE(box()->text(), QStringLiteral("3"));
            key(Qt::Key_Return);
            QCOMPARE(cell(1, QtyColumn), QStringLiteral("3"));
            QCOMPARE(cell(1, AmountColumn), QStringLiteral("750"));
            QCOMPARE(at(), QStringLiteral("1,6,open"));
            key(Qt::Key_Home);
            QCOMPARE(at(), QStringLiteral("1,3,open"));
            enter(QStringLiteral("2"));
            QCOMPARE(cell(1, AmountColumn), QStringLiteral("500"));
        });
        QVERIFY(script.done());

        openGrid(script, othersItem(QStringLiteral("MR")), [&] {
            enterExam(script, QStringLiteral("MR001"));
            QCOMPARE(at(), QStringLiteral("1,3,open"));
            script.expectMessage(QStringLiteral("Quantity should be greater than zero(0)."), Notification, ui::Icon::Information);
            enter(QStringLiteral("0"));
            QCOMPARE(at(), QStringLiteral("1,3,open"));
            enter(QStringLiteral("2"));
            QCOMPARE(cell(1, AmountColumn), QStringLiteral("18000"));
            button("cmdOption0");
        });
        QVERIFY(script.done());
        openGrid(script, othersItem(QStringLiteral("EN")), [&] {
            enterExam(script, QStringLiteral("EN001"));
            QCOMPARE(at(), QStringLiteral("1,6,open"));
            key(Qt::Key_Home);
            QCOMPARE(at(), QStringLiteral("1,1,open"));
            button("cmdOption0");
        });
        QVERIFY(script.done());
        QCOMPARE(basketCodes(), (QStringList{"MR/MR001/2/18000", "EN/EN001/1/9000"}));
    }

    // Enter on CODE refused: the message, then the box and the row as each refusal leaves them, the
    // cursor on the same CODE. Row 1 holds LB001, row 2 (the grid's last, its empty row taken off with F3)
    // LB003, and LB003 is typed on row 1 or a new row.
    void refusedCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("refusal"); // what the database or the basket holds
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("boxText");
        QTest::newRow("in another row, the last") << "LB003" << "" << SameExam << 0 << "";
        QTest::newRow("in the basket") << "LB002" << "basket" << InOrders << 0 << "";
        QTest::newRow("pending") << "LB002" << "pending" << Pending << 0 << "LB002";
        QTest::newRow("processed today, No") << "LB002" << "processed" << ProcessedToday << int(QMessageBox::No) << "LB002";
        QTest::newRow("remarks closed with Esc") << "LB002" << "esc" << "" << 0 << "LB002";
    }
    void refusedCodes()
    {
        QFETCH(QString, code);
        QFETCH(QString, refusal);
        QFETCH(QString, message);
        QFETCH(int, answer);
        QFETCH(QString, boxText);
        MessageScript script;
        if (refusal == u"basket") {
            openLab(script, [&] {
                enterExam(script, code);
                button("cmdOption0");
            });
            QVERIFY(script.done());
        }
        if (refusal == u"pending" || refusal == u"processed")
            QVERIFY(addRequest(code, QStringLiteral("LB"), refusal == u"pending" ? "" : "X"));
        const QStringList basketBefore = basketCodes();
        openLab(script, [&] {
            enterExam(script, QStringLiteral("LB001"));
            key(Qt::Key_Return); // STAT
            key(Qt::Key_Return); // REMARKS
            enterExam(script, QStringLiteral("LB003"));
            key(Qt::Key_Return);
            key(Qt::Key_Return);
            QCOMPARE(at(), QStringLiteral("3,1,open"));
            QTest::keyClick(box(), Qt::Key_F3);
            QCOMPARE(grid().Rows(), 3);
            QCOMPARE(at(), QStringLiteral("2,1,open"));
            const int target = code == u"LB003" ? 1 : 2;
            if (target == 1)
                key(Qt::Key_Up);
            const QStringList before = row(target == 1 ? 2 : 1);
            pick(script, code);
            if (refusal == u"pending")
                script.expectMessage(message, Message, ui::Icon::NoIcon);
            else if (refusal == u"processed")
                script.expectMessage(message, Message, ui::Icon::Critical, QMessageBox::StandardButton(answer));
            else if (refusal == u"esc")
                remarks(script, {}, false);
            else
                script.expectMessage(message, Notification, ui::Icon::Warning);
            enter(code);
            QCOMPARE(row(target), QStringList(ToIncludeColumn + 1, QString()));
            QCOMPARE(row(target == 1 ? 2 : 1), before);
            QCOMPARE(box()->text(), boxText);
            QCOMPARE(at(), QStringLiteral("%1,1,open").arg(target));
        });
        QVERIFY(script.done());
        QCOMPARE(basketCodes(), basketBefore);
    }

    // Processed today and repeated (Yes): the exam goes on to its remarks.
    void processedTodayRepeated()
    {
        QVERIFY(addRequest(QStringLiteral("LB001"), QStringLiteral("LB"), "X"));
        MessageScript script;
        openLab(script, [&] {
            pick(script, QStringLiteral("LB001"));
            script.expectMessage(ProcessedToday, Message, ui::Icon::Critical, QMessageBox::Yes);
            remarks(script);
            enter(QStringLiteral("LB001"));
            QCOMPARE(cell(1, RemarksColumn), QStringLiteral("fasting"));
            button("cmdOption0");
        });
        QVERIFY(script.done());
        QCOMPARE(basketCodes(), QStringList{"LB/LB001/1/250"});
    }

    // A laboratory profile: its members join the form's profile grid once per row; a member already in the
    // grid leaves it as the profile comes; a member typed after the profile is refused; F3 and "&Delete" of
    // the profile's row take its members out, and "&Accept" copies what stands to the chart's profile grid.
    void profiles()
    {
        MessageScript script;
        openLab(script, [&] {
            enterExam(script, QStringLiteral("LB002"));
            enter(QStringLiteral("1"));
            key(Qt::Key_Return);
            key(Qt::Key_Return);
            QCOMPARE(at(), QStringLiteral("2,1,open"));
            pick(script, QStringLiteral("LB100"));
            script.expectMessage(QStringLiteral("The Exam Potassium in the ORDER LIST is included in this Profile(Electrolytes)"),
                                 Notification, ui::Icon::Warning);
            enter(QStringLiteral("LB100"));
            // The single exam leaves; the profile's row stands as its code wrote it, without remarks.
            QCOMPARE(cell(1, ExamCodeColumn), QStringLiteral("LB100"));
            QCOMPARE(cell(1, AmountColumn), QStringLiteral("300"));
            QCOMPARE(formProfiles(), (QStringList{"LB002/LB100", "LB003/LB100"}));
            QCOMPARE(grid().Rows(), 2);
            QCOMPARE(at(), QStringLiteral("1,1,open"));

            // The same profile entered again on its row brings its members once.
            enterExam(script, QStringLiteral("LB100"));
            QCOMPARE(formProfiles(), (QStringList{"LB002/LB100", "LB003/LB100"}));
            key(Qt::Key_Return);
            key(Qt::Key_Return);
            QCOMPARE(at(), QStringLiteral("2,1,open"));
            pick(script, QStringLiteral("LB003"));
            script.expectMessage(QStringLiteral("This Exam Sodium is included in this Profile(Electrolytes)"), Notification,
                                 ui::Icon::Warning);
            enter(QStringLiteral("LB003"));
            QCOMPARE(cell(2, ExamCodeColumn), QString());

            // F3 on a profile's row takes its members out; entered again, "&Delete" does the same.
            key(Qt::Key_Up);
            QTest::keyClick(box(), Qt::Key_F3);
            QCOMPARE(formProfiles(), QStringList());
            QCOMPARE(cell(1, ExamCodeColumn), QString());
            key(Qt::Key_Up);
            enterExam(script, QStringLiteral("LB100"));
            QCOMPARE(formProfiles(), (QStringList{"LB002/LB100", "LB003/LB100"}));
            script.expectMessage(QStringLiteral("Are you sure to delete the request?"), QStringLiteral("Confirmation"),
                                 ui::Icon::Question, QMessageBox::Yes);
            button("cmdOption2");
            QCOMPARE(formProfiles(), QStringList());
            QCOMPARE(at(), QStringLiteral("1,6,closed"));
            click(1, ExamCodeColumn);
            enterExam(script, QStringLiteral("LB100"));
            button("cmdOption0");
        });
        QVERIFY(script.done());
        QCOMPARE(basketCodes(), QStringList{"LB/LB100/1/300"});
        QCOMPARE(profileRows(*m_tab.grid("mshflexProfileList")), (QStringList{"LB002/LB100", "LB003/LB100"}));
    }

    // The box's keys: no apostrophe and capitals in CODE; Left and Right put the stored text back; Home,
    // End, Up and Down over the columns that are not skipped, staying at the grid's edges; no box over a
    // row without an exam nor over a skipped column.
    void keysAndMoves()
    {
        MessageScript script;
        openLab(script, [&] {
            QTest::keyClicks(box(), QStringLiteral("lb'1"));
            QCOMPARE(box()->text(), QStringLiteral("LB1"));
            key(Qt::Key_Left);
            QCOMPARE(box()->text(), QString());
            key(Qt::Key_Home);
            key(Qt::Key_Up);
            key(Qt::Key_Down);
            QCOMPARE(at(), QStringLiteral("1,1,open"));
            click(1, StatColumn);
            QCOMPARE(at(), QStringLiteral("1,6,closed"));
            click(1, ExamCodeColumn);
            enterExam(script, QStringLiteral("LB002"));
            QCOMPARE(at(), QStringLiteral("1,3,open"));
            key(Qt::Key_End);
            QCOMPARE(at(), QStringLiteral("1,6,open"));
            key(Qt::Key_End);
            QCOMPARE(at(), QStringLiteral("1,7,open"));
            QCOMPARE(box()->maxLength(), 100);
            QTest::keyClicks(box(), QStringLiteral("it's"));
            QCOMPARE(box()->text(), QStringLiteral("ITS"));
            key(Qt::Key_End);
            QCOMPARE(at(), QStringLiteral("1,7,open"));
            QCOMPARE(box()->text(), QStringLiteral("fasting"));
            for (int col : {int(ExamNameColumn), int(AmountColumn), int(SectionColumn), int(ReasonColumn)}) {
                click(1, col);
                QVERIFY2(!box()->isVisible(), qPrintable(QString::number(col)));
            }
            click(1, RemarksColumn);
            QCOMPARE(at(), QStringLiteral("1,7,open"));
            // Down onto the next row, which has no exam yet: no box over its QTY.
            click(1, QtyColumn);
            key(Qt::Key_Down);
            QCOMPARE(grid().Rows(), 3);
            QCOMPARE(at(), QStringLiteral("2,3,closed"));
            // A scroll by hand hides the box until a cell is chosen.
            click(1, StatColumn);
            QCOMPARE(at(), QStringLiteral("1,6,open"));
            grid().verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            QCOMPARE(at(), QStringLiteral("1,0,closed"));
        });
        QVERIFY(script.done());
    }

    // STAT other than Y or N: the message, STAT kept, the box emptied and the cursor on to REMARKS. The box
    // having closed, QTY of an exam of one is reached again with Home, and refused above one with its
    // department's text.
    void statAndOneOnlyQuantity_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("oneOnly");
        QTest::newRow("laboratory") << "cmdLabMore" << "LB001" << "You may only enter one(1) as quantity for this procedure.";
        QTest::newRow("X-ray") << "cmdXrayMore" << "XR001" << "You can only enter one(1) as quantity for this procedure.";
    }
    void statAndOneOnlyQuantity()
    {
        QFETCH(QString, opener);
        QFETCH(QString, code);
        QFETCH(QString, oneOnly);
        MessageScript script;
        openGrid(script, searchButton(opener), [&] {
            enterExam(script, code);
            QCOMPARE(at(), QStringLiteral("1,6,open"));
            script.expectMessage(QStringLiteral("Please enter Y (STAT) or N (Routine)."), Notification, ui::Icon::Information);
            enter(QStringLiteral("X"));
            QCOMPARE(cell(1, StatColumn), QStringLiteral("N"));
            QCOMPARE(at(), QStringLiteral("1,7,open"));
            key(Qt::Key_Home);
            key(Qt::Key_Home);
            QCOMPARE(at(), QStringLiteral("1,3,open"));
            script.expectMessage(oneOnly, Notification, ui::Icon::Information);
            enter(QStringLiteral("2"));
            QCOMPARE(cell(1, QtyColumn), QStringLiteral("1"));
            QCOMPARE(box()->text(), QStringLiteral("1"));
        });
        QVERIFY(script.done());
    }

    // The price class picks the rate: the room's class C, class F of a special patient, and a class
    // outside A to H, which leaves AMOUNT empty, the row incomplete and the cursor on the same row's CODE
    // after REMARKS.
    void priceClasses_data()
    {
        QTest::addColumn<QString>("update");
        QTest::addColumn<QString>("amount");
        QTest::newRow("room class C") << "" << "250";
        QTest::newRow("class F") << "UPDATE PATIENT_DATA..tbPatient2 SET isSpecial = 1" << "125";
        QTest::newRow("class outside A to H") << "UPDATE BUILD_FILE..tbCoRoom SET RoomClassID = 'X'" << "";
    }
    void priceClasses()
    {
        QFETCH(QString, update);
        QFETCH(QString, amount);
        QVERIFY(m_tab.db.exec(QStringLiteral("UPDATE BUILD_FILE..tbCoLabExam SET RateF = 125")));
        if (!update.isEmpty())
            QVERIFY(m_tab.db.exec(update));
        MessageScript script;
        openLab(script, [&] {
            enterExam(script, QStringLiteral("LB001"));
            QCOMPARE(cell(1, AmountColumn), amount);
            QCOMPARE(cell(1, SectionColumn), QStringLiteral("HEM"));
            key(Qt::Key_Return);
            key(Qt::Key_Return);
            QCOMPARE(grid().Rows(), amount.isEmpty() ? 2 : 3);
            QCOMPARE(at(), amount.isEmpty() ? QStringLiteral("1,1,open") : QStringLiteral("2,1,open"));
        });
        QVERIFY(script.done());
    }

    // "&Delete" asks first and refuses an empty row; F3 asks nothing: on the first of several rows it
    // empties the exam's columns and keeps REASON, on another it removes the row; the box goes to the last
    // row's CODE. "&Exit" leaves the basket as it was.
    void deleteF3AndExit()
    {
        MessageScript script;
        openLab(script, [&] {
            script.expectMessage(QStringLiteral("Row cannot be deleted because there are no entries yet."), Notification,
                                 ui::Icon::Information);
            button("cmdOption2");
            QCOMPARE(grid().Rows(), 2);
            pick(script, QStringLiteral("LB001"));
            remarks(script, QStringLiteral("fasting"), true, QStringLiteral("check-up"));
            enter(QStringLiteral("LB001"));
            QCOMPARE(cell(1, ReasonColumn), QStringLiteral("check-up"));
            script.expectMessage(QStringLiteral("Are you sure to delete the request?"), QStringLiteral("Confirmation"),
                                 ui::Icon::Question, QMessageBox::No);
            button("cmdOption2");
            QCOMPARE(cell(1, ExamCodeColumn), QStringLiteral("LB001"));
            key(Qt::Key_Return);
            key(Qt::Key_Return);
            enterExam(script, QStringLiteral("LB003"));
            key(Qt::Key_Return);
            key(Qt::Key_Return);
            QCOMPARE(grid().Rows(), 4);
            // F3 on row 2 removes it.
            key(Qt::Key_Up);
            QTest::keyClick(box(), Qt::Key_F3);
            QCOMPARE(grid().Rows(), 3);
            QCOMPARE(at(), QStringLiteral("2,1,open"));
            QCOMPARE(cell(2, ExamCodeColumn), QString());
            // F3 on the first row empties its exam and keeps its reason.
            key(Qt::Key_Up);
            QTest::keyClick(box(), Qt::Key_F3);
            QCOMPARE(grid().Rows(), 3);
            QCOMPARE(cell(1, ExamCodeColumn), QString());
            QCOMPARE(cell(1, AmountColumn), QString());
            QCOMPARE(cell(1, ReasonColumn), QStringLiteral("check-up"));
            QCOMPARE(at(), QStringLiteral("2,1,open"));
            // "&Delete" confirmed removes the row, hides the box and numbers the rows again.
            enterExam(script, QStringLiteral("LB002"));
            QCOMPARE(grid().Rows(), 4);
            script.expectMessage(QStringLiteral("Are you sure to delete the request?"), QStringLiteral("Confirmation"),
                                 ui::Icon::Question, QMessageBox::Yes);
            button("cmdOption2");
            QCOMPARE(grid().Rows(), 3);
            QCOMPARE(cell(2, RowNumberColumn), QStringLiteral("2"));
            QCOMPARE(cell(2, ExamCodeColumn), QString());
            QVERIFY(!box()->isVisible());
            click(2, ExamCodeColumn);
            enterExam(script, QStringLiteral("LB003"));
            button("cmdOption1");
            QVERIFY(!m_form->isVisible());
        });
        QVERIFY(script.done());
        QVERIFY(m_tab.page()->basket().isEmpty());
    }

    // A database failure at any look-up of a code's Enter shows the common error box and leaves the row,
    // the box and the profile grid as the key found them. The row re-enters its own profile, so that the
    // members it takes out and loads again are at stake.
    void aFailedLookUpChangesNothing()
    {
        db::Connection &c = m_tab.db.conn();
        MessageScript script;
        openLab(script, [&] {
            enterExam(script, QStringLiteral("LB001"));
            key(Qt::Key_Return);
            key(Qt::Key_Return);
            enterExam(script, QStringLiteral("LB100"));
            QCOMPARE(at(), QStringLiteral("2,6,open"));
            key(Qt::Key_Home);

            int start = 0, picked = 0, shown = 0, closed = 0, end = 0;
            script.expectDialog<components::frmPickList>([&](components::frmPickList &list) {
                QVERIFY(list.selectCode(QStringLiteral("LB100")));
                QTest::mouseClick(list.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
                picked = c.statementCount();
            });
            script.expectDialog<orders::frmRemarks>([&](orders::frmRemarks &dialog) {
                shown = c.statementCount();
                QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("cmdEnter")), Qt::LeftButton);
                closed = c.statementCount();
            });
            start = c.statementCount();
            enter(QStringLiteral("LB100"));
            end = c.statementCount();
            QVERIFY(script.done());
            const QStringList before = row(2);
            const QStringList profilesBefore = formProfiles();
            QCOMPARE(profilesBefore, (QStringList{"LB002/LB100", "LB003/LB100"}));
            // The remarks dialog's own reads as it opens, which it answers for itself.
            int dialogReads = 0;
            {
                const int from = c.statementCount();
                script.expectDialog<orders::frmRemarks>([&](orders::frmRemarks &dialog) {
                    dialogReads = c.statementCount() - from;
                    dialog.reject();
                });
                orders::frmRemarks dialog({QStringLiteral("LB"), QStringLiteral("LB100"), QStringLiteral("A1"), true}, m_form);
                ui::execModal(dialog);
                QVERIFY(script.done());
                core::session().RemarksCancelled = false;
            }
            QList<int> reads;
            for (int k = picked - start + 1; k <= shown - dialogReads - start; ++k)
                reads << k;
            for (int k = closed - start + 1; k <= end - start; ++k)
                reads << k;
            // The code, the price class, pending, processed today, the profile and the maximum.
            QVERIFY(reads.size() >= 6);
            for (const int k : reads) {
                key(Qt::Key_Home);
                QCOMPARE(at(), QStringLiteral("2,1,open"));
                pick(script, QStringLiteral("LB100"));
                if (k > closed - start)
                    remarks(script);
                script.expectErrorBox();
                c.failStatement(k);
                enter(QStringLiteral("LB100"));
                c.clearFault();
                QVERIFY2(script.done(), qPrintable(QString::number(k)));
                QCOMPARE(row(2), before);
                QCOMPARE(formProfiles(), profilesBefore);
                QCOMPARE(box()->text(), QStringLiteral("LB100"));
                QCOMPARE(at(), QStringLiteral("2,1,open"));
            }
            button("cmdOption0");
        });
        QVERIFY(script.done());
        QCOMPARE(basketCodes(), (QStringList{"LB/LB001/1/250", "LB/LB100/1/300"}));
    }
};

SURGIVANT_TEST_MAIN(tst_frmRequest)
#include "tst_frmRequest.moc"

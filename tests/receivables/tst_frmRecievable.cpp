#include "ChargeEntryGrid.h"
#include "ChargeLine.h"
#include "ChargesEnteredList.h"
#include "GridMouse.h"
#include "frmListPackage.h"
#include "MessageScript.h"
#include "ReceivableScreen.h"
#include "TestMain.h"

#include <QLabel>
#include <QSet>

using receivables::frmSearchRecievable;

namespace {

const QString Notification = QStringLiteral("Notification");
const QString Confirmation = QStringLiteral("Confirmation");
using Header = QList<std::pair<const char *, const char *>>;

const Header InPatientA1001 = {
    {"txtPatient", "Dela Cruz, Juan Perez"}, {"txtPno", "H1001"}, {"txtId", "A1001"}, {"txtSex", "M"},
    {"txtStatus", "Married"}, {"txtDob", "03/04/1980"}, {"txtRoom", "301"},
    {"txtDateAdmitted", "12/20/2026 08:30:00 AM"}, {"txtDateDischarged", ""}, {"txtDiagnosis", "Acute appendicitis"},
    {"txtAdiet", "Soft diet"}, {"txtBloodType", "A+"}, {"txtDoctor1", "Reyes, Maria Luz"},
    {"txtDoctor2", "Santos, Jose Ramos"}, {"txtDoctor3", "Lim, Ana Co"}};
const Header EmergencyV1006B = {
    {"txtPatient", "Zamora, Tito "}, {"txtPno", "H1006"}, {"txtId", "V1006B"}, {"txtSex", "M"}, {"txtStatus", ""},
    {"txtDob", "07/08/2000"}, {"txtRoom", "ER/OPD"}, {"txtDateAdmitted", "12/22/2026 11:10:00 PM"},
    {"txtDateDischarged", ""}, {"txtDiagnosis", ""}, {"txtAdiet", ""}, {"txtBloodType", ""},
    {"txtDoctor1", "Reyes, Maria Luz"}, {"txtDoctor2", "Reyes, Maria Luz"}, {"txtDoctor3", "Lim, Ana Co"}};

} // namespace

class tst_frmRecievable : public QObject
{
    Q_OBJECT

    ReceivableScreen m_r;

    charges::ChargeEntryGrid &entry() const { return m_r.screen()->entryGrid(); }
    controls::FlexGrid &entryGrid() const { return m_r.grid("mshflexEntry"); }
    controls::FlexGrid &list() const { return m_r.grid("mshflexList"); }
    QLineEdit *editor() const { return entryGrid().editor(); }

    // "Search Patient", the number typed into its box, the first row chosen.
    void choose(MessageScript &script, const QString &idNum)
    {
        script.expectDialog<frmSearchRecievable>([idNum](frmSearchRecievable &d) {
            searchFor(d, idNum.endsWith(u'B') ? 1 : 0, 2, idNum);
            doubleClickRow(resultList(d), 1);
        });
    }
    bool chooseNow(const QString &idNum)
    {
        MessageScript script;
        choose(script, idNum);
        m_r.command(3)->click();
        return script.done() && m_r.text("txtId") == idNum;
    }
    void checkHeader(const Header &expected) const
    {
        for (const auto &[box, text] : expected)
            QVERIFY2(m_r.text(box) == QString::fromUtf8(text),
                     qPrintable(QStringLiteral("%1 is \"%2\"").arg(QLatin1StringView(box), m_r.text(box))));
    }
    void clickCell(int row, int col)
    {
        QCoreApplication::processEvents();
        const QPoint at = entryGrid().visualRect(entryGrid().model()->index(row - 1, col)).center();
        QTest::mouseClick(entryGrid().viewport(), Qt::LeftButton, {}, at);
    }
    // Complete lines 1 to `count`, and the empty line after them that the grid always keeps last.
    void typeLines(int count, bool emptyLast = true)
    {
        entryGrid().setRows(count + (emptyLast ? 2 : 1));
        for (int row = 1; row <= count; ++row) {
            charges::ChargeLine line;
            line.RowNo = QString::number(row);
            line.DeptCode = QStringLiteral("OR");
            line.ItemCode = QStringLiteral("OR00%1").arg(row);
            line.Description = QStringLiteral("Line %1").arg(row);
            line.Quantity = line.UnitPrice = line.Amount = QStringLiteral("100");
            entry().setLine(row, line);
        }
        if (emptyLast)
            entryGrid().setTextMatrix(count + 1, 0, QString::number(count + 1));
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_r.open());
    }
    void cleanup() { m_r.close(); }

    void openingShowsAnEmptyGridThatTakesNoTyping()
    {
        core::session().RecvIdNum = QStringLiteral("A1001");
        core::session().RecvAccountHolder = QStringLiteral("Acme Health");
        QVERIFY(m_r.openScreen());
        QVERIFY(core::session().RecvIdNum.isEmpty());
        QVERIFY(core::session().RecvAccountHolder.isEmpty());
        QCOMPARE(m_r.screen()->windowTitle(), QStringLiteral("Receivable Update"));
        QCOMPARE(entryGrid().Rows(), 2);
        QCOMPARE(entryGrid().TextMatrix(1, 0).trimmed(), QStringLiteral("1"));
        QVERIFY(!m_r.command(0)->isEnabled());
        for (const char *option : {"cmdOption0", "cmdOption1"})
            QVERIFY(!m_r.screen()->findChild<QPushButton *>(QString::fromLatin1(option))->isEnabled());
        clickCell(1, 1);
        QVERIFY(!entryGrid().isEditorOpen());
        MessageScript script;
        script.expectMessage(QStringLiteral("Please select patient first."), Notification, ui::Icon::Information);
        m_r.command(1)->click();
        QVERIFY(script.done());
    }

    void theLoadFillsTheHeaderForEachKindOfAdmission_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<Header>("header");
        QTest::addColumn<QString>("membership");
        QTest::newRow("in-patient") << "A1001" << InPatientA1001 << "SSS/REGULAR";
        QTest::newRow("in-patient without diet row or membership")
            << "A1002" << Header{{"txtPatient", "Delacruz, Ana Lopez"}, {"txtAdiet", ""}, {"txtBloodType", ""},
                                 {"txtDoctor3", ""}, {"txtDiagnosis", ""}}
            << "/";
        QTest::newRow("discharged, diet row without its diet")
            << "A1008" << Header{{"txtAdiet", ""}, {"txtBloodType", "B-"}, {"txtDateDischarged", "12/05/2026 04:45:00 PM"}}
            << "/";
        QTest::newRow("emergency visit") << "V1006B" << EmergencyV1006B << "/";
    }
    void theLoadFillsTheHeaderForEachKindOfAdmission()
    {
        QFETCH(QString, idNum);
        QFETCH(Header, header);
        QFETCH(QString, membership);
        QVERIFY(m_r.openScreen());
        QVERIFY(chooseNow(idNum));
        checkHeader(header);
        const core::Session &s = core::session();
        QCOMPARE(s.RecvMembership + u'/' + s.RecvADMType, membership);
        QVERIFY(m_r.command(0)->isEnabled());
        MessageScript script;
        script.expectMessage(QStringLiteral("Can't save blank data. Please enter charges first."), Notification, ui::Icon::Warning);
        m_r.command(0)->click();
        QVERIFY(script.done());
    }

    void anOutPatientAfterAnInPatientKeepsNothingOfIt()
    {
        QVERIFY(m_r.openScreen());
        QVERIFY(chooseNow(QStringLiteral("A1001")));
        QVERIFY(chooseNow(QStringLiteral("V1006B")));
        checkHeader(EmergencyV1006B);
        QVERIFY(core::session().RecvMembership.isEmpty());
        QCOMPARE(m_r.screen()->patient().RoomStation, QStringLiteral("ER/OP Department"));
        QVERIFY(m_r.screen()->patient().ChartAddress.isEmpty());
    }

    // Another patient over typed lines: the lines go only when the user says so; kept, the patient on
    // the screen and the values its slips print stay.
    void anotherPatientOverTypedLinesAsksFirst_data()
    {
        QTest::addColumn<bool>("clear");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void anotherPatientOverTypedLinesAsksFirst()
    {
        QFETCH(bool, clear);
        QVERIFY(m_r.openScreen());
        QVERIFY(chooseNow(QStringLiteral("A1001")));
        typeLines(2);
        MessageScript script;
        choose(script, QStringLiteral("A1002"));
        script.expectMessage(QStringLiteral("Entered data will be cleared. Do you want to continue?"), Confirmation,
                             ui::Icon::Question, clear ? QMessageBox::Yes : QMessageBox::No,
                             QMessageBox::Yes | QMessageBox::No);
        m_r.command(3)->click();
        QVERIFY(script.done());
        QCOMPARE(m_r.text("txtId"), clear ? QStringLiteral("A1002") : QStringLiteral("A1001"));
        QCOMPARE(core::session().RecvIdNum, m_r.text("txtId"));
        QCOMPARE(core::session().RecvAccountHolder, clear ? QStringLiteral("PERSONAL") : QStringLiteral("Acme Health"));
        QCOMPARE(core::session().RecvMembership, clear ? QString() : QStringLiteral("SSS"));
        QCOMPARE(entryGrid().Rows(), clear ? 2 : 4);
        QCOMPARE(entryGrid().TextMatrix(1, 2), clear ? QString() : QStringLiteral("OR001"));
    }

    void theListShowsWhatWasPosted_data()
    {
        QTest::addColumn<bool>("showAmount");
        QTest::addColumn<bool>("posted");
        QTest::newRow("nothing posted") << true << false;
        QTest::newRow("posted, amounts shown") << true << true;
        QTest::newRow("posted, amounts hidden") << false << true;
    }
    void theListShowsWhatWasPosted()
    {
        QFETCH(bool, showAmount);
        QFETCH(bool, posted);
        QVERIFY(m_r.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsShowAmount = ?"), {showAmount}));
        if (posted) {
            QVERIFY(addPostedLine(m_r.db, QStringLiteral("A1001"), QStringLiteral("H1001"), QStringLiteral("OR001"), 1, 900,
                                  QStringLiteral("C100O"), QStringLiteral("2026-12-21 08:00:00")));
            QVERIFY(addPostedLine(m_r.db, QStringLiteral("A1001"), QStringLiteral("H1001"), QStringLiteral("OR001"), -1, -900,
                                  QStringLiteral("C100O"), QStringLiteral("2026-12-21 09:00:00")));
            QVERIFY(addPostedLine(m_r.db, QStringLiteral("A1001"), QStringLiteral("H1001"), QStringLiteral("OR002"), 2, 400,
                                  QStringLiteral("C101O"), QStringLiteral("2026-12-21 10:00:00")));
            // Another station's line and another admission's are not this list's.
            QVERIFY(addPostedLine(m_r.db, QStringLiteral("A1001"), QStringLiteral("H1001"), QStringLiteral("ER001"), 1, 50,
                                  QStringLiteral("E1"), QStringLiteral("2026-12-21 11:00:00"), QStringLiteral("ER")));
            QVERIFY(addPostedLine(m_r.db, QStringLiteral("A1002"), QStringLiteral("H1002"), QStringLiteral("OR009"), 1, 50,
                                  QStringLiteral("C102O"), QStringLiteral("2026-12-21 11:00:00")));
        }
        QVERIFY(m_r.openScreen());
        QVERIFY(chooseNow(QStringLiteral("A1001")));
        auto *message = m_r.screen()->findChild<QLineEdit *>(QStringLiteral("txtMessage"));
        QCOMPARE(message->isVisibleTo(m_r.screen()), !posted);
        QCOMPARE(message->text(), QStringLiteral("No Charges Entered"));
        QCOMPARE(list().isEnabled(), posted);
        QCOMPARE(list().Rows(), posted ? 4 : 2);
        QCOMPARE(list().ColWidth(5) > 0, showAmount);
        if (!posted)
            return;
        QStringList shown;
        for (int row = 1; row < list().Rows(); ++row)
            shown.append(list().TextMatrix(row, 2) + u' ' + list().TextMatrix(row, 4)
                         + (list().CellForeColor(row, 3) == QColor(255, 0, 0) ? QStringLiteral(" red") : QString()));
        QCOMPARE(shown, (QStringList{"OR001 1", "OR001 -1 red", "OR002 2"}));
        // Reprint and Revoke wait for a click on the list.
        QVERIFY(!m_r.screen()->findChild<QPushButton *>(QStringLiteral("cmdOption1"))->isEnabled());
        QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, list().visualRect(list().model()->index(0, 2)).center());
        QVERIFY(m_r.screen()->findChild<QPushButton *>(QStringLiteral("cmdOption0"))->isEnabled());
        QVERIFY(m_r.screen()->findChild<QPushButton *>(QStringLiteral("cmdOption1"))->isEnabled());
        // Nothing is left of the first line: it was revoked in full.
        MessageScript script;
        script.expectMessage(QStringLiteral("Can't revoke this charge! The Total Amount is already zero(0)."), Notification,
                             ui::Icon::Critical);
        m_r.screen()->findChild<QPushButton *>(QStringLiteral("cmdOption1"))->click();
        QVERIFY(script.done());
    }

    // With a patient on the screen the package list opens; afterwards the last line's first cell takes
    // typing.
    void thePackageListOpensForThePatientOnTheScreen()
    {
        QVERIFY(m_r.openScreen());
        QVERIFY(chooseNow(QStringLiteral("A1001")));
        QVERIFY(!entryGrid().isEditorOpen());
        MessageScript script;
        script.expectDialog<charges::frmListPackage>([](charges::frmListPackage &list) { list.reject(); });
        m_r.command(1)->click();
        QVERIFY(script.done());
        QVERIFY(entryGrid().isEditorOpen());
        QCOMPARE(entryGrid().Row(), entryGrid().Rows() - 1);
        QCOMPARE(entryGrid().Col(), 1);
    }

    // With MultiCancel on: every line starts unchecked; a click on the mark ticks or clears it, and a
    // line with nothing left to revoke is refused.
    void marksToggleAndALineAtZeroIsRefused()
    {
        QVERIFY(m_r.db.insert(QStringLiteral("STATION..tbNurseSetup"),
                              {{QStringLiteral("Field"), QStringLiteral("MultiCancel")}, {QStringLiteral("value"), QStringLiteral("1")}}));
        QVERIFY(addPostedLine(m_r.db, QStringLiteral("A1001"), QStringLiteral("H1001"), QStringLiteral("OR001"), 1, 900,
                              QStringLiteral("C100O"), QStringLiteral("2026-12-21 08:00:00")));
        QVERIFY(addPostedLine(m_r.db, QStringLiteral("A1001"), QStringLiteral("H1001"), QStringLiteral("OR001"), -1, -900,
                              QStringLiteral("C100O"), QStringLiteral("2026-12-21 09:00:00")));
        QVERIFY(addPostedLine(m_r.db, QStringLiteral("A1001"), QStringLiteral("H1001"), QStringLiteral("OR002"), 2, 400,
                              QStringLiteral("C101O"), QStringLiteral("2026-12-21 10:00:00")));
        QVERIFY(m_r.openScreen());
        QVERIFY(chooseNow(QStringLiteral("A1001")));
        const auto marks = [this] {
            QString m;
            for (int row = 1; row < list().Rows(); ++row)
                m += list().TextMatrix(row, 0) == charges::MarkedRow ? u'x' : list().TextMatrix(row, 0) == charges::UnmarkedRow ? u'.' : u'?';
            return m;
        };
        QCOMPARE(marks(), QStringLiteral("..."));
        // The marks show as boxes, the ticked one with more ink than the empty one.
        const auto ink = [this](int row) {
            QCoreApplication::processEvents();
            const QImage cell = list().viewport()->grab(list().visualRect(list().model()->index(row - 1, 0))).toImage();
            int dark = 0;
            for (int y = 0; y < cell.height(); ++y)
                for (int x = 0; x < cell.width(); ++x)
                    dark += qGray(cell.pixel(x, y)) < 128 ? 1 : 0;
            return dark;
        };
        const int emptyBox = ink(2);
        QVERIFY(emptyBox > 8);
        const auto clickMark = [this](int row) {
            QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, list().visualRect(list().model()->index(row - 1, 0)).center());
        };
        clickMark(3);
        QCOMPARE(marks(), QStringLiteral("..x"));
        list().setCurrentIndex(list().model()->index(1, 3));
        QVERIFY(ink(3) > emptyBox + 4);
        MessageScript script;
        script.expectMessage(QStringLiteral("Can't revoke this charge. The Total Amount is already zero(0)."), Notification,
                             ui::Icon::Critical);
        clickMark(1);
        QVERIFY(script.done());
        QCOMPARE(marks(), QStringLiteral("..x"));
        clickMark(3);
        QCOMPARE(marks(), QStringLiteral("..."));
        QVERIFY(charges::NoChargeMarked(list()));
    }

    // Client ZOVA takes no late charges for in-patients and emergency visits: a click says so and no
    // cell opens; other clients and plain out-patients type as usual.
    void zovaRefusesInPatientsAndEmergencyVisits_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<bool>("refused");
        QTest::newRow("ZOVA in-patient") << "ZOVA" << "A1001" << true;
        QTest::newRow("ZOVA emergency visit") << "ZOVA" << "V1006B" << true;
        QTest::newRow("ZOVA out-patient") << "ZOVA" << "V1007B" << false;
        QTest::newRow("another client's in-patient") << "H" << "A1001" << false;
    }
    void zovaRefusesInPatientsAndEmergencyVisits()
    {
        QFETCH(QString, client);
        QFETCH(QString, idNum);
        QFETCH(bool, refused);
        QVERIFY(m_r.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET clientname = ?"), {client}));
        QVERIFY(m_r.openScreen());
        QVERIFY(chooseNow(idNum));
        MessageScript script;
        if (refused)
            script.expectMessage(QStringLiteral("Sorry, receivable update for Inpatients and ER patients is disabled.\r\n\r\n"
                                                "Please contact your IT department."),
                                 Notification, ui::Icon::Information);
        clickCell(1, 1);
        QVERIFY(script.done());
        QCOMPARE(entryGrid().isEditorOpen(), !refused);
        if (!refused)
            QCOMPARE(m_r.screen()->findChild<QLabel *>(QStringLiteral("lblMessage"))->text(),
                     QStringLiteral("Type the Department Code.(See Department Codes for the list)"));
    }

    // The receivable's own columns: its prompts (none over the unit price), the codes' limits, the
    // quantity numeric and the unit price not; the unit price opens by the hospital's switch alone,
    // whatever the client.
    void eachColumnTypesByTheReceivablesRules_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("allowEditAmount");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("department code") << 1 << "H" << false << "orx" << "ORX"
                                         << "Type the Department Code.(See Department Codes for the list)";
        QTest::newRow("item code") << 2 << "H" << false << "or0012345" << "OR001234"
                                   << "Type the Service Code or First letters of Service Name then Press the <Enter> Key.";
        QTest::newRow("quantity") << 4 << "H" << false << "1a2" << "12" << "Type quantity to charge.";
        QTest::newRow("unit price, edit allowed") << 5 << "FUB" << true << "1a" << "1A" << QString();
        QTest::newRow("unit price, edit not allowed") << 5 << "H" << false << "" << "" << QString();
    }
    void eachColumnTypesByTheReceivablesRules()
    {
        QFETCH(int, col);
        QFETCH(QString, client);
        QFETCH(bool, allowEditAmount);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, prompt);
        QVERIFY(m_r.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET clientname = ?, IsAllowEditAmount = ?"),
                            {client, allowEditAmount}));
        QVERIFY(m_r.openScreen());
        QVERIFY(chooseNow(QStringLiteral("A1001")));
        typeLines(1);
        QLabel *message = m_r.screen()->findChild<QLabel *>(QStringLiteral("lblMessage"));
        const QString before = message->text();
        clickCell(1, col);
        QCOMPARE(entryGrid().isEditorOpen(), !typed.isEmpty());
        QCOMPARE(message->text(), prompt.isNull() ? before : prompt);
        if (typed.isEmpty())
            return;
        editor()->selectAll();
        QTest::keyClicks(editor(), typed);
        QCOMPARE(editor()->text(), shown);
    }

    // The prompt of each column wraps within the column of buttons, whole, and the entry grid keeps its
    // width whatever the prompt says.
    void aLongPromptKeepsTheGridsWidth()
    {
        // The room the program's main window leaves its children on the workstation's screen, below its
        // menu and toolbar and above its status bar.
        m_r.main->resize(1366, 640);
        QVERIFY(m_r.openScreen());
        QVERIFY(chooseNow(QStringLiteral("A1001")));
        typeLines(1);
        QLabel *message = m_r.screen()->findChild<QLabel *>(QStringLiteral("lblMessage"));
        QWidget *entryFrame = m_r.screen()->findChild<QWidget *>(QStringLiteral("fraCharges"));
        QSet<int> widths;
        for (int col : {4, 1, 2}) {
            clickCell(1, col);
            QCoreApplication::processEvents();
            QVERIFY(!message->text().isEmpty());
            QTRY_VERIFY2(message->heightForWidth(message->width()) <= message->height(), qPrintable(message->text()));
            QVERIFY(m_r.screen()->rect().contains(message->mapTo(m_r.screen(), message->rect().bottomRight())));
            widths << entryFrame->width();
        }
        QCOMPARE(widths.size(), 1);
    }

    // However many lines, the entry box lies over the cell it types into.
    void theEntryBoxLiesOverItsOwnCell()
    {
        QVERIFY(m_r.openScreen());
        QVERIFY(chooseNow(QStringLiteral("A1001")));
        typeLines(12);
        for (int row : {1, 9, 10, 12}) {
            entryGrid().scrollTo(entryGrid().model()->index(row - 1, 1));
            clickCell(row, 1);
            QVERIFY(entryGrid().isEditorOpen());
            QCOMPARE(entryGrid().Row(), row);
            const QRect cell = entryGrid().visualRect(entryGrid().model()->index(row - 1, 1));
            const QPoint centre = editor()->mapTo(entryGrid().viewport(), editor()->rect().center());
            QVERIFY2(cell.contains(centre), qPrintable(QStringLiteral("row %1").arg(row)));
            QCOMPARE(editor()->text(), QStringLiteral("OR"));
        }
    }

    // F3 and "&Delete": the first line is emptied, any other removed; the only line stays, emptied.
    void f3AndDeleteRemoveLines()
    {
        QVERIFY(m_r.openScreen());
        QVERIFY(chooseNow(QStringLiteral("A1001")));
        typeLines(3);
        clickCell(1, 1);
        QTest::keyClick(editor(), Qt::Key_F3);
        QCOMPARE(entryGrid().Rows(), 5);
        QVERIFY(entryGrid().TextMatrix(1, 2).isEmpty());
        clickCell(2, 1);
        QTest::keyClick(editor(), Qt::Key_F3);
        QCOMPARE(entryGrid().Rows(), 4);
        QCOMPARE(entryGrid().TextMatrix(2, 2), QStringLiteral("OR003"));

        MessageScript script;
        entryGrid().setRow(1);
        script.expectMessage(QStringLiteral("Row cannot be deleted because there are no entries yet."), Notification,
                             ui::Icon::Information);
        m_r.command(4)->click();
        QVERIFY(script.done());
        const auto deleteCurrent = [&script, this](QMessageBox::StandardButton answer) {
            script.expectMessage(QStringLiteral("Are you sure to delete the request?"), Notification, ui::Icon::Question,
                                 answer, QMessageBox::Yes | QMessageBox::No);
            m_r.command(4)->click();
            QVERIFY(script.done());
        };
        entryGrid().setRow(2);
        deleteCurrent(QMessageBox::No);
        QCOMPARE(entryGrid().Rows(), 4);
        deleteCurrent(QMessageBox::Yes);
        QCOMPARE(entryGrid().Rows(), 3);
        QCOMPARE(entryGrid().TextMatrix(2, 0), QStringLiteral("2"));
        QVERIFY(!entryGrid().isEditorOpen());

        m_r.screen()->ResetEntry();
        typeLines(1, false);
        entryGrid().setRow(1);
        deleteCurrent(QMessageBox::Yes);
        QCOMPARE(entryGrid().Rows(), 2);
        QVERIFY(entryGrid().TextMatrix(1, 2).isEmpty());
        QCOMPARE(entryGrid().TextMatrix(1, 0), QStringLiteral("1"));
    }

    // The patient list's patient stays current; leaving the screen points the patient-search component
    // back at it, an out-patient visit included.
    void closingPointsTheComponentBackAtTheListsPatient_data()
    {
        QTest::addColumn<QString>("listIdNum");
        QTest::addColumn<QString>("listHospNum");
        QTest::newRow("admission") << "A1003" << "H1003";
        QTest::newRow("visit") << "V1007B" << "H1001";
    }
    void closingPointsTheComponentBackAtTheListsPatient()
    {
        QFETCH(QString, listIdNum);
        QFETCH(QString, listHospNum);
        core::PatientContext &current = core::session().CurrentPatient;
        current.IdNum = listIdNum;
        current.HospNum = listHospNum;
        QVERIFY(m_r.openScreen());
        QVERIFY(chooseNow(listIdNum.endsWith(u'B') ? QStringLiteral("V1006B") : QStringLiteral("A1001")));
        components::clsPatientSearch &search = *core::sharedComponents().PatientSearch;
        QCOMPARE(current.IdNum, listIdNum);
        MessageScript script;
        script.expectMessage(QStringLiteral("Are you sure to leave Receivable Entry?"), Confirmation, ui::Icon::Question,
                             QMessageBox::No, QMessageBox::Yes | QMessageBox::No);
        m_r.command(2)->click();
        QVERIFY(script.done());
        QVERIFY(m_r.screen());
        script.expectMessage(QStringLiteral("Are you sure to leave Receivable Entry?"), Confirmation, ui::Icon::Question,
                             QMessageBox::Yes, QMessageBox::Yes | QMessageBox::No);
        m_r.command(2)->click();
        QVERIFY(script.done());
        QTRY_VERIFY(!m_r.screen());
        if (listIdNum.endsWith(u'B'))
            QCOMPARE(search.PatientClass().clsOutPatient().IDNumber, listIdNum);
        else
            QCOMPARE(search.Admission().IDNumber, listIdNum);
    }
};

SURGIVANT_TEST_MAIN(tst_frmRecievable)
#include "tst_frmRecievable.moc"

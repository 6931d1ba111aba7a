/*
 * Drives the charge entry screen as a user would, against a test database, and checks what a press
 * of Save or Reprint leaves behind. A test seeds settings and rows, opens the screen, fills the
 * entry grid, scripts the dialogs it expects in a MessageScript and then clicks. It then compares
 * the posted rows, the slip counter, the two grids, the buttons and the printed pages. The
 * database and main window are shared members, built anew before a test or data row and torn down
 * after it. The hospital row and settings go in before the screen is opened, and the grids can be
 * reached after that. The last tests break the save at its COMMIT and check that what the user is
 * told agrees with what the server holds.
 */
#include "ChargeEntryGrid.h"
#include "ChargeSlipFixture.h"
#include "ChargesEnteredList.h"
#include "ChargesScreens.h"
#include "DbError.h"
#include "EntryLines.h"
#include "FlexGrid.h"
#include "MessageScript.h"
#include "ReferenceDump.h"
#include "Report.h"
#include "ReportEngine.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "SharedComponents.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "clsPatientSearch.h"
#include "frmCharge.h"
#include "frmReportViewer.h"
#include "frmRequestingDoctor.h"
#include "PageDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QScopeGuard>
#include <csignal>

using charges::ChargeLine;
using charges::frmCharge;

namespace {

const QString Notification = QStringLiteral("Notification");
const QString Confirmation = QStringLiteral("Confirmation");
// The break between the two sentences is a line feed followed by a carriage return, in that order.
// It is part of the expected message, so a change of wording on the screen has to be repeated
// here.
const QString Verify = QStringLiteral("Please verify that the items entered are true and correct. ") + QStringLiteral("\n\r")
                       + QStringLiteral("Do you want to proceed in saving these charges?");

// The properties handed to the screen when it is opened. The numbers 2612001 and H2612001 come
// back in the log book rows that tests insert by hand, which is how those rows belong to this same
// admission; change them together.
core::ScreenProperties admission()
{
    return {{QStringLiteral("txtId"), QStringLiteral("2612001")},   {QStringLiteral("txtPno"), QStringLiteral("H2612001")},
            {QStringLiteral("txtPatient"), QStringLiteral("DELA CRUZ, JUAN")},
            {QStringLiteral("txtRoom"), QStringLiteral("301")},     {QStringLiteral("txtAge"), QStringLiteral(" 45 ")},
            {QStringLiteral("txtSex"), QStringLiteral("M")},        {QStringLiteral("txtDoctor1"), QStringLiteral("DR. REYES")},
            {QStringLiteral("IdNum"), QStringLiteral("2612001")},   {QStringLiteral("HospNum"), QStringLiteral("H2612001")},
            {QStringLiteral("InOut"), QStringLiteral("I")},         {QStringLiteral("Membership"), QStringLiteral("PHIC MEMBER")},
            {QStringLiteral("AccountHolder"), QStringLiteral("PERSONAL")},
            {QStringLiteral("ADMType"), QStringLiteral("ELECTIVE")},
            {QStringLiteral("PatientClassLabel"), QStringLiteral("PAY PATIENT")}};
}

// What the user is told of a save whose COMMIT went unanswered, once its slip was looked up.
enum class Told { Posted, NotPosted, Unknown };
// Opening shared by the posted and not-posted messages; the unknown outcome has its own wording.
// NotPostedText is built from this constant during static initialization, which runs from top to
// bottom within a source file, so this definition has to stay above it.
const QString Unanswered = QStringLiteral("The database stopped answering while the charges were being saved.");
const QString NotPostedText = Unanswered + QStringLiteral(" Once it answered again, the charges were found not posted. "
                                                          "Please save them again.");
QString postedText(const QString &slip)
{
    return Unanswered + QStringLiteral(" Once it answered again, the charges were found posted under charge slip ") + slip
           + QStringLiteral(".");
}
// Names the slip, since the user has to look for it by hand: in this outcome neither a posting nor
// its absence could be established.
QString unknownText(const QString &slip)
{
    return QStringLiteral("The database stopped answering while the charges were being saved, and it cannot be found out "
                          "whether they were posted under charge slip ")
           + slip
           + QStringLiteral(". Before you post them again, close Post Charges, open it again and look for that slip in the "
                            "list of charges entered.");
}

// A laboratory line of quantity 1. The description is made from the item code, so "CBC" becomes
// "Exam CBC", the name the refusal messages are expected to show.
ChargeLine service(const QString &item, const QString &amount)
{
    return chargeLine(QStringLiteral("LB"), item, QStringLiteral("Exam ") + item, QStringLiteral("1"), amount);
}

// Moves a template out of the program's Reports folder while it lives.
class HiddenTemplate
{
public:
    // Takes the bare file name of a template and looks for it in the Reports folder beside the
    // test executable.
    explicit HiddenTemplate(const QString &name)
        : m_path(QCoreApplication::applicationDirPath() + QStringLiteral("/Reports/") + name)
    {
        // The result is kept because a rename can fail, for instance when the file does not exist;
        // the destructor then has nothing to put back.
        m_hidden = QFile::rename(m_path, m_path + QStringLiteral(".hidden"));
    }
    // Runs also when a failed check returns early from the test, so the template is back in place
    // for the tests that follow.
    ~HiddenTemplate()
    {
        if (m_hidden)
            QFile::rename(m_path + QStringLiteral(".hidden"), m_path);
    }
    // To be checked right after construction: if the rename failed, the template is still there
    // and a test of its absence would prove nothing.
    bool hidden() const { return m_hidden; }

private:
    QString m_path;
    bool m_hidden = false;
};

} // namespace

// QTest data columns travel in QVariant, which needs these types registered. The macro has to
// stand at global scope and before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(Told)
Q_DECLARE_METATYPE(db::FaultPoint)
Q_DECLARE_METATYPE(db::ErrorKind)
Q_DECLARE_METATYPE(db::Fault)

class tst_PostCharges : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    // Owns the widget tree: the MDI area is its central widget, and both the charge screen and the
    // report viewers are looked up among its descendants.
    std::unique_ptr<QMainWindow> m_main;

    // Null until open() has succeeded. entry(), list(), save() and lines() all go through this
    // pointer without testing it, so they may be called only after the screen is open.
    frmCharge *screen() const { return m_main->findChild<frmCharge *>(); }
    controls::FlexGrid &entry() const { return screen()->entryGrid().grid(); }
    controls::FlexGrid &list() const { return *screen()->findChild<controls::FlexGrid *>(QStringLiteral("mshflexList")); }
    QPushButton *save() const { return screen()->findChild<QPushButton *>(QStringLiteral("Command10")); }
    void lines(std::initializer_list<ChargeLine> given) { fillEntryLines(screen()->entryGrid(), given); }
    // The client name decides which slip is printed: with "ZOVA" the tests expect the discount
    // slip and no question about the paper, with "H" the ordinary one.
    bool hospital(const QString &client)
    {
        return m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbHospitalInfo (Company, clientname, IsShowAmount) VALUES ('H', ?, 1)"),
                         {client});
    }
    // Goes through the screen registry by name, as registered in init(), and reports whether the
    // screen really appeared under the main window.
    bool open()
    {
        core::screens().open(QStringLiteral("frmCharge"), m_main.get(), admission());
        return screen() != nullptr;
    }
    // Services land in the log book and medicines in the stock card, so both tables are added up.
    // Rows a test inserted itself are counted too: one seeded entry plus a service and a medicine
    // gives 3.
    int posted() { return m_db.count(QStringLiteral("STATION..tbNurseLogBook")) + m_db.count(QStringLiteral("INVENTORY..tbInvStockcard")); }
    // The counter starts at 100 and the slip drawn from it is C100O. After one successful save it
    // stands at 101; after a refused or rolled-back one it is 100 again.
    qint64 counter() { return m_db.scalar(QStringLiteral("SELECT ChargeSlip FROM STATION..tbORChargeSlip")).toLongLong(); }
    // Null when nothing was printed. After a reprint two viewers are open, and the last one is
    // taken as the newest.
    reports::frmReportViewer *viewer() const
    {
        const auto viewers = m_main->findChildren<reports::frmReportViewer *>();
        return viewers.isEmpty() ? nullptr : viewers.last();
    }
    // The two steps of signing a save, in the order they come up: the confirmation answered Yes,
    // then the validation of the user that init() created. Tests that must arm a fault between
    // signing and posting spell the steps out with expectValidationThen instead.
    void expectSigning(MessageScript &script)
    {
        script.expectMessage(Verify, Confirmation, ui::Icon::Information, QMessageBox::Yes);
        validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"));
    }
    // The slip's lines as the server holds them, read on another workstation's connection.
    int standingLines(const QString &slip)
    {
        const std::unique_ptr<db::Connection> other = m_db.connect();
        return other ? db::value::integer(other->scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM STATION..tbNurseLogBook "
                                                                       "WHERE Refnum = ?) + (SELECT COUNT(*) FROM "
                                                                       "INVENTORY..tbInvStockcard WHERE RefNum = ?)"),
                                                        {slip, slip}))
                     : -1;
    }
    // The screen open with a service and a medicine typed, and the slip printed on blank paper.
    bool openWithTwoLines()
    {
        if (!hospital(QStringLiteral("H"))
            || !m_db.exec(QStringLiteral("INSERT INTO STATION..tbNursing_Settings (ORNoPreprinted) VALUES (1)"))
            || !addSetting(m_db, QStringLiteral("OREnableChargeSlipPrinting")) || !open())
            return false;
        // One line for each posting table, hence the 2 that standingLines() gives once the slip
        // stands. The lines come after open() because they are typed into the screen's grid.
        lines({service(QStringLiteral("CBC"), QStringLiteral("300")),
               stockLine(QStringLiteral("PH"), QStringLiteral("D001"), QStringLiteral("PHOR"), QStringLiteral("2"),
                         QStringLiteral("700"))});
        return true;
    }
    // A deferred trigger on the log book: its body runs inside the save's COMMIT.
    void atTheCommit(const QString &body)
    {
        m_db.conn().executeScript(
            QStringLiteral("CREATE FUNCTION STATION..surgivant_at_commit() RETURNS trigger LANGUAGE plpgsql AS $body$ BEGIN %1 "
                           "RETURN NULL; END $body$;"
                           "CREATE CONSTRAINT TRIGGER surgivant_at_commit AFTER INSERT ON STATION..tbNurseLogBook "
                           "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION STATION..surgivant_at_commit()")
                .arg(body));
    }
    // Saves again what the screen still holds: the lines stand once, under the slip the counter gives again.
    void savingAgainPostsOnce(const QString &slip)
    {
        MessageScript again;
        expectSigning(again);
        save()->click();
        QVERIFY(again.done());
        QCOMPARE(standingLines(slip), 2);
        QCOMPARE(counter(), 101);
        QCOMPARE(entry().Rows(), 2);
    }

private Q_SLOTS:
    // QTest runs this before a test function and again before each of its data rows, so no test
    // sees another's rows, screens or session.
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(addChargingStation(m_db));
        // Clears the accounts already there, so that RN100, added next, is the one user who can
        // sign.
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM PASSWORD..tbpasswordmain")));
        QVERIFY(validation::addUser(m_db, QStringLiteral("RN100"), QStringLiteral("secret"), QStringLiteral("|3|")));
        QVERIFY(validation::addOperatingRoomStation(m_db));
        // A fixed clock makes the dates on the printed slip repeatable for the comparison with the
        // reference pages. It also places the entry seeded at 14:00:00 before what is saved at
        // 14:30:05, which settles the order of the list.
        m_db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 26), QTime(14, 30, 5)));
        // The save needs this shared component; one test removes it on purpose to provoke a
        // failure. The connection is checked before the move, since the local pointer is empty
        // afterwards.
        auto search = std::make_unique<components::clsPatientSearch>();
        QVERIFY(search->InitConnection(m_db.conn(), QString()));
        core::sharedComponents().PatientSearch = std::move(search);
        // The screen is opened by name, so its registration has to come before any call of open().
        charges::registerChargesScreens();
        m_main = std::make_unique<QMainWindow>();
        // The main window takes ownership through setCentralWidget. The report context below keeps
        // the bare pointer, which stays valid until cleanup() destroys the window.
        auto *area = new QMdiArea;
        m_main->setCentralWidget(area);
        m_main->resize(1200, 800);
        m_main->show();
        // Hospital name and address are fixed here for the reports. Viewers open inside the MDI
        // area, which is what lets viewer() find them under the main window.
        reports::setContext({&m_db.conn(), QStringLiteral("Mercy Valley General Hospital"),
                             QStringLiteral("12 Rizal Avenue, Pasig"), area});
    }
    // Undoes init() from the outside in: first the window with its screens and viewers, then the
    // report engine and the patient search, and the database last, because they were given its
    // connection.
    void cleanup()
    {
        m_main.reset();
        reports::resetEngine();
        core::sharedComponents().PatientSearch.reset();
        m_db.close();
    }

    // Each row holds the lines to type, the one message expected and its icon, stored as int and
    // cast back in the test.
    void checksRefuseBeforeAnythingIsWritten_data()
    {
        QTest::addColumn<QList<ChargeLine>>("rows");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        // The faulty lines are complete ones with a single field cleared, so that just the check
        // under test can object. The message has to name the item: "Exam CBC" here, stock D001 for
        // the missing dosage and "Exam UA" for the missing price.
        ChargeLine noQuantity = service(QStringLiteral("CBC"), QStringLiteral("300"));
        noQuantity.Quantity.clear();
        ChargeLine noDosage = stockLine(QStringLiteral("PH"), QStringLiteral("D001"), QStringLiteral("PHOR"),
                                        QStringLiteral("1"), QStringLiteral("350"));
        noDosage.DosageID.clear();
        ChargeLine noPrice = service(QStringLiteral("UA"), QStringLiteral("150"));
        noPrice.UnitPrice.clear();
        QTest::newRow("blank grid") << QList<ChargeLine>{} << "Can't save a blank data. Please enter charges first."
                                    << int(ui::Icon::Warning);
        QTest::newRow("no quantity") << QList<ChargeLine>{noQuantity} << "Please enter quantity to request for Exam CBC."
                                     << int(ui::Icon::Information);
        // The same service twice: each line is valid by itself, and the refusal comes from
        // comparing them.
        QTest::newRow("duplicates") << QList<ChargeLine>{service(QStringLiteral("CBC"), QStringLiteral("300")),
                                                         service(QStringLiteral("CBC"), QStringLiteral("300"))}
                                    << "Please double-check list for duplicate items." << int(ui::Icon::Information);
        QTest::newRow("zero amount") << QList<ChargeLine>{service(QStringLiteral("CBC"), QStringLiteral("0"))}
                                     << "Please check items with zero amount." << int(ui::Icon::Information);
        // Checked over every line before any is posted, and named by the line's own item.
        QTest::newRow("dosage missing on the second line")
            << QList<ChargeLine>{service(QStringLiteral("CBC"), QStringLiteral("300")), noDosage}
            << "DOSAGE ID for Stock D001 is empty. The system can't process the specified item." << int(ui::Icon::Critical);
        // The amount of 150 is still there and only the unit price is missing, so this row is told
        // apart from the one with a zero amount.
        QTest::newRow("incomplete line") << QList<ChargeLine>{service(QStringLiteral("CBC"), QStringLiteral("300")), noPrice}
                                         << "Please complete the entry of Exam UA." << int(ui::Icon::Information);
    }
    void checksRefuseBeforeAnythingIsWritten()
    {
        QFETCH(QList<ChargeLine>, rows);
        QVERIFY(hospital(QStringLiteral("H")));
        // Under this setting the row with amount 0 is refused. It is on for the other rows as
        // well, which must still give their own message.
        QVERIFY(addSetting(m_db, QStringLiteral("NotifyZeroAmount")));
        QVERIFY(open());
        if (!rows.isEmpty()) {
            controls::FlexGrid &grid = entry();
            // Room for the heading row above and one blank row below: two lines make 4 rows and
            // sit in rows 1 and 2. For the blank grid nothing is touched and the screen stays as
            // it opened.
            grid.setRows(int(rows.size()) + 2);
            for (int i = 0; i < rows.size(); ++i)
                screen()->entryGrid().setLine(i + 1, rows.at(i));
        }
        MessageScript checks;
        QFETCH(QString, message);
        QFETCH(int, icon);
        // Neither the confirmation nor the validation is scripted, as the refusal comes before the
        // user is asked to sign.
        checks.expectMessage(message, Notification, ui::Icon(icon));
        save()->click();
        QVERIFY(checks.done());
        QCOMPARE(posted(), 0);
        // No slip number was used up by the refusal, and Save stays available for a corrected try.
        QCOMPARE(counter(), 100);
        QVERIFY(save()->isEnabled());
    }

    // A service and a medicine under one slip: the grid empties, the slip shows only its own lines
    // (another slip's print line and this slip's counter-entry stay off it), the list shows the slip.
    void aSavePostsPrintsTheSlipAndListsIt_data()
    {
        // NoButton in the answer column means that the paper question is not expected at all. The
        // row names double as the names of the reference pages, so renaming a row means renaming
        // its reference.
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("noPreprinted");
        QTest::addColumn<int>("answer");
        QTest::newRow("charge_slip_blank_form") << "H" << true << int(QMessageBox::NoButton);
        QTest::newRow("charge_slip_preprinted") << "H" << false << int(QMessageBox::Yes);
        QTest::newRow("charge_slip_blank_paper_chosen") << "H" << false << int(QMessageBox::No);
        QTest::newRow("charge_slip_discount") << "ZOVA" << false << int(QMessageBox::NoButton);
    }
    void aSavePostsPrintsTheSlipAndListsIt()
    {
        QFETCH(QString, client);
        QFETCH(bool, noPreprinted);
        QFETCH(int, answer);
        QVERIFY(hospital(client));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbNursing_Settings (ORNoPreprinted) VALUES (?)"), {noPreprinted}));
        QVERIFY(addSetting(m_db, QStringLiteral("OREnableChargeSlipPrinting")));
        // A print line left by slip C099O. It must not show up on the page printed here, and it
        // must still be in the table afterwards.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbORChargePrint (ItemID, Amount, Quantity, RevenueID, Description, "
                                         "StationID, ChargeSlip) VALUES ('X9', 99, 9, 'PH', 'Another slip', 'OR', 'C099O')")));
        // A counter-entry of quantity -1 under C100O, the very number this save will draw. It
        // belongs in the list but not on the printed slip.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (IDNum, HospNum, TransDate, RevenueID, ItemID, "
                                         "Description, Quantity, Amount, Refnum, StationID, RecordStatus) VALUES ('2612001', "
                                         "'H2612001', '2026-12-26 14:00:00', 'LB', 'OLD', 'Revoked exam', -1, -50, 'C100O', 'OR', '')")));
        QVERIFY(open());
        lines({service(QStringLiteral("CBC"), QStringLiteral("300")),
               stockLine(QStringLiteral("PH"), QStringLiteral("D001"), QStringLiteral("PHOR"), QStringLiteral("2"),
                         QStringLiteral("700"))});
        MessageScript script;
        expectSigning(script);
        // Asked once the save is signed, and only where the row carries an answer: yes for the two
        // "H" rows without the blank-form setting, no for the blank-form and "ZOVA" rows.
        if (answer != int(QMessageBox::NoButton))
            script.expectMessage(QStringLiteral("Print Charge Slip! [YES] Preprinted Form [NO] Blank Paper"), Notification,
                                 ui::Icon::Information, QMessageBox::StandardButton(answer));
        save()->click();
        QVERIFY(script.done());
        QCOMPARE(screen()->CurrentSlipNumber, QStringLiteral("C100O"));
        QCOMPARE(counter(), 101);
        // The seeded counter-entry, the service and the medicine.
        QCOMPARE(posted(), 3);
        // Two rows are the empty grid: the heading and one blank line.
        QCOMPARE(entry().Rows(), 2);
        // The drawn number must not linger in the session, or a later save could take it for its
        // own.
        QVERIFY(!core::session().SlipNumberDrawn);
        QVERIFY(save()->isEnabled());
        // The draw empties no other slip's print lines.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbORChargePrint WHERE ChargeSlip = 'C099O'")).toInt(), 1);
        QVERIFY(viewer());
        QCOMPARE(viewer()->windowTitle(), QStringLiteral("Print ChargeSlip"));
        // Compares a text dump of the report's pages with the stored reference named after the
        // data row.
        QVERIFY(matchesReference(reports::CurrentReport()->pages(m_db.conn())->dump(), QStringLiteral(SURGIVANT_TEST_SOURCE_DIR),
                                 QString::fromLatin1(QTest::currentDataTag())));
        // The list: the counter-entry first (oldest) and red, then the slip's two lines.
        QCOMPARE(list().Rows(), 4);
        QCOMPARE(list().TextMatrix(1, 4), QStringLiteral("-1"));
        QCOMPARE(list().CellForeColor(1, 3), QColor(255, 0, 0));
        QCOMPARE(list().TextMatrix(2, 2), QStringLiteral("CBC"));
        QCOMPARE(list().TextMatrix(3, 9), QStringLiteral("PHOR"));
        QCOMPARE(list().TextMatrix(3, 11), QStringLiteral("Q8"));
        QVERIFY(list().isEnabled());
    }

    // The reprint of a listed line: its own slip, dated with its posting time (not the reprint's),
    // signed by the signed-in user and marked as a reprinted copy; ZOVA's slip names the listed user.
    void aReprintShowsTheListedSlipAsAReprintedCopy_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<int>("answer");
        QTest::newRow("charge_slip_reprint_blank_paper") << "H" << int(QMessageBox::No);
        QTest::newRow("charge_slip_reprint_discount") << "ZOVA" << int(QMessageBox::NoButton);
    }
    void aReprintShowsTheListedSlipAsAReprintedCopy()
    {
        QFETCH(QString, client);
        QFETCH(int, answer);
        QVERIFY(hospital(client));
        QVERIFY(addSetting(m_db, QStringLiteral("OREnableChargeSlipPrinting")));
        QVERIFY(open());
        auto *reprint = screen()->findChild<QPushButton *>(QStringLiteral("cmdOption0"));
        // Nothing in the list has been chosen yet, so there is no slip to reprint.
        QVERIFY(!reprint->isEnabled());
        lines({service(QStringLiteral("CBC"), QStringLiteral("300"))});
        MessageScript script;
        expectSigning(script);
        if (answer != int(QMessageBox::NoButton))
            script.expectMessage(QStringLiteral("Print Charge Slip! [YES] Preprinted Form [NO] Blank Paper"), Notification,
                                 ui::Icon::Information, QMessageBox::No);
        save()->click();
        QVERIFY(script.done());
        // The clock moves to the next day and another user signs in between the save and the
        // reprint. Otherwise a reprint that took the wrong date or the wrong name would print the
        // same page and go unnoticed.
        m_db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 27), QTime(9, 0, 0)));
        core::session().CurrentUser.EmployeeCode = QStringLiteral("RN200");
        core::session().CurrentUser.EmployeeName = QStringLiteral("Santos, Bea");
        // Setting the row and column moves the current cell; the click itself is imitated by
        // emitting the grid's signal. Row 1 is the line just posted, and the click is what enables
        // the reprint button.
        list().setRow(1);
        list().setCol(2);
        list().clicked(list().model()->index(1, 2));
        QVERIFY(reprint->isEnabled());
        MessageScript again;
        if (answer != int(QMessageBox::NoButton))
            again.expectMessage(QStringLiteral("Reprint Charge Slip! [YES] Preprinted Form [NO] Blank Paper"), Notification,
                                ui::Icon::Information, QMessageBox::No);
        reprint->click();
        QVERIFY(again.done());
        QCOMPARE(viewer()->windowTitle(), QStringLiteral("Reprint ChargeSlip"));
        // The viewer of the first print stays open beside the one of the reprint.
        QCOMPARE(m_main->findChildren<reports::frmReportViewer *>().size(), 2);
        QVERIFY(matchesReference(reports::CurrentReport()->pages(m_db.conn())->dump(), QStringLiteral(SURGIVANT_TEST_SOURCE_DIR),
                                 QString::fromLatin1(QTest::currentDataTag())));
    }

    // Both print settings off: the reprint does nothing, enabled or not.
    void aReprintWithPrintingOffDoesNothing()
    {
        QVERIFY(hospital(QStringLiteral("H")));
        // Inserted directly and before open(), so the list has a line to stand on without a save.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (IDNum, HospNum, TransDate, RevenueID, ItemID, "
                                         "Description, Quantity, Amount, Refnum, StationID, RecordStatus) VALUES ('2612001', "
                                         "'H2612001', '2026-12-26 14:00:00', 'LB', 'CBC', 'CBC', 1, 300, 'C100O', 'OR', '')")));
        QVERIFY(open());
        auto *reprint = screen()->findChild<QPushButton *>(QStringLiteral("cmdOption0"));
        // Forces the button on, so that the press reaches the reprint code instead of stopping at
        // a disabled button.
        reprint->setEnabled(true);
        list().setRow(1);
        // An empty script: no question and no error box is expected.
        MessageScript none;
        reprint->click();
        QVERIFY(none.done());
        QVERIFY(!viewer());
    }

    // A failure inside the save: the error box after the roll-back, nothing posted, the counter back,
    // the number forgotten and the lines still there for another try.
    void aFailedSaveKeepsTheLinesAndPostsNothing()
    {
        QVERIFY(hospital(QStringLiteral("H")));
        QVERIFY(open());
        lines({service(QStringLiteral("CBC"), QStringLiteral("300")),
               stockLine(QStringLiteral("PH"), QStringLiteral("D001"), QStringLiteral("PHOR"), QStringLiteral("2"),
                         QStringLiteral("700"))});
        MessageScript script;
        script.expectMessage(Verify, Confirmation, ui::Icon::Information, QMessageBox::Yes);
        // The fault is armed as the validation is answered, so the statements counted belong to
        // what follows the signing. Adding or removing statements in the save may move the eighth
        // one to another step; the checks below ask for a failure after which everything is rolled
        // back.
        validation::expectValidationThen(script, QStringLiteral("RN100"), QStringLiteral("secret"),
                                         [this] { m_db.conn().failStatement(8, db::Fault::Once); });
        script.expectErrorBox();
        save()->click();
        QVERIFY(script.done());
        // The checks below use the same connection, so the fault is cleared before they query it.
        m_db.conn().clearFault();
        QCOMPARE(posted(), 0);
        QCOMPARE(counter(), 100);
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbORChargePrint")), 0);
        QVERIFY(!core::session().SlipNumberDrawn);
        // The heading, the two lines and the blank row: nothing typed was lost. The medicine is
        // still in row 2.
        QCOMPARE(entry().Rows(), 4);
        QCOMPARE(entry().TextMatrix(2, charges::ItemCodeColumn), QStringLiteral("D001"));
        QVERIFY(save()->isEnabled());
        QVERIFY(!viewer());
    }

    void aFailureBeforeTheSaveShowsTheErrorBoxAndKeepsSaveUsable()
    {
        QVERIFY(hospital(QStringLiteral("H")));
        QVERIFY(open());
        lines({service(QStringLiteral("CBC"), QStringLiteral("300"))});
        // Removed after the screen is open, so the failure falls within the press of Save. The
        // error box is the one dialog scripted: the confirmation is never reached.
        core::sharedComponents().PatientSearch.reset();
        MessageScript script;
        script.expectErrorBox();
        save()->click();
        QVERIFY(script.done());
        QCOMPARE(posted(), 0);
        QVERIFY(save()->isEnabled());
    }

    void aMissingTemplateShowsTheErrorBoxAndTheChargesStand()
    {
        QVERIFY(hospital(QStringLiteral("ZOVA")));
        QVERIFY(addSetting(m_db, QStringLiteral("OREnableChargeSlipPrinting")));
        // The discount template is the one "ZOVA" prints with. It stays hidden until this object
        // goes out of scope at the end of the test.
        HiddenTemplate hidden(QStringLiteral("Charge_Slip_Discount.RPT"));
        QVERIFY(hidden.hidden());
        QVERIFY(open());
        lines({service(QStringLiteral("CBC"), QStringLiteral("300"))});
        MessageScript script;
        expectSigning(script);
        // The error box follows the signing: printing starts after the charges are committed, so
        // its failure takes nothing back.
        script.expectErrorBox();
        save()->click();
        QVERIFY(script.done());
        // The single service is posted, the grid is emptied and the list shows the slip in column
        // 6, just as after a save that printed.
        QCOMPARE(posted(), 1);
        QCOMPARE(entry().Rows(), 2);
        QCOMPARE(list().Rows(), 2);
        QCOMPARE(list().TextMatrix(1, 6), QStringLiteral("C100O"));
    }

    // A package item of zero amount is no incomplete line: the save leaves it out unless the setting
    // keeps such items.
    void aZeroAmountPackageItemIsPostedOnlyWhenTheSettingKeepsIt_data()
    {
        // The setting's value and the number of stock rows it should lead to.
        QTest::addColumn<QString>("keep");
        QTest::addColumn<int>("stockRows");
        QTest::newRow("left out") << "0" << 0;
        QTest::newRow("kept") << "1" << 1;
    }
    void aZeroAmountPackageItemIsPostedOnlyWhenTheSettingKeepsIt()
    {
        QFETCH(QString, keep);
        QVERIFY(hospital(QStringLiteral("H")));
        QVERIFY(addSetting(m_db, QStringLiteral("ORSaveZeroAmtSubitem"), keep));
        QVERIFY(open());
        ChargeLine item = stockLine(QStringLiteral("CS"), QStringLiteral("S001"), QStringLiteral("CSOR"), QStringLiteral("4"),
                                    QStringLiteral("0"));
        // The package number is what sets this line apart from an ordinary line of zero amount.
        item.PackageID = QStringLiteral("PKG1");
        lines({service(QStringLiteral("CBC"), QStringLiteral("300")), item});
        MessageScript script;
        expectSigning(script);
        save()->click();
        QVERIFY(script.done());
        // The service beside the item is posted in both cases; leaving the item out does not hold
        // up the rest of the slip.
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbNurseLogBook")), 1);
        // QTEST takes the expected value from the named column of the current data row.
        QTEST(m_db.count(QStringLiteral("INVENTORY..tbInvStockcard")), "stockRows");
    }

    // An "OR" line asks for the requesting doctor after the signature and posts under that doctor; with
    // the doctors' meals on, its meal (none typed: 0) goes to the station log once the slip stands.
    void anORLineAsksForTheRequestingDoctor()
    {
        QVERIFY(hospital(QStringLiteral("H")));
        // Without this setting there would be no meal entry for the last check to read.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbNursing_Settings (ORDRMealDoctors) VALUES (1)")));
        QVERIFY(open());
        lines({chargeLine(QStringLiteral("OR"), QStringLiteral("P100"), QStringLiteral("Appendectomy"), QStringLiteral("1"),
                          QStringLiteral("15000"))});
        MessageScript script;
        expectSigning(script);
        // The handler stands in for the user: it writes the chosen doctor to the session, where
        // the save picks it up, and closes the form as accepted.
        script.expectDialog<core::frmRequestingDoctor>([](core::frmRequestingDoctor &form) {
            core::session().RequestingDoctorCode = QStringLiteral("D100");
            core::session().RequestingDoctorName = QStringLiteral("Dela Cruz, Jose");
            form.done(QDialog::Accepted);
        });
        save()->click();
        QVERIFY(script.done());
        // The doctor comes from the dialog and the user from the signature, so both have to reach
        // the same row.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT RequestDocID || '/' || RequestDocName || '/' || UserID FROM STATION..tbNurseLogBook")),
                 QVariant(QStringLiteral("D100/Dela Cruz, Jose/RN100")));
        // The remarks string together the slip C100O, the item P100 and the meal, which is 0
        // because none was typed.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT Idnum || '/' || Remarks || '/' || UserID || '/' || StationID FROM STATION..tbStationLogs")),
                 QVariant(QStringLiteral("2612001/DOCTOR MEAL:C100O:P100:0:/RN100/OR")));
    }

    // The save's COMMIT goes unanswered, before or after the server made it: the slip is looked up on a
    // new session and the user told what stands. Save comes back only when the lines are known not
    // posted, and a second press then posts them once.
    void anUnansweredCommitIsToldAsTheSlipStands_data()
    {
        // The point says whether the server carried out the COMMIT before the answer was lost, the
        // kind how the loss shows itself, and the fault whether it passes or lasts. A passing
        // fault lets the slip be looked up, so the user gets a definite answer.
        QTest::addColumn<db::FaultPoint>("point");
        QTest::addColumn<db::ErrorKind>("kind");
        QTest::addColumn<db::Fault>("fault");
        QTest::addColumn<Told>("told");
        const auto Before = db::FaultPoint::BeforeEngine;
        const auto After = db::FaultPoint::AfterEngine;
        QTest::newRow("link lost before the commit") << Before << db::ErrorKind::LostConnection << db::Fault::Once
                                                     << Told::NotPosted;
        QTest::newRow("link lost after the commit") << After << db::ErrorKind::LostConnection << db::Fault::Once << Told::Posted;
        QTest::newRow("time-out before the commit") << Before << db::ErrorKind::Timeout << db::Fault::Once << Told::NotPosted;
        QTest::newRow("time-out after the commit") << After << db::ErrorKind::Timeout << db::Fault::Once << Told::Posted;
        // The fault lasts, so the lookup fails as well. The user is told the same in both rows,
        // although the server holds the charges in one of them and not in the other.
        QTest::newRow("away before the commit") << Before << db::ErrorKind::LostConnection << db::Fault::FromThenOn
                                                << Told::Unknown;
        QTest::newRow("away after the commit") << After << db::ErrorKind::LostConnection << db::Fault::FromThenOn
                                               << Told::Unknown;
    }
    void anUnansweredCommitIsToldAsTheSlipStands()
    {
        QFETCH(db::FaultPoint, point);
        QFETCH(db::ErrorKind, kind);
        QFETCH(db::Fault, fault);
        QFETCH(Told, told);
        const QString slip = QStringLiteral("C100O");
        QVERIFY(openWithTwoLines());
        MessageScript script;
        script.expectMessage(Verify, Confirmation, ui::Icon::Information, QMessageBox::Yes);
        // Armed by statement text once the validation is answered, so the COMMIT hit is the save's
        // own and none made while the test was being set up.
        validation::expectValidationThen(script, QStringLiteral("RN100"), QStringLiteral("secret"),
                                         [&] { m_db.conn().failStatement(QStringLiteral("COMMIT"), kind, point, fault); });
        if (told == Told::Posted)
            script.expectMessage(postedText(slip), Notification, ui::Icon::Information);
        else if (told == Told::NotPosted)
            script.expectMessage(NotPostedText, Notification, ui::Icon::Warning);
        else
            script.expectMessage(unknownText(slip), Notification, ui::Icon::Critical);
        save()->click();
        QVERIFY(script.done());
        m_db.conn().clearFault();

        // Expected from the fault point and not from the message: in the row "away after the
        // commit" the 2 lines stand even though the user is told it is unknown.
        QCOMPARE(standingLines(slip), point == db::FaultPoint::AfterEngine ? 2 : 0);
        // With the outcome unknown, Save stays off because another press could post the same
        // charges twice.
        QCOMPARE(save()->isEnabled(), told != Told::Unknown);
        // The lines leave the grid only when they are known to be posted. In the other two
        // outcomes the heading, both lines and the blank row remain, which makes 4.
        QCOMPARE(entry().Rows(), told == Told::Posted ? 2 : 4);
        QCOMPARE(viewer() != nullptr, told == Told::Posted);
        if (told == Told::Posted) {
            QCOMPARE(screen()->CurrentSlipNumber, slip);
            QCOMPARE(list().TextMatrix(1, 6), slip);
        }
        // The rolled-back draw left the counter at 100, so the second press is expected to get the
        // same slip number.
        if (told == Told::NotPosted)
            savingAgainPostsOnce(slip);
    }

    // The server's process of the session ends itself inside the save's COMMIT: the user is told the
    // charges were not posted, as they were not, and they post once when saved again.
    void aSaveWhoseSessionEndsAtTheCommitIsToldNotPosted()
    {
        if (TestDatabase::engineName() != QLatin1String("postgresql"))
            return; // an embedded file has no server session to end
        QVERIFY(openWithTwoLines());
        // The terminate call only sends a signal to its own process. The sleep gives the process a
        // place to act on it, so the session ends there, before the COMMIT can finish.
        atTheCommit(QStringLiteral("PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(10);"));
        MessageScript script;
        expectSigning(script);
        script.expectMessage(NotPostedText, Notification, ui::Icon::Warning);
        save()->click();
        QVERIFY(script.done());
        QCOMPARE(standingLines(QStringLiteral("C100O")), 0);
        QVERIFY(save()->isEnabled());
        QCOMPARE(entry().Rows(), 4);

        // Runs on the session opened after the loss. With the trigger still in place the second
        // save would end its session in the same way.
        m_db.conn().executeScript(QStringLiteral("DROP TRIGGER surgivant_at_commit ON STATION..tbNurseLogBook"));
        savingAgainPostsOnce(QStringLiteral("C100O"));
    }

    // The server's process of the session stops inside the save's COMMIT: while it is stopped nothing can
    // tell whether the slip will stand, the user is told so within a bounded wait and Save stays off.
    // Resumed, the process finds itself ended and the slip does not stand.
    void aSaveWhoseServerProcessStopsAtTheCommitLeavesSaveOff()
    {
        if (TestDatabase::engineName() != QLatin1String("postgresql"))
            return; // only a server process can be stopped
        QVERIFY(openWithTwoLines());
        // Keeps the wait for the stopped process short; it will not answer while it is stopped.
        m_db.conn().setCommandTimeout(1);
        // Read before the save, on the connection the save uses. Once the process is stopped it
        // can no longer be asked for its number.
        const qint64 process = db::value::integer64(m_db.scalar(QStringLiteral("SELECT pg_backend_pid()")));
        // The process has the server's host run a shell command that stops it. This needs a
        // database role allowed to run programs, and a server on the same machine as the test,
        // since the test resumes the process by its number.
        atTheCommit(QStringLiteral("EXECUTE format('COPY (SELECT 1) TO PROGRAM %L', 'kill -STOP ' || pg_backend_pid());"));
        // If a check fails and returns early, the guard still resumes the process, which would
        // otherwise stay stopped with its transaction open.
        auto resume = qScopeGuard([process] { ::kill(pid_t(process), SIGCONT); });
        MessageScript script;
        expectSigning(script);
        script.expectMessage(unknownText(QStringLiteral("C100O")), Notification, ui::Icon::Critical);
        save()->click();
        QVERIFY(script.done());
        // Save off, the lines kept and nothing printed: the state for an outcome that is not
        // known.
        QVERIFY(!save()->isEnabled());
        QCOMPARE(entry().Rows(), 4);
        QVERIFY(!viewer());

        // The guard is released so that the signal is not sent a second time, and the resume is
        // made here, where its result can be checked.
        resume.dismiss();
        QCOMPARE(::kill(pid_t(process), SIGCONT), 0);
        const std::unique_ptr<db::Connection> other = m_db.connect();
        // Polls for up to 5 seconds until the server no longer lists the process. Counting sooner
        // could find 0 lines merely because the COMMIT was still undecided.
        QTRY_VERIFY_WITH_TIMEOUT(!other->query(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE pid = ?"), {process}).next(),
                                 5000);
        QCOMPARE(standingLines(QStringLiteral("C100O")), 0);
    }
};

// The test class is declared in this source file, so the output of moc is included below, after
// the class is complete.
SURGIVANT_TEST_MAIN(tst_PostCharges)
#include "tst_PostCharges.moc"

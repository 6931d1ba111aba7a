/*
 * Tests the item entry of the pharmacy request screen by typing into its editor as a nurse does
 * and comparing the grid, the cursor and the boxes that appear. A test first sets its switches in
 * the database through apply, then opens the screen with a handler that does the typing while the
 * screen is up. Boxes and dialogs are modal, so their answers are queued in the MessageScript
 * before the key that brings them. After the screen has closed, script.done() confirms that what
 * was queued was used. The larger tables describe steps as short words, which expectStep turns
 * into queued answers.
 */
#include "PharmacyRequestFixture.h"
#include "StatementLog.h"
#include "TestMain.h"
#include "frmMessage.h"
#include "frmRequestingDoctor.h"

#include <QApplication>
#include <QLabel>

using namespace ward_requests;
using Fixture = PharmacyRequestFixture;

namespace {

// The title shared by most of the entry's boxes.
const QString Notification = QStringLiteral("Notification");

// What a message box must show, together with the buttons it must offer. The answer given to it is
// not part of the box; it comes from the step.
struct Box
{
    QString text;
    // A null title stands for the application's name, which expectStep fills in; an empty but
    // non-null title would be compared as it is.
    QString title;
    ui::Icon icon;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
};

// The boxes of the item entry, by a short name.
Box box(const QString &name)
{
    // Built once, on the first call. A name that is not in the table gives a Box with empty text,
    // which expectStep uses to report a misspelt step. The texts are compared with what the screen
    // shows, so the double blank in "classless" and the blank after "Message" have to stay.
    static const QHash<QString, Box> boxes{
        {"notfound", {"Code does not exist.", Notification, ui::Icon::Information}},
        {"inactive", {"Item is inactive. Please check build file of items.", Notification, ui::Icon::Warning}},
        {"same", {"Can't request the same medicine! Please check previous requests.", Notification, ui::Icon::Information}},
        {"pending", {"The same exam had been requested at 12/27/2026 09:00:00 AM and it is pending.", "Message ",
                     ui::Icon::NoIcon}},
        {"processed", {"This Request has been PROCCESSED TODAY AT 12/27/2026 08:00:00 AM! Do you wish to REPEAT it ?",
                       "Message ", ui::Icon::Critical, QMessageBox::Yes | QMessageBox::No}},
        {"unadministered", {"Please administer previously requested medicines before requesting again. \r\n"
                            "Please check list of medicines for this patient.",
                            Notification, ui::Icon::Information}},
        {"zpackage", {"This patient is under PD First Package Z-Package and receives 3x bags per day from Philhealth.\r\n"
                      "Note: Patient Last Transaction: 12/02/2026 - ZPACKAGE AND CASERATE",
                      Notification, ui::Icon::Information}},
        {"pnf", {"Item is not under PNF list.", Notification, ui::Icon::Information}},
        {"pnfask", {"Item is not under PNF list. Would you like to continue?", "Confirmation", ui::Icon::Question,
                    QMessageBox::Yes | QMessageBox::No}},
        {"nostock", {"There is no stock left for ITEM 10004. The system can't process the specified item.", Notification,
                     ui::Icon::Critical}},
        {"antibiotic", {"ITEM 10003 . The Drug you are requesting is CEPHALOSPORIN ANTIBIOTIC", QString(), ui::Icon::Critical}},
        {"classless", {"ITEM 10006 . The Drug you are requesting is  ANTIBIOTIC", QString(), ui::Icon::Critical}},
    };
    return boxes.value(name);
}

// One step of the script: "pick:CODE" (an empty code cancels), "alert:TEXT" (the notice window) or
// "NAME[:Yes|No]" (a box of the list above).
void expectStep(MessageScript &script, const QString &step)
{
    // The prefix has five characters, so "pick:10001" gives the code 10001 and "pick:" alone gives
    // an empty code.
    if (step.startsWith(u"pick:")) {
        Fixture::pick(script, step.mid(5));
        return;
    }
    if (step.startsWith(u"alert:")) {
        // Everything after the prefix is the text, so a notice may itself contain a colon.
        const QString text = step.mid(6);
        // The text is captured by copy, since the handler runs after this function has returned.
        // cmdOption0 has to be hidden, which makes the notice one with a single way out, and
        // cmdOption1 is that way.
        script.expectDialog<chart::frmMessage>([text](chart::frmMessage &notice) {
            QCOMPARE(notice.findChild<QLabel *>(QStringLiteral("lblMessage"))->text(), text);
            QVERIFY(!notice.findChild<QPushButton *>(QStringLiteral("cmdOption0"))->isVisibleTo(&notice));
            notice.findChild<QPushButton *>(QStringLiteral("cmdOption1"))->click();
        });
        return;
    }
    // "pnfask:No" splits into the box name and the answer. A step without a colon has no second
    // part; value(1) then gives an empty string and the answer becomes OK.
    const QStringList parts = step.split(u':');
    const Box b = box(parts.at(0));
    // Names the step in the failure. It returns from this function only, so the box is left
    // unexpected and the test goes on to its next step.
    QVERIFY2(!b.text.isEmpty(), qPrintable(step));
    const QMessageBox::StandardButton answer =
        parts.value(1) == u"Yes" ? QMessageBox::Yes : parts.value(1) == u"No" ? QMessageBox::No : QMessageBox::Ok;
    // isNull and not isEmpty, so only the boxes declared with QString() take the application's
    // name.
    script.expectMessage(b.text, b.title.isNull() ? QCoreApplication::applicationName() : b.title, b.icon, answer, b.buttons);
}

} // namespace

// One fixture serves all the tests; init opens it and cleanup closes it around each of them. The
// checks stand inside the handlers given to openScreen, and a failing one leaves just that
// handler, so the lines after it, including the click on the closing button, are not reached.
class tst_PharmacyItemEntry : public QObject
{
    Q_OBJECT

    Fixture f;

    // Each switch of the hospital, the station or the patient that a row of the tables turns on.
    bool apply(const QStringList &flags)
    {
        // Two kinds of switch are gathered first and written together afterwards: columns of the
        // hospital's row, and field/value rows of the nurses' set-up.
        QStringList hospital;
        QList<std::pair<QString, QString>> settings;
        for (const QString &flag : flags) {
            // Flags missing from this chain fall through without an error, because several are
            // handled further down. "zpackage" appears in both places: here it turns the check on,
            // below it adds the data the check finds.
            if (flag == u"bygeneric")
                hospital << QStringLiteral("Bygeneric = 1");
            else if (flag == u"company")
                hospital << QStringLiteral("IsCompanyPrice = 1");
            else if (flag == u"stock")
                hospital << QStringLiteral("AllowZeroOnHand = 1");
            else if (flag == u"highalert")
                hospital << QStringLiteral("HighAlert = 1");
            else if (flag == u"antibiotic")
                hospital << QStringLiteral("IsAntiBiotic = 1");
            else if (flag == u"pnf")
                settings.append({QStringLiteral("CheckPNF"), QStringLiteral("1")});
            else if (flag == u"nobypass")
                settings.append({QStringLiteral("NoPNFByPass"), QStringLiteral("1")});
            else if (flag == u"nodosage")
                settings.append({QStringLiteral("ORNoDefaultDosage"), QStringLiteral("1")});
            else if (flag == u"decimals")
                settings.append({QStringLiteral("ORDecimalQty"), QStringLiteral("1")});
            else if (flag == u"zpackage")
                settings.append({QStringLiteral("NurseCheckZPDFirstPackage"), QStringLiteral("1")});
        }
        // Each setting is a row of its own, so two of them, such as pnf and nobypass, need two
        // inserts.
        for (const auto &[field, value] : settings)
            if (!f.db.insert(QStringLiteral("STATION..tbNurseSetup"), {{QStringLiteral("Field"), field}, {QStringLiteral("value"), value}}))
                return false;
        // The columns are joined into one statement: "stock" and "highalert" give SET
        // AllowZeroOnHand = 1, HighAlert = 1. With no such flag the statement is skipped, since a
        // SET without columns is not valid SQL.
        if (!hospital.isEmpty() && !f.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET ") + hospital.join(u", ")))
            return false;
        // The column name is put into the statement as text, because a column can't be a bound
        // value. It comes from the literals below.
        const auto nursing = [&](const char *column) {
            return f.db.exec(QStringLiteral("UPDATE STATION..tbNursing_Settings SET %1 = 1").arg(QLatin1String(column)));
        };
        if (flags.contains(u"describe") && !nursing("AppendDrugDescCharge"))
            return false;
        if (flags.contains(u"unadministered") && !nursing("ValidateUnusedMedClearance"))
            return false;
        // Gives A1 a validated membership. In the table below, an item off the list is questioned
        // only in the rows that have this flag.
        if (flags.contains(u"cf4")
            && !f.db.insert(QStringLiteral("PATIENT_DATA..tbPatientPHIC"),
                            {{QStringLiteral("IDNum"), QStringLiteral("A1")}, {QStringLiteral("MembershipNum"), QStringLiteral("M1")},
                             {QStringLiteral("IsValidated"), 1}}))
            return false;
        // A request of the same item with an empty status and no process date, which the entry
        // takes as still open.
        if (flags.contains(u"pending")
            && !f.db.exec(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (IdNum, ItemID, RevenueID, Quantity, "
                                         "RequestDate, RecordStatus) VALUES ('A1', '10001', 'PH', 1, '2026-12-27 09:00:00', '')")))
            return false;
        // A request that has been processed. Its two times differ on purpose for the check: the
        // box must show 08:00, the process time, and not 07:00, the time of the request.
        if (flags.contains(u"processed")
            && !f.db.exec(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (IdNum, ItemID, RevenueID, Quantity, "
                                         "RequestDate, RecordStatus, ProcessDate) VALUES ('A1', '10001', 'PH', 1, "
                                         "'2026-12-27 07:00:00', 'X', '2026-12-27 08:00:00')")))
            return false;
        // Three pieces issued to A1 with no row saying that any were given, so they count as not
        // administered until a test adds one.
        if (flags.contains(u"issued")
            && !f.db.exec(QStringLiteral("INSERT INTO INVENTORY..tbInvStockcard (IDNum, ItemId, TransDate, Quantity, LocationID, "
                                         "MovementType) VALUES ('A1', '10001', '2026-12-26 10:00:00', 3, '20', 1)")))
            return false;
        // Both rows are needed for the notice: the patient's last transaction, whose type and date
        // the box quotes, and the row that lists 10001 under that same type. The two TransType
        // texts have to be equal.
        if (flags.contains(u"zpackage")
            && !(f.db.exec(QStringLiteral("INSERT INTO capd..tbcapdTransaction (HospNum, TransDate, TransType, PackageNo) "
                                          "VALUES ('H1', '2026-12-02 09:00:00', 'ZPACKAGE AND CASERATE', 1)"))
                 && f.db.exec(QStringLiteral("INSERT INTO capd..tbcapdware_Invent (TransType, ItemID) "
                                             "VALUES ('ZPACKAGE AND CASERATE', '10001')"))))
            return false;
        // The components are started again only for "bygeneric", and last, after the switches
        // above have been written.
        return !flags.contains(u"bygeneric") || f.startComponents(true);
    }

private Q_SLOTS:
    // Qt Test calls init and cleanup around each data row too, so a row's switches are set on a
    // newly opened fixture.
    void init() { QVERIFY(f.open()); }
    void cleanup() { f.close(); }

    // Enter on Code along each path: what it asks, shows and writes (Code, Item Description, Dosage,
    // Quantity, Amount, Remarks, generic flag, unit price, STAT), and where the cursor goes.
    void theCodeFollowsItsPath_data()
    {
        QTest::addColumn<QStringList>("flags");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<int>("col");
        // The nine cells of a line nothing was written to, which is what a refused code must
        // leave.
        const QStringList none(9, QString());
        // The usual line for a catalogue item. The amount stands twice, as the line's amount and
        // as its unit price, because the default quantity is 1: item("10007", "12.5") has 12.5 in
        // both cells.
        const auto item = [](const QString &code, const QString &amount) {
            return QStringList{code, "ITEM " + code, "PRN", "1", amount, "PRN/REPLACEMENT", "0", amount, "N"};
        };
        // A generic is taken without dosage, quantity or price: the amount and the unit price are
        // 0 and the generic flag is 1.
        const QStringList generic{"9001", "PARACETAMOL(ANALGESIC)", "", "", "0", "", "1", "0", "N"};
        // Copied to plain ints because the column was declared as int; Qt Test rejects a row value
        // whose type is not the column's own.
        const int code = CodeColumn;
        const int dosage = DosageColumn;
        QTest::newRow("typed code") << QStringList{} << "A1" << "10001" << QStringList{} << item("10001", "50") << dosage;
        QTest::newRow("empty code opens the pick list") << QStringList{} << "A1" << "" << QStringList{"pick:10001"}
                                                        << item("10001", "50") << dosage;
        // Text that starts with letters is a search and opens the pick list; the code chosen there
        // fills the line, not what was typed.
        QTest::newRow("letters pick") << QStringList{} << "A1" << "ITEM" << QStringList{"pick:10007"} << item("10007", "12.5") << dosage;
        // A negative number is not looked up as a code but opens the pick list. Cancelling it
        // brings no further box and leaves the cursor on Code.
        QTest::newRow("-5 opens the pick list, cancelled") << QStringList{} << "A1" << "-5" << QStringList{"pick:"} << none << code;
        // Text that starts with digits counts as a code even with letters behind it, so it is
        // looked up and reported, with no pick list.
        QTest::newRow("12AB is typed and not found") << QStringList{} << "A1" << "12AB" << QStringList{"notfound"} << none << code;
        QTest::newRow("inactive") << QStringList{} << "A1" << "10002" << QStringList{"inactive"} << none << code;
        // The same item costs 50 for the admission A1, so the 40 here shows the out-patient price,
        // with company pricing turned on as well.
        QTest::newRow("out-patient: price out") << QStringList{"company"} << "V1B" << "10001" << QStringList{}
                                                << item("10001", "40") << dosage;
        QTest::newRow("company account: company price") << QStringList{"company"} << "A2" << "10001" << QStringList{}
                                                        << item("10001", "33") << dosage;
        // Item 10007 has no company price, so the line falls back to the in-patient price of 12.5
        // rather than to 0.
        QTest::newRow("company account, no company price: price in") << QStringList{"company"} << "A2" << "10007"
                                                                     << QStringList{} << item("10007", "12.5") << dosage;
        // The counterpart of the two rows above: the same company patient pays the ordinary 50
        // when the switch is off.
        QTest::newRow("company prices off") << QStringList{} << "A2" << "10001" << QStringList{} << item("10001", "50") << dosage;
        // The switch behind "stock" is AllowZeroOnHand, and setting it to 1 turns the test on: the
        // item without stock is refused here and accepted in the next row, where the switch is not
        // set.
        QTest::newRow("no stock, tested") << QStringList{"stock"} << "A1" << "10004" << QStringList{"nostock"} << none << code;
        QTest::newRow("no stock, not tested") << QStringList{} << "A1" << "10004" << QStringList{} << item("10004", "50") << dosage;
        // Item 10003 has both tags, and they must come in a single notice. The notice only
        // informs: the line is still filled.
        QTest::newRow("high alert and refrigerated: one notice")
            << QStringList{"highalert"} << "A1" << "10003" << QStringList{"alert:ITEM IS TAGGED AS HIGH ALERT AND REFRIGERATED!"}
            << item("10003", "50") << dosage;
        QTest::newRow("high alert, untagged item") << QStringList{"highalert"} << "A1" << "10001" << QStringList{}
                                                   << item("10001", "50") << dosage;
        QTest::newRow("antibiotic") << QStringList{"antibiotic"} << "A1" << "10003" << QStringList{"antibiotic"}
                                    << item("10003", "50") << dosage;
        // The item names a class that has no row, so the box leaves the class name blank between
        // two spaces. The item is accepted all the same.
        QTest::newRow("class id without its row") << QStringList{"antibiotic"} << "A1" << "10006" << QStringList{"classless"}
                                                  << item("10006", "50") << dosage;
        // Without the membership row the list is not enforced, even with both settings on. The
        // next three rows add it: with no by-pass the item is refused outright, otherwise the
        // nurse is asked and her answer decides.
        QTest::newRow("off the list, not CF4") << QStringList{"pnf", "nobypass"} << "A1" << "10005" << QStringList{}
                                               << item("10005", "50") << dosage;
        QTest::newRow("off the list, no by-pass") << QStringList{"pnf", "nobypass", "cf4"} << "A1" << "10005"
                                                  << QStringList{"pnf"} << none << code;
        QTest::newRow("off the list, No") << QStringList{"pnf", "cf4"} << "A1" << "10005" << QStringList{"pnfask:No"} << none << code;
        QTest::newRow("off the list, Yes") << QStringList{"pnf", "cf4"} << "A1" << "10005" << QStringList{"pnfask:Yes"}
                                           << item("10005", "50") << dosage;
        // An open request refuses the item with OK as the only button, whereas one processed
        // today, in the next two rows, may be repeated by answering Yes.
        QTest::newRow("pending") << QStringList{"pending"} << "A1" << "10001" << QStringList{"pending"} << none << code;
        QTest::newRow("processed today, No") << QStringList{"processed"} << "A1" << "10001" << QStringList{"processed:No"} << none << code;
        QTest::newRow("processed today, Yes") << QStringList{"processed"} << "A1" << "10001" << QStringList{"processed:Yes"}
                                              << item("10001", "50") << dosage;
        QTest::newRow("Z-package notice") << QStringList{"zpackage"} << "A1" << "10001" << QStringList{"zpackage"}
                                          << item("10001", "50") << dosage;
        // Only the dosage and its remarks stay empty; the quantity is still 1 and the line is
        // priced at 50.
        QTest::newRow("no default dosage") << QStringList{"nodosage"} << "A1" << "10001" << QStringList{}
                                           << QStringList{"10001", "ITEM 10001", "", "1", "50", "", "0", "50", "N"} << dosage;
        QTest::newRow("description appended") << QStringList{"describe"} << "A1" << "10001" << QStringList{}
                                              << QStringList{"10001", "ITEM 10001 brand", "PRN", "1", "50", "PRN/REPLACEMENT", "0", "50", "N"}
                                              << dosage;
        // The item checks are turned on here, yet no step is expected: stock, alert and antibiotic
        // class are not tested for a generic.
        QTest::newRow("by generic: generic typed") << QStringList{"bygeneric", "stock", "highalert", "antibiotic"} << "A1" << "9001"
                                                   << QStringList{} << generic << dosage;
        QTest::newRow("by generic: generic picked") << QStringList{"bygeneric", "stock"} << "A1" << "PARA" << QStringList{"pick:9001"}
                                                    << generic << dosage;
        QTest::newRow("by generic: item typed") << QStringList{"bygeneric"} << "A1" << "10001" << QStringList{}
                                                << item("10001", "50") << dosage;
        // The issued pieces of 10001 block a new request of it.
        QTest::newRow("by generic: unadministered medicines") << QStringList{"bygeneric", "unadministered", "issued"} << "A1"
                                                              << "10001" << QStringList{"unadministered"} << none << code;
        // The same data and the same switch as in the row above, but without "bygeneric": a code
        // typed on this path is accepted without the test.
        QTest::newRow("unadministered medicines, plain typed path") << QStringList{"unadministered", "issued"} << "A1" << "10001"
                                                                    << QStringList{} << item("10001", "50") << dosage;
    }
    void theCodeFollowsItsPath()
    {
        QFETCH(QStringList, flags);
        QFETCH(QString, idNum);
        QFETCH(QString, typed);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, cells);
        QFETCH(int, col);
        // The switches have to be in the database before the screen is opened.
        QVERIFY(apply(flags));
        MessageScript script;
        // The locals can be captured by reference because the handler runs inside this call. The
        // last argument tells in-patient from out-patient by the visit number: V1B ends in B and
        // opens as "O", A1 as "I".
        f.openScreen(script, idNum, [&](frmPHEntry &form) {
            // Queued in the order in which the boxes will come, and before Enter, since the key
            // does not return until they have been answered.
            for (const QString &step : steps)
                expectStep(script, step);
            Fixture::enter(form, typed);
            QCOMPARE(Fixture::line(form, 1), cells);
            QCOMPARE(Fixture::grid(form).Col(), col);
            // The description is the catalogue's from the first code on, found or not.
            QCOMPARE(form.entry().LockedColumns[1], int(ItemDescriptionColumn));
            form.findChild<QPushButton *>(QStringLiteral("cmdMedOption1"))->click();
        }, idNum.endsWith(u'B') ? QStringLiteral("O") : QStringLiteral("I"));
        // Fails when a queued box never appeared, so a row also proves that its warnings were
        // shown.
        QVERIFY(script.done());
    }
    // The antibiotic notice names the class the check read: one read of the item's class serves both.
    void theAntibioticClassIsReadOnce()
    {
        QVERIFY(apply({QStringLiteral("antibiotic")}));
        MessageScript script;
        f.openScreen(script, QStringLiteral("A1"), [&](frmPHEntry &form) {
            expectStep(script, QStringLiteral("antibiotic"));
            // Started only now, so the statements that opened the screen are not counted.
            StatementLog log(f.db.conn());
            Fixture::enter(form, QStringLiteral("10003"));
            // Stopped before counting, so the log covers just what this one Enter ran.
            log.stop();
            QCOMPARE(log.count(QStringLiteral("SELECT"), QStringLiteral("AntiBioticClass")), 1);
            form.findChild<QPushButton *>(QStringLiteral("cmdMedOption1"))->click();
        });
        QVERIFY(script.done());
    }

    // A line's dosage, quantity, remarks and STAT, each tested as the nurse types it; going back up,
    // the stock tested is the line's own item, not the one looked up last.
    void theLineColumnsTestWhatIsTyped()
    {
        // Item 10007 has 2 pieces left, which is the limit the refusals below run into.
        QVERIFY(apply({QStringLiteral("stock")}));
        MessageScript script;
        f.openScreen(script, QStringLiteral("A1"), [&](frmPHEntry &form) {
            controls::FlexGrid &grid = Fixture::grid(form);
            // Queues a box for the next key. Most of the refusals share the title and the
            // information icon, so only the text changes.
            const auto refusal = [&](const QString &text, ui::Icon icon = ui::Icon::Information) {
                script.expectMessage(text, Notification, icon);
            };
            Fixture::enter(form, QStringLiteral("10007"));
            refusal(QStringLiteral("There is no enough stock left for ITEM 10007. Remaining stock is 2. The system can't process "
                                   "the specified item."),
                    ui::Icon::Critical);
            // The dosage itself is known, but it asks for more than the 2 pieces left. The refusal
            // comes before anything is written.
            Fixture::enter(form, QStringLiteral("BIG"));
            // The two cells are joined so that one comparison shows both are empty.
            QCOMPARE(grid.TextMatrix(1, DosageColumn) + grid.TextMatrix(1, RequestQuantityColumn), QString());
            QCOMPARE(grid.Col(), int(DosageColumn));
            QVERIFY(Fixture::editor(form).isVisible());

            // An unknown dosage first opens the list of dosages; cancelling it brings the message,
            // so the two are queued in this order.
            Fixture::pick(script, QString());
            refusal(QStringLiteral("Dosage code does not exist."));
            Fixture::enter(form, QStringLiteral("XX"));
            // A refused dosage stays in the editor to be corrected, while the cell beneath remains
            // empty.
            QCOMPARE(Fixture::editor(form).text(), QStringLiteral("XX"));
            QCOMPARE(grid.TextMatrix(1, DosageColumn), QString());
            Fixture::pick(script, QStringLiteral("PRN"));
            Fixture::enter(form, QStringLiteral("PR"));
            // mid(2, 4) takes Dosage, Quantity, Amount and Remarks out of the nine cells. The
            // dosage brings its quantity of 1 and its remarks along, and 1 × 12.5 is priced.
            QCOMPARE(Fixture::line(form, 1).mid(2, 4), (QStringList{"PRN", "1", "12.5", "PRN/REPLACEMENT"}));
            QCOMPARE(grid.Col(), int(RequestQuantityColumn));

            const QString positive = QStringLiteral("Quantity should be greater than zero(0).");
            // Each value meets a different rule: 0 and an empty entry are not above zero, 1.5 is
            // not whole, and 3 is more than the 2 in stock. The cursor stays on Quantity after
            // each.
            for (const auto &[typed, message] : {std::pair{"0", positive}, {"", positive},
                                                 {"1.5", QStringLiteral("You are only allowed to enter whole number for quantity.")},
                                                 {"3", QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: 2")}}) {
                refusal(message);
                Fixture::enter(form, QString::fromLatin1(typed));
                QCOMPARE(grid.Col(), int(RequestQuantityColumn));
                // Unlike the dosage above, a refused quantity is cleared from the editor.
                QCOMPARE(Fixture::editor(form).text(), QString());
            }
            // The default quantity of 1 has gone as well, so a refusal does not leave an older
            // quantity standing behind it.
            QCOMPARE(grid.TextMatrix(1, RequestQuantityColumn), QString());
            // 2 is exactly what is left and is accepted: 2 × 12.5 = 25.
            Fixture::enter(form, QStringLiteral("2"));
            QCOMPARE(grid.TextMatrix(1, RequestAmountColumn), QStringLiteral("25"));
            // Replaces the remarks that came with the dosage; the next entry is then STAT.
            Fixture::enter(form, QStringLiteral("AFTER MEALS"));
            refusal(QStringLiteral("Invalid entry! Please enter <Y> STAT and <N> Non STAT."));
            // Only Y and N are taken. The refused X leaves the N that the line began with.
            Fixture::enter(form, QStringLiteral("X"));
            QCOMPARE(grid.TextMatrix(1, StatColumn), QStringLiteral("N"));
            QCOMPARE(grid.Col(), int(StatColumn));
            Fixture::enter(form, QStringLiteral("Y"));
            QCOMPARE(Fixture::line(form, 1), (QStringList{"10007", "ITEM 10007", "PRN", "2", "25", "AFTER MEALS", "0", "12.5", "Y"}));
            QCOMPARE(grid.Row(), 2);
            QCOMPARE(grid.Col(), int(CodeColumn));

            Fixture::enter(form, QStringLiteral("10001"));
            // Q8 stands for three doses, so the quantity is 3 and the amount 3 × 50 = 150. It has
            // no remarks of its own, and the cell stays empty.
            Fixture::enter(form, QStringLiteral("Q8"));
            // The dosage's frequency is the quantity, and the line is priced for it.
            QCOMPARE(Fixture::line(form, 2).mid(2, 4), (QStringList{"Q8", "3", "150", ""}));
            QTest::keyClick(&Fixture::editor(form), Qt::Key_Up);
            QCOMPARE(grid.Row(), 1);
            QCOMPARE(grid.Col(), int(RequestQuantityColumn));
            refusal(QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: 2"));
            Fixture::enter(form, QStringLiteral("3"));
            form.findChild<QPushButton *>(QStringLiteral("cmdMedOption1"))->click();
        });
        QVERIFY(script.done());
    }

    // In the Dosage cell a dosage typed whole is taken at Enter and the editor moves on to Quantity; only
    // first letters open the list of dosages, searched by them, and nothing chosen there is refused.
    void aDosageTypedWholeIsTakenAndFirstLettersOpenTheList_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("listSearch"); // empty: no list comes
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("dosage");
        QTest::addColumn<QString>("quantity");
        QTest::newRow("a code typed whole") << "Q8" << "" << "" << "Q8" << "3";
        QTest::newRow("a code in small letters") << "q8" << "" << "" << "Q8" << "3";
        QTest::newRow("first letters") << "Q" << "Q" << "Q8" << "Q8" << "3";
        // With the list cancelled, the line keeps the default PRN and quantity 1 that came with
        // the code.
        QTest::newRow("first letters, nothing chosen") << "B" << "B" << "" << "PRN" << "1";
    }
    void aDosageTypedWholeIsTakenAndFirstLettersOpenTheList()
    {
        QFETCH(QString, typed);
        QFETCH(QString, listSearch);
        QFETCH(QString, chosen);
        QFETCH(QString, dosage);
        QFETCH(QString, quantity);
        MessageScript script;
        f.openScreen(script, QStringLiteral("A1"), [&](frmPHEntry &form) {
            // The focus is checked at the end, and Qt reports a focus widget only while one of the
            // program's windows is active.
            QVERIFY(QTest::qWaitForWindowActive(&form));
            controls::FlexGrid &grid = Fixture::grid(form);
            Fixture::enter(form, QStringLiteral("10001"));
            QCOMPARE(grid.Col(), int(DosageColumn));
            // Lives outside the dialog handler so that it can be compared after Enter. If no list
            // opens it stays empty, which is what the first two rows expect.
            QString searched;
            if (!listSearch.isEmpty()) {
                // The search text is read before the list is answered, because the dialog is
                // closed by then. selectCode has to find the dosage, or OK would be clicked on
                // some other line.
                script.expectDialog<components::frmPickList>([&](components::frmPickList &list) {
                    searched = list.searchText();
                    if (chosen.isEmpty()) {
                        list.reject();
                        return;
                    }
                    QVERIFY(list.selectCode(chosen));
                    QTest::mouseClick(list.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
                });
                // Only a cancelled list is followed by the message, so it is queued behind the
                // dialog.
                if (chosen.isEmpty())
                    script.expectMessage(QStringLiteral("Dosage code does not exist."), Notification, ui::Icon::Information);
            }
            Fixture::enter(form, typed);
            QCOMPARE(searched, listSearch);
            QCOMPARE(grid.TextMatrix(1, DosageColumn), dosage);
            QCOMPARE(grid.TextMatrix(1, RequestQuantityColumn), quantity);
            // The cursor stays on Dosage in one case alone, when the list came and nothing was
            // chosen; otherwise it has moved to Quantity.
            QCOMPARE(grid.Col(), int(chosen.isEmpty() && !listSearch.isEmpty() ? DosageColumn : RequestQuantityColumn));
            // The editor must hold the focus again after the list has closed, or the nurse's next
            // keys would go elsewhere.
            QCOMPARE(QApplication::focusWidget(), &Fixture::editor(form));
            form.findChild<QPushButton *>(QStringLiteral("cmdMedOption1"))->click();
        });
        QVERIFY(script.done());
    }

    // Decimals allowed or not, and what a quantity prices.
    void aQuantityIsCheckedAndPriced_data()
    {
        QTest::addColumn<bool>("decimals");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("amount");
        const QString whole = QStringLiteral("You are only allowed to enter whole number for quantity.");
        const QString invalid = QStringLiteral("Quantity is not a valid number.");
        QTest::newRow("3 x 12.5") << false << "3" << "" << "37.5";
        // A refused quantity leaves the amount at 12.5, the price of the default quantity 1.
        QTest::newRow("1.5, whole numbers only") << false << "1.5" << whole << "12.5";
        QTest::newRow("1/2, whole numbers only") << false << "1/2" << whole << "12.5";
        // 1.5 × 12.5 = 18.75, so the amount is not rounded to whole units.
        QTest::newRow("1.5, decimals") << true << "1.5" << "" << "18.75";
        // A fraction is no number even where decimals are allowed; only the message differs from
        // the row without decimals.
        QTest::newRow("1/2, decimals") << true << "1/2" << invalid << "12.5";
        QTest::newRow("1..2, decimals") << true << "1..2" << invalid << "12.5";
    }
    void aQuantityIsCheckedAndPriced()
    {
        QFETCH(bool, decimals);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QFETCH(QString, amount);
        if (decimals)
            QVERIFY(apply({QStringLiteral("decimals")}));
        MessageScript script;
        f.openScreen(script, QStringLiteral("A1"), [&](frmPHEntry &form) {
            Fixture::enter(form, QStringLiteral("10007"));
            // End goes from Dosage to Quantity without touching the default dosage, so the typed
            // value meets a line that already has quantity 1.
            QTest::keyClick(&Fixture::editor(form), Qt::Key_End);
            QCOMPARE(Fixture::grid(form).Col(), int(RequestQuantityColumn));
            if (!refusal.isEmpty())
                script.expectMessage(refusal, Notification, ui::Icon::Information);
            Fixture::enter(form, typed);
            QCOMPARE(Fixture::grid(form).TextMatrix(1, RequestAmountColumn), amount);
            // An accepted quantity moves on to Remarks, a refused one stays.
            QCOMPARE(Fixture::grid(form).Col(), int(refusal.isEmpty() ? RemarksColumn : RequestQuantityColumn));
            form.findChild<QPushButton *>(QStringLiteral("cmdMedOption1"))->click();
        });
        QVERIFY(script.done());
    }

    // The admission's list of medicines is refreshed before each unadministered test, and only while
    // the hospital asks for the test.
    void theMedicinesAreRefreshedOnlyWhenTested_data()
    {
        QTest::addColumn<bool>("tested");
        QTest::newRow("off") << false;
        QTest::newRow("on") << true;
    }
    void theMedicinesAreRefreshedOnlyWhenTested()
    {
        QFETCH(bool, tested);
        // "bygeneric" is needed because the plain typed path does not make this test, and "issued"
        // supplies the 3 pieces that a refresh will find.
        QStringList flags{QStringLiteral("bygeneric"), QStringLiteral("issued")};
        if (tested)
            flags << QStringLiteral("unadministered");
        QVERIFY(apply(flags));
        // Everything issued has been given, so the test passes.
        QVERIFY(f.db.exec(QStringLiteral("INSERT INTO STATION..tbNursePatientMedicines (IdNum, ItemID, QtyIssued, QtyAdministered) "
                                         "VALUES ('A1', '10001', 0, 3)")));
        MessageScript script;
        f.openScreen(script, QStringLiteral("A1"), [&](frmPHEntry &form) {
            Fixture::enter(form, QStringLiteral("10001"));
            QCOMPARE(Fixture::grid(form).TextMatrix(1, CodeColumn), QStringLiteral("10001"));
            form.findChild<QPushButton *>(QStringLiteral("cmdMedOption1"))->click();
        });
        QVERIFY(script.done());
        // 3 means the list was refreshed from the stock card, 0 that it was left alone.
        QCOMPARE(f.db.scalar(QStringLiteral("SELECT QtyIssued FROM STATION..tbNursePatientMedicines WHERE IdNum = 'A1'")).toInt(),
                 tested ? 3 : 0);
    }

    // This test runs away from the program's folder, so the request form's template is missing: the
    // warning comes once after the commit, the request stands and the screen closes.
    void aMissingRequestFormWarnsOnceAndTheRequestStands()
    {
        // Turns on the printing of the request form, which is the step that will miss its
        // template.
        QVERIFY(f.db.exec(QStringLiteral("UPDATE STATION..tbNursing_Settings SET PrintPHCSRequest = 1")));
        MessageScript script;
        bool closed = false;
        f.openScreen(script, QStringLiteral("A1"), [&](frmPHEntry &form) {
            Fixture::enter(form, QStringLiteral("10001"));
            // Saving asks for the doctor, then for the nurse's validation, and warns last, so the
            // three are queued in this order. The doctor is put into the session by hand before
            // the dialog is accepted, as nothing is chosen in it here.
            script.expectDialog<core::frmRequestingDoctor>([](core::frmRequestingDoctor &doctor) {
                core::session().RequestingDoctorCode = QStringLiteral("D100");
                core::session().RequestingDoctorName = QStringLiteral("DELA CRUZ, JOSE");
                doctor.done(QDialog::Accepted);
            });
            validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"));
            script.expectMessage(QStringLiteral("The report file \"%1\\Reports\\PHCSRequest.RPT\" does not exist.\r\n\r\n"
                                                "Please notify your IT Department.")
                                     .arg(QCoreApplication::applicationDirPath()),
                                 QStringLiteral("Warning"), ui::Icon::Information);
            form.findChild<QPushButton *>(QStringLiteral("cmdMedOption0"))->click();
            // Read right after the click, while the form certainly still exists; outside the
            // handler the reference could no longer be used.
            closed = !form.isVisible();
        });
        QVERIFY(script.done());
        QVERIFY(closed);
        // One row, so the missing form neither undid the request nor wrote it twice.
        QCOMPARE(f.db.count(QStringLiteral("STATION..tbNurseCommunicationFile")), 1);
    }

    // A look-up that fails shows the common error box; the screen stays, the line as it was.
    void aFailingLookUpKeepsTheScreenAndTheLine()
    {
        MessageScript script;
        f.openScreen(script, QStringLiteral("A1"), [&](frmPHEntry &form) {
            // Removed only after the screen has opened, so it is the look-up that fails and not
            // the opening.
            core::sharedComponents().DrugCatalog.reset();
            script.expectErrorBox();
            Fixture::enter(form, QStringLiteral("10001"));
            QVERIFY(form.isVisible());
            // The code that was typed is not left behind in the line either: all nine cells are
            // empty.
            QCOMPARE(Fixture::line(form, 1), QStringList(9, QString()));
            form.findChild<QPushButton *>(QStringLiteral("cmdMedOption1"))->click();
        });
        QVERIFY(script.done());
    }
};

// The class with Q_OBJECT is declared in a .cpp, so the generated .moc has to be included here,
// after the class, for its slots to be found.
SURGIVANT_TEST_MAIN(tst_PharmacyItemEntry)
#include "tst_PharmacyItemEntry.moc"

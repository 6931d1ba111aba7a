// The numbers and times the entry procedures of scheduling, the operative record and charge posting
// store: a value its column cannot hold is refused with its own text and nothing is written; a value in
// the plain form is stored as it reads.
#include "Connection.h"
#include "DbError.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "clsDrugItem.h"

#include <limits>

namespace {

// The component's stock movement stands beside the procedures as one more caller.
const QString StockCard = QStringLiteral("Drug.AppendStockCard");

// The tables everything() compares before and after a refused call. A write to a table not listed
// here would go unnoticed, so a procedure that starts writing elsewhere needs its table added.
const char *const Written[] = {"STATION..tbNurseLogBook",     "BILLING..tbBillAdjustInfo",  "STATION..tbORChargePrint",
                               "STATION..tbNurseOxygenMonitoring", "INVENTORY..tbCSROxygen", "STATION..tbORMarkUp",
                               "STATION..tbopenclosetank",    "SCHEDULE..tbORScheduleDetails", "SCHEDULE..tbORApplication",
                               "STATION..tbORMasterFile",     "INVENTORY..tbInvStockcard",  "INVENTORY..tbInvent"};

// Gives the long argument lists their full length, so a caller fills in only the positions that
// matter to it.
QVariantList blanks(int count)
{
    return QVariantList(count, QString());
}

// A call of each caller that goes through; a row of the tables changes one position (1-based) of it.
QVariantList validCall(const QString &caller)
{
    const QString when = QStringLiteral("12/27/2026 09:15:00 AM");
    // The rows below change position 4 (the amount, 15000), 5 (the quantity, 1), 6 (the time) and
    // 21 (the mark-up, 10).
    if (caller == u"STATION..Nurse_AppendCharging")
        return {"H2612001", "2612001", "P100", "15000", "1", when, "OR", "X", "RN100", "Appendectomy", "I", "D", "301",
                "OR", "D100", "C100O", "AR-OR", "Dela Cruz, Jose", "", QVariant(), "10"};
    // Patient, item P100 and reference C100O are those of the posting above, which init() has
    // already made, so this call finds a line to counter.
    if (caller == u"STATION..Nurse_UpdateCharging")
        return {"H2612001", "2612001", "P100", "15000", "1", when, "OR", "RN100", "I", "C", "301", "C100O", "AR-OR", "",
                "Wrong patient"};
    // Amount and quantity are negative here and the call still goes through. This caller's range
    // therefore reaches below zero, unlike the quantity of a posting.
    if (caller == u"STATION..sp_Nurse_Append_tbBillAdjustInfo")
        return {"2612001", "PH", "D001", -700, "", -2, "C100O", "Wrong patient", "RN100"};
    if (caller == u"STATION..sp_OR_SaveChargePrint")
        return {"D001", "700", "2", "PH", "Cefazolin", "OR", "C100O"};
    // The readings are passed as numbers and not as text, so this caller also covers values that
    // arrive already typed.
    if (caller == u"STATION..sp_Save_Oxygen_Monitoring")
        return {"2612001", "C100O", "OX01", 2000, 1700, "3", "450", "T-7", "RN100", "OR"};
    if (caller == u"STATION..SaveORMarkupValues")
        return {"NEW", "25", "After office hours", "A", "*"};
    if (caller == u"STATION..sp_OpenCloseTank")
        return {"OR", "H2612001", "2612001", "OX02", when, "RN100", "C100O", "900", "1"};
    if (caller == u"SCHEDULE..SaveORSchedule")
        return {"1", "12/28/2026 08:00:00", "12/28/2026 08:00:00", "90", "Appendectomy", "2612001", "ORP001", "RN100",
                "D1", "D2", "", "", "", "Appendectomy", "H2612001", 0};
    // The length of the operation is position 12 here, but 4 in the direct booking and 2 when a
    // request is confirmed. The rows have to follow each caller's own order.
    if (caller == u"SCHEDULE..sp_Save_RequestORSchedule_ForPatient_ToBe_Admitted")
        return {"12/28/2026 08:00:00 AM", "Appendectomy", "12/28/2026 08:00:00 AM", "", "RN100", "ORP001", "D1", "D2",
                "H2612001", "OR", "1", "90", "30", "Male", "Appendectomy", "A", 0};
    if (caller == u"SCHEDULE..sp_Update_ORSchedule_Request")
        return {"1", "90", "Appendectomy", "", "ORP001", "RN100", "D1", "D2", "1", "", "", "", "Appendectomy", 0};
    if (caller == u"SCHEDULE..sp_Book_ORRoom")
        return {"", "1", "2026-12-28 08:00:00", "90", "2612001", "H2612001", "RN100", 0};
    if (caller == u"SCHEDULE..sp_Update_ScheduleParameters")
        return {"12", "15"};
    if (caller == u"SCHEDULE..sp_Revoke_ORSchedule_Request")
        return {"", "ORP001", "RN100", "1"};
    // These indexes count from 0, the positions in the tables from 1: a[13] is position 14
    // (OperationDate), a[14] is 15 (OperationTime1), a[30] is 31 (the operating number) and a[31]
    // is 32 (EntryTime). Position 38 (PatientOut) is left blank.
    if (caller == u"STATION..sp_Save_ORDiagnosis") {
        QVariantList a = blanks(47);
        a[0] = "H2612001";
        a[1] = "2612001";
        a[2] = "12/20/2026 09:15:00 AM";
        a[3] = "RN100";
        a[13] = "12/20/2026";
        a[14] = "10:30:00 AM";
        a[30] = 0;
        a[31] = "12/20/2026 08:00:00 AM";
        return a;
    }
    // call() reads just these three values, positions 6, 7 and 8. The list is longer only so that
    // stock movements can be described by position like the procedures.
    if (caller == StockCard) {
        QVariantList a = blanks(26);
        a[5] = 2.0;
        a[6] = 0.0;
        a[7] = 700.0;
        return a;
    }
    // A caller without a branch above gets an empty list, which has no position to replace. Add
    // its valid call here before adding rows for it.
    return {};
}

// Gives both kinds of caller one form. A procedure is called by name with its positional
// arguments, while the stock movement is a C++ function whose structure is filled from the same
// kind of list.
void call(db::Connection &c, const QString &caller, const QVariantList &args)
{
    if (caller != StockCard) {
        c.call(caller, args);
        return;
    }
    components::StockCardPosting p;
    p.HospNum = QStringLiteral("H2612001");
    p.IDNum = QStringLiteral("2612001");
    // Item D001 at location PHOR is the stock row that init() inserts, so a movement that goes
    // through changes its OnHand.
    p.ItemID = QStringLiteral("D001");
    p.TransDate = QStringLiteral("12/27/2026 09:15:00 AM");
    p.RefNum = QStringLiteral("C100O");
    p.Quantity = args.at(5).toDouble();
    p.QuantityIssued = args.at(6).toDouble();
    p.Amount = args.at(7).toDouble();
    p.UserID = QStringLiteral("RN100");
    p.LocationID = QStringLiteral("PHOR");
    p.TransType = QStringLiteral("C");
    components::appendStockCard(c, p);
}

} // namespace

class tst_EntryValues : public QObject
{
    Q_OBJECT

    TestDatabase m_db;

    // Takes a picture of all the listed tables as text, one line for each row with the table's
    // name in front. Two pictures are equal only if no row was added, removed or changed in
    // between.
    QStringList everything()
    {
        QStringList rows;
        for (const char *table : Written) {
            db::ResultSet rs = m_db.conn().query(QStringLiteral("SELECT * FROM ") + QLatin1String(table));
            QStringList lines;
            while (rs.next()) {
                QStringList values;
                for (int i = 0; i < rs.columnCount(); ++i)
                    values << rs.text(i);
                lines << QLatin1String(table) + u'|' + values.join(u'|');
            }
            // A SELECT without ORDER BY promises no order, so the lines of each table are sorted.
            // Otherwise equal contents could compare as different.
            lines.sort();
            rows += lines;
        }
        return rows;
    }

private Q_SLOTS:
    void initTestCase() { qInfo("engine: %s", qPrintable(TestDatabase::engineName())); }
    void init()
    {
        QVERIFY(m_db.open());
        // RN100 is the user that the valid calls name. The row is inserted before the posting
        // below, which is made in that user's name.
        QVERIFY(m_db.insert(QStringLiteral("STATION..tbNurseUserRights"),
                            {{QStringLiteral("EmployeeID"), QStringLiteral("RN100")},
                             {QStringLiteral("EmployeeRights"), QStringLiteral("|3|22|36")}}));
        // The booking calls ask for room "1", which is this one.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO SCHEDULE..tbORRoom (RoomID, RoomName, SortOrder, RevenueID, Status) "
                                         "VALUES (1, 'OR 1', 0, 'OR', 'Y')")));
        // The stock case further down counts from these 100 on hand.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO INVENTORY..tbInvent (ItemID, LocationID, OnHand) VALUES ('D001', 'PHOR', 100)")));
        // The posted line that the revocation's counter-entry goes to.
        m_db.conn().call(QStringLiteral("STATION..Nurse_AppendCharging"), validCall(QStringLiteral("STATION..Nurse_AppendCharging")));
    }
    void cleanup() { m_db.close(); }

    void eachEntryRefusesAValueItsColumnCannotHold_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<int>("position");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("refusal");
        // Builds one row from plain C strings. The caller is turned into a QString here because
        // the test function fetches that column as one.
        const auto row = [](const char *name, const char *caller, int position, const QVariant &value, const QString &refusal) {
            QTest::newRow(name) << QString::fromLatin1(caller) << position << value << refusal;
        };
        // The whole part of what a 64-bit integer holds when it counts ten-thousandths:
        // 9223372036854775807 / 10000 = 922337203685477.5807.
        const QString money = QStringLiteral("(-922337203685477 to 922337203685477)");
        const char *post = "STATION..Nurse_AppendCharging";
        // 1e308 would fit a double, but text with an exponent is not in the plain form. It is
        // therefore refused as no number, before any range is looked at.
        row("posting, quantity with an exponent", post, 5, "1e308", "The quantity \"1e308\" is not a number.");
        row("posting, quantity inf", post, 5, "inf", "The quantity \"inf\" is not a number.");
        row("posting, quantity NaN", post, 5, "NaN", "The quantity \"NaN\" is not a number.");
        row("posting, quantity negative", post, 5, "-5", "The quantity \"-5\" cannot be negative.");
        // A comma is accepted only between full groups of three digits. "1,0" is refused instead
        // of being read as 10 or as 1.0.
        row("posting, quantity badly grouped", post, 5, "1,0", "The quantity \"1,0\" is not a number.");
        // A posted quantity cannot be negative, so its range starts at 0, while the range of the
        // amount below reaches as far down as up.
        row("posting, quantity beyond what can be charged", post, 5, "100000000000000000000",
            "The quantity \"100000000000000000000\" is out of range (0 to 922337203685477).");
        row("posting, amount of letters", post, 4, "abc", "The amount \"abc\" is not a number.");
        row("posting, amount beyond the money column", post, 4, "1000000000000000",
            "The amount \"1000000000000000\" is out of range " + money + ".");
        row("posting, mark-up inf", post, 21, "-inf", "The mark-up \"-inf\" is not a number.");
        // The time of day has to be given. A date alone is not quietly taken as midnight.
        row("posting, a date alone as its time", post, 6, "12/27/2026", "The date \"12/27/2026\" is not a date and time.");
        const char *revoke = "STATION..Nurse_UpdateCharging";
        row("counter-entry, quantity NaN", revoke, 5, "NaN", "The quantity \"NaN\" is not a number.");
        row("counter-entry, amount inf", revoke, 4, "inf", "The amount \"inf\" is not a number.");
        const char *adjust = "STATION..sp_Nurse_Append_tbBillAdjustInfo";
        // This value arrives as a double and not as text, so the message shows it as the number is
        // written out.
        row("billing adjustment, quantity infinite", adjust, 6, -std::numeric_limits<double>::infinity(),
            "The quantity \"-inf\" is not a number.");
        // As a double, -1e20 is a proper number in spite of the exponent in its printed form, so
        // it fails on the range. The text "1e308" above fails on its form.
        row("billing adjustment, quantity beyond", adjust, 6, -1e20, "The quantity \"-1e+20\" is out of range " + money + ".");
        row("print line, quantity negative", "STATION..sp_OR_SaveChargePrint", 3, "-5", "The quantity \"-5\" cannot be negative.");
        row("oxygen, initial reading negative", "STATION..sp_Save_Oxygen_Monitoring", 4, -5, "The initial reading \"-5\" cannot be negative.");
        // A NaN passed as a number is shown as "nan", while the text "NaN" is quoted just as it
        // was given.
        row("oxygen, last reading NaN", "STATION..sp_Save_Oxygen_Monitoring", 5, std::numeric_limits<double>::quiet_NaN(),
            "The last reading \"nan\" is not a number.");
        row("mark-up setting, inf", "STATION..SaveORMarkupValues", 2, "inf", "The mark-up \"inf\" is not a number.");
        row("piped oxygen, amount NaN", "STATION..sp_OpenCloseTank", 8, "NaN", "The amount \"NaN\" is not a number.");
        // qPrintable() points into a temporary that lasts until the end of this statement. That is
        // long enough, because row() copies the name into a QString before it returns.
        row("stock card, quantity beyond", qPrintable(StockCard), 6, 1e20,
            "The stock quantity \"1e+20\" is out of range " + money + ".");
        row("stock card, quantity NaN", qPrintable(StockCard), 6, std::numeric_limits<double>::quiet_NaN(),
            "The stock quantity \"nan\" is not a number.");
        row("stock card, amount infinite", qPrintable(StockCard), 8, std::numeric_limits<double>::infinity(),
            "The stock amount \"inf\" is not a number.");
        const char *book = "SCHEDULE..SaveORSchedule";
        row("direct booking, negative length", book, 4, "-5", "The length of the operation \"-5\" cannot be negative.");
        row("direct booking, length with decimals", book, 4, "12.5", "The length of the operation \"12.5\" is not a whole number.");
        // The length is held to a 32-bit integer and cannot be negative, hence 0 to 2147483647.
        row("direct booking, length beyond the column", book, 4, "99999999999",
            "The length of the operation \"99999999999\" is out of range (0 to 2147483647).");
        row("direct booking, room of letters", book, 1, "abc", "The operating room \"abc\" is not a number.");
        row("booking before admission, length with an exponent", "SCHEDULE..sp_Save_RequestORSchedule_ForPatient_ToBe_Admitted",
            12, "1e3", "The length of the operation \"1e3\" is not a number.");
        row("confirming a request, negative length", "SCHEDULE..sp_Update_ORSchedule_Request", 2, "-30",
            "The length of the operation \"-30\" cannot be negative.");
        row("booking step, negative length", "SCHEDULE..sp_Book_ORRoom", 4, -5, "The length of the operation \"-5\" cannot be negative.");
        row("day parameters, day length with decimals", "SCHEDULE..sp_Update_ScheduleParameters", 1, "8.5",
            "The day length \"8.5\" is not a whole number.");
        row("revoking a request, number of letters", "SCHEDULE..sp_Revoke_ORSchedule_Request", 4, "abc",
            "The schedule number \"abc\" is not a number.");
        const char *record = "STATION..sp_Save_ORDiagnosis";
        // Each of these columns takes one kind of value: a time, a date, or both together. A value
        // of another kind is refused, not cut down or filled up to fit, and the message names the
        // column.
        row("operative record, a date as a time", record, 15, "12/27/2026",
            "OperationTime1 takes a time of day; \"12/27/2026\" is not one.");
        // The same rule holds for a typed QDate, which the message shows in year-month-day form.
        row("operative record, a date value as a time", record, 38, QDate(2026, 12, 27),
            "PatientOut takes a time of day; \"2026-12-27\" is not one.");
        row("operative record, a time as the date", record, 14, "10:30:00 AM",
            "OperationDate takes a date; \"10:30:00 AM\" is not one.");
        row("operative record, a time as a date and time", record, 32, "10:30:00 AM",
            "EntryTime takes a date and time; \"10:30:00 AM\" is not one.");
        row("operative record, operating number of letters", record, 31, "abc", "The operating number \"abc\" is not a number.");
    }
    void eachEntryRefusesAValueItsColumnCannotHold()
    {
        QFETCH(QString, caller);
        QFETCH(int, position);
        QFETCH(QVariant, value);
        QFETCH(QString, refusal);
        QVariantList args = validCall(caller);
        // All other positions keep values that go through, so the refusal can only come from this
        // one.
        args[position - 1] = value;
        // The picture already contains the line posted in init(), so a refused counter-entry that
        // touched that line would show as well.
        const QStringList before = everything();
        QString message;
        try {
            call(m_db.conn(), caller, args);
        } catch (const db::DbError &e) {
            message = e.message();
        }
        // If the call goes through, the message stays empty and this comparison fails. The whole
        // text is compared, so a change of wording in a refusal has to be made in the table too.
        QCOMPARE(message, refusal);
        // A caller that wrote to one table before it refused the value would be caught here.
        QCOMPARE(everything(), before);
    }

    // The same callers with values in the plain form: stored as they read, a grouped "1,000" as 1000.
    void valuesInThePlainFormAreStoredAsTheyRead_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<int>("position");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("stored"); // a query of one value
        QTest::addColumn<QString>("expected");
        const char *post = "STATION..Nurse_AppendCharging";
        // init() has already posted a line with quantity 1. The maximum finds the new line because
        // the quantities tested, 1000 and 2.5, are larger.
        const QString postedQuantity = QStringLiteral("SELECT MAX(Quantity) FROM STATION..tbNurseLogBook");
        QTest::newRow("posting, grouped quantity") << post << 5 << QVariant("1,000") << postedQuantity << "1000";
        QTest::newRow("posting, quantity with blanks and decimals") << post << 5 << QVariant(" 2.5 ") << postedQuantity << "2.5";
        // 15000.50 lies just above the 15000 posted in init(), so MAX gives the new amount. Its
        // last zero is gone when the number is turned into text.
        QTest::newRow("posting, grouped amount") << post << 4 << QVariant("15,000.50")
                                                 << "SELECT MAX(Amount) FROM STATION..tbNurseLogBook" << "15000.5";
        // Zero is a valid amount and is stored as such. The line from init() has 15000, so the one
        // row found is the counter-entry.
        QTest::newRow("counter-entry, zero amount") << "STATION..Nurse_UpdateCharging" << 4 << QVariant("0")
                                                    << "SELECT COUNT(*) FROM STATION..tbNurseLogBook WHERE Amount = 0" << "1";
        // A movement takes its quantity off the stock, so a negative one puts it back: 100 - (-2)
        // = 102.
        QTest::newRow("stock card, a reversal") << StockCard << 6 << QVariant(-2.0)
                                                << "SELECT OnHand FROM INVENTORY..tbInvent WHERE ItemID = 'D001'" << "102";
        QTest::newRow("direct booking, length") << "SCHEDULE..SaveORSchedule" << 4 << QVariant("90")
                                                << "SELECT Length FROM SCHEDULE..tbORScheduleDetails" << "90";
        // A blank length means that none is known. It is stored as NULL and not as 0, which is why
        // rows are counted instead of a value being read.
        QTest::newRow("direct booking, no length") << "SCHEDULE..SaveORSchedule" << 4 << QVariant("")
                                                   << "SELECT COUNT(*) FROM SCHEDULE..tbORScheduleDetails WHERE Length IS NULL"
                                                   << "1";
        // The time is stored on the 24-hour clock, so 01:05:09 PM becomes 13:05:09.
        QTest::newRow("operative record, a time") << "STATION..sp_Save_ORDiagnosis" << 15 << QVariant("01:05:09 PM")
                                                  << "SELECT OperationTime1 FROM STATION..tbORMasterFile" << "13:05:09";
        // A typed time ends in the same stored form as text, with the seconds filled in.
        QTest::newRow("operative record, a time value") << "STATION..sp_Save_ORDiagnosis" << 15 << QVariant(QTime(7, 45))
                                                        << "SELECT OperationTime1 FROM STATION..tbORMasterFile" << "07:45:00";
        // A single blank counts as no time, just as an empty text does for the length above.
        QTest::newRow("operative record, no time") << "STATION..sp_Save_ORDiagnosis" << 15 << QVariant(" ")
                                                   << "SELECT COUNT(*) FROM STATION..tbORMasterFile WHERE OperationTime1 IS NULL"
                                                   << "1";
    }
    void valuesInThePlainFormAreStoredAsTheyRead()
    {
        QFETCH(QString, caller);
        QFETCH(int, position);
        QFETCH(QVariant, value);
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        QVariantList args = validCall(caller);
        args[position - 1] = value;
        // Nothing is caught here, so a refusal ends the test instead of leaving an older value to
        // be compared.
        call(m_db.conn(), caller, args);
        // The value is compared as text, so one column of expected results serves for numbers,
        // counts and times.
        QCOMPARE(db::value::text(m_db.scalar(stored)), expected);
    }
};

SURGIVANT_TEST_MAIN(tst_EntryValues)
#include "tst_EntryValues.moc"

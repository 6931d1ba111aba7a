#include "Connection.h"
#include "Counter.h"
#include "NumberReading.h"
#include "ORBooking.h"
#include "ProcedureRegistry.h"
#include "Procedures.h"

#include <QRegularExpression>

namespace hospital_db {

namespace {

using db::param;

QString textArg(const db::Params &args, int i)
{
    return db::value::text(args.at(i));
}

// A number for a float or money column, as text or number: empty is Null; anything else that is not a
// number in the column's range fails the call.
QVariant numberArg(const db::Params &args, int i, const char *what)
{
    const std::optional<double> value = db::number::argument(args.at(i), QLatin1String(what), db::number::Money);
    return value ? QVariant(*value) : QVariant();
}

db::ResultSet markUpSetting(db::Connection &c, const db::Params &args)
{
    return c.query(QStringLiteral("SELECT MarkupID, Markup, Description, Status, Operation FROM STATION..tbORMarkUp "
                                  "WHERE MarkupID = ?"),
                   {textArg(args, 0).trimmed()});
}

// Code "NEW" adds a setting under the next free code "M" + number; any other code updates that setting.
// Gives the code saved.
db::ResultSet saveMarkUpSetting(db::Connection &c, const db::Params &args)
{
    const QString code = textArg(args, 0).trimmed();
    const QVariant markUp = numberArg(args, 1, "mark-up");
    const QString description = textArg(args, 2);
    const QString status = textArg(args, 3).trimmed();
    const QString operation = textArg(args, 4).trimmed();
    QString saved = code;
    if (code.compare(QStringLiteral("NEW"), Qt::CaseInsensitive) == 0) {
        // Codes typed in by hand may already stand on a number; those numbers stay consumed.
        for (;;) {
            const std::optional<qint64> n =
                db::drawCounter(c, QStringLiteral("STATION..tbORMarkUpCounter"), QStringLiteral("NextMarkupNumber"));
            if (!n)
                throw db::DbError(QStringLiteral("The mark-up settings have no code counter."), QStringLiteral("50000"));
            saved = QStringLiteral("M%1").arg(*n, 2, 10, QLatin1Char('0'));
            if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbORMarkUp WHERE MarkupID = ?"), {saved}).toInt() == 0)
                break;
        }
        c.execute(QStringLiteral("INSERT INTO STATION..tbORMarkUp (MarkupID, Markup, Description, Status, Operation) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  {saved, markUp, description, status, operation});
    } else if (c.execute(QStringLiteral("UPDATE STATION..tbORMarkUp SET Markup = ?, Description = ?, Status = ?, "
                                        "Operation = ? WHERE MarkupID = ?"),
                         {markUp, description, status, operation, code})
               == 0) {
        throw db::DbError(QStringLiteral("There is no mark-up setting %1.").arg(code), QStringLiteral("50000"));
    }
    return db::ResultSet::fromRows({QStringLiteral("MarkupID")}, {{saved}});
}

// Flag "0" switches the admission's piped supply on from the opening time, under the slip number drawn
// for it; any other flag switches the supply that is on off now, with the amount charged.
db::ResultSet openCloseTank(db::Connection &c, const db::Params &args)
{
    const QString station = textArg(args, 0).trimmed();
    const QString hospNum = textArg(args, 1).trimmed();
    const QString idNum = textArg(args, 2).trimmed();
    const QString item = textArg(args, 3).trimmed();
    const QString user = textArg(args, 5).trimmed();
    const QString slip = textArg(args, 6).trimmed();
    if (textArg(args, 8).trimmed() == u"0") {
        const QString text = textArg(args, 4).trimmed();
        const QDateTime opening = parseScheduleDateTime(text);
        if (!opening.isValid())
            throw db::DbError(QStringLiteral("Conversion failed when converting date and/or time from character string: ")
                                  + text,
                              QStringLiteral("241"));
        c.execute(QStringLiteral("INSERT INTO STATION..tbopenclosetank (IDNUM, HospNum, StationID, ItemID, STATUS, "
                                 "openingtime, ChargeSlip, OpenedBy) VALUES (?, ?, ?, ?, 1, ?, ?, ?)"),
                  {idNum, hospNum, station, item, opening, slip, user});
        return {};
    }
    c.execute(QStringLiteral("UPDATE STATION..tbopenclosetank SET STATUS = 0, closingtime = GETDATE(), Amount = ?, "
                             "ClosedBy = ? WHERE IDNUM = ? AND STATUS = 1"),
              {numberArg(args, 7, "amount"), user, idNum});
    return {};
}

} // namespace

void registerChargeSettingsProcedures(db::ProcedureRegistry &registry)
{
    const auto p = [](const char *name) { return param(QLatin1StringView(name)); };
    registry.add(QStringLiteral("STATION..SearchORMarkup"), {p("MarkupID")}, db::ProcAccess::Reads, markUpSetting);
    registry.add(QStringLiteral("STATION..SaveORMarkupValues"),
                 {p("MarkupID"), p("Markup"), p("Description"), p("Status"), p("Operation")}, db::ProcAccess::Writes,
                 saveMarkUpSetting);
    registry.add(QStringLiteral("STATION..sp_OpenCloseTank"),
                 {p("StationID"), p("HospNum"), p("IDNum"), p("ItemID"), p("OpeningTime"), p("UserID"), p("ChargeSlip"),
                  p("Amount"), p("Flag")},
                 db::ProcAccess::Writes, openCloseTank);

    // The packages charged to an admission: its posted stock movements tagged with a package, by package
    // and charge slip, with their gross amount.
    registry.add(QStringLiteral("STATION..sp_Get_List_ChargePackages"), {p("IDNum")}, db::ProcAccess::Reads,
                 [](db::Connection &c, const db::Params &args) {
                     return c.query(
                         QStringLiteral("SELECT s.PackageID AS Code, COALESCE(MAX(r.OtherRevenue), s.PackageID) AS Description, "
                                        "s.RefNum AS ChargeSlip, SUM(COALESCE(s.Amount, 0)) AS Amount "
                                        "FROM INVENTORY..tbInvStockcard s LEFT OUTER JOIN BUILD_FILE..tbCoOtherRevenue r "
                                        "ON r.OtherRevenueID = s.PackageID WHERE s.IDNum = ? AND s.TransType = 'C' "
                                        "AND COALESCE(s.PackageID, '') <> '' GROUP BY s.PackageID, s.RefNum "
                                        "ORDER BY MIN(s.TransDate), s.RefNum, s.PackageID"),
                         {textArg(args, 0).trimmed()});
                 });
    // The items charged under one package and slip; the last column is the item's mark, "1" taken.
    registry.add(QStringLiteral("STATION..sp_Get_List_ChargePackages_Details"), {p("PackageID"), p("ChargeSlip")},
                 db::ProcAccess::Reads, [](db::Connection &c, const db::Params &args) {
                     return c.query(QStringLiteral("SELECT '' AS Pic, s.RevenueID AS Dept, s.ItemId AS ItemNo, "
                                                   "COALESCE(m.ItemName, s.ItemId) AS Description, s.Quantity AS Qty, "
                                                   "s.Amount AS Amt, s.RefNum AS ChargeSlip, s.TransDate AS ChargeDate, "
                                                   "'1' AS Mark FROM INVENTORY..tbInvStockcard s "
                                                   "LEFT OUTER JOIN INVENTORY..tbInvMaster m ON m.ItemID = s.ItemId "
                                                   "WHERE s.PackageID = ? AND s.RefNum = ? AND s.TransType = 'C' "
                                                   "ORDER BY s.SequenceNumber"),
                                    {textArg(args, 0).trimmed(), textArg(args, 1).trimmed()});
                 });
}

} // namespace hospital_db

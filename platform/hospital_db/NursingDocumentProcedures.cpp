/*
 * Stores the nursing forms of an admission and the rows of its hourly monitoring sheet, and
 * rebuilds that sheet for display. The four form handlers turn their arguments into a column list
 * and a matching value list and pass both to one shared upsert, which adds the user and the server
 * time. The hourly sheet is keyed by admission, day and time label, so its load and save share one
 * day conversion and one cell list. Its totals are worked out on loading and are not among the
 * saved cells.
 */
#include "Connection.h"
#include "DecimalSum.h"
#include "DbError.h"
#include "ProcedureRegistry.h"
#include "Procedures.h"

#include <QHash>
#include <QLocale>
#include <QStringList>

namespace hospital_db {

namespace {

using db::param;

// Writes the admission's one row of `table` whole: inserted, or, where a row of the admission stands
// (another workstation's, saved a moment earlier), replaced in the same statement. The first column is
// the key; the row is stamped with the user and the server's clock.
void upsertAdmissionRow(db::Connection &c, const QString &table, const QStringList &columns, const db::Params &values,
                        const QString &userId)
{
    QStringList marks;
    QStringList updates;
    for (const QString &column : columns) {
        marks << QStringLiteral("?");
        // The key is what the two rows have in common, so it is left out of the update.
        if (column != columns.first())
            updates << QStringLiteral("%1 = excluded.%1").arg(column);
    }
    // In the update, "excluded" is the row that failed to insert, so the replaced row takes the
    // new user and the new server time and not the old stamp.
    updates << QStringLiteral("UserID = excluded.UserID") << QStringLiteral("Transdate = excluded.Transdate");
    db::Params params = values;
    // The user's placeholder follows those of the columns, so the code must be appended last.
    // Transdate has no parameter because GETDATE() fills it.
    params << userId;
    c.execute(QStringLiteral("INSERT INTO %1 (%2, UserID, Transdate) VALUES (%3, ?, GETDATE()) "
                             "ON CONFLICT (%4) DO UPDATE SET %5")
                  .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")), columns.first(),
                       updates.join(QStringLiteral(", "))),
              params);
}

// Converts a run of arguments to text, starting at a zero-based index. The text is not trimmed,
// and the range must lie within the arguments.
db::Params texts(const db::Params &args, int from, int count)
{
    db::Params out;
    for (int i = from; i < from + count; ++i)
        out << db::value::text(args.at(i));
    return out;
}

// Keeps the names in the order written, which is the order in which the handlers read their
// arguments by index.
QList<db::ProcedureParam> params(std::initializer_list<const char *> names)
{
    QList<db::ProcedureParam> out;
    for (const char *name : names)
        out << param(QString::fromLatin1(name));
    return out;
}

// A moment as the station sends it; an empty text is no moment (Null).
QVariant optionalMoment(const QVariant &typed)
{
    // The null carries the date-time type, so the column is bound as a missing moment and not as
    // empty text. Text that is not blank goes on to stationDateTime.
    if (db::value::text(typed).trimmed().isEmpty())
        return QVariant(QMetaType(QMetaType::QDateTime));
    return stationDateTime(typed);
}

db::ResultSet savePreOp(db::Connection &c, const db::Params &args)
{
    // Arguments 0 to 13 fill the fourteen columns in this order and argument 14 is the user.
    // "Time" carries its own quotes because it is also an SQL type name; the quotes pass into both
    // the insert list and the update list.
    upsertAdmissionRow(c, QStringLiteral("STATION..tbNursePreOp"),
                       {QStringLiteral("IDNum"), QStringLiteral("Surgeon"), QStringLiteral("Anesthesiologist"),
                        QStringLiteral("TimeSched"), QStringLiteral("DateSched"), QStringLiteral("Operation"),
                        QStringLiteral("Spiritual"), QStringLiteral("ByWhom"), QStringLiteral("YesNo"),
                        QStringLiteral("Remarks"), QStringLiteral("Medicine"), QStringLiteral("Dose"),
                        QStringLiteral("\"Time\""), QStringLiteral("Signs")},
                       texts(args, 0, 14), db::value::text(args.at(14)));
    return {};
}

db::ResultSet savePreAnesthetic(db::Connection &c, const db::Params &args)
{
    // Ten columns take arguments 0 to 9, and argument 10 is the user. A column added here needs
    // its parameter at the same place in the registration and both numbers raised.
    upsertAdmissionRow(c, QStringLiteral("STATION..tbNursePreAnesthetic"),
                       {QStringLiteral("IDNum"), QStringLiteral("Surgeon"), QStringLiteral("Anesthesiologist"),
                        QStringLiteral("TimeSched"), QStringLiteral("DateSched"), QStringLiteral("Operation"),
                        QStringLiteral("PreOperative"), QStringLiteral("YesNo"), QStringLiteral("Remarks"),
                        QStringLiteral("OtherBoxes")},
                       texts(args, 0, 10), db::value::text(args.at(10)));
    return {};
}

db::ResultSet saveSurgicalSafety(db::Connection &c, const db::Params &args)
{
    // The first twelve values are text and the next three are moments, matching SignIn, TimeOut
    // and SignOut at the end of the column list. These moments go straight to stationDateTime,
    // without the empty-to-null step that optionalMoment gives the labor room form.
    db::Params values = texts(args, 0, 12);
    for (int i = 12; i < 15; ++i)
        values << stationDateTime(args.at(i));
    upsertAdmissionRow(c, QStringLiteral("STATION..tbORSSC"),
                       {QStringLiteral("IDNum"), QStringLiteral("SurgeonSignIn"), QStringLiteral("AnesthesiologistSignIn"),
                        QStringLiteral("NurseSignIn"), QStringLiteral("SurgeonTimeOut"),
                        QStringLiteral("AnesthesiologistTimeOut"), QStringLiteral("NurseTimeOut"),
                        QStringLiteral("SurgeonSignOut"), QStringLiteral("AnesthesiologistSignOut"),
                        QStringLiteral("NurseSignOut"), QStringLiteral("Operation"), QStringLiteral("ChkBoxes"),
                        QStringLiteral("SignIn"), QStringLiteral("TimeOut"), QStringLiteral("SignOut")},
                       values, db::value::text(args.at(15)));
    return {};
}

db::ResultSet saveLaborRoomForm(db::Connection &c, const db::Params &args)
{
    // The two admission moments stand in the middle of the row, so the values are put together in
    // three runs: texts 0 to 3, moments 4 and 5, texts 6 and 7. Either moment may be empty and is
    // then stored as null. Argument 8 is the user.
    db::Params values = texts(args, 0, 4);
    values << optionalMoment(args.at(4)) << optionalMoment(args.at(5)) << db::value::text(args.at(6))
           << db::value::text(args.at(7));
    upsertAdmissionRow(c, QStringLiteral("STATION..tbLRForm"),
                       {QStringLiteral("IDNum"), QStringLiteral("HospNum"), QStringLiteral("Gravida"),
                        QStringLiteral("Para"), QStringLiteral("DTAdmittedLR"), QStringLiteral("DTAdmittedDR"),
                        QStringLiteral("NotifiedBy"), QStringLiteral("ReceivedBy")},
                       values, db::value::text(args.at(8)));
    return {};
}


// The times of the hourly monitoring sheet, in its order: the hours of the three shifts, then the
// totals of each shift and of the day. The sheet always has these rows, stored or not.
const QStringList &hourlySheetTimes()
{
    // Each shift has eight hours: 7 AM to 2 PM, 3 PM to 10 PM, 11 PM to 6 AM. With the four total
    // rows that makes 28. The labels are also the lookup keys for stored rows, so a changed label
    // would no longer find what was saved under the old one.
    static const QStringList times{
        QStringLiteral("7 AM"),  QStringLiteral("8 AM"),  QStringLiteral("9 AM"),  QStringLiteral("10 AM"),
        QStringLiteral("11 AM"), QStringLiteral("12 NN"), QStringLiteral("1 PM"),  QStringLiteral("2 PM"),
        QStringLiteral("3 PM"),  QStringLiteral("4 PM"),  QStringLiteral("5 PM"),  QStringLiteral("6 PM"),
        QStringLiteral("7 PM"),  QStringLiteral("8 PM"),  QStringLiteral("9 PM"),  QStringLiteral("10 PM"),
        QStringLiteral("11 PM"), QStringLiteral("12 MN"), QStringLiteral("1 AM"),  QStringLiteral("2 AM"),
        QStringLiteral("3 AM"),  QStringLiteral("4 AM"),  QStringLiteral("5 AM"),  QStringLiteral("6 AM"),
        QStringLiteral("7-3 TOT"), QStringLiteral("3-11 TOT"), QStringLiteral("11-7 TOT"), QStringLiteral("24H TOT"),
    };
    return times;
}

// The stored cells of a sheet row, in the order of the save's arguments 4 to 16.
const QStringList &hourlySheetCells()
{
    // Positions carry meaning for loadHourlySheet: 0 to 6 are summed as intake, 7 to 11 as output,
    // and 12 is the remark. The same list supplies the column names for both the select and the
    // insert, so a change here must be matched in the slices and in the registered parameters.
    static const QStringList cells{QStringLiteral("MainlineLA"), QStringLiteral("MainlineRA"), QStringLiteral("Drip1"),
                                   QStringLiteral("Drip2"),      QStringLiteral("Drip3"),      QStringLiteral("Drip4"),
                                   QStringLiteral("OralNGT"),    QStringLiteral("Urine"),      QStringLiteral("NGT"),
                                   QStringLiteral("Drain1"),     QStringLiteral("Drain2"),     QStringLiteral("Others"),
                                   QStringLiteral("Remarks")};
    return cells;
}

// The day a sheet is kept under: the picker's value reduced to its date, whatever its time of day, so
// that a later opening of the same day finds the sheet. The day alone ("mm/dd/yyyy") is taken too.
QDateTime sheetDay(const QVariant &typed)
{
    const QString t = db::value::text(typed).trimmed();
    // The first ten characters hold the day, so a value with 02:15 PM behind it becomes 00:00 of
    // that day. The C locale keeps the reading independent of the machine's regional settings.
    const QDate day = QLocale::c().toDate(t.left(10), QStringLiteral("MM/dd/yyyy"));
    // A value that does not start with such a day is left to stationDateTime, and its result is
    // used as it comes, with no reduction to midnight here.
    if (!day.isValid())
        return stationDateTime(typed);
    return QDateTime(day, QTime(0, 0));
}

// The day's sheet, always one row per time: the time and the cells of the grid's columns 2 to 16, the
// intake and output totals added up as the screen adds them; empty cells for a time without a row.
db::ResultSet loadHourlySheet(db::Connection &c, const db::Params &args)
{
    // Reads the stored rows into a hash by time label, then walks the fixed list of times, so the
    // order and number of rows do not depend on the table. A stored label outside that list does
    // not appear.
    const QStringList &cells = hourlySheetCells();
    QHash<QString, QStringList> stored;
    {
        // The day must pass through sheetDay as it does on saving, because the comparison is for
        // equality and a time of day left in would miss the rows.
        db::ResultSet rs = c.query(QStringLiteral("SELECT TimeLabel, %1 FROM STATION..tbHourlyMonitoringSheet "
                                                  "WHERE IDnum = ? AND \"Date\" = ?")
                                       .arg(cells.join(QStringLiteral(", "))),
                                   {db::value::text(args.at(0)), sheetDay(args.at(1))});
        while (rs.next()) {
            QStringList row;
            for (const QString &cell : cells)
                row << rs.text(cell);
            // Upper-casing here and at the lookup lets a label match whatever its letter case.
            stored.insert(rs.text(QStringLiteral("TimeLabel")).toUpper(), row);
        }
    }
    const QStringList columns{QStringLiteral("TimeLabel"), QStringLiteral("MainlineLA"), QStringLiteral("MainlineRA"),
                              QStringLiteral("Drip1"),     QStringLiteral("Drip2"),      QStringLiteral("Drip3"),
                              QStringLiteral("Drip4"),     QStringLiteral("OralNGT"),    QStringLiteral("IntakeTotal"),
                              QStringLiteral("Urine"),     QStringLiteral("NGT"),        QStringLiteral("Drain1"),
                              QStringLiteral("Drain2"),    QStringLiteral("Others"),     QStringLiteral("OutputTotal"),
                              QStringLiteral("Remarks")};
    QList<QVariantList> rows;
    for (const QString &time : hourlySheetTimes()) {
        // The default is a list of thirteen empty strings, not an empty list, so the slices and
        // at(12) below hold for a time without a row. Within this loop the name c means the cells
        // and hides the connection.
        const QStringList c = stored.value(time.toUpper(), QStringList(cells.size()));
        QVariantList row{time};
        for (const QString &cell : c.mid(0, 7))
            row << cell;
        // The sum takes the seven intake cells of this row and goes in right behind them, where
        // `columns` has IntakeTotal. Totals run across a row; the shift and day rows show their
        // own stored cells and are not added up from the hours.
        row << values::decimalSum(c.mid(0, 7));
        for (const QString &cell : c.mid(7, 5))
            row << cell;
        // The five output cells are summed in the same way. The row ends up with sixteen values, 1
        // + 7 + 1 + 5 + 1 + 1, one for each name in `columns`.
        row << values::decimalSum(c.mid(7, 5)) << c.at(12);
        rows << row;
    }
    return db::ResultSet::fromRows(columns, rows);
}

// One row of the day's sheet, replaced whole where the day already has that time (another
// workstation's save a moment earlier).
db::ResultSet saveHourlySheetRow(db::Connection &c, const db::Params &args)
{
    const QStringList &cells = hourlySheetCells();
    QStringList updates;
    for (const QString &cell : cells)
        updates << QStringLiteral("%1 = excluded.%1").arg(cell);
    // The three key values come first, with the day reduced by sheetDay, so that saves made at
    // different hours of one day meet in the same row.
    db::Params params{db::value::text(args.at(0)), sheetDay(args.at(1)), db::value::text(args.at(2))};
    // Arguments 3 to 15 are the thirteen cells and 16 is the user, which makes seventeen values
    // for the seventeen placeholders.
    params << texts(args, 3, int(cells.size())) << db::value::text(args.at(16));
    // The conflict clause needs a unique key over admission, day and time label. The upsert of the
    // forms is not used here because it takes a single key column.
    c.execute(QStringLiteral("INSERT INTO STATION..tbHourlyMonitoringSheet (IDnum, \"Date\", TimeLabel, %1, UserID, "
                             "Transdate) VALUES (?, ?, ?, %2, ?, GETDATE()) ON CONFLICT (IDnum, \"Date\", TimeLabel) "
                             "DO UPDATE SET %3, UserID = excluded.UserID, Transdate = excluded.Transdate")
                  .arg(cells.join(QStringLiteral(", ")), QStringList(cells.size(), QStringLiteral("?")).join(QStringLiteral(", ")),
                       updates.join(QStringLiteral(", "))),
              params);
    return {};
}

} // namespace

void registerNursingDocumentProcedures(db::ProcedureRegistry &registry)
{
    // In each form registration the user comes last, after the columns in the order of its
    // handler. The name Time needs no quotes here, since it names a parameter and not a column.
    registry.add(QStringLiteral("STATION..Nurse_SavePreOp"),
                 params({"IDNum", "Surgeon", "Anesthesiologist", "TimeSched", "DateSched", "Operation", "Spiritual",
                         "ByWhom", "YesNo", "Remarks", "Medicine", "Dose", "Time", "Signs", "UserID"}),
                 db::ProcAccess::Writes, savePreOp);
    registry.add(QStringLiteral("STATION..Nurse_PreAnes"),
                 params({"IDNum", "Surgeon", "Anesthesiologist", "TimeSched", "DateSched", "Operation", "PreOperative",
                         "YesNo", "Remarks", "OtherBoxes", "UserID"}),
                 db::ProcAccess::Writes, savePreAnesthetic);
    registry.add(QStringLiteral("STATION..Nurse_SSC"),
                 params({"IDNum", "SurgeonSignIn", "AnesthesiologistSignIn", "NurseSignIn", "SurgeonTimeOut",
                         "AnesthesiologistTimeOut", "NurseTimeOut", "SurgeonSignOut", "AnesthesiologistSignOut",
                         "NurseSignOut", "Operation", "ChkBoxes", "SignIn", "TimeOut", "SignOut", "UserID"}),
                 db::ProcAccess::Writes, saveSurgicalSafety);
    registry.add(QStringLiteral("STATION..SaveLRForm"),
                 params({"IDNum", "HospNum", "Gravida", "Para", "DTAdmittedLR", "DTAdmittedDR", "NotifiedBy",
                         "ReceivedBy", "UserID"}),
                 db::ProcAccess::Writes, saveLaborRoomForm);
    // The loader takes the admission and the day; the rest of the sheet's shape comes from the
    // fixed lists.
    registry.add(QStringLiteral("STATION..LoadHourlyMonitoringSheet"), params({"IDnum", "Date"}), db::ProcAccess::Reads,
                 loadHourlySheet);
    // The names from MainlineLA to Remarks must keep the order of hourlySheetCells, since the
    // handler copies them by position into those columns.
    registry.add(QStringLiteral("STATION..SaveHourlyMonitoringSheet"),
                 params({"IDnum", "Date", "TimeLabel", "MainlineLA", "MainlineRA", "Drip1", "Drip2", "Drip3", "Drip4",
                         "OralNGT", "Urine", "NGT", "Drain1", "Drain2", "Others", "Remarks", "UserID"}),
                 db::ProcAccess::Writes, saveHourlySheetRow);
}

} // namespace hospital_db

#include "Connection.h"
#include "DbError.h"
#include "ProcedureRegistry.h"
#include "Procedures.h"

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
        if (column != columns.first())
            updates << QStringLiteral("%1 = excluded.%1").arg(column);
    }
    updates << QStringLiteral("UserID = excluded.UserID") << QStringLiteral("Transdate = excluded.Transdate");
    db::Params params = values;
    params << userId;
    c.execute(QStringLiteral("INSERT INTO %1 (%2, UserID, Transdate) VALUES (%3, ?, GETDATE()) "
                             "ON CONFLICT (%4) DO UPDATE SET %5")
                  .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")), columns.first(),
                       updates.join(QStringLiteral(", "))),
              params);
}

db::Params texts(const db::Params &args, int from, int count)
{
    db::Params out;
    for (int i = from; i < from + count; ++i)
        out << db::value::text(args.at(i));
    return out;
}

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
    if (db::value::text(typed).trimmed().isEmpty())
        return QVariant(QMetaType(QMetaType::QDateTime));
    return stationDateTime(typed);
}

db::ResultSet savePreOp(db::Connection &c, const db::Params &args)
{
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

} // namespace

void registerNursingDocumentProcedures(db::ProcedureRegistry &registry)
{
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
}

} // namespace hospital_db

/*
 * Fills the schedule with sample operations by calling three scheduling procedures through the
 * connection, so no table is written directly from here. Fixed tables hold day offsets and hours,
 * which become date texts counted from one reading of the server's date. Each row is then laid out
 * as a positional argument list, with the patient, procedure and doctors also gathered into one
 * multi-line description. Requests go first, then bookings, then the patients not yet admitted.
 */
#include "DemoSchedule.h"

#include "Connection.h"

#include <QDateTime>
#include <QLocale>

namespace hospital_db {

namespace {

// Twelve-hour text in the C locale, so AM and PM stay English whatever the system locale: hour 13
// gives 1:00:00 PM after the date.
QString startText(const QDate &day, int hour)
{
    return QLocale::c().toString(QDateTime(day, QTime(hour, 0)), QStringLiteral("MM/dd/yyyy h:mm:ss AP"));
}

// CR LF stands between the lines but not at the end, so a caller adding a line has to start it
// with its own break.
QString description(const QString &patient, const QString &procedure, const QString &surgeon, const QString &anesthesiologist)
{
    return QStringLiteral("Patient Name :") + patient + QStringLiteral("\r\nProcedure :") + procedure + QStringLiteral("\r\nSurgeon:")
           + surgeon + QStringLiteral("\r\nAnesthesiologist :") + anesthesiologist;
}

} // namespace

void loadDemoSchedule(db::Connection &c)
{
    // Read once, so all offsets count from the same day even if midnight passes during the load.
    const QDate today = c.serverNow().date();
    const QString castillo = QStringLiteral("Castillo, Roberto");
    const QString ramos = QStringLiteral("Ramos, Antonio");
    const QString flores = QStringLiteral("Flores, Carmela");
    const QString navarro = QStringLiteral("Navarro, Elisa");

    // Ward requests waiting for the operating room.
    struct Request
    {
        // day is an offset from today and hour is on the 24-hour clock. surgeonId and surgeon are
        // filled in separately, so both have to mean the same doctor: D001 goes with castillo,
        // D003 with ramos.
        int day, hour;
        const char *idNum, *hospNum, *patient, *code, *procedure, *surgeonId;
        QString surgeon;
    };
    const Request requests[] = {
        {1, 9, "2612001", "100001", "Dela Cruz, Juan Cruz", "OR001", "Appendectomy", "D001", castillo},
        {2, 10, "2612002", "100002", "Garcia, Ana Reyes", "OR003", "Herniorrhaphy, inguinal", "D001", castillo},
        {3, 13, "2612004", "100004", "Reyes, Teresa Lopez", "OR005", "Open reduction and internal fixation", "D003", ramos},
    };
    for (const Request &r : requests) {
        db::Params args{startText(today.addDays(r.day), r.hour),
                        description(QString::fromLatin1(r.patient), QString::fromLatin1(r.procedure), r.surgeon, navarro),
                        startText(today.addDays(r.day), r.hour),
                        QString::fromLatin1(r.idNum),
                        QStringLiteral("1001"),
                        QString::fromLatin1(r.code),
                        QString::fromLatin1(r.surgeonId),
                        QStringLiteral("D002"),
                        QString::fromLatin1(r.hospNum),
                        QStringLiteral("OR"),
                        QStringLiteral("NPO after midnight")};
        // The eleven values above take positions 0 to 10 and Nulls fill 11 to 24, so the
        // procedure's name lands at position 25 as the twenty-sixth value.
        while (args.size() < 25)
            args.append(QVariant());
        args.append(QString::fromLatin1(r.procedure));
        c.call(QStringLiteral("SCHEDULE..sp_Save_RequestORSchedule"), args);
    }

    // Bookings already made, from yesterday to the end of the week.
    struct Booking
    {
        int room, day, hour, minutes;
        const char *idNum, *hospNum, *patient, *code, *procedure, *surgeonId;
        QString surgeon;
    };
    const Booking bookings[] = {
        {1, -1, 9, 60, "2612003", "100003", "Santos, Carlos Garcia", "OR008", "Excision of mass, soft tissue", "D001", castillo},
        {1, 0, 8, 90, "2612005", "100005", "Ramos, Andres Santos", "OR002", "Cholecystectomy, laparoscopic", "D001", castillo},
        {2, 0, 10, 120, "2612008", "100008", "Gonzales, Angela Torres", "OR004", "Caesarean section", "D004", flores},
        {3, 1, 13, 150, "2612003", "100003", "Santos, Carlos Garcia", "OR005", "Open reduction and internal fixation", "D003", ramos},
        {2, 4, 8, 60, "2612009", "100009", "Lopez, Luis Flores", "OR006", "Tonsillectomy", "D001", castillo},
    };
    for (const Booking &b : bookings) {
        // Bookings take 24-hour text: hour 13 gives 13:00:00 here, where startText gives 1:00:00
        // PM.
        const QString start = QLocale::c().toString(QDateTime(today.addDays(b.day), QTime(b.hour, 0)), QStringLiteral("MM/dd/yyyy HH:mm:ss"));
        // Both time arguments carry the start; the length travels only in minutes, so the
        // 150-minute booking sends 13:00:00 twice.
        c.call(QStringLiteral("SCHEDULE..SaveORSchedule"),
               {b.room, start, start, b.minutes,
                description(QString::fromLatin1(b.patient), QString::fromLatin1(b.procedure), b.surgeon, navarro),
                QString::fromLatin1(b.idNum), QString::fromLatin1(b.code), QStringLiteral("1003"), QString::fromLatin1(b.surgeonId),
                QStringLiteral("D002"), QString(), QString(), QString(), QString::fromLatin1(b.procedure),
                QString::fromLatin1(b.hospNum)});
    }

    // Booked before admission: one patient of the hospital since admitted, one only named.
    const QString toBeAdmitted[][6] = {
        {QStringLiteral("100007"), QStringLiteral("Torres, Paolo Manalo"), QStringLiteral("OR007"),
         QStringLiteral("Cataract extraction with lens implant"), QStringLiteral("2"), QStringLiteral("M")},
        {QString(), QStringLiteral("Villanueva, Carlo"), QStringLiteral("OR003"), QStringLiteral("Herniorrhaphy, inguinal"),
         QStringLiteral("1"), QStringLiteral("M")},
    };
    int hour = 14;
    for (const auto &p : toBeAdmitted) {
        // Subtracting 12 and padding to two digits gives the afternoon hour: 14 becomes 02:00:00
        // PM and 16 becomes 04:00:00 PM. The fixed PM suits hours 13 to 23 only.
        const QString start = QLocale::c().toString(QDate(today.addDays(2)), QStringLiteral("MM/dd/yyyy ")) + QStringLiteral("%1:00:00 PM").arg(hour - 12, 2, 10, QLatin1Char('0'));
        c.call(QStringLiteral("SCHEDULE..sp_Save_RequestORSchedule_ForPatient_ToBe_Admitted"),
               {start, description(p[1], p[3], castillo, navarro) + QStringLiteral("\r\nPatient Class :PRIVATE\r\n"), start, QString(),
                QStringLiteral("1003"), p[2], QStringLiteral("D001"), QStringLiteral("D002"), p[0], QStringLiteral("OR"), p[4],
                QStringLiteral("60"), QStringLiteral("45"), p[5], p[3], QStringLiteral("PRIVATE")});
        hour += 2;
    }
}

} // namespace hospital_db

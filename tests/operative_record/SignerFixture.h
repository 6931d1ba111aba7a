#pragma once

#include "SigningRoles.h"
#include "TestDatabase.h"
#include "UserValidationScript.h"

#include <QList>
#include <QTest>

// Who may sign each role of the record screens' stored records: the doctors D1 to D3 through their user
// codes DR1 to DR3, the nurses as themselves (RN100 circulating, RN300 scrub), each with a signature on
// file; and RN200, who may save but signs for no role.
struct Signer
{
    operative_record::SigningRole role;
    const char *user;
    const char *code;
};

inline constexpr Signer Signers[] = {
    {operative_record::SigningRole::Surgeon, "DR1", "one"},
    {operative_record::SigningRole::SurgicalAssistant, "DR2", "two"},
    {operative_record::SigningRole::Anesthesiologist, "DR3", "three"},
    {operative_record::SigningRole::CirculatingNurse, "RN100", "secret"},
    {operative_record::SigningRole::ScrubNurse, "RN300", "scrub"},
};

inline const Signer &signer(operative_record::SigningRole role)
{
    for (const Signer &s : Signers)
        if (s.role == role)
            return s;
    Q_UNREACHABLE();
}

// The signers as users of the operating room; RN100 may also reset.
inline bool storeSigners(TestDatabase &db)
{
    bool ok = validation::addOperatingRoomStation(db)
              && validation::addUser(db, QStringLiteral("RN100"), QStringLiteral("secret"), QStringLiteral("|36|37"),
                                     QStringLiteral("29"), QStringLiteral("Garcia"), QStringLiteral("Lorna"))
              && validation::addUser(db, QStringLiteral("RN200"), QStringLiteral("other"), QStringLiteral("|36"))
              && validation::addUser(db, QStringLiteral("RN300"), QStringLiteral("scrub"), QStringLiteral("|36"),
                                     QStringLiteral("29"), QStringLiteral("Lopez"), QStringLiteral("Rina"));
    const char *doctors[][4] = {{"DR1", "one", "D1", "Castillo"}, {"DR2", "two", "D2", "Navarro"}, {"DR3", "three", "D3", "Ramos"}};
    for (const auto &d : doctors)
        ok = ok
             && validation::addUser(db, QLatin1String(d[0]), QLatin1String(d[1]), QStringLiteral("|1"), QStringLiteral("29"),
                                    QLatin1String(d[3]), QStringLiteral("Dr."))
             && db.exec(QStringLiteral("UPDATE BUILD_FILE..tbCoDoctor SET UserID = ? WHERE DoctorID = ?"),
                        {QLatin1String(d[0]), QLatin1String(d[2])});
    for (const Signer &s : Signers)
        ok = ok
             && db.insert(QStringLiteral("BUILD_FILE..tbDBImage"),
                          {{QStringLiteral("TableName"), QStringLiteral("tbCoDoctor")},
                           {QStringLiteral("FieldName"), QStringLiteral("Signature")},
                           {QStringLiteral("IDKey"), QLatin1String(s.user)}});
    return ok;
}

// The print's gates of the record screens, in their order: a row per state of the signatures, whether
// the record is stored, and the message the print then gives.
inline void printGateRows()
{
    using R = operative_record::SigningRole;
    QTest::addColumn<bool>("showSignature");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QList<R>>("signedRoles");
    QTest::addColumn<QString>("message");
    QTest::newRow("a new record, sign-offs on") << true << false << QList<R>{} << "Surgeon Signature is Required";
    QTest::newRow("a new record, sign-offs off") << false << false << QList<R>{} << "Sorry, no clinical operation record.";
    QTest::newRow("nobody signed") << true << true << QList<R>{} << "Surgeon Signature is Required";
    QTest::newRow("the surgeon signed") << true << true << QList<R>{R::Surgeon} << "Anesthesiologist Signature is Required";
    QTest::newRow("and the anesthesiologist")
        << true << true << QList<R>{R::Surgeon, R::Anesthesiologist} << "Circulating Nurse Signature is Required";
    QTest::newRow("all but the scrub nurse")
        << true << true << QList<R>{R::Surgeon, R::Anesthesiologist, R::CirculatingNurse, R::SurgicalAssistant}
        << "Scrub Nurse Signature is Required";
}

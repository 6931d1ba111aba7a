/*
 * Puts users who can sign into the test database, and queues in a MessageScript the handlers that
 * fill in the validation dialogs when they come up. The expect functions only register steps, so a
 * test calls them before the action that opens the dialog, in the order the dialogs will appear.
 * Typing goes through the widgets by object name, and the handlers share typeCodes() for the two
 * code fields. The database helpers report a failed insert as false and leave earlier rows in
 * place.
 */
#include "UserValidationScript.h"

#include "AccessCodes.h"
#include "SystemConfiguration.h"
#include "frmSupervisorAccessCode.h"
#include "frmTransaction_UserValidation.h"
#include "modEncryption.h"
#include "user_validation.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace validation {

namespace {

// Few rounds keep the tests quick; the check reads the count from the stored hash.
const int TestHashIterations = 1000;

// A template because the two dialogs are separate classes that share just the names of these
// fields. It returns void, as QVERIFY leaves the function with a plain return.
template<class Form>
void typeCodes(Form &form, const QString &userCode, const QString &accessCode)
{
    auto *user = form.template findChild<QLineEdit *>(QStringLiteral("txtUserID"));
    auto *code = form.template findChild<QLineEdit *>(QStringLiteral("txtAccessCode"));
    QVERIFY(user && code);
    QTest::keyClicks(user, userCode);
    QTest::keyClicks(code, accessCode);
}

void sign(core::frmTransaction_UserValidation &form, const QString &userCode, const QString &accessCode,
          const QString &reason)
{
    typeCodes(form, userCode, accessCode);
    // The reason goes in before Enter, which submits the dialog. With an empty one txtRemarks is
    // not looked up, so the dialog need not have it.
    if (!reason.isEmpty()) {
        auto *remarks = form.findChild<QPlainTextEdit *>(QStringLiteral("txtRemarks"));
        QVERIFY(remarks);
        remarks->setPlainText(reason);
    }
    QTest::keyClick(form.findChild<QLineEdit *>(QStringLiteral("txtAccessCode")), Qt::Key_Return);
}

} // namespace

bool storeCipherConfiguration(TestDatabase &db)
{
    // Each key is checked separately: a database that holds one of the two keeps its value and
    // gets just the other.
    for (const auto &[key, value] : {std::pair{components::configuration::AccessCodeKey, QStringLiteral("QUINTAVELMORE")},
                                     std::pair{components::configuration::AccessCodeStart, QStringLiteral("167")}}) {
        if (!components::configuration::value(db.conn(), key).isEmpty())
            continue;
        if (!db.insert(QStringLiteral("PASSWORD..tbSystemConfiguration"),
                       {{QStringLiteral("ConfigKey"), key}, {QStringLiteral("ConfigValue"), value}}))
            return false;
    }
    return true;
}

bool addUser(TestDatabase &db, const QString &userCode, const QString &accessCode, const QString &rights,
             const QString &department, const QString &lastName, const QString &firstName, const QString &middleName)
{
    // This must come first, because EncipherAccessCode below is given the same database to
    // encipher the code with.
    if (!storeCipherConfiguration(db))
        return false;
    if (!db.insert(QStringLiteral("PASSWORD..tbpasswordmain"),
                   {{QStringLiteral("EmployeeID"), userCode},
                    {QStringLiteral("LastName"), lastName},
                    {QStringLiteral("FirstName"), firstName},
                    {QStringLiteral("MiddleName"), middleName},
                    {QStringLiteral("Position"), QStringLiteral("Staff Nurse")},
                    {QStringLiteral("originaldepartment"), department}}))
        return false;
    // What is hashed and stored is the enciphered code, not the text the user types.
    if (!hospital_db::storeAccessCode(db.conn(), userCode, components::EncipherAccessCode(db.conn(), accessCode),
                                      TestHashIterations))
        return false;
    // Null and empty differ here: the default `{}` adds no rights row, while QString("") adds one
    // with empty rights.
    if (rights.isNull())
        return true;
    return db.insert(QStringLiteral("STATION..tbNurseUserRights"),
                     {{QStringLiteral("EmployeeID"), userCode}, {QStringLiteral("EmployeeRights"), rights}});
}

bool addOperatingRoomStation(TestDatabase &db)
{
    // Department "29" is also addUser()'s default, so a user added without a department belongs to
    // this station.
    return db.insert(QStringLiteral("STATION..tbNurseStations"), {{QStringLiteral("StationCode"), QStringLiteral("OR")},
                                                                   {QStringLiteral("StationName"), QStringLiteral("Operating Room")},
                                                                   {QStringLiteral("DepartmentCode"), QStringLiteral("29")}});
}

void expectValidation(MessageScript &script, const QString &userCode, const QString &accessCode, const QString &reason)
{
    script.expectDialog<core::frmTransaction_UserValidation>(
        [userCode, accessCode, reason](core::frmTransaction_UserValidation &form) {
            sign(form, userCode, accessCode, reason);
        });
}

void expectValidationThen(MessageScript &script, const QString &userCode, const QString &accessCode,
                          std::function<void()> afterSigning)
{
    script.expectDialog<core::frmTransaction_UserValidation>(
        [userCode, accessCode, afterSigning](core::frmTransaction_UserValidation &form) {
            sign(form, userCode, accessCode, QString());
            // keyClick delivers Enter before it returns, so the dialog has already handled the key
            // when afterSigning runs. A fault armed here therefore cannot disturb the checks made
            // on that key.
            afterSigning();
        });
}

void expectRefusedValidation(MessageScript &script, const QString &userCode, const QString &accessCode)
{
    // Two steps in a fixed order: the codes are signed as usual, then the refusal box must follow.
    // Its text comes from the application's own function, so a change of wording there needs none
    // here.
    expectValidation(script, userCode, accessCode);
    script.expectMessage(core::unauthorizedUserMessage(), QStringLiteral("Notification"), ui::Icon::Information);
}

void expectValidationCancelled(MessageScript &script)
{
    script.expectDialog<core::frmTransaction_UserValidation>(
        [](core::frmTransaction_UserValidation &form) { QTest::keyClick(&form, Qt::Key_Escape); });
}

void expectSupervisor(MessageScript &script, const QString &userCode, const QString &accessCode)
{
    script.expectDialog<core::frmSupervisorAccessCode>([userCode, accessCode](core::frmSupervisorAccessCode &form) {
        // The supervisor dialog names its code fields as the user dialog does, so typeCodes()
        // serves both; there is no reason to fill in, and Enter in the access code submits.
        typeCodes(form, userCode, accessCode);
        QTest::keyClick(form.findChild<QLineEdit *>(QStringLiteral("txtAccessCode")), Qt::Key_Return);
    });
}

} // namespace validation

#pragma once

#include "MessageScript.h"
#include "TestDatabase.h"

#include <QString>
#include <functional>

// Users who can sign the validation dialogs, and the script steps that sign them, so that a test of a
// writing screen validates its transaction user in one line:
//   QVERIFY(validation::addUser(db, "RN100", "secret", "|3|22"));
//   validation::expectValidation(script, "RN100", "secret");
namespace validation {

// The access-code cipher's key and start value of the demo hospital, unless the database holds them.
bool storeCipherConfiguration(TestDatabase &db);

// The operating room among the nurse stations (code "OR", department "29"), whose name the refusal of
// a validation gives.
bool addOperatingRoomStation(TestDatabase &db);

// A user of the operating room (department "29") with this access code and rights text (no rights
// row when `rights` is null), named Lastname "Cruz", FirstName "Ana", MiddleName "Reyes" unless given.
// Stores the access-code cipher's configuration first when the database has none.
bool addUser(TestDatabase &db, const QString &userCode, const QString &accessCode, const QString &rights = {},
             const QString &department = QStringLiteral("29"), const QString &lastName = QStringLiteral("Cruz"),
             const QString &firstName = QStringLiteral("Ana"), const QString &middleName = QStringLiteral("Reyes"));

// The user-validation dialog comes next: the codes are typed, the reason too in cancellation mode, and
// Enter is pressed in the access code. A refusal is not expected here; see expectRefusedValidation.
void expectValidation(MessageScript &script, const QString &userCode, const QString &accessCode,
                      const QString &reason = {});
// The same, then `afterSigning` runs once the dialog has closed its checks (to arm a fault for what follows).
void expectValidationThen(MessageScript &script, const QString &userCode, const QString &accessCode,
                          std::function<void()> afterSigning);
// The same, refused: the dialog shows the station's refusal box and closes.
void expectRefusedValidation(MessageScript &script, const QString &userCode, const QString &accessCode);
// The user-validation dialog comes next and is left with Esc.
void expectValidationCancelled(MessageScript &script);

// The supervisor dialog comes next and is signed with these codes.
void expectSupervisor(MessageScript &script, const QString &userCode, const QString &accessCode);

} // namespace validation

/*
 * Prepares the database for the operative record screen, opens that screen and reads its controls.
 * storeChartFixture comes first, because loadChart points the shared session at the admission
 * stored there. storeSignature changes a record that is already stored. child and textOf look
 * controls up by object name, so renaming a control in the form breaks the tests that use it.
 */
#pragma once

#include "Session.h"
#include "SigningRoles.h"
#include "TestDatabase.h"
#include "frmChart.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimeEdit>

#include <memory>

// The hospital, the admitted patient and the catalogues the operative record screen reads: doctors D1 to
// D3, OR staff 1001 to 1003, room "OR 1", procedure OR001 and the codes 44950 (unit 90) and OR001.
inline bool storeChartFixture(TestDatabase &db)
{
    // After the first failed insert the remaining ones are skipped, and the caller gets false.
    bool ok = true;
    ok = ok && db.insert(QStringLiteral("PATIENT_DATA..tbHospitalInfo"),
                        {{QStringLiteral("Company"), QStringLiteral("Northfield General")}, {QStringLiteral("clientname"), QString()},
                         {QStringLiteral("isORTechPrint"), 0}});
    // Stored as 0; a test that needs another value has to update this row.
    ok = ok && db.insert(QStringLiteral("STATION..tbNursing_Settings"), {{QStringLiteral("ORCategoryAuto"), 0}});
    // The last name ends in a blank, so missing trimming shows up in a joined name. Born on 1
    // January 1992, the patient is 34 on every day of 2026.
    ok = ok && db.insert(QStringLiteral("PATIENT_DATA..tbMaster"),
                        {{QStringLiteral("HospNum"), QStringLiteral("100001")}, {QStringLiteral("LastName"), QStringLiteral("Dela Cruz ")},
                         {QStringLiteral("FirstName"), QStringLiteral("Juan")}, {QStringLiteral("MiddleName"), QStringLiteral("Cruz")},
                         {QStringLiteral("Sex"), QStringLiteral("M")}, {QStringLiteral("BirthDate"), QDate(1992, 1, 1)}});
    ok = ok && db.insert(QStringLiteral("PATIENT_DATA..tbPatient"),
                        {{QStringLiteral("IDNum"), QStringLiteral("2612001")}, {QStringLiteral("HospNum"), QStringLiteral("100001")},
                         {QStringLiteral("AdmDate"), QDateTime(QDate(2026, 12, 1), QTime(14, 5))},
                         {QStringLiteral("RoomID"), QStringLiteral("201")}, {QStringLiteral("AdmittingDoctorID"), QStringLiteral("D1")}});
    // The diagnosis is keyed by admission number, so the outpatient visit OP001B of the same
    // patient has none.
    ok = ok && db.insert(QStringLiteral("PATIENT_DATA..tbPatientHistory"),
                        {{QStringLiteral("IDNum"), QStringLiteral("2612001")},
                         {QStringLiteral("AdmDiagnosis"), QStringLiteral("Acute appendicitis")}});
    // The visit names doctor D2 and the admission D1, so a doctor taken from the wrong one of the
    // two is noticed.
    ok = ok && db.insert(QStringLiteral("PATIENT_DATA..tbOutPatient"),
                        {{QStringLiteral("IDNum"), QStringLiteral("OP001B")}, {QStringLiteral("HospNum"), QStringLiteral("100001")},
                         {QStringLiteral("AdmDate"), QDateTime(QDate(2026, 12, 19), QTime(7, 0))},
                         {QStringLiteral("DoctorID1"), QStringLiteral("D2")}});
    const char *doctors[][3] = {{"D1", "Castillo", "Roberto"}, {"D2", "Navarro", "Elisa"}, {"D3", "Ramos", "Antonio"}};
    for (const auto &d : doctors)
        ok = ok && db.insert(QStringLiteral("BUILD_FILE..tbCoDoctor"), {{QStringLiteral("DoctorID"), QLatin1String(d[0])},
                                                                      {QStringLiteral("LastName"), QLatin1String(d[1])},
                                                                      {QStringLiteral("FirstName"), QLatin1String(d[2])}});
    const char *staff[][3] = {{"1001", "Santos", "Maria"}, {"1002", "Reyes", "Jose"}, {"1003", "Villanueva", "Ana"}};
    for (const auto &p : staff)
        ok = ok && db.insert(QStringLiteral("PASSWORD..tbpasswordmain"),
                            {{QStringLiteral("EmployeeID"), QLatin1String(p[0])}, {QStringLiteral("LastName"), QLatin1String(p[1])},
                             {QStringLiteral("FirstName"), QLatin1String(p[2])}, {QStringLiteral("MiddleName"), QStringLiteral("B")},
                             {QStringLiteral("originaldepartment"), QStringLiteral("29")}});
    ok = ok && db.insert(QStringLiteral("SCHEDULE..tbORRoom"), {{QStringLiteral("RoomID"), 1}, {QStringLiteral("RoomName"), QStringLiteral("OR 1")},
                                                               {QStringLiteral("SortOrder"), 1}, {QStringLiteral("Status"), QStringLiteral("Y")}});
    ok = ok && db.insert(QStringLiteral("BUILD_FILE..tbCoOtherRevenue"),
                        {{QStringLiteral("OtherRevenueID"), QStringLiteral("OR001")}, {QStringLiteral("OtherRevenue"), QStringLiteral("Appendectomy")},
                         {QStringLiteral("OtherSectionID"), QStringLiteral("OR")}});
    ok = ok && db.insert(QStringLiteral("MEDICARE..TBMEDRVS"), {{QStringLiteral("NODE_KEY"), QStringLiteral("44950")},
                                                               {QStringLiteral("DESCRIPTION"), QStringLiteral("Appendectomy")},
                                                               {QStringLiteral("UNIT"), 90}});
    // The key equals the procedure number OR001, but the description and unit differ from those of
    // 44950. A test can thus tell which row was used: "Posted code" with 25, or "Appendectomy"
    // with 90.
    ok = ok && db.insert(QStringLiteral("MEDICARE..TBMEDRVS"), {{QStringLiteral("NODE_KEY"), QStringLiteral("OR001")},
                                                               {QStringLiteral("DESCRIPTION"), QStringLiteral("Posted code")},
                                                               {QStringLiteral("UNIT"), 25}});
    return ok;
}

// The role of the stored record signed by `user` at the server's time, as a sign-off leaves it.
inline bool storeSignature(TestDatabase &db, qint64 operatingNum, operative_record::SigningRole role, const QString &user)
{
    const operative_record::SigningRoleColumns &r = operative_record::signingRole(role);
    // Column names cannot be bound as parameters, so the role's two columns are put into the text,
    // while the user and number are bound. An UPDATE that matches no row is no SQL error, so the
    // record must exist beforehand.
    return db.exec(QStringLiteral("UPDATE STATION..tbORMasterFile SET %1 = ?, %2 = GETDATE() WHERE OperatingNum = ?")
                       .arg(r.signId.name(), r.signDate.name()),
                   {user, operatingNum});
}

// A control of a screen by its name; a warning names the one that is missing.
template<class T>
inline T *child(QWidget &form, const QString &name)
{
    // The search covers nested children too. The form keeps ownership of the widget, so the
    // pointer must not outlive the form, and the caller has to expect null.
    T *widget = form.findChild<T *>(name);
    if (!widget)
        qWarning("no %s named %s", T::staticMetaObject.className(), qPrintable(name));
    return widget;
}

// Gives the content of a control as text, whatever its type among those tried here. A missing
// control passes through every cast as null and ends, like one of another type, at the warning.
inline QString textOf(QWidget &form, const QString &name)
{
    QWidget *w = form.findChild<QWidget *>(name);
    if (auto *line = qobject_cast<QLineEdit *>(w))
        return line->text();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
        return plain->toPlainText();
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->currentText();
    // The ISO form does not depend on the control's display format: 1 December 2026 reads
    // "2026-12-01".
    if (auto *date = qobject_cast<QDateEdit *>(w))
        return date->date().toString(Qt::ISODate);
    if (auto *time = qobject_cast<QTimeEdit *>(w))
        return time->time().toString(QStringLiteral("HH:mm:ss"));
    qWarning("no field named %s", qPrintable(name));
    // A marker rather than an empty string, so that a test expecting an empty field does not pass
    // on a missing one.
    return QStringLiteral("<none>");
}

// The record screen opened on the fixture's admission for the posted appendectomy (operating number "0":
// a new record), as the operations index opens it; null when its load failed.
inline std::unique_ptr<operative_record::frmChart> loadChart(const QString &operatingNum)
{
    // This is the session shared by the program, and it is filled before the form is created, so
    // that the constructor and Form_Load both find the patient. The values stay set after the
    // return and carry over to whatever runs next.
    core::Session &s = core::session();
    s.CurrentPatient.IdNum = QStringLiteral("2612001");
    s.CurrentPatient.HospNum = QStringLiteral("100001");
    s.CurrentOperatingNum = operatingNum;
    auto form = std::make_unique<operative_record::frmChart>();
    // The procedure and reference number are handed over before Form_Load, which runs with them
    // already in place.
    form->setProcedureID(QStringLiteral("OR001"));
    form->setProcedureName(QStringLiteral("Appendectomy"));
    form->setRefNum(QStringLiteral("REF1"));
    // Form_Load is called directly, without showing the form here. On failure the unique_ptr
    // destroys the form, so the caller must check for null before using it.
    if (!form->Form_Load())
        return nullptr;
    return form;
}

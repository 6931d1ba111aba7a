#pragma once

#include "Connection.h"
#include "HospitalDatabase.h"
#include "Session.h"
#include "Transaction.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace bench {

// A hospital of `patients` generated patients with two admissions each, on the embedded engine.
inline void generateHospital(db::Connection &c, int patients)
{
    QElapsedTimer timer;
    timer.start();
    db::Transaction tx(c);
    // 2,000 last names, so that a name matches one patient in 2,000; every patient has two admissions,
    // one in 2,000 still in the hospital, one in ten billed, one in twenty on cash basis.
    c.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                             "INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate) "
                             "SELECT printf('H%07d', i), printf('NAME%04d', i % 2000), printf('FIRST%05d', i / 2000), "
                             "CASE WHEN i % 7 = 0 THEN NULL ELSE 'MIDDLE' END, CASE WHEN i % 2 = 0 THEN 'F' ELSE 'M' END, "
                             "date('1940-01-01', '+' || (i % 25000) || ' days') FROM n"),
              {patients});
    std::printf("patients generated       %8lld ms\n", static_cast<long long>(timer.restart()));
    c.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                             "INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID) "
                             "SELECT printf('A%08d', i), printf('H%07d', (i - 1) % ? + 1), "
                             "datetime('2020-01-01', '+' || (i % 2500) || ' days'), "
                             "CASE WHEN i % 2000 = 0 THEN NULL ELSE datetime('2020-01-04', '+' || (i % 2500) || ' days') END, "
                             "CASE WHEN i % 10 = 0 THEN datetime('2020-01-03', '+' || (i % 2500) || ' days') END, '301' FROM n"),
              {2 * patients, patients});
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, OkeyLab, OkeyPH) "
                             "SELECT IDNum, CASE WHEN rowid % 20 = 0 THEN 0 ELSE 1 END, 1 FROM PATIENT_DATA..tbPatient"));
    std::printf("admissions generated     %8lld ms\n", static_cast<long long>(timer.restart()));
    tx.commit();
    c.execute(QStringLiteral("ANALYZE"));
}

// A new embedded hospital database in `dir`, generated as above and made the session's connection.
inline std::unique_ptr<db::Connection> openGeneratedHospital(const QTemporaryDir &dir, int patients)
{
    db::ConnectionSettings settings;
    settings.sqlitePath = dir.filePath(QStringLiteral("bench.db"));
    auto connection = hospital_db::open(settings, hospital_db::Demo::Never);
    core::session().connection = connection.get();
    generateHospital(*connection, patients);
    return connection;
}

} // namespace bench

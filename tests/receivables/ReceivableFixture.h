#pragma once

#include "TestDatabase.h"

#include <QString>
#include <initializer_list>

// A small hospital for the receivable update, every row a case of the search and the load:
//   H1001 Dela Cruz, Juan: admission A1001 (room 301, soft diet, SSS membership, Acme Health account)
//         and visit V1007B on the same account;
//   H1002 Delacruz, Ana:   admission A1002 without diet row, membership or account number;
//   H1003 Garcia, Pedro:   admission A1003 billed;
//   H1004 Garcia, Rosa:    admission A1004 whose operating-room charges are on cash basis;
//   H1005 Villa, Nena:     admission A1005 invoiced by billing;
//   H1006 Zamora, Tito:    emergency visit V1006B on his own account (cash basis);
//   H1008 Dela Paz, Rita:  admission A1008 discharged, with a diet row whose diet is gone.
inline bool addReceivableHospital(TestDatabase &db, const QString &client = QStringLiteral("H"), bool showAmount = true)
{
    const auto all = [&db](std::initializer_list<const char *> statements) {
        for (const char *sql : statements)
            if (!db.exec(QString::fromUtf8(sql)))
                return false;
        return true;
    };
    return db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbHospitalInfo (Company, clientname, IsShowAmount, IsPrintChargeSlip) "
                                  "VALUES ('General Hospital', ?, ?, 1)"),
                   {client, showAmount})
           && all({
               "INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES "
               "('D001', 'Reyes', 'Maria', 'Luz'), ('D002', 'Santos', 'Jose', 'Ramos'), ('D003', 'Lim', 'Ana', 'Co')",
               "INSERT INTO BUILD_FILE..tbCoStation (StationID, Station) VALUES ('ST1', 'Surgical Ward')",
               "INSERT INTO BUILD_FILE..tbCoRoom (RoomID, RoomClassID, StationID, RoomRate) VALUES ('301', 'B', 'ST1', 1800)",
               "INSERT INTO BUILD_FILE..tbCoDiet (DietID, Diet) VALUES ('DT1', 'Soft diet')",
               "INSERT INTO BUILD_FILE..tbCoCompany (AccountNum, Company) VALUES ('C001', 'Acme Health')",
               "INSERT INTO BUILD_FILE..tbCoCivilStatus (CivilStatusID, CivilStatus) VALUES ('M', 'Married')",
               "INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatusID, "
               "BloodType, HouseStreet, Town, AccountNum) VALUES "
               "('H1001', 'Dela Cruz', 'Juan', 'Perez', 'M', '1980-03-04', 'M', 'A+', '10 Mabini St.', 'Northfield', 'C001'), "
               "('H1002', 'Delacruz', 'Ana', 'Lopez', 'F', '1990-05-06', NULL, NULL, NULL, NULL, NULL), "
               "('H1003', 'Garcia', 'Pedro', NULL, 'M', '1970-01-01', NULL, NULL, NULL, NULL, 'H1003'), "
               "('H1004', 'Garcia', 'Rosa', NULL, 'F', '1975-01-01', NULL, NULL, NULL, NULL, 'H1004'), "
               "('H1005', 'Villa', 'Nena', NULL, 'F', '1960-01-01', NULL, NULL, NULL, NULL, 'H1005'), "
               "('H1006', 'Zamora', 'Tito', NULL, 'M', '2000-07-08', NULL, 'O+', NULL, NULL, 'H1006'), "
               "('H1008', 'Dela Paz', 'Rita', NULL, 'F', '1985-02-03', NULL, 'B-', NULL, NULL, 'H1008')",
               "INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, InvoiceDate, RoomID, AccountNum, "
               "AdmittingDoctorID, AttendingDoctorID1, AttendingDoctorID2) VALUES "
               "('A1001', 'H1001', '2026-12-20 08:30:00', NULL, NULL, NULL, '301', 'C001', 'D001', 'D002', 'D003'), "
               "('A1002', 'H1002', '2026-12-21 09:00:00', NULL, NULL, NULL, '301', NULL, 'D001', 'D002', NULL), "
               "('A1003', 'H1003', '2026-12-10 10:00:00', '2026-12-15 10:00:00', '2026-12-16 10:00:00', NULL, '301', 'H1003', "
               "'D001', 'D001', NULL), "
               "('A1004', 'H1004', '2026-12-11 10:00:00', NULL, NULL, NULL, '301', 'H1004', 'D001', 'D001', NULL), "
               "('A1005', 'H1005', '2026-11-01 10:00:00', '2026-11-05 10:00:00', '2026-11-06 10:00:00', '2026-11-07 10:00:00', "
               "'301', 'H1005', 'D001', 'D001', NULL), "
               "('A1008', 'H1008', '2026-12-01 07:00:00', '2026-12-05 16:45:00', NULL, NULL, '301', 'H1008', 'D003', 'D003', NULL)",
               "INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, DietID, OkeyOR) VALUES ('A1001', 'DT1', 1), ('A1004', NULL, 0), "
               "('A1008', 'DT9', 1)",
               "INSERT INTO PATIENT_DATA..tbPatientHistory (IDNum, AdmDiagnosis) VALUES ('A1001', 'Acute appendicitis')",
               "INSERT INTO PATIENT_DATA..tbPatientMembership (IDNum, Membership, ADMType) VALUES ('A1001', 'SSS', 'REGULAR')",
               "INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, AdmDate, DcrDate, AccountNum, OPDStatus, ERNum, "
               "DoctorID1, DoctorID2, DoctorID3) VALUES "
               "('V1006B', 'H1006', '2026-12-22 23:10:00', NULL, 'H1006', ' ', 'E77', 'D001', 'D002', 'D003'), "
               "('V1007B', 'H1001', '2026-12-23 11:00:00', '2026-12-23 15:00:00', 'C001', ' ', NULL, 'D002', NULL, NULL)",
           });
}

// One line posted from a station to the admission, as Post Charges writes it.
inline bool addPostedLine(TestDatabase &db, const QString &idNum, const QString &hospNum, const QString &item,
                          double quantity, double amount, const QString &slip, const QString &time,
                          const QString &station = QStringLiteral("OR"))
{
    return db.exec(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (IDNum, HospNum, TransDate, RevenueID, ItemID, Description, "
                                  "Quantity, Amount, Refnum, UserID, StationID, RecordStatus) "
                                  "VALUES (?, ?, ?, 'OR', ?, ?, ?, ?, ?, 'RN100', ?, '')"),
                   {idNum, hospNum, time, item, QStringLiteral("Procedure ") + item, quantity, amount, slip, station});
}

#pragma once

#include <QStringList>

namespace db {
class Connection;
}

// The large generated hospital every benchmark runs on, on either engine: the same rows for the same
// size every time (the spread of names, dates and rooms comes from fixed arithmetic on the row number),
// loaded with the tables' indexes dropped and built again afterwards.
namespace bench {

struct HospitalSize
{
    int patients = 1000000;     // two admissions each
    int rooms = 30;             // operating rooms
    int bookingDays = 365;      // a year of bookings from 2026-01-01
    int bookingsPerDay = 150;   // spread over the rooms, up to five a room a day
    int stationLogs = 1000000;  // over the booking year
    int requests = 1000000;     // station requests to the ancillary departments
    int chargeLines = 2000000;  // drug and supply charge lines, one in two on the daily bill
    int outPatients = 100000;   // out-patient visits
    int verifiedResults = 200000; // results verified for the stations over the year, nearly all printed
    int panicValues = 20000;    // laboratory panic values over the year, nearly all read
    int radiologyResults = 300000; // X-ray, ultrasound and CT results, a third each, over the admissions
    int labResults = 1000000;   // laboratory results over the admissions

    static HospitalSize ofPatients(int patients);
};

// Fills a database that holds the schema and no hospital rows; prints the time of each part.
void generateHospital(db::Connection &c, const HospitalSize &size);

// A nurse of the operating room with these rights (a rights text, "|1|6"), as the benchmark signs in
// and validates; written again when the user stands already.
void addStationUser(db::Connection &c, const QString &userCode, const QString &rights);

// The stations the generated requests, results and ward requests come from; the operating room first.
const QStringList &stationCodes();

// The generated numbers, as the generator writes them.
QString hospNum(int patient);   // H0000001 .. : patient 1 ..
QString idNum(int admission);   // A00000001 .. : admission 1 .. of patient (n - 1) % patients + 1

// The admission with many results: 300 in each radiology department and 3,000 in the laboratory.
QString busyResultsAdmission();
constexpr int busyRadiologyResults = 300;
constexpr int busyLabResults = 3000;

} // namespace bench

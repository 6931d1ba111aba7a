#pragma once

#include <QString>

// The records the code-search component leaves after a search, one per kind of catalogue; each holds the
// chosen entry's code in ResultCode.
namespace components {

// The kinds of SearchListing.
enum SearchKind {
    Doctors = 1,
    Diets = 6,
    Services = 9,
    Stations = 10,
    CTExams = 14,
    Dosages = 16,
    HSExams = 17,
    LabExams = 18,
    NuclearExams = 20,
    OtherRevenues = 21,
    PTExams = 23,
    RTSExams = 25,
    UltrasoundExams = 27,
    XrayExams = 29,
};

// One rate per price class "A" to "I".
struct Rates
{
    double RateA = 0;
    double RateB = 0;
    double RateC = 0;
    double RateD = 0;
    double RateE = 0;
    double RateF = 0;
    double RateG = 0;
    double RateH = 0;
    double RateI = 0;
};

struct DoctorItem
{
    QString ResultCode;
    QString Lastname;
    QString FirstName;
    QString MiddleName;
};

struct DietItem
{
    QString ResultCode;
    QString Diet;
    QString Remarks;
};

struct ServiceItem
{
    QString ResultCode;
    QString Service;
};

struct StationItem
{
    QString ResultCode;
    QString Station;
};

struct DosageItem
{
    QString ResultCode;
    QString Frequency;
};

struct OtherRevenueItem : Rates
{
    QString ResultCode;
    QString OtherRevenue;
    QString OtherSectionID;
};

struct LabExamItem : Rates
{
    QString ResultCode;
    QString LabExam;
    QString LabSectionID;
};

struct XrayExamItem : Rates
{
    QString ResultCode;
    QString XrayExam;
};

struct UltrasoundItem : Rates
{
    QString ResultCode;
    QString UltraExam;
};

struct CTExamItem : Rates
{
    QString ResultCode;
    QString CTExam;
};

struct HSExamItem : Rates
{
    QString ResultCode;
    QString HSExam;
};

struct NuclearExamItem : Rates
{
    QString ResultCode;
    QString NuclearExam;
};

struct PTExamItem : Rates
{
    QString ResultCode;
    QString PTExam;
};

struct RTSExamItem : Rates
{
    QString ResultCode;
    QString RTSExam;
};

} // namespace components

#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class Connection;
}

// The statements behind the exam-request rules, one each.
namespace core {

// The request time of the item still pending for the admission; nullopt when none is.
std::optional<QString> pendingRequestDate(db::Connection &c, const QString &idNum, const QString &code,
                                          const QString &departmentCode);
// When the item was processed or posted today for the admission; nullopt when it was not.
std::optional<QString> processedTodayAt(db::Connection &c, const QString &idNum, const QString &code,
                                        const QString &departmentCode);

struct LabExamSpecimens
{
    int count = 0;
    QString code;        // of the first
    QString description; // of the first
};
LabExamSpecimens labExamSpecimens(db::Connection &c, const QString &examId);

// The exam's stat flag (Null as empty) with the server's clock read in the same statement.
struct LabStatFacts
{
    QString stat;
    QDateTime serverNow;
};
std::optional<LabStatFacts> labStatFacts(db::Connection &c, const QString &labExamId);

bool requestToInclude(db::Connection &c, const QString &requestNum);

struct RequestState
{
    QString stationId;
    QString recordStatus;
    QString revokeBy;
    QDateTime revokeDate;
    QString processBy;
    QDateTime processDate;
};
std::optional<RequestState> requestState(db::Connection &c, const QString &requestNum);

enum class ExamCatalogue { Laboratory, Xray, Ultrasound };
// The largest quantity of the exam; 1 unless it is a procedure of open quantity with a MaxQty, or when
// there is no such exam.
double examMaxQty(db::Connection &c, ExamCatalogue catalogue, const QString &examId);

QString labSectionId(db::Connection &c, const QString &labExamId);

// BUILD_FILE.dbo.fn_isExamFixedRate of the item, Null when it gives none.
QVariant examFixedRate(db::Connection &c, const QString &departmentCode, const QString &itemCode);

} // namespace core

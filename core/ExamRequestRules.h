#pragma once

#include <QString>

class QAbstractButton;

// The rules that order entry, the exam pickers, the ward supply entries and the charge screens ask
// before an exam or an item joins a request or a charge line, on the session's connection. A database
// failure throws db::DbError to the caller unless a rule says otherwise.
namespace core {

// True, after an OK box naming its request time, when the same item is still pending for the admission.
bool IsExamRequestPending(const QString &idNum, const QString &code, const QString &departmentCode);
// True when the exam was processed today and the user answers No to repeating it.
bool CheckExamProcessedToday(const QString &idNum, const QString &code, const QString &departmentCode);
// True when the item was posted today and the user answers No to repeating it.
bool CheckItemPostedToday(const QString &idNum, const QString &code, const QString &departmentCode);

// The specimen of the laboratory exam: its description, with its code in `specimenCode` and the
// session's ExamSpecimen; "None" and code "0" without one; empty text and code, and MultipleSpecimens,
// when there are several to choose from.
QString GetLabExamSpecimen(const QString &examId, QString &specimenCode);

// The remarks form's "Routine" (optStat(0)) and "Stat" (optStat(1)) choice.
struct StatOptions
{
    QAbstractButton *routine = nullptr;
    QAbstractButton *stat = nullptr;
};
// Selects "Stat" or "Routine" for the laboratory exam by its flag, or by the server's clock (after 17:00
// and on Saturdays stat) when it has none. Never disables an option; without a row nothing changes.
void SetLabStatOption(const QString &labExamId, const StatOptions &options);

// True when the request is flagged to be done on a previous sample. Any failure gives false.
bool IsRequestToInclude(const QString &requestNum);
// True, after a box that says why, when the request can no longer be revoked from this station.
bool IsRequestLocked(const QString &requestNum);

double GetLabExamMaxQty(const QString &examId);
double GetXrayExamMaxQty(const QString &examId);
double GetUltraExamMaxQty(const QString &examId);

// The laboratory exam's section (trimmed); empty without one.
QString GetLabSectionID(const QString &labExamId);

// False only when the database names the item not of fixed rate (anything but Null or "Y"). A failure
// shows the common error box and gives true.
bool CheckExamFixedRate(const QString &departmentCode, const QString &itemCode);

} // namespace core

/*
 * Answers questions about one exam, item or request from the database and turns the answers into a
 * decision, a session value or a button choice. For the pending, processed, posted and locked
 * checks, true means the caller should stop, and the user has already seen why. The processed and
 * posted checks share declinesRepeat and differ only in their wording. GetLabExamSpecimen also
 * writes to the session, so its result lives on after the call.
 */
#include "ExamRequestRules.h"

#include "MessageBox.h"
#include "Session.h"
#include "exam_request_queries.h"
#include "modGlobals.h"

#include <QAbstractButton>
#include <QLocale>

namespace core {

namespace {

const QString messageTitle = QStringLiteral("Message ");

QString stationTime(const QDateTime &t)
{
    // An invalid time gives empty text, so a message simply ends after "at".
    return t.isValid() ? QLocale::c().toString(t, QStringLiteral("MM/dd/yyyy hh:mm:ss AP")) : QString();
}

// True when the item was done today and the user declines to repeat it.
bool declinesRepeat(const QString &idNum, const QString &code, const QString &departmentCode, const QString &head)
{
    const std::optional<QString> at = processedTodayAt(connection(), idNum.trimmed(), code.trimmed(), departmentCode.trimmed());
    if (!at)
        return false;
    // Only the answer No counts as declining; Yes returns false and lets the item through.
    return ui::showMessage(nullptr, head + at->trimmed() + QStringLiteral("! Do you wish to REPEAT it ?"), messageTitle,
                           ui::Icon::Critical, QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::No;
}

void choose(QAbstractButton *button)
{
    // Either button may be absent from the options, and then the choice is dropped quietly.
    if (!button)
        return;
    button->setEnabled(true);
    button->setChecked(true);
}

} // namespace

bool IsExamRequestPending(const QString &idNum, const QString &code, const QString &departmentCode)
{
    const std::optional<QString> at =
        pendingRequestDate(connection(), idNum.trimmed(), code.trimmed(), departmentCode.trimmed());
    // No pending request means no box and no objection.
    if (!at)
        return false;
    const Session &s = session();
    ui::showMessage(nullptr, s.PendingExamMsgHead + at->trimmed() + s.PendingExamMsgTail, messageTitle, ui::Icon::NoIcon,
                    QMessageBox::Ok);
    return true;
}

bool CheckExamProcessedToday(const QString &idNum, const QString &code, const QString &departmentCode)
{
    return declinesRepeat(idNum, code, departmentCode, QStringLiteral("This Request has been PROCCESSED TODAY AT "));
}

bool CheckItemPostedToday(const QString &idNum, const QString &code, const QString &departmentCode)
{
    return declinesRepeat(idNum, code, departmentCode, QStringLiteral("This item has been POSTED TODAY AT "));
}

QString GetLabExamSpecimen(const QString &examId, QString &specimenCode)
{
    const LabExamSpecimens specimens = labExamSpecimens(connection(), examId.trimmed());
    Session &s = session();
    // Rewritten on every successful lookup, so it describes the last exam asked about and must be
    // read before the next one. The query runs first, so a database failure leaves both session
    // values unchanged.
    s.MultipleSpecimens = specimens.count > 1;
    QString description;
    if (specimens.count > 1) {
        s.ExamSpecimen.clear();
    } else if (specimens.count == 1) {
        s.ExamSpecimen = specimens.code;
        description = specimens.description;
    } else {
        // Code "0" marks an exam without specimens, which keeps it apart from the empty code that
        // means the user has several to choose from.
        s.ExamSpecimen = QStringLiteral("0");
        description = QStringLiteral("None");
    }
    specimenCode = s.ExamSpecimen;
    return description;
}

void SetLabStatOption(const QString &labExamId, const StatOptions &options)
{
    const std::optional<LabStatFacts> facts = labStatFacts(connection(), labExamId);
    if (!facts)
        return;
    // A flagged exam enables and checks only its own option; the other button keeps whatever state
    // it had.
    if (facts->stat == u"Y") {
        choose(options.stat);
        return;
    }
    if (facts->stat == u"N") {
        choose(options.routine);
        return;
    }
    // Without a flag both options are opened, so the user can override the choice made from the
    // clock.
    for (QAbstractButton *b : {options.routine, options.stat})
        if (b)
            b->setEnabled(true);
    // The server's weekday with Sunday as 1, so Saturday is 7.
    const int dayOfWeek = facts->serverNow.date().dayOfWeek() % 7 + 1;
    // Qt numbers Monday 1 to Sunday 7, so Saturday gives 6 % 7 + 1 = 7 and Sunday 7 % 7 + 1 = 1.
    // The comparison is strict: exactly 17:00:00 is still routine, and so is Sunday morning.
    const bool after5 = facts->serverNow.time() > QTime(17, 0);
    choose(after5 || dayOfWeek == 7 ? options.stat : options.routine);
}

bool IsRequestToInclude(const QString &requestNum)
{
    // Fails silently, so callers can't tell an error from a request that isn't flagged.
    try {
        return requestToInclude(connection(), requestNum);
    } catch (const std::exception &) {
        return false;
    }
}

bool IsRequestLocked(const QString &requestNum)
{
    // A request that isn't found counts as not locked, and no box appears.
    const std::optional<RequestState> request = requestState(connection(), requestNum.trimmed());
    if (!request)
        return false;
    // The station is tested before the status, so another station's request is refused for that
    // reason even when it was already revoked. From this station only "R" and "X" lock; other
    // statuses return false without a box.
    QString text;
    if (request->stationId.trimmed() != session().StationCode.trimmed())
        text = QStringLiteral("You can't revoked item(s)/exam(s) requested from station: ") + request->stationId;
    else if (request->recordStatus == u"R")
        text = QStringLiteral("Item(s)/exam(s) requested has been revoked By: ") + request->revokeBy + QStringLiteral(" at ")
               + stationTime(request->revokeDate);
    else if (request->recordStatus == u"X")
        text = QStringLiteral("Item(s)/exam(s) requested has been processed By: ") + request->processBy
               + QStringLiteral(" at ") + stationTime(request->processDate);
    else
        return false;
    ui::showMessage(nullptr, text, QStringLiteral("Notification"), ui::Icon::Information, QMessageBox::Ok);
    return true;
}

double GetLabExamMaxQty(const QString &examId)
{
    // The three quantity lookups differ only in the catalogue they pass.
    return examMaxQty(connection(), ExamCatalogue::Laboratory, examId.trimmed());
}

double GetXrayExamMaxQty(const QString &examId)
{
    return examMaxQty(connection(), ExamCatalogue::Xray, examId.trimmed());
}

double GetUltraExamMaxQty(const QString &examId)
{
    return examMaxQty(connection(), ExamCatalogue::Ultrasound, examId.trimmed());
}

QString GetLabSectionID(const QString &labExamId)
{
    return labSectionId(connection(), labExamId);
}

bool CheckExamFixedRate(const QString &departmentCode, const QString &itemCode)
{
    try {
        const QVariant fixRate = examFixedRate(connection(), departmentCode, itemCode);
        // The match is exact: "Y" and Null mean fixed, while "y" or "N" gives false.
        return fixRate.isNull() || fixRate.toString() == u"Y";
    } catch (const std::exception &e) {
        ShowErrorMessage(e);
        // A failed read counts as fixed rate, the same answer as Null.
        return true;
    }
}

} // namespace core

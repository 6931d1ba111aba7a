#pragma once

#include "HospitalInfoRecord.h"
#include "NursingSettingsRecord.h"
#include "PatientContext.h"
#include "clsSettings.h"

#include <QDateTime>
#include <QString>

namespace db {
class Connection;
}

namespace core {

// The values the whole station shares while it runs: who is signed in, the server's clock, the station,
// and the results that dialogs leave for their callers (empty meaning cancelled). One instance, owned
// here; tests reset it before each case.
struct Session
{
    // The hospital database, owned by the login component from sign-in to exit.
    db::Connection *connection = nullptr;

    // The user signed in at the workstation and the department of the sign-in, as the login component
    // holds them (its EmployeeCode, EmployeeName, Initial and PasswordDeptCode); empty before sign-in.
    struct SignedInUser
    {
        QString EmployeeCode;
        QString EmployeeName;
        QString Initial;
        QString PasswordDeptCode;
    };
    SignedInUser CurrentUser;

    QString StationCode = QStringLiteral("OR");
    QString StationName = QStringLiteral("Operating Room");
    bool SessionStarted = false;

    // The configuration as LoadHospitalSettings last read it; ClientCode is HospitalInfo.ClientCode.
    HospitalInfoRecord HospitalInfo;
    NursingSettingsRecord NursingSettings;
    clsSettings SystemSettings;

    // The server's clock as last read; invalid (zero) until the first read.
    QDateTime ServerDate;

    // Today's holiday, set by CheckHolidayToday only.
    bool IsHolidayToday = false;
    QString HolidayName;
    QString HolidayGreeting;

    // The transaction user left by the user-validation dialog, and the approving supervisor.
    int PostOrCancel = 0;
    QString ValidatedUserID;
    QString ValidatedUserName;
    QString ValidationRemarks;
    QString SupervisorID;
    // The approving supervisor's name and note ("Allowed "), kept apart from the transaction user's name
    // and reason so that a record written after an approval still carries both.
    QString SupervisorName;
    QString SupervisorRemarks;

    // Picker results.
    QString SelectedStaffCode;
    QString SelectedStaffName;
    QString RequestingDoctorCode;
    QString RequestingDoctorName;
    QString SelectedUserCode;
    QString SelectedUserName;

    // The period and first case number left by the report date dialogs.
    QString ReportDateFrom;
    QString ReportDateTo;
    QString ReportStartCaseNo;

    bool ScheduleCalendarFocused = false;
    // Left by the unsent-orders message: the user chose to send the orders before leaving the chart.
    bool MessageConfirmed = false;

    // The discharge notice picked in the notice list: Valid after "Select", with its admission number.
    bool DischargeNoticeValid = false;
    QString DischargeNoticeIdNum;

    // The transcription notes pass over Item Description from the first code entered until the program
    // ends, not only on the screen where it was entered.
    bool TranscriptionSkipsDescription = false;
    // True once a save of a charge screen has drawn its charge-slip number; the screen's load clears it.
    bool SlipNumberDrawn = false;

    // The inventory location of the charging department, as FindRevenueLocation last found it.
    QString DeptLocationID;
    // The exam-request rules: the specimen of the laboratory exam being remarked (empty when it has
    // several, which the remarks dialogs then offer), and the two fixed parts of the pending-exam
    // message, which order entry sets when it starts.
    QString ExamSpecimen;
    bool MultipleSpecimens = false;
    QString PendingExamMsgHead;
    QString PendingExamMsgTail;
    // The patient's last peritoneal-dialysis transaction, as the Z-package check found it.
    QString LastPDTransaction;

    // What the remarks dialog of an exam leaves for the pick that opened it, copied into the basket line
    // right after it closes. RemarksCancelled tells an Esc; ExamStat, ExamReason, ExamRequestingDoctor
    // and ExamOnCall keep the last confirmed values until the next confirmation.
    QString ExamStat;
    QString ExamRemarks;
    QString ExamReason;
    bool ExamAMPickUp = false;
    bool ExamPortable = false;
    bool ExamToInclude = false;
    QString ExamRequestingDoctor;
    QString ExamOnCall;
    bool RemarksCancelled = false;
    // The department of the exam being ordered through the other-departments list or a search button;
    // the remarks dialog reads it and empties it when confirmed.
    QString ExamDept;
    // The price of the exam being added to the basket, as text.
    QString ExamAmount;
    // True while one of the chart's request-status lists is enlarged.
    bool ListExpanded = false;
    // The first laboratory request of the last order save that charged the laboratory directly, and its
    // charge reference; emptied as each order save starts.
    QString LastLabRequestNum;
    QString LastLabReferenceNum;

    // The patient the station works on, chosen in the patient list.
    PatientContext CurrentPatient;

    // The out-patient discharge record resets its screen at its next opening: the first one and the one
    // after each save.
    bool ORRecordResetPending = true;
    // The record searcher's result of its last successful search.
    QString SearcherCode;
    QString SearcherDescription;
    // The receivable update's own patient: the hospital and admission numbers chosen in its search, the
    // account holder ("PERSONAL" or the company), the insurer membership and admission type of the
    // loaded admission. Emptied when the screen opens and by each choice; its charge slips print them.
    QString RecvHospNum;
    QString RecvIdNum;
    QString RecvAccountHolder;
    QString RecvMembership;
    QString RecvADMType;

    // The operating number of the operative record a record screen works on; "0" for one not yet saved.
    QString CurrentOperatingNum = QStringLiteral("0");
};

// The one session, owned with the rest of the process-wide state (ProcessState.h), which resets it.
Session &session();

// The shared connection; throws db::DbError when nobody has signed in yet.
db::Connection &connection();

} // namespace core

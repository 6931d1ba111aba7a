#pragma once

#include "send_queries.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>

class QWidget;

namespace db {
class Connection;
}

// The laboratory request form: the user's request-form buffer filled with one row per request, the
// requests stamped with their print group, and the form shown from the buffer.
namespace orders {

// What one buffer row is written from besides its request line.
struct LabFormWriter
{
    QString UserID;
    QString AccountNumber;
    QString RequestingDoctorCode;
    QDateTime RequestDate;
};
// The twelve values of `Lab_SaveRequestForm` for one line.
QVariantList labFormBufferRow(const LabFormLine &line, const LabFormWriter &writer);

// Empties the user's buffer and writes the rows (and, for the requests given, the print group) in one
// transaction, so that a failure leaves the user's earlier rows as they were.
void rebuildLabRequestForm(db::Connection &c, const QString &userId, const QList<QVariantList> &rows,
                           const QStringList &printGroupRequests = {}, const QString &printGroup = {});

// The values of "LabRequestForm.RPT", in its order.
struct LabFormHeader
{
    QString Address;
    QString PhoneNum;
    QString HospNum;
    QString IdNum;
    QString PatientName;
    QString Age;
    QString Sex;
    QString Room;
    QString Accommodation;
    QString ReferenceNum;
    QString Stat;
    QString TransplantText;
    QString DialysisText;
    QString RequestingDoctorName;
    bool Inpatient = true;
    QString UserID;
    QString SectionID;
};
// Eighteen values: the first print's list. The reprint adds its nineteenth itself.
QVariantList labRequestFormValues(const LabFormHeader &header);

// The form of the save just committed: the chart's admission as it stood when Save was pressed.
struct LabFormSave
{
    LabFormHeader Header; // Stat and SectionID are the last line's
    QString AccountNumber;
    QString RequestingDoctorCode;
    QDateTime ServerDate;
    bool StampPrintGroup = false;
};
// Reads the save's laboratory lines; without any, nothing changes and no form is shown. Otherwise the
// buffer is rebuilt and the form shown in a child viewer. A failure shows the common error box; the
// requests stay sent.
void Save_LabRequestForm(QWidget *parent, db::Connection &c, LabFormSave form);

} // namespace orders

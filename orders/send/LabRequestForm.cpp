/*
 * Turns the laboratory lines of a committed save into the request form on screen.
 * Save_LabRequestForm reads the lines back from the database, maps them to buffer rows, and has
 * rebuildLabRequestForm replace the user's rows in one transaction. Only after that commit is the
 * report loaded with the header values, because it shows what the buffer holds. Both value lists
 * are positional, so a changed order would put values into the wrong parameters.
 */
#include "LabRequestForm.h"

#include "Connection.h"
#include "ErrorBox.h"
#include "ReportEngine.h"
#include "SendRequests.h"
#include "Transaction.h"

namespace orders {

QVariantList labFormBufferRow(const LabFormLine &line, const LabFormWriter &writer)
{
    // The line's own ProcessBy and RequestDate win when set. labStatRequests sets neither, so on a
    // first print both fall back to the writer's user and date.
    return {QStringLiteral("NS"),
            line.ExamID,
            line.SpecimenID,
            writer.UserID,
            line.SectionID,
            line.ProcessBy.value_or(writer.UserID),
            line.Stat,
            writer.AccountNumber.trimmed(),
            line.RequestNum,
            writer.RequestingDoctorCode,
            stationDateText(line.RequestDate.isValid() ? line.RequestDate : writer.RequestDate),
            writer.UserID};
}

void rebuildLabRequestForm(db::Connection &c, const QString &userId, const QList<QVariantList> &rows,
                           const QStringList &printGroupRequests, const QString &printGroup)
{
    db::Transaction tx(c, db::Isolation::Default, db::Steps::AllOrNothing);
    cleanUpLabRequestForm(c, userId);
    for (const QVariantList &row : rows)
        saveLabRequestForm(c, row);
    // With the default empty list nothing is stamped; Save_LabRequestForm relies on this when
    // StampPrintGroup is false.
    for (const QString &requestNum : printGroupRequests)
        setLabPrintGroup(c, requestNum, printGroup);
    tx.commit();
}

QVariantList labRequestFormValues(const LabFormHeader &h)
{
    return {h.Address,
            h.PhoneNum,
            h.HospNum,
            h.IdNum,
            h.PatientName,
            h.Age,
            h.Sex,
            h.Room,
            h.Inpatient ? h.Accommodation : QStringLiteral("OPD/HEMODIALYSIS"),
            h.ReferenceNum,
            QString(),
            h.Stat.trimmed() == u"Y" ? QStringLiteral("STAT") : QStringLiteral("ROUTINE"),
            h.TransplantText,
            h.DialysisText,
            h.RequestingDoctorName,
            h.Inpatient ? QStringLiteral("In-Patient") : QStringLiteral("Out-Patient"),
            h.UserID,
            h.SectionID};
}

void Save_LabRequestForm(QWidget *parent, db::Connection &c, LabFormSave form)
{
    ui::attempt(parent, [&] {
        LabFormHeader &h = form.Header;
        const QList<LabFormLine> lines = labStatRequests(c, h.IdNum.trimmed(), h.UserID.trimmed(), h.ReferenceNum.trimmed());
        if (lines.isEmpty())
            return;
        const LabFormWriter writer{h.UserID, form.AccountNumber, form.RequestingDoctorCode, form.ServerDate};
        QList<QVariantList> rows;
        QStringList requests;
        for (const LabFormLine &line : lines) {
            rows.append(labFormBufferRow(line, writer));
            requests.append(line.RequestNum);
        }
        // Every request of one save takes the same group, by which the reprints find its form again.
        const QString printGroup = h.IdNum + h.UserID + stationDateText(form.ServerDate);
        rebuildLabRequestForm(c, h.UserID, rows, form.StampPrintGroup ? requests : QStringList(), printGroup);
        // Must be set before labRequestFormValues reads the header. The last line decides for the
        // whole form: lines with Stat "Y" and then "N" print as ROUTINE.
        h.Stat = lines.last().Stat;
        h.SectionID = lines.last().SectionID;
        reports::LoadReport(QStringLiteral("\\Reports\\LabRequestForm.RPT"), labRequestFormValues(h));
        reports::ShowReport(reports::GroupTree::Hidden, QStringLiteral("LABORATORY REQUEST FORM"), reports::Output::Viewer,
                            reports::PrintExport::Allowed);
    });
}

} // namespace orders

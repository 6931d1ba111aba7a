/*
 * Reads an admission's laboratory requests and posted exams at a station through two stored
 * procedures, each serving both a list and a reprint. The list calls pass an empty third argument
 * with "0"; the reprint calls pass the print group or charge slip there with "1". Rows are copied
 * into structs by column name, except in postedLaboratoryExams, which returns the result set
 * itself.
 */
#include "reprint_queries.h"

#include "Connection.h"

namespace exam_pickers {

QList<ListedLabRequest> laboratoryRequests(db::Connection &c, const QString &idNum, const QString &station)
{
    db::ResultSet rs = c.call(QStringLiteral("STATION..Get_LaboratoryRequests"), {idNum, station, QString(), QStringLiteral("0")});
    QList<ListedLabRequest> rows;
    // The values fill ListedLabRequest in the order its members are declared. All are strings, so
    // a member moved in the struct but not here would still compile and show the wrong text.
    while (rs.next())
        rows.append({rs.text(QStringLiteral("Code")), rs.text(QStringLiteral("Description")),
                     rs.text(QStringLiteral("Requestdate")), rs.text(QStringLiteral("RequestedBy")),
                     rs.text(QStringLiteral("Section")), rs.text(QStringLiteral("Type")), rs.text(QStringLiteral("Specimen")),
                     rs.text(QStringLiteral("RequestNum")), rs.text(QStringLiteral("PrintGroup")),
                     rs.text(QStringLiteral("Chargeslip")), rs.text(QStringLiteral("Remarks"))});
    return rows;
}

QList<GroupedLabRequest> printGroupRequests(db::Connection &c, const QString &idNum, const QString &station,
                                            const QString &printGroup)
{
    db::ResultSet rs = c.call(QStringLiteral("STATION..Get_LaboratoryRequests"), {idNum, station, printGroup, QStringLiteral("1")});
    QList<GroupedLabRequest> rows;
    // Type, Transplant and Dialysis come first as the struct declares them, whatever the order of
    // the result's columns.
    while (rs.next())
        rows.append({rs.text(QStringLiteral("Type")), rs.text(QStringLiteral("TRANSPLANT")), rs.text(QStringLiteral("DIALYSIS")),
                     rs.text(QStringLiteral("SectionID")), rs.text(QStringLiteral("Code")), rs.text(QStringLiteral("SpecimenID")),
                     rs.dateTime(QStringLiteral("Requestdate")), rs.text(QStringLiteral("ProcessBy")),
                     rs.text(QStringLiteral("RequestNum")), rs.text(QStringLiteral("RequestingDoctor"))});
    return rows;
}

db::ResultSet postedLaboratoryExams(db::Connection &c, const QString &idNum, const QString &station)
{
    return c.call(QStringLiteral("STATION..sp_Nurse_Get_LaboratoryExamPosted"), {idNum, station, QString(), QStringLiteral("0")});
}

QList<GroupedLabRequest> postedExamsOfSlip(db::Connection &c, const QString &idNum, const QString &station,
                                           const QString &chargeSlip)
{
    db::ResultSet rs =
        c.call(QStringLiteral("STATION..sp_Nurse_Get_LaboratoryExamPosted"), {idNum, station, chargeSlip, QStringLiteral("1")});
    QList<GroupedLabRequest> rows;
    // The posted exams use other column names for the same struct: Section and Specimen go into
    // SectionID and SpecimenID, CHARGE DATE into Requestdate and NURSE into ProcessBy. The closing
    // empty string leaves RequestingDoctor blank.
    while (rs.next())
        rows.append({rs.text(QStringLiteral("Type")), rs.text(QStringLiteral("TRANSPLANT")), rs.text(QStringLiteral("DIALYSIS")),
                     rs.text(QStringLiteral("Section")), rs.text(QStringLiteral("Code")), rs.text(QStringLiteral("Specimen")),
                     rs.dateTime(QStringLiteral("CHARGE DATE")), rs.text(QStringLiteral("NURSE")),
                     rs.text(QStringLiteral("RequestNum")), QString()});
    return rows;
}

} // namespace exam_pickers

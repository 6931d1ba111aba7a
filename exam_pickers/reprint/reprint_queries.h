#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace db {
class Connection;
class ResultSet;
}

namespace exam_pickers {

// A laboratory request of the station as the reprint list shows it.
struct ListedLabRequest
{
    QString Code;
    QString Description;
    QString Requestdate;
    QString RequestedBy;
    QString Section;
    QString Type;
    QString Specimen;
    QString RequestNum;
    QString PrintGroup;
    QString Chargeslip;
    QString Remarks;
};
// The admission's laboratory requests of the station.
QList<ListedLabRequest> laboratoryRequests(db::Connection &c, const QString &idNum, const QString &station);

// A request of one print group as the reprint writes it into the form.
struct GroupedLabRequest
{
    QString Type;
    QString Transplant;
    QString Dialysis;
    QString SectionID;
    QString Code;
    QString SpecimenID;
    QDateTime Requestdate;
    QString ProcessBy;
    QString RequestNum;
    QString RequestingDoctor;
};
QList<GroupedLabRequest> printGroupRequests(db::Connection &c, const QString &idNum, const QString &station,
                                            const QString &printGroup);

// The admission's laboratory exams charged at the station's saves, for the posted-exams list.
db::ResultSet postedLaboratoryExams(db::Connection &c, const QString &idNum, const QString &station);
// Those of one charge slip, as the reprint writes them (ProcessBy the charging nurse, Requestdate the
// charge date).
QList<GroupedLabRequest> postedExamsOfSlip(db::Connection &c, const QString &idNum, const QString &station,
                                           const QString &chargeSlip);

} // namespace exam_pickers

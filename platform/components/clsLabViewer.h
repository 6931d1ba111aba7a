#pragma once

#include <QObject>
#include <QString>

namespace db {
class Connection;
}
Q_DECLARE_OPAQUE_POINTER(db::Connection *)

namespace components {

// The laboratory result viewer of the login component's class library: the caller describes the
// result to show or print, one viewer per result. Its members are properties, so that a caller can
// ask by name whether a viewer offers one.
//
// Show_Results reads the results of `RequestNum` of the admission `IDNumber`, or of every request of
// the charge slip `CSNumber` when `RequestNum` is empty, under the patient's header values. The one
// rule: with `ViewMode` 1, `AutoPrint` on and printing allowed it prints them at once to the
// workstation's printer; in every other case it shows them in a child report viewer. Printing (and
// export) is allowed unless `isNurse` or `DisablePrintButton` is set.
class clsLabViewer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(db::Connection *sqlconnection MEMBER sqlconnection)
    Q_PROPERTY(QString RequestNum MEMBER RequestNum)
    Q_PROPERTY(QString CSNumber MEMBER CSNumber)
    Q_PROPERTY(QString IDNumber MEMBER IDNumber)
    Q_PROPERTY(QString HospitalNumber MEMBER HospitalNumber)
    Q_PROPERTY(QString RoomNumber MEMBER RoomNumber)
    Q_PROPERTY(QString PatientName MEMBER PatientName)
    Q_PROPERTY(QString Age MEMBER Age)
    Q_PROPERTY(QString Sex MEMBER Sex)
    Q_PROPERTY(QString Status MEMBER Status)
    Q_PROPERTY(QString UserID MEMBER UserID)
    Q_PROPERTY(QString StationID MEMBER StationID)
    Q_PROPERTY(qint16 ViewMode MEMBER ViewMode)
    Q_PROPERTY(bool AutoPrint MEMBER AutoPrint)
    Q_PROPERTY(bool isNurse MEMBER isNurse)
    Q_PROPERTY(bool DisablePrintButton MEMBER DisablePrintButton)
    Q_PROPERTY(bool PrintedByStation MEMBER PrintedByStation)
    Q_PROPERTY(bool ERPanicValuePrint MEMBER ERPanicValuePrint)

public:
    explicit clsLabViewer(QObject *parent = nullptr) : QObject(parent) {}

    // Shows or prints the results (the rule above); true when they were printed. A print by a viewer
    // with `PrintedByStation` marks the printed requests as printed by the station; a viewer with
    // `ERPanicValuePrint` marks the request's panic values read by `UserID`. Failures throw
    // (db::DbError, reports::ReportError, std::invalid_argument without a request or charge slip)
    // and leave nothing marked.
    virtual bool Show_Results();

    // Whether the rule prints at once rather than showing.
    bool printsAtOnce() const;
    bool printAllowed() const { return !isNurse && !DisablePrintButton; }

    db::Connection *sqlconnection = nullptr;
    QString RequestNum;
    QString CSNumber;
    QString IDNumber;
    QString HospitalNumber;
    QString RoomNumber;
    QString PatientName;
    QString Age;
    QString Sex;
    QString Status;
    QString UserID;
    QString StationID;
    qint16 ViewMode = 0;
    bool AutoPrint = false;
    bool isNurse = false;
    bool DisablePrintButton = false;
    bool PrintedByStation = false;
    bool ERPanicValuePrint = false;
};

// The report the viewer shows its results with.
QString labResultReport();

} // namespace components

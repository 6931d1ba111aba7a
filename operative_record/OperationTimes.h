#pragma once

#include "RecordFields.h"

#include <QObject>

class QDate;
class QDateEdit;
class QDateTime;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QTimeEdit;
class QWidget;

namespace operative_record {

// The "Date/Time of Operation" group of a record screen: the date and time pickers from the patient's
// entry to the end, the anaesthesia-done row that a setting shows, and the two hidden pickers the
// defaults and the save use; linked to the anaesthesia record's start and end times.
class OperationTimes : public QObject
{
    Q_OBJECT

public:
    explicit OperationTimes(QWidget *form);

    // The defaults at the server's clock: every date picker at its date, every time picker at its
    // time, the hidden date bounded below by the admission date of the header ("mm/dd/yyyy ..."); an
    // admission date that is no date throws. With `anesthesiaDone` the anaesthesia-done row as well.
    void setDefaults(const QDateTime &now, const QString &admitted, bool anesthesiaDone);
    void showAnesthesiaDone(bool shown);
    // The anaesthesia record's start is the anaesthesia time; its end and the anaesthesia-done time
    // stay equal whichever changes.
    void link(QTimeEdit *timeStart, QTimeEdit *timeEnd);

    // The rows of the record's read: each date and time of the operation; the anaesthesia record's
    // start and end (when given: its page is shown) follow the anaesthesia and anaesthesia-done times.
    // The anaesthesia-done time only with `anesthesiaDone`, and its date only with a done time stored.
    QList<RecordField> recordFields(QWidget *recordStart, QWidget *recordEnd, bool anesthesiaDone) const;

    QGroupBox *Frame6 = nullptr;
    QDateEdit *dtpOp = nullptr;
    QTimeEdit *dtpTimeIn = nullptr;
    QDateEdit *dtpAnesDate = nullptr;
    QTimeEdit *dtpAnesTime = nullptr;
    QDateEdit *dtpCutDate = nullptr;
    QTimeEdit *dtpCuttingTime = nullptr;
    QDateEdit *dtpCloseDate = nullptr;
    QTimeEdit *dtpClosingTime = nullptr;
    QLabel *lblOperation12 = nullptr;
    QDateEdit *dtpAnesDoneDate = nullptr;
    QLabel *lblOperation8 = nullptr;
    QTimeEdit *dtpAnesDone = nullptr;
    QDateEdit *dtpOut = nullptr;
    QTimeEdit *dtpTimeOut = nullptr;
    // dtpOperation(0), bounded below by the admission date, and dtpOperation(3), the server time of
    // the load.
    QDateEdit *dtpOperation0 = nullptr;
    QDateTimeEdit *dtpOperation3 = nullptr;
};

} // namespace operative_record

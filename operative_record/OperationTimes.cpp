/*
 * Holds the date and time pickers of an operation's stages and ties them to the stored record. The
 * constructor builds the grid, setDefaults fills it for a new entry, and recordFields tells the
 * record's read which column goes to which picker. The anaesthesia-done pair is optional: its
 * visibility, its defaults and its columns are each switched by a flag the caller passes, so the
 * caller must keep these in agreement. Once linked, the anaesthesia times also follow the pickers
 * of the anaesthesia record.
 */
#include "OperationTimes.h"

#include "RecordCodes.h"
#include "RecordControls.h"
#include "ResultSet.h"
#include "ScreenCaptions.h"

#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTimeEdit>

#include <stdexcept>

namespace operative_record {

OperationTimes::OperationTimes(QWidget *form) : QObject(form)
{
    Frame6 = groupBox(form, QStringLiteral("Frame6"), QStringLiteral("Date/Time of Operation"));
    setCaptionColour(Frame6, Qt::red);
    dtpOp = datePicker(form, QStringLiteral("dtpOp"));
    dtpTimeIn = timePicker(form, QStringLiteral("dtpTimeIn"));
    dtpAnesDate = datePicker(form, QStringLiteral("dtpAnesDate"));
    dtpAnesTime = timePicker(form, QStringLiteral("dtpAnesTime"));
    dtpCutDate = datePicker(form, QStringLiteral("dtpCutDate"));
    dtpCuttingTime = timePicker(form, QStringLiteral("dtpCuttingTime"));
    dtpCloseDate = datePicker(form, QStringLiteral("dtpCloseDate"));
    dtpClosingTime = timePicker(form, QStringLiteral("dtpClosingTime"));
    lblOperation12 = caption(form, QStringLiteral("lblOperation12"), QStringLiteral("Anes. Done Date:"));
    dtpAnesDoneDate = datePicker(form, QStringLiteral("dtpAnesDoneDate"));
    lblOperation8 = caption(form, QStringLiteral("lblOperation8"), QStringLiteral("Anes. Done Time:"));
    dtpAnesDone = timePicker(form, QStringLiteral("dtpAnesDone"));
    dtpOut = datePicker(form, QStringLiteral("dtpOut"));
    dtpTimeOut = timePicker(form, QStringLiteral("dtpTimeOut"));
    dtpOperation0 = datePicker(form, QStringLiteral("dtpOperation0"));
    // This picker and dtpOperation3 are never shown by the code here, yet setDefaults fills them,
    // so they serve as holders of a value.
    dtpOperation0->hide();
    dtpOperation3 = new QDateTimeEdit(form);
    dtpOperation3->setObjectName(QStringLiteral("dtpOperation3"));
    dtpOperation3->setDisplayFormat(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    dtpOperation3->hide();

    auto *times = new QGridLayout(Frame6);
    // Lays out one stage per row: the date's caption and picker in columns 0 and 1, the time's in
    // 2 and 3.
    const auto moment = [times](int row, QWidget *dateCaption, QWidget *datePicker, QWidget *timeCaption, QWidget *timePicker) {
        times->addWidget(dateCaption, row, 0);
        times->addWidget(datePicker, row, 1);
        times->addWidget(timeCaption, row, 2);
        times->addWidget(timePicker, row, 3);
    };
    const auto text = [](const char *caption) { return new QLabel(QLatin1String(caption)); };
    moment(0, text("Date In:"), dtpOp, text("Time In:"), dtpTimeIn);
    moment(1, text("Anesthesia Date:"), dtpAnesDate, text("Anesthesia Time:"), dtpAnesTime);
    moment(2, text("Cutting Date:"), dtpCutDate, text("Cutting Time:"), dtpCuttingTime);
    moment(3, text("Closing Date:"), dtpCloseDate, text("Closing Time:"), dtpClosingTime);
    moment(4, lblOperation12, dtpAnesDoneDate, lblOperation8, dtpAnesDone);
    moment(5, text("Date Out :"), dtpOut, text("Time Out:"), dtpTimeOut);
    times->addWidget(dtpOperation0, 6, 0);
    times->addWidget(dtpOperation3, 6, 1);
    showAnesthesiaDone(false);
}

void OperationTimes::setDefaults(const QDateTime &now, const QString &admitted, bool anesthesiaDone)
{
    // Only the first ten characters are read, so a time after the date does no harm. An empty or
    // differently written date throws before a picker has been changed.
    const QDate admissionDay = QDate::fromString(admitted.left(10), QStringLiteral("MM/dd/yyyy"));
    if (!admissionDay.isValid())
        throw std::invalid_argument("Invalid property value: the admission date of the operation cannot be read.");
    // The minimum goes first: a later minimum left from an earlier call would otherwise hold the
    // new date back. A day before the admission is raised to the admission day.
    dtpOperation0->setMinimumDate(admissionDay);
    dtpOperation0->setDate(now.date());
    for (QDateEdit *picker : {dtpOp, dtpOut, dtpAnesDate, dtpCutDate, dtpCloseDate})
        picker->setDate(now.date());
    for (QTimeEdit *picker : {dtpTimeIn, dtpTimeOut, dtpAnesTime, dtpCuttingTime, dtpClosingTime})
        picker->setTime(now.time());
    dtpOperation3->setDateTime(now);
    // Without the flag the done pickers keep what they held. With it, the time also reaches the
    // linked end picker.
    if (anesthesiaDone) {
        dtpAnesDone->setTime(now.time());
        dtpAnesDoneDate->setDate(now.date());
    }
}

void OperationTimes::showAnesthesiaDone(bool shown)
{
    for (QWidget *w : std::initializer_list<QWidget *>{lblOperation12, dtpAnesDoneDate, lblOperation8, dtpAnesDone})
        w->setVisible(shown);
}

void OperationTimes::link(QTimeEdit *timeStart, QTimeEdit *timeEnd)
{
    // The done time and the record's end time follow each other. This does not loop, because
    // setTime signals only a real change: the second picker's signal finds the first already at
    // that time. The start time runs one way, so editing dtpAnesTime leaves timeStart alone.
    connect(dtpAnesDone, &QTimeEdit::timeChanged, timeEnd, &QTimeEdit::setTime);
    connect(timeEnd, &QTimeEdit::timeChanged, dtpAnesDone, &QTimeEdit::setTime);
    connect(timeStart, &QTimeEdit::timeChanged, dtpAnesTime, &QTimeEdit::setTime);
}

} // namespace operative_record

namespace operative_record {

QList<RecordField> OperationTimes::recordFields(QWidget *recordStart, QWidget *recordEnd, bool anesthesiaDone) const
{
    const auto moment = [](const char *column, Conversion conversion, QWidget *picker, QWidget *recordPicker = nullptr,
                           bool when = true) {
        QList<QWidget *> pickers{picker};
        // The second picker gets the same column, so the anaesthesia record's start and end are
        // filled together with the pickers here; null leaves it out.
        if (recordPicker)
            pickers << recordPicker;
        return RecordField{QLatin1String(column), pickers, conversion, when};
    };
    RecordField doneDate{QStringLiteral("AnesDoneDate"), {dtpAnesDoneDate}, Conversion::Rule, anesthesiaDone};
    doneDate.rule = [picker = dtpAnesDoneDate](const db::ResultSet &record) {
        const QDate date = recordDate(record.value(QStringLiteral("AnesDoneDate")));
        // The stored done date counts only when an end time is stored as well. Otherwise the
        // picker keeps its present date.
        if (!record.text(QStringLiteral("AnesthesiaEndTime")).isEmpty() && date.isValid())
            picker->setDate(date);
    };
    // The column names do not tell the stage: OperationTime1 is the cutting time and
    // OperationTime2 the closing time, while OperationDate and OperationDateEnd go with the
    // patient's time in and time out.
    return {
        moment("OperationTime1", Conversion::Time, dtpCuttingTime),
        moment("OperationTime2", Conversion::Time, dtpClosingTime),
        moment("AnesthesiaTime", Conversion::Time, dtpAnesTime, recordStart),
        moment("OperationDate", Conversion::Date, dtpOp),
        moment("PatientIn", Conversion::Time, dtpTimeIn),
        moment("PatientOut", Conversion::Time, dtpTimeOut),
        moment("OperationDateEnd", Conversion::Date, dtpOut),
        moment("AnesthesiaDate", Conversion::Date, dtpAnesDate),
        moment("CuttingDate", Conversion::Date, dtpCutDate),
        moment("ClosingDate", Conversion::Date, dtpCloseDate),
        moment("AnesthesiaEndTime", Conversion::Time, dtpAnesDone, recordEnd, anesthesiaDone),
        doneDate,
    };
}

} // namespace operative_record

/*
 * Shows and saves one labor room admission note on top of ClinicalDocumentForm, which is given the
 * table, procedure and messages by thisDocument. The opener's values and a stored record go into
 * the controls through showOpenersValues and showRecord; procedureArguments reads the controls
 * back for the save. Check1 is the one switch between labor room and delivery room: it decides
 * which pair of pickers is enabled and which of the two moments is sent, while the other is sent
 * empty.
 */
#include "frmLRForm.h"

#include "Session.h"
#include "clinical_layout.h"
#include "modGlobals.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimeEdit>

namespace nursing_documents {

namespace {

ClinicalDocument thisDocument()
{
    ClinicalDocument d;
    d.formName = QStringLiteral("frmLRForm");
    d.title = QStringLiteral("Labor Room Form");
    d.table = QStringLiteral("STATION..tbLRForm");
    // showRecord looks the values up under these names, and procedureArguments sends them in this
    // same order after the two numbers. A column added here needs its place in both.
    d.columns = {QStringLiteral("Gravida"),      QStringLiteral("Para"),       QStringLiteral("DTAdmittedLR"),
                 QStringLiteral("DTAdmittedDR"), QStringLiteral("NotifiedBy"), QStringLiteral("ReceivedBy")};
    d.procedure = QStringLiteral("STATION..SaveLRForm");
    d.saveQuestion = QStringLiteral("Do you want to save Labor Room Form record?");
    d.savedMessage = QStringLiteral("Labor Room Form successfully saved.");
    d.savedTitle = QStringLiteral("Notificatioin");
    d.reportFile = QStringLiteral("LaborRoomForm.rpt");
    d.viewerCaption = QStringLiteral("Labor Room Form");
    d.deleteQuestion = QStringLiteral("Are you sure you want to delete Labor Room Form record?");
    d.deletedMessage = QStringLiteral("Labor Room Form record successfully deleted.");
    d.deleteRemark = QStringLiteral("Deleted Labor Room Form");
    return d;
}

} // namespace

frmLRForm::frmLRForm(QWidget *parent) : ClinicalDocumentForm(thisDocument(), parent)
{
    txtPName = textBox(QStringLiteral("txtPName"));
    txtWard = textBox(QStringLiteral("txtWard"));
    txtPhysician = textBox(QStringLiteral("txtPhysician"));
    for (QLineEdit *locked : {txtPName, txtWard, txtPhysician}) {
        locked->setReadOnly(true);
        // Tab skips these boxes, but a click still gives them the focus, so their text can be
        // selected and copied.
        locked->setFocusPolicy(Qt::ClickFocus);
    }
    txtGravida = textBox(QStringLiteral("txtGravida"));
    txtPara = textBox(QStringLiteral("txtPara"));
    dtpDateLR = datePicker(this, QStringLiteral("dtpDateLR"));
    dtpTimeLR = timePicker(this, QStringLiteral("dtpTimeLR"));
    Check1 = new QCheckBox(QStringLiteral("Adm to DR?"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    dtpDateDR = datePicker(this, QStringLiteral("dtpDateDR"));
    dtpTimeDR = timePicker(this, QStringLiteral("dtpTimeDR"));
    txtNotified = textBox(QStringLiteral("txtNotified"));
    txtReceived = textBox(QStringLiteral("txtReceived"));
    // The slot hangs on toggled, so it runs for a user's click and also when showRecord changes
    // the box by setChecked.
    connect(Check1, &QCheckBox::toggled, this, &frmLRForm::Check1_Click);

    const auto moment = [](QDateEdit *date, QTimeEdit *time) {
        auto *row = new QHBoxLayout;
        row->addWidget(date);
        row->addWidget(time);
        row->addStretch();
        return row;
    };
    auto *fields = new QGridLayout;
    int row = 0;
    // Places one labelled field and moves on to the next grid row. The lambda shares row by
    // reference with the lines below that place the two moments, so each of those must advance it
    // once as well, after its label is placed; otherwise the next field would land on the same
    // cells.
    const auto add = [&](const QString &label, QWidget *field) {
        fields->addWidget(new QLabel(label, this), row, 0);
        fields->addWidget(field, row++, 1);
    };
    add(QStringLiteral("Patient's Name:"), txtPName);
    add(QStringLiteral("Ward / Bed No:"), txtWard);
    add(QStringLiteral("Attending Physician:"), txtPhysician);
    add(QStringLiteral("Gravida:"), txtGravida);
    add(QStringLiteral("Para:"), txtPara);
    fields->addWidget(new QLabel(QStringLiteral("Date/Time Adm. Direct to Labor Room:"), this), row, 0);
    fields->addLayout(moment(dtpDateLR, dtpTimeLR), row++, 1);
    auto *orRow = new QHBoxLayout;
    orRow->addWidget(new QLabel(QStringLiteral("or"), this));
    orRow->addWidget(Check1);
    orRow->addStretch();
    fields->addLayout(orRow, row++, 1);
    fields->addWidget(new QLabel(QStringLiteral("Date/Time Adm. Direct to DR:"), this), row, 0);
    fields->addLayout(moment(dtpDateDR, dtpTimeDR), row++, 1);
    add(QStringLiteral("Notified By:"), txtNotified);
    add(QStringLiteral("Received By:"), txtReceived);
    fields->setColumnMinimumWidth(1, 320);
    layOut(fields);
    setTabOrder(txtGravida, txtPara);
}

void frmLRForm::showEvent(QShowEvent *event)
{
    ClinicalDocumentForm::showEvent(event);
    // Done on each show and after the base class, so that typing starts at the first editable box,
    // not at the read-only ones above it.
    txtGravida->setFocus();
}

// Enables the pickers of the place the patient was admitted to and disables the others. The
// disabled pickers keep their date and time, so switching back and forth loses nothing.
void frmLRForm::Check1_Click()
{
    const bool toDR = Check1->isChecked();
    dtpDateDR->setEnabled(toDR);
    dtpTimeDR->setEnabled(toDR);
    dtpDateLR->setEnabled(!toDR);
    dtpTimeLR->setEnabled(!toDR);
}

void frmLRForm::showOpenersValues()
{
    txtPName->setText(PName());
    txtPhysician->setText(m_physician);
    txtWard->setText(m_room);
    // ServerDate is read after this call, and once for all four pickers, so both moments start out
    // equal and follow the session's date, not the clock of this computer.
    core::GetServerDate();
    const QDateTime now = core::session().ServerDate;
    for (QDateEdit *date : {dtpDateLR, dtpDateDR})
        date->setDate(now.date());
    for (QTimeEdit *time : {dtpTimeLR, dtpTimeDR})
        time->setTime(now.time());
}

void frmLRForm::showRecord(const QVariantHash &r)
{
    txtGravida->setText(r.value(QStringLiteral("Gravida")).toString());
    txtPara->setText(r.value(QStringLiteral("Para")).toString());
    const QVariant laborRoom = r.value(QStringLiteral("DTAdmittedLR"));
    // A labor-room moment not in use (Null, as this station saves it, or the empty date of an older
    // save) means the delivery room's.
    if (const std::optional<QDateTime> lr = storedMoment(laborRoom)) {
        dtpDateLR->setDate(lr->date());
        dtpTimeLR->setTime(lr->time());
        // A stored labor-room moment wins even when the record has a delivery-room moment too.
        Check1->setChecked(false);
    } else if (!laborRoom.isNull() || storedMoment(r.value(QStringLiteral("DTAdmittedDR")))) {
        // Reached without a labor-room moment. A value that is there but gives no moment checks
        // the box by itself; a Null one does so only if the delivery-room moment can be read. With
        // neither, the box stays as it was.
        Check1->setChecked(true);
    }
    // Read apart from the choice above, so the pickers take a stored delivery-room moment even
    // while Check1 is clear. Without one they keep the date and time they had.
    if (const std::optional<QDateTime> dr = storedMoment(r.value(QStringLiteral("DTAdmittedDR")))) {
        dtpDateDR->setDate(dr->date());
        dtpTimeDR->setTime(dr->time());
    }
    txtNotified->setText(r.value(QStringLiteral("NotifiedBy")).toString());
    txtReceived->setText(r.value(QStringLiteral("ReceivedBy")).toString());
}

QVariantList frmLRForm::procedureArguments(const QString &userId) const
{
    // The checkbox alone decides which moment counts; the unused pickers still hold a date, which
    // must not be sent. The arguments go by position: with the box checked the fifth, the labor
    // room's, is a null string and the sixth carries dtpDateDR and dtpTimeDR; unchecked, it is the
    // other way round.
    const bool toDR = Check1->isChecked();
    return {IdNum(),
            m_hospNo,
            txtGravida->text(),
            txtPara->text(),
            toDR ? QString() : stationMoment(dtpDateLR->date(), dtpTimeLR->time()),
            toDR ? stationMoment(dtpDateDR->date(), dtpTimeDR->time()) : QString(),
            txtNotified->text(),
            txtReceived->text(),
            userId};
}

QVariantList frmLRForm::reportValues()
{
    return {IdNum()};
}

} // namespace nursing_documents

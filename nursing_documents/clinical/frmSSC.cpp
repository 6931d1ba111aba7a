/*
 * Builds a three-column checklist, one column for each phase of an operation, and moves it to and
 * from one database record. The Entries table drives the columns: headings become labels, and
 * captions become check boxes whose order in Check1 is also their order in storage.
 * showOpenersValues fills in the patient and sets the date and time pickers to the server's clock;
 * showRecord then replaces only the moments the record holds. entriesAccepted demands a procedure
 * name, and procedureArguments gathers signatories, boxes and moments in a fixed order. The
 * signatory boxes txtPx[6] to txtPx[14] run by phase and, within a phase, surgeon,
 * anaesthesiologist, nurse, an order shared by the layout, the reading and the saving.
 */
#include "frmSSC.h"

#include "ItemListControls.h"
#include "ResultSet.h"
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
#include <QTimer>
#include <QVBoxLayout>

namespace nursing_documents {

namespace {

// A free function, because its result goes to the base constructor before the form's own members
// exist.
ClinicalDocument thisDocument()
{
    ClinicalDocument d;
    d.formName = QStringLiteral("frmSSC");
    d.title = QStringLiteral("Surgical Safety Checklist");
    d.table = QStringLiteral("STATION..tbORSSC");
    d.columns = {QStringLiteral("SurgeonSignIn"),  QStringLiteral("AnesthesiologistSignIn"), QStringLiteral("NurseSignIn"),
                 QStringLiteral("SurgeonTimeOut"), QStringLiteral("AnesthesiologistTimeOut"), QStringLiteral("NurseTimeOut"),
                 QStringLiteral("SurgeonSignOut"), QStringLiteral("AnesthesiologistSignOut"), QStringLiteral("NurseSignOut"),
                 QStringLiteral("Operation"),      QStringLiteral("ChkBoxes"),                QStringLiteral("SignIn"),
                 QStringLiteral("TimeOut"),        QStringLiteral("SignOut")};
    d.procedure = QStringLiteral("STATION..Nurse_SSC");
    d.saveQuestion = QStringLiteral("Do you want to save Surgical safety checklist record?");
    d.savedMessage = QStringLiteral("Surgical safety checklist successfully saved.");
    d.savedTitle = QStringLiteral("Notificatioin");
    d.reportFile = QStringLiteral("SurgicalSafety.rpt");
    d.viewerCaption = QStringLiteral("Surgical Safety Checklist");
    d.deleteQuestion = QStringLiteral("Are you sure you want to delete Surgical safety checklist record for this patient?");
    d.deletedMessage = QStringLiteral("Surgical safety checklist record successfully deleted.");
    d.deleteRemark = QStringLiteral("Deleted Surgical Safety Checklist");
    return d;
}

// One line of a phase's column: a heading or question above the boxes that follow, or a box.
struct Entry
{
    int phase;             // 0 sign in, 1 time out, 2 sign out
    // An entry sets either this or the caption; if both were set, the constructor would use the
    // heading and create no box.
    const char *heading;   // a line of text without a box
    const char *caption;   // the box's caption (the index of the box is its order)
};

// Only entries with a caption count towards the box index: "Name" is box 0, "No" under "Known
// allergy?" is box 10, the time-out starts at box 16 and the sign-out at box 24, ending at 29. A
// caption inserted in the middle shifts the boxes after it, so records already stored would tick
// the wrong lines. Headings can be added freely.
const Entry Entries[] = {
    {0, "Patient has confirmed", nullptr},
    {0, nullptr, "Name"},
    {0, nullptr, "Birthdate"},
    {0, nullptr, "Procedure"},
    {0, nullptr, "Site"},
    {0, nullptr, "Surgical Procedures/Consent"},
    {0, nullptr, "Consent for Anesthesia"},
    {0, nullptr, "Site / Side Marked"},
    {0, nullptr, "Site marking not applicable"},
    {0, nullptr, "Anesthesia safety check completed"},
    {0, nullptr, "Pulse oximeter on patient and functioning"},
    {0, "Does patient have a?", nullptr},
    {0, "Known allergy?", nullptr},
    {0, nullptr, "No"},
    {0, nullptr, "Yes"},
    {0, "Difficult Airways / Aspiration risk", nullptr},
    {0, nullptr, "No"},
    {0, nullptr, "Yes, Meds, Equipment, assistance available"},
    {0, "Risk of > 500 ml Blood loss 7 ml/kg in Children", nullptr},
    {0, nullptr, "No"},
    {0, nullptr, "Yes, and Adequate Intravenous access and fluids planned"},
    {1, "Confirm all members have introduced have introduced themselves by name or role", nullptr},
    {1, nullptr, "Surgeon, Anesthesiologist and Nurse verbally confirm\n - Patient\n - Site\n - Procedure"},
    {1, "Anticipated critical events", nullptr},
    {1, nullptr, "Surgeon reviews\n- What are the critical or unexpected steps, operative duration, anticipated blood loss?"},
    {1, nullptr, "Anesthesia team reviews\n- Are there any patient-specific concerns?"},
    {1, nullptr, "Nursing team reviews\n- Has sterility (including indicator results) have been confirmed?\n- Are there equipment issues or any concerns?"},
    {1, "- Has antibiotic prophylaxis been given within the last 60 minutes?", nullptr},
    {1, nullptr, "Yes"},
    {1, nullptr, "Not Applicable"},
    {1, "- Is essential imaging displayed?", nullptr},
    {1, nullptr, "Yes"},
    {1, nullptr, "Not Applicable"},
    {2, "Nurse verbally confirms with the team", nullptr},
    {2, nullptr, "Procedure done"},
    {2, nullptr, "That instrument, sponge, needle counts are correct (Or not applicable)"},
    {2, nullptr, "Specimen properly labeled (including patient's name)"},
    {2, nullptr, "Whether there are any equipment problems to be addressed"},
    {2, nullptr, "Surgeon, Anesthesiologist, and Nurse review the key concerns for recovery and management of this patient"},
    {2, nullptr, "OPD / Ambulatory Home Instructions Form accomplished"},
};

// Indexed by Entry::phase, so the order here must match the numbers used in Entries.
const char *const Phases[] = {"SIGN IN", "TIME OUT", "SIGN OUT"};

QLabel *wrapped(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

frmSSC::frmSSC(QWidget *parent) : ClinicalDocumentForm(thisDocument(), parent)
{
    // Places 3 and 5 hold null pointers to keep the other indexes fixed. Code that walks the whole
    // list must skip them; the loops in this form touch only indexes known to have a box.
    for (int i = 0; i <= 14; ++i)
        txtPx << (i == 3 || i == 5 ? nullptr : textBox(QStringLiteral("txtPx_%1").arg(i)));
    // Patient name, admission number and hospital number come from the opener and are not typed
    // here.
    for (int i : {0, 2, 4})
        txtPx[i]->setReadOnly(true);
    dtpDateSignIn = datePicker(this, QStringLiteral("dtpDateSignIn"));
    dtpTimeSignIn = timePicker(this, QStringLiteral("dtpTimeSignIn"));
    dtpTimeOut = timePicker(this, QStringLiteral("dtpTimeOut"));
    dtpDateSignOut = datePicker(this, QStringLiteral("dtpDateSignOut"));
    dtpTimeSignOut = timePicker(this, QStringLiteral("dtpTimeSignOut"));

    auto *header = new QGridLayout;
    header->addWidget(new QLabel(QStringLiteral("Patient's Name:"), this), 0, 0);
    header->addWidget(txtPx[0], 0, 1);
    header->addWidget(new QLabel(QStringLiteral("Hospital No.:"), this), 0, 2);
    header->addWidget(txtPx[4], 0, 3);
    header->addWidget(new QLabel(QStringLiteral("Scheduled Procedure:"), this), 1, 0);
    header->addWidget(txtPx[1], 1, 1);
    header->addWidget(new QLabel(QStringLiteral("Admission No.:"), this), 1, 2);
    header->addWidget(txtPx[2], 1, 3);
    header->setColumnStretch(1, 3);
    header->setColumnStretch(3, 1);

    QVBoxLayout *columns[3];
    auto *body = new QHBoxLayout;
    for (int p = 0; p < 3; ++p) {
        columns[p] = new QVBoxLayout;
        columns[p]->setSpacing(2);
        QLabel *heading = columnHeading(this, QString::fromLatin1(Phases[p]));
        heading->setAlignment(Qt::AlignCenter);
        columns[p]->addWidget(heading);
        // Equal stretch gives the three phases the same width whatever their captions need.
        body->addLayout(columns[p], 1);
    }
    for (const Entry &e : Entries) {
        if (e.heading) {
            columns[e.phase]->addWidget(wrapped(this, QString::fromUtf8(e.heading)));
            continue;
        }
        // Only the first line of a caption belongs to the box; the lines after it become indented
        // labels below.
        const QStringList lines = QString::fromUtf8(e.caption).split(u'\n');
        auto *box = new QCheckBox(this);
        // The name takes the size before the box is appended, so the first box is Check1_0 and
        // name and list position agree.
        box->setObjectName(QStringLiteral("Check1_%1").arg(Check1.size()));
        Check1 << box;
        auto *line = new QVBoxLayout;
        line->setSpacing(0);
        // A check box does not wrap its own text, so a long line would widen the whole column. The
        // limit counts the first line only: "Pulse oximeter on patient and functioning" has 41
        // characters and goes to a wrapping label, while "Anesthesia safety check completed" with
        // 33 stays on the box.
        if (lines.first().size() > 40) {
            // A long caption wraps beside its box.
            auto *row = new QHBoxLayout;
            row->addWidget(box, 0, Qt::AlignTop);
            row->addWidget(wrapped(this, lines.first()), 1);
            line->addLayout(row);
        } else {
            box->setText(lines.first());
            line->addWidget(box);
        }
        // Runs zero times for a caption of a single line.
        for (const QString &more : lines.mid(1)) {
            QLabel *l = wrapped(this, more);
            l->setIndent(24);
            line->addWidget(l);
        }
        columns[e.phase]->addLayout(line);
    }
    // Places three consecutive boxes of txtPx, starting at the given index, as one phase's
    // signatories.
    const auto signatories = [this](int first) {
        auto *grid = new QGridLayout;
        const char *const labels[] = {"Surgeon:", "Anesth:", "Nurse:"};
        for (int i = 0; i < 3; ++i) {
            grid->addWidget(new QLabel(QString::fromLatin1(labels[i]), this), i, 0);
            grid->addWidget(txtPx[first + i], i, 1);
        }
        return grid;
    };
    // A null date leaves out the date part, as the time-out needs.
    const auto moment = [this](QDateEdit *date, QTimeEdit *time) {
        auto *row = new QHBoxLayout;
        if (date) {
            row->addWidget(new QLabel(QStringLiteral("Date:"), this));
            row->addWidget(date);
        }
        row->addWidget(new QLabel(QStringLiteral("Time:"), this));
        row->addWidget(time);
        row->addStretch();
        return row;
    };
    for (int p = 0; p < 3; ++p) {
        // The stretch pushes the moment and the signatories to the foot of the column, so they
        // line up across the phases although the check lists differ in length.
        columns[p]->addStretch();
        columns[p]->addLayout(p == 0   ? moment(dtpDateSignIn, dtpTimeSignIn)
                              : p == 1 ? moment(nullptr, dtpTimeOut)
                                       : moment(dtpDateSignOut, dtpTimeSignOut));
        // Sign in gets boxes 6 to 8, time out 9 to 11 and sign out 12 to 14.
        columns[p]->addLayout(signatories(6 + 3 * p));
    }
    auto *fields = new QVBoxLayout;
    fields->addLayout(header);
    fields->addSpacing(8);
    fields->addLayout(body);
    layOut(fields);
    setMinimumWidth(1100);
}

void frmSSC::showEvent(QShowEvent *event)
{
    ClinicalDocumentForm::showEvent(event);
    // Comes after the base class has handled the event, so that the procedure box, the one entry a
    // save demands, has the focus whenever the form is shown.
    txtPx[1]->setFocus();
}

void frmSSC::showOpenersValues()
{
    txtPx[0]->setText(PName());
    txtPx[2]->setText(IdNum());
    txtPx[4]->setText(m_hospNo);
    // Refreshes the session's ServerDate, which the next line reads; without it the pickers would
    // start from an older time.
    core::GetServerDate();
    const QDateTime now = core::session().ServerDate;
    for (QDateEdit *date : {dtpDateSignIn, dtpDateSignOut})
        date->setDate(now.date());
    for (QTimeEdit *time : {dtpTimeSignIn, dtpTimeOut, dtpTimeSignOut})
        time->setTime(now.time());
}

void frmSSC::showRecord(const QVariantHash &r)
{
    // Name i belongs to txtPx[6 + i], so this order has to follow the signatory boxes:
    // NurseTimeOut is name 5 and fills box 11.
    const char *const names[] = {"SurgeonSignIn",  "AnesthesiologistSignIn", "NurseSignIn",
                                 "SurgeonTimeOut", "AnesthesiologistTimeOut", "NurseTimeOut",
                                 "SurgeonSignOut", "AnesthesiologistSignOut", "NurseSignOut"};
    for (int i = 0; i < 9; ++i)
        txtPx[6 + i]->setText(r.value(QString::fromLatin1(names[i])).toString());
    txtPx[1]->setText(r.value(QStringLiteral("Operation")).toString());
    const QVariant signIn = r.value(QStringLiteral("SignIn"));
    // A phase without a stored moment leaves its pickers as they are instead of setting them from
    // a null value.
    if (!signIn.isNull()) {
        const QDateTime t = db::value::dateTime(signIn);
        dtpDateSignIn->setDate(t.date());
        dtpTimeSignIn->setTime(t.time());
    }
    const QVariant timeOut = r.value(QStringLiteral("TimeOut"));
    // Only the time is taken over, as there is no date picker for this phase.
    if (!timeOut.isNull())
        dtpTimeOut->setTime(db::value::dateTime(timeOut).time());
    const QVariant signOut = r.value(QStringLiteral("SignOut"));
    if (!signOut.isNull()) {
        const QDateTime t = db::value::dateTime(signOut);
        dtpDateSignOut->setDate(t.date());
        dtpTimeSignOut->setTime(t.time());
    }
    // The format must stay the one procedureArguments packs with.
    readButtons(r.value(QStringLiteral("ChkBoxes")), buttons(Check1), ButtonItems::OneZero);
}

bool frmSSC::entriesAccepted()
{
    // A name of spaces only counts as missing. The trimming serves the test alone: the text is
    // saved as typed. Signatories and check boxes may stay empty.
    if (!txtPx[1]->text().trimmed().isEmpty())
        return true;
    notify(QStringLiteral("Please provide name of procedure."), QStringLiteral("Notification"));
    return false;
}

QVariantList frmSSC::procedureArguments(const QString &userId) const
{
    // The order is fixed by position: admission number, nine signatories, operation, check boxes,
    // the moments of sign in, time out and sign out, then the user.
    QVariantList args{IdNum()};
    for (int i = 6; i <= 14; ++i)
        args << txtPx[i]->text();
    args << txtPx[1]->text() << packButtons(buttons(Check1), ButtonItems::OneZero)
         << stationMoment(dtpDateSignIn->date(), dtpTimeSignIn->time())
         // The time-out has no date of its own: it is on the sign-in's day.
         << stationMoment(dtpDateSignIn->date(), dtpTimeOut->time())
         << stationMoment(dtpDateSignOut->date(), dtpTimeSignOut->time()) << userId;
    return args;
}

QVariantList frmSSC::reportValues()
{
    // The report gets only the admission number, so entries on the screen are not handed to it.
    return {IdNum()};
}

} // namespace nursing_documents

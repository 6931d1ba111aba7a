/*
 * Shows one discharge notice with its patient and records the clearing of that patient for
 * discharge. The opener sets IdNum first; the first show then runs Form_Load, which queries the
 * notice and hands it to fill. Save starts disabled and fill turns it on for a notice not yet
 * cleared, so cmdSave_Click works on an admission number that came from a loaded notice. A
 * successful save closes the dialog as accepted, while Ignore, renamed Close for a cleared notice,
 * closes it as rejected.
 */
#include "frmClearPatient.h"

#include "ErrorBox.h"
#include "KeyFilter.h"
#include "MessageBox.h"
#include "Session.h"
#include "notice_queries.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace discharge {

namespace {

QLineEdit *readOnlyBox(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    return box;
}

QPlainTextEdit *remarksBox(QWidget *parent, const char *name, bool readOnly)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(readOnly);
    // Without this, Tab would type a tab character into the editable remarks rather than move on
    // to the next control.
    box->setTabChangesFocus(true);
    box->setFixedHeight(54);
    return box;
}

// A frame of labelled boxes, a row each.
QGroupBox *frame(QWidget *parent, const QString &title, const QList<std::pair<QString, QWidget *>> &rows)
{
    auto *box = new QGroupBox(title, parent);
    auto *grid = new QGridLayout(box);
    for (int i = 0; i < rows.size(); ++i) {
        grid->addWidget(new QLabel(rows[i].first, box), i, 0, Qt::AlignLeft | Qt::AlignTop);
        // Adding a box to the grid moves it from the dialog to this group box, which owns it from
        // then on. The dialog's member pointers stay good because the group box is itself a child
        // of the dialog.
        grid->addWidget(rows[i].second, i, 1);
    }
    grid->setColumnStretch(1, 1);
    return box;
}

} // namespace

// buildLayout and connectSignals use the widget pointers that createControls fills, and those hold
// no value before it, so it must run first. The notice is not read here, because IdNum can be set
// only once the object exists.
frmClearPatient::frmClearPatient(QWidget *parent) : QDialog(parent)
{
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void frmClearPatient::createControls()
{
    setObjectName(QStringLiteral("frmClearPatient"));
    setWindowTitle(QStringLiteral("Clear Patient"));
    setModal(true);
    txtSname = readOnlyBox(this, "txtSname");
    txtFname = readOnlyBox(this, "txtFname");
    txtMname = readOnlyBox(this, "txtMname");
    txtHospNo = readOnlyBox(this, "txtHospNo");
    txtAdmNo = readOnlyBox(this, "txtAdmNo");
    txtAdmDate = readOnlyBox(this, "txtAdmDate");
    txtRoomNo = readOnlyBox(this, "txtRoomNo");
    txtDoctor = readOnlyBox(this, "txtDoctor");
    txtNoticeDate = readOnlyBox(this, "txtNoticeDate");
    txtOrderDate = readOnlyBox(this, "txtOrderDate");
    txtDischargeNurse = readOnlyBox(this, "txtDischargeNurse");
    txtRemarks = remarksBox(this, "txtRemarks", true);
    txtClearDate = readOnlyBox(this, "txtClearDate");
    txtClearedBy = readOnlyBox(this, "txtClearedBy");
    txtClearRemarks = remarksBox(this, "txtClearRemarks", false);
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a line edit
    // would then press one. With this off, saving takes a press of the button itself.
    cmdSave->setAutoDefault(false);
    cmdIgnore = new QPushButton(QStringLiteral("&Ignore"), this);
    cmdIgnore->setObjectName(QStringLiteral("cmdIgnore"));
    cmdIgnore->setAutoDefault(false);
}

void frmClearPatient::buildLayout()
{
    auto *heading = new QLabel(QStringLiteral("Clear Patient for Discharge"), this);
    QFont big = heading->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    heading->setFont(big);
    auto *name = new QGroupBox(QStringLiteral("Patient's Name"), this);
    auto *ng = new QGridLayout(name);
    const QList<std::pair<QString, QLineEdit *>> names{
        {QStringLiteral("Last Name "), txtSname}, {QStringLiteral("First Name  "), txtFname}, {QStringLiteral("Middle Name "), txtMname}};
    for (int i = 0; i < names.size(); ++i) {
        ng->addWidget(new QLabel(names[i].first, name), 0, i);
        ng->addWidget(names[i].second, 1, i);
    }
    auto *hospital = frame(this, QStringLiteral("Hospital Information"),
                           {{QStringLiteral("Hospital No."), txtHospNo},
                            {QStringLiteral("Admission No."), txtAdmNo},
                            {QStringLiteral("Admission Date"), txtAdmDate},
                            {QStringLiteral("Room No."), txtRoomNo},
                            {QStringLiteral("Attending Doctor"), txtDoctor}});
    auto *notice = frame(this, QStringLiteral("Notice Information"),
                         {{QStringLiteral("Notice Date/Time "), txtNoticeDate},
                          {QStringLiteral("Order Date/Time "), txtOrderDate},
                          {QStringLiteral("Discharge Nurse"), txtDischargeNurse},
                          {QStringLiteral("Remarks"), txtRemarks}});
    auto *clearing = frame(this, QStringLiteral("Clearing Information"),
                           {{QStringLiteral("Cleared Date:"), txtClearDate},
                            {QStringLiteral("Cleared by:"), txtClearedBy},
                            {QStringLiteral("Remarks"), txtClearRemarks}});
    auto *columns = new QHBoxLayout;
    columns->addWidget(hospital, 1);
    columns->addWidget(notice, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdIgnore);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(name);
    layout->addLayout(columns);
    layout->addWidget(clearing);
    layout->addLayout(buttons);
}

void frmClearPatient::connectSignals()
{
    connect(cmdSave, &QPushButton::clicked, this, &frmClearPatient::cmdSave_Click);
    connect(cmdIgnore, &QPushButton::clicked, this, &QDialog::reject);
    // Installed on the application, the filter sees keys before whichever child has the focus,
    // without being installed on each box. Qt drops it when the dialog is destroyed.
    qApp->installEventFilter(this);
}

void frmClearPatient::loadLookups()
{
    // Nothing to save until a notice has loaded: an empty admission number is no patient to clear.
    cmdSave->setEnabled(false);
}

void frmClearPatient::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A dialog can be shown more than once, for example after being hidden. Loading again would
    // overwrite remarks being typed, so the notice is read on the first show alone.
    if (m_loaded)
        return;
    m_loaded = true;
    Form_Load();
}

bool frmClearPatient::eventFilter(QObject *watched, QEvent *event)
{
    // Since events of the whole application pass here, keyPressWithin narrows them to key presses
    // inside this dialog. Returning true swallows the apostrophe, so it reaches no box; a pasted
    // one does not come this way.
    if (QKeyEvent *key = ui::keyPressWithin(*this, watched, event); key && ui::isApostrophe(*key))
        return true;
    return QDialog::eventFilter(watched, event);
}

void frmClearPatient::Form_Load()
{
    std::optional<NoticePatient> notice;
    // Two outcomes leave the form blank and Save disabled: the query failed, or it ran and found
    // no notice for the admission.
    if (ui::attempt(this, [&] { notice = dischargeNoticePatient(*core::session().connection, m_idNum); }) && notice)
        fill(*notice);
}

void frmClearPatient::fill(const NoticePatient &n)
{
    txtSname->setText(n.Lastname);
    txtFname->setText(n.FirstName);
    txtMname->setText(n.MiddleName);
    txtHospNo->setText(n.HospNum);
    txtAdmNo->setText(n.IdNum);
    txtAdmDate->setText(generalDateText(n.AdmDate));
    txtRoomNo->setText(n.RoomID);
    txtDoctor->setText(n.Doctor);
    txtNoticeDate->setText(generalDateText(n.Noticedate));
    txtOrderDate->setText(generalDateText(n.OrderedDate));
    txtDischargeNurse->setText(n.DischargeNurse);
    txtRemarks->setPlainText(n.Remarks);
    const core::Session::SignedInUser &user = core::session().CurrentUser;
    // A notice that already carries a user shows that ID. Otherwise the signed-in user is shown as
    // the one about to clear: code 17 with name NAME gives "(17) NAME".
    txtClearedBy->setText(!n.UserID.isEmpty() ? n.UserID
                                              : QStringLiteral("(") + user.EmployeeCode + QStringLiteral(") ") + user.EmployeeName);
    // The return inside this branch matters: the lines after it lock the form for a notice that is
    // already cleared.
    if (!n.isCleared()) {
        txtClearDate->setText(QStringLiteral("For clearing"));
        cmdSave->setEnabled(true);
        txtClearRemarks->setFocus();
        return;
    }
    txtClearDate->setText(generalDateText(n.ClearDate));
    txtClearRemarks->setPlainText(n.ClearRemarks);
    txtClearRemarks->setReadOnly(true);
    cmdSave->setEnabled(false);
    cmdIgnore->setText(QStringLiteral("&Close"));
    cmdIgnore->setFocus();
}

void frmClearPatient::cmdSave_Click()
{
    // The method is public and can be called without the button, so the disabled state is checked
    // here too. It stands for "no notice loaded" or "already cleared".
    if (!cmdSave->isEnabled())
        return;
    bool cleared = false;
    {
        setCursor(Qt::WaitCursor);
        cleared = ui::attempt(this, [this] {
            // The admission number comes from the box that fill set, so the patient cleared is the
            // one on display. The user goes in as the bare employee code, not the text of the
            // "Cleared by" box.
            clearPatientForDischarge(*core::session().connection, txtAdmNo->text(), core::session().CurrentUser.EmployeeCode,
                                     txtClearRemarks->toPlainText());
        });
        unsetCursor();
    }
    // After a failure the dialog stays open with the remarks intact and Save still enabled, so the
    // user can try again.
    if (!cleared)
        return;
    ui::showMessage(this, QStringLiteral("Patient has been cleared for discharge."), QStringLiteral("Surgivant"), ui::Icon::Information);
    accept();
}

} // namespace discharge

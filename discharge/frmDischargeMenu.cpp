/*
 * Moves an in-patient to another room, and holds the logic of a discharge tab that is kept hidden.
 * The opener sets the patient properties, then the first show runs Form_Load, which reads the
 * admission and the server's clock and fills both pages. For a transfer, txtNewRoom_Validate looks
 * the typed room up and stores its ID and rate, and cmdTransfer_Click confirms, identifies the
 * user, saves and tells the parent chart. The discharge path gathers its input once, checks it for
 * a refusal, asks twice and then saves. The patient-search component is shared with the rest of
 * the program and holds the admission and room last looked up.
 */
#include "frmDischargeMenu.h"

#include "ErrorBox.h"
#include "KeyFilter.h"
#include "MessageBox.h"
#include "ProcessState.h"
#include "Session.h"
#include "SharedComponents.h"
#include "TransactionUserValidation.h"
#include "clsPatientSearch.h"
#include "frmFinal.h"
#include "modGlobals.h"
#include "transfer_queries.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace discharge {

namespace {

constexpr int DischargeTab = 0;
constexpr int TransferTab = 1;
// These are zero-based positions in the caption arrays below, not the codes that are saved;
// chosenCode adds one, so both give "4".
constexpr int Died = 3;
constexpr int Autopsied = 3;
const QString Notification = QStringLiteral("Notification");
const QString ProgramTitle = QStringLiteral("Surgivant");

// The order is part of the saved data, because a caption's position decides its code. Moving or
// inserting a caption changes the codes of those after it and can put Died and Autopsied out of
// step.
const std::array<const char *, 5> resultCaptions{"Recovered", "Improved", "Unimproved", "Died", "Diagnosis Only"};
const std::array<const char *, 6> dispositionCaptions{"Discharged", "Transferred", "Absconded", "Autopsied", "DAMA/HAMA", "HPR"};

QLineEdit *readOnlyBox(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    return box;
}

// Returns the first checked option's position plus one, as text: "Recovered" at index 0 gives "1"
// and "Diagnosis Only" at index 4 gives "5". With nothing checked the result is empty, which
// dischargeRefusal then receives as it stands.
template<std::size_t N>
QString chosenCode(const std::array<QRadioButton *, N> &options)
{
    for (std::size_t i = 0; i < N; ++i)
        if (options[i]->isChecked())
            return QString::number(i + 1);
    return {};
}

// The shared component keeps ownership; callers borrow the pointer and must test it for null
// before use.
components::clsPatientSearch *patientSearch()
{
    return core::sharedComponents().PatientSearch.get();
}

} // namespace

frmDischargeMenu::frmDischargeMenu(QWidget *parent) : QDialog(parent)
{
    // createControls must come first, since the later steps use the pointers it sets. loadLookups
    // comes last because it hides a tab and measures the window, which needs the finished layout.
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void frmDischargeMenu::createControls()
{
    setObjectName(QStringLiteral("frmDischargeMenu"));
    setWindowTitle(QStringLiteral("Discharges /Room Transfer"));
    setModal(true);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    txtADMDate = readOnlyBox(this, "txtADMDate");
    txtADMTime = readOnlyBox(this, "txtADMTime");
    dtpDCR[0] = new QDateTimeEdit(this);
    dtpDCR[0]->setDisplayFormat(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    dtpDCR[0]->setCalendarPopup(true);
    dtpDCR[1] = new QTimeEdit(this);
    dtpDCR[1]->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    for (int i = 0; i < 2; ++i)
        dtpDCR[i]->setObjectName(QStringLiteral("dtpDCR_%1").arg(i));
    // The rule between "Died" and "Autopsied" chooses and clears options itself, so neither group is
    // left to Qt's own exclusiveness.
    for (std::size_t i = 0; i < optResults.size(); ++i) {
        optResults[i] = new QRadioButton(QLatin1String(resultCaptions[i]), this);
        optResults[i]->setObjectName(QStringLiteral("optResults_%1").arg(i));
        optResults[i]->setAutoExclusive(false);
    }
    for (std::size_t i = 0; i < optDisposition.size(); ++i) {
        optDisposition[i] = new QRadioButton(QLatin1String(dispositionCaptions[i]), this);
        optDisposition[i]->setObjectName(QStringLiteral("optDisposition_%1").arg(i));
        optDisposition[i]->setAutoExclusive(false);
    }
    const QStringList options{QStringLiteral("Save Discharge"), QStringLiteral("Cancel")};
    const QStringList transfer{QStringLiteral("Save New Room"), QStringLiteral("Cancel")};
    for (int i = 0; i < 2; ++i) {
        // In both button pairs index 0 saves and index 1 cancels; the click handlers rely on that
        // order.
        cmdOptions[i] = new QPushButton(options[i], this);
        cmdOptions[i]->setObjectName(QStringLiteral("cmdOptions_%1").arg(i));
        cmdOptions[i]->setAutoDefault(false);
        cmdTransfer[i] = new QPushButton(transfer[i], this);
        cmdTransfer[i]->setObjectName(QStringLiteral("cmdTransfer_%1").arg(i));
        cmdTransfer[i]->setAutoDefault(false);
    }
    txtOldRoom = readOnlyBox(this, "txtOldRoom");
    txtOldStation = readOnlyBox(this, "txtOldStation");
    txtNewRoom = new QLineEdit(this);
    txtNewRoom->setObjectName(QStringLiteral("txtNewRoom"));
    ui::KeyFilter::install(txtNewRoom, ui::KeyOption::UpperCase | ui::KeyOption::NoApostrophe);
    txtNewStation = readOnlyBox(this, "txtNewStation");
    dtpTimeTransfer = new QTimeEdit(this);
    dtpTimeTransfer->setObjectName(QStringLiteral("dtpTimeTransfer"));
    dtpTimeTransfer->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
}

QWidget *frmDischargeMenu::dischargePage()
{
    auto *page = new QWidget(SSTab1);
    // Hidden, the tab takes no room: the window is as large as the room transfer needs.
    page->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto *information = new QGroupBox(QStringLiteral("Discharge Information"), page);
    auto *ig = new QGridLayout(information);
    ig->addWidget(new QLabel(QStringLiteral("Admission Date"), information), 0, 0);
    ig->addWidget(txtADMDate, 0, 1);
    ig->addWidget(new QLabel(QStringLiteral("Admission Time"), information), 1, 0);
    ig->addWidget(txtADMTime, 1, 1);
    ig->addWidget(new QLabel(QStringLiteral("Discharge Date"), information), 2, 0);
    ig->addWidget(dtpDCR[0], 2, 1);
    ig->addWidget(new QLabel(QStringLiteral("Discharge Time"), information), 3, 0);
    ig->addWidget(dtpDCR[1], 3, 1);
    auto *result = new QGroupBox(QStringLiteral("Result"), page);
    auto *rl = new QVBoxLayout(result);
    for (QRadioButton *o : optResults)
        rl->addWidget(o);
    auto *disposition = new QGroupBox(QStringLiteral("Disposition"), page);
    auto *dl = new QVBoxLayout(disposition);
    for (QRadioButton *o : optDisposition)
        dl->addWidget(o);
    auto *frames = new QHBoxLayout;
    frames->addWidget(result);
    frames->addWidget(disposition);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOptions[0]);
    buttons->addWidget(cmdOptions[1]);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(information);
    layout->addLayout(frames);
    layout->addLayout(buttons);
    return page;
}

QWidget *frmDischargeMenu::transferPage()
{
    auto *page = new QWidget(SSTab1);
    auto *grid = new QGridLayout;
    const QList<std::pair<QString, QWidget *>> rows{{QStringLiteral("Old Room Number  "), txtOldRoom},
                                                    {QStringLiteral("Old Station            "), txtOldStation},
                                                    {QStringLiteral("New Room Number "), txtNewRoom},
                                                    {QStringLiteral("New Station           "), txtNewStation},
                                                    {QStringLiteral("Time Transferrred  "), dtpTimeTransfer}};
    for (int i = 0; i < rows.size(); ++i) {
        grid->addWidget(new QLabel(rows[i].first, page), i, 0);
        grid->addWidget(rows[i].second, i, 1);
    }
    grid->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdTransfer[0]);
    buttons->addWidget(cmdTransfer[1]);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(buttons);
    return page;
}

void frmDischargeMenu::buildLayout()
{
    // The tabs must be added in this order, as DischargeTab and TransferTab are their positions, 0
    // and 1.
    SSTab1->addTab(dischargePage(), QStringLiteral("Discharge Patient"));
    SSTab1->addTab(transferPage(), QStringLiteral("Room Transfer"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
}

void frmDischargeMenu::connectSignals()
{
    // The clicked signal comes from the user's action and not from setChecked, so the handlers can
    // set and clear options without calling themselves again.
    for (int i = 0; i < int(optResults.size()); ++i)
        connect(optResults[i], &QRadioButton::clicked, this, [this, i] { optResults_Click(i); });
    for (int i = 0; i < int(optDisposition.size()); ++i)
        connect(optDisposition[i], &QRadioButton::clicked, this, [this, i] { optDisposition_Click(i); });
    for (int i = 0; i < 2; ++i) {
        connect(cmdOptions[i], &QPushButton::clicked, this, [this, i] { cmdOptions_Click(i); });
        connect(cmdTransfer[i], &QPushButton::clicked, this, [this, i] { cmdTransfer_Click(i); });
    }
    // This fires on Enter and when the box loses the focus, so a room is usually looked up before
    // the save button's handler runs.
    connect(txtNewRoom, &QLineEdit::editingFinished, this, &frmDischargeMenu::txtNewRoom_Validate);
    // The station shown is the accepted room's; another room typed has none until it is looked up.
    connect(txtNewRoom, &QLineEdit::textEdited, this, [this](const QString &typed) {
        if (typed != m_acceptedRoom)
            txtNewStation->clear();
    });
    qApp->installEventFilter(this);
}

void frmDischargeMenu::loadLookups()
{
    SSTab1->setTabVisible(DischargeTab, false);
    SSTab1->setCurrentIndex(TransferTab);
    // The hint is taken after the discharge tab is hidden, so the height fits the transfer page.
    resize(460, sizeHint().height());
}

void frmDischargeMenu::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The data waits for the first show because the opener sets the admission and room after
    // construction. The flag keeps a later show from resetting what the user has entered.
    if (m_loaded)
        return;
    m_loaded = true;
    Form_Load();
}

bool frmDischargeMenu::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sits on the application, so the event may belong to another window;
    // keyPressWithin picks out key presses inside this dialog. An apostrophe is swallowed here
    // before the focused box gets it.
    if (QKeyEvent *key = ui::keyPressWithin(*this, watched, event); key && ui::isApostrophe(*key))
        return true;
    return QDialog::eventFilter(watched, event);
}

void frmDischargeMenu::Form_Load()
{
    // An exception skips the rest of this block, so the dates and times may stay unset. The room,
    // station and tab settings below do not depend on it.
    ui::attempt(this, [this] {
        components::clsPatientSearch *search = patientSearch();
        if (search && search->Admission().Load(m_idNum.trimmed()))
            m_admissionDate = search->Admission().AdmissionDate;
        txtADMDate->setText(QLocale::c().toString(m_admissionDate, QStringLiteral("MM/dd/yyyy")));
        txtADMTime->setText(QLocale::c().toString(m_admissionDate, QStringLiteral("hh:mm:ss AP")));
        // Read now, so that the latest discharge time and the transfer's time are this moment's.
        core::GetServerDate();
        const QDateTime now = core::session().ServerDate;
        // An admission date that is missing or ahead of the server's clock gives no usable range,
        // and the picker then keeps its own limits. Otherwise a discharge can be entered from the
        // admission up to now, both included.
        if (m_admissionDate.isValid() && m_admissionDate <= now)
            dtpDCR[0]->setDateTimeRange(m_admissionDate, now);
        dtpDCR[0]->setDateTime(now);
        dtpTimeTransfer->setTime(now.time());
    });
    txtOldRoom->setText(m_room);
    txtOldStation->setText(core::session().StationName);
    SSTab1->setCurrentIndex(TransferTab);
    SSTab1->setTabVisible(DischargeTab, false);
    SSTab1->setTabEnabled(TransferTab, true);
    txtNewRoom->setFocus();
}

QString frmDischargeMenu::resultCode() const
{
    return chosenCode(optResults);
}

QString frmDischargeMenu::dispositionCode() const
{
    return chosenCode(optDisposition);
}

// Checks the option at the index and unchecks the others. An index of -1 matches none and so
// clears the whole group, which works because the buttons are not auto-exclusive.
void frmDischargeMenu::setResult(int index)
{
    for (int i = 0; i < int(optResults.size()); ++i)
        optResults[i]->setChecked(i == index);
}

// Keeps Died in step with Autopsied. True forces Died; false removes Died if it is chosen but
// leaves another result alone. Going from Autopsied to Discharged therefore empties the result,
// while going from Transferred to Discharged keeps "Improved".
void frmDischargeMenu::setDied(bool died)
{
    if (died)
        setResult(Died);
    else if (optResults[Died]->isChecked())
        setResult(-1);
}

// The click is applied first and then corrected by the disposition. With Autopsied chosen, a click
// on Improved sets index 1 and setDied puts it back to 3. Without Autopsied, a click on Died is
// cleared at once.
void frmDischargeMenu::optResults_Click(int index)
{
    setResult(index);
    setDied(optDisposition[Autopsied]->isChecked());
}

// Clicking a checked button that is not auto-exclusive unchecks it, so the loop checks it again as
// well as clearing the others.
void frmDischargeMenu::optDisposition_Click(int index)
{
    for (int i = 0; i < int(optDisposition.size()); ++i)
        optDisposition[i]->setChecked(i == index);
    setDied(index == Autopsied);
}

void frmDischargeMenu::cmdOptions_Click(int index)
{
    if (index == 1) {
        reject();
        return;
    }
    // Both the database calls and the missing-component error in discharge report by throwing.
    // Catching here keeps the dialog open with the user's choices, and keeps the exception from
    // passing through Qt's event loop.
    try {
        discharge();
    } catch (const std::exception &e) {
        ui::showMessage(this, QStringLiteral("Error While Discharging Patient  ") + QString::fromUtf8(e.what()), ProgramTitle,
                        ui::Icon::NoIcon);
    }
}

void frmDischargeMenu::discharge()
{
    db::Connection &c = core::connection();
    // A constant snapshot of the input: the values that pass the check are the ones saved,
    // whatever happens in the windows shown in between.
    const DischargeAttempt attempt{m_idNum, m_admissionDate, dtpDCR[0]->dateTime(), core::session().ServerDate, resultCode(),
                                   dispositionCode()};
    // A filled result is the text of the reason not to discharge; an empty optional means go on.
    // It is tested before the user is asked anything.
    if (const std::optional<QString> refusal = dischargeRefusal(c, attempt)) {
        ui::showMessage(this, *refusal, Notification, ui::Icon::Warning);
        return;
    }
    if (!core::askTransactionUser(this, QStringLiteral("Do you really want to discharge the patient?"), QStringLiteral("Confirmation"),
                                  ui::Icon::Information))
        return;
    QString when = QLocale::c().toString(attempt.DischargeDate, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    if (ui::showMessage(this, QStringLiteral("The Patient is about to be discharged. Do you want to proceed?"), QStringLiteral("WARNING"),
                        ui::Icon::Critical, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    components::clsPatientSearch *search = patientSearch();
    if (!search)
        throw std::runtime_error("The patient-search component is not available.");
    QString result = attempt.ResultCode, disposition = attempt.DispositionCode, doctor = m_attendingDoctorCode;
    if (dischargePatient(c, search->Admission(), m_idNum, when, result, disposition, core::session().CurrentUser.EmployeeCode,
                         m_room, doctor))
        ui::showMessage(this, QStringLiteral("Patient Successfully Discharged ."), ProgramTitle, ui::Icon::NoIcon);
    accept();
}

// Looks up the typed room and, when it is known, takes over its ID, rate and station together. On
// a refusal the stored room and rate stay as they were, so callers must go by the returned value
// and not by m_acceptedRoom alone.
bool frmDischargeMenu::txtNewRoom_Validate()
{
    components::clsPatientSearch *search = patientSearch();
    const QString typed = txtNewRoom->text().trimmed();
    bool known = false;
    // An empty box skips the lookup. The null test comes before ValidateRoom, so known can be true
    // only with a component present, and the use of search further down relies on that.
    if (!typed.isEmpty() && !ui::attempt(this, [&] { known = search && search->ValidateRoom(typed); }))
        known = false;
    if (!known) {
        // A refused room pulls the focus back to the box. An empty one does not, so the user can
        // leave it and reach Cancel.
        if (!typed.isEmpty())
            txtNewRoom->setFocus();
        return false;
    }
    const components::RoomInfo &room = search->Room();
    m_acceptedRoom = room.RoomID;
    m_transferRoomRate = room.RoomRate;
    // The box takes the ID as the component holds it, making it equal to m_acceptedRoom, and
    // cmdTransfer_Click then skips a second lookup. setText does not emit textEdited, so the
    // station is not cleared by it.
    txtNewRoom->setText(room.RoomID);
    txtNewStation->setText(room.Station.Description);
    return true;
}

void frmDischargeMenu::cmdTransfer_Click(int index)
{
    if (index == 1) {
        reject();
        return;
    }
    if (txtNewRoom->text().trimmed().isEmpty()) {
        ui::showMessage(this, QStringLiteral("Can't save a blank new room."), Notification, ui::Icon::Information);
        return;
    }
    // A room typed but not yet looked up, or refused, goes no further than the box.
    if (txtNewRoom->text() != m_acceptedRoom && !txtNewRoom_Validate())
        return;
    const QString room = m_acceptedRoom;
    // A refusal here closes the whole window as rejected, unlike an empty user ID below, which
    // leaves it open for another try.
    if (ui::showMessage(this, QStringLiteral("Are you sure you want to Transfer this patient  to Room ") + room + u'?',
                        QStringLiteral("Confirmation"), ui::Icon::Question, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes) {
        reject();
        return;
    }
    const QString userId = core::validateTransactionUser(this);
    if (userId.isEmpty())
        return;
    const bool moved = ui::attempt(this, [&] {
        // The server's clock is read again so that the transfer carries the date at the moment of
        // saving; the time of day comes from the picker. Two identities go along: the user just
        // validated and the employee signed in to the session.
        core::GetServerDate();
        transferRoom(core::connection(),
                     {m_idNum, room, QDateTime(core::session().ServerDate.date(), dtpTimeTransfer->time()), userId, m_transferRoomRate,
                      core::session().CurrentUser.EmployeeCode});
    });
    if (!moved)
        return;
    ui::showMessage(this, QStringLiteral("Patient Successfully Transfered to ") + room + u'.', Notification, ui::Icon::Information);
    accept();
    // The chart is told after the save has succeeded and this window has closed. With no parent,
    // or one of another class, the cast gives null and nobody is told.
    if (auto *chart = qobject_cast<chart::frmFinal *>(parentWidget()))
        chart->RoomTransferred(room);
}

} // namespace discharge

/*
 * Builds and runs a dialog with which a ward asks for a hemodialysis session for one patient.
 * openFor stores the patient's numbers and type, and the first show then reads the patient and the
 * access types from the database, so openFor has to come before it. Doctors and dialyzers are
 * picked into pairs of boxes, one for the text and one for the code. Saving checks the fields, has
 * the user validated and passes a positional list of strings to sendNotification. The station's
 * list unfolds below the form, and a double click there revokes a request.
 */
#include "frmNotificationforHemodialysis.h"

#include "AccountClosed.h"
#include "Connection.h"
#include "DbError.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "ProcessState.h"
#include "Session.h"
#include "SharedComponents.h"
#include "StationLog.h"
#include "Transaction.h"
#include "TransactionUserValidation.h"
#include "clsCodeSearch.h"
#include "clsPatientSearch.h"
#include "hemodialysis_queries.h"
#include "modGlobals.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <stdexcept>

namespace ward_requests {

namespace {

// Sizes are written in twips at 15 to the pixel. The division drops any remainder: px(1800) is 120
// and px(13000) is 866.
constexpr int px(int twips)
{
    return twips / 15;
}

// The first letters of the two class captions are data as well: notificationValues sends the
// leftmost character of the classification label, so a caption must go on starting with P or S.
const QString Notification = QStringLiteral("Notification");
const QString PayPatient = QStringLiteral("P-ay Patient");
const QString ServicePatient = QStringLiteral("S-ervice Patient");
// Column of the request list whose text is handed to revokeNotification as the key. It has to
// follow the column order of the result that Load_HemoRequests puts into the grid.
constexpr int KeyColumn = 2;

// Spaces and case are ignored, so " p " gives the pay caption. Any other code, a blank one
// included, gives the service caption.
QString classOf(const QString &code)
{
    return code.trimmed().compare(u"P", Qt::CaseInsensitive) == 0 ? PayPatient : ServicePatient;
}

QComboBox *combo(QWidget *parent, const char *name, const QStringList &items)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->addItems(items);
    // Filling an empty combo box selects its first item. Taking the selection away leaves
    // currentText empty, so save can tell that nothing was picked instead of sending a default.
    box->setCurrentIndex(-1);
    return box;
}

QLineEdit *edit(QWidget *parent, const QString &name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    return box;
}

// Gives the position of the checked button, or -1 when none is checked. save treats a negative
// answer as a missing entry, and notificationValues sends the position itself as the code of the
// choice.
template<std::size_t N>
int chosen(const std::array<QRadioButton *, N> &group)
{
    for (std::size_t i = 0; i < N; ++i)
        if (group[i]->isChecked())
            return int(i);
    return -1;
}

// Qt reports the main Enter key as Key_Return and the one on the keypad as Key_Enter, so both are
// tested.
bool isEnter(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

// The controls must exist before they are laid out and connected, since both later steps use the
// member pointers. The database is left alone here: the patient is not known until openFor has
// run, and loading waits for showEvent.
frmNotificationforHemodialysis::frmNotificationforHemodialysis(QWidget *parent) : QDialog(parent)
{
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

// Defined here and not in the header because m_ownSearch holds a type that the header only forward
// declares, and deleting it needs the full definition.
frmNotificationforHemodialysis::~frmNotificationforHemodialysis() = default;

// Call this before the first show. Form_Load runs once and reads these members then, so a later
// call changes what save sends but not the patient on display.
void frmNotificationforHemodialysis::openFor(const WardRequestContext &context)
{
    m_idNum = context.idNum();
    m_hospNum = context.hospNum();
    m_patientType = context.PatientType;
}

// Creates the widgets as children of the dialog or of one of its frames, so Qt deletes them with
// their parent and the raw member pointers need no cleanup.
void frmNotificationforHemodialysis::createControls()
{
    setObjectName(QStringLiteral("frmNotificationforHemodialysis"));
    setWindowTitle(QStringLiteral("Notification for Hemodialysis"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    fraHemodialysis = new QGroupBox(this);
    fraHemodialysis->setObjectName(QStringLiteral("fraHemodialysis"));
    const char *captions[] = {"Lastname", "Firstname", "Middlename", "BirthDate", "Age",
                              "Sex",      "Ward No.",  "Room No.",   "Classification"};
    // The index ties caption and value together and is used by number elsewhere: showPatient fills
    // 0 to 3 and 5, Load_HemoPatient fills 4 and 6 to 8, and notificationValues sends 6, 7 and 8.
    // A new caption in the middle would shift them all.
    for (int i = 0; i < int(lblData.size()); ++i) {
        lblInfo[i] = new QLabel(QString::fromLatin1(captions[i]), fraHemodialysis);
        lblInfo[i]->setObjectName(QStringLiteral("lblInfo%1").arg(i));
        lblData[i] = new QLabel(fraHemodialysis);
        lblData[i]->setObjectName(QStringLiteral("lblData%1").arg(i));
        lblData[i]->setFrameShape(QFrame::Panel);
        lblData[i]->setFrameShadow(QFrame::Sunken);
        lblData[i]->setMinimumWidth(px(1800));
    }

    dtpHemoDate = new QDateEdit(this);
    dtpHemoDate->setObjectName(QStringLiteral("dtpHemo0"));
    dtpHemoDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtpHemoDate->setCalendarPopup(true);
    dtpHemoTime = new QTimeEdit(this);
    dtpHemoTime->setObjectName(QStringLiteral("dtpHemo1"));
    dtpHemoTime->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));

    cboDuration = combo(this, "cboDuration", {"2", "3", "4", "5", "6"});
    cboAccessType = combo(this, "cboAccessType", {});
    cboDialyzate = combo(this, "cboDialyzate", {"Bicarb", "Bicarb with incorporation", "Low Calcium"});
    cboHeparin = combo(this, "cboHeparin", {"LMWH/dose", "Regular/dose", "NSS flushing/dose"});
    cboBFR = combo(this, "cboBFR", {"200", "300", "400"});
    cboDFR = combo(this, "cboDFR", {"0", "100", "300", "500", "700"});

    // Each pair is the text in box 0 and the code in box 1. notificationValues sends box 1, so
    // whatever fills a pair has to set both boxes together.
    const auto pair = [this](std::array<QLineEdit *, 2> &boxes, const char *name) {
        for (int i = 0; i < 2; ++i)
            boxes[i] = edit(this, QStringLiteral("%1%2").arg(QLatin1String(name)).arg(i));
        // The code comes with a pick only, so that what is sent is a code the catalogue holds.
        boxes[1]->setReadOnly(true);
        boxes[1]->setMaximumWidth(px(1200));
    };
    pair(txtDialyzer, "txtDialyzer");
    pair(txtConsultant, "txtConsultant");
    pair(txtResident, "txtResident");
    // The context menu offers Paste, which would not pass through the key filter that keeps typed
    // text out of this box.
    txtDialyzer[0]->setContextMenuPolicy(Qt::NoContextMenu);
    const auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // Push buttons in a QDialog are auto-default, so Enter in a line edit could press one of
        // them. Switching that off leaves Enter to the searches in eventFilter.
        b->setAutoDefault(false);
        return b;
    };
    cmdDialyzer = button("cmdDialyzer", QStringLiteral("..."));
    // Clicking it must not take the focus from the open pick panel, which closes when it loses it.
    cmdDialyzer->setFocusPolicy(Qt::NoFocus);
    cmdConsultant = button("cmdConsultant", QStringLiteral("..."));
    cmdResident = button("cmdResident", QStringLiteral("..."));

    txtDiagnosis = edit(this, QStringLiteral("txtDiagnosis"));
    txtPS = edit(this, QStringLiteral("txtPS"));
    txtOthers = new QPlainTextEdit(this);
    txtOthers->setObjectName(QStringLiteral("txtOthers"));
    // Tab moves on to the next field instead of putting a tab character into the text that is
    // sent.
    txtOthers->setTabChangesFocus(true);
    txtOthers->setFixedHeight(px(900));

    // Each set gets an exclusive group of its own, so a choice in one set does not clear another
    // while all the buttons still share the dialog as parent. The captions must be in code order,
    // because the position is what gets sent.
    const auto options = [this](auto &group, const QStringList &captions, const char *name) {
        auto *exclusive = new QButtonGroup(this);
        for (int i = 0; i < int(group.size()); ++i) {
            group[i] = new QRadioButton(captions.at(i), this);
            group[i]->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(name)).arg(i));
            exclusive->addButton(group[i], i);
        }
    };
    options(optTransaction, {QStringLiteral("Cash"), QStringLiteral("Charge")}, "optTransaction");
    options(optTreatment, {QStringLiteral("HD"), QStringLiteral("HDF"), QStringLiteral("SLED"), QStringLiteral("CRRT")},
            "optTreatment");
    options(optLevel, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, "optLevel");

    cmdOption[0] = button("cmdOption0", QStringLiteral("&Save && Send Notification to Hemo"));
    cmdOption[1] = button("cmdOption1", QStringLiteral("&Exit"));
    cmdList = button("cmdList", QStringLiteral("&List of Requests Entered"));

    // The pick panel floats over the form below the dialyzer box, outside the layout.
    Picture6 = new QFrame(this);
    Picture6->setObjectName(QStringLiteral("Picture6"));
    Picture6->setFrameShape(QFrame::Box);
    Picture6->setAutoFillBackground(true);
    mshflexDialyzer = new controls::FlexGrid(Picture6);
    mshflexDialyzer->setObjectName(QStringLiteral("mshflexDialyzer"));
    auto *panel = new QVBoxLayout(Picture6);
    panel->setContentsMargins(2, 2, 2, 2);
    panel->addWidget(mshflexDialyzer);
    Picture6->resize(px(3600), px(2400));
    Picture6->hide();

    fraList = new QGroupBox(QStringLiteral("List of Notification for Hemodialysis"), this);
    fraList->setObjectName(QStringLiteral("fraList"));
    mshflexLsitHemodialysis = new controls::FlexGrid(fraList);
    mshflexLsitHemodialysis->setObjectName(QStringLiteral("mshflexLsitHemodialysis"));
    mshflexLsitHemodialysis->setFixedHeight(px(2100));
    mshflexLsitHemodialysis->setMinimumWidth(px(13000));
    // Stays disabled until Load_HemoRequests has put rows in. The double-click handler tests this
    // state, so an empty grid cannot start a revocation.
    mshflexLsitHemodialysis->setEnabled(false);
    fraList->hide();
}

void frmNotificationforHemodialysis::buildLayout()
{
    auto *header = new QGridLayout(fraHemodialysis);
    // Fills three rows downward, then moves on by two columns, one for the caption and one for the
    // value. Index 5 goes to row 2 with its caption in column 2 and its value in column 3; index 7
    // goes to row 1, columns 4 and 5.
    for (int i = 0; i < int(lblData.size()); ++i) {
        header->addWidget(lblInfo[i], i % 3, (i / 3) * 2);
        header->addWidget(lblData[i], i % 3, (i / 3) * 2 + 1);
    }

    // Two columns of fields, so that the expanded window with its list still fits the screen.
    auto *left = new QGridLayout;
    auto *right = new QGridLayout;
    // Appends one captioned row below the rows already in the grid, so the order of the calls is
    // the order on screen. The code box and search button are left out when null.
    const auto line = [this](QGridLayout *grid, const char *caption, QWidget *field, QWidget *code = nullptr,
                             QWidget *search = nullptr) {
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(QString::fromLatin1(caption), this), row, 0);
        auto *fields = new QHBoxLayout;
        fields->addWidget(field, 1);
        if (code)
            fields->addWidget(code);
        if (search)
            fields->addWidget(search);
        grid->addLayout(fields, row, 1);
    };
    const auto group = [this](const char *caption, auto &buttons) {
        auto *box = new QGroupBox(QString::fromLatin1(caption), this);
        auto *layout = new QHBoxLayout(box);
        for (QRadioButton *b : buttons)
            layout->addWidget(b);
        return box;
    };
    line(left, "Hemodialysis Date", dtpHemoDate);
    line(left, "Hemodialysis Time", dtpHemoTime);
    line(left, "Duration", cboDuration);
    line(left, "Type of Access", cboAccessType);
    line(left, "Dialyzer", txtDialyzer[0], txtDialyzer[1], cmdDialyzer);
    line(left, "Consultant", txtConsultant[0], txtConsultant[1], cmdConsultant);
    line(left, "Nephro- fellow", txtResident[0], txtResident[1], cmdResident);
    line(right, "Diagnosis", txtDiagnosis);
    line(right, "Dialyzate", cboDialyzate);
    line(right, "Heparin", cboHeparin);
    line(right, "Protamine Sulfate", txtPS);
    line(right, "Blood Flow Rate/BFR", cboBFR);
    line(right, "Dialysis Flow Rate/DFR", cboDFR);
    auto *entry = new QHBoxLayout;
    entry->addLayout(left, 1);
    entry->addSpacing(12);
    entry->addLayout(right, 1);
    auto *others = new QLabel(QStringLiteral("Others: Please include precaution to observe during HD, Medication, oxygen "
                                             "treatment, patient on ventilator, blood transfusion, other equipment "
                                             "needed, etc."),
                              this);
    others->setWordWrap(true);

    auto *choices = new QHBoxLayout;
    choices->addWidget(group("Transaction Type", optTransaction));
    choices->addWidget(group("Type of Treatment", optTreatment));
    choices->addWidget(group("Priority Level", optLevel));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdList);
    buttons->addStretch();
    buttons->addWidget(cmdOption[0]);
    buttons->addWidget(cmdOption[1]);

    auto *list = new QVBoxLayout(fraList);
    list->addWidget(mshflexLsitHemodialysis);

    auto *outer = new QVBoxLayout(this);
    // The window keeps to the size its layout asks for, so showing or hiding fraList makes it grow
    // or shrink without a resize call.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    outer->addWidget(fraHemodialysis);
    outer->addLayout(entry);
    outer->addWidget(others);
    outer->addWidget(txtOthers);
    outer->addLayout(choices);
    outer->addLayout(buttons);
    outer->addWidget(fraList);
}

// Doctor lookups share one handler and differ in the pair they pass, so the result goes back into
// the boxes beside the button that was pressed.
void frmNotificationforHemodialysis::connectSignals()
{
    connect(cmdOption[0], &QPushButton::clicked, this, [this] { cmdOption_Click(0); });
    connect(cmdOption[1], &QPushButton::clicked, this, [this] { cmdOption_Click(1); });
    connect(cmdList, &QPushButton::clicked, this, &frmNotificationforHemodialysis::cmdList_Click);
    connect(cmdDialyzer, &QPushButton::clicked, this, &frmNotificationforHemodialysis::cmdDialyzer_Click);
    connect(cmdConsultant, &QPushButton::clicked, this, [this] { lookUpDoctor(txtConsultant); });
    connect(cmdResident, &QPushButton::clicked, this, [this] { lookUpDoctor(txtResident); });
    connect(mshflexDialyzer, &QAbstractItemView::clicked, this, &frmNotificationforHemodialysis::mshflexDialyzer_Click);
    connect(mshflexLsitHemodialysis, &QAbstractItemView::doubleClicked, this,
            &frmNotificationforHemodialysis::mshflexLsitHemodialysis_DblClick);
    // eventFilter sees events of these widgets alone, and a field that needs special keys must be
    // added here as well as there. The dialyzer code box is on the list for its double click.
    for (QObject *watched : std::initializer_list<QObject *>{txtDialyzer[0], txtDialyzer[1], txtConsultant[0],
                                                            txtResident[0], mshflexDialyzer})
        watched->installEventFilter(this);
}

void frmNotificationforHemodialysis::loadLookups()
{
}

// A dialog can be hidden and shown again. The flag is set before Form_Load runs, so loading
// happens once and a later show keeps what the user has entered.
void frmNotificationforHemodialysis::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
    }
}

// Returning true swallows the event and false lets the widget handle it. Mouse and focus events
// are dealt with first, because everything after the KeyPress test casts the event to QKeyEvent.
bool frmNotificationforHemodialysis::eventFilter(QObject *watched, QEvent *event)
{
    // Selects the whole text, not just the word under the mouse, so that one Backspace empties the
    // box.
    if (event->type() == QEvent::MouseButtonDblClick && (watched == txtDialyzer[0] || watched == txtDialyzer[1])) {
        static_cast<QLineEdit *>(watched)->selectAll();
        return true;
    }
    if (event->type() == QEvent::FocusOut && watched == mshflexDialyzer) {
        // By the time of this event the application already names the new focus widget. Focus that
        // stays inside the panel keeps it open; focus anywhere else, or no focus widget at all,
        // closes it. The event still goes on to the grid, which has its own work to do on losing
        // focus.
        if (!Picture6->isAncestorOf(QApplication::focusWidget()))
            hideDialyzers();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (watched == txtDialyzer[0]) {
        // Enter searches with whatever is left in the box, so a shortened description widens the
        // list to the dialyzers that begin with the remaining text.
        if (isEnter(key)) {
            Search_Dialyzers();
            return true;
        }
        // The description comes from a pick and can only be shortened: typed characters, pastes included,
        // are dropped; Backspace and the cursor keys pass.
        return key->key() != Qt::Key_Backspace && !key->text().isEmpty();
    }
    if (isEnter(key) && watched == txtConsultant[0]) {
        lookUpDoctor(txtConsultant);
        return true;
    }
    if (isEnter(key) && watched == txtResident[0]) {
        lookUpDoctor(txtResident);
        return true;
    }
    if (isEnter(key) && watched == mshflexDialyzer) {
        mshflexDialyzer_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmNotificationforHemodialysis::closeLater()
{
    // Closing inside the showing would leave the modal loop waiting for a window that is gone.
    QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

components::clsPatientSearch &frmNotificationforHemodialysis::patientSearch()
{
    return core::stationPatientSearch(m_ownSearch);
}

// Runs once, from the first show. If the first block fails, the dialog is closed and the access
// types are not tried. They are loaded outside that block because Get_AccessType reports its own
// failure and closes the dialog itself.
void frmNotificationforHemodialysis::Form_Load()
{
    const bool loaded = ui::attempt(this, [this] {
        // The server's clock is used instead of the workstation's, and it must be fetched before
        // ServerDate is read.
        core::GetServerDate();
        const QDateTime server = core::session().ServerDate;
        // Date and time come from the same moment, so an hour past 23:00 is tomorrow's date.
        const QDateTime start = server.addSecs(3600);
        // Set before the date itself, so the calendar offers no day before the server's today. The
        // limit applies to the date alone; the time editor has none.
        dtpHemoDate->setMinimumDate(server.date());
        dtpHemoDate->setDate(start.date());
        dtpHemoTime->setTime(start.time());
        Load_HemoPatient(m_idNum);
        move(px(1485), px(1305));
    });
    if (!loaded) {
        closeLater();
        return;
    }
    Get_AccessType();
}

// Writes the fields that the patient master and the admission have in common. Age, ward, room and
// class come from other places and are set by Load_HemoPatient. An invalid birth date shows as
// blank.
void frmNotificationforHemodialysis::showPatient(const QString &last, const QString &first, const QString &middle,
                                                 const QDate &birthDate, const QString &sex)
{
    lblData[0]->setText(last.trimmed());
    lblData[1]->setText(first.trimmed());
    lblData[2]->setText(middle.trimmed());
    lblData[3]->setText(birthDate.isValid() ? birthDate.toString(QStringLiteral("MM/dd/yyyy")) : QString());
    lblData[5]->setText(sex.trimmed() == u"M" ? QStringLiteral("MALE") : QStringLiteral("FEMALE"));
}

// Fills the heading in two passes: first from the patient master by hospital number, then by
// patient type from the admission or the out-patient visit. What a lookup does not find keeps its
// earlier text. Each return inside the block leaves the lambda, which here also ends the method's
// work.
void frmNotificationforHemodialysis::Load_HemoPatient(const QString &idNum)
{
    ui::attempt(this, [&] {
        db::Connection &c = core::connection();
        components::clsPatientSearch &search = patientSearch();
        if (search.ValidatePatient(m_hospNum.trimmed())) {
            const components::clsPatient &p = search.PatientMaster();
            showPatient(p.Lastname, p.FirstName, p.MiddleName, p.BirthDate, p.Sex);
        }
        if (m_patientType == 0) {
            search.Admission().Refresh();
            // The searches are given local copies of the numbers, here and for the out-patient
            // visit below, so the members stay as openFor set them and can be sent unchanged.
            QString admission = m_idNum.trimmed();
            if (search.ValidateAdmission(admission)) {
                const components::clsAdmission &a = search.Admission();
                // Overwrites what the patient master gave, so the admission's own patient record
                // wins when both are found.
                showPatient(a.Patient.Lastname, a.Patient.FirstName, a.Patient.MiddleName, a.Patient.BirthDate, a.Patient.Sex);
                lblData[6]->setText(a.Room.Station.Code);
                lblData[7]->setText(a.Room.RoomID);
                txtDiagnosis->setText(a.History.AdmittingDiagnosis);
                lblData[4]->setText(a.Age);
            }
            if (const std::optional<QString> patientClass = inPatientClass(c, idNum))
                lblData[8]->setText(classOf(*patientClass));
            return;
        }
        QString visit = m_idNum;
        QString hospNum = m_hospNum;
        if (!search.PatientClass().clsOutPatient().OpenOutPatient(visit, hospNum)) {
            ui::showMessage(this, QStringLiteral("No record found."), Notification, ui::Icon::Information);
            return;
        }
        // An out-patient has no station or room here, so fixed texts stand in. They are more than
        // display: notificationValues sends both labels as the ward and room.
        lblData[6]->setText(QStringLiteral("OR"));
        lblData[7]->setText(QStringLiteral("ER/OPD"));
        txtDiagnosis->clear();
        lblData[4]->setText(search.PatientClass().clsOutPatient().Patient.Age);
        if (m_patientType == 2) {
            if (const std::optional<QString> erClass = erPatientClass(c, m_idNum))
                lblData[8]->setText(classOf(*erClass));
            return;
        }
        // Here the type is matched by its first letter, so "pay" and "P" both give the pay
        // caption. A letter other than P or S leaves the label blank, and the class is then sent
        // as an empty string, unlike classOf, which falls back to the service caption.
        if (const std::optional<QString> type = outPatientType(c, m_idNum)) {
            const QString letter = type->trimmed().left(1).toUpper();
            if (letter == u"P")
                lblData[8]->setText(PayPatient);
            else if (letter == u"S")
                lblData[8]->setText(ServicePatient);
        }
    });
}

void frmNotificationforHemodialysis::Get_AccessType()
{
    // The items go in at once: nothing else of the program runs in the middle of the fill.
    const bool filled = ui::attempt(this, [this] {
        cboAccessType->clear();
        cboAccessType->addItems(activeAccessTypes(core::connection()));
        // Adding items to the emptied box selects the first one, so the selection is cleared again
        // to make the user choose.
        cboAccessType->setCurrentIndex(-1);
    });
    if (!filled)
        closeLater();
}

// Works as a toggle because the button never takes the focus. If it did, the panel would already
// be hidden when the click arrived, and the click would open it again.
void frmNotificationforHemodialysis::cmdDialyzer_Click()
{
    if (Picture6->isVisible())
        hideDialyzers();
    else
        Search_Dialyzers();
}

// Reached from a pick, the toggle, an empty search and the loss of focus. Hiding the panel can
// itself move the focus and lead back here, which does no harm because hiding a hidden frame does
// nothing.
void frmNotificationforHemodialysis::hideDialyzers()
{
    Picture6->hide();
}

// Fills the pick panel with the dialyzers whose description begins with the text in the box and
// opens it under that box. Column 1 holds the code and column 2 the description, which is how
// mshflexDialyzer_Click reads them back.
void frmNotificationforHemodialysis::Search_Dialyzers()
{
    controls::FlexGrid &grid = *mshflexDialyzer;
    grid.setUpdatesEnabled(false);
    ui::attempt(this, [&] {
        grid.Clear();
        grid.setRows(2);
        grid.setCols(3);
        grid.setFormatString(QStringLiteral(" |<Code  |<Description"));
        grid.setColWidth(0, 1);
        grid.setColWidth(1, 600);
        grid.setColWidth(2, 2500);
        db::ResultSet rows = dialyzersStartingWith(core::connection(), txtDialyzer[0]->text());
        if (rows.rowCount() == 0) {
            // The panel may still be open from an earlier search, and its grid has just been
            // cleared.
            hideDialyzers();
            ui::showMessage(this, QStringLiteral("Please check build file of dialyzers."), Notification, ui::Icon::Information);
            return;
        }
        grid.fill(rows, 1, controls::FlexGrid::Headings::Keep);
        // Row 0 holds the headings. Starting on row 1 lets Enter take the first dialyzer at once.
        grid.setRow(1);
        // The panel is a child of the dialog, so the corner below the box has to be translated
        // into the dialog's coordinates.
        const QPoint below = txtDialyzer[0]->mapTo(this, QPoint(0, txtDialyzer[0]->height()));
        Picture6->move(below);
        Picture6->show();
        Picture6->raise();
        // The panel closes when the grid loses the focus, so the grid must be given it first; this
        // also lets the arrow keys and Enter work in it.
        grid.setFocus();
    });
    // Placed after the block, so the early return for an empty result also gets here and the grid
    // is not left frozen.
    grid.setUpdatesEnabled(true);
}

// Serves both the mouse click and Enter in the grid. Text and code are set from the same row, so
// they always belong together. On the heading row nothing is taken, but the panel still closes.
void frmNotificationforHemodialysis::mshflexDialyzer_Click()
{
    const int row = mshflexDialyzer->Row();
    if (row > 0) {
        txtDialyzer[0]->setText(mshflexDialyzer->TextMatrix(row, 2));
        txtDialyzer[1]->setText(mshflexDialyzer->TextMatrix(row, 1));
    }
    hideDialyzers();
}

// Searches with the text in box 0. On a pick it writes the code to box 1 and the name to box 0 as
// "Lastname, Firstname"; without one both boxes stay as they were.
void frmNotificationforHemodialysis::lookUpDoctor(std::array<QLineEdit *, 2> &boxes)
{
    ui::attempt(this, [&] {
        components::clsCodeSearch *search = core::sharedComponents().CodeSearch.get();
        // Thrown inside the attempt, so the user gets the error box and the dialog stays open.
        if (!search)
            throw std::runtime_error("The code-search component has not been created.");
        if (!search->SearchListing(boxes[0]->text(), components::Doctors))
            return;
        const components::DoctorItem &doctor = search->DoctorRecord();
        boxes[1]->setText(doctor.ResultCode);
        boxes[0]->setText(doctor.Lastname.trimmed() + QStringLiteral(", ") + doctor.FirstName.trimmed());
    });
}

// The unfolded window is taller, so it moves to the top of the screen and goes back to 87 pixels
// down (1305 / 15) when folded. The horizontal position is kept. The list is read again on each
// press, whether opening or closing.
void frmNotificationforHemodialysis::cmdList_Click()
{
    m_expanded = !m_expanded;
    fraList->setVisible(m_expanded);
    move(x(), m_expanded ? 0 : px(1305));
    Load_HemoRequests();
}

void frmNotificationforHemodialysis::Load_HemoRequests()
{
    controls::FlexGrid &grid = *mshflexLsitHemodialysis;
    ui::attempt(this, [&] {
        grid.Clear();
        grid.setRows(2);
        grid.setCols(11);
        // One width for each of the 11 columns; the loop below indexes this array, so the two
        // counts must change together. Column 0 gets no width.
        const int widths[] = {0, 1000, 1000, 2500, 2000, 2000, 1000, 1000, 1500, 1500, 1000};
        for (int col = 0; col < 11; ++col)
            grid.setColWidth(col, widths[col]);
        db::ResultSet rows = stationNotifications(core::connection(), core::session().StationCode);
        grid.fill(rows, 1);
        // With no data the grid is set to a blank row under the headings and disabled, which keeps
        // mshflexLsitHemodialysis_DblClick from acting on that row.
        if (grid.Rows() <= 1) {
            grid.setRows(2);
            grid.setEnabled(false);
        } else {
            grid.setEnabled(true);
        }
    });
}

bool frmNotificationforHemodialysis::Check_PendingHemoNotification(const QString &idNum)
{
    std::optional<QDateTime> sent;
    if (!ui::attempt(this, [&] { sent = pendingNotificationSent(core::connection(), idNum); }) || !sent)
        return false;
    ui::showMessage(this,
                    QStringLiteral("A notification was previously sent to HEMODIALYSIS at ")
                        + QLocale::c().toString(*sent, QStringLiteral("MM/dd/yyyy hh:mm:ss AP")).trimmed()
                        + QStringLiteral("  and it is Pending."),
                    QStringLiteral("Confirmation"), ui::Icon::Question, QMessageBox::Ok);
    return true;
}

void frmNotificationforHemodialysis::cmdOption_Click(int index)
{
    if (index == 1) {
        reject();
        return;
    }
    if (index == 0)
        save();
}

// Works in order: refuse while a request is pending, collect the missing entries, validate the
// user, then send. Until the send succeeds each exit leaves the dialog open with its entries, so
// the user can correct them or try again.
void frmNotificationforHemodialysis::save()
{
    QString message = chosen(optTransaction) < 0 ? QStringLiteral("Please enter Transaction Type.") : QString();
    if (Check_PendingHemoNotification(m_idNum))
        return;
    // Collects all missing entries for a single message box. With no transaction type and no
    // duration, the text becomes "Please enter Transaction Type." with "Please enter Duration." on
    // the next line. Consultant, fellow and the remarks are not checked and may be sent empty.
    const auto check = [&message](bool failed, const char *text) {
        if (failed)
            message += QStringLiteral("\r\n") + QString::fromLatin1(text);
    };
    check(core::IsBlank(cboDuration->currentText()), "Please enter Duration.");
    check(core::IsBlank(cboAccessType->currentText()), "Please enter Type of Access.");
    check(core::IsBlank(txtDiagnosis->text()), "Please enter Diagnosis.");
    check(core::IsBlank(cboDialyzate->currentText()), "Please enter Dialyzate.");
    check(core::IsBlank(txtPS->text()), "Please enter Protamine Sulfate.");
    check(core::IsBlank(cboBFR->currentText()), "Please enter Blood Flow Rate/BFR.");
    check(core::IsBlank(cboDFR->currentText()), "Please enter Dialysis Flow Rate/DFR.");
    check(chosen(optLevel) < 0, "Please enter Priority Level.");
    check(chosen(optTreatment) < 0, "Please enter Type of Treatment.");
    // Both boxes must be filled: the code is what gets sent, while the description is what the
    // user sees and can erase with Backspace.
    check(core::IsBlank(txtDialyzer[0]->text()) || core::IsBlank(txtDialyzer[1]->text()), "Please choose Dialyzer.");
    check(core::IsBlank(cboHeparin->currentText()), "Please enter Heparin.");
    if (!message.isEmpty()) {
        ui::showMessage(this, message, Notification, ui::Icon::Information);
        return;
    }
    // Asked after the field checks, so nobody has to identify themselves for an incomplete form.
    // An empty answer ends the save without a message from here.
    const QString user = core::validateTransactionUser(this);
    if (user.isEmpty())
        return;
    try {
        // The form may have been open for a while. notificationValues reads ServerDate as the time
        // of sending, and sendNotification later looks for that same time, so it has to be fetched
        // again before the list is built.
        core::GetServerDate();
        sendNotification(core::connection(), notificationValues(user));
    } catch (const db::DbError &e) {
        // Another workstation sent one for the admission since the check: say so as the check does.
        if (e.kind() == db::ErrorKind::UniqueViolation && Check_PendingHemoNotification(m_idNum))
            return;
        ui::ShowErrorMessage(e, this);
        return;
    } catch (const std::exception &e) {
        ui::ShowErrorMessage(e, this);
        return;
    }
    ui::showMessage(this, QStringLiteral("Notification for Hemodialysis saved."), Notification, ui::Icon::Information);
    accept();
}

// The position of each entry is its meaning. The 24 strings become the arguments of the save
// procedure in this order, and sendNotification itself reads 1 (admission), 2 (time sent) and 23
// (user). An entry added or moved here must be matched there. Choices go as positions: SLED is "2"
// and level B is "1". Cash is "0" and charge "1", which relies on save having made sure that one
// is checked.
QStringList frmNotificationforHemodialysis::notificationValues(const QString &userId) const
{
    // sendNotification parses the time sent back with the same locale and pattern, so the format
    // has to change in both places.
    const QLocale c = QLocale::c();
    return {
        m_hospNum,
        m_idNum,
        c.toString(core::session().ServerDate, QStringLiteral("MM/dd/yyyy hh:mm:ss AP")),
        lblData[6]->text(),
        lblData[7]->text(),
        lblData[8]->text().left(1),
        c.toString(dtpHemoDate->date(), QStringLiteral("MM/dd/yyyy")) + c.toString(dtpHemoTime->time(), QStringLiteral(" hh:mm:ss AP")),
        cboDuration->currentText(),
        cboAccessType->currentText(),
        txtDialyzer[1]->text(),
        txtConsultant[1]->text(),
        txtResident[1]->text(),
        txtDiagnosis->text(),
        cboDialyzate->currentText(),
        cboHeparin->currentText(),
        txtOthers->toPlainText(),
        txtPS->text(),
        optTransaction[0]->isChecked() ? QStringLiteral("0") : QStringLiteral("1"),
        m_patientType == 0 ? QStringLiteral("I") : QStringLiteral("O"),
        QString::number(chosen(optTreatment)),
        QString::number(chosen(optLevel)),
        cboBFR->currentText(),
        cboDFR->currentText(),
        userId,
    };
}

// Revokes the request in the current row after a confirmation and a user validation. The disabled
// state marks a list without data, and row 0 is the heading.
void frmNotificationforHemodialysis::mshflexLsitHemodialysis_DblClick()
{
    controls::FlexGrid &grid = *mshflexLsitHemodialysis;
    if (!grid.isEnabled() || grid.Row() < 1)
        return;
    if (ui::showMessage(this, QStringLiteral("Are you sure you want to revoke this request?"), QStringLiteral("Confirmation"),
                        ui::Icon::Question, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    const QString user = core::validateTransactionUser(this);
    if (user.isEmpty())
        return;
    // The key is the trimmed text of the grid cell, and the same value goes to the revocation and
    // to the station log.
    const QString key = grid.TextMatrix(grid.Row(), KeyColumn).trimmed();
    // The log row is part of the revocation: both commit, or neither.
    const bool revoked = ui::attempt(this, [&] {
        db::Connection &c = core::connection();
        db::Transaction tx(c);
        revokeNotification(c, key, user);
        core::WriteStationLog(c, key, QStringLiteral("Revoked Hemo Notification"), user, core::session().StationCode);
        tx.commit();
    });
    if (!revoked)
        return;
    ui::showMessage(this, QStringLiteral("Request successfully revoked."), Notification, ui::Icon::Information);
    // Reads the list again from the database so that it shows the state after the revocation.
    Load_HemoRequests();
}

} // namespace ward_requests

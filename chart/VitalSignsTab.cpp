/*
 * Records, corrects, deletes, lists and prints a patient's vital signs. patientLoaded keeps the
 * admission whose IdNum the queries use, and choosing the page fills the grid through
 * Get_VitalSigns. Keys typed in the six boxes pass through eventFilter to fieldKeyPress, and
 * checkField judges a value both on Enter and again on Save. Save and Delete ask for a transaction
 * user, write inside one transaction and then read the grid again. Edit mode is held in two places
 * that must change together: m_editingTransNum and the visibility of the Cancel button.
 */
#include "VitalSignsTab.h"

#include "Component.h"
#include "ComponentFactory.h"
#include "Connection.h"
#include "Dialect.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "ProcessState.h"
#include "ReportEngine.h"
#include "Session.h"
#include "SharedComponents.h"
#include "Transaction.h"
#include "TransactionUserValidation.h"
#include "StationRequests.h"
#include "clsRequest.h"
#include "modGlobals.h"
#include "typed_keys.h"
#include "user_queries.h"
#include "vital_signs_queries.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <stdexcept>

namespace chart {

namespace {

const QString notification = QStringLiteral("Notification");
const QString confirmation = QStringLiteral("Confirmation");
const QString invalidEntry = QStringLiteral("Invalid entry.");

// The grid's columns that the tab reads back.
enum Col { ColDate = 1, ColBP = 2, ColTemp = 3, ColRR = 4, ColPR = 5, ColOS = 6, ColEncoder = 7, ColProtocol = 9,
           ColTransNum = 13 };

// The fields of the reading source, by grid column from 1.
const char *const readingFields[] = {"Date / Time", "BLOOD PRESSURE",  "Temperature", "RESPIRATORY RATE",
                                     "Pulse RATE",  "Oxygen Saturation", "Encoder",   "ItemID",
                                     "Protocol",    "Remarks",         "Remarks2",    "ScheduleTime"};

// The value of the text's leading number; an empty text, or one without a leading number, is 0.
double leadingNumber(const QString &text)
{
    // The pattern also matches nothing at all, so the result falls back to 0 without a test:
    // "98.6F" gives 98.6, while "-5" and "abc" give 0.
    static const QRegularExpression number(QStringLiteral("^\\d*(\\.\\d*)?"));
    return number.match(text.trimmed()).captured(0).toDouble();
}

// One number as typed: digits with at most one decimal point. "1.2.3" or "120/80" is none.
bool isNumber(const QString &text)
{
    // A trailing or leading point is accepted, as in "37." or ".5", but a lone "." or a sign is
    // not.
    static const QRegularExpression number(QStringLiteral("^(\\d+(\\.\\d*)?|\\.\\d+)$"));
    return number.match(text.trimmed()).hasMatch();
}

// The question a field asks about an unusual value, and where its No leaves the focus.
struct RangeQuestion
{
    // Both bounds count as usual: with 70 to 300, a value of 70 passes and 69 asks.
    double low;
    double high;
    const char *text;
    const char *title;
    VitalSignsTab::Field onNo;
};

// The respiratory rate's low bound of -1 can never be crossed, as leadingNumber yields nothing
// below 0, so only rates above 100 ask.
const RangeQuestion &rangeQuestion(VitalSignsTab::Field f)
{
    // A reading no human has asks all the same: the nurse may have typed it on purpose.
    static const RangeQuestion questions[] = {
        {70, 300, "Is this entry correct?", "Confirmation", VitalSignsTab::Systolic},
        {50, 150, "Is this entry correct?", "Confirmation", VitalSignsTab::Systolic},
        {35, 41, "Temperature value is unusual, is this entry correct?", "Notification", VitalSignsTab::Temperature},
        {-1, 100, "Respiratory rate value is unusual,is this entry correct?", "Confirmation", VitalSignsTab::RespiratoryRate},
        {50, 110, "Pulse rate  value is unusual, is this entry correct?", "Confirmation", VitalSignsTab::PulseRate},
    };
    // The row is picked by the field's number, so the table must keep the order of Field. O2Sat
    // has no row; checkField deals with it before coming here.
    return questions[f];
}

QLineEdit *entryField(QWidget *parent, const QString &name, int maxLength)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    return box;
}

QPushButton *button(QWidget *parent, const char *name, const char *caption)
{
    auto *b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

VitalSignsTab::VitalSignsTab(QWidget *parent) : core::ChartPage(parent)
{
    // The controls come first because every later step uses them, and the lookups come last
    // because they end in chartOpened, which resets those controls.
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

VitalSignsTab::~VitalSignsTab() = default;

const QStringList &VitalSignsTab::profiles()
{
    // The order is stored data: a save writes the position plus 1 as the item id, so "Every Hour"
    // is saved as "2". Moving or inserting an entry would change what the saved numbers stand for.
    static const QStringList list = {QStringLiteral("Once Every Shift"), QStringLiteral("Every Hour"),
                                     QStringLiteral("Every 2 hours"),    QStringLiteral("Every 4 hours"),
                                     QStringLiteral("Every 15 minutes"), QStringLiteral("Every 30 minutes")};
    return list;
}

void VitalSignsTab::createControls()
{
    frame5 = new QGroupBox(QStringLiteral("Vital Signs Data Entry:"), this);
    frame5->setObjectName(QStringLiteral("frame5"));
    for (int i = 0; i < 2; ++i)
        txtBloodPressure[i] = entryField(frame5, QStringLiteral("txtBloodPressure%1").arg(i), 3);
    // Four characters leave room for a decimal, as in "37.5"; the other boxes hold three.
    txtTemperature = entryField(frame5, QStringLiteral("txtTemperature"), 4);
    txtRespiratoryrate = entryField(frame5, QStringLiteral("txtRespiratoryrate"), 3);
    txtPulserate = entryField(frame5, QStringLiteral("txtPulserate"), 3);
    txtO2Sat = entryField(frame5, QStringLiteral("txtO2Sat"), 3);
    // The order must be that of Field, since the boxes are looked up by its numbers. It also sets
    // the way Enter and Tab move through the form.
    m_fields = {txtBloodPressure[0], txtBloodPressure[1], txtTemperature, txtRespiratoryrate, txtPulserate, txtO2Sat};

    fraMonitoringProfile = new QGroupBox(QStringLiteral("Change Monitoring Profile"), this);
    fraMonitoringProfile->setObjectName(QStringLiteral("fraMonitoringProfile"));
    cmbProfile = new QComboBox(fraMonitoringProfile);
    cmbProfile->setObjectName(QStringLiteral("cmbProfile"));

    mshflexProcessed3 = new controls::FlexGrid(this);
    mshflexProcessed3->setObjectName(QStringLiteral("mshflexProcessed3"));

    cmdSaveVitalSign = button(this, "cmdSaveVitalSign", "&Save");
    // Only entry 1 has a button, so code that goes through this array has to expect the null.
    cmdVitalExit[0] = nullptr;
    cmdVitalExit[1] = button(this, "cmdVitalExit1", "&Refresh");
    cmdPrintVitalSigns = button(this, "cmdPrintVitalSigns", "&Print");
    cmdEditVitalSigns = button(this, "cmdEditVitalSigns", "Edit");
    cmdDeleteVitalSign = button(this, "cmdDeleteVitalSign", "Delete");
    cmdCancelEditVitalSigns = button(this, "cmdCancelEditVitalSigns", "Cancel");
}

void VitalSignsTab::buildLayout()
{
    auto *entry = new QGridLayout(frame5);
    const auto label = [this](const QString &text) { return new QLabel(text, frame5); };
    entry->addWidget(label(QStringLiteral("Blood Pressure")), 0, 0);
    auto *pressure = new QHBoxLayout;
    pressure->addWidget(txtBloodPressure[0]);
    pressure->addWidget(label(QStringLiteral("/")));
    pressure->addWidget(txtBloodPressure[1]);
    entry->addLayout(pressure, 0, 1);
    const std::tuple<const char *, QLineEdit *, QString> rows[] = {
        {"Temperature", txtTemperature, QStringLiteral("\u00B0C")},
        {"Respiratory Rate", txtRespiratoryrate, QStringLiteral("/ min.")},
        {"Pulse Rate", txtPulserate, QStringLiteral("/ min.")},
        {"Oxygen Saturation", txtO2Sat, QString()},
    };
    // Row 0 is taken by the two pressure boxes, which share one cell and so cannot go through the
    // loop.
    int row = 1;
    for (const auto &[caption, box, unit] : rows) {
        entry->addWidget(label(QString::fromLatin1(caption)), row, 0);
        entry->addWidget(box, row, 1);
        entry->addWidget(label(unit), row, 2);
        ++row;
    }

    auto *profile = new QHBoxLayout(fraMonitoringProfile);
    profile->addWidget(new QLabel(QStringLiteral("Monitoring Profile"), fraMonitoringProfile));
    profile->addWidget(cmbProfile, 1);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cmdSaveVitalSign, cmdEditVitalSigns, cmdDeleteVitalSign, cmdCancelEditVitalSigns,
                           cmdVitalExit[1], cmdPrintVitalSigns})
        buttons->addWidget(b);
    buttons->addStretch(1);

    auto *left = new QVBoxLayout;
    left->addWidget(frame5);
    left->addWidget(fraMonitoringProfile);
    left->addStretch(1);
    auto *top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(mshflexProcessed3, 1);
    auto *page = new QVBoxLayout(this);
    page->addLayout(top, 1);
    page->addLayout(buttons);

    // Tab follows the same path as Enter in fieldKeyPress: through the six boxes and on to the
    // monitoring profile.
    for (int i = 0; i + 1 < FieldCount; ++i)
        setTabOrder(m_fields[i], m_fields[i + 1]);
    setTabOrder(txtO2Sat, cmbProfile);
}

void VitalSignsTab::connectSignals()
{
    connect(cmdSaveVitalSign, &QPushButton::clicked, this, &VitalSignsTab::cmdSaveVitalSign_Click);
    connect(cmdEditVitalSigns, &QPushButton::clicked, this, &VitalSignsTab::cmdEditVitalSigns_Click);
    connect(cmdCancelEditVitalSigns, &QPushButton::clicked, this, &VitalSignsTab::cmdCancelEditVitalSigns_Click);
    connect(cmdDeleteVitalSign, &QPushButton::clicked, this, &VitalSignsTab::cmdDeleteVitalSign_Click);
    connect(cmdVitalExit[1], &QPushButton::clicked, this, [this] { cmdVitalExit_Click(1); });
    connect(cmdPrintVitalSigns, &QPushButton::clicked, this, &VitalSignsTab::cmdPrintVitalSigns_Click);
    // Without the filter neither the check on Enter nor the limit on typed characters would
    // happen.
    for (QLineEdit *box : m_fields)
        box->installEventFilter(this);
}

void VitalSignsTab::loadLookups()
{
    cmbProfile->addItems(profiles());
    // Filling an empty combo box selects its first entry. chartOpened sets the index back to -1;
    // otherwise a save would record "Once Every Shift" though nobody chose it.
    chartOpened();
}

// Drops everything that belongs to the previous patient, the admission and a running edit
// included, so that nothing of it can be saved under the next one.
void VitalSignsTab::chartOpened()
{
    m_monitoringProtocol.clear();
    m_context = core::ChartContext();
    cmbProfile->setCurrentIndex(-1);
    clearEntry();
    m_editingTransNum.clear();
    cmdCancelEditVitalSigns->hide();
    mshflexProcessed3->Clear();
}

void VitalSignsTab::patientLoaded(const core::ChartContext &context, QProgressBar &meter)
{
    Q_UNUSED(meter);
    m_context = context;
    cmdSaveVitalSign->setEnabled(context.PatientType != 2);
}

void VitalSignsTab::pageChosen(core::ChartReloadFlags &flags)
{
    Q_UNUSED(flags);
    Get_VitalSigns();
}

components::clsRequest &VitalSignsTab::requests()
{
    return core::stationRequests(m_ownRequests);
}

void VitalSignsTab::clearEntry()
{
    for (QLineEdit *box : m_fields)
        box->clear();
    // The answers go with the values: the same unusual number typed for the next reading is asked
    // about again.
    m_confirmed.fill(QString());
}

// Reading the list also ends an edit and empties the boxes, so choosing the page or pressing
// Refresh discards what was typed but not saved.
void VitalSignsTab::Get_VitalSigns()
{
    const bool editable = core::session().NursingSettings.AllowEditDeleteVitalSigns;
    m_editingTransNum.clear();
    cmdCancelEditVitalSigns->hide();
    clearEntry();
    cmdEditVitalSigns->setVisible(editable);
    cmdDeleteVitalSign->setVisible(editable);

    controls::FlexGrid &grid = *mshflexProcessed3;
    grid.Clear();
    // The heading and one blank row, which is also how the grid stays when the patient has no
    // readings.
    grid.setRows(2);
    // The titles follow the order of readingFields. Columns 8 to 11 have blank titles and almost
    // no width but still carry ItemID, Protocol, Remarks and Remarks2; the delete question reads
    // the protocol from column 9.
    grid.setFormatString(QStringLiteral("  |<Date / Time         |<BP      |<Temp. |<R.R |<P.R  |<O.S. |<Encoder |< |< |< |< "
                                        "|<ScheduleTime|<Transaction Number"));
    const int col0 = 1;
    grid.setColWidth(0, col0);
    const int widths[] = {1900, 800, 600, 525, 450, 450, 1700};
    for (int c = 1; c <= 7; ++c)
        grid.setColWidth(c, col0 + widths[c - 1]);
    for (int c = 8; c <= 11; ++c)
        grid.setColWidth(c, col0);
    grid.setColWidth(12, col0 + 1900);
    // The transaction number is hidden but needed: currentTransNum reads it from here to tell Edit
    // and Delete which reading is meant.
    grid.setColWidth(ColTransNum, 0);

    ui::attempt(this, [&] {
        db::ResultSet rs = requests().GetRequests(components::ConnectionString(core::connection()), m_context.IdNum,
                                                  QStringLiteral("4"));
        int row = 1;
        while (rs.next()) {
            if (row > 1)
                grid.setRows(row + 1);
            for (int c = 1; c <= 12; ++c)
                grid.setTextMatrix(row, c, rs.text(QString::fromLatin1(readingFields[c - 1])));
            // Without the setting the column stays empty, so currentTransNum finds nothing to edit
            // or delete.
            if (editable)
                grid.setTextMatrix(row, ColTransNum, rs.text(QStringLiteral("TransNum")));
            ++row;
            // Each reading leaves a blank row below it: three readings end with five rows,
            // counting the heading. So more than two rows means that there is a reading to select.
            grid.setRows(row + 1);
        }
        if (grid.Rows() > 2)
            grid.setRow(1);
    });
}

bool VitalSignsTab::IsVitalSignAuthor(const QString &transNum, const QString &idNum, const QString &userId)
{
    try {
        return isVitalSignAuthor(core::connection(), transNum, idNum, userId);
    } catch (const std::exception &e) {
        // A failed lookup counts as not being the author, so in doubt the deletion is refused.
        qWarning("The author of the vital signs could not be read: %s", e.what());
        return false;
    }
}

bool VitalSignsTab::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses are looked at. Returning true from one of the handlers below keeps the key
    // from the box.
    if (event->type() != QEvent::KeyPress)
        return core::ChartPage::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (watched == txtBloodPressure[0] || watched == txtBloodPressure[1])
        return txtBloodPressure_KeyPress(watched == txtBloodPressure[0] ? 0 : 1, key);
    if (watched == txtTemperature)
        return txtTemperature_KeyPress(key);
    if (watched == txtRespiratoryrate)
        return txtRespiratoryrate_KeyPress(key);
    if (watched == txtPulserate)
        return txtPulserate_KeyPress(key);
    if (watched == txtO2Sat)
        return txtO2Sat_KeyPress(key);
    return core::ChartPage::eventFilter(watched, event);
}

bool VitalSignsTab::txtBloodPressure_KeyPress(int index, QKeyEvent *key)
{
    return fieldKeyPress(index == 0 ? Systolic : Diastolic, key);
}

bool VitalSignsTab::txtTemperature_KeyPress(QKeyEvent *key)
{
    return fieldKeyPress(Temperature, key);
}

bool VitalSignsTab::txtRespiratoryrate_KeyPress(QKeyEvent *key)
{
    return fieldKeyPress(RespiratoryRate, key);
}

bool VitalSignsTab::txtPulserate_KeyPress(QKeyEvent *key)
{
    return fieldKeyPress(PulseRate, key);
}

bool VitalSignsTab::txtO2Sat_KeyPress(QKeyEvent *key)
{
    return fieldKeyPress(O2Sat, key);
}

// True means the key is used up. Enter is used up whether or not the check passes; when it fails,
// checkField has already shown the message and placed the focus.
bool VitalSignsTab::fieldKeyPress(Field f, QKeyEvent *key)
{
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (!checkField(f, When::Enter))
            return true;
        // A cancelled edit leaves Save disabled; reaching the end of the form with Enter turns it
        // on again.
        if (f == PulseRate || f == O2Sat)
            cmdSaveVitalSign->setEnabled(true);
        if (f + 1 < FieldCount)
            m_fields[f + 1]->setFocus();
        else
            cmbProfile->setFocus();
        return true;
    }
    // Keys that are not typed characters go on to the box, so moving and erasing keep working.
    if (!isTypedCharacter(*key))
        return false;
    // Only digits, the decimal point and the pressure's slash are typed.
    for (QChar ch : key->text())
        if (!ch.isDigit() && ch != u'.' && ch != u'/')
            return true;
    return false;
}

// On Enter an empty box counts as 0 and an unusual value asks each time. On Save empty boxes are
// skipped and values already confirmed are not asked again. False means the user has been told and
// the focus moved, so callers simply stop.
bool VitalSignsTab::checkField(Field f, When when)
{
    QLineEdit *box = field(f);
    const QString text = box->text();
    const bool empty = text.trimmed().isEmpty();
    // A save stores only what the checks take; an empty field has nothing to check then.
    if (when == When::Save && empty)
        return true;
    // The key filter lets a slash or a second point through, and pasted text does not pass it
    // character by character, so the whole text is judged here.
    if (!empty && !isNumber(text)) {
        ui::showMessage(this, invalidEntry, QStringLiteral("Warning"), ui::Icon::Critical);
        box->setFocus();
        return false;
    }
    const double value = leadingNumber(text);
    if (f == O2Sat) {
        // Saturation has a hard range: 101 is refused outright, where the other fields would let
        // the user confirm an unusual value.
        if (value >= 0 && value <= 100)
            return true;
        ui::showMessage(this, QStringLiteral("Please enter valid Oxygen Saturation Value Range 0 - 100."), notification,
                        ui::Icon::Critical);
        // A save leaves the wrong value in place, so it can be seen and corrected.
        if (when == When::Enter)
            box->clear();
        box->setFocus();
        return false;
    }
    const RangeQuestion &q = rangeQuestion(f);
    const bool unusual = value < q.low || value > q.high;
    // The exact text is compared. A pulse of "120" confirmed on Enter is saved without a second
    // question, but changing it to "125" brings the question back.
    const bool confirmedBefore = when == When::Save && m_confirmed[f] == text;
    if (unusual && !confirmedBefore) {
        if (ui::showMessage(this, QString::fromLatin1(q.text), QString::fromLatin1(q.title), ui::Icon::Question,
                            QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes) {
            // For the diastolic pressure this is the systolic box, so that the pair is gone
            // through again from its start.
            field(q.onNo)->setFocus();
            return false;
        }
        m_confirmed[f] = text;
    }
    if (f == Diastolic) {
        const QString systolic = field(Systolic)->text();
        // With an empty systolic box, Enter compares against 0 and refuses a positive diastolic
        // value, while Save leaves the comparison out because incomplete readings may be allowed.
        // Equal values pass: 80/80 is taken and 80/90 is not.
        const bool compare = when == When::Enter || !systolic.trimmed().isEmpty();
        if (compare && leadingNumber(systolic) < value) {
            ui::showMessage(this, invalidEntry, QStringLiteral("Warning"), ui::Icon::Critical);
            field(Systolic)->setFocus();
            return false;
        }
    }
    return true;
}

// The steps run from cheap to final: required fields, the configured pressure limits, the check of
// each field, the user's signature and then the write. Nothing is stored until all of them pass.
void VitalSignsTab::cmdSaveVitalSign_Click()
{
    core::Session &s = core::session();
    const bool incomplete = s.HospitalInfo.VSAllowINC;
    const auto refuse = [this](const QString &text, QLineEdit *focus) {
        ui::showMessage(this, text, notification, ui::Icon::Information);
        if (focus)
            focus->setFocus();
    };
    // Pulse rate and oxygen saturation are not required even when incomplete readings are not
    // allowed.
    if (!incomplete) {
        if (field(Systolic)->text().isEmpty() || field(Diastolic)->text().isEmpty())
            return refuse(QStringLiteral("Please enter blood pressure."), nullptr);
        if (txtTemperature->text().isEmpty())
            return refuse(QStringLiteral("Please enter body temperature."), txtTemperature);
        if (txtRespiratoryrate->text().isEmpty())
            return refuse(QStringLiteral("Please enter respiratory rate."), txtRespiratoryrate);
    }
    const int systolicMax = s.SystemSettings.SystolicMax();
    if ((!field(Systolic)->text().trimmed().isEmpty() || !incomplete) && leadingNumber(field(Systolic)->text()) > systolicMax)
        return refuse(QStringLiteral("Please verify the Systolic. It must be equal or lesser than %1.").arg(systolicMax),
                      field(Systolic));
    const int diastolicMin = s.SystemSettings.DiastolicMin();
    // An empty box would count as 0 and fall below a minimum of, say, 40, so it is left out when
    // incomplete readings are allowed.
    if ((!field(Diastolic)->text().trimmed().isEmpty() || !incomplete)
        && leadingNumber(field(Diastolic)->text()) < diastolicMin)
        return refuse(QStringLiteral("Please verify the Diastolic. It must be equal or greater than %1.").arg(diastolicMin),
                      field(Diastolic));
    for (int f = 0; f < FieldCount; ++f)
        if (!checkField(Field(f), When::Save))
            return;

    // Pulse comes before respiratory rate here, the reverse of the order in Field. All members are
    // text, so a swap would compile and store the two under each other's name.
    VitalSignReading r{field(Systolic)->text(), field(Diastolic)->text(), txtTemperature->text(), txtPulserate->text(),
                       txtRespiratoryrate->text(), txtO2Sat->text(), QString(), QString()};
    // With no profile chosen the text is empty and the index is -1, so protocol and item id stay
    // empty. "Every 2 hours" is at index 2 and gets item id "3".
    const int profile = profiles().indexOf(cmbProfile->currentText());
    if (profile >= 0) {
        m_monitoringProtocol = cmbProfile->currentText();
        r.protocol = m_monitoringProtocol;
        r.itemId = QString::number(profile + 1);
    }

    if (!core::askTransactionUser(this,
                                  QStringLiteral("Unable to continue this transaction. \nAre you sure you want to SAVE VITAL SIGNS?"),
                                  confirmation, ui::Icon::Question))
        return;
    // isHidden tells whether the button itself was hidden; isVisible would also turn false
    // whenever a parent is not on screen.
    const bool editing = !cmdCancelEditVitalSigns->isHidden();
    // Taken after askTransactionUser, so the reading is recorded under the user who has just
    // signed.
    const QString user = s.ValidatedUserID;
    const bool saved = ui::attempt(this, [&] {
        core::GetServerDate();
        db::Connection &c = core::connection();
        db::Transaction tx(c);
        if (!editing) {
            addVitalSignReading(c, m_context.IdNum, r, s.ServerDate, user);
        } else {
            // Zero rows changed means the reading is gone. The exception leaves the block before
            // the commit, so no log row is written for an update that did not happen.
            if (updateVitalSignReading(c, m_editingTransNum, m_context.IdNum, r, s.ServerDate, user) == 0)
                throw std::runtime_error("These vital signs are no longer on file; another workstation deleted them.");
            const QStringList values = {m_editingTransNum, QLocale::c().toString(s.ServerDate, QStringLiteral("MM/dd/yyyy hh:mm:ss AP")),
                                        r.bp(), r.temperature, r.pulseRate, r.respiratoryRate, r.o2Sat, r.protocol, r.itemId};
            core::insertStationLog(c, m_context.IdNum, QStringLiteral("UPDATE VITAL SIGNS: ") + values.join(u';'), user,
                                   db::Dialect::workstationName(), s.StationCode);
        }
        tx.commit();
    });
    // The boxes and the edit mode are left as they are after a failure, so the user can try again
    // without retyping.
    if (!saved)
        return;
    clearEntry();
    field(Systolic)->setFocus();
    Get_VitalSigns();
}

QString VitalSignsTab::currentTransNum() const
{
    const controls::FlexGrid &grid = *mshflexProcessed3;
    // Empty for the heading, for the blank last row and when editing is not enabled; the callers
    // then do nothing.
    return grid.Row() < 1 ? QString() : grid.TextMatrix(grid.Row(), ColTransNum).trimmed();
}

void VitalSignsTab::cmdEditVitalSigns_Click()
{
    const controls::FlexGrid &grid = *mshflexProcessed3;
    const int row = grid.Row();
    const QString transNum = currentTransNum();
    if (transNum.isEmpty())
        return;
    // Together with showing Cancel this turns the next save into an update. Edit and Delete are
    // hidden so that another row cannot be taken up meanwhile.
    m_editingTransNum = transNum;
    cmdCancelEditVitalSigns->show();
    cmdSaveVitalSign->setEnabled(true);
    cmdDeleteVitalSign->hide();
    cmdEditVitalSigns->hide();
    // Answers given for the previous entry do not count for the loaded reading: its unusual values
    // are asked about again on Save.
    m_confirmed.fill(QString());
    const QString bp = grid.TextMatrix(row, ColBP);
    const qsizetype slash = bp.indexOf(u'/');
    // "120/80" splits into 120 and 80; a text without a slash goes whole into the diastolic box.
    field(Systolic)->setText(slash < 0 ? QString() : bp.left(slash));
    field(Diastolic)->setText(slash < 0 ? bp : bp.mid(slash + 1));
    txtTemperature->setText(grid.TextMatrix(row, ColTemp));
    txtRespiratoryrate->setText(grid.TextMatrix(row, ColRR));
    txtPulserate->setText(grid.TextMatrix(row, ColPR));
    txtO2Sat->setText(grid.TextMatrix(row, ColOS));
}

void VitalSignsTab::cmdCancelEditVitalSigns_Click()
{
    if (ui::showMessage(this, QStringLiteral("Are you sure you want to cancel editing this patient's vital signs?"),
                        confirmation, ui::Icon::Question, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // Both marks of edit mode are taken back together; otherwise the next save could still be
    // treated as an update.
    m_editingTransNum.clear();
    cmdCancelEditVitalSigns->hide();
    cmdSaveVitalSign->setEnabled(false);
    cmdEditVitalSigns->show();
    cmdDeleteVitalSign->show();
    clearEntry();
}

void VitalSignsTab::cmdDeleteVitalSign_Click()
{
    const controls::FlexGrid &grid = *mshflexProcessed3;
    const int row = grid.Row();
    const QString transNum = currentTransNum();
    if (transNum.isEmpty())
        return;
    QString question = QStringLiteral("Are you sure to delete this patient's vital signs? Click Yes to  permanently delete "
                                      "this record.\n\nDetails of the vital signs you are about to delete: \n\n");
    const std::pair<const char *, int> details[] = {
        {"Date/Time Entered: ", ColDate}, {"Blood Pressure: ", ColBP},   {"Temperature: ", ColTemp},
        {"Respiratory Rate: ", ColRR},    {"Pulse Rate: ", ColPR},       {"Oxygen Saturation: ", ColOS},
        {"Monitoring Protocol: ", ColProtocol},
    };
    for (const auto &[caption, col] : details)
        question += QString::fromLatin1(caption) + grid.TextMatrix(row, col) + u'\n';
    if (ui::showMessage(this, question, confirmation, ui::Icon::Question, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // The signature is asked for after the question, and the user it returns, not the one logged
    // on, is checked as author and written to the log.
    const QString user = core::validateTransactionUser(this);
    if (user.isEmpty())
        return;
    core::Session &s = core::session();
    if (s.NursingSettings.EditVSByAuthor && !IsVitalSignAuthor(transNum, m_context.IdNum, user)) {
        ui::showMessage(this,
                        QStringLiteral("Sorry, only Mr./Ms. ") + grid.TextMatrix(row, ColEncoder)
                            + QStringLiteral(" may delete this patient's vital signs."),
                        notification, ui::Icon::Information);
        return;
    }
    // The reading and the log row that records its deletion go together or not at all.
    bool gone = false;
    const bool deleted = ui::attempt(this, [&] {
        db::Connection &c = core::connection();
        db::Transaction tx(c);
        if (deleteVitalSignReading(c, transNum) == 0) {
            gone = true; // deleted at another workstation meanwhile: nothing to log
            // Leaving here skips the commit but throws nothing, so it is not treated as an error,
            // and the list is read again below without the vanished row.
            return;
        }
        core::insertStationLog(c, m_context.IdNum, QStringLiteral("DELETE VITAL SIGNS: ") + transNum, user,
                               db::Dialect::workstationName(), s.StationCode);
        tx.commit();
    });
    // Shown after the block has ended, so no transaction stays open while the message waits for an
    // answer.
    if (gone)
        ui::showMessage(this, QStringLiteral("This vital-signs reading is no longer on file: it was deleted at another workstation."),
                        notification, ui::Icon::Information);
    if (deleted)
        Get_VitalSigns();
}

void VitalSignsTab::cmdVitalExit_Click(int index)
{
    if (index == 1)
        Get_VitalSigns();
}

void VitalSignsTab::cmdPrintVitalSigns_Click()
{
    const core::ChartContext &h = m_context;
    ui::attempt(this, [&] {
        // The values match the report's parameters by position, and IdNum fills both the first and
        // the fourth. Values still in the entry boxes are not passed.
        reports::LoadReport(QStringLiteral("\\Reports\\Vital Signs.rpt"),
                            {h.IdNum, h.PatientName, h.DateAdmitted, h.IdNum, h.HospNum, h.Room, h.Sex, h.Age});
        reports::ShowReport(reports::GroupTree::Hidden, QStringLiteral("Vital Signs"), reports::Output::Viewer,
                            reports::PrintExport::Allowed);
    });
}

} // namespace chart

/*
 * Runs a dialog that is either browsing, with the list, Add and Edit enabled, or entering, with
 * the fields enabled instead. Edit reads the chosen setting afresh from the database, while Add
 * puts a placeholder in the code field; that code later tells the save which of the two it is.
 * Saving checks the entry, asks for the transaction user, then writes the setting and its log
 * entry in one transaction. Only a confirmed save clears the fields and returns to browsing; a
 * refused or failed one leaves the entry as typed.
 */
#include "frmMarkupSettings.h"

#include "ChargeLine.h"
#include "CommitOutcome.h"
#include "Connection.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "KeyFilter.h"
#include "MessageBox.h"
#include "Session.h"
#include "StationLog.h"
#include "Transaction.h"
#include "TransactionUserValidation.h"
#include "markup_settings_queries.h"
#include "modGlobals.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace charges {

namespace {

const QString Notification = QStringLiteral("Notification");
// Stands in the code field while a setting is being added. save() compares the code with it to
// tell an add from an edit.
const QString NewCode = QStringLiteral("NEW");

// Column 0 is the list's narrow unlabelled column, so the data starts at 1.
enum ListColumn { ListCodeColumn = 1, ListMarkUpColumn = 2, ListDescriptionColumn = 3 };

// A setting as the station log keeps it.
QString logText(const MarkUpSetting &s)
{
    // A mark-up of "1.5" with operation "*", status "A" and description "GLOVES" reads "1.5 * A
    // GLOVES".
    return s.Markup.trimmed() + u' ' + s.Operation.trimmed() + u' ' + s.Status.trimmed() + u' ' + s.Description;
}

} // namespace

// The order matters: the layout and the signals need the controls to exist, and loadLookups fills
// the list through them.
frmMarkupSettings::frmMarkupSettings(QWidget *parent)
    : QDialog(parent)
{
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void frmMarkupSettings::createControls()
{
    setObjectName(QStringLiteral("frmMarkupSettings"));
    setWindowTitle(QStringLiteral("Mark Up Settings"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    fraSearch = new QGroupBox(QStringLiteral("Search"), this);
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    ui::KeyFilter::install(txtSearch, ui::KeyOption::UpperCase);
    tlbbtnSearch = new QToolButton(this);
    tlbbtnSearch->setObjectName(QStringLiteral("tlbbtnSearch"));
    tlbbtnSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    tlbbtnSearch->setToolTip(QStringLiteral("Search"));
    grdListing = new controls::FlexGrid(this);
    grdListing->setObjectName(QStringLiteral("grdListing"));
    fraEntry = new QGroupBox(this);
    txtCode = new QLineEdit(this);
    txtCode->setObjectName(QStringLiteral("txtCode"));
    // The code is never typed. It comes from the setting shown or from Add, and save() relies on
    // it to find the setting to change.
    txtCode->setReadOnly(true);
    txtDesc = new QLineEdit(this);
    txtDesc->setObjectName(QStringLiteral("txtDesc"));
    ui::KeyFilter::install(txtDesc, ui::KeyOption::UpperCase);
    txtMarkup = new QLineEdit(this);
    txtMarkup->setObjectName(QStringLiteral("txtMarkup"));
    // Index 0 is "*" and index 1 is "+"; showCurrentRow and cmdSave_Click depend on these
    // positions.
    const char *const operations[] = {"*", "+"};
    for (int i = 0; i < 2; ++i) {
        optMarkup[i] = new QRadioButton(QString::fromLatin1(operations[i]), this);
        optMarkup[i]->setObjectName(QStringLiteral("optMarkup%1").arg(i));
        // Both may stand cleared after a save, which exclusive buttons do not allow.
        optMarkup[i]->setAutoExclusive(false);
    }
    chkActive = new QCheckBox(QStringLiteral("Active"), this);
    chkActive->setObjectName(QStringLiteral("chkActive"));
    chkDefault = new QCheckBox(QStringLiteral("Default"), this);
    chkDefault->setObjectName(QStringLiteral("chkDefault"));
    dtRegFrom = new QDateEdit(this);
    dtRegFrom->setObjectName(QStringLiteral("dtRegFrom"));
    dtRegFrom->setCalendarPopup(true);
    dtRegFrom->setDate(QDate::currentDate());
    dtRegTo = new QDateEdit(this);
    dtRegTo->setObjectName(QStringLiteral("dtRegTo"));
    dtRegTo->setCalendarPopup(true);
    dtRegTo->setDate(QDate::currentDate());
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdAdd = new QPushButton(QStringLiteral("&Add"), this);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdEdit = new QPushButton(QStringLiteral("&Edit"), this);
    cmdEdit->setObjectName(QStringLiteral("cmdEdit"));
    cmdExit = new QPushButton(QStringLiteral("&Close"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    // The buttons act on a click only, so that Enter in the search runs the search.
    for (QPushButton *button : {cmdSave, cmdAdd, cmdEdit, cmdExit})
        button->setAutoDefault(false);
}

void frmMarkupSettings::buildLayout()
{
    auto *search = new QHBoxLayout(fraSearch);
    search->addWidget(txtSearch, 1);
    search->addWidget(tlbbtnSearch);

    auto *entry = new QGridLayout(fraEntry);
    entry->addWidget(new QLabel(QStringLiteral("Code"), this), 0, 0);
    entry->addWidget(txtCode, 0, 1);
    entry->addWidget(chkActive, 0, 2);
    entry->addWidget(chkDefault, 0, 3);
    entry->addWidget(new QLabel(QStringLiteral("Description"), this), 1, 0);
    entry->addWidget(txtDesc, 1, 1, 1, 3);
    entry->addWidget(new QLabel(QStringLiteral("Mark up"), this), 2, 0);
    entry->addWidget(txtMarkup, 2, 1);
    entry->addWidget(optMarkup[0], 2, 2);
    entry->addWidget(optMarkup[1], 2, 3);
    entry->addWidget(new QLabel(QStringLiteral("From"), this), 3, 0);
    entry->addWidget(dtRegFrom, 3, 1);
    entry->addWidget(new QLabel(QStringLiteral("To"), this), 3, 2);
    entry->addWidget(dtRegTo, 3, 3);

    auto *frame = new QGroupBox(this);
    auto *inside = new QVBoxLayout(frame);
    inside->addWidget(fraSearch);
    inside->addWidget(grdListing, 1);
    inside->addWidget(fraEntry);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *button : {cmdSave, cmdAdd, cmdEdit, cmdExit})
        buttons->addWidget(button);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);
    resize(560, 560);
}

void frmMarkupSettings::connectSignals()
{
    connect(tlbbtnSearch, &QToolButton::clicked, this, &frmMarkupSettings::tlbbtnSearch_Click);
    // Enter in the search field and a click on the button run the same search.
    connect(txtSearch, &QLineEdit::returnPressed, this, &frmMarkupSettings::tlbbtnSearch_Click);
    connect(grdListing, &controls::FlexGrid::clicked, this, &frmMarkupSettings::grdListing_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmMarkupSettings::cmdAdd_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmMarkupSettings::cmdEdit_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmMarkupSettings::cmdSave_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmMarkupSettings::cmdExit_Click);
    for (int i = 0; i < 2; ++i)
        connect(optMarkup[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // Replaces the exclusivity switched off in createControls: choosing one button clears
            // the other. The clearing raises toggled with false, which is ignored here, so the two
            // handlers do not set each other off and both buttons can be cleared from code.
            if (on)
                optMarkup[1 - i]->setChecked(false);
        });
}

void frmMarkupSettings::loadLookups()
{
    grdListing->setCols(4);
    // The heading and one blank row, so that row 1 can be made current even when no settings are
    // loaded. Edit recognises the blank row by its empty code.
    grdListing->setRows(2);
    grdListing->setColWidth(0, 200);
    grdListing->setColWidth(ListCodeColumn, 800);
    grdListing->setColWidth(ListMarkUpColumn, 1000);
    grdListing->setColWidth(ListDescriptionColumn, 3000);
    grdListing->setColAlignment(ListCodeColumn, Qt::AlignCenter);
    grdListing->setTextMatrix(0, ListCodeColumn, QStringLiteral("Code"));
    grdListing->setTextMatrix(0, ListMarkUpColumn, QStringLiteral("MarkUp"));
    grdListing->setTextMatrix(0, ListDescriptionColumn, QStringLiteral("Description"));
    grdListing->setRow(1);
    // The dialog opens in browsing mode, with the entry fields off until Add or Edit.
    setEntryEnabled(false);
    load_Normalvalues();
}

void frmMarkupSettings::showSettings(const QList<MarkUpSetting> &settings)
{
    // An empty result leaves the list as it stood.
    if (settings.isEmpty())
        return;
    // One row more than the settings, for the heading: 5 settings take 6 rows and fill rows 1 to
    // 5.
    grdListing->setRows(int(settings.size()) + 1);
    int row = 1;
    for (const MarkUpSetting &setting : settings) {
        grdListing->setTextMatrix(row, ListCodeColumn, setting.MarkupID);
        grdListing->setTextMatrix(row, ListMarkUpColumn, setting.Markup);
        grdListing->setTextMatrix(row, ListDescriptionColumn, setting.Description);
        ++row;
    }
    // Makes the first setting current, so Edit without a click on the list acts on that one.
    grdListing->setRow(1);
}

// The query finishes before showSettings touches the list, so a query that throws leaves the rows
// on screen unchanged.
void frmMarkupSettings::load_Normalvalues()
{
    ui::attempt(this, [this] { showSettings(markUpSettings(core::connection())); });
}

void frmMarkupSettings::tlbbtnSearch_Click()
{
    ui::attempt(this, [this] { showSettings(markUpSettingsStartingWith(core::connection(), txtSearch->text())); });
}

// Looks the setting up by the code in the current row instead of copying the row, because the list
// holds neither the status nor the operation, and another workstation may have changed the setting
// since it was listed.
bool frmMarkupSettings::showCurrentRow()
{
    bool found = false;
    ui::attempt(this, [&] {
        const std::optional<MarkUpSetting> setting =
            markUpSetting(core::connection(), grdListing->TextMatrix(grdListing->Row(), ListCodeColumn));
        if (!setting) {
            ui::showMessage(this, QStringLiteral("No data found."), QStringLiteral("Message"), ui::Icon::NoIcon);
            return;
        }
        txtCode->setText(setting->MarkupID);
        txtMarkup->setText(setting->Markup);
        txtDesc->setText(setting->Description);
        chkActive->setChecked(setting->Status == u"A");
        // Checking one button clears the other through the toggled handler, so the previous
        // setting's operation does not stay checked beside it.
        if (setting->Operation == u"*")
            optMarkup[0]->setChecked(true);
        else if (setting->Operation == u"+")
            optMarkup[1]->setChecked(true);
        core::GetServerDate();
        // Set last, so a missing setting or an exception in any step above returns false and Edit
        // does not open the entry.
        found = true;
    });
    return found;
}

void frmMarkupSettings::grdListing_Click()
{
    showCurrentRow();
}

// Switches between entering (true) and browsing (false). The list is disabled during entry because
// a click on it would load another setting over what has been typed. Save and the code field are
// not touched here.
void frmMarkupSettings::setEntryEnabled(bool on)
{
    // The element type is spelled out because the pointers are of different widget classes, from
    // which a plain braced list could not deduce a common type.
    for (QWidget *field : std::initializer_list<QWidget *>{txtDesc, txtMarkup, chkActive, chkDefault, optMarkup[0], optMarkup[1]})
        field->setEnabled(on);
    cmdAdd->setEnabled(!on);
    cmdEdit->setEnabled(!on);
    grdListing->setEnabled(!on);
}

// The placeholder code is what makes the following save an add; without it the code of the last
// setting shown would be saved over.
void frmMarkupSettings::cmdAdd_Click()
{
    txtCode->setText(NewCode);
    txtDesc->clear();
    setEntryEnabled(true);
    // Must follow setEntryEnabled, since a disabled field does not accept the focus.
    txtMarkup->setFocus();
}

void frmMarkupSettings::cmdEdit_Click()
{
    // Catches the blank row that stands in the list while no setting has been loaded.
    if (grdListing->TextMatrix(grdListing->Row(), ListCodeColumn).isEmpty()) {
        ui::showMessage(this, QStringLiteral("Sorry, no code to edit."), Notification, ui::Icon::Critical);
        return;
    }
    // Reads the setting again, so editing starts from its present values, and stops if it has been
    // removed since the list was filled.
    if (!showCurrentRow())
        return;
    setEntryEnabled(true);
}

// The checks run before the transaction user is asked for, so nobody signs an entry that is then
// refused. Each refusal returns with the entry still open for correction.
void frmMarkupSettings::cmdSave_Click()
{
    if (ui::showMessage(this, QStringLiteral("Are you sure you want to save this entry?"), Notification,
                        ui::Icon::Question, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes) {
        // Answering No reloads the list but keeps the entry open with the typed values.
        load_Normalvalues();
        return;
    }
    if (txtDesc->text().isEmpty()) {
        ui::showMessage(this, QStringLiteral("Can't save blank description."), Notification, ui::Icon::Warning);
        return;
    }
    MarkUpSetting setting;
    // "A" is active and "I" inactive; showCurrentRow ticks the box for "A" alone.
    setting.Status = chkActive->isChecked() ? QStringLiteral("A") : QStringLiteral("I");
    if (setting.Status == u"I" && chkDefault->isChecked()) {
        ui::showMessage(this, QStringLiteral("Can't set as default value if item is inactive."), Notification,
                        ui::Icon::Warning);
        return;
    }
    // The charge screens read the value as a number, so a setting that holds none could never apply.
    if (!strictNumber(txtMarkup->text())) {
        ui::showMessage(this, QStringLiteral("Please enter a valid mark-up value."), Notification, ui::Icon::Warning);
        return;
    }
    // "*" is saved only when it alone is checked. Every other state gives "+", including neither
    // button checked, as both are after a save.
    setting.Operation = optMarkup[0]->isChecked() && !optMarkup[1]->isChecked() ? QStringLiteral("*") : QStringLiteral("+");
    // Either the placeholder from Add or the code of the setting being edited.
    setting.MarkupID = txtCode->text();
    setting.Markup = txtMarkup->text();
    setting.Description = txtDesc->text();
    // Every workstation charges by these settings: who changed one is on record.
    const QString user = core::validateTransactionUser(this);
    // An empty user means that nobody signed, and save() is then not called. When save() returns
    // false it has already dealt with the reason, so nothing more is said here.
    if (user.isEmpty() || !save(setting, user))
        return;
    ui::showMessage(this, QStringLiteral("Mark up successfully saved."), Notification, ui::Icon::Information);
    // Reached only after a successful save; until then the fields keep their values for another
    // try.
    txtCode->clear();
    txtDesc->clear();
    txtMarkup->clear();
    optMarkup[0]->setChecked(false);
    optMarkup[1]->setChecked(false);
    grdListing->setRow(1);
    setEntryEnabled(false);
    load_Normalvalues();
}

// Returns true only when the change is known to be committed. An edit uses a plain commit and
// leaves the commit result as constructed, so the switch below then reads its initial outcome.
bool frmMarkupSettings::save(const MarkUpSetting &setting, const QString &user)
{
    QString code;
    db::CommitResult commit;
    if (!ui::attempt(this, [&] {
            db::Connection &c = core::connection();
            // The block may run more than once, so the transaction, the earlier values and the
            // code are all obtained anew inside it.
            db::retryOnConflict(c, [&] {
                db::Transaction tx(c);
                const bool adding = setting.MarkupID.trimmed().compare(NewCode, Qt::CaseInsensitive) == 0;
                // Read before the write and in the same transaction, so the log gets the values
                // that this save replaces.
                const std::optional<MarkUpSetting> before = adding ? std::nullopt : markUpSetting(c, setting.MarkupID);
                // The returned code is used from here on, because an add knows only the
                // placeholder until now.
                code = saveMarkUpSetting(c, setting);
                // Changing the mark-up of code 7 from 1.5 to 2 gives "EDITED MARK UP SETTING 7:
                // 1.5 * A GLOVES TO 2 * A GLOVES". The wording follows whether an earlier setting
                // was found.
                const QString remark = before ? QStringLiteral("EDITED MARK UP SETTING ") + code + QStringLiteral(": ")
                                                    + logText(*before) + QStringLiteral(" TO ") + logText(setting)
                                              : QStringLiteral("ADDED MARK UP SETTING ") + code + QStringLiteral(": ")
                                                    + logText(setting);
                // Written on the same connection before the commit, so the setting and its log
                // entry stand or fall together.
                core::WriteStationLog(c, code, remark, user, core::session().StationCode);
                // Only an add needs its commit looked up: if the answer is lost, saving again
                // would create a second setting. The look-up goes by the new code and the
                // description.
                if (adding)
                    commit = db::commitOrLookUp(tx, c, [&](db::Connection &fresh) {
                        return markUpSettingStands(fresh, code, setting.Description);
                    });
                else
                    tx.commit();
            });
        }))
        return false;
    switch (commit.outcome) {
    case db::CommitOutcome::Committed:
        return true;
    // Nothing was stored, so the entry stays open and Save stays enabled for a repeat.
    case db::CommitOutcome::RolledBack:
        ui::showMessage(this,
                        QStringLiteral("The database stopped answering while the mark-up setting was being saved. Once it "
                                       "answered again, it was found not saved. Please save it again."),
                        Notification, ui::Icon::Warning);
        return false;
    case db::CommitOutcome::Unknown:
        // Another Save would add the setting a second time under the next code.
        cmdSave->setEnabled(false);
        // Nothing in this class enables Save again, so the dialog has to be reopened before
        // another setting can be saved.
        ui::showMessage(this,
                        QStringLiteral("The database stopped answering while the mark-up setting was being saved, and it "
                                       "cannot be found out whether it was saved as ")
                            + code
                            + QStringLiteral(". Close Mark-up Settings and open it again to see whether it is listed."),
                        Notification, ui::Icon::Critical);
        return false;
    }
    return false;
}

// Used on the way out only. Unlike setEntryEnabled it also turns off Save and the code field.
void frmMarkupSettings::LockEntry()
{
    cmdSave->setEnabled(false);
    txtCode->setEnabled(false);
    txtDesc->setEnabled(false);
    txtMarkup->setEnabled(false);
    optMarkup[0]->setEnabled(false);
    optMarkup[1]->setEnabled(false);
    cmdAdd->setEnabled(true);
    cmdEdit->setEnabled(true);
}

// Closes without asking, so an entry not yet saved is dropped.
void frmMarkupSettings::cmdExit_Click()
{
    LockEntry();
    accept();
}

} // namespace charges

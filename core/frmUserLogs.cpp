/*
 * Lets the user ask for the log by transaction type or by user, each with a start and end date,
 * and shows the NurseLogs report for the choice. The constructor makes the widgets first, because
 * laying them out, connecting them and filling in their starting values all use those pointers.
 * Both View buttons end in showLogs and differ only in the code, the pair of dates and the user
 * code they pass. The user to search for is read from the session once the modal user search has
 * closed.
 */
#include "frmUserLogs.h"

#include "KeyFilter.h"
#include "MessageBox.h"
#include "ReportEngine.h"
#include "Session.h"
#include "dialog_frame.h"
#include "frmUser.h"
#include "modGlobals.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <exception>
#include <utility>

namespace core {

namespace {

const QString Notification = QStringLiteral("Notification");
// Both report dates travel as text in this form, month first: the fifth of March goes out as 03/05
// followed by the four-digit year.
const QString DateFormat = QStringLiteral("MM/dd/yyyy");
// Takes the place of a transaction type's code when the search is by user. No entry of
// TransactionTypes has this letter, so the two searches never send the same code; a new type must
// not take it.
const QString UserSearchCode = QStringLiteral("V");

// The transaction types in the order the drop-down lists them, with the report's code of each.
const std::pair<const char *, const char *> TransactionTypes[] = {
    {"Build File OR Room", "I"}, {"Cancel Request", "A"},      {"Change Diet", "B"},
    {"Change Height and Weight", "C"}, {"Clinical Operation", "J"}, {"Edit Patient Profile", "D"},
    {"OR Schedule Operation", "K"}, {"Revoke Discharge Order", "E"}, {"Send Request", "F"},
};

QPushButton *labelButton(const QString &text, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFlat(true);
    // A push button inside a QDialog is auto-default unless told otherwise, and Enter pressed in
    // another field could then set it off.
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

QString frmUserLogs::transactionCode(const QString &text)
{
    // The whole text has to match, apart from letter case: "change diet" gives "B", while the same
    // words with a trailing space match nothing, as neither side is trimmed.
    const QString wanted = text.toUpper();
    for (const auto &[item, code] : TransactionTypes)
        if (QString::fromLatin1(item).toUpper() == wanted)
            return QString::fromLatin1(code);
    return QString();
}

frmUserLogs::frmUserLogs(QWidget *parent) : QDialog(parent)
{
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void frmUserLogs::createControls()
{
    setObjectName(QStringLiteral("frmUserLogs"));
    setWindowTitle(QStringLiteral("User Logs"));
    lblHeading = new QLabel(QStringLiteral("NURSE Logs -  Search Options"), this);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    makeHeading(lblHeading);
    optTransaction = new QRadioButton(QStringLiteral("Transaction"), this);
    optTransaction->setObjectName(QStringLiteral("optTransaction"));
    optUser = new QRadioButton(QStringLiteral("User"), this);
    optUser->setObjectName(QStringLiteral("optUser"));

    fraTransaction = new QGroupBox(QStringLiteral("Search by Transaction"), this);
    fraTransaction->setObjectName(QStringLiteral("fraTransaction"));
    cboTransactions = new QComboBox(fraTransaction);
    cboTransactions->setObjectName(QStringLiteral("cboTransactions"));
    // The box accepts typing, so its text may be something that no entry holds. NoInsert keeps
    // Enter from adding such text to the list, and lblSearch_Click looks the text up again before
    // it asks for a report.
    cboTransactions->setEditable(true);
    cboTransactions->setInsertPolicy(QComboBox::NoInsert);
    for (const auto &type : TransactionTypes)
        cboTransactions->addItem(QString::fromLatin1(type.first));
    ui::KeyFilter::install(cboTransactions, ui::KeyOption::NoApostrophe);
    dtpTransactionFrom = datePicker(fraTransaction, QStringLiteral("dtpTransactionFrom"));
    dtpTransactionTo = datePicker(fraTransaction, QStringLiteral("dtpTransactionTo"));
    lblSearch = labelButton(QStringLiteral("View"), QStringLiteral("lblSearch"), fraTransaction);

    fraUser = new QGroupBox(QStringLiteral("Search by User"), this);
    fraUser->setObjectName(QStringLiteral("fraUser"));
    txtEmployee = new QLineEdit(fraUser);
    txtEmployee->setObjectName(QStringLiteral("txtEmployee"));
    // The name has to come from the user search together with its code; typing here would let the
    // name and the code in txtCode drift apart.
    txtEmployee->setReadOnly(true);
    txtEmployee->setMinimumWidth(180);
    cmdSearch = new QPushButton(QStringLiteral("..."), fraUser);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setAutoDefault(false);
    txtCode = new QLineEdit(QStringLiteral("Dont delete me"), fraUser);
    txtCode->setObjectName(QStringLiteral("txtCode"));
    // Carries the selected user's code out of sight: cmdSearch_Click fills it and
    // lblViewUser_Click sends it, while the visible box shows just the name.
    txtCode->setVisible(false);
    dtpUserFrom = datePicker(fraUser, QStringLiteral("dtpUserFrom"));
    dtpUserTo = datePicker(fraUser, QStringLiteral("dtpUserTo"));
    lblViewUser = labelButton(QStringLiteral("View"), QStringLiteral("lblViewUser"), fraUser);

    lblClose = labelButton(QStringLiteral("Close"), QStringLiteral("lblClose"), this);
}

void frmUserLogs::buildLayout()
{
    auto *transactionLayout = new QFormLayout(fraTransaction);
    transactionLayout->addRow(QStringLiteral("Transaction Type:"), cboTransactions);
    transactionLayout->addRow(QStringLiteral("Start Date:"), dtpTransactionFrom);
    transactionLayout->addRow(QStringLiteral("End Date:"), dtpTransactionTo);
    transactionLayout->addRow(QString(), lblSearch);

    auto *userLayout = new QFormLayout(fraUser);
    auto *employeeRow = new QHBoxLayout;
    employeeRow->addWidget(txtEmployee, 1);
    employeeRow->addWidget(cmdSearch);
    userLayout->addRow(QStringLiteral(" User Name"), employeeRow);
    userLayout->addRow(QStringLiteral("Start Date:"), dtpUserFrom);
    userLayout->addRow(QStringLiteral("End Date:"), dtpUserTo);
    userLayout->addRow(QString(), lblViewUser);

    auto *modes = new QHBoxLayout;
    modes->addWidget(optTransaction);
    modes->addWidget(optUser);
    modes->addStretch();
    // Side by side; hiding the transaction frame moves the user frame into its place.
    auto *frames = new QHBoxLayout;
    frames->addWidget(fraTransaction);
    frames->addWidget(fraUser);
    frames->addStretch();
    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(lblClose);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblHeading);
    layout->addLayout(modes);
    layout->addLayout(frames);
    layout->addLayout(closeRow);
}

void frmUserLogs::connectSignals()
{
    // The clicked signal comes from the user's clicks and not from setChecked, so the two mode
    // methods can set these buttons without starting the slots again.
    connect(optTransaction, &QRadioButton::clicked, this, &frmUserLogs::optTransaction_Click);
    connect(optUser, &QRadioButton::clicked, this, &frmUserLogs::optUser_Click);
    connect(lblSearch, &QPushButton::clicked, this, &frmUserLogs::lblSearch_Click);
    connect(cmdSearch, &QPushButton::clicked, this, &frmUserLogs::cmdSearch_Click);
    connect(lblViewUser, &QPushButton::clicked, this, &frmUserLogs::lblViewUser_Click);
    connect(lblClose, &QPushButton::clicked, this, &frmUserLogs::lblClose_Click);
}

void frmUserLogs::loadLookups()
{
    ui::attempt(this, [&] {
        GetServerDate();
    });
    // The workstation's own date stands in when the session has no valid server date, so the
    // pickers still open on a real day.
    const QDate today = session().ServerDate.isValid() ? session().ServerDate.date() : QDate::currentDate();
    // All four pickers start on the same day, so a search with untouched dates asks for a period
    // that begins and ends on it.
    for (QDateEdit *picker : {dtpTransactionFrom, dtpTransactionTo, dtpUserFrom, dtpUserTo})
        picker->setDate(today);
    // A combo box selects its first entry as soon as one is added. Clearing both the index and the
    // edit text leaves it empty, so that View asks for a type instead of running the first in the
    // list.
    cboTransactions->setCurrentIndex(-1);
    cboTransactions->setEditText(QString());
    showTransactionMode();
}

void frmUserLogs::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs on each show event, so a dialog that is hidden and shown again returns to the centre.
    centreOnScreen(this);
}

// In this mode the user frame stays in view but disabled, which also blocks its search and View
// buttons, whereas showUserMode hides the transaction frame altogether. The two radio buttons
// share a parent, so checking one clears the other.
void frmUserLogs::showTransactionMode()
{
    optTransaction->setChecked(true);
    fraTransaction->setVisible(true);
    fraUser->setEnabled(false);
}

void frmUserLogs::showUserMode()
{
    optUser->setChecked(true);
    fraTransaction->setVisible(false);
    fraUser->setEnabled(true);
}

void frmUserLogs::optTransaction_Click()
{
    showTransactionMode();
}

void frmUserLogs::optUser_Click()
{
    showUserMode();
}

void frmUserLogs::lblSearch_Click()
{
    const QString text = cboTransactions->currentText();
    if (text.isEmpty()) {
        ui::showMessage(this, QStringLiteral("Please select transaction type."), Notification, ui::Icon::Information);
        return;
    }
    const QString code = transactionCode(text);
    if (code.isEmpty())
        return;
    // A transaction search is not tied to a user, so the user code goes out empty.
    showLogs(code, dtpTransactionFrom, dtpTransactionTo, QString());
    showTransactionMode();
}

void frmUserLogs::cmdSearch_Click()
{
    frmUser users(this);
    ui::execModal(users);
    // The name and the code must be copied together: lblViewUser_Click tests the name to see
    // whether a user was chosen, but it is the code that the report receives.
    txtEmployee->setText(session().SelectedUserName);
    txtCode->setText(session().SelectedUserCode);
}

void frmUserLogs::lblViewUser_Click()
{
    if (txtEmployee->text().trimmed().isEmpty()) {
        ui::showMessage(this, QStringLiteral("Please select employee."), Notification, ui::Icon::Information);
        return;
    }
    showLogs(UserSearchCode, dtpUserFrom, dtpUserTo, txtCode->text());
}

void frmUserLogs::showLogs(const QString &code, const QDateEdit *from, const QDateEdit *to, const QString &userCode)
{
    const Session &s = session();
    ui::attempt(this, [&] {
        // The values are given by position, so their order must not change. For "Send Request" the
        // third is "F" and the sixth is empty; for a user search they are "V" and the user's code.
        // The report file is looked for beneath the program's own folder, whatever the working
        // directory is. ShowReport names no file, so LoadReport has to run before it.
        reports::LoadReport(QCoreApplication::applicationDirPath() + QStringLiteral("\\Reports\\NurseLogs.RPT"),
                            {s.CurrentPatient.HospNum, s.HospitalInfo.Address1, code, from->date().toString(DateFormat),
                             to->date().toString(DateFormat), userCode, QString()});
        reports::ShowReport(reports::GroupTree::Hidden, QStringLiteral("Nurse Log"), reports::Output::MedicationSheet);
    });
}

void frmUserLogs::lblClose_Click()
{
    accept();
}

} // namespace core

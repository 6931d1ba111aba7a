/*
 * Lets the user find an operating room revenue item by code and set or clear its procedure tag,
 * which is kept as the item's section. A search fills in the description and the present tag, and
 * further typing in the code field clears the description again. Saving requires both code and
 * description, then the transaction user, and writes the section and a log entry in one
 * transaction. The user is told separately when no item matched the code.
 */
#include "frmTagORProcedures.h"

#include "ChargeLookups.h"
#include "Connection.h"
#include "ErrorBox.h"
#include "MessageBox.h"
#include "ProcessState.h"
#include "Session.h"
#include "SharedComponents.h"
#include "StationLog.h"
#include "Transaction.h"
#include "TransactionUserValidation.h"
#include "dialog_frame.h"
#include "procedure_tagging_queries.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace charges {

namespace {

const QString Notification = QStringLiteral("Notification");
// The section value that marks an item as a procedure; untagging writes an empty text in its
// place.
const QString ProcedureSection = QStringLiteral("PRC");
// Other revenue in the code search.
constexpr int OtherRevenueKind = 21;

} // namespace

frmTagORProcedures::frmTagORProcedures(QWidget *parent)
    : QDialog(parent)
{
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void frmTagORProcedures::createControls()
{
    setObjectName(QStringLiteral("frmTagORProcedures"));
    setWindowTitle(QStringLiteral("OR Revenue - Procedure Tagging"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    lblHeader = new QLabel(QStringLiteral("Code               Item Name"), this);
    txtCode = new QLineEdit(this);
    txtCode->setObjectName(QStringLiteral("txtCode"));
    // The filter sees the keys before the field does, which lets Enter start the search and other
    // keys discard the earlier result.
    txtCode->installEventFilter(this);
    txtDesc = new QLineEdit(this);
    txtDesc->setObjectName(QStringLiteral("txtDesc"));
    // Only a search fills this field, so a description standing here shows that an item was found;
    // cmdSave_Click depends on that.
    txtDesc->setReadOnly(true);
    cmdSearch = new QToolButton(this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    chkProcedure = new QCheckBox(QStringLiteral("OR Procedure"), this);
    chkProcedure->setObjectName(QStringLiteral("chkProcedure"));
    cmdSave = new QToolButton(this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setText(QStringLiteral("Save"));
    cmdSave->setAutoRaise(true);
}

void frmTagORProcedures::buildLayout()
{
    auto *frame = new QGroupBox(QStringLiteral("SEARCH ITEMS"), this);
    auto *fields = new QGridLayout(frame);
    fields->addWidget(lblHeader, 0, 0, 1, 3);
    fields->addWidget(txtCode, 1, 0);
    fields->addWidget(txtDesc, 1, 1);
    fields->addWidget(cmdSearch, 1, 2);
    fields->addWidget(chkProcedure, 2, 0);
    fields->addWidget(cmdSave, 2, 2);
    fields->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    resize(520, 150);
}

void frmTagORProcedures::connectSignals()
{
    connect(cmdSearch, &QToolButton::clicked, this, &frmTagORProcedures::cmdSearch_Click);
    connect(cmdSave, &QToolButton::clicked, this, &frmTagORProcedures::cmdSave_Click);
}

void frmTagORProcedures::loadLookups()
{
    // Runs last in the constructor, once buildLayout has given the dialog its size.
    core::centreOnScreen(this);
}

// Key presses in the code field other than Enter, even an arrow key, clear the description, and
// Save then asks for an item until the search is run again.
bool frmTagORProcedures::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtCode && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Key_Return is the main Enter key and Key_Enter the one on the numeric keypad.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            cmdSearch_Click();
            // Consumes the key, so that neither the field nor the dialog acts on it as well.
            return true;
        }
        // What was found belongs to the code as it stood.
        txtDesc->clear();
    }
    // Other keys go on to the field, which still receives what was typed.
    return QDialog::eventFilter(watched, event);
}

void frmTagORProcedures::cmdSearch_Click()
{
    ui::attempt(this, [this] {
        components::clsCodeSearch *search = &core::codeSearch();
        // The search object is shared, so the section is set before each search rather than relied
        // on from an earlier one.
        search->setOtherSectionID(QStringLiteral("OR"));
        // When the search yields nothing, the fields and the tag stay as they were.
        if (!search->SearchListing(txtCode->text().trimmed(), OtherRevenueKind))
            return;
        txtCode->setText(search->OtherRevenueRecord().ResultCode);
        txtDesc->setText(search->OtherRevenueRecord().OtherRevenue);
        // Must follow the setting of the code, because the tag is looked up for the code found and
        // not for what was typed. The box then shows the item's present state.
        chkProcedure->setChecked(core::IsORProcedureItem(txtCode->text()));
    });
}

void frmTagORProcedures::cmdSave_Click()
{
    if (txtDesc->text().trimmed().isEmpty() || txtCode->text().trimmed().isEmpty()) {
        ui::showMessage(this, QStringLiteral("Please select item to update."), Notification, ui::Icon::Information);
        return;
    }
    // An empty text, not Null: untagged items read as "".
    const QString section = chkProcedure->isChecked() ? ProcedureSection : QStringLiteral("");
    // Every workstation lists and prices procedures by this tag: who changed it is on record.
    const QString user = core::validateTransactionUser(this);
    // No user signed, so nothing is written.
    if (user.isEmpty())
        return;
    // No value means the save failed, 0 that no item has this code, and more than 0 that the tag
    // was written.
    const std::optional<int> changed = save(txtCode->text(), section, user);
    if (!changed)
        return;
    if (*changed == 0) {
        ui::showMessage(this, QStringLiteral("Item not found. Nothing was updated."), Notification, ui::Icon::Information);
        return;
    }
    ui::showMessage(this,
                    section == ProcedureSection ? QStringLiteral("Item successfully tagged as a procedure.")
                                                : QStringLiteral("Item successfully untagged as a procedure."),
                    Notification, ui::Icon::Information);
}

// Returns the number of items changed, or no value when the work failed.
std::optional<int> frmTagORProcedures::save(const QString &code, const QString &section, const QString &user)
{
    int changed = 0;
    const bool ran = ui::attempt(this, [&] {
        db::Connection &c = core::connection();
        // A conflict may run the block again; the earlier section and the count are then taken
        // afresh.
        db::retryOnConflict(c, [&] {
            db::Transaction tx(c);
            // Has to be read before the update, which overwrites it.
            const std::optional<QString> before = orItemSection(c, code);
            changed = setORItemSection(c, code, section);
            // An unknown code leaves no log entry. Tagging item 105 logs "TAGGED OR PROCEDURE 105:
            // SECTION  TO PRC"; untagging uses the same words with PRC before the TO and nothing
            // after it.
            if (changed > 0)
                core::WriteStationLog(c, code.trimmed(),
                                      QStringLiteral("TAGGED OR PROCEDURE ") + code.trimmed() + QStringLiteral(": SECTION ")
                                          + (before ? before->trimmed() : QString()) + QStringLiteral(" TO ") + section,
                                      user, core::session().StationCode);
            tx.commit();
        });
    });
    // The count may come from a run that was rolled back, so it is handed on only when the whole
    // block succeeded.
    return ran ? std::optional<int>(changed) : std::nullopt;
}

} // namespace charges

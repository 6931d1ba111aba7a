/*
 * Gives the request screens their common frame: building the window, opening it for an admission,
 * deleting a line, checking the lines before sending and applying the print setting. The
 * constructor builds the controls into m_ui, which the other methods rely on. openFor() then
 * stores the admission and loads the form.
 */
#include "RequestEntryDialog.h"

#include "ChargeEntryGrid.h"
#include "EntryScreenFrame.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "RequestEntryGridPolicy.h"
#include "Session.h"
#include "clsPatientSearch.h"

#include <QLineEdit>
#include <QPushButton>

namespace ward_requests {

RequestEntryDialog::RequestEntryDialog(QWidget *parent, const QString &name, const QString &caption, const QString &notice,
                                       std::unique_ptr<RequestEntryGridPolicy> policy)
    : QDialog(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    m_ui = BuildRequestEntryScreen(*this, notice, std::move(policy), [this](int index) { cmdMedOption_Click(index); });
    // The key preview runs the same handler as the Delete button, so both ways of deleting behave
    // alike.
    new charges::EntryKeyPreview(*this, [this] { cmdMedOption_Click(DeleteButton); });
}

void RequestEntryDialog::openFor(const WardRequestContext &context)
{
    // Stored before Form_Load(), which takes no argument and so has only the member to learn the
    // admission from.
    m_context = context;
    Form_Load();
}

void RequestEntryDialog::cmdDelete_Click()
{
    DeleteRequestLine(this, *m_ui.entry);
}

// Returns true, after telling the user why, at the first line that cannot be sent. Row 1 alone
// decides whether there is anything to send.
bool RequestEntryDialog::refusesLines(const QString &nothingToSend, bool dosage)
{
    const QString notification = QStringLiteral("Notification");
    const controls::FlexGrid &grid = *m_ui.mshflexEntry;
    if (grid.TextMatrix(1, ItemDescriptionColumn).isEmpty()) {
        ui::showMessage(this, nothingToSend, notification, ui::Icon::Information);
        return true;
    }
    // Row 0 holds the headings. Lines without an item description are passed over, so a blank last
    // line does not block sending.
    for (int row = 1; row < grid.Rows(); ++row) {
        const QString item = grid.TextMatrix(row, ItemDescriptionColumn);
        if (dosage && grid.TextMatrix(row, DosageColumn).trimmed().isEmpty() && !item.trimmed().isEmpty()) {
            ui::showMessage(this, QStringLiteral("Please provide dosage for ") + item + u'.', notification, ui::Icon::Information);
            return true;
        }
        if (!item.isEmpty() && grid.TextMatrix(row, RequestQuantityColumn).isEmpty()) {
            ui::showMessage(this, QStringLiteral("Please enter quantity to request for ") + item + u'.', notification,
                            ui::Icon::Information);
            m_ui.txtEntry->clear();
            m_ui.mshflexEntry->closeEditor();
            return true;
        }
    }
    return false;
}

// The flag and the button's caption are set together so that the button says what saving will do.
void RequestEntryDialog::takePrintSetting()
{
    m_printForm = core::session().NursingSettings.PrintPHCSRequest;
    m_ui.cmdMedOption[SaveButton]->setText(m_printForm ? QStringLiteral("Save/&Print") : QStringLiteral("&Save"));
}

} // namespace ward_requests

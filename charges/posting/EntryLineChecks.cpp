/*
 * Checks an entry grid before a save, asks the user for a last confirmation and collects the lines
 * to be written. checkEntryLines stops at the first problem it finds and tells the user about it,
 * while completeEntryLines picks rows without any message.
 */
#include "EntryLineChecks.h"

#include "ChargeEntryGrid.h"
#include "FlexGrid.h"
#include "MessageBox.h"

#include <QLineEdit>

namespace charges {

bool checkEntryLines(QWidget *screen, ChargeEntryGrid &entry, const EntryLineTexts &texts)
{
    const QString notification = QStringLiteral("Notification");
    controls::FlexGrid &grid = entry.grid();
    // Two rows are the heading and one data row. With more rows this test is skipped, and the
    // description test after the loop catches a blank grid.
    if (grid.Rows() == 2 && grid.TextMatrix(1, DeptCodeColumn).trimmed().isEmpty()) {
        ui::showMessage(screen, texts.BlankCharge, notification, ui::Icon::Warning);
        grid.setFocus();
        return false;
    }
    QString descriptions;
    for (int row = 1; row < grid.Rows(); ++row) {
        const ChargeLine line = entry.line(row);
        // Only a truly empty quantity is refused, so "0" passes here. A row without a description
        // isn't questioned, even if it has a quantity.
        if (!line.Description.isEmpty() && line.Quantity.isEmpty()) {
            ui::showMessage(screen, QStringLiteral("Please enter quantity to request for ") + line.Description + QStringLiteral("."),
                            notification, ui::Icon::Information);
            grid.closeEditor();
            grid.editor()->clear();
            return false;
        }
        // The texts are joined only to learn whether there is one at all; descriptions made of
        // spaces add nothing.
        descriptions += line.Description.trimmed();
    }
    if (descriptions.isEmpty()) {
        ui::showMessage(screen, texts.BlankData, notification, ui::Icon::Warning);
        grid.setFocus();
        return false;
    }
    return true;
}

QList<ChargeLine> completeEntryLines(const ChargeEntryGrid &entry)
{
    QList<ChargeLine> lines;
    // An incomplete row is left out silently, so the result can be shorter than the grid, or
    // empty.
    for (int row = 1; row < entry.grid().Rows(); ++row)
        if (entry.IsLineComplete(row))
            lines.append(entry.line(row));
    return lines;
}

bool confirmEnteredItems(QWidget *screen)
{
    // Anything but Yes counts as a refusal, closing the box included.
    return ui::showMessage(screen,
                           QStringLiteral("Please verify that the item(s) entered are true and correct. Especially the "
                                          "Department Code and the Item Code of the Procedure/Item.")
                               + QStringLiteral("\n\r") + QStringLiteral("Do you want to proceed in saving these charge(s)?"),
                           QStringLiteral("Important Message"), ui::Icon::Information, QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

} // namespace charges

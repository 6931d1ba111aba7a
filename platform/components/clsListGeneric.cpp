/*
 * Runs a modal pick list of generic medicines, which genericsMatching fills for the search text
 * the window passes, and returns the chosen code.
 */
#include "clsListGeneric.h"

#include "MessageBox.h"
#include "drug_queries.h"
#include "frmPickList.h"

namespace components {

clsListGeneric::clsListGeneric() : Component(QStringLiteral("Olbrethan.clsListGeneric")) {}

QString clsListGeneric::ShowList(const QString &text, bool)
{
    frmPickList list(QStringLiteral("Generic Medicines"),
                     {{QStringLiteral("Code"), 80}, {QStringLiteral("Generic Name"), 260},
                      {QStringLiteral("Classification"), 180}},
                     [this](const QString &search) { return genericsMatching(connection(), search); });
    list.setSearchText(text.trimmed());
    // Anything but an accepted dialog gives a null QString, for which isEmpty() is true.
    return ui::execModal(list) == QDialog::Accepted ? list.chosenCode() : QString();
}

} // namespace components

/*
 * Creates the five buttons of a record screen, stacks them in display order and asks the closing
 * question.
 */
#include "CommandColumn.h"

#include "MessageBox.h"
#include "RecordControls.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace operative_record {

CommandColumn::CommandColumn(QWidget *form)
{
    const char *captions[] = {"&Save", "&Close", "&Print", "&Anesthesia Record"};
    for (int i = 0; i < 4; ++i) {
        cmdOption[i] = new QPushButton(QLatin1String(captions[i]), form);
        cmdOption[i]->setObjectName(indexed("cmdOption", i));
        // Keeps Enter in a dialog's field from pressing one of these buttons.
        cmdOption[i]->setAutoDefault(false);
    }
    cmdReset = new QPushButton(QStringLiteral("&Reset"), form);
    cmdReset->setObjectName(QStringLiteral("cmdReset"));
    cmdReset->setAutoDefault(false);
    // The layout has no parent yet; the form must add it to its own.
    m_layout = new QVBoxLayout;
    // Display order is not index order, so cmdOption indices keep their meaning when buttons are
    // moved here.
    for (QPushButton *b : {cmdOption[2], cmdOption[0], cmdReset, cmdOption[3], cmdOption[1]})
        m_layout->addWidget(b);
    m_layout->addStretch();
}

bool CommandColumn::confirmsClose(QWidget *form)
{
    return ui::showMessage(form, QStringLiteral("Are you sure to close this window?"), QStringLiteral("Confirmation"),
                           ui::Icon::Question, QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

} // namespace operative_record

/*
 * Builds the widgets of a request entry dialog, ties them to the entry engine and carries out the
 * deletion of a line. CreateRequestEntryControls makes and connects the parts, and
 * BuildRequestEntryScreen calls it before adding the notice and the layout. The widgets created
 * here are children of the dialog, so the pointers in the returned struct are valid only as long
 * as the dialog lives.
 */
#include "RequestEntryScreen.h"

#include "ChargeEntryGrid.h"
#include "FlexGrid.h"
#include "KeyFilter.h"
#include "MessageBox.h"
#include "RequestEntryGridPolicy.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ward_requests {

namespace {

// Fifteen twips make one pixel at 96 dots per inch; the division drops any remainder.
constexpr int px(int twips)
{
    return twips / 15;
}

// Takes the Esc that reaches the screen: a request screen is left by Close or by its save, so Esc does
// nothing and no line typed is lost.
class EscapeKeepsOpen : public QObject
{
public:
    using QObject::QObject;

protected:
    // Returning true swallows the key press before QDialog can reject itself on it; other events
    // pass on.
    bool eventFilter(QObject *, QEvent *event) override
    {
        return event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape;
    }
};

} // namespace

RequestEntryControls CreateRequestEntryControls(QDialog &dialog, std::unique_ptr<RequestEntryGridPolicy> policy,
                                                std::function<void(int)> click)
{
    RequestEntryControls c;
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog.installEventFilter(new EscapeKeepsOpen(&dialog));
    c.mshflexEntry = new controls::FlexGrid(&dialog);
    c.mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    // The editor belongs to the grid, so this is a second pointer to it and not a new widget.
    c.txtEntry = c.mshflexEntry->editor();
    c.txtEntry->setObjectName(QStringLiteral("txtEntry"));
    c.lblMessage = new QLabel(&dialog);
    c.lblMessage->setObjectName(QStringLiteral("lblMessage"));

    const char *captions[] = {"&Save", "&Close", "&Delete"};
    // The captions stand in the order of RequestButton, since the loop index is what the click
    // handler receives.
    for (int i = 0; i < int(c.cmdMedOption.size()); ++i) {
        c.cmdMedOption[i] = new QPushButton(QString::fromLatin1(captions[i]), &dialog);
        c.cmdMedOption[i]->setObjectName(QStringLiteral("cmdMedOption%1").arg(i));
        // Buttons in a QDialog are auto-default, so without this an Enter in the dialog could
        // click one.
        c.cmdMedOption[i]->setAutoDefault(false);
        QObject::connect(c.cmdMedOption[i], &QPushButton::clicked, &dialog, [click, i] { click(i); });
    }

    // The request grid has no departments: its Code column is the screen's own entry.
    auto *departments = new QTreeWidget(&dialog);
    departments->hide();
    // The engine takes over the policy here; the caller's pointer is empty afterwards.
    c.entry = new charges::ChargeEntryGrid(*c.mshflexEntry, *c.lblMessage, *departments, std::move(policy), &dialog);
    return c;
}

RequestEntryControls BuildRequestEntryScreen(QDialog &dialog, const QString &notice,
                                             std::unique_ptr<RequestEntryGridPolicy> policy, std::function<void(int)> click)
{
    RequestEntryControls c = CreateRequestEntryControls(dialog, std::move(policy), std::move(click));
    c.Label1 = new QLabel(notice, &dialog);
    c.Label1->setObjectName(QStringLiteral("Label1"));
    c.Label1->setWordWrap(true);

    auto *outer = new QVBoxLayout(&dialog);
    outer->addWidget(c.lblMessage);
    outer->addWidget(c.mshflexEntry, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(c.Label1, 1);
    for (QPushButton *button : c.cmdMedOption)
        bottom->addWidget(button);
    outer->addLayout(bottom);
    // 11685 by 6810 twips comes to 779 by 454 pixels.
    dialog.setFixedSize(px(11685), px(6810));
    return c;
}

void DeleteRequestLine(QWidget *parent, charges::ChargeEntryGrid &entry)
{
    // A row below 1 is no data line, so nothing is asked or deleted.
    const int row = entry.grid().Row();
    if (row < 1)
        return;
    if (!entry.HasLineEntries(row)) {
        ui::showMessage(parent, QStringLiteral("Row cannot be deleted because there are no entries yet."),
                        QStringLiteral("Notification"), ui::Icon::Information);
        return;
    }
    const auto answer = ui::showMessage(parent, QStringLiteral("Are you sure to delete the request?"),
                                        QStringLiteral("Confirmation"), ui::Icon::Question,
                                        QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::Yes)
        entry.DeleteEntryLine(row);
    else
        entry.RenumberLines();
}

} // namespace ward_requests

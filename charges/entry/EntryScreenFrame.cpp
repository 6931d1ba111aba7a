/*
 * Creates, lays out and fills the frame around an entry grid, and handles removing lines and
 * previewing keys for the screens that use it. A screen first creates the controls, then passes
 * the same struct to the layout and later to each showing of an admission. The struct holds plain
 * pointers; the widgets belong to the screen through their Qt parents. The key preview listens on
 * the whole application and picks out the keys meant for its screen.
 */
#include "EntryScreenFrame.h"

#include "ChargeEntryGrid.h"
#include "ChargeScreenFrame.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "KeyFilter.h"
#include "MessageBox.h"
#include "PostChargesContext.h"
#include "Session.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace charges {

// The extern declaration in the header gives this constant its external linkage; a const at
// namespace scope would otherwise be local to this source file.
const QString ClearEntriesQuestion = QStringLiteral("Entered data will be cleared. Do you want to continue?");

// The order of creation matters: Qt's default Tab order follows it, so moving a control here
// changes where Tab goes.
EntryScreenControls createEntryScreenControls(QWidget &screen, const EntryScreenShape &shape)
{
    EntryScreenControls c;
    c.header = new QGroupBox(&screen);
    c.header->setObjectName(QString::fromLatin1(shape.headerName));
    // Otherwise the header frame is left empty here, without a layout, for the screen to fill.
    if (shape.headerBoxesFirst)
        buildChargeHeader(*c.header);

    c.departments = new QGroupBox(QStringLiteral("Department Codes"), &screen);
    c.departments->setObjectName(QString::fromLatin1(shape.departmentsName));
    c.lvwDepartments = createDepartmentList(*c.departments);

    // Never shown by this code: it carries the charging station's code, which showAdmission writes
    // into it.
    c.lblDeptCode = new QLabel(&screen);
    c.lblDeptCode->setObjectName(QStringLiteral("lblDeptCode"));
    c.lblDeptCode->hide();

    c.entryFrame = new QGroupBox(&screen);
    c.entryFrame->setObjectName(QString::fromLatin1(shape.entryName));
    c.mshflexEntry = new controls::FlexGrid(c.entryFrame);
    c.mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    // The editor belongs to the grid; it is only given a name here, so that it can be found by it.
    c.txtEntry = c.mshflexEntry->editor();
    c.txtEntry->setObjectName(QStringLiteral("txtEntry"));

    c.fraMessage = new QGroupBox(QStringLiteral("Message"), &screen);
    c.fraMessage->setObjectName(QStringLiteral("fraMessage"));
    c.lblMessage = new QLabel(c.fraMessage);
    c.lblMessage->setObjectName(QStringLiteral("lblMessage"));
    c.lblMessage->setWordWrap(true);
    if (shape.promptColumn) {
        // Two inches, which hold the longest prompt in a few lines; a long one would otherwise widen the
        // column and narrow the entry grid beside it.
        c.lblMessage->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // At 96 dots per inch this is 192 pixels.
        c.fraMessage->setMinimumWidth(c.fraMessage->logicalDpiX() * 2);
    }

    c.fraList = new QGroupBox(shape.listCaption, &screen);
    c.fraList->setObjectName(QStringLiteral("fraList"));
    c.mshflexList = new controls::FlexGrid(c.fraList);
    c.mshflexList->setObjectName(QStringLiteral("mshflexList"));
    c.txtMessage = new QLineEdit(shape.emptyListText, c.fraList);
    c.txtMessage->setObjectName(QStringLiteral("txtMessage"));
    c.txtMessage->setReadOnly(true);
    return c;
}

void layoutEntryScreen(QWidget &screen, const EntryScreenControls &c, const QList<QWidget *> &sideButtons, QWidget *belowPrompt)
{
    (new QVBoxLayout(c.departments))->addWidget(c.lvwDepartments);
    (new QVBoxLayout(c.entryFrame))->addWidget(c.mshflexEntry);
    (new QVBoxLayout(c.fraMessage))->addWidget(c.lblMessage);

    auto *side = new QVBoxLayout;
    for (QWidget *button : sideButtons)
        side->addWidget(button);
    side->addWidget(c.fraMessage);
    if (belowPrompt)
        side->addWidget(belowPrompt);
    // The stretch takes the spare height, so the buttons and the prompt stay together at the top.
    side->addStretch();

    auto *main = new QGridLayout(&screen);
    main->addWidget(c.header, 0, 0, 1, 2);
    main->addWidget(c.entryFrame, 1, 0);
    main->addLayout(side, 1, 1);
    main->addWidget(c.fraList, 2, 0, 1, 2);
    main->addWidget(c.departments, 0, 2, 3, 1);
    main->addWidget(c.lblDeptCode, 3, 0);
    // The entry grid and the list share the height 3 to 2, as far as their minimum sizes allow;
    // column 0 alone takes spare width, so the side column and the departments stay narrow.
    main->setRowStretch(1, 3);
    main->setRowStretch(2, 2);
    main->setColumnStretch(0, 1);
}

// Starts at row 1 because row 0 is the heading. Without `countPackages`, waiting package items do
// not count and a grid of blank lines gives false.
bool hasEntryLines(const ChargeEntryGrid &entry, bool countPackages)
{
    for (int row = 1; row < entry.grid().Rows(); ++row)
        if (entry.HasLineEntries(row))
            return true;
    return countPackages && !entry.PackageItems.isEmpty();
}

void showAdmission(QWidget &screen, const EntryScreenControls &c, const PostChargesContext &context,
                   const QList<ChargingDepartment> &departments, const QString &caption)
{
    // Each opening brings the whole list; the list is not added to.
    showChargeContext(screen, *c.lvwDepartments, context, departments);
    c.lblDeptCode->setText(context.deptCode.isEmpty() ? core::session().StationCode : context.deptCode);
    screen.setWindowTitle(context.caption.isEmpty() ? caption : context.caption);
}

void IgnoreEntryLines(ChargeEntryGrid &entry)
{
    for (int row = entry.grid().Rows() - 1; row >= 2; --row)
        entry.RemoveEntryLine(row);
    entry.RemoveEntryLine(1);
    entry.grid().editor()->setFocus();
}

void DeleteCurrentEntryLine(QWidget &screen, ChargeEntryGrid &entry, const QString &noEntries, const QString &question,
                            const QString &questionTitle)
{
    // The row is read once, so the line deleted is the one that was current when the question was
    // asked. On the heading, or with no current row, nothing happens and no message is shown.
    const int row = entry.grid().Row();
    if (row < 1)
        return;
    if (!entry.HasLineEntries(row)) {
        ui::showMessage(&screen, noEntries, QStringLiteral("Notification"), ui::Icon::Information);
        return;
    }
    if (!ui::askYes(&screen, question, questionTitle))
        return;
    entry.DeleteEntryLine(row);
}

// `f3` is called without a test and must not be empty; `other` may be.
EntryKeyPreview::EntryKeyPreview(QWidget &screen, std::function<void()> f3, KeyHandler other)
    : QObject(&screen)
    , m_screen(screen)
    , m_f3(std::move(f3))
    , m_other(std::move(other))
{
    // A filter on the application sees an event before the widget it is sent to, which lets the
    // screen act ahead of its own controls.
    qApp->installEventFilter(this);
}

EntryKeyPreview::~EntryKeyPreview()
{
    // Taken off before the members are destroyed, so no event can reach the handlers while they
    // go.
    qApp->removeEventFilter(this);
}

std::function<void()> EntryKeyPreview::removesCurrentLine(QWidget &screen, ChargeEntryGrid &entry)
{
    // The row is read when the key is pressed, not when the handler is made. Both references are
    // kept in the handler, so the screen and the grid must outlive it.
    return [&screen, &entry] { ui::attempt(&screen, [&entry] { entry.RemoveEntryLine(entry.grid().Row()); }); };
}

// True ends the event's way to the control, false lets it go on. The apostrophe and F3 are settled
// first, so `other` never receives them.
bool EntryKeyPreview::eventFilter(QObject *watched, QEvent *event)
{
    QKeyEvent *key = ui::keyPressWithin(m_screen, watched, event);
    if (!key)
        return false;
    if (ui::isApostrophe(*key))
        return true;
    if (key->key() == Qt::Key_F3) {
        m_f3();
        return true;
    }
    return m_other && m_other(watched, *key);
}

} // namespace charges

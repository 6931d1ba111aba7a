/*
 * Provides the panels for listing, adding and renaming operating rooms and for setting the day's
 * length and increment. The owner opens the room list or the parameters; the add and rename panels
 * are reached from the list's buttons. Each write first passes askTransactionUser and is made
 * under the session's validated user. After a successful write scheduleChanged is emitted so that
 * listeners can reload, while a refusal or a caught error leaves the panel open with its entries.
 * Button handlers take an index, where 0 is Ok, or Add in the room list.
 */
#include "ScheduleBoardPanels.h"

#include "Connection.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "Session.h"
#include "TransactionUser.h"
#include "modGlobals.h"
#include "room_queries.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>
#include <functional>
#include <optional>

namespace scheduling {

namespace {

const QString Notification = QStringLiteral("Notification");
const QString ProvideRoomName = QStringLiteral("Please provide room name.");

// The object name joins the array name and index, so "cmdAction" and 3 give "cmdAction_3".
QPushButton *button(QWidget *parent, const QString &caption, const char *array, int index)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(array)).arg(index));
    return b;
}

// Starts hidden, as panels appear only when a Show method or a button handler asks for them.
QGroupBox *panel(QWidget *parent, const char *name, const QString &heading)
{
    auto *p = new QGroupBox(heading, parent);
    p->setObjectName(QString::fromLatin1(name));
    // Each panel lies over the day's bookings and paints its own background.
    p->setAutoFillBackground(true);
    p->setVisible(false);
    return p;
}

// The number in the first two characters of a box's text: "8 hours" gives 8, "15 - sch15Minute" 15.
std::optional<int> leadingNumber(const QString &text)
{
    // Two characters are enough for the texts built here: "1 hour" is cut to "1 " and trimmed to
    // 1. Text without a number there gives no value, which cmdParameter_Click refuses.
    bool ok = false;
    const int n = text.left(2).trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

} // namespace

ScheduleBoardPanels::ScheduleBoardPanels(QWidget *parent) : QWidget(parent)
{
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

// The number must come first, because leadingNumber reads it back when the parameters are saved.
QString ScheduleBoardPanels::dayLengthText(int hours)
{
    return QString::number(hours) + (hours == 1 ? QStringLiteral(" hour") : QStringLiteral(" hours"));
}

// Pads the second number to two digits but not the first: 5 gives "5 - sch05Minute" and 15 gives
// "15 - sch15Minute". leadingNumber relies on the unpadded number at the front.
QString ScheduleBoardPanels::incrementText(int minutes)
{
    return QString::number(minutes) + (minutes < 10 ? QStringLiteral(" - sch0") : QStringLiteral(" - sch")) + QString::number(minutes)
           + QStringLiteral("Minute");
}

void ScheduleBoardPanels::createControls()
{
    setObjectName(QStringLiteral("ScheduleBoardPanels"));
    pictRoom = panel(this, "pictRoom", QStringLiteral("List of OR Rooms"));
    mshflexORRoom = new controls::FlexGrid(pictRoom);
    mshflexORRoom->setObjectName(QStringLiteral("mshflexORRoom"));
    cmdAction[0] = button(pictRoom, QStringLiteral("&Add"), "cmdAction", 0);
    cmdAction[1] = button(pictRoom, QStringLiteral("&Rename"), "cmdAction", 1);
    // Index 2 has no button, so code that walks cmdAction has to skip it, as connectSignals does.
    cmdAction[3] = button(pictRoom, QStringLiteral("&Cancel"), "cmdAction", 3);

    pictAddRoom = panel(this, "pictAddRoom", QStringLiteral("Add Room"));
    txtAddRoom = new QLineEdit(pictAddRoom);
    txtAddRoom->setObjectName(QStringLiteral("txtAddRoom"));
    cmdAddRoom[0] = button(pictAddRoom, QStringLiteral("&Ok"), "cmdAddRoom", 0);
    cmdAddRoom[1] = button(pictAddRoom, QStringLiteral("&Cancel"), "cmdAddRoom", 1);

    pictEditRoom = panel(this, "pictEditRoom", QStringLiteral("Edit Room"));
    txtRoomName = new QLineEdit(pictEditRoom);
    txtRoomName->setObjectName(QStringLiteral("txtRoomName"));
    cmdRoom[0] = button(pictEditRoom, QStringLiteral("&Ok"), "cmdRoom", 0);
    cmdRoom[1] = button(pictEditRoom, QStringLiteral("&Cancel"), "cmdRoom", 1);

    pictParameter = panel(this, "pictParameter", QStringLiteral("Set Schedule Parameters"));
    for (int i = 0; i < 2; ++i) {
        cboDaylength[i] = new QComboBox(pictParameter);
        cboDaylength[i]->setObjectName(QStringLiteral("cboDaylength_%1").arg(i));
        // Editable, so that a stored value outside the list can still be shown and other values
        // typed; NoInsert keeps typed text from being added to the choices.
        cboDaylength[i]->setEditable(true);
        cboDaylength[i]->setInsertPolicy(QComboBox::NoInsert);
    }
    cmdParameter[0] = button(pictParameter, QStringLiteral("&Ok"), "cmdParameter", 0);
    cmdParameter[1] = button(pictParameter, QStringLiteral("&Cancel"), "cmdParameter", 1);
}

void ScheduleBoardPanels::buildLayout()
{
    auto *room = new QVBoxLayout(pictRoom);
    room->addWidget(mshflexORRoom, 1);
    auto *roomButtons = new QHBoxLayout;
    roomButtons->addWidget(cmdAction[0]);
    roomButtons->addWidget(cmdAction[1]);
    roomButtons->addWidget(cmdAction[3]);
    room->addLayout(roomButtons);

    // The add and rename panels share this arrangement: label and field across both columns, with
    // Ok and Cancel beneath.
    auto twoButtons = [](QGroupBox *box, QWidget *field, const QString &label, QPushButton *ok, QPushButton *cancel) {
        auto *l = new QGridLayout(box);
        l->addWidget(new QLabel(label, box), 0, 0, 1, 2);
        l->addWidget(field, 1, 0, 1, 2);
        l->addWidget(ok, 2, 0);
        l->addWidget(cancel, 2, 1);
    };
    twoButtons(pictAddRoom, txtAddRoom, QStringLiteral("Enter the Name of the Room"), cmdAddRoom[0], cmdAddRoom[1]);
    twoButtons(pictEditRoom, txtRoomName, QStringLiteral("Enter the New Name of the Room"), cmdRoom[0], cmdRoom[1]);

    auto *parameters = new QGridLayout(pictParameter);
    parameters->addWidget(new QLabel(QStringLiteral("DayLength"), pictParameter), 0, 0);
    parameters->addWidget(cboDaylength[0], 0, 1);
    parameters->addWidget(new QLabel(QStringLiteral("Schedule Increment"), pictParameter), 1, 0);
    parameters->addWidget(cboDaylength[1], 1, 1);
    parameters->addWidget(cmdParameter[0], 2, 0);
    parameters->addWidget(cmdParameter[1], 2, 1);

    // Qt layouts give hidden widgets no space, so a panel shown alone fills the whole width and
    // two visible ones stand side by side.
    auto *all = new QHBoxLayout(this);
    all->addWidget(pictRoom);
    all->addWidget(pictAddRoom);
    all->addWidget(pictEditRoom);
    all->addWidget(pictParameter);
}

void ScheduleBoardPanels::connectSignals()
{
    for (int i : {0, 1, 3})
        connect(cmdAction[i], &QPushButton::clicked, this, [this, i] { cmdAction_Click(i); });
    for (int i : {0, 1}) {
        connect(cmdAddRoom[i], &QPushButton::clicked, this, [this, i] { cmdAddRoom_Click(i); });
        connect(cmdRoom[i], &QPushButton::clicked, this, [this, i] { cmdRoom_Click(i); });
        connect(cmdParameter[i], &QPushButton::clicked, this, [this, i] { cmdParameter_Click(i); });
    }
    connect(mshflexORRoom, &QAbstractItemView::clicked, this, &ScheduleBoardPanels::mshflexORRoom_Click);
}

void ScheduleBoardPanels::loadLookups()
{
    for (int hours = 1; hours <= 24; ++hours)
        cboDaylength[0]->addItem(dayLengthText(hours));
    for (int minutes : {1, 2, 3, 4, 5, 6, 10, 15, 30, 60, 12})
        cboDaylength[1]->addItem(incrementText(minutes));
    // Rename needs a room to work on, so it stays off until a row of the list is clicked.
    cmdAction[1]->setEnabled(false);
}

// Rebuilds the list from the database and brings it to the front. Later handlers read the room's
// id from column 1 and its name from column 2, so the query's column order matters. Without rooms
// one blank row remains under the heading. When the read fails, the error is shown and the panel
// stays visible or hidden as it was.
void ScheduleBoardPanels::ShowRoomList()
{
    mshflexORRoom->Clear();
    mshflexORRoom->setCols(3);
    mshflexORRoom->setRows(2);
    mshflexORRoom->setColWidth(0, 1);
    mshflexORRoom->setColWidth(1, 1000);
    mshflexORRoom->setColWidth(2, 2300);
    try {
        db::ResultSet rooms = scheduleRooms(core::connection());
        if (rooms.rowCount() > 0)
            mshflexORRoom->fill(rooms, 1);
    } catch (const std::exception &e) {
        core::ShowErrorMessage(e, this);
        return;
    }
    mshflexORRoom->setEnabled(true);
    pictRoom->setVisible(true);
    pictRoom->raise();
    // The list was rebuilt, so an earlier click no longer counts as a choice.
    cmdAction[1]->setEnabled(false);
}

// Shows the given values as edit text instead of selecting an entry, so they appear even when the
// list lacks them: 8 and 20 give "8 hours" and "20 - sch20Minute".
void ScheduleBoardPanels::ShowScheduleParameters(int dayLength, int increment)
{
    cboDaylength[0]->setEditText(dayLengthText(dayLength));
    cboDaylength[1]->setEditText(incrementText(increment));
    pictParameter->setVisible(true);
    pictParameter->raise();
}

void ScheduleBoardPanels::HideAll()
{
    for (QGroupBox *p : {pictRoom, pictAddRoom, pictEditRoom, pictParameter})
        p->setVisible(false);
}

// Rename is turned off whether the panel opens or closes, so the next rename starts with a fresh
// click on a room.
void ScheduleBoardPanels::ShowEditRoomPanel(bool visible)
{
    pictEditRoom->setVisible(visible);
    if (visible) {
        pictEditRoom->raise();
        txtRoomName->setFocus();
    }
    cmdAction[1]->setEnabled(false);
}

void ScheduleBoardPanels::mshflexORRoom_Click()
{
    cmdAction[1]->setEnabled(true);
}

void ScheduleBoardPanels::cmdAction_Click(int index)
{
    if (index == 0) {
        pictAddRoom->setVisible(true);
        pictAddRoom->raise();
    } else if (index == 1) {
        // The box starts with the current name from column 2, so the user edits it rather than
        // typing it anew.
        txtRoomName->setText(mshflexORRoom->TextMatrix(mshflexORRoom->Row(), 2));
        pictEditRoom->setVisible(true);
        pictEditRoom->raise();
        txtRoomName->setFocus();
    } else {
        cmdAction[1]->setEnabled(false);
        pictRoom->setVisible(false);
    }
}

// The common path for adding and renaming: checks the name, asks for the user and confirmation,
// then runs the given write. True means the write went through; a blank name, a refusal or an
// error gives false, on which the callers keep their panel open.
bool ScheduleBoardPanels::changeRoom(const QString &name, const QString &refusal, const QString &question,
                                     const std::function<void(const QString &userId)> &write)
{
    if (name.trimmed().isEmpty()) {
        ui::showMessage(this, ProvideRoomName, Notification, ui::Icon::Information);
        return false;
    }
    try {
        if (!askTransactionUser(this, refusal, question))
            return false;
        // The user id is read only after askTransactionUser has agreed, so it must not be fetched
        // earlier and passed in.
        write(core::session().ValidatedUserID);
    } catch (const std::exception &e) {
        core::ShowErrorMessage(e, this);
        return false;
    }
    // Emitted only once the write has returned, so a listener that reloads finds the change.
    Q_EMIT scheduleChanged();
    ShowRoomList();
    return true;
}

void ScheduleBoardPanels::cmdAddRoom_Click(int index)
{
    const QString name = txtAddRoom->text();
    // Cancel (index 1) skips changeRoom through the short circuit and goes straight to closing the
    // panel; Ok closes it only when the room was added.
    if (index == 0
        && !changeRoom(name, QStringLiteral("Room was not added! "), QStringLiteral("Are you sure you want to add this room?"),
                       [&](const QString &userId) { addRoom(core::connection(), name, true, userId); }))
        return;
    pictAddRoom->setVisible(false);
    cmdAction[1]->setEnabled(false);
}

void ScheduleBoardPanels::cmdRoom_Click(int index)
{
    const QString name = txtRoomName->text();
    // Name and id are both read before the confirmation is asked, so the write applies to the room
    // that was current when Ok was pressed.
    const qint64 roomId = mshflexORRoom->TextMatrix(mshflexORRoom->Row(), 1).trimmed().toLongLong();
    if (index == 0
        && !changeRoom(name, QStringLiteral("Room was not updated! "), QStringLiteral("Are you sure you want to update this room?"),
                       [&](const QString &userId) { renameScheduleRoom(core::connection(), name, roomId, userId); }))
        return;
    ShowEditRoomPanel(false);
}

// Ok checks both boxes before asking for the user, and each early return leaves the panel open for
// another try. Cancel goes directly to the last line and hides it.
void ScheduleBoardPanels::cmdParameter_Click(int index)
{
    if (index == 0) {
        const std::optional<int> hours = leadingNumber(cboDaylength[0]->currentText());
        const std::optional<int> minutes = leadingNumber(cboDaylength[1]->currentText());
        if (!hours || !minutes) {
            // Names the first box that failed: the day length if it has no number, otherwise the
            // increment. The text is cut as leadingNumber cuts it, so "abc" is reported as 'ab',
            // in the wording of SQL Server's own conversion error.
            const QString bad = (hours ? cboDaylength[1] : cboDaylength[0])->currentText().left(2);
            core::ShowErrorMessage(QStringLiteral("Conversion failed when converting the varchar value '%1' to data type int.").arg(bad),
                                   this);
            return;
        }
        try {
            if (!askTransactionUser(this, QStringLiteral("Schedule parameters were not updated! "),
                                    QStringLiteral("Are you sure you want to update the schedule parameters?")))
                return;
            saveDayParameters(core::connection(), *hours, *minutes, core::session().ValidatedUserID);
        } catch (const std::exception &e) {
            core::ShowErrorMessage(e, this);
            return;
        }
        ui::showMessage(this, QStringLiteral("Schedule parameters updated successfully."), Notification, ui::Icon::Information);
        Q_EMIT scheduleChanged();
    }
    pictParameter->setVisible(false);
}

} // namespace scheduling

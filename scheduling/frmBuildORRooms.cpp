/*
 * Runs a two-tab dialog that keeps the OR rooms and the procedures assigned to them. A slot that
 * changes data checks its input, asks a transaction user to sign, runs a query and then reloads
 * what the change may have altered. After a room change that is refresh(), which rebuilds both
 * grids, the next ID and both room pickers; after a procedure change the assignment frame is
 * cleared and the room picked in cboRoomSearch is listed again. A procedure must be looked up
 * before it can be assigned, because the look-up fills txtCode. Query errors are caught and shown
 * in the method that ran the query.
 */
#include "ProcessState.h"
#include "frmBuildORRooms.h"

#include "CodeRecords.h"
#include "Connection.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "ReportEngine.h"
#include "Session.h"
#include "SharedComponents.h"
#include "TransactionUser.h"
#include "modGlobals.h"
#include "room_queries.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <exception>
#include <stdexcept>

namespace scheduling {

namespace {

const QString Notification = QStringLiteral("Notification");
// Shared by Add and Save, so both refuse a blank name in the same words.
const QString EnterRoomName = QStringLiteral("Please enter name of OR room.");

void inform(QWidget *parent, const QString &text)
{
    ui::showMessage(parent, text, Notification, ui::Icon::Information);
}

// The box is read-only to the user but still takes setText() from code, which is how IDs, codes
// and procedure names reach it.
QLineEdit *lockedBox(QWidget *parent, const char *name, bool bold)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    if (bold) {
        QFont f = box->font();
        f.setBold(true);
        box->setFont(f);
    }
    return box;
}

// Empties the grid and leaves the heading row 0 plus one blank row 1, the look of a list without
// records. The widths are read by the index of the headings, so both lists must have the same
// length. Widths are in twips, 1440 to the inch.
void layOutGrid(controls::FlexGrid *grid, const QStringList &headings, const QList<int> &twips)
{
    grid->Clear();
    grid->setCols(int(headings.size()));
    grid->setRows(2);
    for (int col = 0; col < headings.size(); ++col) {
        grid->setTextMatrix(0, col, headings[col]);
        grid->setColWidth(col, twips[col]);
    }
}

} // namespace

// The order matters: the layout and the connections use the controls, and loadLookups() writes
// into them and reads the database last, when the dialog is complete.
frmBuildORRooms::frmBuildORRooms(QWidget *parent) : QDialog(parent)
{
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void frmBuildORRooms::createControls()
{
    setObjectName(QStringLiteral("frmBuildORRooms"));
    setWindowTitle(QStringLiteral("Build OR Rooms"));
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));

    // The index into Frame1 is fixed by this list: 0 holds the new room, 1 the edited room, 2 the
    // procedure assignment. buildLayout() and clearEditFrame() rely on these numbers.
    const char *frameTitles[] = {"New Room", "Edit Room", "Assign Procedures"};
    for (int i = 0; i < 3; ++i) {
        Frame1[i] = new QGroupBox(QString::fromLatin1(frameTitles[i]), this);
        Frame1[i]->setObjectName(QStringLiteral("Frame1_%1").arg(i));
    }
    Frame2 = new QGroupBox(QStringLiteral("OR Rooms"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));

    // Shows the ID that the next room is expected to get. It is for display: cmdAdd_Click() does
    // not pass it to addRoom().
    txtRoomID = lockedBox(this, "txtRoomID", true);
    txtRoomName = new QLineEdit(this);
    txtRoomName->setObjectName(QStringLiteral("txtRoomName"));
    chkActive = new QCheckBox(QStringLiteral("Active"), this);
    chkActive->setObjectName(QStringLiteral("chkActive"));
    cmdAdd = new QPushButton(QStringLiteral("Add"), this);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));

    txtIDedit = lockedBox(this, "txtIDedit", true);
    txtNameEdit = new QLineEdit(this);
    txtNameEdit->setObjectName(QStringLiteral("txtNameEdit"));
    chkActiveEdit = new QCheckBox(QStringLiteral("Active"), this);
    chkActiveEdit->setObjectName(QStringLiteral("chkActiveEdit"));
    cmdSave = new QPushButton(QStringLiteral("Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    mshORRooms = new controls::FlexGrid(this);
    mshORRooms->setObjectName(QStringLiteral("mshORRooms"));
    lblEditNote = new QLabel(QStringLiteral("*Double-click item to edit."), this);
    lblEditNote->setObjectName(QStringLiteral("lblEditNote"));

    cboRoomSearch = new QComboBox(this);
    cboRoomSearch->setObjectName(QStringLiteral("cboRoomSearch"));
    mshProcedures = new controls::FlexGrid(this);
    mshProcedures->setObjectName(QStringLiteral("mshProcedures"));

    txtCode = lockedBox(this, "txtCode", true);
    cmdSearch = new QPushButton(QStringLiteral("..."), this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    txtProcedure = lockedBox(this, "txtProcedure", false);
    cboRoom = new QComboBox(this);
    cboRoom->setObjectName(QStringLiteral("cboRoom"));
    // Editable so that setEditText() can show a room name that is not among the listed active
    // rooms, such as that of an assignment to a room since taken out of use. eventFilter() limits
    // what can be typed.
    cboRoom->setEditable(true);
    // Without this, pressing Enter in an editable combo box would add the typed text to the list
    // as if it were a room.
    cboRoom->setInsertPolicy(QComboBox::NoInsert);
    cmdSaveProc = new QPushButton(QStringLiteral("Save"), this);
    cmdSaveProc->setObjectName(QStringLiteral("cmdSaveProc"));
    cmdRemove = new QPushButton(QStringLiteral("Remove"), this);
    cmdRemove->setObjectName(QStringLiteral("cmdRemove"));

    cmdPrint = new QPushButton(QStringLiteral("Print Procedure Assignment"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
}

// The controls were created as children of the dialog; adding them to a layout moves them under
// the frame or page which that layout serves. Frame1[0] and Frame1[1] share the first tab with the
// room grid, and Frame1[2] stands on the second.
void frmBuildORRooms::buildLayout()
{
    auto *newRoom = new QGridLayout(Frame1[0]);
    newRoom->addWidget(new QLabel(QStringLiteral("Room ID:"), Frame1[0]), 0, 0);
    newRoom->addWidget(txtRoomID, 0, 1);
    newRoom->addWidget(new QLabel(QStringLiteral("Room Name:"), Frame1[0]), 1, 0);
    newRoom->addWidget(txtRoomName, 1, 1, 1, 2);
    newRoom->addWidget(chkActive, 2, 1);
    newRoom->addWidget(cmdAdd, 2, 2);

    auto *editRoom = new QGridLayout(Frame1[1]);
    editRoom->addWidget(new QLabel(QStringLiteral("Room ID:"), Frame1[1]), 0, 0);
    editRoom->addWidget(txtIDedit, 0, 1);
    editRoom->addWidget(new QLabel(QStringLiteral("Room Name:"), Frame1[1]), 1, 0);
    editRoom->addWidget(txtNameEdit, 1, 1, 1, 3);
    editRoom->addWidget(chkActiveEdit, 2, 1);
    editRoom->addWidget(cmdSave, 2, 2);
    editRoom->addWidget(cmdCancel, 2, 3);

    auto *rooms = new QVBoxLayout(Frame2);
    rooms->addWidget(mshORRooms);
    rooms->addWidget(lblEditNote);

    auto *roomsPage = new QWidget(SSTab1);
    auto *roomsLayout = new QHBoxLayout(roomsPage);
    auto *frames = new QVBoxLayout;
    frames->addWidget(Frame1[0]);
    frames->addWidget(Frame1[1]);
    // The stretch takes up the spare height, so the two frames stay at the top instead of growing
    // with the grid.
    frames->addStretch();
    roomsLayout->addLayout(frames);
    roomsLayout->addWidget(Frame2, 1);

    auto *assign = new QGridLayout(Frame1[2]);
    assign->addWidget(new QLabel(QStringLiteral("Code:"), Frame1[2]), 0, 0);
    assign->addWidget(txtCode, 0, 1);
    assign->addWidget(cmdSearch, 0, 2);
    assign->addWidget(new QLabel(QStringLiteral("Procedure:"), Frame1[2]), 1, 0);
    assign->addWidget(txtProcedure, 1, 1, 1, 2);
    assign->addWidget(new QLabel(QStringLiteral("OR Room:"), Frame1[2]), 2, 0);
    assign->addWidget(cboRoom, 2, 1, 1, 2);
    auto *assignButtons = new QHBoxLayout;
    assignButtons->addStretch();
    assignButtons->addWidget(cmdSaveProc);
    assignButtons->addWidget(cmdRemove);
    assign->addLayout(assignButtons, 3, 0, 1, 3);

    auto *proceduresPage = new QWidget(SSTab1);
    auto *proceduresLayout = new QHBoxLayout(proceduresPage);
    auto *list = new QVBoxLayout;
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Select Room:"), proceduresPage));
    search->addWidget(cboRoomSearch, 1);
    list->addLayout(search);
    list->addWidget(mshProcedures, 1);
    proceduresLayout->addLayout(list, 1);
    auto *assignColumn = new QVBoxLayout;
    assignColumn->addWidget(Frame1[2]);
    assignColumn->addStretch();
    proceduresLayout->addLayout(assignColumn);

    SSTab1->addTab(roomsPage, QStringLiteral("OR Rooms"));
    SSTab1->addTab(proceduresPage, QStringLiteral("OR Procedures"));

    // Print and Close sit below the tabs, so they stay in reach on either page.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdClose);
    auto *main = new QVBoxLayout(this);
    main->addWidget(SSTab1, 1);
    main->addLayout(buttons);
    resize(820, 440);
}

void frmBuildORRooms::connectSignals()
{
    connect(cmdAdd, &QPushButton::clicked, this, &frmBuildORRooms::cmdAdd_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmBuildORRooms::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmBuildORRooms::cmdCancel_Click);
    // The signal's model index is dropped; the slot asks the grid for its current row instead.
    connect(mshORRooms, &QAbstractItemView::doubleClicked, this, &frmBuildORRooms::mshORRooms_DblClick);
    // activated fires on a choice by the user and not on setCurrentIndex(), so refilling the
    // picker in LoadRoomPickers() does not start a procedure query.
    connect(cboRoomSearch, &QComboBox::activated, this, &frmBuildORRooms::cboRoomSearch_Click);
    connect(cmdSearch, &QPushButton::clicked, this, &frmBuildORRooms::cmdSearch_Click);
    connect(cmdSaveProc, &QPushButton::clicked, this, &frmBuildORRooms::cmdSaveProc_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmBuildORRooms::cmdRemove_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmBuildORRooms::cmdPrint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmBuildORRooms::cmdClose_Click);
    cboRoomSearch->installEventFilter(this);
    cboRoom->installEventFilter(this);
    // In an editable combo box the inner line edit has the focus and gets the keys, so it needs
    // the filter too. It exists because createControls() made the box editable first.
    cboRoom->lineEdit()->installEventFilter(this);
}

void frmBuildORRooms::loadLookups()
{
    SSTab1->setCurrentIndex(0);
    chkActive->setChecked(false);
    clearEditFrame();
    // Remove stays hidden until LoadProcedureAssignment() finds a stored assignment for the
    // looked-up procedure.
    cmdRemove->setVisible(false);
    refresh();
}

// Returning true swallows the key before the control sees it. The event type is tested first
// because the cast to QKeyEvent is valid for key events alone.
bool frmBuildORRooms::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        // The room pickers take a room from the list only: "Select Room:" refuses every key, "OR Room:"
        // lets Backspace and Delete edit its text and refuses the rest.
        if (watched == cboRoomSearch)
            return true;
        if (watched == cboRoom || watched == cboRoom->lineEdit()) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Backspace gives false and goes on to the control; a letter or digit gives true and
            // is dropped. Text can therefore be shortened or emptied but not typed.
            return key != Qt::Key_Backspace && key != Qt::Key_Delete;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// SetUpGrids() comes first because it empties both grids. The procedure list ends up blank and
// LoadRoomPickers() leaves "Select Room:" without a choice, so the two agree.
void frmBuildORRooms::refresh()
{
    SetUpGrids();
    LoadRoomGrid();
    ShowNextRoomID();
    LoadRoomPickers();
}

void frmBuildORRooms::SetUpGrids()
{
    layOutGrid(mshORRooms, {QStringLiteral("Room ID"), QStringLiteral("Room Name"), QStringLiteral("Status")}, {1000, 2500, 1000});
    layOutGrid(mshProcedures, {QStringLiteral("Code"), QStringLiteral("Procedure")}, {1000, 4000});
}

void frmBuildORRooms::LoadRoomGrid()
{
    try {
        db::ResultSet rooms = roomGrid(core::connection());
        // An empty result skips fill(), which keeps the blank row that layOutGrid() made.
        if (rooms.rowCount() > 0)
            mshORRooms->fill(rooms);
    } catch (const std::exception &e) {
        core::ShowErrorMessage(e, this);
    }
}

void frmBuildORRooms::ShowNextRoomID()
{
    try {
        txtRoomID->setText(nextRoomId(core::connection()));
    } catch (const std::exception &e) {
        core::ShowErrorMessage(e, this);
    }
}

// Both pickers get the same active room names from one query. They are cleared before the query,
// so a failed read leaves them empty rather than showing an outdated list.
void frmBuildORRooms::LoadRoomPickers()
{
    cboRoom->clear();
    cboRoomSearch->clear();
    try {
        const QStringList names = activeRoomNames(core::connection());
        cboRoom->addItems(names);
        cboRoomSearch->addItems(names);
    } catch (const std::exception &e) {
        core::ShowErrorMessage(e, this);
    }
    // Adding items to an empty combo box makes the first one current. Index -1 undoes that, so no
    // room looks chosen until the user picks one.
    cboRoom->setCurrentIndex(-1);
    cboRoom->setEditText(QString());
    cboRoomSearch->setCurrentIndex(-1);
}

// Returns an empty string when the query fails, after showing the error. cmdSaveProc_Click()
// treats an empty ID as an unknown room and stops.
QString frmBuildORRooms::GetRoomIDByName(const QString &name)
{
    try {
        return roomIdByName(core::connection(), name);
    } catch (const std::exception &e) {
        core::ShowErrorMessage(e, this);
        return {};
    }
}

// Shows the room a procedure is already assigned to. No assignment gives an empty room text and
// hides Remove. The button follows the presence of the record and not the text, so an assignment
// with an empty room name can still be removed.
void frmBuildORRooms::LoadProcedureAssignment(const QString &code)
{
    try {
        const std::optional<QString> room = assignedRoomName(core::connection(), code);
        m_assignedRoomName = room.value_or(QString());
        cboRoom->setEditText(m_assignedRoomName);
        cmdRemove->setVisible(room.has_value());
    } catch (const std::exception &e) {
        core::ShowErrorMessage(e, this);
    }
}

void frmBuildORRooms::LoadRoomProcedures(const QString &roomId)
{
    // Cleared before the query, so a room without procedures, or a failed read, does not leave the
    // previous room's list on screen.
    layOutGrid(mshProcedures, {QStringLiteral("Code"), QStringLiteral("Procedure")}, {1000, 4000});
    try {
        db::ResultSet rows = roomProcedures(core::connection(), roomId);
        if (rows.rowCount() > 0)
            mshProcedures->fill(rows);
    } catch (const std::exception &e) {
        core::ShowErrorMessage(e, this);
    }
}

void frmBuildORRooms::clearEditFrame()
{
    // Disabling the frame disables the controls in it, Save included, so nothing can be saved
    // before a double-click has loaded a room and its ID.
    Frame1[1]->setEnabled(false);
    txtIDedit->clear();
    txtNameEdit->clear();
    chkActiveEdit->setChecked(false);
}

// Leaves m_assignedRoomName alone, so AssignedRoomName() still answers after the frame is emptied.
void frmBuildORRooms::clearAssignment()
{
    txtCode->clear();
    txtProcedure->clear();
    cboRoom->setEditText(QString());
}

// Reloads the procedures of the room chosen in cboRoomSearch. Assign and Remove call it too, so a
// change shows at once if that room is the one listed; with no room chosen the grid is left as it
// is.
void frmBuildORRooms::listChosenRoom()
{
    const QString room = cboRoomSearch->currentText();
    if (!room.isEmpty())
        LoadRoomProcedures(GetRoomIDByName(room));
}

// The checks run before the signature, so the user is not asked to sign for a name that will be
// refused. On failure the typed name stays in the box for another try.
void frmBuildORRooms::cmdAdd_Click()
{
    const QString name = txtRoomName->text();
    // Trimming serves this test alone: a name of blanks is refused, but a name with spaces around
    // it is checked and stored as typed.
    if (name.trimmed().isEmpty()) {
        inform(this, EnterRoomName);
        return;
    }
    try {
        // A duplicate test that cannot run refuses the add rather than letting a twin through.
        if (roomNameExists(core::connection(), name, QString())) {
            inform(this, QStringLiteral("New room was not saved. Room name already exists."));
            return;
        }
        if (!askTransactionUser(this, QStringLiteral("Room was not added! "), QStringLiteral("Are you sure you want to add this room?")))
            return;
        // The signer's ID is read after askTransactionUser() has returned true, and it goes to the
        // query along with the change.
        addRoom(core::connection(), name, chkActive->isChecked(), core::session().ValidatedUserID);
    } catch (const std::exception &e) {
        core::ShowErrorMessage(e, this);
        return;
    }
    inform(this, QStringLiteral("Room successfully added."));
    txtRoomName->clear();
    chkActive->setChecked(false);
    refresh();
}

void frmBuildORRooms::mshORRooms_DblClick()
{
    const int row = mshORRooms->Row();
    // Row 0 is the heading and holds no room.
    if (row < 1)
        return;
    Frame1[1]->setEnabled(true);
    txtIDedit->setText(mshORRooms->TextMatrix(row, 0));
    txtNameEdit->setText(mshORRooms->TextMatrix(row, 1));
    // The grid carries the status as text. The comparison is exact and case-sensitive, so other
    // text leaves the box unchecked.
    chkActiveEdit->setChecked(mshORRooms->TextMatrix(row, 2) == QLatin1String("Active"));
}

void frmBuildORRooms::cmdSave_Click()
{
    const QString name = txtNameEdit->text();
    if (name.trimmed().isEmpty()) {
        inform(this, EnterRoomName);
        return;
    }
    try {
        // Unlike Add, this passes the ID of the room being edited, so the query knows which record
        // the name belongs to.
        if (roomNameExists(core::connection(), name, txtIDedit->text())) {
            inform(this, QStringLiteral("Room details were not updated. Room name already exists."));
            return;
        }
        if (!askTransactionUser(this, QStringLiteral("Room was not updated! "),
                                QStringLiteral("Are you sure you want to update this room?")))
            return;
        saveRoom(core::connection(), txtIDedit->text(), name, chkActiveEdit->isChecked(), core::session().ValidatedUserID);
    } catch (const std::exception &e) {
        core::ShowErrorMessage(e, this);
        return;
    }
    inform(this, QStringLiteral("Room successfully updated."));
    refresh();
    clearEditFrame();
}

void frmBuildORRooms::cmdCancel_Click()
{
    clearEditFrame();
}

void frmBuildORRooms::cboRoomSearch_Click()
{
    listChosenRoom();
}

void frmBuildORRooms::cmdSearch_Click()
{
    try {
        // The component is shared and owned by sharedComponents(), so this borrowed pointer must
        // not be deleted here.
        components::clsCodeSearch *search = core::sharedComponents().CodeSearch.get();
        // Thrown to the catch below, so a missing component is reported the same way as a failed
        // search.
        if (!search)
            throw std::runtime_error("The code-search component has not been created.");
        // Set before each listing, since other users of the shared component may have chosen
        // another section.
        search->setOtherSectionID(QStringLiteral("OR"));
        // Leaving the search without a choice keeps the procedure and room already in the frame.
        if (!search->SearchListing(QString(), components::OtherRevenues))
            return;
        txtCode->setText(search->OtherRevenueRecord().ResultCode);
        txtProcedure->setText(search->OtherRevenueRecord().OtherRevenue);
    } catch (const std::exception &e) {
        core::ShowErrorMessage(e, this);
        return;
    }
    // Runs after the try block because it handles its own errors. It shows the procedure's present
    // room, which Save may then replace or Remove may clear.
    LoadProcedureAssignment(txtCode->text());
}

void frmBuildORRooms::cmdSaveProc_Click()
{
    if (txtCode->text().isEmpty()) {
        inform(this, QStringLiteral("Please select procedure to assign."));
        return;
    }
    // The text is resolved to an ID instead of using the list index, because Backspace can change
    // it: "OR 12" cut to "OR 1" is looked up as "OR 1", and a name that is not found stops the
    // save.
    const QString room = cboRoom->currentText();
    if (room.isEmpty()) {
        inform(this, QStringLiteral("Please select room to assign procedure."));
        return;
    }
    const QString roomId = GetRoomIDByName(room);
    if (roomId.isEmpty()) {
        inform(this, QStringLiteral("Room not found."));
        return;
    }
    if (!askTransactionUser(this, QStringLiteral("Procedure was not added! "),
                            QStringLiteral("Are you sure you want to add this procedure?")))
        return;
    try {
        assignProcedure(core::connection(), roomId, room, txtCode->text(), txtProcedure->text(), core::session().ValidatedUserID);
    } catch (const std::exception &e) {
        core::ShowErrorMessage(e, this);
        return;
    }
    inform(this, QStringLiteral("Procedure successfully assigned."));
    // Clearing the frame empties cboRoom, while the relisting reads cboRoomSearch, so the room on
    // view is kept.
    clearAssignment();
    listChosenRoom();
}

void frmBuildORRooms::cmdRemove_Click()
{
    if (!askTransactionUser(this, QStringLiteral("Procedure was not deleted! "),
                            QStringLiteral("Are you sure you want to delete this procedure?")))
        return;
    try {
        // The name that the removal returns replaces the one from the look-up, so
        // AssignedRoomName() reports the result of the latest operation.
        m_assignedRoomName = removeProcedure(core::connection(), txtCode->text(), core::session().ValidatedUserID);
    } catch (const std::exception &e) {
        core::ShowErrorMessage(e, this);
        return;
    }
    inform(this, QStringLiteral("Procedure successfully removed."));
    clearAssignment();
    listChosenRoom();
}

// The report gets the hospital's name and address but no room, so the choice in cboRoomSearch does
// not affect the printout.
void frmBuildORRooms::cmdPrint_Click()
{
    try {
        const core::HospitalInfoRecord &hospital = core::session().HospitalInfo;
        reports::LoadReport(QCoreApplication::applicationDirPath() + QStringLiteral("\\Reports\\ProcedureRoom.RPT"),
                            {hospital.Company, hospital.Address1});
        reports::ShowReport(reports::GroupTree::Shown, QStringLiteral("Procedures per OR Room"), reports::Output::MedicationSheet);
    } catch (const std::exception &e) {
        core::ShowErrorMessage(e, this);
    }
}

// Entries not yet saved are dropped without a question.
void frmBuildORRooms::cmdClose_Click()
{
    close();
}

} // namespace scheduling

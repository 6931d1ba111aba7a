/*
 * Edits the rights of one user in two steps: find and choose the user, then tick rights and save.
 * A search fills the grid, and chooseUser, reached by double-click or Enter, reads that user's
 * rights text, ticks the matching entries and unlocks the second step. Saving goes the other way,
 * from ticked entries to codes to one rights text. The list entries themselves carry the codes, so
 * loadLookups, which writes them, and rightCodeOfEntry, which reads them back, must agree on the
 * layout. m_userCode ties the ticks to the user they will be saved for.
 */
#include "frmUserRights.h"

#include "FlexGrid.h"
#include "KeyFilter.h"
#include "MessageBox.h"
#include "Session.h"
#include "UserRights.h"
#include "dialog_frame.h"
#include "modGlobals.h"
#include "user_grid.h"
#include "user_queries.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace core {

namespace {
// The code sits far to the right of the name, out of sight, as the entry's last two characters.
const int CodeIndent = 120;
// Grid columns that hold the user's code and name; they must agree with where fillUserGrid puts
// them.
const int CodeColumn = 1;
const int NameColumn = 2;
} // namespace

QString rightCodeOfEntry(const QString &entry)
{
    // An ItemID of "12" comes back as "12". With an ItemID of "7" the last two characters are "
    // 7", and trimming drops the space left over from the indent. A longer ItemID would lose its
    // front, so codes must stay within two characters.
    return entry.right(2).trimmed();
}

frmUserRights::frmUserRights(QWidget *parent) : QDialog(parent)
{
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void frmUserRights::createControls()
{
    setObjectName(QStringLiteral("frmUserRights"));
    setWindowTitle(QStringLiteral("User Rights"));
    lblTitle = new QLabel(QStringLiteral("Add/ Edit User Rights "), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    makeHeading(lblTitle);
    fraSearch = new QGroupBox(QStringLiteral("1. Search User"), this);
    fraSearch->setObjectName(QStringLiteral("fraSearch"));
    txtEmployeeID = new QLineEdit(fraSearch);
    txtEmployeeID->setObjectName(QStringLiteral("txtEmployeeID"));
    txtEmployee = new QLineEdit(fraSearch);
    txtEmployee->setObjectName(QStringLiteral("txtEmployee"));
    // Filled by chooseUser alone, from the same grid row as the code.
    txtEmployee->setReadOnly(true);
    cmdSearch = new QPushButton(QStringLiteral("Search"), fraSearch);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    fmeUsers = new QGroupBox(this);
    fmeUsers->setObjectName(QStringLiteral("fmeUsers"));
    grdUsers = new controls::FlexGrid(fmeUsers);
    grdUsers->setObjectName(QStringLiteral("grdUsers"));
    fraRights = new QGroupBox(QStringLiteral("2. Select User Rights"), this);
    fraRights->setObjectName(QStringLiteral("fraRights"));
    lstRights = new QListWidget(fraRights);
    lstRights->setObjectName(QStringLiteral("lstRights"));
    // The indent makes each entry much wider than the list. A scroll bar would let the user bring
    // the codes into view, and eliding would put dots into the shown text, so both are turned off.
    lstRights->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstRights->setTextElideMode(Qt::ElideNone);
    chkSelectAll = new QCheckBox(QStringLiteral("Select &All"), fraRights);
    chkSelectAll->setObjectName(QStringLiteral("chkSelectAll"));
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Keeps Enter free for the code box and the grid, where it searches and chooses; no button is
    // pressed by it as well.
    for (QPushButton *button : {cmdSearch, cmdSave, cmdClose})
        button->setAutoDefault(false);
    // The casts give the list one element type; without them the differing widget pointers could
    // not be deduced as a single initializer list.
    for (QWidget *field : {static_cast<QWidget *>(txtEmployeeID), static_cast<QWidget *>(txtEmployee),
                           static_cast<QWidget *>(grdUsers), static_cast<QWidget *>(lstRights)})
        ui::KeyFilter::install(field, ui::KeyOption::NoApostrophe);
}

void frmUserRights::buildLayout()
{
    auto *search = new QGridLayout(fraSearch);
    search->addWidget(new QLabel(QStringLiteral("Employee ID"), fraSearch), 0, 0);
    search->addWidget(txtEmployeeID, 0, 1);
    search->addWidget(cmdSearch, 0, 2);
    search->addWidget(new QLabel(QStringLiteral("Employee Name"), fraSearch), 1, 0);
    search->addWidget(txtEmployee, 1, 1, 1, 2);
    auto *users = new QVBoxLayout(fmeUsers);
    users->addWidget(grdUsers);
    auto *rights = new QVBoxLayout(fraRights);
    rights->addWidget(lstRights);
    rights->addWidget(chkSelectAll);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(fraSearch);
    layout->addWidget(fmeUsers, 1);
    layout->addWidget(fraRights, 2);
    layout->addLayout(buttons);
    resize(520, 560);
}

void frmUserRights::connectSignals()
{
    connect(cmdSearch, &QPushButton::clicked, this, &frmUserRights::cmdSearch_Click);
    connect(txtEmployeeID, &QLineEdit::returnPressed, this, &frmUserRights::cmdSearch_Click);
    connect(grdUsers, &QAbstractItemView::doubleClicked, this, &frmUserRights::grdUsers_DblClick);
    // Bound to clicked, so the list is changed as a whole just when the user works the check box.
    connect(chkSelectAll, &QCheckBox::clicked, this, &frmUserRights::chkSelectAll_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmUserRights::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmUserRights::reject);
    // The dialog sees the keys of these two widgets before they do, which eventFilter needs to
    // take over Down and Enter.
    txtEmployeeID->installEventFilter(this);
    grdUsers->installEventFilter(this);
}

void frmUserRights::loadLookups()
{
    // The dialog starts with the grid hidden and the rights and Save locked; chooseUser unlocks
    // them once a user's rights have been read.
    lstRights->clear();
    fmeUsers->hide();
    fraRights->setEnabled(false);
    cmdSave->setEnabled(false);
    ui::attempt(this, [&] {
        db::ResultSet catalogue = activeRightsCatalogue(connection());
        while (catalogue.next()) {
            // Passing the list as the parent also adds the entry to it, in the order the catalogue
            // returns its rows.
            auto *item = new QListWidgetItem(catalogue.text(QStringLiteral("Description"))
                                                 + QString(CodeIndent, u' ') + catalogue.text(QStringLiteral("ItemID")),
                                             lstRights);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // An entry shows a check box only once it has a check state, so the unticked state has
            // to be set explicitly.
            item->setCheckState(Qt::Unchecked);
        }
    });
    txtEmployeeID->setFocus();
}

void frmUserRights::cmdSearch_Click()
{
    fmeUsers->show();
    ui::attempt(this, [&] {
        // The query runs before the grid is emptied, so if it throws, the earlier rows are still
        // there.
        db::ResultSet users = nurseUsers(connection(), session().StationCode.trimmed(), txtEmployeeID->text());
        grdUsers->Clear();
        // Leaves the heading row and one row below it for fillUserGrid to start from.
        grdUsers->setRows(2);
        const bool found = fillUserGrid(*grdUsers, users);
        grdUsers->setEnabled(found);
        // Row 1 is the first user, and with the focus on the grid Enter can choose that user at
        // once. With nobody found the grid stays disabled.
        if (found) {
            grdUsers->setRow(1);
            grdUsers->setFocus();
        }
    });
}

void frmUserRights::grdUsers_DblClick()
{
    chooseUser(grdUsers->Row());
}

void frmUserRights::chooseUser(int row)
{
    // Row 0 is the heading, and an empty code marks a row without a user, as after a search that
    // found nobody.
    if (row < 1 || grdUsers->TextMatrix(row, CodeColumn).isEmpty())
        return;
    const QString code = grdUsers->TextMatrix(row, CodeColumn);
    QString rights;
    // The rights are read before any field changes. If the read fails, the previously chosen user,
    // the ticks and m_userCode all stay as they were and still belong together.
    try {
        rights = userRightsString(connection(), code.trimmed());
    } catch (const std::exception &e) {
        ShowErrorMessage(e, this);
        return;
    }
    m_userCode = code.trimmed();
    txtEmployeeID->setText(code);
    txtEmployee->setText(grdUsers->TextMatrix(row, NameColumn));
    tickUserRights(rights);
    fmeUsers->hide();
    fraRights->setEnabled(true);
    cmdSave->setEnabled(true);
}

void frmUserRights::tickUserRights(const QString &rights)
{
    // Ticks left from the previous user must go first, or they would be saved for the new one.
    for (int i = 0; i < lstRights->count(); ++i)
        lstRights->item(i)->setCheckState(Qt::Unchecked);
    for (const QString &code : rightCodes(rights)) {
        for (int i = 0; i < lstRights->count(); ++i) {
            // The first entry with the code is ticked and the search for that code ends. A code
            // that no entry carries ticks nothing.
            if (rightCodeOfEntry(lstRights->item(i)->text()) == code) {
                lstRights->item(i)->setCheckState(Qt::Checked);
                break;
            }
        }
    }
}

void frmUserRights::chkSelectAll_Click()
{
    const Qt::CheckState state = chkSelectAll->isChecked() ? Qt::Checked : Qt::Unchecked;
    for (int i = 0; i < lstRights->count(); ++i)
        lstRights->item(i)->setCheckState(state);
}

void frmUserRights::cmdSave_Click()
{
    // The new rights text is built from the ticks alone and replaces nothing piecemeal: unticking
    // an entry is what removes its code.
    QStringList codes;
    for (int i = 0; i < lstRights->count(); ++i)
        if (lstRights->item(i)->checkState() == Qt::Checked)
            codes.append(rightCodeOfEntry(lstRights->item(i)->text()));
    try {
        saveUserRights(connection(), m_userCode, rightsString(codes),
                       session().CurrentUser.EmployeeCode);
    } catch (const std::exception &e) {
        // After a failed save the dialog stays open with its ticks, so the user can try again.
        ShowErrorMessage(e, this);
        return;
    }
    ui::showMessage(this, QStringLiteral("User rights successfully updated."), QStringLiteral("Notification"),
                    ui::Icon::Information);
    accept();
}

bool frmUserRights::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Down moves from the code box into the grid, but only if the first user row holds a code.
        // Returning true ends the key's handling here.
        if (watched == txtEmployeeID && key == Qt::Key_Down && grdUsers->Rows() > 1
            && !grdUsers->TextMatrix(1, CodeColumn).isEmpty()) {
            grdUsers->setFocus();
            return true;
        }
        // Enter on the grid chooses the current row, just as a double-click does, and goes no
        // further.
        if (watched == grdUsers && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            chooseUser(grdUsers->Row());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace core

/*
 * Runs keyboard entry over a grid of charge lines with one floating editor. Typed keys reach
 * editorKey, which filters characters and hands move keys to KeyDown. There Enter runs the handler
 * of the current column, and an accepted entry goes on to AdvanceAfterEntry, which may append a
 * line and moves the editor. Cell changes in the grid reach EnterCell and LeaveCell; m_moving
 * silences the first and m_removing the second while the engine itself moves cells or removes
 * lines. The policy decides layout, locks and completeness, and PackageItems has to be kept in
 * step with the lines.
 */
#include "ChargeEntryGrid.h"

#include "ChargeLookups.h"
#include "EntryGridPolicy.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "PackageItems.h"
#include "PostChargesGridPolicy.h"
#include "ProcessState.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "SharedComponents.h"

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTreeWidget>
#include <algorithm>

namespace charges {

namespace {

const QColor PackageLineColour(0xFF, 0xC0, 0xC0);
const QString Notification = QStringLiteral("Notification");

const core::HospitalInfoRecord &hospital()
{
    return core::session().HospitalInfo;
}

const core::clsSettings &settings()
{
    return core::session().SystemSettings;
}

// Qt reports the main key as Key_Return and the keypad key as Key_Enter, so both are tested.
bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

ChargeEntryGrid::ChargeEntryGrid(controls::FlexGrid &grid, QLabel &prompt, QTreeWidget &departments, QObject *parent)
    : ChargeEntryGrid(grid, prompt, departments, std::make_unique<PostChargesGridPolicy>(), parent)
{
}

ChargeEntryGrid::ChargeEntryGrid(controls::FlexGrid &grid, QLabel &prompt, QTreeWidget &departments,
                                 std::unique_ptr<EntryGridPolicy> policy, QObject *parent)
    : QObject(parent)
    , m_grid(grid)
    , m_prompt(prompt)
    , m_departments(departments)
    , m_policy(std::move(policy))
{
    for (int col : m_policy->editorColumns())
        m_grid.setEditorHandler(col, [this](const controls::EditorKey &key) { return editorKey(key); });
    connect(&m_grid, &controls::FlexGrid::enterCell, this, &ChargeEntryGrid::EnterCell);
    connect(&m_grid, &controls::FlexGrid::leaveCell, this, &ChargeEntryGrid::LeaveCell);
    connect(&m_grid, &QAbstractItemView::clicked, this, &ChargeEntryGrid::EnterCell);
    // Passing this as the context ends the connection when the engine is destroyed. A null prompt
    // leaves the label as it is, while an empty but non-null one clears it.
    connect(m_grid.editor(), &QLineEdit::textChanged, this, [this] {
        if (const QString prompt = m_policy->typingPrompt(m_grid.Col()); !prompt.isNull())
            m_prompt.setText(prompt);
    });
}

// Defined here because the header only forward-declares EntryGridPolicy, and unique_ptr needs the
// complete type to delete it.
ChargeEntryGrid::~ChargeEntryGrid() = default;

void ChargeEntryGrid::setColumnEntry(int col, ColumnHandler handler)
{
    // Giving an empty handler takes the column's entry out again, so KeyDown falls back to its own
    // switch for that column.
    if (handler)
        m_columns.insert(col, std::move(handler));
    else
        m_columns.remove(col);
}

void ChargeEntryGrid::setMoneyColumnEntry(int col, ColumnHandler handler)
{
    // The three money columns stand next to each other, so the offset from Quantity is the slot: 0
    // for quantity, 1 for unit price, 2 for amount. Other columns are ignored.
    if (col >= QuantityColumn && col <= AmountColumn)
        m_money[col - QuantityColumn] = std::move(handler);
}

ChargeLine ChargeEntryGrid::line(int row) const
{
    return ChargeLine::fromGrid(m_grid, row);
}

void ChargeEntryGrid::setLine(int row, const ChargeLine &line)
{
    line.toGrid(m_grid, row);
}

void ChargeEntryGrid::InitEntryGrid()
{
    // Held to the end of the method, so setting the row and column below does not run EnterCell on
    // a half-built grid. The rollback restores the earlier value, so the nested guard in
    // ShowCellEditor does not end this one early.
    const QScopedValueRollback moving(m_moving, true);
    m_grid.Clear();
    m_grid.setFormatString(m_policy->formatString());
    m_grid.setCols(m_policy->columnCount());
    // Entry lines start at row 1, so two rows make the heading row and one blank line.
    m_grid.setRows(2);
    LineCount = 1;
    m_grid.setTextMatrix(1, RowNoColumn, m_policy->lineNumberText(1, LineCount));
    // Unused items of an abandoned entry must not reach the next save.
    PackageItems.clear();

    // The order counts: the line-number width is taken from the Description width the format
    // string gave, both code widths from the line-number width, and Description gets its own width
    // last. A starting Description of 3000 gives 1050 for the line number, 1800 for each code and
    // 4000 for the final Description.
    m_grid.setColWidth(QuantityColumn, 1000);
    m_grid.setColWidth(RowNoColumn, m_grid.ColWidth(DescriptionColumn) / 3 + 50);
    m_grid.setColWidth(DeptCodeColumn, m_grid.ColWidth(RowNoColumn) * 2 - 300);
    m_grid.setColWidth(ItemCodeColumn, m_grid.ColWidth(RowNoColumn) * 2 - 300);
    m_grid.setColWidth(DescriptionColumn, m_grid.ColWidth(QuantityColumn) * 4);
    // A width of 0 takes the prices out of view; the columns remain and their cells can still be
    // read and written.
    const int money = hospital().IsShowAmount ? 1000 : 0;
    m_grid.setColWidth(UnitPriceColumn, money);
    m_grid.setColWidth(AmountColumn, money);
    for (int col = LocationIDColumn; col <= BasePriceColumn; ++col)
        m_grid.setColWidth(col, 1);
    for (int col = IsPSIOxygenColumn; col < m_grid.Cols(); ++col)
        m_grid.setColWidth(col, 0);
    // Runs after the common widths so that the screen's own can replace them.
    m_policy->setOwnColumnWidths(*this);

    m_grid.setRow(1);
    m_grid.setCol(DeptCodeColumn);
    setEditorMaxLength(DeptCodeColumn);
    ShowCellEditor(DeptCodeColumn, 1);
}

void ChargeEntryGrid::setEditorMaxLength(int col)
{
    // A policy answer of 0 or less means no limit of its own; 32767 is the default of QLineEdit
    // and undoes the limit of an earlier column.
    const int most = m_policy->maxLength(col);
    m_grid.editor()->setMaxLength(most > 0 ? most : 32767);
}

void ChargeEntryGrid::ShowCellEditor(int col, int row)
{
    if (!m_policy->opensEditor(*this)) {
        m_grid.closeEditor();
        return;
    }
    // LockedColumns describes the current line, so the lock and the unit price exception are
    // tested on the grid's current row, not on the row passed in. The exception lets a locked unit
    // price be typed where the policy opens it.
    const bool editable = !IsLockedColumn(col) || (col == UnitPriceColumn && m_policy->opensUnitPrice(*this, m_grid.Row()));
    if (!editable) {
        m_grid.closeEditor();
        return;
    }
    if (!m_policy->opensOnLine(*this, row, col)) {
        m_grid.closeEditor();
        return;
    }
    if (const QString prompt = m_policy->prompt(col); !prompt.isNull())
        m_prompt.setText(prompt);
    const QScopedValueRollback moving(m_moving, true);
    // After a KeyDown move the editor is already open here, but it was opened under the length
    // limit of the column just left. Setting the text again loads the cell under the new limit,
    // and selecting it lets the next character replace it.
    if (m_grid.isEditorOpen() && m_grid.Row() == row && m_grid.Col() == col) {
        m_grid.editor()->setText(m_grid.TextMatrix(row, col));
        m_grid.editor()->selectAll();
    } else {
        m_grid.closeEditor();
        m_grid.openEditor(row, col);
    }
}

void ChargeEntryGrid::EnterCell()
{
    if (m_moving)
        return;
    const int row = m_grid.Row();
    const int col = m_grid.Col();
    if (row < 1)
        return;
    try {
        // Refills LockedColumns for this row, so it has to come before ShowCellEditor tests the
        // locks. An answer of false keeps the editor closed on the line.
        if (!m_policy->refillLockedColumns(*this, row)) {
            m_grid.closeEditor();
            return;
        }
        // Columns past the editor's limits never take the editor.
        if (col >= m_policy->editedColumnCount()) {
            m_grid.closeEditor();
            return;
        }
        // The limit is set before the text is loaded, because QLineEdit cuts text longer than its
        // limit.
        setEditorMaxLength(col);
        ShowCellEditor(col, row);
    } catch (const std::exception &) {
        // The editor stays closed; the user clicks a cell to try again.
        m_grid.closeEditor();
    }
}

void ChargeEntryGrid::LeaveCell()
{
    // A removal moves the current cell over lines that go or stay; it appends none.
    if (m_removing)
        return;
    // m_moving is not tested here, so a move made by the engine can append a line too.
    // AddEntryLine refuses when the last of several lines is still incomplete, so repeated leaving
    // does not pile up blank lines.
    const int row = m_grid.Row();
    if (row >= 1 && m_policy->appendsLeaving(m_grid.Col()) && IsLineComplete(row) && MayAppendAfter(row))
        AddEntryLine(row);
}

controls::EditorReply ChargeEntryGrid::editorKey(const controls::EditorKey &key)
{
    using controls::EditorAction;
    if (m_policy->isMoveKey(key.key)) {
        // An entry that fails (a database gone, a component refusing) is said in the common error box;
        // the line keeps what was written of it and the screen goes on.
        ui::attempt(m_grid.window(), [&] { KeyDown(key.key); });
        // Left and Right move the caret over the text the cell gave back.
        if (key.key == Qt::Key_Left || key.key == Qt::Key_Right)
            return {};
        return {EditorAction::Take, std::nullopt};
    }
    // Keys without printable text, such as Delete or a Ctrl combination, are left to the editor's
    // own handling.
    if (key.text.isEmpty() || key.key == Qt::Key_Backspace || key.text.at(0).isNull() || key.text.at(0) < u' ')
        return {};
    const QChar typed = key.text.at(0);
    // Tested ahead of the numeric filter, so a typed apostrophe is dropped in text and number
    // columns alike.
    if (typed == u'\'')
        return {EditorAction::Take, std::nullopt};
    if (key.col >= 0 && key.col < m_policy->editedColumnCount() && m_policy->isNumericColumn(key.col)) {
        // One character is judged at a time: 1/2 can be typed, while a minus sign is dropped.
        // Whether the whole text reads as a number is not tested here.
        const bool allowed = (typed >= u'0' && typed <= u'9') || typed == u'.' || typed == u'/';
        return allowed ? controls::EditorReply{} : controls::EditorReply{EditorAction::Take, std::nullopt};
    }
    QString upper;
    if (const auto &filter = core::sharedComponents().KeyPressFilter)
        upper = QChar(filter->AllUppers(typed.unicode()));
    else
        upper = QString(typed).toUpper();
    if (upper == QString(typed))
        return {};
    // The capital is inserted in place of the key, which is then taken so that the letter does not
    // appear twice: typing a inserts A. A character that is already upper case was left to the
    // editor above.
    m_grid.editor()->insert(upper);
    return {EditorAction::Take, std::nullopt};
}

// Returns true for a move key even when the entry was refused or no line is current; false means
// the key is not one of the policy's move keys.
bool ChargeEntryGrid::KeyDown(int key)
{
    // Cleared before the handler runs, so a flag set during an earlier key cannot hold the editor
    // now.
    StayFlag = false;
    AfterTimeMarkUpApplied = false;
    if (!m_policy->isMoveKey(key))
        return false;
    const int row = m_grid.Row();
    const int col = m_grid.Col();
    if (row < 1)
        return true;
    m_policy->atMoveKey(*this);

    if (isEnter(key)) {
        // Kept as a copy, because a handler may close the editor or rewrite the cell while it
        // runs.
        const QString typed = m_grid.editor()->text();
        EntryResult result = EntryResult::Accept;
        // A handler set for the column goes before the engine's own entry for it. It is copied out
        // of the table, so it stays valid even if the table changes during the call.
        if (const ColumnHandler handler = m_columns.value(col))
            result = handler(row, typed);
        else
        switch (col) {
        case DeptCodeColumn: result = m_department ? m_department(row, typed) : DepartmentCodeEntered(row, typed); break;
        case ItemCodeColumn: result = EnterItemCode(row, typed); break;
        case QuantityColumn:
        case UnitPriceColumn:
        case AmountColumn:
            if (const ColumnHandler &handler = m_money[col - QuantityColumn]) {
                result = handler(row, typed);
            } else {
                core::showNotAvailable(m_grid.window());
                result = EntryResult::Stop;
            }
            break;
        default: break;
        }
        // Both answers skip the advance and the final EnterCell, so the editor and the cell remain
        // as the handler left them.
        if (result == EntryResult::Refuse || result == EntryResult::Stop)
            return true;
        if (result == EntryResult::Stay)
            StayFlag = true;
        // The flag is tested rather than the result, because a handler may set StayFlag itself and
        // still answer Accept.
        if (!StayFlag)
            AdvanceAfterEntry(col);
    } else if (key == Qt::Key_Up || key == Qt::Key_Down) {
        // The policy is offered the neighbouring line and gives the line to go to; an answer below
        // 1 means no move.
        const int target = m_policy->verticalTarget(*this, row, col, key == Qt::Key_Up ? row - 1 : row + 1);
        if (target < 1)
            return true;
        moveTo(target, col);
    } else if (key == Qt::Key_Home) {
        // Steps left over locked columns but stops at Department Code, locked or not. With
        // Description (3) locked, Home on Quantity (4) tries 3 and lands on Item Code (2).
        int next = std::max(col - 1, int(DeptCodeColumn));
        while (next > DeptCodeColumn && IsLockedColumn(next))
            --next;
        moveTo(row, next);
    } else if (key == Qt::Key_End) {
        // End stays where it is when only locked columns lie between.
        const int bound = m_policy->endKeyBound(*this);
        // With Unit Price (5) locked, End on Quantity (4) goes to Amount (6) when the bound is 6.
        // When the bound is 5 the search ends on a locked column and the cell stays at 4.
        int next = col;
        if (next < bound) {
            ++next;
            while (IsLockedColumn(next) && next < bound)
                ++next;
        }
        moveTo(row, IsLockedColumn(next) ? col : next);
    } else if (key == Qt::Key_Left || key == Qt::Key_Right) {
        moveTo(row, col);
    }
    // moveTo suppresses the enter-cell handling, so it is run here once for the final cell to
    // refresh its locks, length limit and prompt.
    if (!StayFlag)
        EnterCell();
    return true;
}

EntryResult ChargeEntryGrid::DepartmentCodeEntered(int row, const QString &typed)
{
    const QString old = m_grid.TextMatrix(row, DeptCodeColumn);
    // The typed code is written before it is checked; the branches that turn it down put the old
    // one back, unless the policy keeps unlisted codes.
    m_grid.setTextMatrix(row, DeptCodeColumn, typed);
    if (!IsDepartmentListed(typed.trimmed())) {
        ui::showMessage(m_grid.window(), m_policy->unlistedDepartmentText(), Notification, ui::Icon::Information);
        if (!m_policy->keepsUnlistedDepartment())
            m_grid.setTextMatrix(row, DeptCodeColumn, old);
        return EntryResult::Stay;
    }
    const QString description = m_grid.TextMatrix(row, DescriptionColumn).trimmed();
    // The question is asked where the line already has a description and a non-empty department
    // code is being changed, since the item belongs to the old department.
    if (!description.isEmpty() && !old.isEmpty() && old != typed) {
        const auto answer = ui::showMessage(m_grid.window(),
                                            QStringLiteral("This will remove ") + description + QStringLiteral(".\r\n\r\n")
                                                + QStringLiteral("Are you sure you want to continue?"),
                                            QStringLiteral("Confirmation"), ui::Icon::Question,
                                            QMessageBox::Yes | QMessageBox::No);
        if (answer != QMessageBox::Yes) {
            m_grid.setTextMatrix(row, DeptCodeColumn, old);
            // With Stay, KeyDown neither advances nor runs EnterCell, so the editor remains closed
            // after a No.
            m_grid.closeEditor();
            return EntryResult::Stay;
        }
        // The package of the old department goes with its line.
        RemovePackageItems(old, m_grid.TextMatrix(row, ItemCodeColumn), PackageItems);
        // The package removal above still needs the item code, so the blanking comes after it.
        // Starting at Item Code keeps the line number and the new department.
        BlankLine(row, ItemCodeColumn);
    }
    return EntryResult::Accept;
}

EntryResult ChargeEntryGrid::EnterItemCode(int row, const QString &typed)
{
    // With an unlisted department no branch runs and nothing is written, yet the answer is Accept,
    // so the closing step still follows.
    const QString department = m_grid.TextMatrix(row, DeptCodeColumn).trimmed();
    if (!IsDepartmentListed(department))
        return EntryResult::Accept;
    bool stock = false;
    try {
        stock = core::FindRevenueLocation(department);
    } catch (const std::exception &e) {
        // Nothing is written yet: the line stays as it was for the user to press Enter again.
        ui::ShowErrorMessage(e, m_grid.window());
        return EntryResult::Stop;
    }
    // A stock location goes first, even for a department that takes doctors' fees; what is neither
    // goes to the service branch. The pointer picks the handler without copying it.
    const ColumnHandler *branch = &m_serviceItem;
    if (stock)
        branch = &m_stockItem;
    else if (m_policy->takesDoctorFee(m_grid.TextMatrix(row, DeptCodeColumn)))
        branch = &m_doctorFee;
    if (!*branch) {
        core::showNotAvailable(m_grid.window());
        return EntryResult::Stop;
    }
    // A branch that did not accept skips the zero-price check; after an accepted one, the answer
    // of the check becomes the answer for the key.
    const EntryResult result = (*branch)(row, typed);
    if (result != EntryResult::Accept)
        return result;
    return m_zeroUnitPrice ? m_zeroUnitPrice(row) : EntryResult::Accept;
}

void ChargeEntryGrid::AdvanceAfterEntry(int col)
{
    const int row = m_grid.Row();
    // The line is appended before the move below, so a last line that has just been completed
    // already has a successor to move to. The signal goes out even when the line limit prevents
    // the append.
    if (IsLineComplete(row) && m_policy->appendsAfterEnter(col)) {
        if (MayAppendAfter(row))
            AddEntryLine(row);
        Q_EMIT lineCompleted();
    }

    if (m_policy->endsLine(*this, row, col)) {
        moveTo(row < m_grid.Rows() - 1 ? row + 1 : row, DeptCodeColumn);
        return;
    }
    // When no open column is left up to the policy's last step, the current cell does not change.
    for (int next = col + 1; next <= m_policy->lastStepColumn(); ++next)
        if (!IsLockedColumn(next)) {
            moveTo(row, next);
            return;
        }
}

bool ChargeEntryGrid::IsLockedColumn(int col) const
{
    if (!m_policy->locksLine(*this, m_grid.Row()))
        return false;
    // The policy's count is capped at the size of the array, so the loop cannot read past it.
    const int tested = std::min(m_policy->lockedSlots(), int(LockedColumns.size()));
    for (int slot = 0; slot < tested; ++slot)
        if (LockedColumns[slot] == col)
            return true;
    return false;
}

bool ChargeEntryGrid::IsLineComplete(int row) const
{
    // The heading row and rows past the end count as incomplete, so callers need no range check of
    // their own.
    if (row < 1 || row >= m_grid.Rows())
        return false;
    return m_policy->isRowComplete(*this, row);
}

bool ChargeEntryGrid::MayAppendAfter(int) const
{
    // A limit of 0 or less means none. Rows counts the heading too: with a limit of 10, 10 rows
    // hold nine lines and one more may follow, while 11 rows hold ten and stop it.
    const int most = m_policy->maxLines();
    return most <= 0 || m_grid.Rows() <= most;
}

void ChargeEntryGrid::AddEntryLine(int row)
{
    // An incomplete last line is the one to fill next, so no other is added behind it. With a
    // single line the test of the given row below does the same work.
    const int last = m_grid.Rows() - 1;
    if (last > 1 && !IsLineComplete(last))
        return;
    if (!IsLineComplete(row))
        return;
    m_grid.setRows(m_grid.Rows() + 1);
    ++LineCount;
    m_grid.setTextMatrix(last + 1, RowNoColumn, m_policy->lineNumberText(last + 1, LineCount));
}

bool ChargeEntryGrid::IsDepartmentListed(const QString &code) const
{
    // A blank code counts as unlisted, even if the tree has a blank entry. The comparison covers
    // top-level items and is case-sensitive.
    const QString wanted = code.trimmed();
    if (wanted.isEmpty())
        return false;
    for (int i = 0; i < m_departments.topLevelItemCount(); ++i)
        if (m_departments.topLevelItem(i)->text(0).trimmed() == wanted)
            return true;
    return false;
}

void ChargeEntryGrid::RemoveEntryLine(int row)
{
    if (row < 1 || row >= m_grid.Rows())
        return;
    const QScopedValueRollback removing(m_removing, true);
    // Runs while the line still holds its department and item code, by which its package items are
    // found.
    if (m_policy->removalTakesPackageItems())
        RemoveLinePackageItems(row);
    // The first line is emptied in place even when others follow, so the grid keeps at least one
    // entry line.
    if (row == 1) {
        BlankLine(row);
    } else {
        const QScopedValueRollback moving(m_moving, true);
        m_grid.RemoveItem(row);
    }
    // The editor and the current cell go together: what is typed next belongs to the cell it shows over.
    ShowCellEditor(DeptCodeColumn, m_grid.Rows() - 1);
}

void ChargeEntryGrid::DeleteEntryLine(int row)
{
    if (row < 1 || row >= m_grid.Rows())
        return;
    const QScopedValueRollback removing(m_removing, true);
    if (m_policy->removalTakesPackageItems())
        RemoveLinePackageItems(row);
    // More than two rows means more than one entry line, so this one can go; an only line is
    // blanked instead.
    if (m_grid.Rows() > 2) {
        const QScopedValueRollback moving(m_moving, true);
        m_grid.RemoveItem(row);
        // Loads the cell that is current after the removal, so the editor does not close with text
        // of the removed line.
        m_grid.editor()->setText(m_grid.TextMatrix(m_grid.Row(), m_grid.Col()));
    } else {
        m_grid.editor()->clear();
        BlankLine(row);
    }
    m_grid.closeEditor();
    --LineCount;
    RenumberLines();
}

void ChargeEntryGrid::RenumberLines()
{
    for (int i = 1; i < m_grid.Rows(); ++i)
        m_grid.setTextMatrix(i, RowNoColumn, QString::number(i));
}

void ChargeEntryGrid::ClearCurrentRow()
{
    m_grid.editor()->clear();
    const int row = m_grid.Row();
    if (row < 1)
        return;
    {
        // The block ends both guards before EnterCell below, which would return at once if
        // m_moving were still set.
        const QScopedValueRollback removing(m_removing, true);
        if (row != m_grid.Rows() - 1 && m_grid.Rows() > 2) {
            const QScopedValueRollback moving(m_moving, true);
            m_grid.RemoveItem(row);
        } else {
            BlankLine(row);
        }
        moveTo(m_grid.Rows() - 1, DeptCodeColumn);
    }
    EnterCell();
}

bool ChargeEntryGrid::IsDuplicateLine(const QString &code) const
{
    const int current = m_grid.Row();
    const QString department = m_grid.TextMatrix(current, DeptCodeColumn).trimmed();
    for (int row = 1; row <= m_grid.Rows() - 2; ++row)
        if (row != current && m_grid.TextMatrix(row, DeptCodeColumn).trimmed() == department
            && m_grid.TextMatrix(row, ItemCodeColumn).trimmed() == code.trimmed())
            return true;
    return false;
}

bool ChargeEntryGrid::HasLineEntries(int row) const
{
    // Starts after the line number, so a line that has just its number counts as empty.
    for (int col = DeptCodeColumn; col < m_grid.Cols(); ++col)
        if (!m_grid.TextMatrix(row, col).trimmed().isEmpty())
            return true;
    return false;
}

bool ChargeEntryGrid::IsPackageLine(int row) const
{
    return !m_grid.TextMatrix(row, PackageIDColumn).isEmpty();
}

void ChargeEntryGrid::MarkPackageLines()
{
    for (int row = 1; row < m_grid.Rows(); ++row)
        if (IsPackageLine(row))
            for (int col = DeptCodeColumn; col < m_grid.Cols(); ++col)
                m_grid.setCellBackColor(row, col, PackageLineColour);
    if (settings().HidePackageItemPrice())
        HidePackageLinePrices();
}

void ChargeEntryGrid::HidePackageLinePrices()
{
    for (int row = 1; row < m_grid.Rows(); ++row)
        if (IsPackageLine(row)) {
            // Text in the colour of the background cannot be seen, though the values stay in the
            // cells. This relies on MarkPackageLines having painted the background first.
            m_grid.setCellForeColor(row, UnitPriceColumn, PackageLineColour);
            m_grid.setCellForeColor(row, AmountColumn, PackageLineColour);
        }
}

bool ChargeEntryGrid::HasZeroAmountLine() const
{
    // Lines without a description are passed over, so the blank line waiting at the end does not
    // count as a zero amount.
    for (int row = 1; row < m_grid.Rows(); ++row)
        if (!m_grid.TextMatrix(row, DescriptionColumn).trimmed().isEmpty()
            && cellNumber(m_grid.TextMatrix(row, AmountColumn)) == 0)
            return true;
    return false;
}

void ChargeEntryGrid::BlankLine(int row, int fromCol)
{
    for (int col = fromCol; col < m_grid.Cols(); ++col)
        m_grid.setTextMatrix(row, col, QString());
}

void ChargeEntryGrid::RemoveLinePackageItems(int row)
{
    const QString item = m_grid.TextMatrix(row, ItemCodeColumn);
    if (!item.trimmed().isEmpty())
        RemovePackageItems(m_grid.TextMatrix(row, DeptCodeColumn), item, PackageItems);
}

bool ChargeEntryGrid::IsUnitPriceEditableByDepartment(int row) const
{
    return m_policy->opensUnitPrice(*this, row);
}

bool ChargeEntryGrid::IsAllowEditAmount(int row) const
{
    return m_policy->allowsEditAmount(*this, row);
}

void ChargeEntryGrid::moveTo(int row, int col)
{
    const QScopedValueRollback moving(m_moving, true);
    // Closing first ends the edit of the old cell before the editor opens on the new one. Callers
    // that need the locks and prompt refreshed must run EnterCell afterwards.
    m_grid.closeEditor();
    m_grid.openEditor(row, col);
}

} // namespace charges

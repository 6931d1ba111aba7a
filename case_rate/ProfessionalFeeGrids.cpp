/*
 * Runs three editable grids of doctors and their fees: the other doctors, the first case rate's
 * and the second's, picked by a target number. setAdmission and layOut come before
 * LoadProfessionalFees, which shows the saved fees or, with none saved, proposes the admission's
 * doctors without amounts. While a cell is edited, the key handler filters what is typed, each key
 * release copies the box into the grid, and Enter checks the entry and moves the editor on. The
 * grids themselves hold the data, and feeGrids gathers their rows for the caller.
 */
#include "ProfessionalFeeGrids.h"

#include "ClientCodes.h"
#include "Connection.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "NumberReading.h"
#include "NumberText.h"
#include "Session.h"
#include "ProcessState.h"
#include "SharedComponents.h"
#include "clsCodeSearch.h"
#include "fee_queries.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <cmath>
#include <stdexcept>

namespace case_rate {

namespace {

const QString Notification = QStringLiteral("Notification");
const QColor AttendingBlue(0, 0, 255);
const QString Pattern = QStringLiteral("#,###");
// The role column exists only in the other doctors' grid, which is laid out with four columns; the
// case-rate grids have three.
constexpr int CodeCol = 0, NameCol = 1, AmountCol = 2, RoleCol = 3;
// The doctor search looks this far down a grid for an empty row.
constexpr int DoctorSearchRows = 30;

db::Connection &connection() { return *core::session().connection; }
bool isZova() { return core::ClientCodes::IsClient(core::ClientCodes::ZOVA); }

// A colour number of the roles table: red in the low byte, then green, then blue.
QColor windowsColor(qint64 value)
{
    // 255 gives pure red and 16711680, which is 0xFF0000, pure blue. Zero gives black, the colour
    // a failed role lookup ends in.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// "#,###" keeps a typed zero as "0", which the pattern alone would leave empty.
QString amountText(const QString &text)
{
    return text == u"0" ? text : core::FormatNumber(text, Pattern);
}

// Leaves the heading and one blank row. At most four columns fit the width table; the fourth has
// no title, so value() gives an empty string, and its zero width keeps the role out of sight.
void headings(controls::FlexGrid &grid, int cols)
{
    grid.Clear();
    grid.setCols(cols);
    grid.setRows(2);
    const QStringList titles{QStringLiteral("Doctor's ID"), QStringLiteral("Doctor's Name"), QStringLiteral("Amount")};
    const int widths[] = {1000, 4000, 1000, 0};
    for (int col = 0; col < cols; ++col) {
        grid.setTextMatrix(0, col, titles.value(col));
        grid.setColWidth(col, widths[col]);
    }
}

} // namespace

// The grids are kept as pointers and have to outlive this object. Each one gets the same key
// handling, click handling and scroll handling, with its target number captured for the duplicate
// and total checks.
ProfessionalFeeGrids::ProfessionalFeeGrids(const Screen &screen, controls::FlexGrid &others, controls::FlexGrid &first,
                                           controls::FlexGrid &second)
    : QObject(screen.form)
    , m_screen(screen)
    , m_grids{&others, &first, &second}
{
    for (int target = OtherDoctors; target <= SecondCaseRateDoctors; ++target) {
        controls::FlexGrid &g = grid(target);
        for (int col = CodeCol; col <= AmountCol; ++col)
            g.setEditorHandler(col, [this, &g, target](const controls::EditorKey &key) -> controls::EditorReply {
                // Enter is taken here so that the editor does not act on it as well; the entry
                // code decides where the editor goes next.
                if (key.key == Qt::Key_Return || key.key == Qt::Key_Enter) {
                    ProcessDoctorEntry(key.key, g, *g.editor(), target);
                    return {controls::EditorAction::Take, {}};
                }
                if (key.key == Qt::Key_Escape)
                    return {controls::EditorAction::Close, {}};
                // Only single printable characters are filtered. Backspace, arrows and the like
                // pass on to the empty reply at the end.
                if (key.text.size() == 1 && key.text.at(0).isPrint()) {
                    const QChar typed = key.text.at(0);
                    const QChar passed = FilterDoctorEntryKey(typed, g);
                    if (passed.isNull())
                        return {controls::EditorAction::Take, {}};
                    // The filter changed the character, so the changed one is inserted by hand and
                    // the typed one is swallowed: typing "a" puts in "A" once.
                    if (passed != typed) {
                        g.editor()->insert(QString(passed));
                        return {controls::EditorAction::Take, {}};
                    }
                }
                return {};
            });
        // Lets eventFilter see the key releases that copy the box into the grid.
        g.editor()->installEventFilter(this);
        connect(&g, &QAbstractItemView::clicked, this, [this, &g](const QModelIndex &) {
            const int target = targetOf(g);
            if (target == OtherDoctors && !m_screen.sendEnabled()) {
                // Sent: the other doctors stand as billing has them.
                g.closeEditor();
                return;
            }
            flxDx_Click(g, *g.editor());
            // Closes the editors of the other two grids, so that one cell at most is being edited
            // across the three.
            for (int other = OtherDoctors; other <= SecondCaseRateDoctors; ++other)
                if (other != target)
                    grid(other).closeEditor();
        });
        // The box lies over a single cell, and scrolling would leave it over a different one.
        connect(g.verticalScrollBar(), &QScrollBar::valueChanged, this, [&g] { g.closeEditor(); });
    }
}

// Targets count from 1 and the array from 0. A number out of range is pulled to the nearest grid,
// so 0 gives the first and 9 the third.
controls::FlexGrid &ProfessionalFeeGrids::grid(int target) const
{
    return *m_grids.at(std::clamp(target, 1, 3) - 1);
}

// Grids are told apart by address, not by content. One that is not among the three counts as the
// other doctors' grid.
int ProfessionalFeeGrids::targetOf(const controls::FlexGrid &g) const
{
    for (int target = OtherDoctors; target <= SecondCaseRateDoctors; ++target)
        if (&grid(target) == &g)
            return target;
    return OtherDoctors;
}

// Only stores the two values. Rows already shown are neither reloaded nor recoloured, so it has to
// come before LoadProfessionalFees.
void ProfessionalFeeGrids::setAdmission(const QString &idNum, const QString &attendingDoctorCode)
{
    m_idNum = idNum;
    m_attendingDoctorCode = attendingDoctorCode;
}

void ProfessionalFeeGrids::layOutOtherDoctors()
{
    headings(grid(OtherDoctors), 4);
}

void ProfessionalFeeGrids::layOut()
{
    layOutOtherDoctors();
    headings(grid(FirstCaseRateDoctors), 3);
    headings(grid(SecondCaseRateDoctors), 3);
    for (int target = OtherDoctors; target <= SecondCaseRateDoctors; ++target) {
        // Opening the editor on the first code cell loads the box with that cell's text; closing
        // it at once leaves no box on screen.
        PlaceCellEditor(CodeCol, 1, grid(target), *grid(target).editor());
        grid(target).closeEditor();
    }
}

void ProfessionalFeeGrids::colourRow(controls::FlexGrid &g, int row, const QColor &colour)
{
    for (int col = 0; col < g.Cols(); ++col)
        g.setCellForeColor(row, col, colour);
}

// The match is exact, letter case included, unlike the one in IsDoctorListed. A row without a code
// is never marked, even while no attending doctor is set.
void ProfessionalFeeGrids::markAttending(controls::FlexGrid &g, int row)
{
    const QString code = g.TextMatrix(row, CodeCol);
    if (!code.isEmpty() && code == m_attendingDoctorCode)
        colourRow(g, row, AttendingBlue);
}

void ProfessionalFeeGrids::formatAmount(controls::FlexGrid &g, int row)
{
    g.setTextMatrix(row, AmountCol, amountText(g.TextMatrix(row, AmountCol)));
}

// A failed lookup gives 0, which windowsColor turns into black, so the row is still shown.
qint64 ProfessionalFeeGrids::roleColor(const QString &role)
{
    qint64 colour = 0;
    if (!ui::attempt(m_screen.form, [&] { colour = GetRoleColor(connection(), role); }))
        return 0;
    return colour;
}

// With nothing to show the grid keeps its rows. withRole needs a grid that has the role column.
// Amounts go in as stored, and the caller formats them.
void ProfessionalFeeGrids::showSaved(controls::FlexGrid &g, const QList<FeeDoctor> &rows, bool withRole)
{
    if (rows.isEmpty())
        return;
    g.setRows(1 + int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const FeeDoctor &d = rows.at(i);
        const int row = i + 1;
        // Rows that stay from an earlier list may still carry a doctor's colour, so each starts
        // from black before the caller marks it.
        for (int col = 0; col < g.Cols(); ++col)
            g.setCellForeColor(row, col, Qt::black);
        g.setTextMatrix(row, CodeCol, d.doctorId);
        g.setTextMatrix(row, NameCol, d.doctorName);
        g.setTextMatrix(row, AmountCol, d.amount);
        if (withRole)
            g.setTextMatrix(row, RoleCol, d.role);
    }
}

// Saved fees take priority over the admission's doctors. They fill the three grids, or the other
// doctors' grid alone when the case rate options are hidden. Proposals are made only when nothing
// is saved, and they start with blank amounts.
void ProfessionalFeeGrids::LoadProfessionalFees()
{
    db::Connection &c = connection();
    const core::clsSettings &settings = core::session().SystemSettings;
    if (hasSavedFees(c, m_idNum)) {
        if (!settings.HideCaseRateOptions()) {
            const std::pair<SavedFees, int> reads[] = {{SavedFees::OtherDoctors, OtherDoctors},
                                                       {SavedFees::FirstCaseRate, FirstCaseRateDoctors},
                                                       {SavedFees::SecondCaseRate, SecondCaseRateDoctors}};
            for (const auto &[which, target] : reads) {
                const QList<FeeDoctor> rows = savedFees(c, m_idNum, which, false);
                controls::FlexGrid &g = grid(target);
                showSaved(g, rows, false);
                for (int row = 1; row < g.Rows(); ++row)
                    markAttending(g, row);
                for (int row = 1; row < g.Rows(); ++row)
                    formatAmount(g, row);
            }
        } else {
            const bool zova = isZova();
            controls::FlexGrid &g = grid(OtherDoctors);
            showSaved(g, savedFees(c, m_idNum, SavedFees::All, zova), zova);
            for (int row = 1; row < g.Rows(); ++row) {
                // Colour follows either the role or the attending doctor, not both. The role way
                // looks a colour up for each row, and a blank role is looked up like any other.
                if (settings.ShowDoctorRoles())
                    colourRow(g, row, windowsColor(roleColor(g.TextMatrix(row, RoleCol))));
                else
                    markAttending(g, row);
                formatAmount(g, row);
            }
        }
        return;
    }
    const AdmissionDoctorColumns columns{settings.Has3rd4thDxFields(), settings.HBPSMoreThan5Dr(),
                                         core::ClientCodes::IsClient(core::ClientCodes::BEXTOR)};
    for (const ProposedDoctor &d : admissionDoctors(c, m_idNum, columns)) {
        // The first attending doctor belongs to the first case rate, but with the case rate
        // options hidden he joins the others in the single grid.
        const bool caseRate = d.column == u"AttendingDr1" && !settings.HideCaseRateOptions();
        AddDoctorRow(d.code, d.name, grid(caseRate ? FirstCaseRateDoctors : OtherDoctors),
                     caseRate ? FirstCaseRateDoctors : OtherDoctors);
    }
    if (!isZova())
        LoadAdditionalDoctors();
}

// Fills the first row without a code, adding one when there is none, so the search always ends. A
// doctor who is already listed is not added, under the rules of IsDoctorListed.
void ProfessionalFeeGrids::AddDoctorRow(const QString &code, const QString &name, controls::FlexGrid &g, int target)
{
    // Every row is searched, however long the list has grown.
    int row = 1;
    for (;; ++row) {
        if (row >= g.Rows())
            g.setRows(row + 1);
        if (g.TextMatrix(row, CodeCol).isEmpty())
            break;
    }
    if (IsDoctorListed(code, row, target)) {
        // The row found for a listed doctor is dropped, though the heading and one row always
        // stay. With Rows() at 2 the blank row is kept for typing.
        if (g.Rows() > 2)
            g.RemoveItem(row);
        return;
    }
    if (code == m_attendingDoctorCode) {
        colourRow(g, row, AttendingBlue);
        // Only the other doctors' grid has a role column to write to.
        if (&g == &grid(OtherDoctors))
            g.setTextMatrix(row, RoleCol, QStringLiteral("PHYSICIAN"));
    }
    g.setTextMatrix(row, CodeCol, code);
    g.setTextMatrix(row, NameCol, name);
    g.setTextMatrix(row, AmountCol, QString());
    g.setCol(CodeCol);
}

// When the read fails the doctors already proposed stay, and none are added.
void ProfessionalFeeGrids::LoadAdditionalDoctors()
{
    QList<ProposedDoctor> doctors;
    if (!ui::attempt(m_screen.form, [&] { doctors = additionalDoctors(connection(), m_idNum); }))
        return;
    for (const ProposedDoctor &d : doctors)
        AppendAdditionalDoctor(d.code, d.name);
}

// Adds at the very end, even if a blank row stands higher up, and takes the new row away again
// when the doctor is already listed. Neither colour nor role is set.
void ProfessionalFeeGrids::AppendAdditionalDoctor(const QString &code, const QString &name)
{
    controls::FlexGrid &g = grid(OtherDoctors);
    g.setRows(g.Rows() + 1);
    const int row = g.Rows() - 1;
    if (IsDoctorListed(code, row, OtherDoctors)) {
        g.RemoveItem(row);
        return;
    }
    g.setTextMatrix(row, CodeCol, code);
    g.setTextMatrix(row, NameCol, name);
}

// A doctor among the others may not appear in a case-rate grid, nor the reverse, but the same
// doctor may hold both the first and the second case rate. The row passed in is left out of the
// search in its own grid, so that a row does not match itself.
bool ProfessionalFeeGrids::IsDoctorListed(const QString &code, int row, int target) const
{
    // An exceptRow of -1 leaves no row out.
    auto listedIn = [&](int inTarget, int exceptRow) {
        const controls::FlexGrid &g = grid(inTarget);
        for (int r = 0; r < g.Rows(); ++r) {
            if (r == exceptRow)
                continue;
            const QString cell = g.TextMatrix(r, CodeCol);
            // Code "0" stands for a doctor typed by name, so several rows may carry it. Blank
            // cells do not count, and letter case is ignored.
            if (!cell.isEmpty() && cell != u"0" && cell.compare(code, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    };
    switch (target) {
    case OtherDoctors:
        return listedIn(OtherDoctors, row) || listedIn(FirstCaseRateDoctors, -1) || listedIn(SecondCaseRateDoctors, -1);
    case FirstCaseRateDoctors:
        return listedIn(OtherDoctors, -1) || listedIn(FirstCaseRateDoctors, row);
    default:
        return listedIn(OtherDoctors, -1) || listedIn(SecondCaseRateDoctors, row);
    }
}

// The commas come out first, so "1,500" adds 1500. Rounding at each step can differ from rounding
// once: 1500, 2000.5 and 0.5 go 1500, 3500, 3500, while the plain sum is 3501.
qint32 ProfessionalFeeGrids::ComputeTotalPF(const controls::FlexGrid &g)
{
    double total = 0;
    for (int row = 1; row < g.Rows(); ++row) {
        QString amount = g.TextMatrix(row, AmountCol);
        amount.remove(u',');
        // Rounded after each addition, halves to the even number.
        total = std::nearbyint(total + db::number::leading(amount));
    }
    return qint32(total);
}

// Decides whether the clicked cell may be edited. Code cells open on each row below the heading,
// names only where the code is "0", and amounts only once the row has a name.
void ProfessionalFeeGrids::flxDx_Click(controls::FlexGrid &g, QLineEdit &box)
{
    const int row = g.Row();
    const int col = g.Col();
    if (row < 1)
        return;
    if (g.TextMatrix(row, CodeCol) != u"0" && col == NameCol) {
        // Only the name of a doctor who is not in the doctor list is typed.
        g.closeEditor();
        return;
    }
    if (!g.TextMatrix(row, NameCol).trimmed().isEmpty() || col != AmountCol) {
        PlaceCellEditor(col, row, g, box);
        return;
    }
    g.closeEditor();
}

// The box must be the grid's own editor. If the cell refuses to open, the box keeps its text;
// otherwise the caret goes to the end with nothing selected, so typing adds to the text.
void ProfessionalFeeGrids::PlaceCellEditor(int col, int row, controls::FlexGrid &g, QLineEdit &box)
{
    if (!g.openEditor(row, col))
        return;
    box.setText(g.TextMatrix(row, col));
    box.deselect();
    box.end(false);
}

// A null character means the key is refused. Amounts take digits alone, so a typed point, comma or
// minus sign is dropped; the other columns take letters in upper case.
QChar ProfessionalFeeGrids::FilterDoctorEntryKey(QChar key, const controls::FlexGrid &g) const
{
    if (g.Col() == AmountCol && !key.isDigit())
        return {};
    return key.toUpper();
}

// Runs on each key release while the editor is open, so the grid already holds a typed name or
// amount before Enter is pressed. enterNameOrAmount relies on that for its total.
void ProfessionalFeeGrids::SyncDoctorEntryCell(controls::FlexGrid &g, QLineEdit &box)
{
    if (!g.isEditorOpen())
        return;
    const int row = g.Row();
    const int col = g.Col();
    if (col > CodeCol) {
        g.setTextMatrix(row, col, box.text());
        // A lone "0" is left as typed, because the pattern would turn it into an empty text.
        if (box.text() != u"0") {
            const QString shown = core::FormatNumber(box.text(), Pattern);
            // The box is rewritten only when formatting changed something: "1500" becomes "1,500"
            // in both box and cell.
            if (shown != box.text())
                box.setText(shown);
            g.setTextMatrix(row, col, shown);
        }
    }
    box.end(false);
    // A code is not copied while it is typed; it reaches the cell only when Enter accepts it. With
    // "D12" in the cell and "D1" in the box, the three cells are emptied, and the row stays empty
    // until the new code is accepted.
    if (col == CodeCol && box.text() != g.TextMatrix(row, CodeCol)) {
        // A retyped code takes the doctor, his name and his amount away at once.
        for (int c = CodeCol; c <= AmountCol; ++c)
            g.setTextMatrix(row, c, QString());
    }
}

void ProfessionalFeeGrids::ProcessDoctorEntry(int key, controls::FlexGrid &g, QLineEdit &box, int target)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    if (g.Col() == CodeCol)
        enterCode(g, box, target);
    else
        enterNameOrAmount(g, box, target);
}

// Accepts a code in one of two ways: "0" opens the name for typing, and other codes must be found
// by the search. Nothing is written to the code cell until the duplicate check has passed.
void ProfessionalFeeGrids::enterCode(controls::FlexGrid &g, QLineEdit &box, int target)
{
    const int row = g.Row();
    if (box.text() == u"0") {
        g.setTextMatrix(row, CodeCol, QStringLiteral("0"));
        PlaceCellEditor(NameCol, row, g, box);
        return;
    }
    ui::attempt(m_screen.form, [&] {
        components::clsCodeSearch *search = core::sharedComponents().CodeSearch.get();
        // Thrown inside ui::attempt, so a missing search component ends this entry and not the
        // program.
        if (!search)
            throw std::runtime_error("The code-search component is not started.");
        // An unknown code empties the whole entry, so no name or amount stays beside a code that
        // was refused.
        if (!search->SearchListing(box.text().trimmed(), components::Doctors)) {
            for (int c = CodeCol; c <= AmountCol; ++c)
                g.setTextMatrix(row, c, QString());
            ui::showMessage(m_screen.form, QStringLiteral("You have entered an invalid doctor code."), Notification,
                            ui::Icon::Information);
            if (g.isEnabled())
                g.setFocus(Qt::OtherFocusReason);
            return;
        }
        const components::DoctorItem doctor = search->DoctorRecord();
        const QString code = doctor.ResultCode;
        // The check uses the code the search returned, not the typed text. A duplicate leaves the
        // box open on the code cell for another try.
        if (IsDoctorListed(code, row, target)) {
            ui::showMessage(m_screen.form, QStringLiteral("Name of doctor already exists. Please double-check the list."), Notification,
                            ui::Icon::Information);
            return;
        }
        const bool attending = code == m_attendingDoctorCode;
        if (!isZova()) {
            // Black is set explicitly because the row may still be blue from the doctor it held
            // before.
            colourRow(g, row, attending ? AttendingBlue : QColor(Qt::black));
        } else if (attending) {
            colourRow(g, row, AttendingBlue);
            if (target == OtherDoctors)
                g.setTextMatrix(row, RoleCol, QStringLiteral("PHYSICIAN"));
        } else {
            const QString role = GetRoleName(connection(), GetDoctorRoleID(connection(), code));
            if (target == OtherDoctors) {
                // Colours the current row of the other doctors' grid, which is the row being
                // entered here.
                ColorizeDx(role);
                g.setTextMatrix(row, RoleCol, role);
            } else {
                // The case-rate grids keep no role: the row only shows the doctor's colour.
                colourRow(g, row, windowsColor(roleColor(role)));
            }
        }
        g.setTextMatrix(row, CodeCol, code);
        g.setTextMatrix(row, NameCol,
                        doctor.Lastname.trimmed() + QStringLiteral(", ") + doctor.FirstName.trimmed() + u' ' + doctor.MiddleName.trimmed());
        // The name is filled from the record, so the editor skips it and goes straight to the
        // amount.
        PlaceCellEditor(AmountCol, row, g, box);
    });
}

// Handles Enter in the name and amount columns. In the case-rate grids, unless several doctors are
// allowed, an amount must meet the case rate's fee and the entry ends there; elsewhere the editor
// moves on to the next cell.
void ProfessionalFeeGrids::enterNameOrAmount(controls::FlexGrid &g, QLineEdit &box, int target)
{
    const int row = g.Row();
    const int col = g.Col();
    const bool several = core::session().SystemSettings.SeveralCaseRateDoctors();
    if (col == AmountCol && target != OtherDoctors && !several) {
        const qint32 floor = target == FirstCaseRateDoctors ? m_screen.firstCaseRatePF() : m_screen.secondCaseRatePF();
        // The total is read from the cells, where the key releases have already put the typed
        // amount. With a floor of 3000, a total of 2500 is refused and one of 3000 passes.
        if (ComputeTotalPF(g) < floor) {
            const QString which = target == FirstCaseRateDoctors ? QStringLiteral("1") : QStringLiteral("2");
            ui::showMessage(m_screen.form,
                            QStringLiteral("The total amount for 'Case Rate %1 Doctor' must not be less than ").arg(which)
                                + core::FormatNumber(QString::number(floor), Pattern) + u'.',
                            Notification, ui::Icon::Information);
            // The refused amount is cleared from the cell, and the editor stays open on it.
            g.setTextMatrix(row, AmountCol, QString());
            return;
        }
    }
    g.setTextMatrix(row, col, col == AmountCol ? amountText(box.text()) : box.text());
    // One doctor is expected in this grid, so no further row is offered.
    if (target != OtherDoctors && !several) {
        g.closeEditor();
        return;
    }
    if (col == NameCol) {
        PlaceCellEditor(AmountCol, row, g, box);
        return;
    }
    // Enter on the last row makes the next one. With 3 rows, finishing row 2 adds row 3, and the
    // editor opens on its code cell.
    const bool added = row == g.Rows() - 1;
    if (added)
        g.setRows(g.Rows() + 1);
    // Scrolls one row down when the second visible row is finished: with TopRow() at 1, Enter in
    // row 2 makes row 2 the top. It has to come before the editor opens, because scrolling closes
    // it.
    if (row == g.TopRow() + 1)
        g.setTopRow(row);
    PlaceCellEditor(CodeCol, row + 1, g, box);
    if (added)
        box.clear();
}

// Works on the grid's current row, not on a row passed in, so the caller must have that row
// selected.
void ProfessionalFeeGrids::ColorizeDx(const QString &role)
{
    controls::FlexGrid &g = grid(OtherDoctors);
    const int col = g.Col();
    const int row = g.Row();
    colourRow(g, row, windowsColor(roleColor(role)));
    g.setTextMatrix(row, RoleCol, role.toUpper());
    g.setCol(col);
}

// Fills as many labels as there are roles, five at most; labels left over are not touched. A
// colour that cannot be read stops the loop, and the labels set before it remain.
void ProfessionalFeeGrids::LoadDoctorRoles(const std::array<QLabel *, 5> &labels)
{
    QStringList roles;
    if (!ui::attempt(m_screen.form, [&] { roles = activeRoleNames(connection()); }))
        return;
    for (int i = 0; i < int(labels.size()) && i < roles.size(); ++i) {
        qint64 colour = 0;
        if (!ui::attempt(m_screen.form, [&] { colour = GetRoleColor(connection(), roles.at(i)); }))
            return;
        QLabel *label = labels.at(i);
        label->setText(roles.at(i));
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, windowsColor(colour));
        label->setPalette(p);
        label->show();
    }
}

// Asks first, then resets the stored fees, and only then touches the screen, so a refusal or a
// failed reset leaves the grid as it was.
void ProfessionalFeeGrids::Reset()
{
    const core::Session &s = core::session();
    if (!s.SystemSettings.UseFeeGrids())
        return;
    if (ui::showMessage(m_screen.form, QStringLiteral("Previous changes on list of professional fees will be deleted."),
                        QStringLiteral("Confirmation"), ui::Icon::Question, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    if (!ui::attempt(m_screen.form,
                     [&] { resetSavedFees(connection(), m_idNum, s.CurrentUser.EmployeeCode, s.StationCode); }))
        return;
    controls::FlexGrid &g = grid(OtherDoctors);
    // The old rows must go before loading, because AddDoctorRow fills the first blank row and
    // would otherwise add below them.
    layOutOtherDoctors();
    PlaceCellEditor(CodeCol, 1, g, *g.editor());
    g.closeEditor();
    // Success is reported only once the list has been read again.
    if (!ui::attempt(m_screen.form, [&] { LoadProfessionalFees(); }))
        return;
    ui::showMessage(m_screen.form, QStringLiteral("Successfully reset list of professional fees."), Notification,
                    ui::Icon::Information);
}

// Looks at the other doctors only and stops with a message at the first row that has a code and a
// blank amount. An amount of "0" counts as given, and a doctor typed under code "0" needs one too.
bool ProfessionalFeeGrids::HasDoctorWithoutFee()
{
    const controls::FlexGrid &g = grid(OtherDoctors);
    for (int row = 1; row < g.Rows(); ++row) {
        if (!g.TextMatrix(row, CodeCol).trimmed().isEmpty() && g.TextMatrix(row, AmountCol).trimmed().isEmpty()) {
            ui::showMessage(m_screen.form, QStringLiteral("Please provide professional fees for all doctors."), Notification,
                            ui::Icon::Information);
            return true;
        }
    }
    return false;
}

// Takes a copy of the grids as they stand. Hidden case-rate grids give empty lists, whatever their
// cells hold.
FeeGrids ProfessionalFeeGrids::feeGrids(bool caseRateGridsHidden, bool withRoles) const
{
    auto lines = [](const controls::FlexGrid &g) {
        QList<FeeLine> rows;
        // Rows without a code are left out, so the grid row number travels with each line to lead
        // back to its place. Amounts keep their commas, and a grid without a role column gives an
        // empty role.
        for (int row = 1; row < g.Rows(); ++row)
            if (!g.TextMatrix(row, CodeCol).isEmpty())
                rows.append({g.TextMatrix(row, CodeCol), g.TextMatrix(row, NameCol), g.TextMatrix(row, AmountCol),
                             g.Cols() > RoleCol ? g.TextMatrix(row, RoleCol) : QString(), row});
        return rows;
    };
    FeeGrids fees;
    fees.caseRateGridsHidden = caseRateGridsHidden;
    fees.withRoles = withRoles;
    if (!caseRateGridsHidden) {
        fees.firstCaseRate = lines(grid(FirstCaseRateDoctors));
        fees.secondCaseRate = lines(grid(SecondCaseRateDoctors));
    }
    fees.otherDoctors = lines(grid(OtherDoctors));
    return fees;
}

// Acts on the release because the box has taken the character in by then. The event is only
// observed: it goes on to the base class, and the box still receives it.
bool ProfessionalFeeGrids::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease)
        for (int target = OtherDoctors; target <= SecondCaseRateDoctors; ++target)
            if (watched == grid(target).editor())
                SyncDoctorEntryCell(grid(target), *grid(target).editor());
    return QObject::eventFilter(watched, event);
}

} // namespace case_rate

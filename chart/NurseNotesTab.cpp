/*
 * Lets nurses write notes for an admission and list, read, edit, delete and print earlier ones.
 * patientLoaded stores the chart context, and pageChosen then loads the shifts before the notes,
 * because Get_NurseNotes asks m_shiftsFromTable whether to propose a shift. Clicking a grid row
 * shows its note; Edit checks the author and records the note and user in m_editTransNum and
 * m_editUserID, which Update checks again before writing. Writes run in a transaction inside
 * ui::attempt, and a finished write is followed by a reload of the grid.
 */
#include "NurseNotesTab.h"

#include "ClientCodes.h"
#include "Connection.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "ReportEngine.h"
#include "Session.h"
#include "StationLog.h"
#include "TabWidget.h"
#include "Transaction.h"
#include "TransactionUserValidation.h"
#include "modGlobals.h"
#include "nurse_notes_queries.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace chart {

namespace {

const QString notification = QStringLiteral("Notification");
const QString NoteGoneText = QStringLiteral("This nurse note is no longer on file: it was deleted at another workstation.");

// Each column's query field is its number less one (ColDate reads field 0, ColTransNum field 4),
// so the grid columns and the select list must change together. Column 0 is only a narrow lead
// column.
enum Col { ColDate = 1, ColShift = 2, ColEnteredBy = 3, ColUserID = 4, ColTransNum = 5 };

// Position counts here: shiftOfHour and resetShiftLists pick shifts by index, so reordering the
// list changes which shift is proposed.
const QStringList &designShifts()
{
    static const QStringList shifts = {QStringLiteral("6AM-2PM"), QStringLiteral("2PM-10PM"), QStringLiteral("10PM-6AM")};
    return shifts;
}

// Notes keep the backtick where the nurse typed an apostrophe.
QString storedNotes(QString text)
{
    // New and edited notes both pass through here before they are written, so "patient's" is
    // stored as "patient`s" either way.
    return text.replace(u'\'', u'`');
}

// Only the first ten characters are parsed, so a time after the date does no harm: "03/05/2024
// 02:15 PM" gives 5 March 2024. Other layouts, and empty text, give an invalid date that the
// caller must test for.
QDate headerDate(const QString &text)
{
    return QDate::fromString(text.trimmed().left(10), QStringLiteral("MM/dd/yyyy"));
}

QPushButton *button(QWidget *parent, const QString &name, const char *caption)
{
    auto *b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(name);
    return b;
}

} // namespace

// The order is fixed: layout and signals need the controls that createControls makes, and
// loadLookups then puts them in their empty state.
NurseNotesTab::NurseNotesTab(QWidget *parent) : core::ChartPage(parent)
{
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

// Whole hours decide, minutes do not: 6 to 14 give the first shift, 15 to 22 the second, and 23
// and 0 to 5 fall through to the third. At 14:45 the hour is 14, so the first shift is proposed.
QString NurseNotesTab::shiftOfHour(int hour)
{
    if (hour >= 6 && hour <= 14)
        return designShifts().at(0);
    if (hour >= 15 && hour <= 22)
        return designShifts().at(1);
    return designShifts().at(2);
}

void NurseNotesTab::createControls()
{
    SSNotebookNotes = new controls::TabWidget(this);
    SSNotebookNotes->setObjectName(QStringLiteral("SSNotebookNotes"));
    SSNotebookNotes->setWindowTitle(QStringLiteral("Nurses NOtes"));
    auto *entryPage = new QWidget(SSNotebookNotes);
    auto *pastPage = new QWidget(SSNotebookNotes);
    SSNotebookNotes->addTab(entryPage, QStringLiteral("Notes Entry"));
    SSNotebookNotes->addTab(pastPage, QStringLiteral("Past Notes"));

    // Slots 0 and 1 are the date and time of the entry page, 2 and 3 those of the past page; even
    // slots hold dates, odd ones times.
    for (int i = 0; i < 4; ++i) {
        QWidget *page = i < 2 ? entryPage : pastPage;
        // The cast gives both branches of the conditional one common pointer type, which it could
        // not find between QDateEdit and QTimeEdit.
        QDateTimeEdit *edit = i % 2 == 0 ? static_cast<QDateTimeEdit *>(new QDateEdit(page)) : new QTimeEdit(page);
        edit->setObjectName(QStringLiteral("dtpNotes%1").arg(i));
        edit->setDisplayFormat(i % 2 == 0 ? QStringLiteral("MM/dd/yyyy") : QStringLiteral("hh:mm AP"));
        edit->setCalendarPopup(i % 2 == 0);
        dtpNotes[i] = edit;
    }
    for (int i = 0; i < 2; ++i) {
        cboShift[i] = new QComboBox(i == 0 ? entryPage : pastPage);
        cboShift[i]->setObjectName(QStringLiteral("cboShift%1").arg(i));
        // An editable box lets setCurrentText show a stored shift that is not in the list, such as
        // one since dropped from the station's shifts.
        cboShift[i]->setEditable(true);
    }
    txtNotesEntry = new QPlainTextEdit(entryPage);
    txtNotesEntry->setObjectName(QStringLiteral("txtNotesEntry"));
    txtNotesEntry->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The index is what cmdSaveNotes_Click switches on: 0 saves a new note, 1 opens a past note
    // for editing, 2 writes the edit.
    cmdSaveNotes[0] = button(entryPage, QStringLiteral("cmdSaveNotes0"), "Save");
    cmdSaveNotes[1] = button(pastPage, QStringLiteral("cmdSaveNotes1"), "Edit");
    cmdSaveNotes[2] = button(pastPage, QStringLiteral("cmdSaveNotes2"), "Update");

    mshflexPrevNotes = new controls::FlexGrid(pastPage);
    mshflexPrevNotes->setObjectName(QStringLiteral("mshflexPrevNotes"));
    // Only slots 12 and 13 of lblInfo are ever filled; the others stay null and must not be
    // dereferenced.
    lblInfo[12] = new QLabel(QStringLiteral("Entered By:"), pastPage);
    lblInfo[12]->setObjectName(QStringLiteral("lblInfo12"));
    lblInfo[13] = new QLabel(pastPage);
    lblInfo[13]->setObjectName(QStringLiteral("lblInfo13"));
    txtPrevNotes = new QPlainTextEdit(pastPage);
    txtPrevNotes->setObjectName(QStringLiteral("txtPrevNotes"));
    txtPrevNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cmdNotesPrint = button(pastPage, QStringLiteral("cmdNotesPrint"), "Print Selection");
    cmdDeleteNote = button(pastPage, QStringLiteral("cmdDeleteNote"), "&Delete Selection");
    cmdPrintAll = button(pastPage, QStringLiteral("cmdPrintAll"), "Print &All Notes");
}

void NurseNotesTab::buildLayout()
{
    // Builds the date, time and shift row for either page. The returned layout has no owner until
    // the caller hands it to addLayout.
    const auto fields = [](QWidget *page, QDateTimeEdit *date, QDateTimeEdit *time, QComboBox *shift) {
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("Date :"), page));
        row->addWidget(date);
        row->addWidget(new QLabel(QStringLiteral("Time :"), page));
        row->addWidget(time);
        row->addWidget(new QLabel(QStringLiteral("Shift :"), page));
        row->addWidget(shift);
        row->addStretch(1);
        return row;
    };
    QWidget *entryPage = SSNotebookNotes->widget(0);
    auto *entry = new QVBoxLayout(entryPage);
    entry->addLayout(fields(entryPage, dtpNotes[0], dtpNotes[1], cboShift[0]));
    entry->addWidget(new QLabel(QStringLiteral("Notes...."), entryPage));
    entry->addWidget(txtNotesEntry, 1);
    auto *save = new QHBoxLayout;
    save->addStretch(1);
    save->addWidget(cmdSaveNotes[0]);
    entry->addLayout(save);

    QWidget *pastPage = SSNotebookNotes->widget(1);
    auto *note = new QVBoxLayout;
    auto *author = new QHBoxLayout;
    author->addWidget(lblInfo[12]);
    author->addWidget(lblInfo[13], 1);
    note->addLayout(author);
    note->addLayout(fields(pastPage, dtpNotes[2], dtpNotes[3], cboShift[1]));
    note->addWidget(new QLabel(QStringLiteral("Notes...."), pastPage));
    note->addWidget(txtPrevNotes, 1);
    auto *edit = new QHBoxLayout;
    edit->addWidget(cmdSaveNotes[1]);
    edit->addWidget(cmdSaveNotes[2]);
    edit->addStretch(1);
    note->addLayout(edit);
    auto *top = new QHBoxLayout;
    top->addWidget(mshflexPrevNotes, 1);
    top->addLayout(note, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdNotesPrint);
    buttons->addWidget(cmdDeleteNote);
    buttons->addWidget(cmdPrintAll);
    buttons->addStretch(1);
    auto *past = new QVBoxLayout(pastPage);
    past->addLayout(top, 1);
    past->addLayout(buttons);

    auto *page = new QVBoxLayout(this);
    page->addWidget(SSNotebookNotes);
}

void NurseNotesTab::connectSignals()
{
    // The index is captured by value, since the loop variable is gone by the time a button is
    // clicked.
    for (int i = 0; i < 3; ++i)
        connect(cmdSaveNotes[i], &QPushButton::clicked, this, [this, i] { cmdSaveNotes_Click(i); });
    connect(mshflexPrevNotes, &QAbstractItemView::clicked, this, &NurseNotesTab::mshflexPrevNotes_Click);
    connect(cmdDeleteNote, &QPushButton::clicked, this, &NurseNotesTab::cmdDeleteNote_Click);
    connect(cmdNotesPrint, &QPushButton::clicked, this, &NurseNotesTab::cmdNotesPrint_Click);
    connect(cmdPrintAll, &QPushButton::clicked, this, &NurseNotesTab::cmdPrintAll_Click);
    connect(txtNotesEntry, &QPlainTextEdit::textChanged, this, &NurseNotesTab::txtNotesEntry_Change);
}

void NurseNotesTab::loadLookups()
{
    chartOpened();
}

void NurseNotesTab::resetShiftLists()
{
    for (QComboBox *box : cboShift) {
        box->clear();
        box->addItems(designShifts());
        box->setCurrentText(designShifts().at(0));
    }
}

// Drops all that belongs to the former chart, the pending edit included, so that no note number or
// author is carried over to the next admission. The constructor reaches it too, through
// loadLookups.
void NurseNotesTab::chartOpened()
{
    m_context = core::ChartContext();
    m_shiftsFromTable = false;
    m_editTransNum = 0;
    m_editUserID.clear();
    resetShiftLists();
    txtNotesEntry->clear();
    txtPrevNotes->clear();
    lblInfo[13]->clear();
    mshflexPrevNotes->Clear();
    Enable_NoteEditing(false);
    cmdNotesPrint->setEnabled(false);
}

// Only keeps the context and sets Save; the notes themselves are not read until the page is
// chosen.
void NurseNotesTab::patientLoaded(const core::ChartContext &context, QProgressBar &meter)
{
    Q_UNUSED(meter);
    m_context = context;
    cmdSaveNotes[0]->setEnabled(context.PatientType != 2);
}

void NurseNotesTab::pageChosen(core::ChartReloadFlags &flags)
{
    Q_UNUSED(flags);
    Load_NurseShifts();
    Get_NurseNotes();
}

void NurseNotesTab::Load_NurseShifts()
{
    m_shiftsFromTable = false;
    QStringList shifts;
    // A failed read is logged, not shown, and then handled like an empty list, so a note can still
    // be written with the fallback shifts.
    try {
        shifts = activeNurseShifts(core::connection());
    } catch (const std::exception &e) {
        qWarning("The station's shifts could not be read: %s", e.what());
    }
    if (shifts.isEmpty()) {
        Add_DefaultShifts();
        return;
    }
    // From here on Get_NurseNotes leaves the entry shift alone, because shiftOfHour knows only the
    // built-in shifts and not the station's own.
    m_shiftsFromTable = true;
    for (QComboBox *box : cboShift) {
        box->clear();
        box->addItems(shifts);
        box->setCurrentText(shifts.first());
    }
}

void NurseNotesTab::Add_DefaultShifts()
{
    if (!core::ClientCodes::IsClient(core::ClientCodes::XZ))
        return;
    // This runs each time the page is chosen without station shifts, so findText keeps the same
    // entries from being added again.
    for (const char *shift : {"7AM-3PM", "3PM-11PM", "11PM-7AM"})
        for (QComboBox *box : cboShift)
            if (box->findText(QString::fromLatin1(shift)) < 0)
                box->addItem(QString::fromLatin1(shift));
}

void NurseNotesTab::Get_NurseNotes()
{
    ui::attempt(this, [this] {
        // Must come before ServerDate is read: the proposed date, time and shift follow the
        // server's clock, not the workstation's.
        core::GetServerDate();
        const QDateTime now = core::session().ServerDate;
        const QDate admitted = headerDate(m_context.DateAdmitted);
        dtpNotes[0]->setMaximumDate(now.date());
        // A note can be dated from the admission day to today. If the admission date cannot be
        // parsed or lies after today, both limits become today and no other date can be picked.
        dtpNotes[0]->setMinimumDate(admitted.isValid() && admitted <= now.date() ? admitted : now.date());
        dtpNotes[0]->setDate(now.date());
        dtpNotes[1]->setTime(now.time());
        // Edit needs a row that was clicked after this reload; mshflexPrevNotes_Click turns it on
        // again.
        cmdSaveNotes[1]->setEnabled(false);
        if (!m_shiftsFromTable)
            cboShift[0]->setCurrentText(shiftOfHour(now.time().hour()));

        controls::FlexGrid &grid = *mshflexPrevNotes;
        grid.Clear();
        // One heading row and one blank row, which remains when the admission has no notes and
        // which the click handler looks for.
        grid.setRows(2);
        grid.setCols(6);
        const char *const headings[] = {"", "Date / Time", "Day Shift", "Entered By", "User ID", ""};
        // The zero width hides the note number while leaving it in the grid, where currentTransNum
        // reads it.
        const int widths[] = {1, 1700, 1000, 2500, 1000, 0};
        for (int c = 0; c < 6; ++c) {
            grid.setTextMatrix(0, c, QString::fromLatin1(headings[c]));
            grid.setColWidth(c, widths[c]);
        }
        db::ResultSet rs = admissionNotes(core::connection(), m_context.IdNum);
        int row = 1;
        while (rs.next()) {
            // Row 0 is the heading, so note n lands in row n. Three notes leave the grid with four
            // rows and `row` at 4.
            grid.setRows(row + 1);
            // The C locale keeps the AM/PM text the same whatever language the workstation is set
            // to.
            grid.setTextMatrix(row, ColDate, QLocale::c().toString(db::value::dateTime(rs.value(0)), QStringLiteral("MM/dd/yyyy hh:mm AP")));
            for (int c = ColShift; c <= ColTransNum; ++c)
                grid.setTextMatrix(row, c, rs.text(c - 1));
            ++row;
        }
        // `row` is still 1 when nothing was read; the grid is then disabled, so its blank row
        // cannot be clicked.
        grid.setEnabled(row > 1);
        if (row > 1)
            grid.setRow(1);
        txtNotesEntry->setFocus();
    });
}

// Switches the whole past-note editor, with the Edit button as well as Update. editNote enables
// its fields one by one instead, as Edit is already on by then.
void NurseNotesTab::Enable_NoteEditing(bool flag)
{
    for (QWidget *w : std::initializer_list<QWidget *>{cmdSaveNotes[1], cmdSaveNotes[2], dtpNotes[2], dtpNotes[3],
                                                       cboShift[1], txtPrevNotes})
        w->setEnabled(flag);
    txtPrevNotes->setReadOnly(!flag);
}

void NurseNotesTab::cmdSaveNotes_Click(int index)
{
    switch (index) {
    case 0:
        saveNote();
        break;
    case 1:
        editNote();
        break;
    case 2:
        updateNote();
        break;
    default:
        break;
    }
}

void NurseNotesTab::saveNote()
{
    const QString text = txtNotesEntry->toPlainText();
    if (text.isEmpty()) {
        ui::showMessage(this, QStringLiteral("No data to save."), notification, ui::Icon::Information);
        // Save stays off until txtNotesEntry_Change sees the nurse type something.
        cmdSaveNotes[0]->setEnabled(false);
        return;
    }
    if (!core::askTransactionUser(this,
                                  QStringLiteral("Unable to continue this transaction! \nAre you sure you want to save Nurses Notes?"),
                                  notification, ui::Icon::Information))
        return;
    core::Session &s = core::session();
    // The time comes from the entry fields, not from the clock at saving, so a nurse can record a
    // note for an earlier hour.
    const QDateTime at(dtpNotes[0]->date(), dtpNotes[1]->time());
    const bool saved = ui::attempt(this, [&] {
        core::GetServerDate();
        db::Connection &c = core::connection();
        db::Transaction tx(c);
        // Turned off before the write, so that a second click cannot store the same note twice.
        cmdSaveNotes[0]->setEnabled(false);
        saveNurseNote(c, m_context.IdNum, at, storedNotes(text), cboShift[0]->currentText(), s.ValidatedUserID,
                      s.StationCode);
        tx.commit();
    });
    if (!saved) {
        // The note stays in the box for another try.
        cmdSaveNotes[0]->setEnabled(true);
        return;
    }
    dtpNotes[0]->setDate(s.ServerDate.date());
    // Cleared only after the commit; a failed save has already returned above with the text
    // intact.
    txtNotesEntry->clear();
    Get_NurseNotes();
}

// Gives 0 when the cell is blank or not a number, so a caller that must tell "no note" apart has
// to test the cell's text itself.
qint64 NurseNotesTab::currentTransNum() const
{
    return mshflexPrevNotes->TextMatrix(mshflexPrevNotes->Row(), ColTransNum).trimmed().toLongLong();
}

void NurseNotesTab::mshflexPrevNotes_Click()
{
    // The fields are about to show the clicked row's note, while m_editTransNum may still name the
    // one Edit opened. With Update off, the text of one note cannot be written over another until
    // Edit has run again.
    cmdSaveNotes[2]->setEnabled(false);
    const controls::FlexGrid &grid = *mshflexPrevNotes;
    // Two rows with an empty date mean the blank row of an empty list, so there is no note to
    // show.
    if (grid.TextMatrix(1, ColDate).isEmpty() && grid.Rows() <= 2)
        return;
    lblInfo[13]->setText(u' ' + grid.TextMatrix(grid.Row(), ColEnteredBy).trimmed());
    cmdSaveNotes[1]->setEnabled(true);
    ui::attempt(this, [this] {
        const std::optional<NurseNote> note = nurseNote(core::connection(), currentTransNum());
        // Printing a selection follows whether the note could still be read, as it may have been
        // deleted since the list was loaded.
        cmdNotesPrint->setEnabled(note.has_value());
        if (!note)
            return;
        dtpNotes[2]->setDate(note->transdate.date());
        dtpNotes[3]->setTime(note->transdate.time());
        cboShift[1]->setCurrentText(note->dayshift);
        txtPrevNotes->setPlainText(note->notes);
    });
}

// Tests m_editTransNum, not the selected row, so the caller must have set it first. It queries the
// database and may throw, which is why both callers run it inside ui::attempt.
bool NurseNotesTab::passesAuthorTest(const QString &userId)
{
    if (isNurseNoteAuthor(core::connection(), m_editTransNum, userId))
        return true;
    const controls::FlexGrid &grid = *mshflexPrevNotes;
    ui::showMessage(this,
                    QStringLiteral("You are not allowed to edit this notes entered by: ")
                        + grid.TextMatrix(grid.Row(), ColEnteredBy).trimmed(),
                    notification, ui::Icon::Critical);
    // Edit stays off until a row is clicked again.
    cmdSaveNotes[1]->setEnabled(false);
    return false;
}

void NurseNotesTab::editNote()
{
    if (!core::askTransactionUser(this,
                                  QStringLiteral("Unable to continue this transaction! \nAre you sure you want to Edit this Nurses Notes?"),
                                  QStringLiteral("Confirmation"), ui::Icon::Information))
        return;
    // The note number is fixed now and the former user dropped before the test. If the test fails
    // or throws, m_editUserID stays empty and no earlier author is left in it.
    m_editTransNum = currentTransNum();
    m_editUserID.clear();
    const QString user = core::session().ValidatedUserID.trimmed();
    ui::attempt(this, [&] {
        if (!passesAuthorTest(user))
            return;
        m_editUserID = user;
        for (QWidget *w : std::initializer_list<QWidget *>{dtpNotes[2], dtpNotes[3], cboShift[1], txtPrevNotes})
            w->setEnabled(true);
        txtPrevNotes->setReadOnly(false);
        cmdSaveNotes[2]->setEnabled(true);
    });
}

void NurseNotesTab::updateNote()
{
    ui::attempt(this, [this] {
        // The author who opened the note for editing, not whoever validated on this station since.
        if (!passesAuthorTest(m_editUserID)) {
            Enable_NoteEditing(false);
            return;
        }
        // The editor closes before the write, which also blocks a second click on Update. Disabled
        // fields keep their values, so they can still be read below.
        Enable_NoteEditing(false);
        db::Connection &c = core::connection();
        // Declared outside the inner block so that the message box opens after the transaction has
        // ended and no lock waits for the user to answer.
        bool stood = false;
        {
            // The note is held while it is written: a delete at another workstation cannot come between.
            db::Transaction tx(c);
            // Checks the author once more under the lock, because the note may have gone since
            // passesAuthorTest. When it is false, nothing is written and the block ends without a
            // commit.
            stood = lockAuthoredNurseNote(c, m_editTransNum, m_editUserID);
            if (stood) {
                updateNurseNote(c, m_editTransNum, cboShift[1]->currentText(),
                                QDateTime(dtpNotes[2]->date(), dtpNotes[3]->time()), storedNotes(txtPrevNotes->toPlainText()));
                tx.commit();
            }
        }
        ui::showMessage(this, stood ? QStringLiteral("Nurses notes successfully updated.") : NoteGoneText, notification,
                        ui::Icon::Information);
        Get_NurseNotes();
    });
}

void NurseNotesTab::cmdDeleteNote_Click()
{
    // Taken before the user is asked to validate, so the note that is deleted is the one selected
    // when the button was pressed.
    const qint64 transNum = currentTransNum();
    // The text is tested instead of transNum, since a blank cell would turn into 0 and look like a
    // number.
    if (mshflexPrevNotes->TextMatrix(mshflexPrevNotes->Row(), ColTransNum).trimmed().isEmpty()) {
        ui::showMessage(this, QStringLiteral("Sorry, no data to delete."), notification, ui::Icon::Information);
        return;
    }
    const QString user = core::validateTransactionUser(this);
    if (user.isEmpty())
        return;
    core::Session &s = core::session();
    bool gone = false;
    const bool deleted = ui::attempt(this, [&] {
        db::Connection &c = core::connection();
        db::Transaction tx(c);
        // The log keeps the text of the note that goes, not whatever the page happens to show.
        const std::optional<NurseNote> note = nurseNote(c, transNum);
        // The count of deleted rows tells whether the note was still there. The text has to be
        // read before this call, as it cannot be read afterwards.
        if (deleteNurseNote(c, transNum) == 0) {
            gone = true; // deleted at another workstation meanwhile: nothing to log
            return;
        }
        // The log entry shares the transaction with the delete, so either both are kept or neither
        // is.
        core::WriteStationLog(c, m_context.IdNum, QStringLiteral("DELETED NURSE NOTES: ") + (note ? note->notes : QString()),
                              user, s.StationCode);
        tx.commit();
    });
    // Tested before `deleted`, because the early return in the lambda raises no error and would
    // otherwise pass for a finished delete.
    if (gone) {
        ui::showMessage(this, NoteGoneText, notification, ui::Icon::Information);
        Get_NurseNotes();
        return;
    }
    if (!deleted)
        return;
    Get_NurseNotes();
    // The deleted note may be the one open in the editor, so the editor is closed and emptied as
    // well.
    Enable_NoteEditing(false);
    txtPrevNotes->clear();
}

void NurseNotesTab::cmdNotesPrint_Click()
{
    // Prints the note of the selected grid row, by its number, and so what is stored, not unsaved
    // text in the editor.
    const qint64 transNum = currentTransNum();
    ui::attempt(this, [&] {
        reports::LoadReport(QStringLiteral("\\Reports\\NursesNotes.rpt"),
                            {m_context.IdNum.trimmed(), transNum, core::session().HospitalInfo.Address1});
        reports::ShowReport(reports::GroupTree::Hidden, QStringLiteral("Nurses Notes"), reports::Output::Viewer,
                            reports::PrintExport::Allowed);
    });
}

void NurseNotesTab::cmdPrintAll_Click()
{
    ui::attempt(this, [&] {
        // Needs no selected row: the report gets the admission number, and the employee name of
        // the current user in place of a note number.
        reports::LoadReport(QStringLiteral("\\Reports\\NursesNotes_PrintAll.rpt"),
                            {m_context.IdNum.trimmed(), core::session().CurrentUser.EmployeeName});
        reports::ShowReport(reports::GroupTree::Hidden, QStringLiteral("Nurses Notes"), reports::Output::Viewer,
                            reports::PrintExport::Allowed);
    });
}

// Turns Save back on after saveNote has switched it off for an empty text or during a write. It
// also fires when saveNote clears the box.
void NurseNotesTab::txtNotesEntry_Change()
{
    if (m_context.PatientType == 0)
        cmdSaveNotes[0]->setEnabled(true);
}

} // namespace chart

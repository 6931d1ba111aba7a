#pragma once

#include "ChartContents.h"

#include <QString>
#include <array>

class QComboBox;
class QDateTimeEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace controls {
class FlexGrid;
}

namespace chart {

// The chart's nurse-notes tab ("&Nurses Notes"): a notebook of two pages, "Notes Entry" where a note is
// written with its date, time and shift, and "Past Notes" where the admission's notes are listed, read,
// edited by their author, deleted and printed.
class NurseNotesTab : public core::ChartPage
{
    Q_OBJECT

public:
    explicit NurseNotesTab(QWidget *parent = nullptr);

    void chartOpened() override;
    void patientLoaded(const core::ChartContext &context, QProgressBar &meter) override;
    void pageChosen(core::ChartReloadFlags &flags) override;

    // Fills both shift lists from the shifts in use, else adds the client's fallback shifts.
    void Load_NurseShifts();
    void Add_DefaultShifts();
    // Resets the entry page's date, time and (unless the shifts came from the table) shift, and reloads
    // the admission's notes.
    void Get_NurseNotes();
    void Enable_NoteEditing(bool flag);

    bool ShiftsFromTable() const { return m_shiftsFromTable; }

    // The entry shift the server's hour proposes when the station has no shifts of its own.
    static QString shiftOfHour(int hour);

private Q_SLOTS:
    void cmdSaveNotes_Click(int index);
    void mshflexPrevNotes_Click();
    void cmdDeleteNote_Click();
    void cmdNotesPrint_Click();
    void cmdPrintAll_Click();
    void txtNotesEntry_Change();

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();

    void saveNote();
    void editNote();
    void updateNote();
    // True when `userId` wrote the note being edited; otherwise tells who did and disables Edit.
    bool passesAuthorTest(const QString &userId);
    void resetShiftLists();
    qint64 currentTransNum() const;

    QTabWidget *SSNotebookNotes = nullptr;
    std::array<QDateTimeEdit *, 4> dtpNotes{};
    std::array<QComboBox *, 2> cboShift{};
    QPlainTextEdit *txtNotesEntry = nullptr;
    std::array<QPushButton *, 3> cmdSaveNotes{};
    controls::FlexGrid *mshflexPrevNotes = nullptr;
    std::array<QLabel *, 14> lblInfo{};
    QPlainTextEdit *txtPrevNotes = nullptr;
    QPushButton *cmdNotesPrint = nullptr;
    QPushButton *cmdDeleteNote = nullptr;
    QPushButton *cmdPrintAll = nullptr;

    bool m_shiftsFromTable = false;
    core::ChartContext m_context;
    // The note Edit opened and the user who passed its author test, whom Update tests again.
    qint64 m_editTransNum = 0;
    QString m_editUserID;
};

} // namespace chart

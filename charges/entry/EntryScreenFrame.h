#pragma once

#include <QEvent>
#include <QList>
#include <QMdiSubWindow>
#include <QObject>
#include <QString>
#include <functional>

class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QWidget;

namespace controls {
class FlexGrid;
}

namespace charges {

class ChargeEntryGrid;
struct ChargingDepartment;
struct PostChargesContext;

// What every entry screen (Post Charges, the receivable update, the assessments) shows alike around its
// entry grid: the header frame, the department codes, the grid with its floating editor, the prompt
// and the list of what was entered. Each screen names its frames its own way and adds its own buttons.
struct EntryScreenControls
{
    QGroupBox *header = nullptr;
    QGroupBox *departments = nullptr;
    QTreeWidget *lvwDepartments = nullptr;
    QLabel *lblDeptCode = nullptr;
    QGroupBox *entryFrame = nullptr;
    controls::FlexGrid *mshflexEntry = nullptr;
    QLineEdit *txtEntry = nullptr;
    QGroupBox *fraMessage = nullptr;
    QLabel *lblMessage = nullptr;
    QGroupBox *fraList = nullptr;
    controls::FlexGrid *mshflexList = nullptr;
    QLineEdit *txtMessage = nullptr;
};

struct EntryScreenShape
{
    // The object names of the header, department and entry frames.
    const char *headerName;
    const char *departmentsName;
    const char *entryName;
    QString listCaption;
    // What the list's read-only box says while the list is empty.
    QString emptyListText;
    // The chart header's sixteen boxes are made with the header frame, ahead of the grid.
    bool headerBoxesFirst = false;
    // The prompt wraps within a column of its own width.
    bool promptColumn = true;
};

// Creates the controls on the screen, in the order the screens create them.
EntryScreenControls createEntryScreenControls(QWidget &screen, const EntryScreenShape &shape);
// Lays the screen out: the header across the top, the grid with `sideButtons`, the prompt and
// `belowPrompt` beside it, the list frame below, the department codes down the right. The list frame's
// own layout is the screen's.
void layoutEntryScreen(QWidget &screen, const EntryScreenControls &c, const QList<QWidget *> &sideButtons,
                       QWidget *belowPrompt = nullptr);

// "Entered data will be cleared. Do you want to continue?"
extern const QString ClearEntriesQuestion;
// A line of the grid holds an entry, or (`countPackages`) a package's items are waiting.
bool hasEntryLines(const ChargeEntryGrid &entry, bool countPackages);
// The admission's header texts and departments on the screen, the charging station (the context's, else
// the signed-in station) and the caption (the context's, else `caption`).
void showAdmission(QWidget &screen, const EntryScreenControls &c, const PostChargesContext &context,
                   const QList<ChargingDepartment> &departments, const QString &caption);

// Every line removed, from the last one up (a removal moves the lines below it), the first blanked; the
// editor gets the focus.
void IgnoreEntryLines(ChargeEntryGrid &entry);
// Delete of the current line: refused with `noEntries` on a line without text, else after the question
// (title "Confirmation", or `questionTitle`).
void DeleteCurrentEntryLine(QWidget &screen, ChargeEntryGrid &entry, const QString &noEntries, const QString &question,
                            const QString &questionTitle = QStringLiteral("Confirmation"));

// Runs `activate` whenever the screen becomes active: at its own window's activation, and, as a child
// of the main window, at its sub-window's, which sends the screen no window activation while the main
// window stays active; queued, so that a list read then has the sub-window's size. Call from the
// screen's event().
template<class Screen>
void activateWithSubWindow(Screen &screen, QEvent *event, void (Screen::*activate)())
{
    if (event->type() == QEvent::WindowActivate)
        (screen.*activate)();
    if (event->type() == QEvent::ParentChange)
        if (auto *sub = qobject_cast<QMdiSubWindow *>(screen.parentWidget()))
            QObject::connect(sub, &QMdiSubWindow::aboutToActivate, &screen, activate,
                             Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
}

// The screen's key preview: it sees every key of its controls first. The apostrophe is dropped, F3
// runs `f3`, and `other` may take any other key (true when taken).
class EntryKeyPreview : public QObject
{
public:
    using KeyHandler = std::function<bool(QObject *watched, QKeyEvent &key)>;

    EntryKeyPreview(QWidget &screen, std::function<void()> f3, KeyHandler other = {});
    ~EntryKeyPreview() override;

    // F3 on an entry grid: the current line goes, a failure in the common error box.
    static std::function<void()> removesCurrentLine(QWidget &screen, ChargeEntryGrid &entry);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &m_screen;
    std::function<void()> m_f3;
    KeyHandler m_other;
};

} // namespace charges

#pragma once

#include <QWidget>
#include <array>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace controls {
class FlexGrid;
}

namespace scheduling {

// The day board's small editors: the list of operating rooms with adding and renaming, and the two day
// parameters (length in hours, increment in minutes). The board places this widget over its day and
// reloads its rooms and the day's bookings on scheduleChanged(). Each change is signed by a transaction
// user and logged with it.
class ScheduleBoardPanels : public QWidget
{
    Q_OBJECT

public:
    explicit ScheduleBoardPanels(QWidget *parent = nullptr);

    // The board's "Build OR Rooms": the room list, read afresh.
    void ShowRoomList();
    // The board's "Set Schedule Parameters", showing the board's current day length and increment.
    void ShowScheduleParameters(int dayLength, int increment);
    // Hides every panel, as leaving the board's full-screen view does.
    void HideAll();

    // "1 hour", "9 hours"; "5 - sch05Minute", "15 - sch15Minute": the list items of the two boxes.
    static QString dayLengthText(int hours);
    static QString incrementText(int minutes);

Q_SIGNALS:
    // Rooms or day parameters changed: the board reloads its rooms and the day's bookings.
    void scheduleChanged();

private Q_SLOTS:
    void cmdAction_Click(int index);
    void cmdAddRoom_Click(int index);
    void cmdRoom_Click(int index);
    void cmdParameter_Click(int index);
    void mshflexORRoom_Click();

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();
    void ShowEditRoomPanel(bool visible);
    // A room added or renamed from the list: the name checked, the user validated, `write` run, the board
    // told and the list read again. False when any of it stopped.
    bool changeRoom(const QString &name, const QString &refusal, const QString &question,
                    const std::function<void(const QString &userId)> &write);

    QGroupBox *pictRoom = nullptr;
    controls::FlexGrid *mshflexORRoom = nullptr;
    std::array<QPushButton *, 4> cmdAction{}; // 0 Add, 1 Rename, 3 Cancel
    QGroupBox *pictAddRoom = nullptr;
    QLineEdit *txtAddRoom = nullptr;
    std::array<QPushButton *, 2> cmdAddRoom{};
    QGroupBox *pictEditRoom = nullptr;
    QLineEdit *txtRoomName = nullptr;
    std::array<QPushButton *, 2> cmdRoom{};
    QGroupBox *pictParameter = nullptr;
    std::array<QComboBox *, 2> cboDaylength{};
    std::array<QPushButton *, 2> cmdParameter{};
};

} // namespace scheduling

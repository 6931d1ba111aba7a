#pragma once

class QComboBox;
class QDateTime;
class QLabel;
class QLineEdit;
class QPushButton;
class QString;
class QWidget;

#include "CodeRecords.h"

#include <array>
#include <optional>

// The pickers of a schedule's team, procedure and room, as the scheduling screens share them.
namespace scheduling {

// The code-search component's doctor list; a choice puts the doctor's code into `code` and
// "Lastname, FirstName" into `name`; closing the list without one changes nothing. Throws on a
// database failure.
void pickDoctor(QWidget *parent, QLineEdit &code, QLabel &name);

// The operating-room staff picker headed with the hospital's name; gives the chosen nurse's code, and
// puts the name into `name` (empty when the picker closes without a choice, which clears the nurse).
QString pickNurse(QWidget *parent, QLabel &name);

// A button and a hidden code box, named as the screens know them.
QPushButton *namedButton(QWidget *parent, const QString &caption, const QString &name);
QLineEdit *hiddenCodeBox(QWidget *parent, const QString &name);

// The team's hidden code boxes and their picker buttons: the surgeon, the anesthesiologist and the three
// co-surgeons, in that order.
struct TeamFields
{
    QLineEdit *txtSurgeonID = nullptr;
    QLineEdit *txtAnesthesiologistID = nullptr;
    QLineEdit *txtSurgeonID1 = nullptr;
    QLineEdit *txtSurgeonID2 = nullptr;
    QLineEdit *txtSurgeonID3 = nullptr;
    QPushButton *cmdSurgeon = nullptr;
    QPushButton *cmdAnesthesiologist = nullptr;
    QPushButton *cmdCoSurgeon1 = nullptr;
    QPushButton *cmdCoSurgeon2 = nullptr;
    QPushButton *cmdCoSurgeon3 = nullptr;

    std::array<QLineEdit *, 5> codes() const;
    std::array<QPushButton *, 5> pickers() const;
};
TeamFields createTeamFields(QWidget *parent);

// The code-search component's list of the section's procedures, opening on those `criteria` finds;
// nothing when it closes without a choice. Throws when the component has not been created or the
// database fails.
std::optional<components::OtherRevenueItem> pickProcedure(const QString &section, const QString &criteria = {});

// Whole minutes from `from` to `to`, counted as minute boundaries crossed (negative when `to` is earlier).
int minutesBetween(const QDateTime &from, const QDateTime &to);

// The room box takes no typed key: a room is chosen from its list only.
void refuseTypedKeys(QComboBox &box);

} // namespace scheduling

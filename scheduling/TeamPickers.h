#pragma once

class QComboBox;
class QDateTime;
class QLabel;
class QLineEdit;
class QPushButton;
class QString;
class QWidget;

#include <array>

// The pickers of a schedule's team and room, as the scheduling screens share them.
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

// The team's hidden code boxes txtSurgeonID, txtAnesthesiologistID, txtSurgeonID1 to txtSurgeonID3 and
// their picker buttons cmdSurgeon, cmdAnesthesiologist, cmdCoSurgeon1 to cmdCoSurgeon3, in that order.
void createTeamFields(QWidget *parent, const std::array<QLineEdit **, 5> &codes, const std::array<QPushButton **, 5> &pickers);

// Whole minutes from `from` to `to`, counted as minute boundaries crossed (negative when `to` is earlier).
int minutesBetween(const QDateTime &from, const QDateTime &to);

// The room box takes no typed key: a room is chosen from its list only.
void refuseTypedKeys(QComboBox &box);

} // namespace scheduling

#pragma once

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

// The pickers of a schedule's team and room, as the scheduling screens share them.
namespace scheduling {

// The code-search component's doctor list; a choice puts the doctor's code into `code` and
// "Lastname, FirstName" into `name`; closing the list without one changes nothing. Throws on a
// database failure.
void pickDoctor(QWidget *parent, QLineEdit &code, QLabel &name);

// The room box takes no typed key: a room is chosen from its list only.
void refuseTypedKeys(QComboBox &box);

} // namespace scheduling

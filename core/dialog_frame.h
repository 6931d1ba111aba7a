#pragma once

class QDateEdit;
class QDialog;
class QLabel;
class QLineEdit;
class QString;
class QVBoxLayout;
class QWidget;

// The look the station's small frameless dialogs share.
namespace core {

// A single border around the whole dialog; the returned layout is inside it.
QVBoxLayout *borderedLayout(QDialog *dialog);
// The bold, larger heading at the top of a dialog.
void makeHeading(QLabel *label);
// Places a window in the middle of its screen.
void centreOnScreen(QWidget *window);
// A day as the screens show one, month/day/year, picked from a calendar.
QDateEdit *datePicker(QWidget *parent, const QString &name);

// The user code and hidden access code of the validation dialogs: no apostrophe in either, and Enter
// in the user code moves on to the access code.
struct CodeFields
{
    QLineEdit *txtUserID;
    QLineEdit *txtAccessCode;
};
CodeFields createCodeFields(QWidget *parent);

} // namespace core

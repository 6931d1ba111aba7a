#pragma once

#include "dialog_frame.h"

#include <QList>
#include <QString>

#include <array>
#include <initializer_list>

class QButtonGroup;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTimeEdit;
class QWidget;

// The controls of the record screens as they are designed: each named as the screens know it, so a
// control array's element `i` of `txtSurgeon` is "txtSurgeon<i>".
namespace operative_record {

QString indexed(const char *name, int i);

// The name labels lblInfo(0) to lblInfo(15) of a record screen.
using NameLabels = std::array<QLabel *, 16>;
NameLabels nameLabels(QWidget *parent);

QLineEdit *lineField(QWidget *parent, const QString &name, bool readOnly = false);
// A multi-line field; Tab leaves it.
QPlainTextEdit *textField(QWidget *parent, const QString &name, bool readOnly = false);
QGroupBox *groupBox(QWidget *parent, const QString &name, const QString &title);
QLabel *caption(QWidget *parent, const QString &name, const QString &text);
// A code's name label: the sunken panel beside a code field.
QLabel *nameLabel(QWidget *parent, const QString &name);
using core::datePicker;
// A time picker, at midnight until something sets it.
QTimeEdit *timePicker(QWidget *parent, const QString &name);
QRadioButton *option(QWidget *parent, const QString &name, const QString &text);
// The options choose one another out.
QButtonGroup *optionGroup(QWidget *parent, std::initializer_list<QRadioButton *> options);

// Chooses the option at `index`, or none of them for -1 (also in an exclusive group).
void selectOption(const QList<QRadioButton *> &options, int index);
// The index of the chosen option; -1 for none.
int chosenOption(const QList<QRadioButton *> &options);
template<std::size_t N>
QList<QRadioButton *> optionList(const std::array<QRadioButton *, N> &options)
{
    return QList<QRadioButton *>(options.begin(), options.end());
}

// The text of a line or multi-line field, a label's caption or a combo's edit text.
QString fieldText(const QWidget *field);
void setFieldText(QWidget *field, const QString &text);

bool isBlank(const QLineEdit *field);

// A person's name as a name label shows it: the trimmed last name, ", " and the trimmed first name.
QString personName(const QString &lastName, const QString &firstName);

} // namespace operative_record

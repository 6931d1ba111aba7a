#pragma once

#include <QList>
#include <QString>
#include <tuple>

class QAbstractButton;
class QDateEdit;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTimeEdit;
class QToolButton;
class QWidget;

// The pieces the clinical documents are laid out with.
namespace nursing_documents {

// The picture button beside a doctor's box; it never takes the focus.
QToolButton *doctorButton(QWidget *parent, const QString &name);
QLabel *columnHeading(QWidget *parent, const QString &text);
// The frame `Frame1_index` holding one pair of option buttons, so that choosing one clears the other;
// both start cleared.
std::tuple<QGroupBox *, QRadioButton *, QRadioButton *> optionPair(QWidget *parent, int index, const QString &first,
                                                                    const QString &second);
// A date picker ("mm/dd/yyyy") and a time picker ("hh:mm:ss AM/PM").
QDateEdit *datePicker(QWidget *parent, const QString &name);
QTimeEdit *timePicker(QWidget *parent, const QString &name);

template<class Button>
QList<QAbstractButton *> buttons(const QList<Button *> &list)
{
    QList<QAbstractButton *> out;
    for (Button *b : list)
        out << b;
    return out;
}

} // namespace nursing_documents

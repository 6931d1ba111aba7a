#pragma once

#include <QList>
#include <QString>
#include <QVariantHash>
#include <QVariantList>
#include <tuple>

class QAbstractButton;
class QDateEdit;
class QGridLayout;
class QLineEdit;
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
// The head of the two evaluations, three rows of four columns: the patient's name and room, the surgeon
// (labelled `surgeonLabel`) and anaesthesiologist with their search buttons, and the time and date
// scheduled: txtPx(0) to txtPx(5) at 0 to 5.
QGridLayout *scheduleHeader(QWidget *parent, const QList<QLineEdit *> &txtPx, QToolButton *surgeonSearch,
                            QToolButton *anesthesiologistSearch, const QString &surgeonLabel);
// The schedule head's stored values: txtPx(1), txtPx(2), txtPx(4) and txtPx(5) from the record's
// Surgeon, Anesthesiologist, TimeSched and DateSched (each Null as empty), and their texts as the
// save sends them, in that order.
void showSchedule(const QList<QLineEdit *> &txtPx, const QVariantHash &record);
QVariantList scheduleTexts(const QList<QLineEdit *> &txtPx);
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

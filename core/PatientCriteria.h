#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <functional>

class QBoxLayout;
class QColor;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// What the patient searches of the receivable update and of the day board share.
namespace core {

// The three criteria of a patient search: the last name (in upper case, no digit), the hospital
// number and the admission number. One criterion at a time: entering a box clears the other two; none
// takes an apostrophe.
class PatientCriteria : public QObject
{
public:
    // The boxes, children of `parent`, named `name` with their index filled in ("txtSearch%1").
    PatientCriteria(QWidget *parent, const QString &name);

    // The search button follows the box last changed, enabled while it holds text; Enter in a box
    // runs `search`.
    void connectSearch(QPushButton *button, const std::function<void()> &search);
    // Each box under its caption, children of `parent`.
    void addRows(QBoxLayout *layout, QWidget *parent) const;

    std::array<QLineEdit *, 3> txtSearch{};

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// The "In Patient" and "Out Patient" options, named `name` with their index filled in; in-patients
// chosen.
std::array<QRadioButton *, 2> patientTypeOptions(QWidget *parent, const QString &name);

// A legend's row: a box of the colour beside its caption, the caption in the colour too when
// `colouredCaption`.
QHBoxLayout *legendRow(QWidget *parent, const QColor &colour, const QString &text, bool colouredCaption);

} // namespace core

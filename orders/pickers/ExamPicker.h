#pragma once

#include "OrderEntry.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QVariant>

class QLineEdit;
class QPushButton;

namespace orders {

class CatalogueList;

// What tells one department picker from another.
struct ExamPickerDesign
{
    QString formName;      // "frmCTfile"
    QString caption;       // "CT Scan Examinations"
    QString listName;      // "lstListCT"
    QString department;    // "CT"
    QString departmentBox; // "txtCtdept"; the heart station's picker has none
    QString closeButton;   // "cmdCtexit"
};

// The seven department pickers, in the order the chart fills their lists.
const QList<ExamPickerDesign> &examPickerDesigns();
// The design of the picker of that form name; nullptr for another name.
const ExamPickerDesign *examPickerDesign(const QString &formName);

// A department's exam picker: a modal dialog holding its catalogue list, which the chart fills, in the
// fixed-pitch font so the item columns line up. "&Close" only hides it, so its list, its ticks and its
// department box stay until the chart fills the lists again. The exam pickers' library makes one
// subclass per department, which adds the lines of the ticked exams to the basket it was handed.
class ExamPicker : public QDialog
{
    Q_OBJECT

public:
    explicit ExamPicker(const ExamPickerDesign &design, QWidget *parent = nullptr);

    const ExamPickerDesign &design() const { return m_design; }
    CatalogueList *list() const { return m_list; }

    virtual void setOrderEntry(const OrderEntry &entry);
    const OrderEntry &orderEntry() const { return m_entry; }

    // The text of the other-departments item the picker was opened for, kept in its hidden department
    // box; the heart station's picker keeps it as SetHSDept / GetHSDept.
    void setDepartmentText(const QString &text);
    QString departmentText() const;
    void SetHSDept(const QString &text) { m_hsDept = text; }
    QVariant GetHSDept() const { return m_hsDept; }

protected:
    QPushButton *closeButton() const { return m_close; }
    // "&Close": hides the picker.
    virtual void closeClicked();

private:
    ExamPickerDesign m_design;
    CatalogueList *m_list = nullptr;
    QLineEdit *m_departmentBox = nullptr;
    QPushButton *m_close = nullptr;
    QString m_hsDept;
    OrderEntry m_entry;
};

} // namespace orders

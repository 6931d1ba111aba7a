#pragma once

#include "OrderEntry.h"

#include <QDialog>
#include <QString>
#include <array>
#include <memory>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace controls {
class FlexGrid;
}

namespace charges {
class ChargeEntryGrid;
}

namespace orders {
struct OrderLine;
}

namespace exam_pickers {

class ExamRequestLookups;

// The exam request grid: several exams of one department typed row by row through the floating box,
// each looked up, checked and remarked as its code is entered (ExamRequestLookups). "&Accept" puts the
// rows into the chart's basket and their profile members into its profile grid; "&Exit" drops them.
// The form writes nothing to the database.
class frmRequest : public QDialog
{
    Q_OBJECT

public:
    enum Option { AcceptOption = 0, ExitOption = 1, DeleteOption = 2 };

    explicit frmRequest(const orders::OrderEntry &entry, QWidget *parent = nullptr);
    ~frmRequest() override;

    QString Department() const { return m_department; }
    void setDepartment(const QString &department) { m_department = department; }
    // The opener's order: the caption, then the department into txtDept and Department.
    void openFor(const QString &caption, const QString &department);

    charges::ChargeEntryGrid &entryGrid() const { return *m_entry; }
    const orders::OrderEntry &orderEntry() const { return m_order; }
    controls::FlexGrid &profileGrid() const { return *mshflexProfileList; }
    QString departmentCode() const;

    // The activation step: DESCRIPTION, AMOUNT and SECTION are always skipped, QTY too for a department
    // that types none. It runs as the form opens and again as each box or dialog over it returns.
    void Form_Activate();

    // True when any of columns 1 to 16 of the row holds something.
    bool RowHasEntries(int row) const;
    // The F3 key: the first row loses its exam (columns 1 to 12), any other row goes, without a question.
    void RemoveRow(int row);
    void CopyProfilesToChart();
    // The basket lines of the rows that have a code, in their order.
    QList<orders::OrderLine> requestLines() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    void fitMessageFrame();
    void Form_Load();
    void cmdOption_Click(int index);
    void cmdAccept_Click();
    void cmdDelete_Click();

    orders::OrderEntry m_order;
    QString m_department;
    bool m_activatedOnce = false;

    QFrame *fraReq = nullptr;
    controls::FlexGrid *mshflexEntry = nullptr;
    QLineEdit *txtEntry = nullptr;
    QGroupBox *fraMessage = nullptr;
    QLabel *lblMessage = nullptr;
    std::array<QPushButton *, 3> cmdOption{};
    QLineEdit *txtDept = nullptr;
    controls::FlexGrid *mshflexProfileList = nullptr;
    charges::ChargeEntryGrid *m_entry = nullptr;
    std::unique_ptr<ExamRequestLookups> m_lookups;
};

} // namespace exam_pickers

#pragma once

#include <QDialog>
#include <array>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QTextEdit;

namespace controls {
class FlexGrid;
}

namespace assessments {

// What the dialog hands back for the line: the specimen code ("0" for an examination without one) and
// the remarks, on one line, an apostrophe as a backquote.
struct ClinicalRemarks
{
    QString Specimen;
    QString Remarks;
};

// "Remarks and Lab Specimen": the remarks of one clinical assessment line and, for a laboratory line,
// the specimen its examination is done on. The caller sets the line's item and department, shows it
// modally and reads result(); a close by the corner leaves the result as it stands.
class frmClinicalAssessmentRemarks : public QDialog
{
    Q_OBJECT

public:
    explicit frmClinicalAssessmentRemarks(QWidget *parent = nullptr);

    void setExamID(const QString &examId) { m_examId = examId; }
    void setDeptID(const QString &deptId) { m_deptId = deptId; }
    const QString &ExamID() const { return m_examId; }
    const QString &DeptID() const { return m_deptId; }

    ClinicalRemarks result() const { return m_result; }

    void cmdSpecimen_Click();
    void mshflexSpecimen_Click(int row);
    void cmdOption_Click();

    // The remarks as a line stores them: trimmed, an apostrophe as a backquote, each line break two
    // blanks.
    static QString cleanRemarks(const QString &typed);

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void createControls();
    void buildLayout();
    void connectSignals();

    void Form_Load();
    bool isLaboratory() const;
    void resetSpecimenList();
    // The examination's specimens to choose from, while it has several.
    void ShowSpecimenList();

    QTextEdit *txtRemarks = nullptr;
    std::array<QLabel *, 3> lblSpecimen{};
    QGroupBox *fraSpecimen = nullptr;
    QPushButton *cmdSpecimen = nullptr;
    QFrame *Picture1 = nullptr;
    QLabel *lblHeading = nullptr;
    controls::FlexGrid *mshflexSpecimen = nullptr;
    QPushButton *cmdOption = nullptr;

    QString m_examId;
    QString m_deptId;
    ClinicalRemarks m_result;
    bool m_loaded = false;
};

} // namespace assessments

#pragma once

#include <QDialog>
#include <QString>
#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace controls {
class FlexGrid;
}

namespace orders {

// What the opener of the remarks dialog hands it for one exam.
struct RemarksRequest
{
    QString DeptID; // the exam's department code
    QString ExamID; // the exam's code; read for a laboratory exam ("LB") only
    QString IdNum;  // the chart's admission number, as its header shows it
    // The specimen row; openers of other departments' exams disable it, the specimen being a
    // laboratory exam's.
    bool specimenEnabled = true;
};

// "Remarks Entry": the priority, remarks and reason of procedure of an exam being ordered and, by
// department, client and settings, its specimen, the AM pick-up and to-include marks, the portable
// machine, the patient's transplant and dialysis status and a heart-station reader. Enter leaves the
// answers in the session (ExamStat, ExamRemarks, ExamReason, ExamSpecimen, ExamAMPickUp, ExamPortable,
// ExamToInclude, ExamRequestingDoctor, ExamOnCall) and writes the patient's status at once; Esc or the
// close box leaves RemarksCancelled set and writes nothing. A new dialog for every exam.
class frmRemarks : public QDialog
{
    Q_OBJECT

public:
    explicit frmRemarks(const RemarksRequest &request, QWidget *parent = nullptr);

    // The window's outer height in twips: 5730 when the reader shows, else 4100.
    int heightTwips() const { return m_heightTwips; }

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    void optStat_Click(int index);
    void chkAMPickUp_Click();
    void chkToInclude_Click();
    void cmdSpecimen_Click();
    void mshflexSpecimen_Click();
    void cmdReqDoc_Click();
    void cmdEnter_Click();

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();

    void Form_Load();
    void Form_Activate();
    void resetSpecimenGrid();
    void buildSpecimenList();
    void applyStatRule();
    bool lookUpReader();
    void Update_OtherInfo();
    int pixels(int twips) const;
    void place(QWidget *widget, int leftTwips, int topTwips, int widthTwips, int heightTwips);

    RemarksRequest m_request;
    // The laboratory exam as the dialog loaded it; its stat rule applies again after an AM pick-up.
    QString m_examId;
    int m_heightTwips = 4100;
    bool m_activated = false;
    bool m_lookingUp = false;

    QLabel *lblExamType = nullptr;
    std::array<QRadioButton *, 2> optStat{};
    QCheckBox *chkAMPickUp = nullptr;
    std::array<QLabel *, 2> lblSpecimen{};
    QPushButton *cmdSpecimen = nullptr;
    QCheckBox *chkPortable = nullptr;
    QLabel *lblTransplant = nullptr;
    QComboBox *cboTransplant = nullptr;
    QLabel *lblDialysis = nullptr;
    QComboBox *cboDialysis = nullptr;
    std::array<QLabel *, 3> lblRemarks{};
    QPlainTextEdit *txtRemarks = nullptr;
    QPlainTextEdit *txtReason = nullptr;
    QCheckBox *chkToInclude = nullptr;
    QPushButton *cmdEnter = nullptr;
    QGroupBox *fraReader = nullptr;
    std::array<QLineEdit *, 4> txtRequestingDoctor{}; // 2 the reader's code, 3 the reader's name
    QPushButton *cmdReqDoc = nullptr;
    QPlainTextEdit *txtOnCall = nullptr;
    QFrame *picSpecimen = nullptr;
    QLabel *lblSpecimenList = nullptr;
    controls::FlexGrid *mshflexSpecimen = nullptr;
};

} // namespace orders

/*
 * Asks for the remarks on one charge line and, when its department is "LB", for the specimen of
 * the laboratory exam. The exam and department must be set before the dialog is shown, because the
 * first showing runs Form_Load, which clears m_result and looks up the exam's specimen. A pick
 * from the list replaces that specimen, and cmdOption_Click checks it, adds the remarks and
 * accepts. m_result carries the answer, while the labels and the list only display it.
 */
#include "frmClinicalAssessmentRemarks.h"

#include "ErrorBox.h"
#include "ExamRequestRules.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "ResultSet.h"
#include "Session.h"
#include "assessment_queries.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QVBoxLayout>

namespace assessments {

frmClinicalAssessmentRemarks::frmClinicalAssessmentRemarks(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmClinicalAssessmentRemarks"));
    setWindowTitle(QStringLiteral("Remarks and Lab Specimen"));
    createControls();
    buildLayout();
    connectSignals();
}

void frmClinicalAssessmentRemarks::createControls()
{
    lblSpecimen[2] = new QLabel(QStringLiteral("Remarks"), this);
    lblSpecimen[2]->setObjectName(QStringLiteral("lblSpecimen2"));
    txtRemarks = new QTextEdit(this);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    // Formatting in pasted text is dropped, in keeping with the plain text that cmdOption_Click
    // reads.
    txtRemarks->setAcceptRichText(false);

    fraSpecimen = new QGroupBox(this);
    fraSpecimen->setObjectName(QStringLiteral("fraSpecimen"));
    lblSpecimen[0] = new QLabel(QStringLiteral("Specimen"), fraSpecimen);
    lblSpecimen[0]->setObjectName(QStringLiteral("lblSpecimen0"));
    lblSpecimen[1] = new QLabel(fraSpecimen);
    lblSpecimen[1]->setObjectName(QStringLiteral("lblSpecimen1"));
    lblSpecimen[1]->setFrameShape(QFrame::Panel);
    lblSpecimen[1]->setFrameShadow(QFrame::Sunken);
    cmdSpecimen = new QPushButton(QStringLiteral("..."), fraSpecimen);
    cmdSpecimen->setObjectName(QStringLiteral("cmdSpecimen"));

    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::Box);
    lblHeading = new QLabel(QStringLiteral("Click on the list to select a specimen"), Picture1);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    mshflexSpecimen = new controls::FlexGrid(Picture1);
    mshflexSpecimen->setObjectName(QStringLiteral("mshflexSpecimen"));
    // The list stays out of sight until ShowSpecimenList has filled it.
    Picture1->hide();

    cmdOption = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOption->setObjectName(QStringLiteral("cmdOption"));
}

void frmClinicalAssessmentRemarks::buildLayout()
{
    auto *specimen = new QHBoxLayout(fraSpecimen);
    specimen->addWidget(lblSpecimen[0]);
    specimen->addWidget(lblSpecimen[1], 1);
    specimen->addWidget(cmdSpecimen);
    auto *list = new QVBoxLayout(Picture1);
    list->addWidget(lblHeading);
    list->addWidget(mshflexSpecimen);

    auto *main = new QVBoxLayout(this);
    main->addWidget(fraSpecimen);
    main->addWidget(Picture1);
    main->addWidget(lblSpecimen[2]);
    main->addWidget(txtRemarks);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOption);
    main->addLayout(buttons);
    resize(420, 320);
}

void frmClinicalAssessmentRemarks::connectSignals()
{
    connect(cmdSpecimen, &QPushButton::clicked, this, &frmClinicalAssessmentRemarks::cmdSpecimen_Click);
    // The model counts from 0, the handler from 1 with the heading as row 0.
    connect(mshflexSpecimen, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &index) { mshflexSpecimen_Click(index.row() + 1); });
    connect(cmdOption, &QPushButton::clicked, this, &frmClinicalAssessmentRemarks::cmdOption_Click);
}

bool frmClinicalAssessmentRemarks::isLaboratory() const
{
    return m_deptId == u"LB";
}

void frmClinicalAssessmentRemarks::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Loads once. The flag is set before the load, so a later activation counts as a return to the
    // dialog even when the load failed.
    if (!m_loaded) {
        m_loaded = true;
        ui::attempt(this, [this] { Form_Load(); });
    }
}

// An activation that arrives before the first load is passed over, since m_loaded is still false
// and Form_Load fetches the list itself.
bool frmClinicalAssessmentRemarks::event(QEvent *event)
{
    // Back from a box or another window, a laboratory line offers its specimens again.
    if (event->type() == QEvent::WindowActivate && m_loaded && isLaboratory())
        ui::attempt(this, [this] { ShowSpecimenList(); });
    return QDialog::event(event);
}

// Reached by presses that no child widget has taken, so a click beside the list closes it without
// changing the specimen.
void frmClinicalAssessmentRemarks::mousePressEvent(QMouseEvent *event)
{
    Picture1->hide();
    QDialog::mousePressEvent(event);
}

void frmClinicalAssessmentRemarks::Form_Load()
{
    // Drops an earlier answer first, so a line outside the laboratory ends with an empty specimen.
    m_result = {};
    lblSpecimen[1]->setEnabled(true);
    cmdSpecimen->setEnabled(true);
    resetSpecimenList();
    if (!isLaboratory()) {
        fraSpecimen->setEnabled(false);
        fraSpecimen->hide();
        return;
    }
    fraSpecimen->setEnabled(true);
    fraSpecimen->show();
    QString code;
    // The lookup returns the description and puts the code in its second argument; the label shows
    // the one and m_result keeps the other.
    lblSpecimen[1]->setText(core::GetLabExamSpecimen(m_examId.trimmed(), code));
    m_result.Specimen = code;
    ShowSpecimenList();
}

void frmClinicalAssessmentRemarks::resetSpecimenList()
{
    // Column 1 holds the code at width 0, out of sight, and column 2 the description. The two rows
    // are the heading and one empty line.
    mshflexSpecimen->Clear();
    mshflexSpecimen->setRows(2);
    mshflexSpecimen->setCols(3);
    mshflexSpecimen->setColWidth(0, 0);
    mshflexSpecimen->setColWidth(1, 0);
    mshflexSpecimen->setColWidth(2, 3000);
    mshflexSpecimen->setTextMatrix(0, 2, QStringLiteral("List of Specimens"));
}

void frmClinicalAssessmentRemarks::ShowSpecimenList()
{
    resetSpecimenList();
    // Without this setting no list is offered, and the specimen found by Form_Load stands.
    if (!core::session().MultipleSpecimens) {
        Picture1->hide();
        return;
    }
    db::ResultSet rows = labExamSpecimenRows(core::connection(), m_examId.trimmed());
    int row = 1;
    // The grid starts with two rows, so the first record fits in row 1; the second, at row 2,
    // raises the count to 3, and so on.
    while (rows.next()) {
        if (row >= mshflexSpecimen->Rows())
            mshflexSpecimen->setRows(row + 1);
        mshflexSpecimen->setTextMatrix(row, 1, rows.text(QStringLiteral("Code")));
        mshflexSpecimen->setTextMatrix(row, 2, rows.text(QStringLiteral("Description")));
        ++row;
    }
    Picture1->show();
}

void frmClinicalAssessmentRemarks::cmdSpecimen_Click()
{
    ui::attempt(this, [this] { ShowSpecimenList(); });
}

void frmClinicalAssessmentRemarks::mshflexSpecimen_Click(int row)
{
    // The heading, row 0, is no choice. A click on the empty line of an empty list clears code and
    // description, and cmdOption_Click then asks a laboratory line for a specimen.
    if (row < 1 || row >= mshflexSpecimen->Rows())
        return;
    m_result.Specimen = mshflexSpecimen->TextMatrix(row, 1);
    lblSpecimen[1]->setText(mshflexSpecimen->TextMatrix(row, 2));
    Picture1->hide();
}

QString frmClinicalAssessmentRemarks::cleanRemarks(const QString &typed)
{
    // Trimmed before the breaks are replaced, so breaks at either end vanish instead of turning
    // into blanks: "a", a break, "b" and a last break become "a  b".
    QString text = typed.trimmed();
    // An apostrophe is kept as a backquote, so "patient's" comes out as "patient`s".
    text.replace(u'\'', u'`');
    // A line break is kept as two blanks, for its carriage return and its line feed, as the lines already
    // in the database hold it; the box gives a line feed alone.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    // The pattern tries the pair of carriage return and line feed first, so the pair counts as one
    // break and gives two blanks, not four.
    text.replace(lineBreak, QStringLiteral("  "));
    return text;
}

void frmClinicalAssessmentRemarks::cmdOption_Click()
{
    // Both the code and its description must be there. When one is missing the dialog stays open
    // and offers the list again.
    if (isLaboratory() && (m_result.Specimen.isEmpty() || lblSpecimen[1]->text().isEmpty())) {
        ui::showMessage(this, QStringLiteral("Please select specimen."), QStringLiteral("Notification"), ui::Icon::Warning);
        ui::attempt(this, [this] { ShowSpecimenList(); });
        return;
    }
    // Blank remarks leave m_result.Remarks as Form_Load cleared it.
    if (const QString remarks = cleanRemarks(txtRemarks->toPlainText()); !remarks.isEmpty())
        m_result.Remarks = remarks;
    // Ends the work on this line while m_result stays for the caller. With the department empty
    // isLaboratory is false, so a late activation does not open the list again.
    m_examId.clear();
    m_deptId.clear();
    accept();
}

} // namespace assessments

/*
 * Holds the fixed table of department pickers and builds the modal dialog that each row describes:
 * a catalogue list above a Close button, plus, where the row names one, a hidden line edit that
 * remembers the item the picker was opened for. The constructor copies its row, so names, caption
 * and department stay with the dialog. The opener hands over the order entry and the department
 * text before a showing. Closing ends the modal loop without destroying anything, so the same
 * picker can be shown again.
 */
#include "ExamPicker.h"

#include "CatalogueList.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orders {

const QList<ExamPickerDesign> &examPickerDesigns()
{
    // Built once and kept until the program ends, so pointers into it from examPickerDesign stay
    // valid.
    static const QList<ExamPickerDesign> designs = {
        {QStringLiteral("frmPTFile"), QStringLiteral("PTExaminations"), QStringLiteral("lstListPT"), QStringLiteral("PT"),
         QStringLiteral("txtPtDept"), QStringLiteral("cmdPTExit")},
        {QStringLiteral("frmCTfile"), QStringLiteral("CT Scan Examinations"), QStringLiteral("lstListCT"), QStringLiteral("CT"),
         QStringLiteral("txtCtdept"), QStringLiteral("cmdCtexit")},
        {QStringLiteral("frmRTfile"), QStringLiteral("Pulmonary Examinations"), QStringLiteral("lstListRTS"), QStringLiteral("PA"),
         QStringLiteral("txtRTdept"), QStringLiteral("cmdRTExit")},
        {QStringLiteral("frmAudio"), QStringLiteral("Audiometry Examinations"), QStringLiteral("lstListAudio"), QStringLiteral("AU"),
         QStringLiteral("txtAUDept"), QStringLiteral("cmdAUexit")},
        {QStringLiteral("frmHeart"), QStringLiteral("Heart Station Examinations"), QStringLiteral("lstListHS"), QStringLiteral("HS"),
         QString(), QStringLiteral("cmdHSexit")},
        {QStringLiteral("frmNuclear"), QStringLiteral("Nuclear Medicine Examinations"), QStringLiteral("lstListNuclear"),
         QStringLiteral("NU"), QStringLiteral("txtNUDept"), QStringLiteral("cmdNUexit")},
        {QStringLiteral("frmNeuRoExams"), QStringLiteral("Neurology Examinations"), QStringLiteral("lstListNeuro"),
         QStringLiteral("NE"), QStringLiteral("txtNEDept"), QStringLiteral("cmdNEexit")},
    };
    return designs;
}

// The match is exact and case-sensitive, and the names are not spelled uniformly: "frmPTFile" is
// found, "frmPTfile" gives nullptr.
const ExamPickerDesign *examPickerDesign(const QString &formName)
{
    for (const ExamPickerDesign &design : examPickerDesigns())
        if (design.formName == formName)
            return &design;
    return nullptr;
}

ExamPicker::ExamPicker(const ExamPickerDesign &design, QWidget *parent) : QDialog(parent), m_design(design)
{
    setObjectName(design.formName);
    setWindowTitle(design.caption);
    setModal(true);

    m_list = new CatalogueList(this);
    m_list->setObjectName(design.listName);
    // The heart station's row has no box name, so m_departmentBox stays null there and the
    // department text goes to m_hsDept instead.
    if (!design.departmentBox.isEmpty()) {
        m_departmentBox = new QLineEdit(this);
        m_departmentBox->setObjectName(design.departmentBox);
        m_departmentBox->hide();
    }
    m_close = new QPushButton(QStringLiteral("&Close"), this);
    m_close->setObjectName(design.closeButton);
    // Buttons in a QDialog are auto-default, so without this Enter pressed in the list could close
    // the picker.
    m_close->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(520, 360);

    // Goes through the virtual closeClicked, so a subclass's override runs.
    connect(m_close, &QPushButton::clicked, this, [this] { closeClicked(); });
}

void ExamPicker::setOrderEntry(const OrderEntry &entry)
{
    // The admission is copied, but the basket, grid, list and search are bare pointers and must
    // outlive their use here.
    m_entry = entry;
}

void ExamPicker::setDepartmentText(const QString &text)
{
    if (m_departmentBox)
        m_departmentBox->setText(text);
    else
        SetHSDept(text);
}

QString ExamPicker::departmentText() const
{
    return m_departmentBox ? m_departmentBox->text() : GetHSDept().toString();
}

void ExamPicker::closeClicked()
{
    // Ends the modal showing; the picker is only hidden.
    accept();
}

} // namespace orders

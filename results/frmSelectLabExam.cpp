/*
 * Lets the user choose one laboratory examination, or all of them, and shows the patient's tabular
 * report for it. The opener sets the patient's details and the period through the setters before
 * View is pressed, as they are read only at that moment. The code box is the one input that the
 * report takes from the screen; the name box is there for the user to read.
 */
#include "frmSelectLabExam.h"

#include "CodeRecords.h"
#include "ErrorBox.h"
#include "ProcessState.h"
#include "ReportEngine.h"
#include "SharedComponents.h"
#include "clsCodeSearch.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace results {

frmSelectLabExam::frmSelectLabExam(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectLabExam"));
    setWindowTitle(QStringLiteral("Select Laboratory Exam"));
    createControls();
    buildLayout();
    connectSignals();
}

void frmSelectLabExam::createControls()
{
    txtCode = new QLineEdit(this);
    txtCode->setObjectName(QStringLiteral("txtCode"));
    txtExam = new QLineEdit(this);
    txtExam->setObjectName(QStringLiteral("txtExam"));
    // Read-only because the name comes from the search record, not from typing.
    txtExam->setReadOnly(true);
    cmdSearchExam = new QPushButton(QStringLiteral("..."), this);
    cmdSearchExam->setObjectName(QStringLiteral("cmdSearchExam"));
    chkAllExams = new QCheckBox(QStringLiteral("View All Exams"), this);
    chkAllExams->setObjectName(QStringLiteral("chkAllExams"));
    cmdView = new QPushButton(QStringLiteral("&View"), this);
    cmdView->setObjectName(QStringLiteral("cmdView"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
}

void frmSelectLabExam::buildLayout()
{
    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Exam Code: "), this), 0, 0);
    fields->addWidget(txtCode, 0, 1);
    fields->addWidget(cmdSearchExam, 0, 2);
    fields->addWidget(new QLabel(QStringLiteral("Exam Name: "), this), 1, 0);
    fields->addWidget(txtExam, 1, 1, 1, 2);
    fields->addWidget(chkAllExams, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdView);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    // Sized after the layout is in place, since the height is taken from its size hint.
    resize(420, sizeHint().height());
}

void frmSelectLabExam::connectSignals()
{
    connect(cmdSearchExam, &QPushButton::clicked, this, &frmSelectLabExam::cmdSearchExam_Click);
    connect(chkAllExams, &QCheckBox::clicked, this, &frmSelectLabExam::chkAllExams_Click);
    connect(cmdView, &QPushButton::clicked, this, &frmSelectLabExam::cmdView_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Looks up the typed code in the shared search component and copies the chosen record's code and
// name into the boxes. When SearchListing gives false, both boxes keep their text. A component
// that was never created is raised as an error inside ui::attempt rather than dereferenced.
void frmSelectLabExam::cmdSearchExam_Click()
{
    ui::attempt(this, [this] {
        components::clsCodeSearch *search = core::sharedComponents().CodeSearch.get();
        if (!search)
            throw std::runtime_error("The code-search component has not been created.");
        if (!search->SearchListing(txtCode->text().trimmed(), components::LabExams))
            return;
        txtCode->setText(search->LabExamRecord().ResultCode);
        txtExam->setText(search->LabExamRecord().LabExam);
    });
}

void frmSelectLabExam::chkAllExams_Click()
{
    const bool all = chkAllExams->isChecked();
    // cmdView_Click passes the code but not the check box, so clearing the code is what carries
    // the choice of all examinations to the report.
    if (all)
        txtCode->clear();
    // The casts give the braced list a single element type; without them it could not be deduced
    // from three different widget classes.
    for (QWidget *w : {static_cast<QWidget *>(txtCode), static_cast<QWidget *>(txtExam), static_cast<QWidget *>(cmdSearchExam)})
        w->setEnabled(!all);
}

// The data is loaded before the report is shown, so a load that throws skips ShowReport. The code
// goes as it stands in the box, whether typed or put there by the search.
void frmSelectLabExam::cmdView_Click()
{
    ui::attempt(this, [this] {
        loadLabTabularReport(m_header, {m_header.HospNo, m_startDate, m_endDate, txtCode->text()});
        reports::ShowReport(reports::GroupTree::Hidden, QStringLiteral("LABORATORY Tabular Result"),
                            reports::Output::MedicationSheet, reports::PrintExport::Allowed);
    });
}

} // namespace results

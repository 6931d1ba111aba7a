/*
 * Tells the user that a request form is on its way to the printer and offers to produce it again.
 * OK just closes; REPRINT rebuilds the form through rebuildPostedForm and shows it through
 * printPostedForm, then closes too. The patient comes from the ChartHeader copied at construction,
 * but the charge slip is read from the session at the moment of the click.
 */
#include "frmPrintRequestForm.h"

#include "AccountClosed.h"
#include "ErrorBox.h"
#include "Session.h"
#include "clsPatientSearch.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace exam_pickers {

frmPrintRequestForm::frmPrintRequestForm(const ChartHeader &chart, QWidget *parent) : QDialog(parent), m_chart(chart)
{
    createControls();
    buildLayout();
    connectSignals();
}

// Defined here, where clsPatientSearch is a complete type; the header only forward-declares it,
// and the unique_ptr member needs the full type to delete it.
frmPrintRequestForm::~frmPrintRequestForm() = default;

void frmPrintRequestForm::createControls()
{
    setObjectName(QStringLiteral("frmPrintRequestForm"));
    setWindowTitle(QStringLiteral("Printing of Request Form"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    const QString texts[4] = {
        QStringLiteral("Printing of request form is now being sent to the printer. Depending on the speed of your printer, "
                       "it may take a minute or two before the request form is printed."),
        QStringLiteral("If the request form is printed, click OK."),
        QStringLiteral("If the request form did not print, click REPRINT."),
        QStringLiteral("Make sure that the printer is properly connected to the computer and is turned-on before you click "
                       "the REPRINT button.")};
    for (int i = 0; i < 4; ++i) {
        lblMessage[i] = new QLabel(texts[i], this);
        lblMessage[i]->setObjectName(QStringLiteral("lblMessage%1").arg(i));
        // Wrapping lets the long messages fit the fixed width set in buildLayout, with the height
        // following the text.
        lblMessage[i]->setWordWrap(true);
    }
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOption0"));
    cmdReprint = new QPushButton(QStringLiteral("REPRINT"), this);
    cmdReprint->setObjectName(QStringLiteral("cmdOption1"));
}

void frmPrintRequestForm::buildLayout()
{
    auto *grid = new QGridLayout(this);
    // The icon spans the four message rows in column 0; the buttons go in row 4 across both
    // columns.
    grid->addWidget(Image1, 0, 0, 4, 1, Qt::AlignTop);
    for (int i = 0; i < 4; ++i)
        grid->addWidget(lblMessage[i], i, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdReprint);
    grid->addLayout(buttons, 4, 0, 1, 2);
    setFixedWidth(520);
}

void frmPrintRequestForm::connectSignals()
{
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdReprint, &QPushButton::clicked, this, &frmPrintRequestForm::cmdReprint_Click);
}

void frmPrintRequestForm::cmdReprint_Click()
{
    // The rebuild and the print share one attempt, so a failed rebuild never reaches the report. A
    // slip without posted exams gives nullopt, and nothing is printed.
    ui::attempt(this, [this] {
        if (const std::optional<QVariantList> values = rebuildPostedForm(core::stationPatientSearch(m_ownPatientSearch), m_chart,
                                                                         core::session().LastLabReferenceNum.trimmed()))
            printPostedForm(*values, QStringLiteral("\\Reports\\LabRequestForm.RPT"), reports::Output::Viewer);
    });
    // Outside the attempt, so the notice closes whether or not a form was produced.
    accept();
}

} // namespace exam_pickers

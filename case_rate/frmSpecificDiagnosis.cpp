/*
 * Lets the user settle the text of a final diagnosis in a modal dialog and writes an accepted text
 * into a grid row. The list is filled by setChoices, directly or through SplitDiagnosis, or by
 * SetDiagnosis, and a double-click copies a list row into the text box. Whether that box holds
 * text decides if it is open for typing when the dialog is shown or activated, and if OK may close
 * the dialog. The dialog does not call writeFinalDiagnosis itself; that takes the text and the
 * target row as arguments.
 */
#include "frmSpecificDiagnosis.h"

#include "CaseRateLookups.h"
#include "Connection.h"
#include "FlexGrid.h"
#include "DescriptionBoxes.h"
#include "MessageBox.h"
#include "Session.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace case_rate {

namespace {

const QColor Grey(192, 192, 192);
constexpr int ListWidthTwips = 6000;

QLabel *caption(QWidget *parent, const QString &text)
{
    return new QLabel(text, parent);
}

} // namespace

// The controls must exist before they are laid out and connected, since both steps use the member
// pointers. resetList also needs the grid, so it comes after createControls.
frmSpecificDiagnosis::frmSpecificDiagnosis(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSpecificDiagnosis"));
    setWindowTitle(QStringLiteral("Entry for ICD Description"));
    setModal(true);
    createControls();
    buildLayout();
    connectSignals();
    resetList();
}

void frmSpecificDiagnosis::createControls()
{
    txtICD = new QLineEdit(this);
    txtICD->setObjectName(QStringLiteral("txtICD"));
    flxDiagnoses = new controls::FlexGrid(this);
    flxDiagnoses->setObjectName(QStringLiteral("flxDiagnoses"));
    txtFinal = new QLineEdit(this);
    txtFinal->setObjectName(QStringLiteral("txtFinal"));
    upperCaseUnlessKept(txtFinal);
    cmdOk = dialogButton(this, "cmdOk", QStringLiteral("OK"));
    cmdCancel = dialogButton(this, "cmdCancel", QStringLiteral("Cancel"));
}

void frmSpecificDiagnosis::buildLayout()
{
    auto *code = new QHBoxLayout;
    code->addWidget(caption(this, QStringLiteral("ICD CODE : ")));
    code->addWidget(txtICD, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(code);
    layout->addWidget(caption(this, QStringLiteral("LIST OF POSSIBLE DESCRIPTIONS FOR FINAL DIAGNOSIS:")));
    layout->addWidget(flxDiagnoses, 1);
    layout->addWidget(caption(this, QStringLiteral("Double-click the selected item.")));
    layout->addWidget(caption(this, QStringLiteral("FINAL DIAGNOSIS:")));
    layout->addWidget(txtFinal);
    layout->addWidget(caption(this, QStringLiteral("Note: You may edit description using the text box below.")));
    layout->addLayout(okCancelRow(cmdOk, cmdCancel));
    resize(460, 360);
}

void frmSpecificDiagnosis::connectSignals()
{
    // The view counts the first description as row 0, while TextMatrix counts the heading as row
    // 0: a double-click on view row 2 reads grid row 3.
    connect(flxDiagnoses, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        txtFinal->setText(flxDiagnoses->TextMatrix(index.row() + 1, 0));
        enableFinal(true);
    });
    connect(cmdOk, &QPushButton::clicked, this, &frmSpecificDiagnosis::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        m_canceled = true;
        reject();
    });
}

// Leaves two rows, the heading in row 0 and a blank row 1, which SetDiagnosis relies on.
void frmSpecificDiagnosis::resetList()
{
    flxDiagnoses->Clear();
    flxDiagnoses->setCols(1);
    flxDiagnoses->setRows(2);
    flxDiagnoses->setColWidth(0, ListWidthTwips);
    flxDiagnoses->setTextMatrix(0, 0, QStringLiteral("Description"));
}

void frmSpecificDiagnosis::setChoices(const DiagnosisChoices &choices)
{
    resetList();
    if (choices.descriptions.isEmpty())
        return;
    // One row more than the descriptions, for the heading: three descriptions give 4 rows and fill
    // rows 1 to 3.
    flxDiagnoses->setRows(1 + int(choices.descriptions.size()));
    for (int i = 0; i < choices.descriptions.size(); ++i)
        flxDiagnoses->setTextMatrix(i + 1, 0, choices.descriptions.at(i));
}

void frmSpecificDiagnosis::SplitDiagnosis(const QString &diagnosisText, const QString &icdCode)
{
    setChoices(LoadDiagnosisChoices(*core::session().connection, diagnosisText, icdCode, 0));
}

void frmSpecificDiagnosis::SetDiagnosis(const QString &text)
{
    // The text is added before the blank row goes. On a freshly reset list it enters as row 2 and
    // moves up to row 1 when the blank one is removed.
    flxDiagnoses->AddItem(text.trimmed());
    flxDiagnoses->RemoveItem(1);
}

void frmSpecificDiagnosis::setICD(const QString &code)
{
    txtICD->setText(code);
}

void frmSpecificDiagnosis::setFinalDiagnosis(const QString &text)
{
    txtFinal->setText(text);
}

QString frmSpecificDiagnosis::finalDiagnosis() const
{
    return txtFinal->text();
}

void frmSpecificDiagnosis::enableFinal(bool on)
{
    txtFinal->setEnabled(on);
    QPalette p = txtFinal->palette();
    p.setColor(QPalette::Base, on ? QColor(Qt::white) : Grey);
    txtFinal->setPalette(p);
}

void frmSpecificDiagnosis::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // An empty box starts grey and disabled, so a description has to be double-clicked before it
    // can be edited.
    enableFinal(!txtFinal->text().isEmpty());
}

void frmSpecificDiagnosis::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        enableFinal(!txtFinal->text().isEmpty());
}

void frmSpecificDiagnosis::cmdOk_Click()
{
    // Blanks alone count as no text, but finalDiagnosis() returns the text untrimmed.
    if (txtFinal->text().trimmed().isEmpty()) {
        ui::showMessage(this, QStringLiteral("Please provide description of final diagnosis."), QStringLiteral("Notification"),
                        ui::Icon::Information);
        return;
    }
    accept();
}

void writeFinalDiagnosis(controls::FlexGrid &grid, int row, const QString &text, bool zova)
{
    // A row with an RVS code keeps its column 3 unless zova is set, because writeFinalProcedure
    // puts the RVS description there. Column 0 is written in either case.
    if (grid.TextMatrix(row, 2).isEmpty() || zova)
        grid.setTextMatrix(row, 3, text);
    grid.setTextMatrix(row, 0, text);
}

} // namespace case_rate

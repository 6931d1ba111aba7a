/*
 * Takes the final wording of an RVS description in a modal dialog and writes an accepted wording
 * into a grid row. The setters fill three boxes: the code, the original description as a
 * reference, and the final description, which is the one that OK checks and procedure() returns.
 * The boxes are independent, so the original is not copied into the final one; a starting text has
 * to come through setProcedure.
 */
#include "frmSpecificProcedure.h"

#include "FlexGrid.h"
#include "DescriptionBoxes.h"
#include "MessageBox.h"
#include "Session.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace case_rate {

// createControls has to run first: the layout and the connections both use the pointers it sets.
frmSpecificProcedure::frmSpecificProcedure(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSpecificProcedure"));
    setWindowTitle(QStringLiteral("Entry for ICD Description"));
    setModal(true);
    createControls();
    buildLayout();
    connectSignals();
}

void frmSpecificProcedure::createControls()
{
    // Each box takes this dialog as its parent, which owns and deletes it, and gets an object name
    // equal to its member name.
    auto box = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    txtRVS = box("txtRVS");
    txtOriginalProcedure = box("txtOriginalProcedure");
    txtProcedure = box("txtProcedure");
    upperCaseUnlessKept(txtProcedure);
    cmdOk = dialogButton(this, "cmdOk", QStringLiteral("OK"));
    cmdCancel = dialogButton(this, "cmdCancel", QStringLiteral("Cancel"));
}

void frmSpecificProcedure::buildLayout()
{
    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("RVS CODE : "), this), 0, 0);
    fields->addWidget(txtRVS, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("ORIGINAL RVS DESCRIPTION:"), this), 1, 0, 1, 2);
    fields->addWidget(txtOriginalProcedure, 2, 0, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("FINAL RVS DESCRIPTION:"), this), 3, 0, 1, 2);
    fields->addWidget(txtProcedure, 4, 0, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("NOTE: Please use description above as your reference for the Final RVS Description."), this),
                      5, 0, 1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(okCancelRow(cmdOk, cmdCancel));
    resize(460, 220);
}

void frmSpecificProcedure::connectSignals()
{
    connect(cmdOk, &QPushButton::clicked, this, &frmSpecificProcedure::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        m_canceled = true;
        reject();
    });
}

void frmSpecificProcedure::setRVS(const QString &code) { txtRVS->setText(code); }
void frmSpecificProcedure::setOriginalProcedure(const QString &text) { txtOriginalProcedure->setText(text); }
void frmSpecificProcedure::setProcedure(const QString &text) { txtProcedure->setText(text); }
QString frmSpecificProcedure::procedure() const { return txtProcedure->text(); }

void frmSpecificProcedure::cmdOk_Click()
{
    // A text of blanks only is refused and the dialog stays open. The test trims a copy, so
    // procedure() still returns the spaces the user typed around the text.
    if (txtProcedure->text().trimmed().isEmpty()) {
        ui::showMessage(this, QStringLiteral("Please enter the Final RVS Description."), QStringLiteral("Notification"),
                        ui::Icon::Information);
        return;
    }
    accept();
}

void writeFinalProcedure(controls::FlexGrid &grid, int row, const QString &text, bool zova)
{
    // Without zova this is the same column 3 that writeFinalDiagnosis leaves alone in rows with an
    // RVS code. With zova that function fills column 3 itself, so the procedure needs column 4 to
    // avoid being overwritten.
    grid.setTextMatrix(row, zova ? 4 : 3, text);
}

} // namespace case_rate

/*
 * Shows one patient's data in labels that can be read and copied but not edited. The constructor
 * does all the work once: it creates the labels, lays them out and copies the texts in, so a later
 * change to the passed record does not appear. Captions, labels and values are tied together only
 * by their index.
 */
#include "frmInfo.h"

#include <QDateTime>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace shell {

frmInfo::frmInfo(const PatientInfo &info, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInfo"));
    setWindowTitle(QStringLiteral("Patient Information"));
    createControls();
    buildLayout();
    loadLookups(info);
}

void frmInfo::createControls()
{
    for (int i = 0; i < 4; ++i) {
        lblInfo[i] = new QLabel(this);
        lblInfo[i]->setObjectName(QStringLiteral("lblInfo%1").arg(i));
        lblInfo[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    lblPatient = new QLabel(this);
    lblPatient->setObjectName(QStringLiteral("lblPatient"));
    QFont bold = lblPatient->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    lblPatient->setFont(bold);
}

void frmInfo::buildLayout()
{
    auto *form = new QFormLayout;
    // The order must match the indexes that loadLookups fills: 2 is the admission date and 3 the
    // room.
    const QStringList captions = {QStringLiteral("Hospital Number"), QStringLiteral("Admission Number"),
                                  QStringLiteral("Admission Date "), QStringLiteral("Room Number")};
    for (int i = 0; i < 4; ++i)
        form->addRow(captions.at(i), lblInfo[i]);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblPatient);
    layout->addLayout(form);
}


void frmInfo::loadLookups(const PatientInfo &info)
{
    lblInfo[0]->setText(info.hospNum);
    lblInfo[1]->setText(info.idNum);
    lblPatient->setText(info.patientName);
    const QDateTime admitted = QDateTime::fromString(info.admissionDate, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    // A date that does not parse in this form is shown as it came, so the row still tells the user
    // something.
    lblInfo[2]->setText(admitted.isValid() ? admitted.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"))
                                           : info.admissionDate);
    lblInfo[3]->setText(info.room);
}

} // namespace shell

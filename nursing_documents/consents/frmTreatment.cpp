/*
 * Builds the general treatment consent, which names no surgeon or procedure: a witness, the date
 * signed and the minor's frame around the patient's name. The base class loads, saves and prints
 * it.
 */
#include "frmTreatment.h"


#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace nursing_documents {

frmTreatment::frmTreatment(QWidget *parent)
    : ConsentForm(consentScreen(treatmentConsentTable(), QStringLiteral("frmTreatment"), QStringLiteral("Consent for Treatment"),
                                QStringLiteral("RegularTreatmentConsent.rpt"),
                                QStringLiteral("Consent for treatment record was deleted."),
                                QStringLiteral("Deleted Treatment Consent")),
                  parent)
{
    // The witness box, picker and frame must exist before the grid takes them; txtPx is expected
    // from the base constructor.
    txtWitness = entryBox("txtWitness");
    createDatePicker();
    createMinorFrame();

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Patient:"), this), 0, 0);
    fields->addWidget(txtPx, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Witness:"), this), 1, 0);
    fields->addWidget(txtWitness, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Date Signed:"), this), 2, 0);
    fields->addWidget(dtpDate, 2, 1, Qt::AlignLeft);
    fields->addWidget(Frame1, 3, 0, 1, 2);
    layOut(fields);
    setTabs({txtWitness, dtpDate, txtMinor, txtReason, txtRepresentative, txtRelation});

    // One binding is enough, as the date and the frame's three texts are stored through the base
    // class.
    bindColumn(txtWitness, QStringLiteral("Witness"));
}

// Ten values in the template's order; the minor box is printed but not stored.
QVariantList frmTreatment::reportValues() const
{
    return {txtPx->text(),     txtWitness->text(),        pickerDateText(),     txtMinor->text(), txtReason->text(),
            txtRepresentative->text(), txtRelation->text(), ageText(),          Sex(),            HospNo()};
}

} // namespace nursing_documents

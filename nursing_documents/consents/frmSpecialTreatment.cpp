/*
 * Builds the special treatment consent on the shared ConsentForm: creates its boxes, places them,
 * binds them to columns and lists their texts for the printed template. Loading, saving and
 * deleting are left to the base class.
 */
#include "frmSpecialTreatment.h"


#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace nursing_documents {

frmSpecialTreatment::frmSpecialTreatment(QWidget *parent)
    : ConsentForm(consentScreen(specialTreatmentConsentTable(), QStringLiteral("frmSpecialTreatment"),
                                QStringLiteral("Consent for Special Treatment"), QStringLiteral("SpecialTreatmentConsent.rpt"),
                                QStringLiteral("Consent for Special Treatment record deleted."),
                                QStringLiteral("Deleted Special Treatment Consent")),
                  parent)
{
    // The boxes come first because the grid, the tab order and the bindings below take their
    // pointers, which are null until then.
    createSurgeonSearch();
    txtOperation = entryBox("txtOperation");
    txtWitness = entryBox("txtWitness");
    createMinorFrame();

    QGridLayout *fields = surgeonRows(QStringLiteral("Procedure:"));
    // surgeonRows fills rows 0 to 2, so this form goes on at row 3.
    fields->addWidget(new QLabel(QStringLiteral("Witness:"), this), 3, 0);
    fields->addWidget(txtWitness, 3, 1, 1, 2);
    fields->addWidget(Frame1, 4, 0, 1, 3);
    layOut(fields);
    setTabs({txtSurgeon, txtOperation, txtWitness, txtMinor, txtReason, txtRepresentative, txtRelation});

    // Reason, Representative and Relation are not bound here because createMinorFrame sees to
    // them.
    bindColumn(txtSurgeon, QStringLiteral("Doctor"));
    bindColumn(txtOperation, QStringLiteral("Procedure"));
    bindColumn(txtWitness, QStringLiteral("Witness"));
    // Kept as shown at the save; each opening works the minor box out anew.
    bindColumn(txtMinor, QStringLiteral("MinorAge"), Binding::WriteOnly);
}

// The template takes its values by position, so the order must stay.
QVariantList frmSpecialTreatment::reportValues() const
{
    return {txtPx->text(),    txtSurgeon->text(), txtOperation->text(),      txtWitness->text(),
            txtMinor->text(), txtReason->text(),  txtRepresentative->text(), txtRelation->text()};
}

} // namespace nursing_documents

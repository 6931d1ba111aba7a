#include "frmSpecialTreatment.h"


#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace nursing_documents {

namespace {

ConsentScreen thisConsent()
{
    ConsentScreen s;
    s.table = &specialTreatmentConsentTable();
    s.formName = QStringLiteral("frmSpecialTreatment");
    s.heading = QStringLiteral("Consent for Special Treatment");
    s.buttonCaptions = {QStringLiteral("Save/Print"), QStringLiteral("Close"), QStringLiteral("Delete")};
    s.reportFile = QStringLiteral("SpecialTreatmentConsent.rpt");
    s.viewerCaption = QStringLiteral("Consent for Special Treatment");
    s.deleteQuestion = QStringLiteral("Are you sure you want to delete consent record for this patient?");
    s.deletedMessage = QStringLiteral("Consent for Special Treatment record deleted.");
    s.deleteRemark = QStringLiteral("Deleted Special Treatment Consent");
    return s;
}

} // namespace

frmSpecialTreatment::frmSpecialTreatment(QWidget *parent) : ConsentForm(thisConsent(), parent)
{
    createSurgeonSearch();
    txtOperation = entryBox("txtOperation");
    txtWitness = entryBox("txtWitness");
    createMinorFrame();

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Patient:"), this), 0, 0);
    fields->addWidget(txtPx, 0, 1, 1, 2);
    fields->addWidget(requiredLabel(QStringLiteral("Surgeon:")), 1, 0);
    fields->addWidget(txtSurgeon, 1, 1);
    fields->addWidget(cmdReqDoc, 1, 2);
    fields->addWidget(requiredLabel(QStringLiteral("Procedure:")), 2, 0);
    fields->addWidget(txtOperation, 2, 1, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Witness:"), this), 3, 0);
    fields->addWidget(txtWitness, 3, 1, 1, 2);
    fields->addWidget(Frame1, 4, 0, 1, 3);
    layOut(fields);
    setTabs({txtSurgeon, txtOperation, txtWitness, txtMinor, txtReason, txtRepresentative, txtRelation});

    bindColumn(txtSurgeon, QStringLiteral("Doctor"));
    bindColumn(txtOperation, QStringLiteral("Procedure"));
    bindColumn(txtWitness, QStringLiteral("Witness"));
    bindColumn(txtReason, QStringLiteral("Reason"));
    bindColumn(txtRepresentative, QStringLiteral("Representative"));
    bindColumn(txtRelation, QStringLiteral("Relation"));
    // Kept as shown at the save; each opening works the minor box out anew.
    bindColumn(txtMinor, QStringLiteral("MinorAge"), Binding::WriteOnly);
    requireSurgeonAndOperation();
}

QVariantList frmSpecialTreatment::reportValues() const
{
    return {txtPx->text(),    txtSurgeon->text(), txtOperation->text(),      txtWitness->text(),
            txtMinor->text(), txtReason->text(),  txtRepresentative->text(), txtRelation->text()};
}

} // namespace nursing_documents

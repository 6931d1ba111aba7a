#include "frmTreatment.h"


#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace nursing_documents {

namespace {

ConsentScreen thisConsent()
{
    ConsentScreen s;
    s.table = &treatmentConsentTable();
    s.formName = QStringLiteral("frmTreatment");
    s.heading = QStringLiteral("Consent for Treatment");
    s.buttonCaptions = {QStringLiteral("Save/Print"), QStringLiteral("Close"), QStringLiteral("Delete")};
    s.reportFile = QStringLiteral("RegularTreatmentConsent.rpt");
    s.viewerCaption = QStringLiteral("Consent for Treatment");
    s.deleteQuestion = QStringLiteral("Are you sure you want to delete consent record for this patient?");
    s.deletedMessage = QStringLiteral("Consent for treatment record was deleted.");
    s.deleteRemark = QStringLiteral("Deleted Treatment Consent");
    return s;
}

} // namespace

frmTreatment::frmTreatment(QWidget *parent) : ConsentForm(thisConsent(), parent)
{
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

    bindColumn(txtWitness, QStringLiteral("Witness"));
    bindColumn(txtReason, QStringLiteral("Reason"));
    bindColumn(txtRepresentative, QStringLiteral("Representative"));
    bindColumn(txtRelation, QStringLiteral("Relation"));
}

QVariantList frmTreatment::reportValues() const
{
    return {txtPx->text(),     txtWitness->text(),        pickerDateText(),     txtMinor->text(), txtReason->text(),
            txtRepresentative->text(), txtRelation->text(), ageText(),          m_sex,            HospNo()};
}

} // namespace nursing_documents

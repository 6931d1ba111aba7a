#include "frmSurgicalTreatment.h"


#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace nursing_documents {

namespace {

ConsentScreen thisConsent()
{
    ConsentScreen s;
    s.table = &surgicalAuthorizationTable();
    s.formName = QStringLiteral("frmSurgicalTreatment");
    s.heading = QStringLiteral("Consent for Surgical Treatment");
    s.buttonCaptions = {QStringLiteral("Save/Print"), QStringLiteral("Close"), QStringLiteral("Delete")};
    s.reportFile = QStringLiteral("SurgicalTreatmentConsent.rpt");
    s.viewerCaption = QStringLiteral("Authorization for Surgical Treatment");
    s.deleteQuestion = QStringLiteral("Are you sure you want to delete Authorization record for this patient?");
    s.deletedMessage = QStringLiteral("Authorization for Surgical Treatment record deleted.");
    s.deleteRemark = QStringLiteral("Deleted Surgical Treatment Consent");
    return s;
}

} // namespace

frmSurgicalTreatment::frmSurgicalTreatment(QWidget *parent) : ConsentForm(thisConsent(), parent)
{
    createSurgeonSearch();
    txtOperation = entryBox("txtOperation");
    txtException = entryBox("txtException");
    txtWitness = entryBox("txtWitness");
    createDatePicker();
    createMinorFrame();

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Patient:"), this), 0, 0);
    fields->addWidget(txtPx, 0, 1, 1, 2);
    fields->addWidget(requiredLabel(QStringLiteral("Surgeon:")), 1, 0);
    fields->addWidget(txtSurgeon, 1, 1);
    fields->addWidget(cmdReqDoc, 1, 2);
    fields->addWidget(requiredLabel(QStringLiteral("Operation:")), 2, 0);
    fields->addWidget(txtOperation, 2, 1, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Anesthetics Exceptions:"), this), 3, 0);
    fields->addWidget(txtException, 3, 1, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Witness:"), this), 4, 0);
    fields->addWidget(txtWitness, 4, 1, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Date Signed:"), this), 5, 0);
    fields->addWidget(dtpDate, 5, 1, Qt::AlignLeft);
    fields->addWidget(Frame1, 6, 0, 1, 3);
    layOut(fields);
    setTabs({txtSurgeon, txtOperation, txtException, txtWitness, dtpDate, txtMinor, txtReason, txtRepresentative,
             txtRelation});

    bindColumn(txtSurgeon, QStringLiteral("Surgeon"));
    bindColumn(txtException, QStringLiteral("Exception"));
    bindColumn(txtWitness, QStringLiteral("Witness"));
    bindColumn(txtReason, QStringLiteral("Reason"));
    bindColumn(txtRepresentative, QStringLiteral("Representative"));
    bindColumn(txtRelation, QStringLiteral("Relation"));
    bindColumn(txtOperation, QStringLiteral("Operation"));
    requireSurgeonAndOperation();
}

QVariantList frmSurgicalTreatment::reportValues() const
{
    return {txtPx->text(),      txtSurgeon->text(), txtException->text(),      txtWitness->text(),
            pickerDateText(),   txtMinor->text(),   txtReason->text(),         txtRepresentative->text(),
            txtRelation->text(), ageText(),         m_sex,                     txtOperation->text(),
            HospNo()};
}

} // namespace nursing_documents

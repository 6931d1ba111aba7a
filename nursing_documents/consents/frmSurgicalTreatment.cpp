/*
 * Builds the surgical consent, the fullest of the forms, with a surgeon search, a date picker and
 * the minor's frame. The constructor creates the boxes, then places and binds them; the base class
 * does the database work and asks reportValues for the texts to print.
 */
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
    ConsentScreen s = consentScreen(surgicalAuthorizationTable(), QStringLiteral("frmSurgicalTreatment"),
                                    QStringLiteral("Consent for Surgical Treatment"),
                                    QStringLiteral("SurgicalTreatmentConsent.rpt"),
                                    QStringLiteral("Authorization for Surgical Treatment record deleted."),
                                    QStringLiteral("Deleted Surgical Treatment Consent"));
    // Without this the viewer would show the form's heading, "Consent for Surgical Treatment".
    s.viewerCaption = QStringLiteral("Authorization for Surgical Treatment");
    s.deleteQuestion = QStringLiteral("Are you sure you want to delete Authorization record for this patient?");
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

    QGridLayout *fields = surgeonRows(QStringLiteral("Operation:"));
    fields->addWidget(new QLabel(QStringLiteral("Anesthetics Exceptions:"), this), 3, 0);
    fields->addWidget(txtException, 3, 1, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Witness:"), this), 4, 0);
    fields->addWidget(txtWitness, 4, 1, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Date Signed:"), this), 5, 0);
    // The alignment keeps the picker at its own width instead of stretching it over the cell.
    fields->addWidget(dtpDate, 5, 1, Qt::AlignLeft);
    fields->addWidget(Frame1, 6, 0, 1, 3);
    layOut(fields);
    setTabs({txtSurgeon, txtOperation, txtException, txtWitness, dtpDate, txtMinor, txtReason, txtRepresentative,
             txtRelation});

    // The table has eight Entry columns: these four, DateSigned from the picker, and the three
    // texts of the minor's frame.
    bindColumn(txtSurgeon, QStringLiteral("Surgeon"));
    // The plain name belongs here; the quotes this reserved word needs are added when the
    // statement is built.
    bindColumn(txtException, QStringLiteral("Exception"));
    bindColumn(txtWitness, QStringLiteral("Witness"));
    bindColumn(txtOperation, QStringLiteral("Operation"));
}

// Thirteen values by position, which is not the tab order: the operation comes twelfth. The minor
// box is printed but has no column in this table, and the age text is empty until LoadPatientAge
// has run.
QVariantList frmSurgicalTreatment::reportValues() const
{
    return {txtPx->text(),      txtSurgeon->text(), txtException->text(),      txtWitness->text(),
            pickerDateText(),   txtMinor->text(),   txtReason->text(),         txtRepresentative->text(),
            txtRelation->text(), ageText(),         Sex(),                     txtOperation->text(),
            HospNo()};
}

} // namespace nursing_documents

/*
 * Builds the sterilization consent, which has no surgeon search, date picker or minor's frame, so
 * those base members stay null. It lays out its own grid, binds four boxes to their columns and
 * adds the patient's address to the printed values.
 */
#include "frmSterilization.h"


#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace nursing_documents {

namespace {

// The base constructor needs the finished settings before this form's body runs, so the changes to
// the common ones are made in a function of their own.
ConsentScreen thisConsent()
{
    ConsentScreen s = consentScreen(sterilizationConsentTable(), QStringLiteral("frmSterilization"),
                                    QStringLiteral("Consent for Sterilization Procedure"),
                                    QStringLiteral("SterilizationConsent.rpt"),
                                    QStringLiteral("Consent for Sterilization Procedure record deleted."),
                                    QStringLiteral("Deleted Sterilization Consent"));
    // The ampersands give the buttons Alt+S, Alt+C and Alt+D as shortcuts in Qt.
    s.buttonCaptions = {QStringLiteral("&Save/Print"), QStringLiteral("&Close"), QStringLiteral("&Delete")};
    s.openingErrors = ConsentScreen::OpeningErrors::ShownAndOpen;
    return s;
}

} // namespace

frmSterilization::frmSterilization(QWidget *parent) : ConsentForm(thisConsent(), parent)
{
    txtOperation = entryBox("txtOperation");
    txtSpouse = entryBox("txtSpouse");
    txtAuthorized = entryBox("txtAuthorized");
    txtWitness = entryBox("txtWitness");

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Patient:"), this), 0, 0);
    fields->addWidget(txtPx, 0, 1);
    fields->addWidget(requiredLabel(QStringLiteral("Procedure:")), 1, 0);
    fields->addWidget(txtOperation, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Consenting Spouse:"), this), 2, 0);
    fields->addWidget(txtSpouse, 2, 1);
    fields->addWidget(new QLabel(QStringLiteral("Authorized Asst."), this), 3, 0);
    fields->addWidget(txtAuthorized, 3, 1);
    fields->addWidget(new QLabel(QStringLiteral("Witness"), this), 4, 0);
    fields->addWidget(txtWitness, 4, 1);
    layOut(fields);
    setTabs({txtOperation, txtSpouse, txtAuthorized, txtWitness});

    // Together these four are all the Entry columns of the table; leaving one out would make the
    // save throw.
    bindColumn(txtOperation, QStringLiteral("Procedure"));
    bindColumn(txtWitness, QStringLiteral("Witness"));
    bindColumn(txtAuthorized, QStringLiteral("Authorized"));
    bindColumn(txtSpouse, QStringLiteral("ConsentingSpouse"));
    // The forms with surgeonRows get this check from there; this one builds its own rows and must
    // ask for it itself.
    requireText(txtOperation, QStringLiteral("Please specify name of procedure."));
}

// The address is not a column of the consent: it is printed as the opener set it, and is empty if
// it never was.
QVariantList frmSterilization::reportValues() const
{
    return {txtPx->text(), m_address, txtOperation->text(), txtSpouse->text(), txtAuthorized->text(), txtWitness->text()};
}

} // namespace nursing_documents

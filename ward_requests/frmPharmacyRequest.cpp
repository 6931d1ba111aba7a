/*
 * Runs the modal menu from which request entry, returns and reprints are opened for one admission.
 * The constructor builds the buttons before the revenue is known; the setters follow, and the
 * first show turns their values into captions and a button order. Settings are read again at each
 * show and after an opened screen closes, so the return button follows the current configuration.
 * Request entry runs an action supplied by the caller, while the other screens open by name
 * through the registry.
 */
#include "frmPharmacyRequest.h"

#include "HospitalConfiguration.h"
#include "Session.h"

#include <QFont>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ward_requests {

namespace {

// The values index both cmdRequest and the captions array, so the three must change together. They
// do not give the order on screen, which Form_Load decides.
enum Button { Transcription = 0, RequestEntry = 1, Close = 2, PostReturned = 3, Reprint = 4 };

// Twips to pixels at the screen's 96 dots per inch.
constexpr int px(int twips)
{
    // An inch has 1440 twips, so at 96 dots one pixel is 15 twips: px(2475) is 165 and px(435) is
    // 29. Integer division drops any remainder.
    return twips / 15;
}

} // namespace

frmPharmacyRequest::frmPharmacyRequest(QWidget *parent) : QDialog(parent)
{
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void frmPharmacyRequest::createControls()
{
    setObjectName(QStringLiteral("frmPharmacyRequest"));
    // No title text and no close box: Close is the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);
    setWindowTitle(QString());

    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setStyleSheet(QStringLiteral("background-color: #0000FF;"));
    lblPharmacy = new QLabel(Shape1);
    lblPharmacy->setObjectName(QStringLiteral("lblPharmacy"));
    lblPharmacy->setAlignment(Qt::AlignCenter);
    lblPharmacy->setStyleSheet(QStringLiteral("color: #FFFF00; background: transparent;"));
    lblPharmacy->setFont(QFont(QStringLiteral("Arial"), 11, QFont::Bold));

    // One caption for each element of cmdRequest; the loop below indexes both with the same i, so
    // a sixth button needs a sixth caption.
    const char *captions[] = {"Transcription Request Entry", "Request Entry", "Close", "Post Returned Medicines",
                              "Reprint Request Forms"};
    for (int i = 0; i < int(cmdRequest.size()); ++i) {
        cmdRequest[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        cmdRequest[i]->setObjectName(QStringLiteral("cmdRequest%1").arg(i));
        cmdRequest[i]->setFont(QFont(QStringLiteral("Arial"), 9));
        cmdRequest[i]->setFixedSize(px(2475), px(435));
        // Without this QDialog could make a button the default, and Enter would then click it.
        cmdRequest[i]->setAutoDefault(false);
    }
    // Nothing in the system shows or enables the transcription entry.
    cmdRequest[Transcription]->hide();
    cmdRequest[Transcription]->setEnabled(false);
}

void frmPharmacyRequest::buildLayout()
{
    auto *band = new QVBoxLayout(Shape1);
    band->setContentsMargins(4, 4, 4, 4);
    band->addWidget(lblPharmacy);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, px(120));
    outer->setSpacing(px(60));
    outer->addWidget(Shape1);
    // Left empty here, because which buttons belong in it depends on a setting that Form_Load
    // reads.
    m_buttons = new QVBoxLayout;
    m_buttons->setContentsMargins(px(120), 0, px(120), 0);
    m_buttons->setSpacing(px(105));
    outer->addLayout(m_buttons);
}

void frmPharmacyRequest::connectSignals()
{
    // i is captured by value, since the loop variable is gone by the time a button is clicked.
    for (int i = 0; i < int(cmdRequest.size()); ++i)
        connect(cmdRequest[i], &QPushButton::clicked, this, [this, i] { cmdRequest_Click(i); });
}

void frmPharmacyRequest::loadLookups()
{
}

void frmPharmacyRequest::setRequestEntries(core::ScreenAction pharmacy, core::ScreenAction centralSupply)
{
    // Either action may be empty; cmdRequest_Click then reports that entry as not available.
    m_pharmacyEntry = std::move(pharmacy);
    m_centralSupplyEntry = std::move(centralSupply);
}

void frmPharmacyRequest::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_loaded) {
        // Set before the load, so a show event raised while Form_Load runs cannot start it a
        // second time.
        m_loaded = true;
        Form_Load();
    }
    Form_Activate();
}

void frmPharmacyRequest::keyPressEvent(QKeyEvent *event)
{
    // Esc leaves the menu open: Close is the way out.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmPharmacyRequest::Form_Load()
{
    lblPharmacy->setText(pharmacy() ? QStringLiteral("Pharmacy Menu") : QStringLiteral("Supplies Menu"));
    cmdRequest[PostReturned]->setText(pharmacy() ? QStringLiteral("Post Returned Medicines")
                                                 : QStringLiteral("Post Returned Supplies"));
    // The layout follows the setting as last loaded; Activate reads the configuration again after it.
    const bool reprint = core::session().NursingSettings.PrintPHCSRequest;
    // With reprinting on, the order is Request Entry, Post Returned, Reprint, Close (indexes 1, 3,
    // 4, 2); with it off, 1, 3, 2.
    QList<int> order{RequestEntry, PostReturned};
    if (reprint)
        order << Reprint;
    order << Close;
    for (int index : order)
        m_buttons->addWidget(cmdRequest[index]);
    // When it is not in the layout, the button is still a child of the dialog and would show
    // unplaced over the other controls, so it is hidden.
    cmdRequest[Reprint]->setVisible(reprint);
    cmdRequest[Reprint]->setEnabled(reprint);
    // The layout must take in the new buttons before sizeHint is read, or the fixed height could
    // cut them off. The width is 181 pixels: a 165-pixel button and 8 on either side.
    layout()->activate();
    setFixedSize(px(2715), sizeHint().height());
}

void frmPharmacyRequest::Form_Activate()
{
    // Loaded first, so the button's state below comes from the fresh settings.
    core::LoadHospitalSettings();
    cmdRequest[PostReturned]->setEnabled(core::session().HospitalInfo.IsAllowPostReturnMedicinesInOR);
}

void frmPharmacyRequest::openByName(const QString &form, const core::ScreenProperties &properties)
{
    core::screens().open(form, this, properties);
}

void frmPharmacyRequest::cmdRequest_Click(int index)
{
    switch (index) {
    case Transcription:
        if (pharmacy())
            openByName(QStringLiteral("frmTranscription"), m_context.properties());
        break;
    case RequestEntry:
        // An unset action converts to false. The reference binds to the chosen member itself, so
        // nothing is copied.
        if (const core::ScreenAction &entry = pharmacy() ? m_pharmacyEntry : m_centralSupplyEntry)
            entry();
        else
            core::showNotAvailable(this);
        break;
    // Returns instead of breaking, so a closing menu does not reload the settings below.
    case Close: done(QDialog::Accepted); return;
    case PostReturned:
        openByName(QStringLiteral("frmReturn"), {{QStringLiteral("isCSRMode"), !pharmacy()},
                                                 {QStringLiteral("PatientID"), m_context.idNum()},
                                                 {QStringLiteral("ReturnOrAdjustment"), 1}});
        break;
    case Reprint: {
        // Works on its own copy, so RevenueID goes to the reprint screen without entering the
        // menu's context.
        core::ScreenProperties reprint = m_context.properties();
        reprint.insert(QStringLiteral("RevenueID"), pharmacy() ? QStringLiteral("PH") : QStringLiteral("CS"));
        openByName(QStringLiteral("frmRequestReprint"), reprint);
        break;
    }
    default: return;
    }
    // A screen the menu opened has closed: the menu is the active window again.
    if (isVisible())
        Form_Activate();
}

} // namespace ward_requests

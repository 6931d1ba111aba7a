/*
 * Builds, wires and loads the part that two record screens share: narratives, counts and
 * anaesthesia record. The controls come first, then the pages that hold them, then the
 * connections, because each step uses the pointers made by the one before. Loading runs the steps
 * in a fixed order inside one try block and ends by remembering the entries as stored.
 */
#include "NarrativeScreen.h"

#include "AnesthesiaRecord.h"
#include "ApostropheRule.h"
#include "CompletionCounts.h"
#include "ErrorBox.h"
#include "HospitalConfiguration.h"
#include "OperationTimes.h"
#include "ProcedureRoom.h"
#include "RecordCodes.h"
#include "RecordHeader.h"
#include "ScreenCaptions.h"
#include "Session.h"
#include "modGlobals.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>

#include <exception>

namespace operative_record {

NarrativeScreen::NarrativeScreen(QWidget *parent, const QString &name, const QString &caption)
    : RecordScreen(parent, name, caption)
{
}

// Defined here, where CompletionCounts and AnesthesiaRecord are complete types, since the
// unique_ptr members must be able to delete them.
NarrativeScreen::~NarrativeScreen() = default;

void NarrativeScreen::createNarratives()
{
    lblWarningORTech = caption(this, QStringLiteral("lblWarningORTech"), QString());
    lblWarningORTech->setWordWrap(true);
    setCaptionColour(lblWarningORTech, Qt::red);
    for (int i = 0; i < int(txtEntry.size()); ++i)
        txtEntry[i] = textField(this, indexed("txtEntry", i));
}

void NarrativeScreen::createCountsAndAnesthesia(const QList<std::pair<QString, QWidget *>> &moreInfo,
                                                QDateTimeEdit *specimenInDate, QDateTimeEdit *specimenInTime,
                                                QDateTimeEdit *specimenOutDate, QDateTimeEdit *specimenOutTime)
{
    m_counts = std::make_unique<CompletionCounts>(this);
    m_anesthesia = std::make_unique<AnesthesiaRecord>(this, moreInfo);
    // The pointers are copied now, so the narratives, remarks, prophylaxis and specimen controls
    // must already exist. Narratives 9 and 10 are not in this list.
    m_savedControls = {{txtEntry[0], txtEntry[1], txtEntry[2], txtEntry[3], txtEntry[4], txtEntry[5], txtEntry[6],
                        txtEntry[7], txtEntry[8]},
                       txtRemarks, txtProphylaxis, specimenInDate, specimenInTime, specimenOutDate, specimenOutTime};
}

void NarrativeScreen::addNarrativeTabs(const std::array<const char *, 11> &captions,
                                       const std::function<QWidget *(int)> &page)
{
    for (int i = 0; i < int(captions.size()); ++i) {
        SSTab1->addTab(page(i), QLatin1String(captions[i]));
        // The index i is the right tab only because SSTab1 starts out empty. The tooltip keeps the
        // full caption readable when the tab elides it.
        SSTab1->setTabToolTip(i, QLatin1String(captions[i]));
    }
    SSTab1->setUsesScrollButtons(false);
    SSTab1->setElideMode(Qt::ElideRight);
}

void NarrativeScreen::addRecordPages()
{
    SSTab2->addTab(m_procedure->othersPage(lblWarningORTech, SSTab1), QStringLiteral("Others"));
    SSTab2->addTab(m_counts->page(), QStringLiteral("Complete/Incomplete"));
    SSTab2->addTab(m_anesthesia->page(), QStringLiteral("Anesthesia Record Entry"));

    auto *body = new QHBoxLayout;
    body->addWidget(SSTab2, 1);
    body->addLayout(m_commandLayout);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame3);
    layout->addLayout(body, 1);
    setMinimumWidth(1180);
}

void NarrativeScreen::connectNarrativeScreen()
{
    connect(SSTab2, &QTabWidget::currentChanged, this, [this](int tab) {
        // The signal carries only the new tab, so m_mainTab supplies the one left: going from 0 to
        // 2 stores 2 and calls SSTab2_Click(0).
        const int left = m_mainTab;
        m_mainTab = tab;
        SSTab2_Click(left);
    });
    connectCommands();
    m_times->link(m_anesthesia->dtpTimeStart, m_anesthesia->dtpTimeEnd);
    for (int i = 0; i < int(txtEntry.size()); ++i)
        connect(txtEntry[i], &QPlainTextEdit::textChanged, this, [this, i] { txtEntry_Change(i); });
    installApostropheRule(*this);
}

void NarrativeScreen::txtEntry_Change(int)
{
    // A change in whichever narrative recomputes the warning, but its text comes from txtEntry[7]
    // alone.
    if (core::session().SystemSettings.ShowORTechWarning())
        lblWarningORTech->setText(techniqueWarning(txtEntry[7]->toPlainText()));
}

bool NarrativeScreen::loadNarrativeScreen(const std::function<void()> &beforeRead, const std::function<void()> &afterRead)
{
    try {
        core::LoadHospitalSettings();
        layOutBySettings();
        beforeRead();
        m_anesthesia->SSTab3->setCurrentIndex(0);
        m_procedure->setProcedure(m_procedureId, m_procedureName);
        readRecord();
        finishLayout(Frame5, lblWarningORTech);
        if (afterRead)
            afterRead();
        // Must stay last, so that what afterRead changes still counts as stored and not as the
        // user's edit.
        rememberStoredEntries();
        return true;
    } catch (const std::exception &e) {
        core::ShowErrorMessage(e, this);
        return false;
    }
}

void NarrativeScreen::clearNarratives(const QDateTime &now)
{
    if (anesthesiaRecordShown())
        m_anesthesia->setDefaults(now);
    txtRemarks->clear();
    for (int i = 0; i <= 7; ++i)
        txtEntry[i]->clear();
}

} // namespace operative_record

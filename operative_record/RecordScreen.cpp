#include "RecordScreen.h"

#include "CommandColumn.h"
#include "FieldKeys.h"
#include "PatientLookups.h"
#include "ScreenCaptions.h"
#include "OperatingTeam.h"
#include "OperationTimes.h"
#include "RecordCodes.h"
#include "RecordHeader.h"
#include "Session.h"
#include "SignatureButtons.h"
#include "operative_record_queries.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace operative_record {

RecordScreen::RecordScreen(QWidget *parent, const QString &name, const QString &caption) : QDialog(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
}

RecordScreen::~RecordScreen() = default;

void RecordScreen::createRecordPieces(const ProcedureRoomDesign &design)
{
    frame3 = new RecordHeader(this);
    CommandColumn commands(this);
    cmdOption = commands.cmdOption;
    cmdReset = commands.cmdReset;
    m_commandLayout = commands.layout();
    m_keys = new FieldKeys(this);
    lblInfo = nameLabels(this);
    m_signatures = std::make_unique<SignatureButtons>(this);
    m_team = new OperatingTeam(this, lblInfo, *m_keys, m_signatures.get());
    m_times = new OperationTimes(this);
    m_procedure = new ProcedureRoom(this, lblInfo, m_team->txtSNurse[2], *m_keys, design);
    SSTab2 = new QTabWidget(this);
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    fraAROD = groupBox(this, QStringLiteral("fraAROD"), QStringLiteral("AROD"));
    txtAROD = lineField(this, QStringLiteral("txtAROD"));
    cmdAROD = new QPushButton(QStringLiteral("..."), this);
    cmdAROD->setObjectName(QStringLiteral("cmdAROD"));
    cmdAROD->setAutoDefault(false);
    auto *arod = new QHBoxLayout(fraAROD);
    arod->addWidget(txtAROD);
    arod->addWidget(cmdAROD);
    arod->addWidget(lblInfo[8], 1);
    fraAROD->hide();
}

void RecordScreen::LoadPatientHeader()
{
    core::Session &s = core::session();
    s.CurrentPatient.InOut = frame3->load(patientSearch(), s.CurrentPatient.IdNum, s.CurrentPatient.HospNum);
}

void RecordScreen::readRecord()
{
    const core::Session &s = core::session();
    db::ResultSet record = operativeRecord(core::connection(), s.CurrentPatient.HospNum, s.CurrentPatient.IdNum,
                                           operatingNumber(s.CurrentOperatingNum));
    if (record.next())
        showRecord(record, recordFields());
}

void RecordScreen::clearProperties()
{
    m_refNum.clear();
    m_procedureId.clear();
    m_procedureName.clear();
    m_operatingNum = 0;
}

bool RecordScreen::anesthesiaRecordShown() const
{
    return SSTab2->isTabVisible(AnesthesiaRecordEntry);
}

void RecordScreen::layOutBySettings()
{
    const core::Session &s = core::session();
    const core::clsSettings &settings = s.SystemSettings;
    const QString &client = s.HospitalInfo.ClientCode;

    m_procedure->setUpCategoryList(s.NursingSettings.ORCategoryAuto, settings.HideOpenHeartCategory(),
                                   settings.HideMediumCategory());
    cmdOption[2]->setVisible(s.HospitalInfo.isORTechPrint);
    if (client == QLatin1String("TQB")) {
        for (int page : {6, 2, 3})
            SSTab1->setTabVisible(page, false);
        m_procedure->optSponge[0]->setText(QStringLiteral("Complete"));
        m_procedure->optSponge[1]->setText(QStringLiteral("Incomplete"));
        fraAROD->hide();
    }
    SSTab1->setTabVisible(9, settings.ShowOperationDone());
    const bool zova = client == QLatin1String("ZOVA");
    if (zova) {
        SSTab1->setTabVisible(2, false);
        SSTab1->setTabVisible(3, false);
        m_team->unmarkNursesAndAnesthesia();
    }
    SSTab2->setTabVisible(AnesthesiaRecordEntry, zova);
    cmdOption[3]->setVisible(zova);
    if (settings.ShowCompleteInc()) {
        for (QWidget *sponge : std::initializer_list<QWidget *>{m_procedure->lblSponge, m_procedure->optSponge[0],
                                                                m_procedure->optSponge[1]})
            sponge->hide();
        SSTab2->setTabVisible(CompleteIncomplete, true);
        SSTab2->setTabVisible(AnesthesiaRecordEntry, true);
        cmdOption[3]->setVisible(true);
    } else {
        SSTab2->setTabVisible(CompleteIncomplete, false);
    }
    // Qt draws one row of tabs however many there are; the specimen page is what the setting changes.
    SSTab1->setTabVisible(10, settings.ShowSpecimen());
    m_procedure->txtOPerformed->setReadOnly(!settings.ClinicalOperationWithNoPostCharge());
}

void RecordScreen::setEntryDefaults()
{
    LoadPatientHeader();
    const core::Session &s = core::session();
    m_times->setDefaults(s.ServerDate, frame3->txtDateAdmitted->text(), s.SystemSettings.ShowAnesthesiaDone());
    m_team->clear();
    m_procedure->clear();
    txtAROD->clear();
    m_procedure->LoadOperatingRooms();
}

void RecordScreen::finishLayout(QWidget *prophylaxis, QWidget *techniqueWarning)
{
    const core::Session &s = core::session();
    const core::clsSettings &settings = s.SystemSettings;
    if (settings.DontRequirePHICCOde())
        m_procedure->unmarkRvsCaptions();
    // A hidden signature button leaves its room to the name beside it.
    const bool isNew = operatingNumber(s.CurrentOperatingNum) == 0;
    m_signatures->setVisible(!isNew && settings.ShowSignature());
    cmdReset->setVisible(!isNew);
    m_times->showAnesthesiaDone(settings.ShowAnesthesiaDone());
    if (settings.RequireChartCategory())
        setCaptionColour(m_procedure->lblCategory, Qt::red);
    if (settings.RequireAntibioticGiven())
        setCaptionColour(prophylaxis, Qt::red);
    if (settings.DontAllowDischargedClinicalOperation())
        cmdOption[0]->setEnabled(!core::IsPatientDischarged(s.CurrentPatient.IdNum));
    // Without a setting no client is meant, not the one without a code.
    if (!settings.ClientRUVtext().isEmpty() && settings.ClientRUVtext() == s.HospitalInfo.ClientCode)
        m_procedure->useRuvCaptions();
    if (!settings.EnableORPrcAsstNurse())
        hideAssistantNurses();
    techniqueWarning->setVisible(settings.ShowORTechWarning());
}

} // namespace operative_record

/*
 * Runs the Post Charges window: it shows an admission, takes charge lines in a grid and lists the
 * charges already entered. The constructor builds controls, layout and signals and then loads the
 * settings; openFor brings the admission, and activation reads the list. Saving, listing,
 * reprinting, revoking and choosing packages are done by functions registered through the static
 * setters, and a button whose function is not registered says it is not available. The admission
 * in m_context is what the lookups and the CDF viewer work from.
 */
#include "frmCharge.h"

#include "ChargeEntryGrid.h"
#include "ChargeItemEntries.h"
#include "ChargeLookups.h"
#include "ChargeScreenFrame.h"
#include "ClientCodes.h"
#include "EntryScreenFrame.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "HospitalConfiguration.h"
#include "MessageBox.h"
#include "NumberText.h"
#include "PatientLookups.h"
#include "ProcessState.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "SharedComponents.h"
#include "post_charges_queries.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <stdexcept>

namespace charges {

namespace {

const QString Notification = QStringLiteral("Notification");

// The values index both Command1 and commandCaptions, so the three must keep the same order.
enum Command { Save = 0, ViewPackages, Close, Refresh, Delete, ViewRVS, IgnoreAll };
const char *const commandCaptions[] = {"&Save", "&View OR Packages", "&Close", "&Refresh", "&Delete", "View RVS Codes",
                                       "&Ignore All"};
// Indexed like cmdOption: 0 and 1 go to the registered handler, and 2 is carried out by the form
// itself.
const char *const optionCaptions[] = {"Reprint", "Revoke", "View All"};

// A static inside a function is built at its first use, so a registration made during program
// start finds it ready whatever the order of initialisation. It is returned by reference so that
// the setter and the buttons share one object; the holders below work the same way.
std::function<void(frmCharge &)> &chargesEnteredLoader()
{
    static std::function<void(frmCharge &)> loader;
    return loader;
}

// Takes the admission and hospital numbers; its answer decides whether the CDF button is shown and
// enabled.
std::function<bool(const QString &, const QString &)> &cdfSummaryLoader()
{
    static std::function<bool(const QString &, const QString &)> loader;
    return loader;
}

std::function<void(frmCharge &)> &chargeSaver()
{
    static std::function<void(frmCharge &)> saver;
    return saver;
}

// The number is the button's index, 0 for Reprint and 1 for Revoke.
std::function<void(frmCharge &, int)> &listOptionHandler()
{
    static std::function<void(frmCharge &, int)> handler;
    return handler;
}

std::function<void(frmCharge &)> &packageListOpener()
{
    static std::function<void(frmCharge &)> opener;
    return opener;
}

const QString ViewAllCaption = QStringLiteral("View All");

} // namespace

// Holds for all windows of this class, open ones included, and replaces the function set before.
// An empty function switches the feature off again, since the callers test it before use; this is
// equally true of the setters below.
void frmCharge::setChargesEnteredLoader(std::function<void(frmCharge &)> loader)
{
    chargesEnteredLoader() = std::move(loader);
}

void frmCharge::setCdfSummaryLoader(std::function<bool(const QString &, const QString &)> loader)
{
    cdfSummaryLoader() = std::move(loader);
}

void frmCharge::setChargeSaver(std::function<void(frmCharge &)> saver)
{
    chargeSaver() = std::move(saver);
}

void frmCharge::setListOptionHandler(std::function<void(frmCharge &, int)> handler)
{
    listOptionHandler() = std::move(handler);
}

void frmCharge::setPackageListOpener(std::function<void(frmCharge &)> opener)
{
    packageListOpener() = std::move(opener);
}

QString frmCharge::chargingStation() const
{
    return m_ui.lblDeptCode->text();
}

void frmCharge::setSaveEnabled(bool enabled)
{
    Command1[Save]->setEnabled(enabled);
}

// The pointers are to the form's own widgets, which Qt deletes with it, so a caller must not keep
// them beyond the form's life.
frmCharge::ChargesEnteredControls frmCharge::chargesEnteredControls() const
{
    return {m_ui.mshflexList, m_ui.txtMessage, Label1, lblGrossAmount, cmdOption[0], cmdOption[1], true};
}

// The order matters: the layout and the signals use the controls, and loadLookups fills them. No
// admission has been given yet at this point; openFor brings it later.
frmCharge::frmCharge(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmCharge"));
    setWindowTitle(QStringLiteral("Post Charges"));
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

frmCharge::~frmCharge() = default;

void frmCharge::createControls()
{
    m_ui = createEntryScreenControls(*this, {"frame3", "Frame1", "fraCharges", QStringLiteral("List of Charges Entered"),
                                             QStringLiteral("No Charges Entered"), false, false});
    // The first label holds the fixed caption, the second the value that showContext writes.
    for (int i = 0; i < 2; ++i) {
        lblPhilhealth[i] = new QLabel(m_ui.header);
        lblPhilhealth[i]->setObjectName(QStringLiteral("lblPhilhealth%1").arg(i));
    }
    lblPhilhealth[0]->setText(QStringLiteral("PHIC TYPE "));
    m_ui.txtMessage->hide();
    Label1 = new QLabel(QStringLiteral("Gross Amount: Php "), m_ui.fraList);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->hide();
    lblGrossAmount = new QLabel(m_ui.fraList);
    lblGrossAmount->setObjectName(QStringLiteral("lblGrossAmount"));
    lblGrossAmount->hide();
    lblNote = new QLabel(m_ui.fraList);
    lblNote->setObjectName(QStringLiteral("lblNote"));

    // The same index picks button and caption, so the array must not be longer than its caption
    // list. The object names end in the index, as in "Command10" for Save.
    for (int i = 0; i < int(Command1.size()); ++i) {
        Command1[i] = new QPushButton(QString::fromLatin1(commandCaptions[i]), this);
        Command1[i]->setObjectName(QStringLiteral("Command1%1").arg(i));
    }
    for (int i = 0; i < int(cmdOption.size()); ++i) {
        cmdOption[i] = new QPushButton(QString::fromLatin1(optionCaptions[i]), this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption%1").arg(i));
    }
    // Until the list holds a charge there is nothing to reprint or revoke.
    cmdOption[0]->setEnabled(false);
    cmdOption[1]->setEnabled(false);
    // Stays hidden and disabled until Form_Load or openFor learns that there is a summary to view.
    cmdCDF = new QPushButton(QStringLiteral("CDF"), this);
    cmdCDF->setObjectName(QStringLiteral("cmdCDF"));
    cmdCDF->setEnabled(false);
    cmdCDF->hide();

    // Created after the entry controls because it works on the grid, message label and department
    // list made with them.
    m_entry = new ChargeEntryGrid(*m_ui.mshflexEntry, *m_ui.lblMessage, *m_ui.lvwDepartments, this);
}

void frmCharge::buildLayout()
{
    QGridLayout *header = buildChargeHeader(*m_ui.header);
    header->addWidget(lblPhilhealth[0], 4, 8);
    header->addWidget(lblPhilhealth[1], 4, 9);

    auto *list = new QGridLayout(m_ui.fraList);
    list->addWidget(m_ui.mshflexList, 0, 0, 1, 4);
    list->addWidget(m_ui.txtMessage, 1, 0);
    list->addWidget(lblNote, 1, 1);
    list->addWidget(Label1, 1, 2, Qt::AlignRight);
    list->addWidget(lblGrossAmount, 1, 3);
    // These buttons sit in the list's own frame, so they remain usable while the enlarged list
    // hides the entry side. The View All button itself must be among them, or the list could not
    // be made small again.
    auto *listButtons = new QHBoxLayout;
    listButtons->addWidget(cmdOption[2]);
    listButtons->addWidget(Command1[Refresh]);
    listButtons->addWidget(cmdOption[0]);
    listButtons->addWidget(cmdOption[1]);
    listButtons->addStretch();
    listButtons->addWidget(Command1[Close]);
    list->addLayout(listButtons, 2, 0, 1, 4);

    layoutEntryScreen(*this, m_ui,
                      {Command1[Delete], Command1[IgnoreAll], Command1[Save], Command1[ViewPackages], Command1[ViewRVS]}, cmdCDF);
}

// Each lambda captures its index by value; a reference would outlive the loop variable.
void frmCharge::connectSignals()
{
    for (int i = 0; i < int(Command1.size()); ++i)
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    for (int i = 0; i < int(cmdOption.size()); ++i)
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    connect(cmdCDF, &QPushButton::clicked, this, &frmCharge::cmdCDF_Click);
    // "NO" is the Stat answer of this station: the frame that would offer "YES" is never shown.
    connect(m_entry, &ChargeEntryGrid::lineCompleted, this, [this] { optStat_Click(1); });
    // Needs the entry grid to exist, so it cannot run before createControls.
    installItemEntries(*this);
    new EntryKeyPreview(*this, EntryKeyPreview::removesCurrentLine(*this, *m_entry));
}

void frmCharge::loadLookups()
{
    Form_Load();
}

// Runs once, from the constructor. A failure of the inventory switch or of the CDF lookup shows
// the error box and the opening goes on.
void frmCharge::Form_Load()
{
    core::Session &s = core::session();
    s.SlipNumberDrawn = false;
    m_ui.txtEntry->clear();
    // If the read fails, m_inventoryRateSwitch keeps the value it had.
    ui::attempt(this, [this] { m_inventoryRateSwitch = core::GetInventoryRateSwitch(); });
    core::LoadHospitalSettings();
    // Read once the settings are loaded again, so that this opening's value counts.
    cmdOption[2]->setVisible(s.SystemSettings.ExpandList());
    m_entry->InitEntryGrid();
    m_ui.mshflexList->setEnabled(false);
    // Remains false for another client, without a registered loader and after a failure, so in
    // each of these cases the button is hidden.
    bool cdf = false;
    if (core::ClientCodes::IsClient(core::ClientCodes::ZOVA) && cdfSummaryLoader())
        ui::attempt(this, [this, &cdf] { cdf = cdfSummaryLoader()(m_context.IdNum, m_context.HospNum); });
    cmdCDF->setEnabled(cdf);
    cmdCDF->setVisible(cdf);
    LoadMealDoctorsSetting();
    // The setting holds a client code, not a caption: the RUV wording appears only when it equals
    // the hospital's own code.
    Command1[ViewRVS]->setText(s.SystemSettings.ClientRUVtext() == s.HospitalInfo.ClientCode
                                   ? QStringLiteral("View RUV Codes")
                                   : QStringLiteral("View RVS Codes"));
}

void frmCharge::LoadMealDoctorsSetting()
{
    // Cleared first, so a setting without a row leaves the meals off, just as a failed read does.
    m_mealDoctorsEnabled = false;
    try {
        if (const auto value = mealDoctorsSetting(core::connection()))
            m_mealDoctorsEnabled = value->toBool();
    } catch (const std::exception &) {
        // The doctors' meals stay off; nothing is said.
    }
}

// Uses the same loader as the Refresh button, but stays silent when none is registered, because
// the user asked for nothing here.
void frmCharge::Form_Activate()
{
    if (const auto &loader = chargesEnteredLoader())
        ui::attempt(this, [this, &loader] { loader(*this); });
}

// The list is read once the sub-window has its size: the list's columns take theirs from it.
bool frmCharge::event(QEvent *event)
{
    activateWithSubWindow(*this, event, &frmCharge::Form_Activate);
    // The event still goes to the base class, whether or not it led to an activation.
    return QWidget::event(event);
}

// Returns false, with nothing changed, when the user keeps the lines typed for the admission
// shown. Opening the same admission again keeps its lines without asking. For another one with
// lines in the grid, Yes empties the grid before the new context is taken over.
bool frmCharge::openFor(const PostChargesContext &context, const QList<ChargingDepartment> &departments)
{
    // Worked out before m_context is overwritten below; afterwards the two would always be equal.
    const bool otherAdmission = context.IdNum != m_context.IdNum || context.HospNum != m_context.HospNum;
    if (m_opened && otherAdmission && hasEntryLines(*m_entry, true)) {
        // The lines typed belong to the admission they were typed for.
        if (!ui::askYes(this, ClearEntriesQuestion))
            return false;
        m_entry->InitEntryGrid();
    }
    m_opened = true;
    m_context = context;
    showContext(context, departments);
    // The CDF answer belongs to one admission, so it is asked for again when the admission
    // changes. A failure leaves the button hidden.
    if (otherAdmission && core::ClientCodes::IsClient(core::ClientCodes::ZOVA)) {
        bool cdf = false;
        if (cdfSummaryLoader())
            ui::attempt(this, [this, &cdf] { cdf = cdfSummaryLoader()(m_context.IdNum, m_context.HospNum); });
        cmdCDF->setEnabled(cdf);
        cmdCDF->setVisible(cdf);
    }
    return true;
}

void frmCharge::showContext(const PostChargesContext &context, const QList<ChargingDepartment> &departments)
{
    showAdmission(*this, m_ui, context, departments, QStringLiteral("POST CHARGES"));
    lblPhilhealth[1]->setText(u' ' + context.philhealth.trimmed());
}

void frmCharge::Command1_Click(int index)
{
    switch (index) {
    case Save:
        if (const auto &saver = chargeSaver())
            saver(*this);
        else
            core::showNotAvailable(this);
        break;
    case ViewPackages: ui::attempt(this, [this] { cmdViewPackages_Click(); }); break;
    case Close: cmdClose_Click(); break;
    case Refresh:
        if (const auto &loader = chargesEnteredLoader())
            ui::attempt(this, [this, &loader] { loader(*this); });
        else
            core::showNotAvailable(this);
        break;
    case Delete: ui::attempt(this, [this] { cmdDelete_Click(); }); break;
    case ViewRVS:
        ui::attempt(this, [this] {
            // The component is tested inside the attempt, so that one which is not started is
            // reported in the error box like a database failure.
            auto &rvs = core::sharedComponents().RvsLookup;
            if (!rvs)
                throw std::runtime_error("The relative-value-scale component is not started.");
            rvs->List(this);
        });
        break;
    case IgnoreAll: cmdIgnoreAll_Click(); break;
    default: core::showNotAvailable(this); break;
    }
}

// The handler gets the index because one function serves both Reprint and Revoke.
void frmCharge::cmdOption_Click(int index)
{
    if (index == 2) {
        cmdViewAll_Click();
        return;
    }
    if (const auto &handler = listOptionHandler())
        ui::attempt(this, [this, &handler, index] { handler(*this, index); });
    else
        core::showNotAvailable(this);
}

// The button's caption is the only record of the state: anything but "View All" means enlarged.
// Changing that caption elsewhere would also change what this returns.
bool frmCharge::isListExpanded() const
{
    return cmdOption[2]->text() != ViewAllCaption;
}

// The enlarged list covers the header, the entry and the department codes; the rows, marks and current
// row stay as they are.
void frmCharge::cmdViewAll_Click()
{
    // Read before the caption is changed, since the caption is the state being read.
    const bool expand = !isListExpanded();
    cmdOption[2]->setText(expand ? QStringLiteral("Close") : ViewAllCaption);
    // The element type is spelled out because the widgets have different classes and their
    // pointers would not give one common type. The same list serves both directions, so whatever
    // is hidden on enlarging comes back on closing.
    for (QWidget *w : std::initializer_list<QWidget *>{Command1[IgnoreAll], Command1[ViewRVS], m_ui.departments, m_ui.header, m_ui.entryFrame,
                                                      Command1[Delete], Command1[Save], Command1[ViewPackages], m_ui.fraMessage})
        w->setVisible(!expand);
}

void frmCharge::cmdViewPackages_Click()
{
    const core::clsSettings &settings = core::session().SystemSettings;
    // Packages are open to anyone whose InOut is not "I", to everyone while the setting is off,
    // and otherwise to a patient with a tagged package. The lookup comes last, so it runs only
    // when the first two tests have not decided.
    const bool allowed = m_context.InOut != u"I" || !settings.DisablePackageIfNotTagged()
                         || core::HasPatientPackage(m_context.headerText("txtId").trimmed());
    if (!allowed)
        ui::showMessage(this,
                        QStringLiteral("Sorry, no package was tagged for this patient.") + QStringLiteral("\r\n\r\n")
                            + QStringLiteral("Please call the Admitting Department."),
                        Notification, ui::Icon::Information);
    else if (const auto &opener = packageListOpener())
        opener(*this);
    else
        core::showNotAvailable(this);
    // Reached after the refusal and the not-available message as well as after the package list,
    // so no cell is left in editing.
    m_ui.mshflexEntry->closeEditor();
}

void frmCharge::cmdClose_Click()
{
    if (ui::askYes(this, QStringLiteral("Are you sure to leave Post Charges?")))
        closeChargeScreen(*this);
}

void frmCharge::cmdDelete_Click()
{
    const int row = m_ui.mshflexEntry->Row();
    // Row 0 is no charge line, so with nothing below it selected there is nothing to delete.
    if (row < 1)
        return;
    // While the setting is on, a package line cannot be removed singly; Ignore All clears it
    // together with the rest.
    if (core::session().SystemSettings.NoPackageItemExclude() && m_entry->IsPackageLine(row)) {
        ui::showMessage(this,
                        QStringLiteral("Sorry, you are not allowed to exclude package items.") + QStringLiteral("\r\n\r\n")
                            + QStringLiteral("If you want to clear the grid, please use Ignore All button."),
                        Notification, ui::Icon::Information);
        return;
    }
    // Takes both texts because it handles the empty grid as well as the question before deleting.
    DeleteCurrentEntryLine(*this, *m_entry, QStringLiteral("Row cannot be deleted because there are no entries yet."),
                           QStringLiteral("Are you sure to delete the request?"));
}

// Has no package test, unlike the deletion of one line, because the package goes as a whole.
void frmCharge::cmdIgnoreAll_Click()
{
    if (ui::askYes(this, ClearEntriesQuestion))
        m_entry->InitEntryGrid();
}

void frmCharge::cmdCDF_Click()
{
    ui::attempt(this, [this] {
        // The viewer gets the numbers by name from m_context, so it shows the admission this
        // window was last opened for.
        core::screens().open(QStringLiteral("frmCdfViewing"), this,
                             {{QStringLiteral("IdNum"), m_context.IdNum}, {QStringLiteral("HospNum"), m_context.HospNum}});
    });
}

// Fills in the amount of complete lines that have none yet; a line whose amount is above 0 keeps
// it, so repeated calls do not reprice the grid. Index 0 adds a quarter on lines of section "P": 2
// at 100 give 200 + 50 = 250. Index 1, the one the completed-line signal passes, gives 200.
void frmCharge::optStat_Click(int index)
{
    controls::FlexGrid &grid = *m_ui.mshflexEntry;
    for (int row = 1; row < grid.Rows(); ++row) {
        if (!m_entry->IsLineComplete(row) || cellNumber(grid.TextMatrix(row, AmountColumn)) > 0)
            continue;
        const double q = cellNumber(grid.TextMatrix(row, QuantityColumn));
        const double p = cellNumber(grid.TextMatrix(row, UnitPriceColumn));
        const bool surcharge = index == 0 && grid.TextMatrix(row, ORSectionColumn).trimmed() == u"P";
        grid.setTextMatrix(row, AmountColumn, core::PlainNumber(surcharge ? q * p + p * q * 0.25 : q * p));
    }
}

} // namespace charges

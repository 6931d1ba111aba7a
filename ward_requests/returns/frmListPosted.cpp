/*
 * Shows what was posted to one admission, medicines or supplies depending on m_csrMode, with
 * totals, and prints from it. The first show runs Form_Load(), which lays out the grid and lets
 * find() load the patient, fill the list and add up the totals. After that the screen itself is
 * the state: txtFind holds the admission number, and the grid cells and labels are read back,
 * trimmed, by the print handlers. Clicking a returned row enables the reprint, which stages the
 * credit memo's lines through GetChargeRecords() before its report is opened. The patient and drug
 * objects are shared with other code, so they are loaded again before use.
 */
#include "frmListPosted.h"

#include "ErrorBox.h"
#include "Connection.h"
#include "FlexGrid.h"
#include "InventoryChecks.h"
#include "MessageBox.h"
#include "NumberReading.h"
#include "NumberText.h"
#include "ProcessState.h"
#include "ReportEngine.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "SharedComponents.h"
#include "returns_queries.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <stdexcept>

namespace ward_requests {

namespace {

// A pixel is 15 twips at 96 dots per inch, so 11250 twips become 750 pixels; the division drops
// any remainder.
constexpr int px(int twips)
{
    return twips / 15;
}

constexpr int ListTwips = 11250;
constexpr int ListColumns = 14;
constexpr int RefColumn = 1;
constexpr int KindColumn = 5;
constexpr int AmountColumn = 7;
// The last of the 14 columns has no width; its text is what eventFilter() shows as the tooltip.
constexpr int TipColumn = 13;

constexpr QStringView MoneyPattern = u"###,###,##0.00";

// Reads back amounts that may carry the grouping commas of MoneyPattern: "1,234.50" is read as
// 1234.5.
double amountOf(const QString &text)
{
    QString plain = text;
    plain.remove(u',');
    return db::number::leading(plain);
}

} // namespace

frmListPosted::frmListPosted(QWidget *parent) : QDialog(parent)
{
    // The order matters: the layout and the connections use the widgets that createControls()
    // makes.
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void frmListPosted::createControls()
{
    setObjectName(QStringLiteral("frmListPosted"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("List of Posted Medicines ( INPATIENT )"));

    const char *captions[] = {"Hospital No.", "Name", "Doctor", "Station", "Room No.", "Age", "Sex", "&Admission No."};
    // The index ties each caption to its field, and find() and cmdDrugProfile_Click() address the
    // fields by the same numbers, so a change of order here has to be made there too.
    for (int i = 0; i < int(lblPatInfo.size()); ++i) {
        Label1[i] = new QLabel(QString::fromLatin1(captions[i]), this);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        lblPatInfo[i] = new QLabel(this);
        lblPatInfo[i]->setObjectName(QStringLiteral("lblPatInfo_%1").arg(i));
        lblPatInfo[i]->setFrameShape(QFrame::Panel);
        lblPatInfo[i]->setFrameShadow(QFrame::Sunken);
        lblPatInfo[i]->setMinimumWidth(px(1500));
    }

    fraList = new QGroupBox(QStringLiteral("List of Posted Medicines"), this);
    fraList->setObjectName(QStringLiteral("fraList"));
    flexMSHList = new controls::FlexGrid(fraList);
    flexMSHList->setObjectName(QStringLiteral("flexMSHList"));
    flexMSHList->setFixedSize(px(ListTwips), px(4200));
    // Without mouse tracking Qt reports moves only while a button is held down, and the tooltips
    // of eventFilter() would not follow the pointer.
    flexMSHList->viewport()->setMouseTracking(true);
    flexMSHList->horizontalHeader()->setMouseTracking(true);
    // The admission number's caption carries the access key of the list below it.
    Label1[7]->setBuddy(flexMSHList);

    chkSenior = new QCheckBox(QStringLiteral("&Senior Citizen"), this);
    chkSenior->setObjectName(QStringLiteral("chkSenior"));
    const auto total = [this](const char *name) {
        auto *label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setMinimumWidth(px(1500));
        return label;
    };
    lblTotalPosted = total("lblTotalPosted");
    lblTotalReturn = total("lblTotalReturn");
    lblAdjusted = total("lblAdjusted");
    lblDiscount = total("lblDiscount");
    lblTotal = total("lblTotal");

    const auto button = [this](const char *name, const char *caption, const char *tip) {
        auto *b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(QString::fromLatin1(tip));
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
        // one of them.
        b->setAutoDefault(false);
        return b;
    };
    cmdPrint = button("cmdPrint", "&Reprint CM", "Print Charge Slip/Credit Memo");
    // Stays off until flexMSHList_Click() finds a returned row under the click.
    cmdPrint->setEnabled(false);
    cmdClose = button("cmdClose", "&Close", "Close this Window");
    cdmPrintPosted = button("cdmPrintPosted", "&Print List", "Print Posted Drugs");
    cmdDrugProfile = button("cmdDrugProfile", "Print &Drug Profile", "Print Posted Drugs");
    cmdFind = button("cmdFind", "", "");
    cmdFind->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // Even while hidden, this field matters: it keeps the admission number that find() loaded, and
    // the print handlers take it from here.
    txtFind = new QLineEdit(this);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    txtFind->setStyleSheet(QStringLiteral("background-color: palette(tooltip-base);"));
    // The list is filled only for the admission the opener hands over.
    for (QWidget *w : std::initializer_list<QWidget *>{txtFind, cmdFind, cdmPrintPosted, cmdDrugProfile}) {
        w->hide();
        w->setEnabled(false);
    }
}

void frmListPosted::buildLayout()
{
    auto *header = new QGridLayout;
    for (int i = 0; i < int(lblPatInfo.size()); ++i) {
        // Four rows to a block, each field taking a caption column and a value column: index 5
        // (Age) lands in row 1, columns 2 and 3.
        header->addWidget(Label1[i], i % 4, (i / 4) * 2);
        header->addWidget(lblPatInfo[i], i % 4, (i / 4) * 2 + 1);
    }
    auto *patient = new QGroupBox(QStringLiteral("Patient Information"), this);
    auto *patientLayout = new QVBoxLayout(patient);
    patientLayout->addLayout(header);
    auto *find = new QHBoxLayout;
    find->addWidget(txtFind);
    find->addWidget(cmdFind);
    patientLayout->addLayout(find);

    auto *list = new QVBoxLayout(fraList);
    list->addWidget(flexMSHList);

    auto *totals = new QGridLayout;
    const std::pair<const char *, QLabel *> rows[] = {{"Total Posted:", lblTotalPosted},
                                                      {"Total Returned:", lblTotalReturn},
                                                      {"Total Adjusted:", lblAdjusted},
                                                      {"Total Discount:", lblDiscount},
                                                      {"Total:", lblTotal}};
    int at = 0;
    for (const auto &[caption, label] : rows) {
        // Three totals to a row, two grid columns each: the fifth, at = 4, goes to row 1, columns
        // 2 and 3.
        totals->addWidget(new QLabel(QString::fromLatin1(caption), this), at / 3, (at % 3) * 2);
        totals->addWidget(label, at / 3, (at % 3) * 2 + 1);
        ++at;
    }

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chkSenior);
    buttons->addStretch();
    buttons->addWidget(cdmPrintPosted);
    buttons->addWidget(cmdDrugProfile);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdClose);

    auto *outer = new QVBoxLayout(this);
    outer->addWidget(patient);
    outer->addWidget(fraList);
    outer->addLayout(totals);
    outer->addLayout(buttons);
}

void frmListPosted::connectSignals()
{
    connect(flexMSHList, &QAbstractItemView::clicked, this, &frmListPosted::flexMSHList_Click);
    connect(flexMSHList, &controls::FlexGrid::enterCell, this, &frmListPosted::highlightCurrent);
    // Mouse moves reach the viewport and the header rather than the grid itself, while focus
    // events go to the grid, so all three are watched.
    flexMSHList->viewport()->installEventFilter(this);
    flexMSHList->horizontalHeader()->installEventFilter(this);
    flexMSHList->installEventFilter(this);
    connect(cmdPrint, &QPushButton::clicked, this, &frmListPosted::cmdPrint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmListPosted::cmdClose_Click);
    connect(cmdFind, &QPushButton::clicked, this, &frmListPosted::cmdFind_Click);
    connect(cdmPrintPosted, &QPushButton::clicked, this, &frmListPosted::cdmPrintPosted_Click);
    connect(cmdDrugProfile, &QPushButton::clicked, this, &frmListPosted::cmdDrugProfile_Click);
    // textChanged also fires when code sets the text, so find() has to switch the button off again
    // after it writes the number back.
    connect(txtFind, &QLineEdit::textChanged, this, [this] {
        if (!cmdFind->isEnabled())
            cmdFind->setEnabled(true);
    });
    // setText() does not emit textEdited, so this cannot call itself. It does move the cursor to
    // the end, hence the position saved before and restored after.
    connect(txtFind, &QLineEdit::textEdited, this, [this](const QString &text) {
        const int at = txtFind->cursorPosition();
        txtFind->setText(text.toUpper());
        txtFind->setCursorPosition(at);
    });
    connect(txtFind, &QLineEdit::returnPressed, this, &frmListPosted::cmdFind_Click);
}

void frmListPosted::loadLookups()
{
}

void frmListPosted::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Loading waits for the first show, so m_idNum and m_csrMode must be set before then. Showing
    // the dialog again keeps the list already loaded.
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
    }
}

void frmListPosted::Form_Load()
{
    layoutList();
    // Without an admission number the list stays at its empty layout.
    if (!m_idNum.isEmpty()) {
        txtFind->setText(m_idNum.trimmed());
        txtFind->setEnabled(false);
        find();
    }
    // Comes after find(), which enables the box when there are posted lines; once loaded, it only
    // displays the flag.
    chkSenior->setEnabled(false);
}

// Puts the grid back to its captions and one blank row. find() calls it before filling and again
// when the result is empty, so no lines of an earlier patient remain.
void frmListPosted::layoutList()
{
    flexMSHList->Clear();
    const QString caption = m_csrMode ? QStringLiteral("List of Posted Supplies") : QStringLiteral("List of Posted Medicines");
    setWindowTitle(caption);
    fraList->setTitle(caption);
    flexMSHList->setRows(2);
    flexMSHList->setFormatString(m_csrMode ? QStringLiteral("<Trans. Date |<Ref. # |<Issued by |<Supply Name |<Item Code "
                                                            "|<Transaction |<Quantity |<Encoder")
                                           : QStringLiteral("<Trans. Date |<Ref. # |<Issued by |<Drug Name |<Drug Code "
                                                            "|<Transaction |<Quantity |<Encoder"));
    flexMSHList->setCols(ListColumns);
    // The format string names only the first eight columns; the captions of the other six are
    // blanked.
    for (int col = 8; col < ListColumns; ++col)
        flexMSHList->setTextMatrix(0, col, QString());
    // minimumWidth() is the width fixed in createControls(). At 96 dots per inch, 750 pixels give
    // 11250 twips and a unit u of 1023, so columns 2 and 3 become 2969 wide. Together the columns
    // are wider than the grid, which therefore scrolls.
    const int twips = flexMSHList->minimumWidth() * 1440 / flexMSHList->logicalDpiX();
    const int u = int(std::nearbyint(twips / 11.0));
    flexMSHList->setColWidth(0, u);
    for (int col : {1, 5})
        flexMSHList->setColWidth(col, u + 100);
    for (int col : {2, 3, 9, 10})
        flexMSHList->setColWidth(col, 3 * u - 100);
    for (int col : {4, 6, 7, 8, 11})
        flexMSHList->setColWidth(col, u);
    // No width hides these two columns, but TextMatrix() still reads them.
    for (int col : {12, 13})
        flexMSHList->setColWidth(col, 0);
    flexMSHList->setColWidth(0, u + 200);
    // A result of more than 14 columns gives the fifteenth the room of three first columns.
    if (flexMSHList->Cols() > ListColumns)
        flexMSHList->setColWidth(ListColumns, 3 * flexMSHList->ColWidth(0));
    // Forgets the highlighted cell, so that highlightCurrent() does not repaint an old position in
    // the new content.
    m_highlightRow = m_highlightCol = -1;
}

void frmListPosted::cmdFind_Click()
{
    find();
}

// Loads the patient named in txtFind and then the posted lines. An empty field does nothing, and a
// number that is not found leaves the previous patient and list on screen.
void frmListPosted::find()
{
    if (txtFind->text().isEmpty())
        return;
    ui::attempt(this, [this] {
        components::SharedComponents &shared = core::sharedComponents();
        if (!shared.PatientRecord || !shared.DrugCatalog)
            throw std::runtime_error("The patient and drug components are not started.");
        components::Patient &patient = *shared.PatientRecord;
        if (!patient.LoadInfo(txtFind->text().trimmed())) {
            ui::showMessage(this, QStringLiteral("Patient number not found."), QStringLiteral("Notification"),
                            ui::Icon::Information);
            return;
        }
        txtFind->clear();
        for (QLabel *field : lblPatInfo)
            field->clear();
        layoutList();
        // Painting is held back while the grid is filled, and switched on again near the end.
        flexMSHList->setUpdatesEnabled(false);
        // Each value gets a leading space as a margin, which is why code reading these labels
        // trims them.
        const auto show = [this](int index, const QString &value) { lblPatInfo[index]->setText(u' ' + value); };
        show(0, patient.HospitalNumber());
        show(1, patient.PatientName());
        show(2, patient.Doctor());
        show(3, patient.StationID() + QStringLiteral(" - ") + patient.Station());
        show(4, patient.RoomNumber() + QStringLiteral(" - ") + patient.Room());
        show(5, patient.Age());
        show(6, patient.Sex().left(1));
        show(7, patient.AdmissionNumber());
        // The patient's own admission number replaces whatever was typed, and from here on it is
        // the key for the list and the prints.
        txtFind->setText(u' ' + patient.AdmissionNumber());
        if (cmdFind->isEnabled())
            cmdFind->setEnabled(false);
        components::clsDrugItem &drug = shared.DrugCatalog->Drug();
        const QString admission = txtFind->text().trimmed();
        db::ResultSet posted = m_csrMode ? drug.ListPostedCSR(admission, 2) : drug.ListPostedDrugs(admission, 2);
        if (posted.rowCount() == 0) {
            layoutList();
            chkSenior->setEnabled(false);
        } else {
            flexMSHList->fill(posted);
            chkSenior->setEnabled(true);
            // Has to follow fill(), since the totals are added up from the grid's cells and not
            // from the result set.
            computeTotals();
        }
        const std::optional<bool> senior = pharmaSeniorDiscounted(*core::session().connection, patient.AdmissionNumber().trimmed());
        // No value from the query shows as unchecked, the same as a plain no.
        chkSenior->setChecked(senior.value_or(false));
        flexMSHList->setUpdatesEnabled(true);
        // Model row 0 is the first line below the captions, which TextMatrix() counts as row 1.
        flexMSHList->setCurrentIndex(flexMSHList->model()->index(0, 0));
        // Focus goes to the list only when no admission was handed over.
        if (m_idNum.isEmpty() && flexMSHList->isEnabled())
            flexMSHList->setFocus();
        highlightCurrent();
    });
    // If the action above stopped between switching painting off and on, it is still off here, and
    // the grid would no longer redraw.
    if (!flexMSHList->updatesEnabled())
        flexMSHList->setUpdatesEnabled(true);
}

// Sorts each line's amount by its transaction kind, ignoring case. Anything other than issued or
// adjusted, a blank kind included, counts as returned. With 1,000.00 issued, 50.00 adjusted and
// 200.00 returned, the total is 750.00.
void frmListPosted::computeTotals()
{
    double posted = 0;
    double returned = 0;
    double adjusted = 0;
    for (int row = 1; row < flexMSHList->Rows(); ++row) {
        const QString kind = flexMSHList->TextMatrix(row, KindColumn).trimmed().toUpper();
        const double value = amountOf(flexMSHList->TextMatrix(row, AmountColumn));
        if (kind == u"ISSUED")
            posted += value;
        else if (kind == u"ADJUSTED")
            adjusted += value;
        else
            returned += value;
    }
    lblTotalPosted->setText(core::PatternNumber(posted, MoneyPattern));
    lblTotalReturn->setText(core::PatternNumber(returned, MoneyPattern));
    lblAdjusted->setText(core::PatternNumber(adjusted, MoneyPattern));
    lblTotal->setText(core::PatternNumber(posted - adjusted - returned, MoneyPattern));
}

void frmListPosted::highlightCurrent()
{
    const QPalette &colors = palette();
    // The remembered cell gets its normal colours back only if it still lies inside the grid,
    // which may have shrunk since. The starting value of -1 and the caption row are passed over.
    if (m_highlightRow >= 1 && m_highlightRow < flexMSHList->Rows() && m_highlightCol < flexMSHList->Cols()) {
        flexMSHList->setCellBackColor(m_highlightRow, m_highlightCol, colors.color(QPalette::Window));
        flexMSHList->setCellForeColor(m_highlightRow, m_highlightCol, colors.color(QPalette::WindowText));
    }
    m_highlightRow = flexMSHList->Row();
    m_highlightCol = flexMSHList->Col();
    flexMSHList->setCellBackColor(m_highlightRow, m_highlightCol, colors.color(QPalette::ToolTipBase));
    flexMSHList->setCellForeColor(m_highlightRow, m_highlightCol, colors.color(QPalette::WindowText));
}

bool frmListPosted::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        // The cast is valid because the event type has just been checked.
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        QString tip;
        if (watched == flexMSHList->horizontalHeader())
            tip = flexMSHList->TextMatrix(0, TipColumn);
        else if (watched == flexMSHList->viewport())
            tip = flexMSHList->TextMatrix(flexMSHList->rowAt(at.y()) + 1, TipColumn);
        if (watched == flexMSHList->horizontalHeader() || watched == flexMSHList->viewport()) {
            flexMSHList->setToolTip(tip);
            flexMSHList->horizontalHeader()->setToolTip(tip);
        }
    }
    if (watched == flexMSHList && event->type() == QEvent::FocusIn)
        highlightCurrent();
    // The event is passed on, so the grid still handles its own mouse and focus events.
    return QDialog::eventFilter(watched, event);
}

void frmListPosted::flexMSHList_Click()
{
    cmdPrint->setEnabled(flexMSHList->TextMatrix(flexMSHList->Row(), KindColumn).trimmed() == u"Returned");
}

void frmListPosted::cmdPrint_Click()
{
    // Off while the slip is being prepared, so a second click cannot start another one.
    cmdPrint->setEnabled(false);
    const int row = flexMSHList->Row();
    // Checked again because the arrow keys can move to another row after the click that enabled
    // the button.
    if (flexMSHList->TextMatrix(row, KindColumn).trimmed() == u"Returned")
        ui::attempt(this, [&] {
            GetChargeRecords(txtFind->text().trimmed(), flexMSHList->TextMatrix(row, RefColumn).trimmed(), 1);
        });
    cmdPrint->setEnabled(true);
}

// Stages the lines of a credit memo again for the current user and opens the slip. Mode 1 prints
// the credit memo with its remarks; any other mode prints the adjustment slip. A reference without
// lines ends here with nothing staged or printed.
void frmListPosted::GetChargeRecords(const QString &idNum, const QString &referenceNumber, int mode)
{
    core::Session &s = core::session();
    db::Connection &c = *s.connection;
    const QString admission = idNum.trimmed();
    const QString reference = referenceNumber.trimmed();
    const QString remarks = creditMemoRemarks(c, reference);
    db::ResultSet lines = c.call(QStringLiteral("INVENTORY..Pharma_GetCMPrint"), {admission, reference});
    if (!lines.next())
        return;
    // Dispenser and encoder appear once on the slip, so the first line's values stand for the
    // whole memo.
    const QString dispenser = lines.text(QStringLiteral("DispenserName"));
    const QString encoder = lines.text(QStringLiteral("Encoder"));
    components::SharedComponents &shared = core::sharedComponents();
    if (!shared.DrugCatalog || !shared.PatientRecord)
        throw std::runtime_error("The drug and patient components are not started.");
    components::clsDrugItem &drug = shared.DrugCatalog->Drug();
    const QString user = s.CurrentUser.EmployeeCode;
    QList<core::CreditMemoLine> staged;
    // next() has already moved to the first line, so the body runs before the next advance; a
    // plain while loop would lose that line.
    do {
        const QString item = lines.text(QStringLiteral("ItemID"));
        QString description;
        // The lookup uses "21" for supplies and "20" for medicines, the same pair that
        // stockCardReturn() writes as the location of a return.
        if (drug.SearchDrug(item, m_csrMode ? QStringLiteral("21") : QStringLiteral("20"))) {
            // With a generic name G, description 500 mg and drug name D this gives "G 500 mg (D)";
            // without a generic name, "D 500 mg".
            description = drug.GenericName.trimmed().isEmpty()
                              ? drug.DrugName.trimmed() + u' ' + drug.Description.trimmed()
                              : drug.GenericName.trimmed() + u' ' + drug.Description.trimmed() + QStringLiteral(" (")
                                    + drug.DrugName.trimmed() + u')';
            if (drug.Classification.ClassificationCode.trimmed() == u"I")
                description += QStringLiteral(" (") + drug.Classification.Classification + u')';
        } else {
            // An item since taken off the catalogue keeps its line under its code.
            description = item.trimmed();
        }
        // The quantity loses its sign, so -3 is staged as 3, while the amount is kept as read.
        staged.append({description, std::abs(lines.number(QStringLiteral("Quantity"))), lines.number(QStringLiteral("Amount")),
                       lines.text(QStringLiteral("RefNum")), 0});
    } while (lines.next());
    // Staged before the report is opened, under the same user, admission and reference that are
    // passed to it below.
    core::RewriteCreditMemo(user, admission, reference, staged);

    components::Patient &patient = *shared.PatientRecord;
    // The shared patient object may hold someone else by now, so it is loaded again. If the
    // admission is not found no slip opens, although the lines are already staged.
    if (!patient.LoadInfo(admission))
        return;
    // The report takes its values by position. These ten serve both slips, and the credit memo's
    // remarks follow as the eleventh, so a new value must not be put in between.
    QVariantList values{patient.PatientName().trimmed(), patient.AdmissionNumber().trimmed(), patient.RoomNumber().trimmed(),
                        patient.HospitalNumber().trimmed(), dispenser.trimmed(), encoder.trimmed(), user.trimmed(), reference,
                        s.HospitalInfo.Company, s.HospitalInfo.Address1};
    if (mode == 1) {
        values.append(remarks);
        reports::LoadReport(QStringLiteral("\\Reports\\CMSlip.rpt"), values);
    } else {
        reports::LoadReport(QStringLiteral("\\AdjustSlip_2.rpt"), values);
    }
    reports::ShowReport(reports::GroupTree::Hidden,
                        mode == 1 ? QStringLiteral("Reprint Credit Memo Slip") : QStringLiteral("Reprint Adjustment Slip"),
                        reports::Output::MedicationSheet);
}

void frmListPosted::cdmPrintPosted_Click()
{
    ui::attempt(this, [this] {
        const core::Session &s = core::session();
        // The totals are taken from the labels and turned back into numbers, so "1,250.00" goes to
        // the report as 1250 and the print agrees with the screen.
        reports::LoadReport(QStringLiteral("\\Reports\\PostedByIndividual.rpt"),
                            {txtFind->text().trimmed(), amountOf(lblTotalPosted->text()), amountOf(lblTotalReturn->text()),
                             amountOf(lblDiscount->text()), amountOf(lblAdjusted->text()), s.HospitalInfo.Company,
                             s.HospitalInfo.Address1});
        reports::ShowReport(reports::GroupTree::Hidden, QStringLiteral("List of Posted Medicines"),
                            reports::Output::MedicationSheet);
    });
}

void frmListPosted::cmdDrugProfile_Click()
{
    ui::attempt(this, [this] {
        const QString admission = txtFind->text().trimmed();
        reports::LoadReport(QStringLiteral("\\Reports\\DrugProfile.rpt"),
                            {admission, lblPatInfo[1]->text().trimmed(), lblPatInfo[2]->text().trimmed(), admission,
                             lblPatInfo[4]->text().trimmed(), lblPatInfo[0]->text().trimmed(),
                             lblPatInfo[3]->text().trimmed()});
        reports::ShowReport(reports::GroupTree::Hidden, QStringLiteral("Drug Profile"), reports::Output::MedicationSheet);
    });
}

void frmListPosted::cmdClose_Click()
{
    // Calls done() directly, because reject() is overridden to come here and calling it would
    // never end.
    done(QDialog::Rejected);
}

// Escape and the window's close button arrive through reject(), so they leave by the same way as
// the Close button.
void frmListPosted::reject()
{
    cmdClose_Click();
}

} // namespace ward_requests

/*
 * Runs the discharge-order screen: it builds the controls, opens the admission's saved notice or a
 * new order, and passes save, send and revoke to m_actions. The constructor makes and connects the
 * parts, and the first show runs Form_Load, which reads the records and then shows, hides or locks
 * parts by settings and user. m_loading keeps the date handlers quiet while code fills the fields.
 * The enabled state of Command1[1], the Send button, doubles as the sign that the order may still
 * be edited, and the remarks, the checklist and the grids consult it.
 */
#include "frmHBPSCaseRate.h"

#include "AdmissionRecord.h"
#include "BillingCheckList.h"
#include "CaseRateLookups.h"
#include "CaseRateOrderActions.h"
#include "FinalDiagnosisGrid.h"
#include "ProfessionalFeeGrids.h"
#include "ClientCodes.h"
#include "Connection.h"
#include "DischargeNotice.h"
#include "FlexGrid.h"
#include "KeyFilter.h"
#include "OrderFields.h"
#include "MessageBox.h"
#include "ReportEngine.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "StationLog.h"
#include "TransactionUserValidation.h"
#include "modGlobals.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimeEdit>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace case_rate {

namespace {

const QString Notification = QStringLiteral("Notification");
const QColor RequiredCaption(Qt::red);
const QColor LightGrey(0xE0, 0xE0, 0xE0);

QLabel *label(QWidget *parent, const QString &name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

QGroupBox *frame(QWidget *parent, const char *name, const QString &title)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

controls::FlexGrid *grid(QWidget *parent, const char *name)
{
    auto *g = new controls::FlexGrid(parent);
    g->setObjectName(QLatin1String(name));
    return g;
}

// The box starts hidden and buildLayout puts it in no layout, so it takes no room in its frame.
QLineEdit *entryBox(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->hide();
    return e;
}

// A group box draws its title in the WindowText colour. The palette is copied, changed and set
// again, so the box's other colours stay as they were.
void setCaptionColour(QGroupBox *box, const QColor &colour)
{
    QPalette p = box->palette();
    p.setColor(QPalette::WindowText, colour);
    box->setPalette(p);
}

void setBackground(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, colour);
    w->setPalette(p);
}

// The three checklist pictures, in the order of the image list: empty box, green check, red cross.
enum class Mark { Unchecked, Checked, Crossed };

// The size matches the icon size of the checklist. The legend uses these pictures too, so its
// marks look the same as those in the rows.
QPixmap markPicture(Mark mark)
{
    QPixmap picture(20, 18);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(3, 2, 13, 13);
    if (mark == Mark::Checked) {
        p.setPen(QPen(QColor(0, 150, 0), 2.5));
        p.drawPolyline(QPolygonF{QPointF(5.5, 8.5), QPointF(8.5, 12), QPointF(15, 4)});
    } else if (mark == Mark::Crossed) {
        p.setPen(QPen(QColor(210, 0, 0), 2.5));
        p.drawLine(QPointF(6, 5), QPointF(13, 12));
        p.drawLine(QPointF(13, 5), QPointF(6, 12));
    }
    return picture;
}

// "0" gives the empty box and "1" the red cross, which the legend calls Pending. Anything else,
// empty text included, gives the green check.
Mark markOf(const QString &status)
{
    if (status == u"0")
        return Mark::Unchecked;
    return status == u"1" ? Mark::Crossed : Mark::Checked;
}

// The divisions by this are whole-number ones and drop the remainder: a width of 3400 gives 226
// pixels.
constexpr int Twips = 15; // twips per pixel at the workstation's 96 dots per inch

} // namespace

// The order matters: the layout and the connections use the controls, and m_actions is handed the
// form once these are in place. The admission's records wait for Form_Load at the first show.
frmHBPSCaseRate::frmHBPSCaseRate(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHBPSCaseRate"));
    setWindowTitle(QStringLiteral("Discharge Order"));
    setModal(true);
    createControls();
    buildLayout();
    connectSignals();
    m_actions = std::make_unique<CaseRateOrderActions>(*this);
}

// The filter sits on the application object. It is taken off before the form's members are
// destroyed, so no key press can reach eventFilter while the form is half gone.
frmHBPSCaseRate::~frmHBPSCaseRate()
{
    qApp->removeEventFilter(this);
}

// The starting states are set before connectSignals runs, so they set off none of the form's
// handlers. The frames that depend on settings start hidden and are shown later by
// applyModuleSwitches or Form_Load.
void frmHBPSCaseRate::createControls()
{
    fraOldDiagnosis = frame(this, "fraOldDiagnosis", QStringLiteral("Final Diagnosis"));
    txtMedDiagnosis = discharge::orderTextBox(fraOldDiagnosis, "txtMedDiagnosis");
    fraOldPF = frame(this, "fraOldPF", QStringLiteral("Professional Fees"));
    lblMed = label(fraOldPF, QStringLiteral("lblMed"), QStringLiteral("Doctor's Name") + QString(35, u' ') + QStringLiteral("Amount"));
    txtMedicalFees = discharge::orderTextBox(fraOldPF, "txtMedicalFees");

    fraDcrInfo = frame(this, "fraDcrInfo", QStringLiteral("Discharge Information"));
    dtpOrder = discharge::orderPicker<QDateEdit>(fraDcrInfo, "dtpOrder", QStringLiteral("MM/dd/yyyy"));
    dtpOrderTime = discharge::orderPicker<QTimeEdit>(fraDcrInfo, "dtpOrderTime", QStringLiteral("hh:mm:ss AP"));
    lblAuto = label(fraDcrInfo, QStringLiteral("lblAuto"), QStringLiteral(" Auto (Server Time)"));
    lblAuto->hide();
    dtpBill = discharge::orderPicker<QDateEdit>(fraDcrInfo, "dtpBill", QStringLiteral("MM/dd/yyyy"));

    fraRemarks = frame(this, "fraRemarks", QStringLiteral("Remarks"));
    txtRemarks = discharge::orderTextBox(fraRemarks, "txtRemarks");

    fraCheckList = frame(this, "fraCheckList", QStringLiteral("Billing Checklist"));
    mshFlexCheckList = new QTableWidget(fraCheckList);
    mshFlexCheckList->setObjectName(QStringLiteral("mshFlexCheckList"));
    mshFlexCheckList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mshFlexCheckList->setSelectionBehavior(QAbstractItemView::SelectRows);
    mshFlexCheckList->setSelectionMode(QAbstractItemView::SingleSelection);
    mshFlexCheckList->verticalHeader()->hide();
    mshFlexCheckList->setIconSize(QSize(20, 18));
    // The two visible columns take (300 + 3400) / 15 = 246 pixels, and 24 more are added to spare,
    // 270 in all.
    mshFlexCheckList->setMinimumWidth((300 + 3400) / Twips + 24);
    const QStringList messages{QStringLiteral("Guideline: Click on the item to Select/Unselect"), QStringLiteral("Checked/Done"),
                               QStringLiteral("Pending"), QStringLiteral("LEGEND:")};
    for (int i = 0; i < 4; ++i)
        lblMessage[i] = label(fraCheckList, QStringLiteral("lblMessage_%1").arg(i), messages[i]);
    lblMessage[0]->setWordWrap(true);
    // Picture 0, the check, belongs to lblMessage[1], and picture 1, the cross, to lblMessage[2];
    // buildLayout sets them side by side in that pairing.
    for (int i = 0; i < 2; ++i) {
        imgLegend[i] = label(fraCheckList, QStringLiteral("imgLegend_%1").arg(i), {});
        imgLegend[i]->setPixmap(markPicture(i == 0 ? Mark::Checked : Mark::Crossed));
    }

    fraOperationZOVA = frame(this, "fraOperationZOVA", {});
    lblWOperation = label(fraOperationZOVA, QStringLiteral("lblWOperation"), QStringLiteral("With Operation?"));
    const QStringList withOperation{QStringLiteral("Yes"), QStringLiteral("No")};
    for (int i = 0; i < 2; ++i) {
        optWithOperation[i] = new QRadioButton(withOperation[i], fraOperationZOVA);
        optWithOperation[i]->setObjectName(QStringLiteral("optWithOperation_%1").arg(i));
    }
    // "No" is the starting choice, and the operation text is greyed and disabled below to agree
    // with it.
    optWithOperation[1]->setChecked(true);
    chkNoOperation = new QCheckBox(QStringLiteral("NONE"), fraOperationZOVA);
    chkNoOperation->setObjectName(QStringLiteral("chkNoOperation"));
    chkNoOperation->hide();
    txtOperation = discharge::orderTextBox(fraOperationZOVA, "txtOperation");
    setBackground(txtOperation, LightGrey);
    txtOperation->setEnabled(false);
    dtpOperation = discharge::orderPicker<QDateEdit>(fraOperationZOVA, "dtpOperation", QStringLiteral("MM/dd/yyyy"));
    dtpOperTime = discharge::orderPicker<QTimeEdit>(fraOperationZOVA, "dtpOperTime", QStringLiteral("hh:mm:ss AP"));
    fraOperationZOVA->hide();
    for (QDateEdit *d : {dtpOrder, dtpBill, dtpOperation})
        d->setCalendarPopup(true);

    fraICDDiagnosis = frame(this, "fraICDDiagnosis", QStringLiteral("Final Diagnosis (ICD)"));
    mshflxICD = grid(fraICDDiagnosis, "mshflxICD");
    // Nine data rows show beside their search buttons.
    mshflxICD->verticalHeader()->setDefaultSectionSize(19);
    // Nine rows of 19 pixels make 171. The header, the frame and the horizontal scroll bar are
    // added so that the scroll bar does not cover the ninth row when it appears.
    mshflxICD->setMinimumHeight(mshflxICD->horizontalHeader()->sizeHint().height() + 9 * 19 + 2 * mshflxICD->frameWidth()
                                + mshflxICD->horizontalScrollBar()->sizeHint().height());
    // The first of the search buttons beside the grid's rows; the grid makes the others from it.
    cmdICDSearch = new QPushButton(QStringLiteral("..."), fraICDDiagnosis);
    cmdICDSearch->setObjectName(QStringLiteral("cmdICDSearch_0"));
    cmdICDSearch->setToolTip(QStringLiteral("Search ICD-10"));
    // Buttons in a dialog are auto-default unless told otherwise, and Enter in an entry field
    // could then press one. The form's other buttons are set the same way.
    cmdICDSearch->setAutoDefault(false);
    cmdICDSearch->setFixedWidth(22);
    cmdICDSearch->hide();
    const QStringList legend{QStringLiteral("LEGEND:"), QStringLiteral("           PHIC First Case Rate"),
                             QStringLiteral("           PHIC Second Case Rate")};
    for (int i = 0; i < 3; ++i)
        lblLegend[i] = label(fraICDDiagnosis, QStringLiteral("lblLegend_%1").arg(i), legend[i]);
    shpLegend = new QFrame(fraICDDiagnosis);
    shpLegend->setObjectName(QStringLiteral("shpLegend"));
    shpLegend->setFrameShape(QFrame::Box);
    lblNote = label(fraICDDiagnosis, QStringLiteral("lblNote"),
                    QStringLiteral("NOTE: Right-click on diagnosis to tag as PHIC First Case Rate or Second Case Rate."));
    // The legend shows the tags' colours.
    for (int i : {1, 2}) {
        QPalette p = lblLegend[i]->palette();
        p.setColor(QPalette::Window, i == 1 ? QColor(192, 255, 192) : QColor(192, 255, 255));
        lblLegend[i]->setPalette(p);
        // A label does not paint its Window colour by itself; without this the tag colours set
        // above would not be seen.
        lblLegend[i]->setAutoFillBackground(true);
    }
    Label12[0] = label(fraICDDiagnosis, QStringLiteral("Label12_0"), QStringLiteral("Total Hospital Fee      :"));
    Label12[1] = label(fraICDDiagnosis, QStringLiteral("Label12_1"), QStringLiteral("Total Professional Fee :"));
    lblHF = label(fraICDDiagnosis, QStringLiteral("lblHF"), {});
    lblPF = label(fraICDDiagnosis, QStringLiteral("lblPF"), {});
    lblTotalPHICLegend = label(fraICDDiagnosis, QStringLiteral("lblTotalPHICLegend"), QStringLiteral("Total PhilHealth Benefit"));
    cmdCommon = new QPushButton(QStringLiteral("Common ICD10"), fraICDDiagnosis);
    cmdCommon->setObjectName(QStringLiteral("cmdCommon"));
    cmdCommon->setAutoDefault(false);
    cmdCommon->hide();
    fraICDDiagnosis->hide();

    fraGridPF = frame(this, "fraGridPF", QStringLiteral("Professional Fees"));
    lblCase1 = label(fraGridPF, QStringLiteral("lblCase1"), QStringLiteral("Case Rate 1 Doctor:"));
    flxCaseRate1Dr = grid(fraGridPF, "flxCaseRate1Dr");
    txtCase1Dr = flxCaseRate1Dr->editor();
    txtCase1Dr->setObjectName(QStringLiteral("txtCase1Dr"));
    lblcase2 = label(fraGridPF, QStringLiteral("lblcase2"), QStringLiteral("Case Rate 2 Doctor:"));
    flxCaseRate2Dr = grid(fraGridPF, "flxCaseRate2Dr");
    txtCase2Dr = flxCaseRate2Dr->editor();
    txtCase2Dr->setObjectName(QStringLiteral("txtCase2Dr"));
    Label13 = label(fraGridPF, QStringLiteral("Label13_0"), QStringLiteral("Other Doctors:"));
    mshflxPF = grid(fraGridPF, "mshflxPF");
    txtEntry = mshflxPF->editor();
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    // The role labels stay empty and hidden unless Form_Load has them filled through
    // LoadDoctorRoles.
    for (int i = 0; i < int(lblRoles.size()); ++i) {
        lblRoles[i] = label(fraGridPF, QStringLiteral("lblRoles_%1").arg(i), {});
        lblRoles[i]->hide();
    }
    Label5 = label(fraGridPF, QStringLiteral("Label5"), QStringLiteral("All amounts must be VAT-inclusive."));
    cmdResetDoctors = new QPushButton(QStringLiteral("Reset"), fraGridPF);
    cmdResetDoctors->setObjectName(QStringLiteral("cmdResetDoctors"));
    cmdResetDoctors->setAutoDefault(false);
    fraGridPF->hide();

    fraNewOR = frame(this, "fraNewOR", QStringLiteral("Operation Information"));
    flxRVS = grid(fraNewOR, "flxRVS");
    txtOREntry = entryBox(fraNewOR, "txtOREntry");
    fraNewOR->hide();

    const QStringList captions{QStringLiteral("&Save"), QStringLiteral("Send Final Discharge Order to Billing"), QStringLiteral("Close")};
    // The index is the button's meaning throughout the form: 0 saves, 1 sends and 2 closes.
    // Command1_Click, setButtons and the editing checks all go by it.
    for (int i = 0; i < 3; ++i) {
        Command1[i] = new QPushButton(captions[i], this);
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        Command1[i]->setAutoDefault(false);
    }
    Command1[0]->hide();
    cmdRevoke = new QPushButton(QStringLiteral("Revoke Discharge Order"), this);
    cmdRevoke->setObjectName(QStringLiteral("cmdRevoke"));
    cmdRevoke->setAutoDefault(false);
    // Revoke stays disabled until setButtons meets a notice with status "F".
    cmdRevoke->setEnabled(false);

    lblServerDateTime = label(this, QStringLiteral("lblServerDateTime"), {});
    // The clock timer gets just its interval here; showEvent starts it. Timer1 gets its interval
    // when Form_Load starts it after a successful read.
    tmrServerDateTime = new QTimer(this);
    tmrServerDateTime->setObjectName(QStringLiteral("tmrServerDateTime"));
    tmrServerDateTime->setInterval(1000);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
}

void frmHBPSCaseRate::buildLayout()
{
    auto *diagnosis = new QVBoxLayout(fraOldDiagnosis);
    diagnosis->addWidget(txtMedDiagnosis);
    auto *fees = new QVBoxLayout(fraOldPF);
    fees->addWidget(lblMed);
    fees->addWidget(txtMedicalFees);

    auto *info = new QGridLayout(fraDcrInfo);
    info->addWidget(new QLabel(QStringLiteral("Date Ordered"), fraDcrInfo), 0, 0);
    info->addWidget(dtpOrder, 0, 1);
    info->addWidget(new QLabel(QStringLiteral("Time Ordered"), fraDcrInfo), 1, 0);
    info->addWidget(dtpOrderTime, 1, 1);
    // The label shares the cell of the time picker. Form_Load shows the picker for a saved notice
    // and the label for a new order.
    info->addWidget(lblAuto, 1, 1);
    info->addWidget(new QLabel(QStringLiteral("Bill Up To"), fraDcrInfo), 2, 0);
    info->addWidget(dtpBill, 2, 1);
    info->setColumnStretch(2, 1);

    auto *remarks = new QVBoxLayout(fraRemarks);
    remarks->addWidget(txtRemarks);

    auto *checks = new QGridLayout(fraCheckList);
    checks->addWidget(lblMessage[0], 0, 0, 1, 4);
    checks->addWidget(mshFlexCheckList, 1, 0, 1, 4);
    checks->addWidget(lblMessage[3], 2, 0);
    checks->addWidget(imgLegend[0], 2, 1);
    checks->addWidget(lblMessage[1], 2, 2);
    checks->addWidget(imgLegend[1], 3, 1);
    checks->addWidget(lblMessage[2], 3, 2);
    checks->setColumnStretch(3, 1);

    auto *operation = new QGridLayout(fraOperationZOVA);
    operation->addWidget(lblWOperation, 0, 0);
    operation->addWidget(optWithOperation[0], 0, 1);
    operation->addWidget(optWithOperation[1], 0, 2);
    operation->addWidget(chkNoOperation, 0, 3);
    operation->addWidget(new QLabel(QStringLiteral("Operation Procedure "), fraOperationZOVA), 1, 0);
    operation->addWidget(txtOperation, 1, 1, 1, 3);
    operation->addWidget(new QLabel(QStringLiteral("Operation Date"), fraOperationZOVA), 2, 0);
    operation->addWidget(dtpOperation, 2, 1);
    operation->addWidget(new QLabel(QStringLiteral("Operation Time"), fraOperationZOVA), 2, 2);
    operation->addWidget(dtpOperTime, 2, 3);

    auto *icd = new QGridLayout(fraICDDiagnosis);
    // The search buttons stand in the margin at the grid's left, beside the rows they serve.
    auto *margin = new QWidget(fraICDDiagnosis);
    // The 24 pixels hold a search button of 22 and the gap of 1 that applyModuleSwitches leaves
    // between it and the grid.
    margin->setFixedWidth(24);
    auto *gridRow = new QHBoxLayout;
    gridRow->setSpacing(0);
    gridRow->addWidget(margin);
    gridRow->addWidget(mshflxICD, 1);
    icd->addLayout(gridRow, 0, 0, 1, 4);
    icd->addWidget(lblLegend[0], 1, 0);
    icd->addWidget(shpLegend, 2, 0);
    icd->addWidget(lblLegend[1], 2, 0);
    icd->addWidget(lblLegend[2], 3, 0);
    icd->addWidget(lblNote, 4, 0, 1, 4);
    icd->addWidget(Label12[0], 1, 2);
    icd->addWidget(lblHF, 1, 3);
    icd->addWidget(Label12[1], 2, 2);
    icd->addWidget(lblPF, 2, 3);
    icd->addWidget(lblTotalPHICLegend, 3, 2, 1, 2);
    icd->addWidget(cmdCommon, 5, 0);

    auto *pf = new QVBoxLayout(fraGridPF);
    for (QWidget *w : std::initializer_list<QWidget *>{lblCase1, flxCaseRate1Dr, lblcase2, flxCaseRate2Dr, Label13, mshflxPF})
        pf->addWidget(w);
    auto *roles = new QHBoxLayout;
    for (QLabel *l : lblRoles)
        roles->addWidget(l);
    roles->addStretch(1);
    pf->addLayout(roles);
    pf->addWidget(Label5);
    pf->addWidget(cmdResetDoctors, 0, Qt::AlignRight);

    auto *rvs = new QVBoxLayout(fraNewOR);
    rvs->addWidget(flxRVS);

    QStatusBar *statusBar = discharge::orderStatusBar(this, StatusBar1);

    // The checklist at the left edge, the order's dates and remarks beside it, the diagnosis and fees
    // at the right; hiding the checklist lets the middle column take its place.
    auto *middle = new QVBoxLayout;
    middle->addWidget(fraDcrInfo);
    middle->addWidget(fraOperationZOVA);
    middle->addWidget(fraRemarks, 1);
    auto *right = new QVBoxLayout;
    // The old text frames and the grid frames stand in one column. applyModuleSwitches hides the
    // old frame when it shows the matching grid, and a hidden frame takes no room. The diagnosis
    // grid gets twice the stretch of the others.
    for (QGroupBox *box : {fraOldDiagnosis, fraICDDiagnosis, fraOldPF, fraGridPF, fraNewOR})
        right->addWidget(box, box == fraICDDiagnosis ? 2 : 1);
    auto *body = new QHBoxLayout;
    body->addWidget(fraCheckList);
    body->addLayout(middle, 1);
    body->addLayout(right, 2);

    auto *top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(lblServerDateTime);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *b : {Command1[0], cmdRevoke, Command1[1], Command1[2]})
        buttons->addWidget(b);
    // With the fee grids the body is taller than a 768-line screen: it scrolls, and the buttons and the
    // status bar stay in view below it.
    auto *bodyPage = new QWidget(this);
    bodyPage->setObjectName(QStringLiteral("bodyPage"));
    // Setting the layout makes the frames, created as children of the form, children of bodyPage,
    // so they scroll with it while the buttons stay outside.
    bodyPage->setLayout(body);
    auto *scrBody = new QScrollArea(this);
    scrBody->setObjectName(QStringLiteral("scrBody"));
    scrBody->setWidgetResizable(true);
    scrBody->setWidget(bodyPage);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(scrBody, 1);
    layout->addLayout(buttons);
    layout->addWidget(statusBar);
    resize(1180, 690);
}

void frmHBPSCaseRate::connectSignals()
{
    for (int i = 0; i < 2; ++i)
        connect(optWithOperation[i], &QRadioButton::clicked, this, [this, i] { optWithOperation_Click(i); });
    for (int i = 0; i < 3; ++i)
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    connect(cmdRevoke, &QPushButton::clicked, this, &frmHBPSCaseRate::cmdRevoke_Click);
    connect(cmdCommon, &QPushButton::clicked, this, &frmHBPSCaseRate::cmdCommon_Click);
    // The fee grids get functions and not values, so each call sees the present state of Send and
    // the latest case-rate amounts instead of those at construction.
    m_fees = new ProfessionalFeeGrids({this, [this] { return Command1[1]->isEnabled(); }, [this] { return m_firstCaseRatePF; },
                                       [this] { return m_secondCaseRatePF; }},
                                      *mshflxPF, *flxCaseRate1Dr, *flxCaseRate2Dr);
    FinalDiagnosisGrid::Screen diagnosis;
    diagnosis.form = this;
    diagnosis.sendEnabled = [this] { return Command1[1]->isEnabled(); };
    diagnosis.idNum = [this] { return m_idNum; };
    diagnosis.lblCase1 = lblCase1;
    diagnosis.lblHF = lblHF;
    diagnosis.lblPF = lblPF;
    diagnosis.flxCaseRate1Dr = flxCaseRate1Dr;
    diagnosis.flxCaseRate2Dr = flxCaseRate2Dr;
    diagnosis.flxRVS = flxRVS;
    diagnosis.txtOREntry = txtOREntry;
    // This links the two helpers: the diagnosis grid reports the professional fees of both case
    // rates here, and the fee grids read them back through the functions given to m_fees above.
    diagnosis.setFloors = [this](qint32 first, qint32 second) {
        m_firstCaseRatePF = first;
        m_secondCaseRatePF = second;
    };
    // Lets the diagnosis grid close whichever fee box is open without knowing the fee grids'
    // helper.
    diagnosis.hideFeeEntries = [this] {
        for (controls::FlexGrid *g : {mshflxPF, flxCaseRate1Dr, flxCaseRate2Dr})
            g->closeEditor();
    };
    m_diagnoses = new FinalDiagnosisGrid(diagnosis, *mshflxICD, *cmdICDSearch);
    connect(cmdResetDoctors, &QPushButton::clicked, this, [this] { m_fees->Reset(); });
    connect(tmrServerDateTime, &QTimer::timeout, this, &frmHBPSCaseRate::tmrServerDateTime_Timer);
    connect(Timer1, &QTimer::timeout, this, &frmHBPSCaseRate::Timer1_Timer);
    // The column is ignored, so a click anywhere in a row counts as a click on its item.
    connect(mshFlexCheckList, &QTableWidget::cellClicked, this, [this](int row, int) { mshFlexCheckList_Click(row); });
    // The limits are set again after each change and when editing ends, but not while code fills
    // the fields. Setting a limit can move the date and bring the handler back once more; that
    // pass sets the same limits again and changes nothing, so it ends there.
    for (QDateEdit *d : {dtpOrder, dtpBill, dtpOperation}) {
        auto bound = [this, d] {
            if (!m_loading)
                guarded([&] { setDateBounds(d); });
        };
        connect(d, &QDateEdit::dateChanged, this, bound);
        connect(d, &QDateEdit::editingFinished, this, bound);
    }
    // Installed on the application, the filter sees key presses before the control that has the
    // focus, which lets the form drop characters and take F2 itself.
    qApp->installEventFilter(this);
}

// Runs the action through ui::attempt and gives false when it failed. A failure also stops the
// server clock, so a broken connection is not tried again each second. showEvent starts that timer
// just once, so after a failure the displayed time stands still.
template<class Action>
bool frmHBPSCaseRate::guarded(Action &&action)
{
    if (ui::attempt(this, std::forward<Action>(action)))
        return true;
    tmrServerDateTime->stop();
    return false;
}

void frmHBPSCaseRate::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The order is loaded at the first show only. A later show after a hide must not run Form_Load
    // again, as that would overwrite what has been typed.
    if (m_shown)
        return;
    m_shown = true;
    // The clock starts before the loading, so that a failure inside Form_Load can stop it for
    // good; started afterwards, it would run on in spite of the failure.
    tmrServerDateTime->start();
    Form_Load();
}

void frmHBPSCaseRate::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // Brings the clock up to date when the user returns to the window. Passing false spares a
    // server read if the last one is less than a second old, and a clock stopped by a failure is
    // left alone.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && tmrServerDateTime->isActive())
        showServerClock(false);
}

void frmHBPSCaseRate::keyPressEvent(QKeyEvent *event)
{
    // Esc would drop the typed order: the form is left by Close, which asks first.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmHBPSCaseRate::Form_Load()
{
    // The opening reads each record once, whichever of its pieces asks for it.
    std::optional<db::RepeatedReads> reads;
    // The object is held until Form_Load returns, so its effect covers the whole opening. Without
    // a connection the optional stays empty.
    if (db::Connection *c = core::session().connection)
        reads.emplace(*c);
    // Set before the first field is touched and cleared on both ways out, after a failed read and
    // at the end. If it stayed set, the date limits would no longer follow the user's changes.
    m_loading = true;
    const core::clsSettings &settings = core::session().SystemSettings;
    StatusBar1[3]->clear();
    StatusBar1[5]->clear();
    for (QWidget *w : std::initializer_list<QWidget *>{dtpOperation, dtpOperTime, txtOperation})
        w->setEnabled(false);
    Command1[0]->setVisible(settings.ShowSaveButton());
    applyModuleSwitches();

    bool found = false;
    // Check_Notice fills the fields from a saved notice; without one, startNewOrder sets the dates
    // to the server's present time. The result in found is used again below to choose between the
    // time picker and the automatic label.
    const bool read = guarded([&] {
        discharge::loadAdmissionRecord(m_idNum, m_hospNum, m_inOut);
        found = Check_Notice();
        if (found) {
            discharge::refreshAdmissionRecord(m_inOut);
            StatusBar1[3]->setText(discharge::panelDate(discharge::billingDate(m_inOut)));
        } else {
            startNewOrder();
        }
    });
    if (!read) {
        // What the saved order allows is unknown: only closing is offered.
        Command1[0]->setEnabled(false);
        Command1[1]->setEnabled(false);
        cmdRevoke->setEnabled(false);
        m_loading = false;
        return;
    }
    // With automatic order time the date and time cannot be changed by hand, even where a saved
    // order shows them.
    dtpOrder->setEnabled(!settings.AutoOrderTime());
    dtpOrderTime->setEnabled(!settings.AutoOrderTime());
    lblAuto->setVisible(!found);
    lblAuto->setEnabled(!found);
    dtpOrderTime->setVisible(found);
    StatusBar1[1]->setText(core::session().CurrentUser.EmployeeCode);
    Timer1->start(1000);

    // The checklist comes after the notice has been filled in, because loading it works on the
    // text already in txtRemarks and may replace it.
    if (!settings.HideBillingCheckList())
        LoadBillingCheckList();
    else
        fraCheckList->hide();

    // Without the case-rate options the operation frame is shown, and the case-rate grids, their
    // captions and the totals go. One fee grid is left, so its caption changes from "Other
    // Doctors:" to "Doctors".
    if (settings.HideCaseRateOptions()) {
        fraOperationZOVA->show();
        lblWOperation->show();
        for (QWidget *w : std::initializer_list<QWidget *>{lblCase1, flxCaseRate1Dr, txtCase1Dr, lblcase2, flxCaseRate2Dr, txtCase2Dr,
                                                            lblNote, lblLegend[0], lblLegend[1], lblLegend[2], shpLegend,
                                                            lblTotalPHICLegend, Label12[0], Label12[1], lblHF, lblPF, Label5})
            w->hide();
        Label13->setText(QStringLiteral("Doctors"));
        // 3330 / 15 limits the frame to 222 pixels, since the legend and totals below its grid are
        // now hidden.
        fraICDDiagnosis->setMaximumHeight(3330 / Twips);
        if (settings.ShowDoctorRoles())
            m_fees->LoadDoctorRoles(lblRoles);
    }
    // Comes after the settings have shown their frames and buttons, because it takes some of them
    // away again or locks them according to the user.
    applyDoctorMode();
    m_loading = false;
    // The frames shown and hidden above take their places now, not at the next pass of the event loop.
    layout()->activate();
}

// Two settings decide the form's shape separately: UseFeeGrids replaces the fee text box by the
// grids and adds the procedures, and UseICDGrid replaces the diagnosis text box. With either one
// off, its old text frame stays.
void frmHBPSCaseRate::applyModuleSwitches()
{
    const core::clsSettings &settings = core::session().SystemSettings;
    if (settings.RequireFinalDiagnosis()) {
        setCaptionColour(fraOldDiagnosis, RequiredCaption);
        setCaptionColour(fraICDDiagnosis, RequiredCaption);
    }
    if (settings.RequireProfessionalFees()) {
        setCaptionColour(fraOldPF, RequiredCaption);
        setCaptionColour(fraGridPF, RequiredCaption);
    }
    const bool several = settings.SeveralCaseRateDoctors();
    lblCase1->setText(several ? QStringLiteral("Case Rate 1 Doctors:") : QStringLiteral("Case Rate 1 Doctor:"));
    lblcase2->setText(several ? QStringLiteral("Case Rate 2 Doctors:") : QStringLiteral("Case Rate 2 Doctor:"));
    if (settings.UseFeeGrids()) {
        fraGridPF->show();
        fraNewOR->show();
        fraOldPF->hide();
        lblWOperation->hide();
        // The admission and its attending doctor are handed over and the grids laid out before
        // LoadProfessionalFees fills them.
        m_fees->setAdmission(m_idNum, m_attendingDoctorCode);
        m_fees->layOut();
        for (QLineEdit *box : {txtEntry, txtOREntry, txtCase1Dr, txtCase2Dr})
            box->hide();
        guarded([&] { LoadProfessionalFees(); });
        m_diagnoses->layOutProcedures();
        if (!core::ClientCodes::IsClient(core::ClientCodes::ZOVA))
            m_diagnoses->LoadPostedProcedures();
    }
    if (settings.UseICDGrid()) {
        fraICDDiagnosis->show();
        fraOldDiagnosis->hide();
        // The search buttons are placed by the rows where the layout has put them.
        layout()->activate();
        // Only the horizontal place changes. With the grid at x = 33 the 22-pixel button goes to
        // 33 - 22 - 1 = 10. This is done before open(), so the grid starts from a button that
        // already stands in the margin.
        cmdICDSearch->move(mshflxICD->x() - cmdICDSearch->width() - 1, cmdICDSearch->y());
        m_diagnoses->open();
    }
}

// Sets the fields of an order that has no saved notice. The earliest date is today for now; once
// loading is over, the user's first change lets setDateBounds move it back to the admission date.
// It runs inside Form_Load's guarded block, so a failure here leaves just closing open.
void frmHBPSCaseRate::startNewOrder()
{
    optWithOperation[1]->setChecked(true);
    discharge::refreshAdmissionRecord(m_inOut);
    // The server time is fetched before ServerDate is read, and m_clockRead notes the moment, so
    // showServerClock need not fetch it again within the same second.
    core::GetServerDate();
    m_clockRead.start();
    const QDateTime now = core::session().ServerDate;
    for (QDateEdit *d : {dtpOrder, dtpBill, dtpOperation})
        d->setMinimumDate(now.date());
    dtpOperation->setMaximumDate(now.date());
    for (QDateEdit *d : {dtpOrder, dtpBill, dtpOperation})
        d->setDate(now.date());
    dtpOrderTime->setTime(now.time());
    dtpOperTime->setTime(now.time());
}

// Splits the form between doctors and other staff. A doctor may work on the diagnosis, while the
// other doctors' fees, the remarks and the order dates are locked. For other staff the diagnosis
// is locked and the rest stays as the notice and settings left it. With HBPSDoctorAccess off
// nothing changes.
void frmHBPSCaseRate::applyDoctorMode()
{
    const core::clsSettings &settings = core::session().SystemSettings;
    if (!settings.HBPSDoctorAccess())
        return;
    db::Connection &c = *core::session().connection;
    if (IsEmployeeDoctor(c, core::session().ValidatedUserID, this)) {
        m_doctorMode = true;
        // Save takes Send's place at the right of the row.
        Command1[1]->hide();
        cmdRevoke->hide();
        mshflxPF->setEnabled(false);
        txtRemarks->setReadOnly(true);
        fraDcrInfo->setEnabled(false);
        cmdResetDoctors->hide();
        fraICDDiagnosis->setEnabled(true);
    } else {
        fraICDDiagnosis->setEnabled(false);
        m_doctorMode = false;
        // The setting takes Send and Revoke from staff who are not doctors; for a doctor they are
        // hidden above in any case.
        if (settings.DisableSendNotice()) {
            Command1[1]->hide();
            cmdRevoke->hide();
        }
    }
}

// Sets the buttons from the notice's trimmed status. "P" and "F" turn Send off and leave Save to
// the TQB client alone, and "F" also allows Revoke. "R" allows Save but not Send. Since Send's
// state is also the editing sign, this locks or frees the remarks and the checklist as well.
void frmHBPSCaseRate::setButtons(const QString &status)
{
    const bool tqb = core::ClientCodes::IsClient(core::ClientCodes::TQB);
    if (status == u"P") {
        Command1[0]->setEnabled(tqb);
        Command1[1]->setEnabled(false);
        cmdRevoke->setEnabled(false);
    } else if (status == u"F") {
        Command1[0]->setEnabled(tqb);
        Command1[1]->setEnabled(false);
        cmdRevoke->setEnabled(true);
    } else if (status == u"R") {
        Command1[0]->setEnabled(true);
        Command1[1]->setEnabled(false);
        cmdRevoke->setEnabled(false);
    } else {
        Command1[0]->setEnabled(true);
        Command1[1]->setEnabled(true);
    }
}

// Looks for the admission's saved notice and, if there is one, sets the buttons and fills the
// fields from it. False means that no notice exists, and Form_Load then starts a new order. A read
// that fails leaves through the caller's guarded block instead.
bool frmHBPSCaseRate::Check_Notice()
{
    m_doctorEditWindow = false;
    db::Connection &c = *core::session().connection;
    const std::optional<discharge::DischargeNotice> notice = discharge::loadDischargeNotice(c, m_idNum);
    if (!notice) {
        m_noticeFound = false;
        return false;
    }
    const QString status = notice->RecordStatus.trimmed();
    setButtons(status);
    // Depends on setButtons having run just before: only an order that it has locked for sending
    // needs this exception for doctors.
    if (core::session().SystemSettings.HBPSDoctorAccess() && !Command1[1]->isEnabled()) {
        if (IsEmployeeDoctor(c, core::session().ValidatedUserID, this)) {
            m_doctorMode = true;
            // The server time is refreshed first, so the order's date is compared with the present
            // and not with an older reading.
            core::GetServerDate();
            if (!IsTimeDifferenceOver30(c, discharge::panelDate(notice->OrderedDate), discharge::panelDate(core::session().ServerDate), this)) {
                Command1[0]->setEnabled(true);
                // applyDoctorMode later hides Send from a doctor, yet enabling it still matters,
                // because its state is what lets the remarks, checklist and grids be edited.
                // m_doctorEditWindow records that the order was reopened this way.
                Command1[1]->setEnabled(true);
                m_doctorEditWindow = true;
            }
        } else {
            m_doctorMode = false;
        }
    }
    fill(*notice);
    const bool sent = status == u"P" || status == u"F";
    // The notice date appears just for "P" and "F"; for another status the panel is emptied, so no
    // earlier date stays in view.
    StatusBar1[5]->setText(sent ? discharge::panelDate(notice->Noticedate) : QString());
    m_noticeStatus = notice->RecordStatus;
    m_noticeFound = true;
    return true;
}

void frmHBPSCaseRate::setOperationFields(bool withOperation)
{
    for (QWidget *w : std::initializer_list<QWidget *>{txtOperation, dtpOperation, dtpOperTime})
        w->setEnabled(withOperation);
}

void frmHBPSCaseRate::fill(const discharge::DischargeNotice &n)
{
    // The old value is kept and put back at the end, not simply cleared: Form_Load calls this with
    // m_loading already set, and clearing it here would wake the date handlers in the middle of
    // its loading.
    const bool loading = m_loading;
    m_loading = true;
    dtpBill->setDate(n.BillUpTo);
    if (!n.hasOperation()) {
        optWithOperation[0]->setChecked(false);
        optWithOperation[1]->setChecked(true);
        setOperationFields(false);
    } else {
        const QString procedures = n.Procedures;
        // Empty text or NONE in any mix of cases means no operation: "None" becomes "NONE" and
        // selects the No button, while "Appendectomy" selects Yes and opens the operation fields.
        const bool operated = !procedures.isEmpty() && procedures.toUpper() != u"NONE";
        optWithOperation[operated ? 0 : 1]->setChecked(true);
        // Setting a radio button from code does not emit clicked, so optWithOperation_Click does
        // not run, and the fields and their colour have to be set here.
        setOperationFields(operated);
        setBackground(txtOperation, operated ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
        chkNoOperation->setChecked(!operated);
        dtpOperation->setDate(n.OperationDate.date());
        dtpOperTime->setTime(n.OperationDate.time());
        txtOperation->setPlainText(procedures);
    }
    dtpOrder->setDate(n.OrderedDate.date());
    dtpOrderTime->setTime(n.OrderedDate.time());
    txtMedicalFees->setPlainText(n.MedicalFees);
    txtRemarks->setPlainText(n.Remarks);
    txtMedDiagnosis->setPlainText(n.FinalDiagnosis);
    m_loading = loading;
}

// Limits a picker to the days from the admission to today. The billing date gets no upper limit:
// with an admission on 3 March and today 5 March, the order date can be 3 to 5 March, the billing
// date 3 March or later. An invalid date leaves the limit concerned as it was.
void frmHBPSCaseRate::setDateBounds(QDateEdit *picker)
{
    const QDate admitted = discharge::admissionDate(m_inOut).date();
    if (admitted.isValid())
        picker->setMinimumDate(admitted);
    const QDate today = core::session().ServerDate.date();
    if (picker != dtpBill && today.isValid())
        picker->setMaximumDate(today);
}

// Index 0 is Yes and opens the operation fields on white; 1 is No and closes them on grey. The
// outcome of the guarded call is not used, so the fields follow the choice even when the limits
// could not be set.
void frmHBPSCaseRate::optWithOperation_Click(int index)
{
    guarded([&] { setDateBounds(dtpOperation); });
    setOperationFields(index == 0);
    setBackground(txtOperation, index == 0 ? QColor(Qt::white) : LightGrey);
}

void frmHBPSCaseRate::tmrServerDateTime_Timer()
{
    showServerClock(true);
}

void frmHBPSCaseRate::showServerClock(bool fresh)
{
    guarded([&] {
        // The timer passes true and reads the server at each tick. A call with false reads it just
        // when there has been no reading or the last is at least 1000 ms old; 400 ms after a
        // reading, the label is written from the session's stored date.
        if (fresh || !m_clockRead.isValid() || m_clockRead.elapsed() >= 1000) {
            core::GetServerDate();
            m_clockRead.start();
        }
        lblServerDateTime->setText(QStringLiteral(" SERVER DATE/TIME: ") + discharge::panelDate(core::session().ServerDate));
    });
}

// Looks each second whether the notice's status has become "Y", and then tells the user and closes
// the form.
void frmHBPSCaseRate::Timer1_Timer()
{
    if (m_noticeStatus != u"Y")
        return;
    // Stopped before the message, because the message box runs its own event loop in which the
    // timer would go on firing and open more messages on top.
    Timer1->stop();
    ui::showMessage(this, QStringLiteral("The patient`s processing sheet has been forwarded to Billing."), Notification,
                    ui::Icon::Information);
    reject();
}

// Sees the key presses meant for the form before its controls do; returning true drops the key.
// Other events, and keys while the form is hidden, go on to the base class.
bool frmHBPSCaseRate::eventFilter(QObject *watched, QEvent *event)
{
    QKeyEvent *key = ui::keyPressWithin(*this, watched, event);
    if (!key || !isVisible())
        return QDialog::eventFilter(watched, event);
    // Any key press in the form ends the one-day-stay override. It is cleared before F2 is looked
    // at, so that F2 can set it anew.
    m_oneDayStayOverride = false;
    // Apostrophes are dropped throughout the form, whichever control has the focus.
    if (ui::isApostrophe(*key))
        return true;
    // The key may be aimed at the text box itself or at a widget inside it, so both are tested.
    // Once Send is disabled the remarks take no key at all, arrows and F2 included.
    const bool inRemarks = watched == txtRemarks || txtRemarks->isAncestorOf(static_cast<QWidget *>(watched));
    if (inRemarks && !Command1[1]->isEnabled())
        return true;
    if (key->key() == Qt::Key_F2) {
        // Taken here, so that it reaches no control and is handled once.
        if (core::session().SystemSettings.EnforceOneDayStay())
            Form_KeyDown_F2();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Asks for a login, and only a validated user goes on to the warning and then to sending with the
// override set. An empty user ID counts as denied.
void frmHBPSCaseRate::Form_KeyDown_F2()
{
    core::Session &s = core::session();
    const QString userId = core::validateTransactionUser(this);
    const bool allowed = !userId.isEmpty();
    const QString remark = QStringLiteral("ALLOW DISCHARGE PHIC PATIENT LESS THAN ONE DAY STAY: ")
        + (allowed ? QStringLiteral("ALLOWED") : QStringLiteral("DENIED"));
    // Written before the test below, so a refused attempt is logged as DENIED just as an allowed
    // one is logged as ALLOWED.
    core::WriteStationLog(m_idNum, remark, s.ValidatedUserID, s.StationCode);
    if (!allowed)
        return;
    m_oneDayStayOverride = true;
    const QString warning =
        QStringLiteral("Using this feature will allow you to discharge PhilHealth or non-PhilHealth patients. ") + u'\n'
        + QStringLiteral("PhilHealth requires that patients be confined for at least 24 hours in order to avail PhilHealth benefits.")
        + QStringLiteral("\n\n") + QStringLiteral("Please verify first from the patient if he/she has PhilHealth benefits before discharging.")
        + QStringLiteral("\n\n")
        + QStringLiteral("To proceed, click Yes. You will have to provide again your login information for verification.");
    // No is the default button, so pressing Enter without reading does not go ahead. Any answer
    // but Yes withdraws the override again.
    if (ui::showMessage(this, warning, QStringLiteral("Important Message"), ui::Icon::Warning, QMessageBox::Yes | QMessageBox::No,
                        QMessageBox::No)
        != QMessageBox::Yes) {
        m_oneDayStayOverride = false;
        return;
    }
    // The order is sent at once by the same path as the Send button; the override would not last,
    // since the next key press in the form clears it.
    Command1_Click(1);
}

// Hands the call to m_fees, as do the two methods below. m_fees is made in connectSignals, so
// these calls need a fully constructed form.
void frmHBPSCaseRate::LoadProfessionalFees()
{
    m_fees->LoadProfessionalFees();
}

qint32 frmHBPSCaseRate::ComputeTotalPF(const controls::FlexGrid &grid)
{
    return ProfessionalFeeGrids::ComputeTotalPF(grid);
}

void frmHBPSCaseRate::flxDx_Click(controls::FlexGrid &grid, QLineEdit &box)
{
    m_fees->flxDx_Click(grid, box);
}

void frmHBPSCaseRate::Command1_Click(int index)
{
    // Done whichever button was pressed, so no fee box stays open over its grid during the
    // question, the save or the sending.
    for (controls::FlexGrid *g : {mshflxPF, flxCaseRate1Dr, flxCaseRate2Dr})
        g->closeEditor();
    if (index == 2) {
        if (ui::showMessage(this, QStringLiteral("Are you sure you want to leave this form?"), QStringLiteral("Confirmation"),
                            ui::Icon::Question, QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes)
            reject();
        return;
    }
    if (index == 0)
        m_actions->saveOrder();
    else
        m_actions->sendOrder();
}

void frmHBPSCaseRate::cmdRevoke_Click()
{
    m_actions->revokeOrder();
}

// Uses ui::attempt directly and not guarded, so a report that cannot be opened does not stop the
// server clock.
void frmHBPSCaseRate::cmdCommon_Click()
{
    ui::attempt(this, [] {
        reports::LoadReport(QStringLiteral("\\Reports\\TopICD10.rpt"), {});
        reports::ShowReport(reports::GroupTree::Hidden, QStringLiteral("Most Common ICD10's per Sub-specialty"), reports::Output::Viewer,
                            reports::PrintExport::Allowed);
    });
}

// Fills the list with the admission's items. Column 1 holds the picture, 2 the text, 3 the number
// and 4 the status; the last two are hidden and serve mshFlexCheckList_Click as its data. If the
// hospital does not allow checklist entries, the list stays empty and disabled.
void frmHBPSCaseRate::LoadBillingCheckList()
{
    if (!core::session().HospitalInfo.IsAllowBillingCheckListEntry) {
        mshFlexCheckList->setEnabled(false);
        return;
    }
    fraCheckList->setEnabled(true);
    mshFlexCheckList->setEnabled(true);
    // Painting is held back while the rows are built. ui::attempt reports a failure by its result,
    // so the line that turns painting on again is reached after a failed read too.
    mshFlexCheckList->setUpdatesEnabled(false);
    mshFlexCheckList->clear();
    mshFlexCheckList->setRowCount(0);
    mshFlexCheckList->setColumnCount(5);
    mshFlexCheckList->setHorizontalHeaderLabels({QString(), QString(), QStringLiteral("Item"), QString(), QString()});
    // A width of 0 hides the column. 300 / 15 gives 20 pixels, the width of the status picture,
    // and the row height of 280 / 15 gives 18, its height.
    const int widths[] = {0, 300, 3400, 0, 0};
    for (int col = 0; col < 5; ++col) {
        mshFlexCheckList->setColumnWidth(col, widths[col] / Twips);
        mshFlexCheckList->setColumnHidden(col, widths[col] == 0);
    }
    QList<CheckListItem> items;
    const bool read = ui::attempt(this, [&] { items = loadCheckListItems(*core::session().connection, m_idNum); });
    if (read) {
        mshFlexCheckList->setRowCount(int(items.size()));
        for (int row = 0; row < items.size(); ++row) {
            const CheckListItem &item = items.at(row);
            mshFlexCheckList->setRowHeight(row, 280 / Twips);
            mshFlexCheckList->setItem(row, 2, new QTableWidgetItem(item.text));
            mshFlexCheckList->setItem(row, 3, new QTableWidgetItem(item.number));
            mshFlexCheckList->setItem(row, 4, new QTableWidgetItem(item.status));
            showCheckListStatus(row, item.status.trimmed());
        }
        // The items may change the remarks as they load. The box is written just when the text
        // differs, because setting it resets the cursor and the undo history.
        const QString remarks = remarksAtLoad(items, txtRemarks->toPlainText());
        if (remarks != txtRemarks->toPlainText())
            txtRemarks->setPlainText(remarks);
    }
    mshFlexCheckList->setUpdatesEnabled(true);
}

// The table takes ownership of the new item and deletes the one it replaces, so a changed status
// leaves nothing behind.
void frmHBPSCaseRate::showCheckListStatus(int row, const QString &status)
{
    auto *picture = new QTableWidgetItem;
    picture->setIcon(QIcon(markPicture(markOf(status))));
    mshFlexCheckList->setItem(row, 1, picture);
}

void frmHBPSCaseRate::mshFlexCheckList_Click(int row)
{
    // A disabled Send means the order can no longer be edited. The list itself stays enabled, so
    // the click gets an explanation instead of no response.
    if (!Command1[1]->isEnabled()) {
        ui::showMessage(this, QStringLiteral("Sorry, discharge order was already sent. You can no longer modify the data."), Notification,
                        ui::Icon::Critical);
        return;
    }
    // A cell without an item gives empty text, so a missing cell is not dereferenced.
    auto cell = [&](int col) {
        const QTableWidgetItem *item = mshFlexCheckList->item(row, col);
        return item ? item->text() : QString();
    };
    const CheckListClick click = clickItem({cell(2), cell(3), cell(4)}, txtRemarks->toPlainText());
    mshFlexCheckList->setUpdatesEnabled(false);
    // The new status goes into the hidden column as well as the picture, because the next click on
    // the row starts from the stored text. Nothing is written to the database here.
    mshFlexCheckList->setItem(row, 4, new QTableWidgetItem(click.status));
    showCheckListStatus(row, click.status);
    if (click.remarks != txtRemarks->toPlainText())
        txtRemarks->setPlainText(click.remarks);
    mshFlexCheckList->setUpdatesEnabled(true);
}

} // namespace case_rate

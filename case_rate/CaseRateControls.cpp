// The case-rate order's controls, by the names its layout and tests use, and where they stand.
#include "frmHBPSCaseRate.h"

#include "CaseRateForm.h"
#include "CaseRateLookups.h"
#include "FinalDiagnosisGrid.h"
#include "Connection.h"
#include "FlexGrid.h"
#include "OrderFields.h"
#include "MessageBox.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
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

using namespace order_form;

namespace {

// The parent owns the label. The object name is what findChild and style sheets go by, so it has
// to stay unique within the form.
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

// Made hidden, because an entry box of this kind is shown over a grid only while a cell is being
// edited.
QLineEdit *entryBox(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->hide();
    return e;
}

} // namespace

// Makes the controls and their starting state without placing them. It has to run before
// buildLayout, which uses these pointers. Each control is a child of its frame, so hiding a frame
// hides all that stands in it. The frames for the operation, the ICD diagnosis, the fee grids and
// the new operation grid start hidden; the others start visible.
void frmHBPSCaseRate::createControls()
{
    fraOldDiagnosis = frame(this, "fraOldDiagnosis", QStringLiteral("Final Diagnosis"));
    txtMedDiagnosis = discharge::orderTextBox(fraOldDiagnosis, "txtMedDiagnosis");
    fraOldPF = frame(this, "fraOldPF", QStringLiteral("Professional Fees"));
    // The 35 spaces push the second caption to the right, so that one label heads both the names
    // and the amounts in the text box below it.
    lblMed = label(fraOldPF, QStringLiteral("lblMed"), QStringLiteral("Doctor's Name") + QString(35, u' ') + QStringLiteral("Amount"));
    txtMedicalFees = discharge::orderTextBox(fraOldPF, "txtMedicalFees");

    fraDcrInfo = frame(this, "fraDcrInfo", QStringLiteral("Discharge Information"));
    dtpOrder = discharge::orderPicker<QDateEdit>(fraDcrInfo, "dtpOrder", QStringLiteral("MM/dd/yyyy"));
    dtpOrderTime = discharge::orderPicker<QTimeEdit>(fraDcrInfo, "dtpOrderTime", QStringLiteral("hh:mm:ss AP"));
    lblAuto = label(fraDcrInfo, QStringLiteral("lblAuto"), QStringLiteral(" Auto (Server Time)"));
    // Shares a layout cell with dtpOrderTime, so it starts hidden and the time picker shows.
    lblAuto->hide();
    dtpBill = discharge::orderPicker<QDateEdit>(fraDcrInfo, "dtpBill", QStringLiteral("MM/dd/yyyy"));

    fraRemarks = frame(this, "fraRemarks", QStringLiteral("Remarks"));
    txtRemarks = discharge::orderTextBox(fraRemarks, "txtRemarks");

    fraCheckList = frame(this, "fraCheckList", QStringLiteral("Billing Checklist"));
    mshFlexCheckList = new QTableWidget(fraCheckList);
    mshFlexCheckList->setObjectName(QStringLiteral("mshFlexCheckList"));
    // Cells cannot be typed into; marks change through the click handler, which keeps the picture,
    // the hidden status and the remarks in step.
    mshFlexCheckList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mshFlexCheckList->setSelectionBehavior(QAbstractItemView::SelectRows);
    mshFlexCheckList->setSelectionMode(QAbstractItemView::SingleSelection);
    mshFlexCheckList->verticalHeader()->hide();
    mshFlexCheckList->setIconSize(QSize(20, 18));
    // The two visible columns take (300 + 3400) / 15 = 246 pixels, and 24 more make the minimum
    // 270. It uses the same twip widths as LoadBillingCheckList, so a change to one needs the
    // other.
    mshFlexCheckList->setMinimumWidth((300 + 3400) / Twips + 24);
    // The index is not the order on screen: the legend's heading is number 3 and stands before
    // captions 1 and 2. buildLayout places the labels by these indexes.
    const QStringList messages{QStringLiteral("Guideline: Click on the item to Select/Unselect"), QStringLiteral("Checked/Done"),
                               QStringLiteral("Pending"), QStringLiteral("LEGEND:")};
    for (int i = 0; i < 4; ++i)
        lblMessage[i] = label(fraCheckList, QStringLiteral("lblMessage_%1").arg(i), messages[i]);
    lblMessage[0]->setWordWrap(true);
    for (int i = 0; i < 2; ++i) {
        imgLegend[i] = label(fraCheckList, QStringLiteral("imgLegend_%1").arg(i), {});
        // Drawn by the same function as the marks in the rows, so the legend cannot drift from
        // them. Index 0 goes with the caption for done, index 1 with the one for pending.
        imgLegend[i]->setPixmap(markPicture(i == 0 ? Mark::Checked : Mark::Crossed));
    }

    fraOperationZOVA = frame(this, "fraOperationZOVA", {});
    lblWOperation = label(fraOperationZOVA, QStringLiteral("lblWOperation"), QStringLiteral("With Operation?"));
    const QStringList withOperation{QStringLiteral("Yes"), QStringLiteral("No")};
    for (int i = 0; i < 2; ++i) {
        // Radio buttons under one parent exclude each other, so both need the same frame and no
        // button group.
        optWithOperation[i] = new QRadioButton(withOperation[i], fraOperationZOVA);
        optWithOperation[i]->setObjectName(QStringLiteral("optWithOperation_%1").arg(i));
    }
    // "No" is the starting answer, and the procedure box below starts grey and disabled to agree
    // with it.
    optWithOperation[1]->setChecked(true);
    chkNoOperation = new QCheckBox(QStringLiteral("NONE"), fraOperationZOVA);
    chkNoOperation->setObjectName(QStringLiteral("chkNoOperation"));
    chkNoOperation->hide();
    txtOperation = discharge::orderTextBox(fraOperationZOVA, "txtOperation");
    // setBackground changes the Base role, the one text entry widgets paint behind their text; on
    // a plain label it would show nothing.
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
    // The height is the sum of the header, nine rows of 19 pixels (171), the frame's top and
    // bottom edges and a horizontal scroll bar. Leaving out the scroll bar would let it cover the
    // ninth row when it appears.
    mshflxICD->setMinimumHeight(mshflxICD->horizontalHeader()->sizeHint().height() + 9 * 19 + 2 * mshflxICD->frameWidth()
                                + mshflxICD->horizontalScrollBar()->sizeHint().height());
    // The first of the search buttons beside the grid's rows; the grid makes the others from it.
    cmdICDSearch = new QPushButton(QStringLiteral("..."), fraICDDiagnosis);
    cmdICDSearch->setObjectName(QStringLiteral("cmdICDSearch_0"));
    cmdICDSearch->setToolTip(QStringLiteral("Search ICD-10"));
    // Push buttons in a QDialog are auto-default, so Enter in a field could press one. The form's
    // other buttons are set the same way.
    cmdICDSearch->setAutoDefault(false);
    // Must stay narrower than the 24 pixel margin that buildLayout keeps at the grid's left.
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
        // A label does not paint its Window colour by itself; without this the palette set above
        // would not be seen.
        lblLegend[i]->setAutoFillBackground(true);
    }
    Label12[0] = label(fraICDDiagnosis, QStringLiteral("Label12_0"), QStringLiteral("Total Hospital Fee      :"));
    Label12[1] = label(fraICDDiagnosis, QStringLiteral("Label12_1"), QStringLiteral("Total Professional Fee :"));
    // The two fee labels start empty and are placed beside their captions, Label12[0] and
    // Label12[1].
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
    // The grid makes and owns its editor; here it only gets a name and a second pointer. The same
    // holds for the other two doctor grids, so none of these editors is created or placed
    // separately.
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
    // The count comes from the array itself, so a change of its size needs no change here. The
    // labels start empty and hidden, and hidden widgets take no room in the row.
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
    // Left out of buildLayout on purpose of its use over flxRVS: no layout moves or sizes it.
    txtOREntry = entryBox(fraNewOR, "txtOREntry");
    fraNewOR->hide();

    // Index 0 saves, 1 sends and 2 closes. The enabled state of number 1 is also the test by which
    // the checklist click refuses changes, so disabling it locks the checklist too.
    const QStringList captions{QStringLiteral("&Save"), QStringLiteral("Send Final Discharge Order to Billing"), QStringLiteral("Close")};
    for (int i = 0; i < 3; ++i) {
        Command1[i] = new QPushButton(captions[i], this);
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        Command1[i]->setAutoDefault(false);
    }
    // The save button keeps its place in the row of buttons, but takes no room while hidden.
    Command1[0]->hide();
    cmdRevoke = new QPushButton(QStringLiteral("Revoke Discharge Order"), this);
    cmdRevoke->setObjectName(QStringLiteral("cmdRevoke"));
    cmdRevoke->setAutoDefault(false);
    cmdRevoke->setEnabled(false);

    lblServerDateTime = label(this, QStringLiteral("lblServerDateTime"), {});
    tmrServerDateTime = new QTimer(this);
    tmrServerDateTime->setObjectName(QStringLiteral("tmrServerDateTime"));
    // One tick a second once started; the timer is not started here.
    tmrServerDateTime->setInterval(1000);
    // Keeps QTimer's default interval of 0 until one is set; started like that, it would fire on
    // each pass of the event loop.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
}

// Places what createControls made and so has to run after it, and only once, since a widget can
// hold just one layout. It works from the inside out: first each frame's own layout, then the
// columns, then the scrolling body and the fixed rows around it.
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
    // The same cell as the time picker, so that one can replace the other without the rows moving.
    // Both shown at once would overlap.
    info->addWidget(lblAuto, 1, 1);
    info->addWidget(new QLabel(QStringLiteral("Bill Up To"), fraDcrInfo), 2, 0);
    info->addWidget(dtpBill, 2, 1);
    // The empty column 2 takes the spare width, which keeps the pickers at their own size next to
    // their captions.
    info->setColumnStretch(2, 1);

    auto *remarks = new QVBoxLayout(fraRemarks);
    remarks->addWidget(txtRemarks);

    auto *checks = new QGridLayout(fraCheckList);
    // The guideline and the grid span all four columns. The legend rows below use columns 0 to 2,
    // and column 3 takes the spare width.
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
    // Wide enough for the 22 pixel search buttons. The margin is an empty widget, so the layout
    // keeps that strip free and the grid never lies under the buttons.
    margin->setFixedWidth(24);
    auto *gridRow = new QHBoxLayout;
    gridRow->setSpacing(0);
    gridRow->addWidget(margin);
    gridRow->addWidget(mshflxICD, 1);
    icd->addLayout(gridRow, 0, 0, 1, 4);
    icd->addWidget(lblLegend[0], 1, 0);
    icd->addWidget(shpLegend, 2, 0);
    // Shares its cell with shpLegend, so the frame and the caption overlap; the spaces at the
    // start of the caption keep its words clear of the left end.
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
    // The list's type is written out because its pointers are of different classes, from which the
    // loop could not deduce one type.
    for (QWidget *w : std::initializer_list<QWidget *>{lblCase1, flxCaseRate1Dr, lblcase2, flxCaseRate2Dr, Label13, mshflxPF})
        pf->addWidget(w);
    auto *roles = new QHBoxLayout;
    for (QLabel *l : lblRoles)
        roles->addWidget(l);
    // Keeps the role labels together at the left, however many of them are shown.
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
    for (QGroupBox *box : {fraOldDiagnosis, fraICDDiagnosis, fraOldPF, fraGridPF, fraNewOR})
        right->addWidget(box, box == fraICDDiagnosis ? 2 : 1);
    auto *body = new QHBoxLayout;
    body->addWidget(fraCheckList);
    // Of the width left by the checklist, the middle column gets one part and the right column
    // two.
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
    // Installing the layout makes bodyPage the parent of the frames, which createControls had put
    // directly under the form. Their parentWidget is no longer the form from here on, though
    // findChild on the form still reaches them.
    bodyPage->setLayout(body);
    auto *scrBody = new QScrollArea(this);
    scrBody->setObjectName(QStringLiteral("scrBody"));
    // Lets the page grow with the window; otherwise it would stay at its own size and leave the
    // stretch factors without effect. Scroll bars appear once the page's minimum size no longer
    // fits.
    scrBody->setWidgetResizable(true);
    // QScrollArea needs the page to have its layout before it is handed over, so this follows
    // setLayout.
    scrBody->setWidget(bodyPage);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // The only row with a stretch, so extra height goes to the body while the top row, the buttons
    // and the status bar keep theirs.
    layout->addWidget(scrBody, 1);
    layout->addLayout(buttons);
    layout->addWidget(statusBar);
    resize(1180, 690);
}

} // namespace case_rate

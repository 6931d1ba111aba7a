// The chart's header, side buttons, tabs and meter, and where they stand.
#include "frmFinal.h"

#include "ChartDesign.h"
#include "Connection.h"
#include "ComponentFactory.h"
#include "ErrorBox.h"
#include "KeyFilter.h"
#include "TabWidget.h"
#include "modGlobals.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>
#include <utility>

namespace chart {

using namespace design;

namespace {

// The box can be read and copied from but not typed in. The parent given here is provisional:
// buildLayout moves the boxes into the header group.
QLineEdit *headerBox(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    return box;
}

} // namespace

// Must run before buildLayout, which dereferences what is made here. Each object gets the chart or
// one of its children as Qt parent, so none needs deleting by hand.
void frmFinal::createControls()
{
    txtId = headerBox(this, "txtId");
    txtPno = headerBox(this, "txtPno");
    txtPatient = headerBox(this, "txtPatient");
    txtSex = headerBox(this, "txtSex");
    txtStatus = headerBox(this, "txtStatus");
    txtDob = headerBox(this, "txtDob");
    txtAge = headerBox(this, "txtAge");
    txtRoom = headerBox(this, "txtRoom");
    txtDateAdmitted = headerBox(this, "txtDateAdmitted");
    txtDateDischarged = headerBox(this, "txtDateDischarged");
    txtDiagnosis = headerBox(this, "txtDiagnosis");
    txtDoctor1 = headerBox(this, "txtDoctor1");
    txtDoctor2 = headerBox(this, "txtDoctor2");
    txtDoctor3 = headerBox(this, "txtDoctor3");
    txtAdiet = headerBox(this, "txtAdiet");
    txtBloodType = headerBox(this, "txtBloodType");
    txtHt = headerBox(this, "txtHt");
    txtWt = headerBox(this, "txtWt");
    txtAdmType = headerBox(this, "txtAdmType");
    txtPxAccount = headerBox(this, "txtPxAccount");
    ui::KeyFilter::install(txtPatient, ui::KeyOption::UpperCase);
    lblDateDischarged = new QLabel(QStringLiteral("DCR. Date"), this);
    // Label 0 holds the fixed caption; label 1 starts empty for the banner text.
    for (int i = 0; i < 2; ++i) {
        lblPhilhealth[i] = new QLabel(this);
        lblPhilhealth[i]->setObjectName(QStringLiteral("lblPhilhealth%1").arg(i));
    }
    lblPhilhealth[0]->setText(QStringLiteral("PHIC TYPE "));

    // The index ties a button to its caption in sideButtonCaptions and to its object name; the
    // order on screen is chosen separately in buildLayout.
    for (int i = 0; i < 12; ++i) {
        cmdNextPatient[i] = new QPushButton(QString::fromLatin1(sideButtonCaptions[i]), this);
        cmdNextPatient[i]->setObjectName(QStringLiteral("cmdNextPatient%1").arg(i));
    }
    cmdPrecautions = new QPushButton(QStringLiteral("Precautions"), this);
    cmdPrecautions->setObjectName(QStringLiteral("cmdPrecautions"));
    cmdPrecautions->setAutoFillBackground(true);
    cmdExit = new QPushButton(QStringLiteral("&Back to Patient List"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));

    tabSSTab1 = new controls::TabWidget(this);
    tabSSTab1->setObjectName(QStringLiteral("tabSSTab1"));
    // Each tab starts as an empty holder with a layout, to which ensurePage later adds the real
    // page. Holder, tab and tabDesign entry must keep the same index, as createPage goes by it.
    for (int tab = 0; tab < 8; ++tab) {
        m_holders[tab] = new QWidget(tabSSTab1);
        auto *holder = new QVBoxLayout(m_holders[tab]);
        holder->setContentsMargins(0, 0, 0, 0);
        tabSSTab1->addTab(m_holders[tab], QString::fromLatin1(tabDesign()[tab].caption));
    }
    pctMeter = new QFrame(this);
    pctMeter->setObjectName(QStringLiteral("pctMeter"));
    pctMeter->setFrameShape(QFrame::Box);
    ProgressBarMeter = new QProgressBar(pctMeter);
    ProgressBarMeter->setObjectName(QStringLiteral("ProgressBarMeter"));
    ProgressBarMeter->setRange(0, 100);
    lblMeter = new QLabel(QStringLiteral("Loading Patient Records"), pctMeter);
    lblMeter->setObjectName(QStringLiteral("lblMeter"));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Fires once, about a millisecond after it is started, so its work runs from the event loop
    // and not inside the call that started it.
    Timer1->setInterval(1);
    Timer1->setSingleShot(true);
    tmrPrecautions = new QTimer(this);
    tmrPrecautions->setObjectName(QStringLiteral("tmrPrecautions"));
    // Repeats once a minute while running; like the other timers it is only set up here, not
    // started.
    tmrPrecautions->setInterval(60000);
    tmrBlinkPrecautions = new QTimer(this);
    tmrBlinkPrecautions->setObjectName(QStringLiteral("tmrBlinkPrecautions"));
    tmrBlinkPrecautions->setInterval(50);
}

void frmFinal::buildLayout()
{
    auto *header = new QGroupBox(this);
    auto *grid = new QGridLayout(header);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);
    // Each field takes a pair of grid columns, label then box: column 3 puts the label in grid
    // column 6 and the box in 7. The span counts grid columns of the box alone, so a span of 3
    // from column 0 covers 1 to 3 and leaves column 2 as the next free one.
    const auto field = [&](int row, int column, const char *label, QWidget *box, int span = 1) {
        grid->addWidget(new QLabel(QString::fromLatin1(label), header), row, column * 2);
        grid->addWidget(box, row, column * 2 + 1, 1, span);
    };
    field(0, 0, "Admission#", txtId);
    field(0, 1, "Hospital#", txtPno);
    field(0, 2, "Room #", txtRoom);
    field(0, 3, "ADM. Date", txtDateAdmitted);
    field(1, 0, "Patient Name", txtPatient, 3);
    field(1, 2, "Sex", txtSex);
    field(1, 3, "Age", txtAge);
    field(2, 0, "Birthdate", txtDob);
    field(2, 1, "Status", txtStatus);
    field(2, 2, "B.T.", txtBloodType);
    field(2, 3, "Diet", txtAdiet);
    field(3, 0, "Adm. Diagnosis", txtDiagnosis, 3);
    field(3, 2, "Ht. (cm)", txtHt);
    field(3, 3, "Wt. (kg)", txtWt);
    field(4, 0, "Admitting Dr.:", txtDoctor1);
    field(4, 1, "Attending Dr1:", txtDoctor2);
    field(4, 2, "Attending Dr2:", txtDoctor3, 3);
    field(5, 0, "Adm. Type", txtAdmType);
    field(5, 1, "Patient Account", txtPxAccount, 3);
    auto *phic = new QHBoxLayout;
    QFont banner = lblPhilhealth[1]->font();
    banner.setBold(true);
    for (QLabel *label : lblPhilhealth) {
        label->setFont(banner);
        phic->addWidget(label);
    }
    phic->addStretch();
    // Grid columns 6 and 7 are free in row 5 because the account box starts at 3 and, spanning 3,
    // ends at 5.
    grid->addLayout(phic, 5, 6, 1, 2);
    // The discharge date is kept for the screens that read it, not shown.
    grid->addWidget(lblDateDischarged, 6, 0);
    grid->addWidget(txtDateDischarged, 6, 1);
    // Without the explicit hide both would appear along with their parent.
    lblDateDischarged->hide();
    txtDateDischarged->hide();

    auto *side = new QVBoxLayout;
    // Buttons are placed by index but not in numeric order: 9 comes before Precautions, and 8
    // follows it with 10 and 11. The two lists together must name all twelve, or a button is left
    // outside the layout.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 9})
        side->addWidget(cmdNextPatient[i]);
    side->addWidget(cmdPrecautions);
    for (int i : {8, 10, 11})
        side->addWidget(cmdNextPatient[i]);
    // Right under the side buttons: the screen's lower right corner is where the desktop assistant stands.
    side->addSpacing(12);
    side->addWidget(cmdExit);
    side->addStretch();

    auto *meter = new QVBoxLayout(pctMeter);
    meter->addWidget(lblMeter);
    meter->addWidget(ProgressBarMeter);

    auto *body = new QVBoxLayout;
    body->addWidget(header);
    body->addWidget(pctMeter);
    // The stretch of 1 gives the tabs the height that the header and the meter do not need.
    body->addWidget(tabSSTab1, 1);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(body, 1);
    layout->addLayout(side);
}

} // namespace chart

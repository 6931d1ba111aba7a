/*
 * Lists the visits of the session's hospital number in a grid and lets a double-click change the
 * session's admission number. The caller runs Form_Load first and shows the dialog modally after
 * it, then reads its own record again from the session. Column 1 ties the two halves together:
 * Form_Load writes the visit's IdNum there and the double-click reads it back.
 */
#include "frmPastConsultaion.h"

#include "FlexGrid.h"
#include "Session.h"
#include "or_record_queries.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace discharge {

frmPastConsultaion::frmPastConsultaion(QWidget *parent) : QDialog(parent)
{
    createControls();
    buildLayout();
    connectSignals();
}

void frmPastConsultaion::createControls()
{
    setObjectName(QStringLiteral("frmPastConsultaion"));
    setWindowTitle(QStringLiteral("List of Past Consultations"));
    setModal(true);
    // A title bar without a close button, which leaves the two buttons and the double-click as the
    // visible ways out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QFont arial(QStringLiteral("Arial"), 9);
    setFont(arial);
    mshflexPast = new controls::FlexGrid(this);
    mshflexPast->setObjectName(QStringLiteral("mshflexPast"));
    const QStringList captions{QStringLiteral("&Select"), QStringLiteral("&Cancel")};
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new QPushButton(captions[i], this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption%1").arg(i));
        // Keeps Enter from pressing a button merely because the dialog made it the default.
        cmdOption[i]->setAutoDefault(false);
    }
}

void frmPastConsultaion::buildLayout()
{
    auto *fraPast = new QGroupBox(QStringLiteral("Past Consultations"), this);
    fraPast->setObjectName(QStringLiteral("fraPast"));
    fraPast->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; color: palette(highlight); }"));
    auto *inner = new QVBoxLayout(fraPast);
    inner->addWidget(mshflexPast);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : cmdOption)
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraPast);
    layout->addLayout(buttons);
    // 11250 x 4110 twips.
    setFixedSize(750, 274);
}

void frmPastConsultaion::connectSignals()
{
    connect(mshflexPast, &QAbstractItemView::doubleClicked, this, &frmPastConsultaion::mshflexPast_DblClick);
    for (int i = 0; i < 2; ++i)
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
}

// Must run before the dialog is shown. The grid is emptied and given its headings before the
// query, so a read that throws leaves headings and a blank row, not another patient's visits.
void frmPastConsultaion::Form_Load()
{
    controls::FlexGrid &g = *mshflexPast;
    g.Clear();
    g.setCols(6);
    g.setRows(2);
    g.setFormatString(QStringLiteral("|<ADM Number|<ER Number|<Consultation Date|<Service|<Doctor's Name"));
    const int listWidth = 11000;
    // 11000 / 13 is 846.15, so this gives 1346; the columns below are then 1246, 2546, 2546 and
    // 4038 wide.
    const int first = static_cast<int>(std::lround(listWidth / 13.0 + 500));
    g.setColWidth(0, 1);
    g.setColWidth(1, first);
    g.setColWidth(2, static_cast<int>(std::lround(listWidth / 13.0 + 400)));
    g.setColWidth(3, first + 1200);
    g.setColWidth(4, first + 1200);
    g.setColWidth(5, first * 3);
    const QList<PastConsultation> visits = pastConsultations(core::connection(), core::session().CurrentPatient.HospNum);
    // Row 0 holds the headings. Three visits need four rows, and an empty list still keeps one
    // blank row under the headings.
    g.setRows(qMax(2, int(visits.size()) + 1));
    for (int r = 0; r < visits.size(); ++r) {
        const PastConsultation &v = visits[r];
        const QString when = v.ConsultationDate.isValid()
                                 ? QLocale::c().toString(v.ConsultationDate, QStringLiteral("MM/dd/yyyy hh:mm AP"))
                                 : QString();
        const QStringList cells{v.IdNum, v.ERNum, when, v.Service, v.DoctorName};
        // Cells start at column 1, in the order of the headings above; column 0 stays blank.
        for (int c = 0; c < cells.size(); ++c)
            g.setTextMatrix(r + 1, c + 1, cells[c]);
    }
}

void frmPastConsultaion::mshflexPast_DblClick()
{
    const int row = mshflexPast->Row();
    // The heading row and the blank row of an empty list both give an empty number, which leaves
    // the session's visit unchanged while the dialog still closes.
    const QString idNum = row >= 1 ? mshflexPast->TextMatrix(row, 1) : QString();
    if (!idNum.isEmpty())
        core::session().CurrentPatient.IdNum = idNum;
    accept();
}

void frmPastConsultaion::cmdOption_Click(int)
{
    reject();
}

} // namespace discharge

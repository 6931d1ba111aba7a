#include "frmSearchRecievable.h"

#include "AccountRules.h"
#include "ChosenPatient.h"
#include "Connection.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "KeyFilter.h"
#include "MainMenuItems.h"
#include "MessageBox.h"
#include "Session.h"
#include "clsPatientSearch.h"
#include "receivable_queries.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <stdexcept>

namespace receivables {

namespace {

enum Column { colHospNum = 1, colIdNum = 2, colBilling = 6 };
const QString Format = QStringLiteral("  |<Hospital #|<ADM. Num.|< Patient Name                    |<Admission Date     "
                                      "|<Discharged Date    |<Billing Date       ");
const QColor Billed(0, 0, 255);
const QColor CashBasis(255, 0, 0);
const QString Notification = QStringLiteral("Notification");

} // namespace

frmSearchRecievable::frmSearchRecievable(QWidget *parent)
    : QDialog(parent)
{
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

frmSearchRecievable::~frmSearchRecievable() = default;

std::unique_ptr<db::RepeatedReads> frmSearchRecievable::takeChoiceReads()
{
    return std::move(m_choiceReads);
}

void frmSearchRecievable::createControls()
{
    setObjectName(QStringLiteral("frmSearchRecievable"));
    setWindowTitle(QStringLiteral("Search Patient"));
    optPatientType[0] = new QRadioButton(QStringLiteral("In Patient"), this);
    optPatientType[1] = new QRadioButton(QStringLiteral("Out Patient"), this);
    for (int i = 0; i < 2; ++i)
        optPatientType[i]->setObjectName(QStringLiteral("optPatientType%1").arg(i));
    optPatientType[0]->setChecked(true);
    for (int i = 0; i < 3; ++i) {
        txtSearch[i] = new QLineEdit(this);
        txtSearch[i]->setObjectName(QStringLiteral("txtSearch%1").arg(i));
        txtSearch[i]->installEventFilter(this);
    }
    ui::KeyFilter::install(txtSearch[0], ui::KeyOption::UpperCase | ui::KeyOption::NoApostrophe);
    ui::KeyFilter::install(txtSearch[1], ui::KeyOption::NoApostrophe);
    ui::KeyFilter::install(txtSearch[2], ui::KeyOption::NoApostrophe);
    Command1 = new QPushButton(QStringLiteral("&Search"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setEnabled(false);
    Command2 = new QPushButton(QStringLiteral("&Close"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    // Enter in a criterion box searches once, through the box.
    Command1->setAutoDefault(false);
    Command2->setAutoDefault(false);
    MSHFlexList = new controls::FlexGrid(this);
    MSHFlexList->setObjectName(QStringLiteral("MSHFlexList"));
    MSHFlexList->installEventFilter(this);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 0);
    ProgressBar1->hide();
    lblMessage = new QLabel(QStringLiteral("Loading..."), this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->hide();
}

void frmSearchRecievable::buildLayout()
{
    auto *types = new QGroupBox(QStringLiteral("Patient Type"), this);
    auto *typeRow = new QHBoxLayout(types);
    for (QRadioButton *o : optPatientType)
        typeRow->addWidget(o);

    auto *criteria = new QGroupBox(QStringLiteral("Search Category"), this);
    auto *criteriaRows = new QVBoxLayout(criteria);
    const char *captions[] = {"Enter Lastname :", "Enter Hospital Number :", "Enter Admission Number :"};
    for (int i = 0; i < 3; ++i) {
        criteriaRows->addWidget(new QLabel(QString::fromLatin1(captions[i]), criteria));
        criteriaRows->addWidget(txtSearch[i]);
    }

    const auto swatch = [this](const QColor &colour, const QString &text) {
        auto *row = new QHBoxLayout;
        auto *box = new QLabel(this);
        box->setFixedSize(14, 14);
        box->setAutoFillBackground(true);
        QPalette p = box->palette();
        p.setColor(QPalette::Window, colour);
        box->setPalette(p);
        row->addWidget(box);
        auto *caption = new QLabel(text, this);
        QPalette c = caption->palette();
        c.setColor(QPalette::WindowText, colour);
        caption->setPalette(c);
        row->addWidget(caption, 1);
        return row;
    };

    auto *left = new QVBoxLayout;
    left->addWidget(types);
    left->addWidget(criteria);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    left->addLayout(buttons);
    left->addLayout(swatch(Billed, QStringLiteral("Billed Patient")));
    left->addLayout(swatch(CashBasis, QStringLiteral("Cash Basis Patient")));
    left->addStretch(1);

    auto *right = new QVBoxLayout;
    right->addWidget(MSHFlexList, 1);
    auto *progress = new QHBoxLayout;
    progress->addWidget(lblMessage);
    progress->addWidget(ProgressBar1, 1);
    right->addLayout(progress);

    auto *all = new QHBoxLayout(this);
    all->addLayout(left);
    all->addLayout(right, 1);
    resize(1240, 560);
}

void frmSearchRecievable::connectSignals()
{
    connect(Command1, &QPushButton::clicked, this, &frmSearchRecievable::SearchPatient);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    for (int i = 0; i < 3; ++i) {
        connect(txtSearch[i], &QLineEdit::textChanged, this, [this, i] { txtSearch_Change(i); });
        connect(txtSearch[i], &QLineEdit::returnPressed, this, &frmSearchRecievable::SearchPatient);
    }
    for (QRadioButton *o : optPatientType)
        connect(o, &QRadioButton::clicked, this, &frmSearchRecievable::ResetPatientList);
    connect(MSHFlexList, &QAbstractItemView::doubleClicked, this, &frmSearchRecievable::ChoosePatient);
}

void frmSearchRecievable::loadLookups()
{
    ResetPatientList();
}

void frmSearchRecievable::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The widths follow the list's own; before the first showing it has none yet.
    if (MSHFlexList->TextMatrix(1, colIdNum).isEmpty())
        ResetPatientList();
}

bool frmSearchRecievable::inPatientSelected() const
{
    return optPatientType[0]->isChecked();
}

void frmSearchRecievable::layOutList()
{
    MSHFlexList->Clear();
    MSHFlexList->setRows(2);
    MSHFlexList->setFormatString(Format);
    MSHFlexList->setCols(7);
    const int number = qRound(MSHFlexList->width() * 15 / 13.0 + 350);
    MSHFlexList->setColWidth(0, 300);
    MSHFlexList->setColWidth(1, number);
    MSHFlexList->setColWidth(2, number);
    MSHFlexList->setColWidth(3, 4 * number);
    for (int col = 4; col <= 6; ++col)
        MSHFlexList->setColWidth(col, number + 1050);
}

void frmSearchRecievable::ResetPatientList()
{
    layOutList();
    MSHFlexList->setEnabled(false);
}

void frmSearchRecievable::SearchPatient()
{
    MSHFlexList->setEnabled(true);
    MSHFlexList->setUpdatesEnabled(false);
    const auto resume = qScopeGuard([this] {
        MSHFlexList->setUpdatesEnabled(true);
        ProgressBar1->hide();
        lblMessage->hide();
    });
    layOutList();
    const bool inPatient = inPatientSelected();
    ui::attempt(this, [&] {
        ReceivableList list = receivablePatients(core::connection(), inPatient ? QStringLiteral("A") : QStringLiteral("O"),
                                                 txtSearch[0]->text(), txtSearch[1]->text(), txtSearch[2]->text());
        db::ResultSet &rows = list.rows;
        if (rows.rowCount() == 0) {
            MSHFlexList->setEnabled(false);
            return;
        }
        ProgressBar1->show();
        lblMessage->show();
        MSHFlexList->fill(rows, 1, controls::FlexGrid::Headings::Keep);
        if (MSHFlexList->isVisible())
            MSHFlexList->setFocus();
        MSHFlexList->setRow(1);
        MSHFlexList->setCol(colHospNum);
        // A date is read whole, whatever the screen's font makes of the widths.
        for (int col = 4; col <= 6; ++col)
            MSHFlexList->widenColToContents(col);
        ColorizePatientList(list.cashBasis);
    });
}

void frmSearchRecievable::ColorizePatientList(const QList<bool> &cashBasis)
{
    const QColor text = palette().color(QPalette::WindowText);
    for (int row = 1; row < MSHFlexList->Rows(); ++row) {
        QColor fore = text;
        if (!MSHFlexList->TextMatrix(row, colBilling).trimmed().isEmpty())
            fore = Billed;
        else if (cashBasis.value(row - 1))
            fore = CashBasis;
        for (int col = 1; col <= 6; ++col)
            MSHFlexList->setCellForeColor(row, col, fore);
    }
}

void frmSearchRecievable::ChoosePatient()
{
    const int row = MSHFlexList->Row();
    if (!MSHFlexList->isEnabled() || row < 1 || MSHFlexList->TextMatrix(row, colIdNum).trimmed().isEmpty())
        return;
    core::Session &s = core::session();
    s.RecvHospNum.clear();
    s.RecvIdNum.clear();
    s.RecvAccountHolder.clear();
    s.RecvADMType.clear();
    s.RecvMembership.clear();
    const QString hospNum = MSHFlexList->TextMatrix(row, colHospNum);
    const QString idNum = MSHFlexList->TextMatrix(row, colIdNum);
    m_choiceReads.reset();
    auto reads = std::make_unique<db::RepeatedReads>(core::connection());
    ui::attempt(this, [&] {
        if (!core::IsForReceivableUpdate(idNum)) {
            ui::showMessage(this,
                            QStringLiteral("Record indicates that the patient's account was already been invoiced! ")
                                + QStringLiteral("\r\n") + QStringLiteral(" Please contact Accounts Receivable section."),
                            Notification, ui::Icon::Information);
            return;
        }
        core::PatientContext patient;
        patient.HospNum = hospNum;
        patient.IdNum = idNum;
        patient.PatientListRow = patient.PatientListRow2 = qint16(row);
        const core::PatientKind kind = inPatientSelected() ? core::PatientKind::InPatient : core::PatientKind::OutPatient;
        if (!core::FillChosenPatient(core::PatientSearchComponent(), kind, patient)) {
            // Nothing of a patient that cannot be opened is handed back.
            ui::showMessage(this, QStringLiteral("No records found."), Notification, ui::Icon::Information);
            return;
        }
        s.RecvHospNum = hospNum;
        s.RecvIdNum = idNum;
        // Every kind of account has its holder printed on the slips.
        s.RecvAccountHolder = patient.AccountHolder;
        m_chosen = patient;
        core::setMainItemEnabled(this, "mnuInfo", false);
        core::setMainItemEnabled(this, "mnuLedger", true);
        core::setMainItemEnabled(this, "mnuRS", true);
        m_choiceReads = std::move(reads);
        accept();
    });
}

bool frmSearchRecievable::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == MSHFlexList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ChoosePatient();
            return true;
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (watched != txtSearch[i])
            continue;
        if (event->type() == QEvent::FocusIn) {
            // One criterion at a time.
            for (int other = 0; other < 3; ++other)
                if (other != i)
                    txtSearch[other]->clear();
        } else if (i == 0 && event->type() == QEvent::KeyPress) {
            const QString typed = static_cast<QKeyEvent *>(event)->text();
            if (typed.size() == 1 && typed.at(0).isDigit())
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmSearchRecievable::keyPressEvent(QKeyEvent *event)
{
    if (event->text() == QLatin1String("'"))
        return;
    QDialog::keyPressEvent(event);
}

void frmSearchRecievable::txtSearch_Change(int index)
{
    Command1->setEnabled(!txtSearch[index]->text().isEmpty());
}

} // namespace receivables

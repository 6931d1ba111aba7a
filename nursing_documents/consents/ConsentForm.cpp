/*
 * The common dialog behind the consent forms: it creates the shared widgets, loads and saves one
 * consent record per admission, prints it and deletes it. A form built on it creates its boxes,
 * registers them with bindColumn and requireText, and then calls layOut and setTabs. setIdNum
 * loads the record, so the boxes, their bindings and the patient's name must be in place before it
 * is called. The list of bound boxes then serves both directions, Form_Load reading into it and
 * entries collecting from it. The buttons lead through cmdButton_Click to saving with printing,
 * closing or deleting.
 */
#include "ConsentForm.h"

#include "Connection.h"
#include "DoctorPicker.h"
#include "ErrorBox.h"
#include "KeyFilter.h"
#include "MessageBox.h"
#include "PatientAge.h"
#include "Session.h"
#include "TransactionUserValidation.h"
#include "consent_queries.h"
#include "document_actions.h"
#include "dialog_frame.h"
#include "modGlobals.h"

#include <QDateEdit>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace nursing_documents {

namespace {

const QString Notification = QStringLiteral("Notification");
const QString Confirmation = QStringLiteral("Confirmation");
// Shared by the picker's display and pickerDateText, so both write a date alike: 5 March 2024 is
// 03/05/2024.
const QString DateText = QStringLiteral("MM/dd/yyyy");

// A line of the paper form with its box standing on the blank.
class BlankLine : public QLabel
{
public:
    // The label's text already contains the blank as underscores, so the label reserves the room
    // the box will cover. The box becomes a child of the label, which then moves, shows and
    // deletes it.
    BlankLine(const QString &before, int blank, const QString &after, QLineEdit *box, QWidget *parent)
        : QLabel(before + QString(blank, u'_') + after, parent), m_before(before), m_blank(blank, u'_'), m_box(box)
    {
        box->setParent(this);
        // No layout manages the box, so the label itself must be kept tall enough not to clip it.
        setMinimumHeight(box->sizeHint().height());
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        placeBox();
    }
    void changeEvent(QEvent *event) override
    {
        QLabel::changeEvent(event);
        // A new font changes the width of the text before the blank without necessarily resizing
        // the label, so the box has to be placed again.
        if (event->type() == QEvent::FontChange)
            placeBox();
    }

private:
    void placeBox()
    {
        const QFontMetrics metrics(font());
        const QRect line = contentsRect();
        const int height = m_box->sizeHint().height();
        m_box->setGeometry(line.left() + metrics.horizontalAdvance(m_before), line.top() + (line.height() - height) / 2,
                           metrics.horizontalAdvance(m_blank), height);
    }

    QString m_before;
    QString m_blank;
    QLineEdit *m_box;
};

} // namespace

ConsentScreen consentScreen(const ConsentTable &table, const QString &formName, const QString &heading,
                            const QString &reportFile, const QString &deletedMessage, const QString &deleteRemark)
{
    ConsentScreen s;
    // Keeps the address only, so the table must outlive the screen and any form made from it; a
    // temporary must not be passed.
    s.table = &table;
    s.formName = formName;
    s.heading = heading;
    s.reportFile = reportFile;
    s.deletedMessage = deletedMessage;
    s.deleteRemark = deleteRemark;
    return s;
}

ConsentForm::ConsentForm(const ConsentScreen &screen, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_screen(screen)
{
    // Works on the form's own copy, so the caller's description is not changed.
    if (m_screen.viewerCaption.isEmpty())
        m_screen.viewerCaption = m_screen.heading;
    setObjectName(screen.formName);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    lblHeading[0] = new QLabel(screen.heading, this);
    lblHeading[0]->setObjectName(QStringLiteral("lblHeading0"));
    core::makeHeading(lblHeading[0]);
    txtPx = new QLineEdit(this);
    txtPx->setObjectName(QStringLiteral("txtPx"));
    txtPx->setReadOnly(true);
    // Shown, never tabbed into.
    txtPx->setFocusPolicy(Qt::ClickFocus);
    for (int i = 0; i < int(cmdButton.size()); ++i) {
        // value() gives an empty caption where the list is shorter than the row of buttons.
        cmdButton[i] = new QPushButton(screen.buttonCaptions.value(i), this);
        cmdButton[i]->setObjectName(QStringLiteral("cmdButton%1").arg(i));
        // Enter belongs to the boxes (the surgeon's runs the doctor search), never to a button.
        cmdButton[i]->setAutoDefault(false);
        connect(cmdButton[i], &QPushButton::clicked, this, [this, i] { cmdButton_Click(i); });
    }
}

QLineEdit *ConsentForm::entryBox(const char *name)
{
    auto *box = new QLineEdit(this);
    box->setObjectName(QString::fromLatin1(name));
    ui::KeyFilter::install(box, ui::KeyOption::UpperCase);
    return box;
}

QLabel *ConsentForm::requiredLabel(const QString &text)
{
    // The red colour only marks the field. A save is held back by requireText, which has to be
    // called separately for the box.
    auto *label = new QLabel(text, this);
    QPalette red = label->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(red);
    return label;
}

void ConsentForm::createSurgeonSearch()
{
    // Must run before surgeonRows, which places both widgets. The button and Enter in the box
    // start the same search.
    txtSurgeon = entryBox("txtSurgeon");
    cmdReqDoc = new QToolButton(this);
    cmdReqDoc->setObjectName(QStringLiteral("cmdReqDoc"));
    cmdReqDoc->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdReqDoc->setToolTip(QStringLiteral("Search doctor"));
    // Keeps the button out of the tab order, so Tab goes from the surgeon straight to the next
    // entry.
    cmdReqDoc->setFocusPolicy(Qt::NoFocus);
    connect(cmdReqDoc, &QToolButton::clicked, this, &ConsentForm::cmdReqDoc_Click);
    connect(txtSurgeon, &QLineEdit::returnPressed, this, &ConsentForm::cmdReqDoc_Click);
}

void ConsentForm::createDatePicker()
{
    dtpDate = new QDateEdit(this);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    dtpDate->setCalendarPopup(true);
    dtpDate->setDisplayFormat(DateText);
}

QGroupBox *ConsentForm::createMinorFrame()
{
    Frame1 = new QGroupBox(QStringLiteral("If Minor/Mentally Incompetent"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    txtMinor = entryBox("txtMinor");
    txtReason = entryBox("txtReason");
    txtRepresentative = entryBox("txtRepresentative");
    txtRelation = entryBox("txtRelation");
    auto *grid = new QGridLayout(Frame1);
    // txtMinor gets no bindColumn here, unlike the three boxes below: LoadPatientAge fills it from
    // the patient's age.
    grid->addWidget(new BlankLine(QStringLiteral("Patient is a minor "), 22, QStringLiteral(" of age."), txtMinor, Frame1), 0, 0,
                    1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Patient is unable to sign because"), Frame1), 1, 0);
    grid->addWidget(txtReason, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Representative:"), Frame1), 2, 0);
    grid->addWidget(txtRepresentative, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Relationship to Patient:"), Frame1), 3, 0);
    grid->addWidget(txtRelation, 3, 1);
    bindColumn(txtReason, QStringLiteral("Reason"));
    bindColumn(txtRepresentative, QStringLiteral("Representative"));
    bindColumn(txtRelation, QStringLiteral("Relation"));
    return Frame1;
}

void ConsentForm::layOut(QLayout *fields)
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *button : cmdButton)
        buttons->addWidget(button);
    QVBoxLayout *inner = core::borderedLayout(this);
    inner->addWidget(lblHeading[0]);
    inner->addLayout(fields);
    inner->addStretch();
    inner->addLayout(buttons);
    // Reads the size hint after everything has been added; a form narrower than 560 is widened to
    // that.
    resize(qMax(560, sizeHint().width()), sizeHint().height());
}

void ConsentForm::setTabs(const QList<QWidget *> &boxes)
{
    QList<QWidget *> order = boxes;
    // The buttons come after the entries: boxes A and B give the chain A, B, then the buttons in
    // their order.
    for (QPushButton *button : cmdButton)
        order.append(button);
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}

void ConsentForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    core::centreOnScreen(this);
}

void ConsentForm::setIdNum(const QString &idNum)
{
    m_idNum = idNum;
    // With ShownAndOpen an error in loading is handled here and the form can still open; otherwise
    // it passes to the caller of setIdNum.
    if (m_screen.openingErrors == ConsentScreen::OpeningErrors::ShownAndOpen)
        ui::attempt(this, [this] { Form_Load(); });
    else
        Form_Load();
}

void ConsentForm::Form_Load()
{
    db::Connection &c = core::connection();
    if (dtpDate) {
        // Today's date by the server is the starting value, set before the record is read so that
        // a stored signing date replaces it.
        core::GetServerDate();
        dtpDate->setDate(core::session().ServerDate.date());
    }
    if (const std::optional<StoredConsent> record = storedConsent(c, *m_screen.table, m_idNum)) {
        for (const BoundBox &b : std::as_const(m_bound))
            if (b.binding == Binding::ReadWrite)
                b.box->setText(record->text(b.column));
        if (dtpDate)
            dtpDate->setDate(record->date(QStringLiteral("DateSigned")));
    }
    txtPx->setText(m_pName);
    // A table with an age reference needs a form that has created txtMinor, because LoadPatientAge
    // writes to it once an age is found.
    if (m_screen.table->ageAt != AgeReference::None)
        LoadPatientAge();
}

void ConsentForm::LoadPatientAge()
{
    const std::optional<QString> age = consentAge(core::connection(), *m_screen.table, m_idNum);
    if (!age)
        return;
    m_age = *age;
    txtMinor->setText(minorAgeText(m_age));
}

void ConsentForm::cmdReqDoc_Click()
{
    ui::attempt(this, [this] {
        // The text typed so far starts the search; if no doctor is chosen, the box keeps it.
        if (const std::optional<components::DoctorItem> doctor = core::pickDoctor(txtSurgeon->text().trimmed()))
            txtSurgeon->setText(core::doctorListName(*doctor));
    });
}

void ConsentForm::notify(const QString &text)
{
    ui::showMessage(this, text, Notification, ui::Icon::Information);
}

void ConsentForm::bindColumn(QLineEdit *box, const QString &column, Binding binding)
{
    m_bound.append({box, column, binding});
}

void ConsentForm::requireText(QLineEdit *box, const QString &message)
{
    // fieldsAccepted checks in the order of these calls, so the first call decides which message
    // appears first.
    m_required.append({box, message});
}

QGridLayout *ConsentForm::surgeonRows(const QString &operationCaption)
{
    // Needs txtSurgeon, cmdReqDoc and txtOperation to exist already. It makes both entries
    // required but binds neither to a column; that takes bindColumn.
    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Patient:"), this), 0, 0);
    fields->addWidget(txtPx, 0, 1, 1, 2);
    fields->addWidget(requiredLabel(QStringLiteral("Surgeon:")), 1, 0);
    fields->addWidget(txtSurgeon, 1, 1);
    fields->addWidget(cmdReqDoc, 1, 2);
    fields->addWidget(requiredLabel(operationCaption), 2, 0);
    fields->addWidget(txtOperation, 2, 1, 1, 2);
    requireText(txtSurgeon, QStringLiteral("Please provide name of surgeon."));
    requireText(txtOperation, QStringLiteral("Please provide procedure details."));
    return fields;
}

bool ConsentForm::fieldsAccepted()
{
    for (const RequiredBox &r : std::as_const(m_required)) {
        // Stops at the first empty box, so the user sees one message at a time. Spaces alone count
        // as empty.
        if (r.box->text().trimmed().isEmpty()) {
            notify(r.message);
            return false;
        }
    }
    return true;
}

QVariantHash ConsentForm::entries() const
{
    QVariantHash values;
    for (const BoundBox &b : m_bound)
        values.insert(b.column, b.box->text());
    if (dtpDate)
        values.insert(QStringLiteral("DateSigned"), dtpDate->date());
    return values;
}

QString ConsentForm::pickerDateText() const
{
    // Empty for a form that has not called createDatePicker.
    return dtpDate ? dtpDate->date().toString(DateText) : QString();
}

void ConsentForm::cmdButton_Click(int Index)
{
    switch (Index) {
    case 0:
        // Saving and deleting run inside attempt, because an exception must not escape from a slot
        // into Qt's event loop.
        ui::attempt(this, [this] { savePrint(); });
        return;
    case 1:
        reject();
        return;
    case 2:
        ui::attempt(this, [this] { deleteRecord(); });
        return;
    default:
        return;
    }
}

void ConsentForm::savePrint()
{
    // The fields are checked first, so their message can appear even without an admission number;
    // an empty number then ends the save silently.
    if (!fieldsAccepted() || m_idNum.isEmpty())
        return;
    if (!core::askTransactionUser(this,
                                  QStringLiteral("Invalid user information! ") + QStringLiteral("\r\n")
                                      + QStringLiteral("Do you really want to save this transaction?"),
                                  Confirmation, ui::Icon::Question))
        return;
    // ValidatedUserID is read only after askTransactionUser has succeeded, so the record is stored
    // under the user confirmed for this save.
    saveConsent(core::connection(), *m_screen.table, m_idNum, entries(), core::session().ValidatedUserID);
    // The record is stored: a template or printer that fails now shows its error over the saved record.
    showDocument(m_screen.reportFile, reportValues(), m_screen.viewerCaption);
}

void ConsentForm::deleteRecord()
{
    // Closes the form only after a completed deletion; otherwise it stays open with its entries.
    if (deleteDocument(this,
                       {m_screen.table->table, m_screen.table->keyColumn(), m_screen.deleteQuestion, m_screen.deletedMessage,
                        m_screen.deleteRemark},
                       m_idNum))
        accept();
}

} // namespace nursing_documents

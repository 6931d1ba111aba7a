/*
 * Collects the remarks that go with one exam order and leaves them in the session and the
 * patient's record. The constructor builds, places and connects the controls and resets the
 * session's earlier answers; the first show then applies what depends on department and client and
 * fixes the height. The specimen and the AM pick-up mark reach the session as they are clicked;
 * Enter checks the input, stores the rest, writes the patient's status and accepts. The session is
 * shared by successive dialogs, so a caller must read the answers before it builds the next one.
 */
#include "frmRemarks.h"

#include "ClientCodes.h"
#include "DoctorPicker.h"
#include "ErrorBox.h"
#include "ExamRequestRules.h"
#include "FlexGrid.h"
#include "KeyFilter.h"
#include "MessageBox.h"
#include "PatientLookups.h"
#include "Session.h"
#include "remarks_queries.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orders {

namespace {

const QString Notification = QStringLiteral("Notification");
const QString Laboratory = QStringLiteral("LB");

// Twips are 1/1440 inch. The heights are outer ones, so FrameTwips comes off before the size is
// set: 4100 - 500 leaves 3600, which is exactly where the reader box begins, and so the plain
// dialog cuts it off.
constexpr int InnerWidthTwips = 5610;
constexpr int PlainHeightTwips = 4100;
constexpr int ReaderHeightTwips = 5730;
// The title bar and borders that the outer height includes.
constexpr int FrameTwips = 500;
constexpr int MaxTextLength = 100;
constexpr int LineTwips = 330;

bool isClient(QLatin1StringView client)
{
    return core::ClientCodes::IsClient(client);
}

// A multi-line box that takes at most `limit` characters, however they come.
void limitLength(QPlainTextEdit *box, int limit)
{
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, limit] {
        const QString text = box->toPlainText();
        // The setPlainText below fires textChanged again; the shortened text then passes this
        // test, so the nesting ends after one level.
        if (text.size() <= limit)
            return;
        QTextCursor cursor = box->textCursor();
        // setPlainText sends the cursor to the start, so its place is taken first and held within
        // the limit: at a limit of 100, a cursor at 130 after a paste ends at 100, one at 40 stays
        // at 40.
        const int at = qMin(cursor.position(), limit);
        box->setPlainText(text.left(limit));
        cursor = box->textCursor();
        cursor.setPosition(at);
        box->setTextCursor(cursor);
    });
}

QPlainTextEdit *textBox(QWidget *parent, const char *name)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    // Without this, Tab would be typed into the text instead of moving to the next field.
    box->setTabChangesFocus(true);
    limitLength(box, MaxTextLength);
    return box;
}

QLabel *captionLabel(const QString &text, QWidget *parent, const QString &name = {})
{
    auto *label = new QLabel(text, parent);
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

} // namespace

// The order of these steps matters: layout and signals use the pointers createControls sets, and
// loadLookups moves and hides controls that buildLayout has already placed.
frmRemarks::frmRemarks(const RemarksRequest &request, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_request(request)
{
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

int frmRemarks::pixels(int twips) const
{
    // At 96 dpi a LineTwips of 330 gives 330 * 96 / 1440 = 22 pixels. The vertical dpi serves
    // widths as well, so the proportions hold.
    return qRound(double(twips) * logicalDpiY() / 1440);
}

void frmRemarks::place(QWidget *widget, int leftTwips, int topTwips, int widthTwips, int heightTwips)
{
    widget->setGeometry(pixels(leftTwips), pixels(topTwips), pixels(widthTwips), pixels(heightTwips));
}

void frmRemarks::createControls()
{
    setObjectName(QStringLiteral("frmRemarks"));
    setWindowTitle(QStringLiteral("Remarks Entry"));
    lblExamType = captionLabel(QStringLiteral("Examination Type"), this, QStringLiteral("lblExamType"));
    optStat[0] = new QRadioButton(QStringLiteral("Routine"), this);
    optStat[1] = new QRadioButton(QStringLiteral("Stat"), this);
    for (int i = 0; i < 2; ++i)
        optStat[i]->setObjectName(QStringLiteral("optStat%1").arg(i));
    chkAMPickUp = new QCheckBox(QStringLiteral("In AM Pick UP"), this);
    chkAMPickUp->setObjectName(QStringLiteral("chkAMPickUp"));
    lblSpecimen[0] = captionLabel(QStringLiteral("Specimen"), this, QStringLiteral("lblSpecimen0"));
    lblSpecimen[1] = captionLabel(QString(), this, QStringLiteral("lblSpecimen1"));
    lblSpecimen[1]->setFrameShape(QFrame::StyledPanel);
    lblSpecimen[1]->setFrameShadow(QFrame::Sunken);
    lblSpecimen[1]->setAutoFillBackground(true);
    cmdSpecimen = new QPushButton(QStringLiteral("..."), this);
    cmdSpecimen->setObjectName(QStringLiteral("cmdSpecimen"));
    // Push buttons in a dialog are auto-default, so Return in another field could press this one;
    // cmdEnter alone keeps that role.
    cmdSpecimen->setAutoDefault(false);
    chkPortable = new QCheckBox(QStringLiteral("Use Portable Machine"), this);
    chkPortable->setObjectName(QStringLiteral("chkPortable"));
    lblTransplant = captionLabel(QStringLiteral("Transplant"), this, QStringLiteral("lblTransplant"));
    cboTransplant = new QComboBox(this);
    cboTransplant->setObjectName(QStringLiteral("cboTransplant"));
    // Editable, so that Form_Load can show the patient's own text even when it is not in the list;
    // NoInsert keeps typed text from becoming a list entry.
    cboTransplant->setEditable(true);
    cboTransplant->setInsertPolicy(QComboBox::NoInsert);
    cboTransplant->addItems({QStringLiteral("Non-Transplant"), QStringLiteral("Transplant")});
    lblDialysis = captionLabel(QStringLiteral("Dialysis"), this, QStringLiteral("lblDialysis"));
    cboDialysis = new QComboBox(this);
    cboDialysis->setObjectName(QStringLiteral("cboDialysis"));
    cboDialysis->setEditable(true);
    cboDialysis->setInsertPolicy(QComboBox::NoInsert);
    cboDialysis->addItems({QStringLiteral("None"), QStringLiteral("Pre-Dialysis"), QStringLiteral("Post-Dialysis")});
    lblRemarks[0] = captionLabel(QStringLiteral("Remarks (PLS. CONFIRM TO NURSE ON DUTY)"), this, QStringLiteral("lblRemarks0"));
    txtRemarks = textBox(this, "txtRemarks");
    lblRemarks[1] = captionLabel(QStringLiteral("Reason of Procedure ( Excluding Additional Requests )"), this,
                                 QStringLiteral("lblRemarks1"));
    txtReason = textBox(this, "txtReason");
    chkToInclude = new QCheckBox(QStringLiteral("To Include (Previous Sample)"), this);
    chkToInclude->setObjectName(QStringLiteral("chkToInclude"));
    cmdEnter = new QPushButton(QStringLiteral("Enter"), this);
    cmdEnter->setObjectName(QStringLiteral("cmdEnter"));
    cmdEnter->setAutoDefault(true);

    fraReader = new QGroupBox(QStringLiteral("Reader"), this);
    fraReader->setObjectName(QStringLiteral("fraReader"));
    // Only slots 2 and 3 are ever filled; slots 0 and 1 of the array stay nullptr and must not be
    // used.
    for (int i : {2, 3}) {
        txtRequestingDoctor[i] = new QLineEdit(fraReader);
        txtRequestingDoctor[i]->setObjectName(QStringLiteral("txtRequestingDoctor%1").arg(i));
    }
    txtRequestingDoctor[3]->setReadOnly(true);
    cmdReqDoc = new QPushButton(QStringLiteral("..."), fraReader);
    cmdReqDoc->setObjectName(QStringLiteral("cmdReqDoc"));
    cmdReqDoc->setAutoDefault(false);
    lblRemarks[2] = captionLabel(QStringLiteral("On-Call(Remarks)"), this, QStringLiteral("lblRemarks2"));
    txtOnCall = textBox(this, "txtOnCall");

    picSpecimen = new QFrame(this);
    picSpecimen->setObjectName(QStringLiteral("picSpecimen"));
    picSpecimen->setFrameShape(QFrame::Box);
    // The panel lies over other fields, which would show through it without a filled background.
    picSpecimen->setAutoFillBackground(true);
    lblSpecimenList = captionLabel(QStringLiteral("Click on the list to select specimen"), picSpecimen);
    mshflexSpecimen = new controls::FlexGrid(picSpecimen);
    mshflexSpecimen->setObjectName(QStringLiteral("mshflexSpecimen"));
    mshflexSpecimen->setSelectionBehavior(QAbstractItemView::SelectRows);
    mshflexSpecimen->setEditTriggers(QAbstractItemView::NoEditTriggers);

    using ui::KeyOption;
    for (QWidget *box : {static_cast<QWidget *>(txtRemarks), static_cast<QWidget *>(txtReason),
                         static_cast<QWidget *>(txtRequestingDoctor[2])})
        ui::KeyFilter::install(box, KeyOption::NoApostrophe | KeyOption::UpperCase);
    // These boxes keep their case as typed; cmdEnter_Click turns the text of the two combo boxes
    // to upper case itself before comparing it.
    for (QWidget *box : {static_cast<QWidget *>(txtOnCall), static_cast<QWidget *>(cboTransplant),
                         static_cast<QWidget *>(cboDialysis), static_cast<QWidget *>(txtRequestingDoctor[3])})
        ui::KeyFilter::install(box, KeyOption::NoApostrophe);
}

void frmRemarks::buildLayout()
{
    // The dialog is laid out where the hospital's users know its fields to be, in twips; its height
    // decides whether the reader and the on-call remarks below the Enter button are in view.
    place(lblExamType, 90, 90, 1600, LineTwips);
    place(optStat[0], 1800, 60, 1100, LineTwips);
    place(optStat[1], 3000, 60, 900, LineTwips);
    place(chkAMPickUp, 3960, 60, 1620, LineTwips);
    place(lblSpecimen[0], 60, 360, 900, LineTwips);
    place(lblSpecimen[1], 960, 360, 4080, LineTwips);
    place(cmdSpecimen, 5100, 345, 450, 360);
    // Shares its strip with the transplant and dialysis fields below. They never show together:
    // this one is for US and XR, the others for laboratory exams only.
    place(chkPortable, 60, 720, 3000, LineTwips);
    place(lblTransplant, 60, 750, 1000, LineTwips);
    place(cboTransplant, 1080, 720, 1680, 360);
    place(lblDialysis, 2820, 750, 800, LineTwips);
    place(cboDialysis, 3660, 720, 1890, 360);
    place(lblRemarks[0], 60, 1020, 5475, 270);
    place(txtRemarks, 60, 1290, 5475, 720);
    place(lblRemarks[1], 60, 2160, 5475, 240);
    place(txtReason, 60, 2400, 5475, 720);
    place(chkToInclude, 90, 3240, 3000, LineTwips);
    place(cmdEnter, 4320, 3180, 1215, 390);
    place(fraReader, 30, 3600, 5550, 615);
    auto *reader = new QHBoxLayout(fraReader);
    reader->setContentsMargins(pixels(60), 0, pixels(60), pixels(30));
    reader->addWidget(txtRequestingDoctor[2], 2);
    reader->addWidget(new QLabel(QStringLiteral("-"), fraReader));
    reader->addWidget(txtRequestingDoctor[3], 5);
    reader->addWidget(cmdReqDoc);
    place(lblRemarks[2], 30, 4200, 3000, 240);
    place(txtOnCall, 60, 4440, 5475, 720);
    // Covers the fields from 480 down to 480 + 2745 = 3225 twips instead of having a row of its
    // own, so it is shown only while a specimen is being picked.
    place(picSpecimen, 1650, 480, 3795, 2745);
    auto *panel = new QVBoxLayout(picSpecimen);
    panel->setContentsMargins(pixels(60), pixels(60), pixels(60), pixels(60));
    panel->addWidget(lblSpecimenList);
    panel->addWidget(mshflexSpecimen, 1);
    setFixedSize(pixels(InnerWidthTwips), pixels(PlainHeightTwips - FrameTwips));
    // The first show puts the focus on cmdEnter, so a user can confirm at once with Return or go
    // on with Tab to the remarks and then the reason.
    setTabOrder(cmdEnter, txtRemarks);
    setTabOrder(txtRemarks, txtReason);
}

void frmRemarks::connectSignals()
{
    for (int i = 0; i < 2; ++i)
        connect(optStat[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // Switching fires toggled for both buttons, so only the one coming on counts. Unlike
            // clicked, toggled also fires when code calls setChecked, and chkAMPickUp_Click and
            // Form_Activate have to allow for that.
            if (on)
                optStat_Click(i);
        });
    connect(chkAMPickUp, &QCheckBox::clicked, this, &frmRemarks::chkAMPickUp_Click);
    connect(chkToInclude, &QCheckBox::clicked, this, &frmRemarks::chkToInclude_Click);
    connect(cmdSpecimen, &QPushButton::clicked, this, &frmRemarks::cmdSpecimen_Click);
    connect(mshflexSpecimen, &QAbstractItemView::clicked, this, &frmRemarks::mshflexSpecimen_Click);
    connect(cmdReqDoc, &QPushButton::clicked, this, &frmRemarks::cmdReqDoc_Click);
    connect(cmdEnter, &QPushButton::clicked, this, &frmRemarks::cmdEnter_Click);
    txtRequestingDoctor[2]->installEventFilter(this);
}

void frmRemarks::loadLookups()
{
    // Shown only where the department, the client or the settings ask for them.
    for (QWidget *w : {static_cast<QWidget *>(lblTransplant), static_cast<QWidget *>(cboTransplant),
                       static_cast<QWidget *>(lblDialysis), static_cast<QWidget *>(cboDialysis),
                       static_cast<QWidget *>(chkToInclude), static_cast<QWidget *>(chkPortable),
                       static_cast<QWidget *>(chkAMPickUp), static_cast<QWidget *>(picSpecimen)})
        w->hide();
    Form_Load();
    // Form_Load enables the specimen row whatever the request says, so the request's own setting
    // has to come after it.
    lblSpecimen[1]->setEnabled(m_request.specimenEnabled);
    cmdSpecimen->setEnabled(m_request.specimenEnabled);
}

void frmRemarks::Form_Load()
{
    core::Session &s = core::session();
    lblSpecimen[1]->setEnabled(true);
    cmdSpecimen->setEnabled(true);
    s.ExamRemarks.clear();
    txtRemarks->clear();
    // The "0" stands until a row of the specimen list is clicked. As it is not empty, the specimen
    // check in cmdEnter_Click then depends on the label's text alone.
    s.ExamSpecimen = QStringLiteral("0");
    s.RemarksCancelled = false;
    resetSpecimenGrid();
    cboDialysis->setEditText(s.CurrentPatient.DialysisText);
    cboTransplant->setEditText(s.CurrentPatient.TransplantText);
    s.ExamAMPickUp = false;
    s.ExamToInclude = false;
    if (m_request.DeptID == Laboratory) {
        m_examId = m_request.ExamID;
        ui::attempt(this, [this] {
            QString code;
            lblSpecimen[1]->setText(core::GetLabExamSpecimen(m_examId.trimmed(), code));
        });
        buildSpecimenList();
        if (isClient(core::ClientCodes::ZOVA)) {
            for (QWidget *w : {static_cast<QWidget *>(chkToInclude), static_cast<QWidget *>(lblTransplant),
                               static_cast<QWidget *>(cboTransplant), static_cast<QWidget *>(lblDialysis),
                               static_cast<QWidget *>(cboDialysis)})
                w->show();
            // The combo boxes end at 720 + 360 = 1080 twips, below the normal top of this caption
            // at 1020, so both move down by 120. The remarks box then ends at 2130, still above
            // the reason's caption at 2160.
            place(lblRemarks[0], 60, 1140, 5475, 270);
            place(txtRemarks, 60, 1410, 5475, 720);
        } else {
            chkToInclude->hide();
        }
    }
    for (QWidget *w : {static_cast<QWidget *>(lblSpecimen[0]), static_cast<QWidget *>(lblSpecimen[1]),
                       static_cast<QWidget *>(cmdSpecimen)}) {
        w->show();
        w->setEnabled(true);
    }
}

void frmRemarks::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A show event can come again, for instance when the window is restored; a second
    // Form_Activate would put the priority back to Routine and could clear the remarks typed so
    // far.
    if (m_activated)
        return;
    m_activated = true;
    Form_Activate();
    cmdEnter->setFocus();
}

void frmRemarks::Form_Activate()
{
    const core::Session &s = core::session();
    core::session().ExamPortable = false;
    const bool laboratory = m_request.DeptID == Laboratory;
    if (laboratory)
        buildSpecimenList();
    chkPortable->setVisible(m_request.DeptID == u"US" || m_request.DeptID == u"XR");
    chkAMPickUp->setVisible(s.SystemSettings.EnableAMPickUPNonLB() || laboratory);
    // Checking Routine also runs optStat_Click and clears the remarks. These defaults must precede
    // applyStatRule, which works on the same two buttons and would have its result overwritten.
    optStat[0]->setChecked(true);
    optStat[1]->setChecked(false);
    optStat[0]->setEnabled(true);
    optStat[1]->setEnabled(true);
    if (laboratory)
        applyStatRule();
    // This reads the session's ExamDept, not the request's DeptID, so the opener must have set it
    // before the dialog is shown.
    const bool reader = isClient(core::ClientCodes::GXE) && s.ExamDept == u"HS";
    m_heightTwips = reader ? ReaderHeightTwips : PlainHeightTwips;
    setFixedSize(pixels(InnerWidthTwips), pixels(m_heightTwips - FrameTwips));
    // Lying outside the window does not keep a field from taking the focus, so the code box and
    // its button are disabled as well when no reader is wanted.
    txtRequestingDoctor[2]->setEnabled(reader);
    cmdReqDoc->setEnabled(reader);
}

void frmRemarks::applyStatRule()
{
    // m_examId is filled for laboratory exams only, so both callers test the department first.
    ui::attempt(this, [this] { core::SetLabStatOption(m_examId, {optStat[0], optStat[1]}); });
}

void frmRemarks::resetSpecimenGrid()
{
    mshflexSpecimen->Clear();
    mshflexSpecimen->setRows(2);
    mshflexSpecimen->setCols(3);
    // Column 1 carries the specimen's code at zero width, out of the user's sight but there for
    // mshflexSpecimen_Click to read.
    const int widths[] = {0, 0, 3000};
    for (int col = 0; col < 3; ++col)
        mshflexSpecimen->setColWidth(col, widths[col]);
    mshflexSpecimen->setTextMatrix(0, 2, QStringLiteral("List of Specimens"));
}

void frmRemarks::buildSpecimenList()
{
    resetSpecimenGrid();
    // Without several specimens to choose from the panel stays closed, and the specimen text
    // loaded by Form_Load stands.
    if (!core::session().MultipleSpecimens) {
        picSpecimen->hide();
        return;
    }
    QList<Specimen> specimens;
    try {
        // Caught here rather than through ui::attempt because the panel has to be hidden before
        // the error is shown.
        specimens = labExamSpecimenList(core::connection(), m_examId.trimmed());
    } catch (const std::exception &e) {
        picSpecimen->hide();
        ui::ShowErrorMessage(e, this);
        return;
    }
    if (specimens.isEmpty())
        return;
    // The reset grid already has a heading in row 0 and one empty row, so the first specimen adds
    // none: three specimens take two AddItem calls and fill rows 1 to 3.
    for (int i = 0; i < specimens.size(); ++i) {
        if (i > 0)
            mshflexSpecimen->AddItem(QString());
        mshflexSpecimen->setTextMatrix(i + 1, 1, specimens.at(i).code);
        mshflexSpecimen->setTextMatrix(i + 1, 2, specimens.at(i).description);
    }
    picSpecimen->show();
    picSpecimen->raise();
}

void frmRemarks::mshflexSpecimen_Click()
{
    const int row = mshflexSpecimen->Row();
    // Row 0 holds the heading, so a specimen can only come from row 1 on.
    if (row < 1)
        return;
    core::session().ExamSpecimen = mshflexSpecimen->TextMatrix(row, 1);
    lblSpecimen[1]->setText(mshflexSpecimen->TextMatrix(row, 2));
    picSpecimen->hide();
}

void frmRemarks::cmdSpecimen_Click()
{
    buildSpecimenList();
}

void frmRemarks::mousePressEvent(QMouseEvent *event)
{
    // A click beside the specimen list closes it without a choice.
    if (childAt(event->position().toPoint()) == nullptr)
        picSpecimen->hide();
    QDialog::mousePressEvent(event);
}

// Either choice replaces the whole remarks text rather than adding to it.
void frmRemarks::optStat_Click(int index)
{
    if (index == 0)
        txtRemarks->clear();
    else
        txtRemarks->setPlainText(QStringLiteral("STAT"));
}

void frmRemarks::chkAMPickUp_Click()
{
    core::Session &s = core::session();
    if (chkAMPickUp->isChecked()) {
        // Must come before the remarks are set: leaving Stat runs optStat_Click(0), which empties
        // the box and would wipe out the pick-up text.
        optStat[0]->setChecked(true);
        optStat[1]->setEnabled(false);
        txtRemarks->setPlainText(QStringLiteral("In AM PICK UP"));
        s.ExamAMPickUp = true;
        chkToInclude->hide();
        return;
    }
    optStat[1]->setEnabled(true);
    optStat[0]->setChecked(true);
    // Routine is already checked at this point, so setChecked above fires no toggled signal and
    // the pick-up text has to be cleared here.
    txtRemarks->clear();
    s.ExamAMPickUp = false;
    if (m_request.DeptID == Laboratory) {
        // Stat has just been enabled without regard to the exam, so the laboratory rule has to be
        // applied once more.
        applyStatRule();
        chkToInclude->show();
    }
}

void frmRemarks::chkToInclude_Click()
{
    // Ticking either mark hides the other, so an order cannot be given both. This box belongs to
    // laboratory exams, which are offered the pick-up mark whatever the settings say, so bringing
    // it back needs no further test.
    chkAMPickUp->setVisible(!chkToInclude->isChecked());
}

bool frmRemarks::lookUpReader()
{
    const std::optional<components::DoctorItem> doctor = core::findDoctorByCode(txtRequestingDoctor[2]->text().trimmed(), this);
    // Without a doctor both boxes stay as they are, and the caller decides what happens to the
    // focus.
    if (!doctor)
        return false;
    txtRequestingDoctor[2]->setText(doctor->ResultCode);
    txtRequestingDoctor[3]->setText(core::doctorListName(*doctor));
    return true;
}

void frmRemarks::cmdReqDoc_Click()
{
    lookUpReader();
}

bool frmRemarks::eventFilter(QObject *watched, QEvent *event)
{
    // The lookup gets this dialog as its parent, and a window opened on it would take the focus
    // from the code box; m_lookingUp keeps that FocusOut from starting a second lookup inside the
    // first.
    if (watched == txtRequestingDoctor[2] && !m_lookingUp) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Cleared first, so that a lookup without a result does not leave the previous
                // reader's name beside a new code.
                txtRequestingDoctor[3]->clear();
                m_lookingUp = true;
                lookUpReader();
                m_lookingUp = false;
                // The key ends here; passed on, Return would reach the dialog and press its
                // default button.
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Leaving the box for another field looks the reader up; a box or window taking the focus
            // for a while does not.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // isVisible keeps a dialog that is being closed from starting a lookup when its box
            // loses the focus.
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && isVisible()) {
                m_lookingUp = true;
                if (!lookUpReader())
                    txtRequestingDoctor[2]->setFocus();
                m_lookingUp = false;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmRemarks::cmdEnter_Click()
{
    core::Session &s = core::session();
    const QString remarks = txtRemarks->toPlainText();
    const QString reason = txtReason->toPlainText();
    // ExamToInclude is taken from the check box alone, so the same words typed as free text would
    // leave the mark unset. Both texts are compared in upper case, so "To include" is caught too.
    if (isClient(core::ClientCodes::ZOVA)
        && (remarks.toUpper().contains(u"TO INCLUDE") || reason.toUpper().contains(u"TO INCLUDE"))) {
        ui::showMessage(this, QStringLiteral("Please use the checkbox below to tag exam as TO INCLUDE."), Notification,
                        ui::Icon::Critical);
        return;
    }
    static const QStringList reasonRequired = {QStringLiteral("MR"), QStringLiteral("MI"), QStringLiteral("CT"),
                                               QStringLiteral("US"), QStringLiteral("XR")};
    // A reason made of blanks only counts as missing.
    if ((isClient(core::ClientCodes::TQB) || s.HospitalInfo.blnRequireRadioReason)
        && reasonRequired.contains(m_request.DeptID) && reason.trimmed().isEmpty()) {
        ui::showMessage(this, QStringLiteral("Please enter reason of procedure."), Notification, ui::Icon::Critical);
        txtReason->setFocus();
        return;
    }
    s.ExamPortable = chkPortable->isChecked();
    if (isClient(core::ClientCodes::GXE)) {
        s.ExamRequestingDoctor = txtRequestingDoctor[2]->text();
        s.ExamOnCall = txtOnCall->toPlainText();
    }
    // The list opens again so the user can choose at once. Nothing below has run yet, so the
    // priority, remarks and patient status are still unsaved.
    if (m_request.DeptID == Laboratory && (s.ExamSpecimen.isEmpty() || lblSpecimen[1]->text().isEmpty())) {
        ui::showMessage(this, QStringLiteral("Please select specimen."), Notification, ui::Icon::Warning);
        buildSpecimenList();
        return;
    }
    s.ExamStat = optStat[1]->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    s.ExamRemarks = remarks;
    s.ExamReason = reason;

    core::PatientContext &patient = s.CurrentPatient;
    // Text outside the list, an empty box included, leaves the ID as it was. The boxes are read
    // even when hidden, in which case they hold the text Form_Load took from the patient.
    const QString transplant = cboTransplant->currentText().trimmed().toUpper();
    if (transplant == u"NON-TRANSPLANT")
        patient.TransplantID = QStringLiteral("0");
    else if (transplant == u"TRANSPLANT")
        patient.TransplantID = QStringLiteral("1");
    // For example, "Pre-Dialysis" becomes "PRE-DIALYSIS" and sets the ID to 1.
    const QString dialysis = cboDialysis->currentText().trimmed().toUpper();
    if (dialysis == u"NONE")
        patient.DialysisID = QStringLiteral("0");
    else if (dialysis == u"PRE-DIALYSIS")
        patient.DialysisID = QStringLiteral("1");
    else if (dialysis == u"POST-DIALYSIS")
        patient.DialysisID = QStringLiteral("2");
    // Needs the IDs set just above and the request's DeptID, which is cleared below. The status is
    // loaded after this write so that it can include the new values.
    Update_OtherInfo();
    ui::attempt(this, [this] {
        core::ChartCaption caption;
        core::LoadPatientSpecialStatus(m_request.IdNum, caption);
    });
    s.ExamAMPickUp = chkAMPickUp->isChecked();
    s.ExamToInclude = chkToInclude->isChecked();
    // The request is the dialog's own copy, but ExamDept belongs to the session: after Enter the
    // opener finds it empty, while a cancelled dialog leaves it alone.
    m_request.ExamID.clear();
    m_request.DeptID.clear();
    s.ExamDept.clear();
    accept();
}

void frmRemarks::Update_OtherInfo()
{
    // Written at once on its own, whether or not the exam is ever sent.
    const core::Session &s = core::session();
    const core::PatientContext &patient = s.CurrentPatient;
    ui::attempt(this, [&] {
        updatePatientOtherInfo(core::connection(), s.CurrentUser.EmployeeCode, m_request.DeptID, m_request.IdNum,
                               patient.TransplantID, patient.DialysisID);
    });
}

// QDialog brings both Esc and the close box here, so this one place marks the cancel. Form_Load
// set the flag to false, and Enter leaves it so.
void frmRemarks::reject()
{
    core::session().RemarksCancelled = true;
    QDialog::reject();
}

} // namespace orders

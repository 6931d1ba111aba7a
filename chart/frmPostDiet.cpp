/*
 * Lets the user pick a diet from the catalogue and posts it for one admission. setEntry() comes
 * first and loads the current code and remarks; searchDiet() replaces them with a picked record.
 * The diet code field steers the flow: typing a name empties it, a pick fills it, and save() posts
 * when it holds a code but opens the pick list when it is blank. The opener can read savedDiet()
 * after acceptance.
 */
#include "frmPostDiet.h"

#include "KeyFilter.h"
#include "MessageBox.h"
#include "ProcessState.h"
#include "Session.h"
#include "SharedComponents.h"
#include "modGlobals.h"
#include "ward_buttons.h"
#include "ward_queries.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace chart {

frmPostDiet::frmPostDiet(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPostDiet"));
    setWindowTitle(QStringLiteral("Post New Diet"));
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void frmPostDiet::createControls()
{
    const auto box = [this](const char *name) {
        auto *b = new QLineEdit(this);
        b->setObjectName(QString::fromLatin1(name));
        ui::KeyFilter::install(b, ui::KeyOption::NoApostrophe);
        return b;
    };
    txtOldDiet = box("txtOldDiet");
    txtOldDiet->setReadOnly(true);
    txtNewDiet = box("txtNewDiet");
    ui::KeyFilter::install(txtNewDiet, ui::KeyOption::NoApostrophe | ui::KeyOption::UpperCase);
    // Lets eventFilter() see Enter in this field and start a search with the typed name.
    txtNewDiet->installEventFilter(this);
    txtDietCode = box("txtDietCode");
    txtDietCode->setReadOnly(true);
    txtRemarks = box("txtRemarks");
    cmdSearchDiet = new QPushButton(QStringLiteral("..."), this);
    cmdSearchDiet->setObjectName(QStringLiteral("cmdSearchDiet"));
    // Keeps Enter in the other fields from opening the pick list as a default button would.
    cmdSearchDiet->setAutoDefault(false);
    chkExtraMeal = new QCheckBox(QStringLiteral("Extra Meal"), this);
    chkExtraMeal->setObjectName(QStringLiteral("chkExtraMeal"));
    Command1[0] = new QPushButton(QStringLiteral("&Save"), this);
    Command1[1] = new QPushButton(QStringLiteral("&Close"), this);
    for (int i = 0; i < 2; ++i) {
        Command1[i]->setObjectName(QStringLiteral("Command1%1").arg(i));
        Command1[i]->setAutoDefault(false);
    }
}

void frmPostDiet::buildLayout()
{
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Current Diet"), this), 0, 0);
    grid->addWidget(txtOldDiet, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("New Diet"), this), 1, 0);
    grid->addWidget(txtNewDiet, 1, 1);
    grid->addWidget(cmdSearchDiet, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Diet Code"), this), 2, 0);
    grid->addWidget(txtDietCode, 2, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Remarks"), this), 3, 0);
    grid->addWidget(txtRemarks, 3, 1, 1, 2);
    grid->addWidget(chkExtraMeal, 4, 1);
    grid->setColumnMinimumWidth(1, 280);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1[0]);
    buttons->addWidget(Command1[1]);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

void frmPostDiet::connectSignals()
{
    connect(cmdSearchDiet, &QPushButton::clicked, this, &frmPostDiet::cmdSearchDiet_Click);
    // textEdited fires for the user's typing but not for setText(). With textChanged, the clearing
    // would also run when searchDiet() fills in the picked name.
    connect(txtNewDiet, &QLineEdit::textEdited, this, &frmPostDiet::txtNewDiet_TextEdited);
    for (int i = 0; i < 2; ++i)
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
}

void frmPostDiet::loadLookups() {}

// The old diet's name comes from the caller, while its code and remarks are read from the
// database. As the code field is filled here, Save without a new pick posts the current diet
// again, for instance with other remarks or an extra meal.
void frmPostDiet::setEntry(const DietEntry &entry)
{
    m_entry = entry;
    txtOldDiet->setText(entry.Diet);
    const CurrentDiet current = currentDiet(core::connection(), entry.IdNum);
    txtDietCode->setText(current.DietID);
    txtRemarks->setText(current.DietRemarks);
    // Kept apart because txtRemarks can be edited or overwritten by a pick, and the order must
    // still carry the old remarks.
    m_remarksAtOpening = current.DietRemarks;
}

// Both Enter keys search for the typed text. Returning true ends the key's journey here, so the
// dialog does not act on it as well.
bool frmPostDiet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtNewDiet && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            searchDiet(txtNewDiet->text());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmPostDiet::txtNewDiet_TextEdited()
{
    // A typed name is not a diet until it is picked: the code of an earlier pick no longer goes with it.
    txtDietCode->clear();
}

void frmPostDiet::cmdSearchDiet_Click()
{
    // The button searches with empty criteria, even when a name has been typed; Enter in the field
    // is the way to search by that name.
    searchDiet(QString());
}

// When the search returns false the fields stay as they are, so a code cleared by typing remains
// empty. A pick sets name, code and remarks together, which keeps them matched but replaces
// remarks typed before it.
void frmPostDiet::searchDiet(const QString &criteria)
{
    ui::attempt(this, [&] {
        components::clsCodeSearch &search = codeSearch();
        if (!search.SearchListing(criteria, components::Diets))
            return;
        const components::DietItem &diet = search.DietRecord();
        txtNewDiet->setText(diet.Diet);
        txtDietCode->setText(diet.ResultCode);
        txtRemarks->setText(diet.Remarks);
    });
}

void frmPostDiet::Command1_Click(int index)
{
    if (index == 1) {
        reject();
        return;
    }
    save();
}

// The order is put together before the user is asked for, and user, station and date are added
// afterwards. Declining the user leaves the dialog open with its fields intact.
void frmPostDiet::save()
{
    // No diet to post yet: the pick list comes first, and only the next Save posts what was picked.
    if (txtDietCode->text().trimmed().isEmpty()) {
        cmdSearchDiet_Click();
        return;
    }
    DietOrder order;
    order.IdNum = m_entry.IdNum;
    order.HospNum = m_entry.HospNum;
    order.DietID = txtDietCode->text();
    order.Remarks = txtRemarks->text();
    // The mark travels as text: Y when ticked, an empty string when not.
    order.ExtraMeal = chkExtraMeal->checkState() != Qt::Unchecked ? QStringLiteral("Y") : QString();
    order.OldDiet = txtOldDiet->text();
    order.OldRemarks = m_remarksAtOpening;
    if (!askTransactionUser(this))
        return;
    try {
        // Called before ServerDate is read for the order date. It stands inside the try, so a
        // failure here is reported and nothing is posted.
        core::GetServerDate();
        const core::Session &s = core::session();
        order.OrderDate = s.ServerDate;
        order.UserID = s.ValidatedUserID;
        order.UserName = s.ValidatedUserName;
        order.StationCode = s.StationCode;
        // Assigned when saveDiet() returns; if it throws, savedDiet() keeps its previous value and
        // the dialog stays open for another attempt.
        m_savedDiet = saveDiet(core::connection(), order);
    } catch (const std::exception &e) {
        ui::showMessage(this, QStringLiteral("Error While Saving New Diet  ") + QString::fromUtf8(e.what()),
                        QStringLiteral("Surgivant"), ui::Icon::NoIcon);
        return;
    }
    ui::showMessage(this, QStringLiteral("Successfully updated patient's diet."), QStringLiteral("Notification"),
                    ui::Icon::Information);
    accept();
}

} // namespace chart

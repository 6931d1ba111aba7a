// The main window's toolbar: its buttons, the Reports drop-down and the next charge-slip number.
#include "mdiORMenu.h"

#include "ChargeLookups.h"
#include "ErrorBox.h"
#include "MenuCommands.h"
#include "MessageBox.h"
#include "ProcessState.h"
#include "ScreenRegistry.h"
#include "SharedComponents.h"
#include "UserRights.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace shell {

namespace {

const QString Notification = QStringLiteral("Notification");

// Keeps a widget at the right end of a toolbar, in room that the toolbar's buttons leave free for it.
class RightEndOfToolbar : public QObject
{
public:
    // The toolbar is the parent, so this object is deleted with it and needs no other owner. Both
    // the toolbar and the widget are watched, since a change in either can move the right end.
    RightEndOfToolbar(QToolBar *toolbar, QWidget *widget) : QObject(toolbar), m_toolbar(toolbar), m_widget(widget)
    {
        toolbar->installEventFilter(this);
        widget->installEventFilter(this);
        place();
    }

protected:
    // A resize of either one repositions the widget, and so does a layout request from the widget,
    // for example when a longer number changes its size hint. Returning false lets the event go on
    // to its receiver. place() causes resize events itself, but once the geometry is unchanged no
    // more follow.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || (watched == m_widget && event->type() == QEvent::LayoutRequest))
            place();
        return false;
    }

private:
    void place()
    {
        // Uses the preferred size and not the current one, so the widget grows and shrinks with
        // its content.
        const QSize size = m_widget->sizeHint();
        if (m_toolbar->contentsMargins().right() != size.width())
            m_toolbar->setContentsMargins(0, 0, size.width(), 0);
        // Right-aligned and vertically centred. With a toolbar of 1280 by 30 and a hint of 160 by
        // 20, the widget goes to x 1120, y 5, and the right margin becomes 160.
        m_widget->setGeometry(m_toolbar->width() - size.width(), (m_toolbar->height() - size.height()) / 2,
                              size.width(), size.height());
    }

    QToolBar *m_toolbar;
    QWidget *m_widget;
};

} // namespace

// Must run before Form_Load, which hands lblCS1 to the charge-slip display and would otherwise
// pass on a label that does not exist yet.
void mdiORMenu::createToolbar()
{
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Small pictures beside the captions: the six buttons, every alert and the next charge-slip number
    // share one row on a 1280-pixel window.
    Toolbar1->setIconSize(QSize(16, 16));

    struct Button
    {
        const char *caption;
        const char *key;
        const char *tip;
        QStyle::StandardPixmap picture;
    };
    const Button buttons[] = {
        {"Patient List           ", "Open", "Patient List", QStyle::SP_FileDialogDetailedView},
        {"View Reports", "Report", "View Reports", QStyle::SP_FileDialogContentsView},
        {"Exit Application    ", "Exit", "Exit Application", QStyle::SP_DialogCloseButton},
        {"Clinical Operation", "Operation", "Clinical Operation", QStyle::SP_FileDialogInfoView},
        {"Build OR Packages", "Build", "Build OR Packages", QStyle::SP_DirIcon},
        {"RUV List", "RUV", "RUV List", QStyle::SP_FileDialogListView},
    };
    for (const Button &b : buttons) {
        auto *button = new QToolButton(Toolbar1);
        // The key is both the button's object name and the value sent to Toolbar1_ButtonClick.
        // setPatientListRow finds the Operation button by that name, so changing a key affects
        // both places.
        const QString key = QString::fromLatin1(b.key);
        button->setObjectName(key);
        button->setText(QString::fromLatin1(b.caption));
        button->setToolTip(QString::fromLatin1(b.tip));
        button->setIcon(style()->standardIcon(b.picture));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // The key is captured by value, as the loop's variable ends with each pass.
        connect(button, &QToolButton::clicked, this, [this, key] { Toolbar1_ButtonClick(key); });
        if (key == QLatin1String("Report")) {
            auto *menu = new QMenu(button);
            menu->setObjectName(QStringLiteral("ReportMenu"));
            for (const auto &[text, itemKey] : {std::pair{"Audit Report", "Audit"}, std::pair{"Monthly Report", "Month"},
                                                std::pair{"Statistical Report", "Statistics"},
                                                std::pair{"OR Stockcard", "Stockcard"}}) {
                QAction *item = menu->addAction(QString::fromLatin1(text));
                const QString k = QString::fromLatin1(itemKey);
                item->setObjectName(k);
                connect(item, &QAction::triggered, this, [this, k] { Toolbar1_ButtonMenuClick(k); });
            }
            button->setMenu(menu);
            // In this mode the arrow part opens the menu, while a click on the main part emits
            // clicked and reaches Toolbar1_ButtonClick with the key "Report".
            button->setPopupMode(QToolButton::MenuButtonPopup);
        }
        Toolbar1->addWidget(button);
    }

    createAlerts();

    // The next charge-slip number stays at the right end of the toolbar, outside the buttons' row, so
    // that on a narrow screen the buttons go into the toolbar's overflow and the number stays in view.
    Picture2 = new QWidget(Toolbar1);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    auto *row = new QHBoxLayout(Picture2);
    row->setContentsMargins(8, 0, 8, 0);
    lblCS0 = new QLabel(QStringLiteral("Next Charge Slip #"), Picture2);
    lblCS0->setObjectName(QStringLiteral("lblCS0"));
    lblCS1 = new QLabel(Picture2);
    lblCS1->setObjectName(QStringLiteral("lblCS1"));
    QFont bold = lblCS1->font();
    bold.setBold(true);
    lblCS1->setFont(bold);
    row->addWidget(lblCS0);
    row->addWidget(lblCS1);
    // Created last, because it places the widget at once and needs the labels in the layout for a
    // correct size hint. The pointer is not kept, since the toolbar owns the object.
    new RightEndOfToolbar(Toolbar1, Picture2);
}

// Records the patient chosen in the patient list for the Operation button and enables that button.
// The row is stored as given, and a value of 0 or less later counts as no patient chosen, although
// the button is enabled even then.
void mdiORMenu::setPatientListRow(int row, const QString &hospNum, const QString &idNum)
{
    m_patientListRow = row;
    m_patientHospNum = hospNum;
    m_patientIdNum = idNum;
    if (auto *operation = Toolbar1->findChild<QToolButton *>(QStringLiteral("Operation")))
        operation->setEnabled(true);
}

// Dispatches on the button's key. "Open" goes through runCommand with mnuOpen, which works
// although that menu item is hidden, because runCommand does not look at visibility.
void mdiORMenu::Toolbar1_ButtonClick(const QString &key)
{
    if (key == QLatin1String("Open")) {
        runCommand(QStringLiteral("mnuOpen"));
    } else if (key == QLatin1String("Exit")) {
        mnuExitApps_Click();
    } else if (key == QLatin1String("Operation")) {
        ui::attempt(this, [&] {
            const auto &user = core::sharedComponents().CurrentUser;
            // The right is checked for the signed-in employee. A missing user is refused with the
            // same message, and the test order keeps the pointer from being dereferenced when it
            // is empty.
            if (!user || !core::HasRight(QStringLiteral("25"), user->EmployeeCode())) {
                ui::showMessage(this, QStringLiteral("Sorry, you don't have access right on Clinical Operation."),
                                Notification, ui::Icon::Information);
                return;
            }
            // Stays empty unless a row above 0 was recorded. With row 3 the screen gets that
            // patient's two numbers; with row 0 it opens without a patient, and old numbers are
            // not passed on.
            core::ScreenProperties patient;
            if (m_patientListRow > 0)
                patient = {{QStringLiteral("txtId"), m_patientIdNum}, {QStringLiteral("txtHospNum"), m_patientHospNum}};
            core::screens().open(PatientIndexForm, this, patient);
        });
    } else if (key == QLatin1String("RUV")) {
        core::ShowRVSList(this);
    }
    // "Report" opens its drop-down only; "Build" does nothing.
}

// Maps each drop-down key to a menu name and reuses runCommand, so a report started here takes the
// same path as from the menu bar. It runs even where the matching menu item has been hidden.
void mdiORMenu::Toolbar1_ButtonMenuClick(const QString &key)
{
    if (key == QLatin1String("Audit"))
        runCommand(QStringLiteral("mnuAudit"));
    else if (key == QLatin1String("Month"))
        runCommand(QStringLiteral("mnuMonthly"));
    else if (key == QLatin1String("Statistics"))
        runCommand(QStringLiteral("mnuStat"));
    // "Stockcard" does nothing.
}

} // namespace shell

/*
 * Message boxes and modal dialogs go through one installed ui::Seam, and these tests check both
 * sides of it. With a MessageScript installed, showMessage and execModal are answered from its
 * queue and never wait for a user. With the small WhereSeam installed, a box is not shown either,
 * but the window it would have stood over is recorded. A seam is active from its construction to
 * its destruction, so where it is declared in a test decides which calls it answers.
 */
#include "MessageScript.h"
#include "TestMain.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QVBoxLayout>
#include <memory>

namespace {

// A real dialog with one field, for the script to fill in and accept.
class NameDialog : public QDialog
{
    Q_OBJECT
public:
    NameDialog()
    {
        txtName = new QLineEdit(this);
        txtName->setObjectName(QStringLiteral("txtName"));
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(txtName);
        layout->addWidget(buttons);
        // The two connections make Ok and Cancel end the dialog as accepted or rejected.
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    }
    QLineEdit *txtName;
};

// Keeps the window each box was put over.
class WhereSeam : public ui::Seam
{
public:
    // Registers itself, and its destructor sets the seam to null instead of restoring an earlier
    // one, so two seams should not overlap in a test.
    WhereSeam() { ui::installSeam(this); }
    ~WhereSeam() override { ui::installSeam(nullptr); }
    // Answers at once with Ok; the request itself does not matter here, only the parent that
    // showMessage chose.
    QMessageBox::StandardButton message(QWidget *parent, const ui::MessageRequest &) override
    {
        over = parent;
        return QMessageBox::Ok;
    }
    int modal(QDialog &) override { return QDialog::Rejected; }
    // Becomes null by itself if the window is destroyed before the test compares it.
    QPointer<QWidget> over;
};

} // namespace

class tst_MessageBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { core::resetProcessState(); }

    void expectedBoxesAreAnsweredInOrder()
    {
        MessageScript script;
        // Yes is the answer the script will give, and the last argument is the set of buttons the
        // caller has to offer.
        script.expectMessage(QStringLiteral("Save?"), QStringLiteral("Confirmation"), ui::Icon::Question,
                             QMessageBox::Yes, QMessageBox::Yes | QMessageBox::No);
        script.expectMessage(QStringLiteral("Saved."), QStringLiteral("Notification"), ui::Icon::Information);

        QCOMPARE(ui::showMessage(nullptr, QStringLiteral("Save?"), QStringLiteral("Confirmation"), ui::Icon::Question,
                                 QMessageBox::Yes | QMessageBox::No),
                 QMessageBox::Yes);
        // Passes neither icon nor buttons, so it relies on showMessage's defaults, which have to
        // fit the Information box queued above and its Ok answer.
        QCOMPARE(ui::showMessage(nullptr, QStringLiteral("Saved."), QStringLiteral("Notification")), QMessageBox::Ok);
        QVERIFY(script.done());
        QCOMPARE(script.shown().size(), 2);
    }

    void scriptedDialogIsFilledAndClosedWithoutBlocking()
    {
        MessageScript script;
        // The callback gets the dialog as its own type and runs inside execModal. It has to end
        // the dialog itself, as accept() does here, to produce the result checked below.
        script.expectDialog<NameDialog>([](NameDialog &d) {
            QTest::keyClicks(d.txtName, QStringLiteral("NURSE"));
            d.accept();
        });
        NameDialog dialog;
        // An ordinary exec() would wait here for a user; the script returns the result the
        // callback left.
        QCOMPARE(ui::execModal(dialog), int(QDialog::Accepted));
        QCOMPARE(dialog.txtName->text(), QStringLiteral("NURSE"));
        QVERIFY(script.done());
    }

    void expectationNotMetIsReported()
    {
        MessageScript script;
        script.expectMessage(QStringLiteral("Never shown."), QStringLiteral("Notification"), ui::Icon::Information);
        // Has to be registered before done() prints the warning. It also makes the test fail if
        // that warning does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Expected but not shown")));
        QVERIFY(!script.done());
    }

    // A box stands over the dialog the user is in, whoever asks for it; without a dialog over the asker's
    // window, or the window on screen that a form not shown yet belongs to, else over the active window.
    void aBoxStandsOverTheWindowTheUserIsIn_data()
    {
        // The columns name windows instead of pointing to them, since the windows exist only while
        // the test body runs. `asker` is the parent passed in, `active` the window in front, and
        // `over` the parent the box should get.
        QTest::addColumn<QString>("asker");
        QTest::addColumn<QString>("active");
        QTest::addColumn<bool>("dialogOpen");
        QTest::addColumn<QString>("over");
        QTest::newRow("the main window") << "main" << "main" << false << "main";
        // The asker is not on screen but belongs to the main window, and that counts for more than
        // the other window being active. A form with no such owner goes by the active window, as
        // the two rows after this show.
        QTest::newRow("a dialog of the main window not shown yet") << "hidden dialog" << "other" << false << "main";
        QTest::newRow("a form of no window, not shown yet") << "hidden form" << "main" << false << "main";
        QTest::newRow("a form of no window, another window active") << "hidden form" << "other" << false << "other";
        QTest::newRow("nobody") << "" << "main" << false << "main";
        // From here a dialog is open, and it wins even when the main window behind it asks.
        QTest::newRow("the main window, a dialog open") << "main" << "dialog" << true << "dialog";
        QTest::newRow("a dialog not shown yet, a dialog open") << "hidden dialog" << "dialog" << true << "dialog";
        QTest::newRow("nobody, a dialog open") << "" << "dialog" << true << "dialog";
        QTest::newRow("the dialog itself") << "dialog" << "dialog" << true << "dialog";
    }
    void aBoxStandsOverTheWindowTheUserIsIn()
    {
        QFETCH(QString, asker);
        QFETCH(QString, active);
        QFETCH(bool, dialogOpen);
        QFETCH(QString, over);
        // Declared before the dialogs that have it as parent: locals are destroyed in reverse, so
        // the dialogs go first and the main window never tries to delete them.
        QMainWindow main;
        main.show();
        QWidget other;
        other.show();
        const auto hiddenForm = std::make_unique<QWidget>();
        QDialog hiddenDialog(&main);
        QDialog dialog(&main);
        if (dialogOpen) {
            // Set before show(), because a change of modality on a visible window has no effect
            // until it is shown again.
            dialog.setWindowModality(Qt::ApplicationModal);
            dialog.show();
        }
        const QHash<QString, QWidget *> windows{{QStringLiteral("main"), &main}, {QStringLiteral("other"), &other},
                                                {QStringLiteral("hidden form"), hiddenForm.get()},
                                                {QStringLiteral("hidden dialog"), &hiddenDialog},
                                                {QStringLiteral("dialog"), &dialog}};
        windows.value(active)->activateWindow();
        // The choice of window can depend on which one is active, and activation comes later from
        // the window system, so the test waits for it.
        QVERIFY(QTest::qWaitForWindowActive(windows.value(active)));

        WhereSeam where;
        // The rows called "nobody" match no entry, so the lookup hands over a null asker.
        ui::showMessage(windows.value(asker), QStringLiteral("Saved."), QStringLiteral("Notification"));
        QCOMPARE(where.over.data(), windows.value(over));
    }

    void installedScriptIsRemovedWithIt()
    {
        {
            // The inner block ends the script's life before the second check; its constructor
            // alone has installed it.
            MessageScript script;
            QCOMPARE(ui::installedSeam(), static_cast<ui::Seam *>(&script));
        }
        QCOMPARE(ui::installedSeam(), nullptr);
    }
};

SURGIVANT_TEST_MAIN(tst_MessageBox)
#include "tst_MessageBox.moc"

#include "MessageScript.h"
#include "TestMain.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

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
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    }
    QLineEdit *txtName;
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
        script.expectMessage(QStringLiteral("Save?"), QStringLiteral("Confirmation"), ui::Icon::Question,
                             QMessageBox::Yes, QMessageBox::Yes | QMessageBox::No);
        script.expectMessage(QStringLiteral("Saved."), QStringLiteral("Notification"), ui::Icon::Information);

        QCOMPARE(ui::showMessage(nullptr, QStringLiteral("Save?"), QStringLiteral("Confirmation"), ui::Icon::Question,
                                 QMessageBox::Yes | QMessageBox::No),
                 QMessageBox::Yes);
        QCOMPARE(ui::showMessage(nullptr, QStringLiteral("Saved."), QStringLiteral("Notification")), QMessageBox::Ok);
        QVERIFY(script.done());
        QCOMPARE(script.shown().size(), 2);
    }

    void scriptedDialogIsFilledAndClosedWithoutBlocking()
    {
        MessageScript script;
        script.expectDialog<NameDialog>([](NameDialog &d) {
            QTest::keyClicks(d.txtName, QStringLiteral("NURSE"));
            d.accept();
        });
        NameDialog dialog;
        QCOMPARE(ui::execModal(dialog), int(QDialog::Accepted));
        QCOMPARE(dialog.txtName->text(), QStringLiteral("NURSE"));
        QVERIFY(script.done());
    }

    void expectationNotMetIsReported()
    {
        MessageScript script;
        script.expectMessage(QStringLiteral("Never shown."), QStringLiteral("Notification"), ui::Icon::Information);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Expected but not shown")));
        QVERIFY(!script.done());
    }

    void installedScriptIsRemovedWithIt()
    {
        {
            MessageScript script;
            QCOMPARE(ui::installedSeam(), static_cast<ui::Seam *>(&script));
        }
        QCOMPARE(ui::installedSeam(), nullptr);
    }
};

SURGIVANT_TEST_MAIN(tst_MessageBox)
#include "tst_MessageBox.moc"

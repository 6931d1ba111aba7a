#include "MessageScript.h"
#include "ScreenRegistry.h"
#include "TestMain.h"

class tst_ScreenRegistry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { core::resetProcessState(); }

    void registeredScreenOpensWithItsProperties()
    {
        core::ScreenRegistry registry;
        core::ScreenProperties received;
        registry.add(QStringLiteral("frmChart"), [&](QWidget *, const core::ScreenProperties &p) { received = p; });
        MessageScript script;
        QVERIFY(registry.open(QStringLiteral("FRMCHART"), nullptr, {{QStringLiteral("IdNum"), QStringLiteral("1234")}}));
        QCOMPARE(received.value(QStringLiteral("IdNum")).toString(), QStringLiteral("1234"));
        QVERIFY(script.done());
    }

    void screenNotBuiltAnswersWithThePlainBox()
    {
        core::ScreenRegistry registry;
        MessageScript script;
        script.expectMessage(core::ScreenRegistry::notAvailableText(), QStringLiteral("Notification"),
                             ui::Icon::Information);
        QVERIFY(!registry.open(QStringLiteral("frmNotYet")));
        QVERIFY(script.done());
    }
};

SURGIVANT_TEST_MAIN(tst_ScreenRegistry)
#include "tst_ScreenRegistry.moc"

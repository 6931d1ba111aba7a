/*
 * Checks how screens are opened by name and how they receive their properties. A registry looks up
 * the opener for a name and passes the properties on; the ready-made openers create the widget,
 * set its declared Qt properties and place it in the main window's MDI area. The registry tests
 * use a recording function or no opener at all, and the opener tests call the openers directly
 * with a small probe widget.
 */
#include "MessageScript.h"
#include "ScreenOpeners.h"
#include "TestMain.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <stdexcept>

// A screen with one declared property, as the openers set them.
class frmProbe : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString IdNum READ IdNum WRITE setIdNum)

public:
    // Needs to be constructible from a parent alone, since the openers get only the type. Q_OBJECT
    // and Q_PROPERTY let IdNum be set by its name and let qobject_cast recognise the widget.
    explicit frmProbe(QWidget *parent = nullptr) : QWidget(parent) { setObjectName(QStringLiteral("frmProbe")); }
    QString IdNum() const { return m_idNum; }
    void setIdNum(const QString &idNum) { m_idNum = idNum; }

private:
    QString m_idNum;
};

class tst_ScreenRegistry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Clears state kept for the whole process, so that one test does not carry over into the next.
    void init() { core::resetProcessState(); }

    void registeredScreenOpensWithItsProperties()
    {
        core::ScreenRegistry registry;
        core::ScreenProperties received;
        registry.add(QStringLiteral("frmChart"), [&](QWidget *, const core::ScreenProperties &p) { received = p; });
        MessageScript script;
        // Registered as frmChart and opened as FRMCHART: upper and lower case make no difference
        // to the lookup.
        QVERIFY(registry.open(QStringLiteral("FRMCHART"), nullptr, {{QStringLiteral("IdNum"), QStringLiteral("1234")}}));
        QCOMPARE(received.value(QStringLiteral("IdNum")).toString(), QStringLiteral("1234"));
        QVERIFY(script.done());
    }

    void screenOfALaterVersionAnswersWithThePlainBox()
    {
        core::ScreenRegistry registry;
        MessageScript script;
        script.expectMessage(core::ScreenRegistry::notAvailableText(), QStringLiteral("Notification"),
                             ui::Icon::Information);
        // The name is a known one without an opener, so the result is false together with the
        // message, not an exception.
        QVERIFY(!registry.open(core::formsNotInThisVersion().first()));
        QVERIFY(script.done());
    }

    void unknownScreenNameFails()
    {
        core::ScreenRegistry registry;
        MessageScript script;
        // A misspelt name is a programming error: it throws, and no message is expected.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, registry.open(QStringLiteral("frmSerach")));
        QVERIFY(script.done());
    }

    void propertiesGoThroughTheDeclaredSetters()
    {
        QMainWindow main;
        auto *area = new QMdiArea;
        main.setCentralWidget(area);
        const core::ScreenOpener open = core::singleChildScreen<frmProbe>();
        open(&main, {{QStringLiteral("IdNum"), QStringLiteral("2600001")}});
        open(&main, {{QStringLiteral("IdNum"), QStringLiteral("2600002")}});
        // Opening the single-child screen twice leaves one window, and it shows the IdNum of the
        // second call.
        QCOMPARE(area->subWindowList().size(), 1);
        QCOMPARE(qobject_cast<frmProbe *>(area->subWindowList().first()->widget())->IdNum(), QStringLiteral("2600002"));
    }

    // A child window (the chart) opening another screen puts it beside itself in the main window's area,
    // not in a window of its own.
    void aChildWindowOpensItsScreenInTheSameArea()
    {
        QMainWindow main;
        auto *area = new QMdiArea;
        main.setCentralWidget(area);
        auto *opener = new QWidget;
        area->addSubWindow(opener)->show();
        // The opener is called with a widget inside the area, not with the main window, so it has
        // to find the area from there.
        core::childScreen<frmProbe>()(opener, {{QStringLiteral("IdNum"), QStringLiteral("2600003")}});
        QCOMPARE(area->subWindowList().size(), 2);
        // The list is in creation order by default, so the last entry is the new screen.
        QCOMPARE(qobject_cast<frmProbe *>(area->subWindowList().last()->widget())->IdNum(), QStringLiteral("2600003"));
    }

    void anUndeclaredPropertyFailsAndOpensNothing()
    {
        QMainWindow main;
        auto *area = new QMdiArea;
        main.setCentralWidget(area);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 core::childScreen<frmProbe>()(&main, {{QStringLiteral("IdNo"), QStringLiteral("1")}}));
        // The wrong name IdNo must not leave an empty window behind when the exception is thrown.
        QVERIFY(area->subWindowList().isEmpty());
    }
};

SURGIVANT_TEST_MAIN(tst_ScreenRegistry)
#include "tst_ScreenRegistry.moc"

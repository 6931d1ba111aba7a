#include "AgentCharacter.h"
#include "DesktopColormap.h"
#include "RealDisplay.h"
#include "SignedInProgram.h"
#include "TestMain.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

namespace {

// The share of the dialog's own picture that the capture shows alike, outside `covered` (where windows
// over the dialog stand).
double shownAlike(const QImage &captured, const QImage &painted, const QRegion &covered)
{
    if (captured.size() != painted.size())
        return 0;
    qint64 alike = 0, compared = 0;
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x) {
            if (covered.contains(QPoint(x, y)))
                continue;
            ++compared;
            alike += captured.pixel(x, y) == painted.pixel(x, y);
        }
    return compared ? double(alike) / double(compared) : 0;
}

} // namespace

// The program's windows on a display like the wards' (Xvfb at 1366x768 under openbox), as a user sees
// them in a capture of the window by its id.
class tst_WindowsOnTheDisplay : public QObject
{
    Q_OBJECT

    SignedInProgram m_program;

private Q_SLOTS:
    void init() { QVERIFY(m_program.open()); }
    void cleanup() { QVERIFY(m_program.close()); }

    // With the assistant announcing a discharge notice at the screen's lower-right corner, the chart's
    // "Clinical Assessment" opens its 1280x720 dialog inside the work area, and the capture by its id
    // shows it painted at its first showing; the assistant shows its figure and, around it, what lies
    // behind.
    void aLargeDialogShowsPaintedBesideTheAssistant()
    {
        QVERIFY(m_program.start());
        media::AgentCharacter *assistant = m_program.window->agent();
        QVERIFY(assistant->isVisible());
        QVERIFY(m_program.openFromList(QStringLiteral("100004"), 0));
        // From here every window is the real one.
        QVERIFY(m_program.script->done());
        m_program.script.reset();

        QString title;
        QSize size;
        QRect frame, available, whole, beside;
        QPoint origin;
        double alike = 0;
        QImage painted, captured, screen;
        QTimer watcher;
        watcher.setInterval(50);
        connect(&watcher, &QTimer::timeout, this, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            watcher.stop();
            title = dialog->windowTitle();
            if (auto *box = qobject_cast<QMessageBox *>(dialog))
                title += QStringLiteral(": ") + box->text();
            if (QTest::qWaitForWindowExposed(dialog)) {
                size = dialog->size();
                frame = dialog->frameGeometry();
                available = dialog->screen()->availableGeometry();
                whole = dialog->screen()->geometry();
                origin = dialog->mapToGlobal(QPoint(0, 0));
                beside = assistant->frameGeometry();
                painted = dialog->grab().toImage().convertToFormat(QImage::Format_RGB32);
                // The assistant and its speech balloon stand over the dialog.
                QRegion covered(beside.translated(-origin));
                const auto *balloon = assistant->findChild<QWidget *>(QStringLiteral("balloon"));
                if (balloon && balloon->isVisible())
                    covered += balloon->frameGeometry().translated(-origin);
                // The window manager and the server take their time: the capture is taken again until it
                // shows the dialog, for a while.
                const QDeadlineTimer deadline(5000);
                do {
                    QTest::qWait(100);
                    captured = RealDisplay::capture(dialog->winId());
                    alike = shownAlike(captured, painted, covered);
                } while (alike < 0.98 && !deadline.hasExpired());
                screen = RealDisplay::capture();
                painted = dialog->grab().toImage().convertToFormat(QImage::Format_RGB32);
            }
            // Exit, answering its question.
            MessageScript leave;
            leave.expectMessage(QStringLiteral("Are you sure to leave Clinical Assessment?"), QStringLiteral("Confirmation"),
                                ui::Icon::Question, QMessageBox::Yes);
            dialog->reject();
        });
        watcher.start();
        QTest::mouseClick(m_program.inChart<QPushButton>(QStringLiteral("cmdNextPatient9")), Qt::LeftButton);

        QCOMPARE(title, QStringLiteral("Assessment Entry For Clinical Department"));
        QCOMPARE(size, QSize(1280, 720));
        QVERIFY2(available.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(frame.x()).arg(frame.y())
                                                              .arg(frame.width()).arg(frame.height())));
        QVERIFY(!captured.isNull());
        QVERIFY2(alike >= 0.98, qPrintable(QString::number(alike)));

        // The assistant stands at the screen's corner over the dialog: its figure in its robe's colour,
        // and at its window's own corner the dialog behind it.
        QCOMPARE(beside.bottomRight(), whole.bottomRight());
        QVERIFY(frame.intersects(beside));
        QVERIFY(!screen.isNull());
        const QPoint robe = beside.topLeft() + QPoint(beside.width() / 2, beside.height() * 9 / 10);
        QCOMPARE(QColor(screen.pixel(robe)), assistant->file()->robe);
        const QPoint corner = beside.topLeft() + QPoint(2, 2);
        QCOMPARE(QColor(screen.pixel(corner)), QColor(painted.pixel(corner - origin)));
    }
};

SURGIVANT_REAL_DISPLAY_TEST_MAIN(tst_WindowsOnTheDisplay)
#include "tst_WindowsOnTheDisplay.moc"

#pragma once

#include "DesktopColormap.h"
#include "TestMain.h"

#include <QImage>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QWindow>

// A display of the test's own, as the wards run the program: Xvfb at 1366x768 with the openbox window
// manager. Windows are captured as a user captures them, by their id with xwd.
class RealDisplay
{
public:
    RealDisplay() = default;
    ~RealDisplay();
    RealDisplay(const RealDisplay &) = delete;
    RealDisplay &operator=(const RealDisplay &) = delete;

    // Starts the server and the window manager and points DISPLAY and the Qt platform at them; false
    // with the reason in `error`. Before the application is made.
    bool start(QString *error);

    // What xwd takes of the window (0: the whole screen); a null image when it fails.
    static QImage capture(WId window = 0);

private:
    QTemporaryDir m_folder;
    QProcess m_server;
    QProcess m_windowManager;
};

// The main of a test on its own display: the display first, then the application on it.
#define SURGIVANT_REAL_DISPLAY_TEST_MAIN(TestObject)                                                                  \
    int main(int argc, char **argv)                                                                                   \
    {                                                                                                                 \
        db::value::readTimeZoneOnce();                                                                                \
        RealDisplay display;                                                                                          \
        QString error;                                                                                                \
        if (!display.start(&error)) {                                                                                 \
            qCritical("No display for the test: %s", qPrintable(error));                                             \
            return 1;                                                                                                 \
        }                                                                                                             \
        QApplication app(argc, argv);                                                                                 \
        ui::DesktopColormap::install();                                                                               \
        TestObject tc;                                                                                                \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                    \
        return QTest::qExec(&tc, argc, argv);                                                                         \
    }

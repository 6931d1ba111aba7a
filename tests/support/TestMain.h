#pragma once

#include "ProcessState.h"
#include "ResultSet.h"

#include <QApplication>
#include <QTest>

// The main of every test: an application on the offscreen platform, so widgets work without a display.
#define SURGIVANT_TEST_MAIN(TestObject)                                                                                \
    int main(int argc, char **argv)                                                                                   \
    {                                                                                                                 \
        db::value::readTimeZoneOnce();                                                                                \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                                           \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                                  \
        QApplication app(argc, argv);                                                                                 \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                      \
        TestObject tc;                                                                                                \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                    \
        return QTest::qExec(&tc, argc, argv);                                                                         \
    }

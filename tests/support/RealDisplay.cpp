/*
 * Gives tests a real X screen to draw on and reads back what appears there. start() brings up
 * Xvfb, points this process's environment at it, and then runs openbox until it has proved ready.
 * That environment ties the parts together: openbox and xwd both find the display through it, so
 * capture() needs a successful start() first. Qt reads the same variables when the application
 * object is created, so start() has to come before that too.
 */
#include "RealDisplay.h"

#include <QDeadlineTimer>
#include <functional>
#include <QFile>
#include <QThread>
#include <QtEndian>

namespace {

// An XWD file as xwd writes it: a header of 25 big-endian 32-bit fields, the window's name, the colour
// table, then the pixels. Only true-colour pixels of 8 bits a colour are read, three or four bytes each:
// a capture that reads several windows says 24 bits a pixel and still gives four bytes to each.
QImage readXwd(const QByteArray &file)
{
    constexpr int fields = 25;
    if (file.size() < fields * 4)
        return {};
    const auto field = [&file](int i) { return qFromBigEndian<quint32>(file.constData() + 4 * i); };
    const quint32 headerSize = field(0), version = field(1), width = field(4), height = field(5),
                  byteOrder = field(7), bitsPerPixel = field(11), bytesPerLine = field(12), redMask = field(14),
                  greenMask = field(15), blueMask = field(16), colours = field(19);
    // The row length decides, not the stated depth: at width 100, rows of 400 bytes mean four
    // bytes a pixel and rows of 300 mean three. A zero width falls to three.
    const quint32 bytesPerPixel = width && bytesPerLine >= 4 * width ? 4 : 3;
    if (version != 7 || (bitsPerPixel != 24 && bitsPerPixel != 32) || redMask != 0xff0000 || greenMask != 0xff00
        || blueMask != 0xff || bytesPerLine < bytesPerPixel * width)
        return {};
    // The header size already counts the window's name, and a colour entry takes 12 bytes: a
    // header of 107 with 256 colours puts the pixels at 3179.
    const qsizetype start = qsizetype(headerSize) + qsizetype(colours) * 12;
    // Widened before multiplying, so that a large height does not wrap in 32 bits; a truncated
    // capture gives a null image.
    if (file.size() < start + qsizetype(bytesPerLine) * height)
        return {};
    QImage image(int(width), int(height), QImage::Format_RGB32);
    for (quint32 y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const uchar *>(file.constData() + start + qsizetype(y) * bytesPerLine);
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(int(y)));
        for (quint32 x = 0; x < width; ++x) {
            const uchar *p = line + bytesPerPixel * x;
            quint32 value = 0;
            // Byte order 0 stores the lowest byte first, so 33 22 11 00 in hexadecimal becomes
            // 0x112233; otherwise the bytes are taken from the far end.
            for (quint32 b = 0; b < bytesPerPixel; ++b)
                value |= quint32(p[byteOrder == 0 ? b : bytesPerPixel - 1 - b]) << (8 * b);
            // The fourth byte carries no colour, so it is masked off and the pixel made opaque.
            out[x] = 0xff000000 | (value & 0xffffff);
        }
    }
    return image;
}

// The condition is tested before the deadline, so even a wait of 0 ms looks once.
bool waitFor(const std::function<bool()> &done, int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

} // namespace

RealDisplay::~RealDisplay()
{
    // The window manager goes first because it is a client of the server. Each process gets five
    // seconds to end politely before it is killed, and the last wait collects it.
    for (QProcess *process : {&m_windowManager, &m_server})
        if (process->state() != QProcess::NotRunning) {
            process->terminate();
            if (!process->waitForFinished(5000))
                process->kill();
            process->waitForFinished(5000);
        }
}

bool RealDisplay::start(QString *error)
{
    if (!m_folder.isValid()) {
        *error = QStringLiteral("no temporary folder");
        return false;
    }
    // The server names the display it found free on the descriptor given: its standard output here.
    m_server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                            QStringLiteral("0"), QStringLiteral("1366x768x24"), QStringLiteral("-nolisten"),
                                            QStringLiteral("tcp")});
    if (!m_server.waitForStarted(10000)) {
        *error = QStringLiteral("Xvfb does not start: ") + m_server.errorString();
        return false;
    }
    QByteArray number;
    // The number may come in pieces, so reading goes on until the newline: "99" and a newline
    // become ":99". The ten seconds apply to each read, not to the whole.
    while (!number.endsWith('\n')) {
        if (!m_server.waitForReadyRead(10000)) {
            *error = QStringLiteral("Xvfb named no display: ") + QString::fromLocal8Bit(m_server.readAllStandardError());
            return false;
        }
        number += m_server.readAllStandardOutput();
    }
    const QByteArray display = ':' + number.trimmed();
    // Must precede the copy of the environment made for openbox below, or it would look for
    // another display.
    qputenv("DISPLAY", display);
    qputenv("QT_QPA_PLATFORM", "xcb");

    // The window manager runs its start-up command once it manages the screen.
    const QString ready = m_folder.filePath(QStringLiteral("ready"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Cache and settings go into the temporary folder, so the user's own openbox settings do not
    // shape the screen.
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_folder.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_folder.filePath(QStringLiteral("config")));
    m_windowManager.setProcessEnvironment(environment);
    m_windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--startup"), QStringLiteral("touch ") + ready});
    // The wait can also end because openbox stopped, so the file is looked for once more: its
    // presence is what counts as success.
    if (!m_windowManager.waitForStarted(10000)
        || !waitFor([&] { return QFile::exists(ready) || m_windowManager.state() == QProcess::NotRunning; }, 20000)
        || !QFile::exists(ready)) {
        *error = QStringLiteral("openbox does not manage the display: ") + m_windowManager.errorString()
                 + QString::fromLocal8Bit(m_windowManager.readAllStandardError());
        return false;
    }
    return true;
}

QImage RealDisplay::capture(WId window)
{
    QProcess xwd;
    QStringList arguments{QStringLiteral("-silent")};
    // Window 0 stands for the root window, which is the whole screen.
    if (window)
        arguments << QStringLiteral("-id") << QString::number(window);
    else
        arguments << QStringLiteral("-root");
    xwd.start(QStringLiteral("xwd"), arguments);
    // A null image is the one sign of failure, whether xwd did not start, took over 20 seconds,
    // returned an error or wrote something readXwd refuses.
    if (!xwd.waitForFinished(20000) || xwd.exitCode() != 0)
        return {};
    return readXwd(xwd.readAllStandardOutput());
}

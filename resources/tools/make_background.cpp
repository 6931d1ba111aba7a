// Draws the main window's background picture and writes it as a JPEG: make_background <output file>.
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2)
        return 2;

    QImage image(1600, 1000, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, image.height());
    sky.setColorAt(0, QColor(18, 74, 92));
    sky.setColorAt(1, QColor(6, 32, 44));
    p.fillRect(image.rect(), sky);

    // Soft rings, like the lamps over an operating table.
    for (int i = 0; i < 6; ++i) {
        p.setPen(QPen(QColor(120, 200, 210, 40 - i * 5), 18));
        p.setBrush(Qt::NoBrush);
        const int r = 180 + i * 70;
        p.drawEllipse(QPoint(1150, 420), r, r * 7 / 10);
    }

    // A cross of the hospital, in the lower-left quarter.
    QPainterPath cross;
    cross.addRoundedRect(QRectF(260, 560, 80, 240), 12, 12);
    cross.addRoundedRect(QRectF(180, 640, 240, 80), 12, 12);
    cross.setFillRule(Qt::WindingFill);
    p.fillPath(cross, QColor(255, 255, 255, 60));

    QFont title(QStringLiteral("DejaVu Sans"), 64, QFont::Bold);
    p.setFont(title);
    p.setPen(QColor(235, 245, 247));
    p.drawText(QRect(480, 600, 1080, 100), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Surgivant"));
    QFont subtitle(QStringLiteral("DejaVu Sans"), 28);
    p.setFont(subtitle);
    p.setPen(QColor(170, 215, 222));
    p.drawText(QRect(484, 700, 1080, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Operating Room"));
    p.end();

    return image.save(QString::fromLocal8Bit(argv[1]), "JPG", 88) ? 0 : 1;
}

// korvel-render-icon <picture.svg> <out.png> <size>: the picture drawn into
// a transparent square of size pixels.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char *argv[])
{
    // No display is needed to draw into an image.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 4) {
        std::fputs("usage: korvel-render-icon <picture.svg> <out.png> <size>\n", stderr);
        return 2;
    }
    bool sized = false;
    const int size = args.at(3).toInt(&sized);
    QSvgRenderer picture(args.at(1));
    if (!sized || size <= 0 || !picture.isValid()) {
        std::fprintf(stderr, "korvel-render-icon: cannot draw %s at %s\n", qPrintable(args.at(1)), qPrintable(args.at(3)));
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    picture.render(&painter, QRectF(0, 0, size, size));
    painter.end();
    if (!image.save(args.at(2), "PNG")) {
        std::fprintf(stderr, "korvel-render-icon: cannot write %s\n", qPrintable(args.at(2)));
        return 1;
    }
    return 0;
}

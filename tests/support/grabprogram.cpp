// Starts a program on the current X display, waits (bounded) until the screen shows more than an
// empty background, saves a picture of the screen and ends the program.
//
//     grabprogram <program> <picture.png> <timeout ms> [arguments...]
//
// Exit status 0 when a picture was saved, 1 when the screen stayed empty or the program ended
// first, 2 on wrong arguments.
#include <QElapsedTimer>
#include <QHash>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <cstdio>

namespace {

// The screen shows a window of the program's own size: many colours, and more than a fifth of the
// screen away from its background colour. A small window shown first (the start-up progress, which
// a slow build, e.g. one with sanitizers, shows for seconds) is not yet it.
bool showsSomething(const QImage &image)
{
    QSet<QRgb> colours;
    QHash<QRgb, int> counts;
    int samples = 0;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4, ++samples) {
            colours.insert(image.pixel(x, y));
            ++counts[image.pixel(x, y)];
        }
    int background = 0;
    for (const int count : std::as_const(counts))
        background = std::max(background, count);
    return colours.size() >= 8 && (samples - background) * 5 > samples;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: grabprogram <program> <picture.png> <timeout ms> [arguments...]\n");
        return 2;
    }
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(args.at(1), args.mid(4));
    if (!program.waitForStarted()) {
        std::fprintf(stderr, "grabprogram: %s\n", qPrintable(program.errorString()));
        return 1;
    }
    QElapsedTimer clock;
    clock.start();
    const qint64 limit = args.at(3).toLongLong();
    int status = 1;
    while (clock.elapsed() < limit && program.state() == QProcess::Running) {
        QThread::msleep(250);
        const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        if (showsSomething(screen)) {
            QThread::msleep(750); // let the window finish painting
            status = QGuiApplication::primaryScreen()->grabWindow(0).save(args.at(2)) ? 0 : 1;
            break;
        }
    }
    if (program.state() == QProcess::Running) {
        program.terminate();
        if (!program.waitForFinished(5000)) {
            program.kill();
            program.waitForFinished();
        }
    } else {
        std::fprintf(stderr, "grabprogram: the program ended first\n");
    }
    return status;
}

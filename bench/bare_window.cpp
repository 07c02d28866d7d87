// The yardstick of bench_startup: the least a Qt Widgets program does to put
// a window of the client's size on the screen, built with the client's flags.
// It ends as soon as its first frame is painted, as the measured starts do.
// With --text the window also shows one line of text in the system's face,
// so that starting the font machinery is counted on both sides.

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

class Window final : public QWidget
{
public:
    explicit Window(const QElapsedTimer &clock)
        : clock_(clock)
    {
    }

protected:
    bool event(QEvent *event) override
    {
        const bool handled = QWidget::event(event);
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            // The frame reaches the screen once this paint returns.
            QTimer::singleShot(0, this, [this] {
                std::printf("first paint: %.2f ms\n", double(clock_.nsecsElapsed()) / 1e6);
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return handled;
    }

private:
    const QElapsedTimer &clock_;
    bool painted_ = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    Window window(clock);
    window.setWindowTitle(QStringLiteral("bare window"));
    window.resize(1280, 820);
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0)
        (new QVBoxLayout(&window))->addWidget(new QLabel(QStringLiteral("Welcome Back")), 0, Qt::AlignCenter);
    window.show();
    return app.exec();
}

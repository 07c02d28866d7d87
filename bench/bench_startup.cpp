// Time from process start to the first painted screen of the root view, and
// the process's peak memory. Run by hand (not by CI):
//   QT_QPA_PLATFORM=offscreen build/bench/bench_startup

#include "korvel_lms_app.h"
#include "splash_gate.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTextStream>
#include <QTimer>

#include <sys/resource.h>

namespace {

class FirstPaint : public QObject
{
public:
    explicit FirstPaint(QElapsedTimer &clock)
        : clock_(clock)
    {
    }
    qint64 elapsed = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && elapsed < 0 && watched->isWidgetType()) {
            elapsed = clock_.nsecsElapsed();
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

private:
    QElapsedTimer &clock_;
};

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    FirstPaint probe(clock);
    app.installEventFilter(&probe);

    KorvelLmsApp root;
    root.show();
    app.exec();

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    QTextStream out(stdout);
    out << "first paint: " << QString::number(probe.elapsed / 1e6, 'f', 1) << " ms\n";
    out << "peak memory: " << QString::number(usage.ru_maxrss / 1024.0, 'f', 1) << " MiB" << Qt::endl;
    return 0;
}

// What the kit's two measuring and painting caches buy, each paired in the
// same run with the toolkit's own class doing the same work:
//  - MeasuredLabel against QLabel: a card re-bound to another record sets
//    new texts on its labels, and its column then asks them for its hints
//    and its height at the card's width; 2,000 re-bindings of a card with a
//    one-line and a wrapped label;
//  - CachedShadowEffect against QGraphicsDropShadowEffect: a shadowed widget
//    painted again unchanged, as the page scrolls past it (the logo's badge,
//    and the lesson player's tall chapter panel of alike rows), and the
//    panel a pixel taller or shorter at every paint; 200 paints.
// Rounds run the pair in turn, so a busy machine slows both alike.
// Run by hand (not by CI):
//   QT_QPA_PLATFORM=offscreen build/bench/bench_paint_caches [rounds=15]

#include "theme/app_theme.h"
#include "theme/fonts.h"
#include "widgets/cached_shadow_effect.h"
#include "widgets/measured_label.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int rebindings = 2000;
constexpr int paints = 200;
constexpr int cardWidth = 320;

struct Timing
{
    double median = 0;
    double best = 0;
};

// Runs each candidate once per round, in turn, after one warm-up each.
std::vector<Timing> timeInTurn(int rounds, const std::vector<std::function<void()>> &candidates)
{
    std::vector<std::vector<double>> times(candidates.size());
    for (const auto &work : candidates)
        work();
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            QElapsedTimer timer;
            timer.start();
            candidates[i]();
            times[i].push_back(double(timer.nsecsElapsed()) / 1e6);
        }
    }
    std::vector<Timing> out;
    for (auto &t : times) {
        std::sort(t.begin(), t.end());
        out.push_back({t[t.size() / 2], t.front()});
    }
    return out;
}

// Course titles and descriptions as the service sends them, of many lengths.
QStringList serviceTexts(int count)
{
    static const char *const stems[] = {"Class 12 Physics", "Organic chemistry, reaction by reaction",
                                        "परिचय (मुफ्त डेमो क्लास)", "JEE Mathematics: calculus, algebra and coordinate geometry",
                                        "Democracy and diversity", "Lab walkthrough with worked examples and a practice set"};
    QStringList out;
    out.reserve(count);
    for (int i = 0; i < count; ++i)
        out << QString::fromUtf8(stems[i % 6]) + QStringLiteral(" — part ") + QString::number(i);
    return out;
}

// A card's two texts in its column, as wide as a card.
template<typename Label>
struct Card
{
    QWidget widget;
    Label *title = new Label;
    Label *body = new Label;

    Card()
    {
        title->setTextFormat(Qt::PlainText);
        title->setFont(Fonts::inter(14, QFont::Bold));
        body->setTextFormat(Qt::PlainText);
        body->setFont(Fonts::inter(12.5));
        body->setWordWrap(true);
        auto *column = new QVBoxLayout(&widget);
        column->addWidget(title);
        column->addWidget(body);
    }

    // New texts, then what the card's column asks of them for its own hints
    // and its height at the card's width.
    int rebind(const QStringList &texts)
    {
        int sink = 0;
        for (const QString &text : texts) {
            title->setText(text);
            body->setText(text + QStringLiteral(". ") + text);
            QLayout *column = widget.layout();
            sink += column->totalSizeHint().height() + column->totalMinimumSize().height();
            sink += column->totalHeightForWidth(cardWidth);
        }
        return sink;
    }
};

// A plain white panel with rounded corners: rows alike away from its edges.
class Panel final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    }
};

// A window holding one shadowed panel of the size, painted `paints` times.
struct Shadowed
{
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    Panel *panel = new Panel(window.get());

    Shadowed(QGraphicsEffect *effect, QSize size)
    {
        window->resize(size + QSize(48, 48));
        panel->setGeometry(QRect(QPoint(24, 24), size));
        panel->setGraphicsEffect(effect);
        window->show();
    }
    void paint() const
    {
        for (int i = 0; i < paints; ++i)
            window->repaint();
    }
    // A pixel taller or shorter at every paint, as a chapter opens or closes.
    void paintResized() const
    {
        const QSize size = panel->size();
        for (int i = 0; i < paints; ++i) {
            panel->resize(size + QSize(0, i % 2));
            window->repaint();
        }
        panel->resize(size);
    }
};

template<typename Effect>
Effect *shadowOf(Effect *effect, const QColor &color, QPointF offset, qreal blur)
{
    effect->setColor(color);
    effect->setOffset(offset);
    effect->setBlurRadius(blur);
    return effect;
}

void report(const char *what, const Timing &kit, const Timing &plain)
{
    std::printf("%-44s %10.2f %10.2f %10.2f %10.2f %8.1fx\n", what, kit.median, kit.best, plain.median, plain.best,
                plain.median / kit.median);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    AppTheme::apply(app);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;

    const QStringList texts = serviceTexts(rebindings);
    Card<MeasuredLabel> measured;
    Card<QLabel> plain;
    int sink = 0;
    const std::vector<Timing> labels = timeInTurn(rounds, {
        [&] { sink += measured.rebind(texts); },
        [&] { sink += plain.rebind(texts); },
    });

    const QColor badgeShade(0x17, 0x54, 0xF7, 0x33);
    const QColor panelShade(15, 23, 42, 15);
    auto *tall = new CachedShadowEffect(panelShade, QPointF(0, 3), 10);
    tall->setRowsAlike(true);
    const Shadowed cachedBadge(new CachedShadowEffect(badgeShade, QPointF(0, 3), 8), QSize(40, 40));
    const Shadowed plainBadge(shadowOf(new QGraphicsDropShadowEffect, badgeShade, QPointF(0, 3), 8), QSize(40, 40));
    const Shadowed cachedPanel(tall, QSize(360, 1200));
    const Shadowed plainPanel(shadowOf(new QGraphicsDropShadowEffect, panelShade, QPointF(0, 3), 10), QSize(360, 1200));
    for (const Shadowed *shown : {&cachedBadge, &plainBadge, &cachedPanel, &plainPanel}) {
        while (!shown->window->windowHandle() || !shown->window->windowHandle()->isExposed())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    const std::vector<Timing> shadows = timeInTurn(rounds, {
        [&] { cachedBadge.paint(); },
        [&] { plainBadge.paint(); },
        [&] { cachedPanel.paint(); },
        [&] { plainPanel.paint(); },
        [&] { cachedPanel.paintResized(); },
        [&] { plainPanel.paintResized(); },
    });

    std::printf("%d rounds; kit against the toolkit's own class, ms per round\n", rounds);
    std::printf("%-44s %10s %10s %10s %10s %9s\n", "", "kit med", "kit best", "Qt med", "Qt best", "gain");
    report("labels: 2,000 re-bindings", labels[0], labels[1]);
    report("shadow: 200 paints of a 40 x 40 badge", shadows[0], shadows[1]);
    report("shadow: 200 paints of a 360 x 1200 panel", shadows[2], shadows[3]);
    report("  resized at every paint", shadows[4], shadows[5]);
    return sink == 0 ? 1 : 0;
}

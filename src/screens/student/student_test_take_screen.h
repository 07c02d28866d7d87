#pragma once

#include "models/test_model.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class BusyButton;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace TestsViews {
class LinearBar;
class Pill;
class TopBar;
} // namespace TestsViews

// What drives the countdown: a tick every second while started. Tests put a
// hand-driven one in its place.
class CountdownTicker : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

Q_SIGNALS:
    void tick();
};

// One timed attempt: a question at a time with its options, Previous and
// Next, and the time left counted down a tick at a time. The answers go out
// when the student submits on the last question or the time is up. The page
// refuses the back action; a successful submission is the only way on.
class StudentTestTakeScreen : public QWidget
{
    Q_OBJECT

public:
    explicit StudentTestTakeScreen(const TestModel &test, QWidget *parent = nullptr);
    ~StudentTestTakeScreen() override;

    // Test seam: makes the ticker of every new screen; empty for a one-second timer.
    static void setTickerFactoryForTesting(std::function<CountdownTicker *()> factory);

    int currentIndex() const { return currentIndex_; }
    int remainingSeconds() const { return remainingSeconds_; }
    bool isSubmitting() const { return submitting_; }
    // A test that cannot be taken shows why and a way back instead.
    bool isUsable() const { return usable_; }
    CountdownTicker *ticker() const { return ticker_; }

    QString timeLabel() const;

private:
    void buildQuestionView();
    void buildUnusableView(const QString &message);
    void onTick();
    void choose(int option);
    void previous();
    void next();
    void showQuestion();
    void showTimer();
    void showSubmitting();
    QCoro::Task<> submit();

    TestModel test_;
    // Question id to the chosen option, in question order; a shared id keeps one entry.
    QList<std::pair<QString, std::optional<int>>> answers_;
    // Where each question id's entry stands in answers_.
    QHash<QString, qsizetype> answerOf_;
    int durationSeconds_ = 0;
    int remainingSeconds_ = 0;
    int currentIndex_ = 0;
    bool submitting_ = false;
    bool usable_ = true;
    // The timer has turned red and said so.
    bool warned_ = false;
    CountdownTicker *ticker_ = nullptr;

    TestsViews::TopBar *bar_ = nullptr;
    TestsViews::Pill *timer_ = nullptr;
    TestsViews::LinearBar *progress_ = nullptr;
    QLabel *marks_ = nullptr;
    QLabel *question_ = nullptr;
    QVBoxLayout *options_ = nullptr;
    QPushButton *previous_ = nullptr;
    BusyButton *main_ = nullptr;
};

#pragma once

#include "models/test_model.h"
#include "screens/student/student_tests_rules.h"

#include <QWidget>

class CaptionedFigure;
class ElidedLabel;
class LimitedText;
class LineHeights;
class Panel;
class QFontMetrics;
class QLabel;
class QSpacerItem;
class QVBoxLayout;
class ResponsiveRow;

namespace TestsViews {
class Pill;
}

// One test on the tests page: course chip, state badge and duration, the
// title, instructor and schedule, the marks strip, negative marking, and a
// footer with what the student can do with the test now.
class StudentTestCard : public QWidget
{
    Q_OBJECT

public:
    explicit StudentTestCard(const TestModel &test, QWidget *parent = nullptr);

    // Shows another test, as the grid reuses the card.
    void bind(const TestModel &test);
    // Tests of one kind share the footer's state and buttons: a card
    // re-bound to one of its kind keeps them.
    static int kindOf(const TestModel &test);
    // What a test's card reads as, made or not.
    static QString nameOf(const TestModel &test);
    const TestModel &test() const { return test_; }

Q_SIGNALS:
    void startExam();
    void certificate();
    void scorecard();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // StudentTestCardHeights tells the card's height from its parts.
    friend class StudentTestCardHeights;

    // The labels whose height the texts decide, as the card makes them.
    static LimitedText *makeTitle();
    static ElidedLabel *makeCourse();
    static ElidedLabel *makeInstructor();
    static QFont titleFont();
    static QFont courseFont();
    static QFont instructorFont();
    static QFont footerFont();
    static QFont badgeFont();
    static QFont durationFont();
    static QFont scheduleFont();
    static QFont captionFont();
    static QFont figureFont();
    static QFont negativeCaptionFont();
    static QFont negativeValueFont();
    static QFont negativePillFont();
    static QFont footerPillFont();
    static QFont buttonFont();
    // The heights of the lines of the card's texts that do not change with
    // the test, each its font's own line.
    struct Lines
    {
        int badge = 0;
        int duration = 0;
        int schedule = 0;
        int caption = 0;
        int figure = 0;
        int negativeCaption = 0;
        int negativeValue = 0;
        int negativePill = 0;
        int footer = 0;
        int footerPill = 0;
        int button = 0;
    };
    // What else a card's height follows from: its kind, the parts it shows,
    // whether its footer stacks, and the heights of the lines of its course,
    // title and instructor.
    struct Shape
    {
        int kind = 0;
        bool schedule = false;
        bool negativePill = false;
        bool stacked = false;
        int course = 0;
        int title = 0;
        int instructor = 0;
    };
    // The card's height as its layouts stand it, worked out without a card.
    static int heightOf(const Shape &shape, const Lines &lines);
    // The width of the footer's actions of a kind, their texts read in the
    // fonts of its pills and buttons.
    static int footerEndWidth(int kind, const LineHeights &pills, const QFontMetrics &buttons);
    // The footer's row of state and actions is this much narrower than the card.
    static constexpr int footerInset = 16 + 12;
    static constexpr int footerGap = 6;
    // The state's icon and the gap after it.
    static constexpr int footerIconRoom = 14 + footerGap;
    static QString footerIcon(TestsRules::Footer state);
    static QString footerPillText(TestsRules::Footer state);
    enum Button { startButton, certificateButton, scorecardButton };
    static QString footerButtonText(Button button);
    // A button's icon (as the style sizes it) and the gap after it.
    static constexpr int buttonIconRoom = 16 + 4;
    // The title is this much narrower than the card.
    static constexpr int bodyInset = 16 + 16;

    QWidget *buildTopRow();
    QWidget *buildStatsStrip();
    QWidget *buildNegativeRow();
    QWidget *buildFooter();
    // The width from which the footer's state and actions share a line:
    // the state's icon and text whole (`textAdvance` wide) beside the
    // actions (`endWidth` wide).
    static int footerFrom(TestsRules::Footer state, int textAdvance, int endWidth);
    int footerFrom() const;
    void bindSchedule();
    void bindNegative();

    TestModel test_;
    QVBoxLayout *body_ = nullptr;
    ElidedLabel *course_ = nullptr;
    TestsViews::Pill *badge_ = nullptr;
    QLabel *duration_ = nullptr;
    LimitedText *title_ = nullptr;
    ElidedLabel *instructor_ = nullptr;
    QSpacerItem *scheduleGap_ = nullptr;
    Panel *schedule_ = nullptr;
    ElidedLabel *scheduleText_ = nullptr;
    QList<CaptionedFigure *> stats_;
    CaptionedFigure *negative_ = nullptr;
    TestsViews::Pill *negativePill_ = nullptr;
    QWidget *footer_ = nullptr;
    ResponsiveRow *footerRow_ = nullptr;
    ElidedLabel *footerLabel_ = nullptr;
    QWidget *footerEnd_ = nullptr;
    // What the footer was built for: a card keeps it while that holds.
    TestsRules::Footer footerState_ = TestsRules::Footer::open;
    bool footerCertificate_ = false;
    QString footerText_;
};

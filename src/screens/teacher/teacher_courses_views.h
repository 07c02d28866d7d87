#pragma once

// The pieces of the teacher's course list: the header, the figure cards, the
// revenue-split banner, the status chips and the course card.

#include "models/course.h"
#include "models/teacher_records.h"
#include "widgets/painted_button.h"

#include <QColor>
#include <QString>
#include <QWidget>

class LimitedText;
class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QSpacerItem;
class QVBoxLayout;
class QVariantAnimation;
class ClickPanel;

namespace TeacherCoursesViews {

// The title block with the two buttons beside it from 650 pixels of its own
// width; below that the buttons share a row under it in equal halves.
class Header : public QWidget
{
    Q_OBJECT

public:
    explicit Header(QWidget *parent = nullptr);

    ClickPanel *exploreButton() const { return explore_; }
    ClickPanel *createButton() const { return create_; }
    bool isRow() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void apply(int width);

    QBoxLayout *box_;
    QBoxLayout *buttons_;
    ClickPanel *explore_;
    ClickPanel *create_;
};

// The four figure cards in 4 or 2 columns by their own width.
QWidget *kpiCards(const TeacherCoursesPayload &payload);
// The revenue split, the pills beside the text from 600 pixels inside it.
QWidget *revenueBanner(const TeacherCoursesPayload &payload);

// A status chip with its count; the selected one tinted in its colour.
class StatusChip : public PaintedButton
{
    Q_OBJECT

public:
    StatusChip(const QString &label, const QColor &color, QWidget *parent = nullptr);

    void setCount(int count);
    int count() const { return count_; }
    // Animated unless told otherwise.
    void setSelected(bool selected, bool animated = true);
    bool isSelected() const { return selected_; }
    QString label() const { return label_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    // The page decides which chip is selected; a click only asks.
    void nextCheckState() override {}

private:
    QString label_;
    QColor color_;
    int count_ = 0;
    bool selected_ = false;
    // 0 idle, 1 selected; between them while the change animates.
    qreal shown_ = 0;
    QVariantAnimation *animation_;
};

// One course: pills, title, subtitle, counts, the review notice while it
// waits for approval, and the footer with the price and the three actions.
class CourseCard : public QWidget
{
    Q_OBJECT

public:
    explicit CourseCard(const Course &course, QWidget *parent = nullptr);

    // What a course's card reads as, made or not.
    static QString nameOf(const Course &course);
    // The kind of card a course takes: its status's and whether a full price
    // stands struck beside the price. A card re-bound within its kind makes
    // and deletes nothing.
    static int kindOf(const Course &course);

    const Course &course() const { return course_; }
    // Shows another course in place of this one, as a list that reuses its cards does.
    void bind(const Course &course);

Q_SIGNALS:
    void editRequested();
    void lecturesRequested();
    void previewRequested();

private:
    Course course_;
    QVBoxLayout *body_ = nullptr;
    QHBoxLayout *pills_ = nullptr;
    QLabel *language_ = nullptr;
    QWidget *status_ = nullptr;
    LimitedText *title_ = nullptr;
    LimitedText *subtitle_ = nullptr;
    QLabel *enrolled_ = nullptr;
    QLabel *lessons_ = nullptr;
    QSpacerItem *noticeGap_ = nullptr;
    QWidget *notice_ = nullptr;
    QHBoxLayout *prices_ = nullptr;
    QLabel *price_ = nullptr;
    QLabel *fullPrice_ = nullptr;
    ClickPanel *edit_ = nullptr;
    ClickPanel *lectures_ = nullptr;
    QLabel *lecturesLabel_ = nullptr;
    ClickPanel *preview_ = nullptr;
};

// The height a card of this kind needs at the width; titles and subtitles
// count as two lines, so cards of one row line up.
int courseCardHeight(bool pending, int width);

} // namespace TeacherCoursesViews

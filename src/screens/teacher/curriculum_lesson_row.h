#pragma once

#include "models/course.h"
#include "widgets/panel.h"

#include <QFont>

#include <functional>

class ElidedLabel;
class LimitedText;
class QHBoxLayout;

namespace CurriculumViews {

class FreePill;
class IconButton;
class IconTile;

// The title of a lesson takes at most this many lines.
constexpr int titleLines = 2;

QFont lessonTitleFont();

// What a lesson's row does: a click on the row and "Preview Video" preview
// it; the other two buttons edit and delete it.
struct LessonActions
{
    std::function<void()> preview;
    std::function<void()> edit;
    std::function<void()> remove;
};

// The views of a lesson row paint themselves: a style sheet on each of a
// thousand rows would nearly triple the time the curriculum takes to appear.

// A lesson's row: a click anywhere outside its buttons opens the preview; a
// thin light line runs along its top. It shows another lesson when its list
// reuses it.
class LessonRow : public ClickPanel
{
public:
    LessonRow();

    // What a lesson's row reads as, made or not.
    static QString nameOf(const CourseLesson &lesson);

    void bind(const CourseLesson &lesson, LessonActions actions);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    IconTile *tile_;
    LimitedText *title_;
    QHBoxLayout *facts_;
    FreePill *pill_ = nullptr;
    ElidedLabel *duration_;
    IconButton *preview_;
    IconButton *edit_;
    IconButton *remove_;
    LessonActions actions_;
};

// A lesson's row: its play tile, title (two lines at most), free-preview
// pill and duration, and its three buttons.
QWidget *lessonRow(const CourseLesson &lesson, const LessonActions &actions, QWidget *parent = nullptr);

} // namespace CurriculumViews

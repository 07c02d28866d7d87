#pragma once

#include "models/course.h"
#include "widgets/card_binder.h"
#include "widgets/card_grid.h"
#include "widgets/card_list_model.h"

#include <QSet>

#include <functional>
#include <memory>
#include <optional>

// The lesson player's scrolling list: a header (the course's title, teacher
// and progress) over one card per chapter, 10 pixels apart. A card starts
// open, with one row per lesson; its head folds it. Only the chapters near
// the view are made, and a chapter's lessons stand in a grid of their own,
// no taller than the view, that makes only the rows near its own view.
class PlayerCurriculum : public CardGrid, private CardBinder
{
    Q_OBJECT

public:
    using Pick = std::function<void(const CourseLesson &)>;

    PlayerCurriculum(const Course &course, const std::optional<CourseLesson> &current, Pick pick, QWidget *header,
                     QWidget *parent = nullptr);
    ~PlayerCurriculum() override;

    struct Measures;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // What a chapter's card needs to know of its lessons, worked out once.
    struct Chapter
    {
        bool active = false;
        QList<int> heights;
        RowSums rows;
    };

    QWidget *make(int index, QWidget *parent) override;
    int cardHeight(int index, int width) const override;

    CardRecords<CourseSectionModel> sections_{nullptr};
    std::optional<CourseLesson> current_;
    Pick pick_;
    std::shared_ptr<const Measures> measures_;
    QList<Chapter> chapters_;
    QSet<int> closed_;
    int room_ = -1;
};

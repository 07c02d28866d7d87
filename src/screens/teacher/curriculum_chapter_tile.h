#pragma once

#include "models/course.h"
#include "widgets/panel.h"

#include <QFont>
#include <QWidget>

class CardGrid;
class QLabel;

namespace CurriculumViews {

QFont chapterTitleFont();

// The chapter's card: the header opens and closes the lessons under it. It
// shows another chapter when its list reuses it.
class ChapterTile : public QWidget
{
public:
    ChapterTile();

    // Shows the chapter, open or not, as the list's `index`-th.
    void bind(const CourseSectionModel &section, bool open, int index);

    int index() const { return index_; }
    QAbstractButton *header() const { return header_; }
    QLabel *title() const { return title_; }
    QWidget *body() const { return body_; }
    CardGrid *rows() const { return rows_; }
    void setRows(CardGrid *rows) { rows_ = rows; }

private:
    void show(bool open);

    int index_ = -1;
    ClickPanel *header_;
    QLabel *title_;
    QLabel *count_;
    QWidget *body_;
    QLabel *chevron_;
    CardGrid *rows_ = nullptr;
};

} // namespace CurriculumViews

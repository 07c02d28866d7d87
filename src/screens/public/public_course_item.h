#pragma once

// A course as the public home page and the catalogue show it, made once from
// its record with each page's fallbacks, and the painter of the catalogue's
// row card.

#include "models/public_course.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

class QFont;

class QPainter;

struct PublicCourseItem
{
    // The text form of "id": the key of the course's page; empty without one.
    QString id;
    QString title;
    QString subtitle;
    QString teacher;
    QString medium;
    QString rating;
    QString lessons;
    QString duration;
    // Whole rupees with "₹".
    QString price;
    // The struck-through base price, empty unless "has_discount" is true.
    QString basePrice;
    QString thumbnail;

    // A row of the catalogue.
    static PublicCourseItem fromCatalogue(const PublicCourse &course);
    // A card of the home page's featured courses.
    static PublicCourseItem fromFeatured(const PublicCourse &course);
};

// The text in at most `maxLines` lines at the width, the last cut with an
// ellipsis when the text goes on.
QStringList wrappedLines(const QString &text, const QFont &font, int width, int maxLines);
// "₹" and the amount rounded to whole rupees, a half up, without grouping.
QString wholeRupees(double amount);

// The catalogue's row: a white rounded card with a light border and shadow,
// the thumbnail at the left and the course's lines beside it.
namespace CourseRowPainter {

inline constexpr int thumbnail = 90;
inline constexpr int padding = 12;
// Room for a two-line title, the subtitle, the teacher and the last line.
inline constexpr int height = 140;

// The thumbnail's box inside the card.
QRect pictureBox(const QRect &card);
// `picture` is null while it loads; `failed` shows the placeholder.
void paint(QPainter *painter, const QRect &card, const PublicCourseItem &course, const QImage &picture, bool hovered,
           bool focused);

} // namespace CourseRowPainter

#pragma once

// What the teacher's result pages share: the colours that carry meaning and
// a few small views.

#include <QColor>
#include <QString>

class PageTitleBar;
class QFont;
class QLabel;
class QWidget;

namespace ResultsViews {

// Passed and approved.
inline const QColor green{0x05, 0x96, 0x69};
// Not passed.
inline const QColor rose{0xF4, 0x3F, 0x5E};
// Pending review.
inline const QColor amber{0xF5, 0x9E, 0x0B};
// Scores.
inline const QColor indigo{0x43, 0x38, 0xCA};

inline QColor outcomeColor(bool passed)
{
    return passed ? green : rose;
}

// The page's title bar with the title on one line, cut with an ellipsis.
PageTitleBar *titleBar(const QString &title);
// A label of plain text; wrapping when asked.
QLabel *text(const QString &text, const QFont &font, const QColor &color, bool wrap = false);
// The light page behind the cards.
void setPageBackground(QWidget *page);

} // namespace ResultsViews

/*
 * Builds the title bar, labels and background of the result pages out of the shared widgets.
 */
#include "screens/teacher/teacher_results_views.h"

#include "theme/fonts.h"
#include "widgets/elided_label.h"
#include "widgets/page_title_bar.h"
#include "widgets/view_helpers.h"

#include <QLabel>

namespace ResultsViews {

PageTitleBar *titleBar(const QString &title)
{
    // Created without a parent, so the caller has to place it in a layout or give it an owner.
    auto *bar = new PageTitleBar(title);
    auto *shown = new ElidedLabel(title);
    shown->setObjectName(QStringLiteral("pageTitleElided"));
    shown->setFont(Fonts::jakarta(18, QFont::ExtraBold));
    setTextColor(shown, QColor(0x0F172A));
    bar->setTitleWidget(shown);
    return bar;
}

QLabel *text(const QString &text, const QFont &font, const QColor &color, bool wrap)
{
    return wrap ? wrappedLabel(text, font, color) : plainLabel(text, font, color);
}

// The leading :: in the call picks the global function; without it this one would call itself
// endlessly.
void setPageBackground(QWidget *page)
{
    ::setPageBackground(page);
}

} // namespace ResultsViews

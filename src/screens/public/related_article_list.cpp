#include "screens/public/related_article_list.h"

#include "screens/public/info_pages.h"
#include "theme/fonts.h"
#include "utils/formatters.h"
#include "widgets/display_text.h"
#include "widgets/limited_text.h"
#include "widgets/line_heights.h"
#include "widgets/network_image.h"
#include "widgets/panel.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

using InfoPages::ink;
using InfoPages::label;
using InfoPages::slate;

namespace {

constexpr int gap = 10;
constexpr int pictureSide = 50;
constexpr int titleGap = 3;
constexpr int titleLines = 2;
// The width the probe row is laid out at.
constexpr int probeWidth = 1000;

QFont titleFont()
{
    return Fonts::inter(14, QFont::Bold);
}

QFont dateFont()
{
    return Fonts::inter(12, QFont::Medium);
}

// A related article's row; one without a slug has nothing to open.
ClickPanel *relatedRow(const RelatedArticle &related, QWidget *parent = nullptr)
{
    auto *row = new ClickPanel(PanelLook{Qt::white, QColor(0xE2E8F0), 14}, QMargins(10, 10, 10, 10), parent);
    row->setObjectName(QStringLiteral("relatedArticle"));
    row->setAccessibleName(related.title);
    auto *content = new QHBoxLayout;
    content->setSpacing(12);
    auto *picture = new NetworkImage(resolveImageUrl(related.image), InfoPages::greyBox(10, QStringLiteral("relatedPicturePlaceholder")));
    picture->setFixedSize(pictureSide, pictureSide);
    picture->setCornerRadius(10);
    content->addWidget(picture, 0, Qt::AlignTop);
    auto *text = new QVBoxLayout;
    text->setSpacing(titleGap);
    auto *titleText = new LimitedText(related.title, titleFont(), ink, titleLines);
    titleText->setObjectName(QStringLiteral("relatedTitle"));
    text->addWidget(titleText);
    QLabel *date = label(related.publishedAt, dateFont(), slate);
    date->setObjectName(QStringLiteral("relatedDate"));
    text->addWidget(date);
    content->addLayout(text, 1);
    row->column()->addLayout(content);
    for (QWidget *child : row->findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Without a slug there is nothing to open.
    row->setEnabled(related.slug.has_value());
    return row;
}

} // namespace

// A row's height, measured once on a row of one-line texts built as the list
// builds its own.
struct RelatedArticleList::Measures
{
    Measures()
    {
        RelatedArticle article;
        article.title = QStringLiteral("x");
        article.publishedAt = QStringLiteral("x");
        const std::unique_ptr<ClickPanel> row(relatedRow(article));
        row->ensurePolished();
        const int height = row->heightForWidth(probeWidth);
        row->resize(probeWidth, height);
        layOutNow(row.get());
        const auto *title = row->findChild<LimitedText *>(QStringLiteral("relatedTitle"));
        besideTitle = probeWidth - (title ? title->width() : probeWidth);
        frame = height - std::max(pictureSide, titles.limited(article.title, titles.widthBound(article.title), probeWidth, titleLines)
                                                   + titleGap + dates.lineHeight());
    }

    LineHeights titles{titleFont()};
    LineHeights dates{dateFont()};
    // What the row adds around its picture or its texts, whichever is taller.
    int frame = 0;
    int besideTitle = 0;
};

RelatedArticleList::RelatedArticleList(const QList<RelatedArticle> &related, QWidget *parent)
    : CardGrid(0, [](int) { return 1; }, gap, {}, {}, parent)
    , measures_(std::make_unique<Measures>())
    , heights_(related.size())
{
    rows_.reserve(related.size());
    for (RelatedArticle article : related) {
        article.title = displayText(article.title);
        article.publishedAt = displayText(article.publishedAt);
        const qreal bound = measures_->titles.widthBound(article.title);
        rows_.append({std::move(article), bound});
    }
    setFollowsRows(true);
    setCards(
        int(rows_.size()),
        [this](int first, int, int width) { return heights_.at(first, width, [&] { return rowHeight(first, width); }); },
        [this](int index, QWidget *parent) { return makeRow(index, parent); });
}

RelatedArticleList::~RelatedArticleList() = default;

QWidget *RelatedArticleList::makeRow(int index, QWidget *parent)
{
    const RelatedArticle &article = rows_.at(index).article;
    ClickPanel *row = relatedRow(article, parent);
    if (article.slug)
        connect(row, &QAbstractButton::clicked, this, [this, slug = *article.slug] { Q_EMIT articleChosen(slug); });
    return row;
}

int RelatedArticleList::rowHeight(int index, int width) const
{
    const Measures &m = *measures_;
    const Row &row = rows_.at(index);
    const int title = m.titles.limited(row.article.title, row.titleBound, width - m.besideTitle, titleLines);
    return m.frame + std::max(pictureSide, title + titleGap + m.dates.plain(row.article.publishedAt));
}

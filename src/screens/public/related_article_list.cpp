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

// What a related article's row reads as, made or not.
QString nameOf(const RelatedArticle &related)
{
    return related.title;
}

// A related article's row; one without a slug has nothing to open.
ClickPanel *relatedRow(const RelatedArticle &related, QWidget *parent = nullptr)
{
    auto *row = new ClickPanel(PanelLook{Qt::white, QColor(0xE2E8F0), 14}, QMargins(10, 10, 10, 10), parent);
    row->setObjectName(QStringLiteral("relatedArticle"));
    row->setAccessibleName(nameOf(related));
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
    : CardGrid([](int) { return 1; }, gap, parent)
    , measures_(std::make_unique<Measures>())
    , heights_(related.size())
{
    QList<Row> rows;
    rows.reserve(related.size());
    for (RelatedArticle article : related) {
        article.title = displayText(article.title);
        article.publishedAt = displayText(article.publishedAt);
        const qreal bound = measures_->titles.widthBound(article.title);
        rows.append({std::move(article), bound});
    }
    setFollowsRows(true);
    rows_.setTexts([](const Row &row) { return nameOf(row.article); });
    rows_.setRecords(std::move(rows));
    setModel(&rows_, this);
}

RelatedArticleList::~RelatedArticleList() = default;

QWidget *RelatedArticleList::make(int index, QWidget *parent)
{
    const RelatedArticle &article = rows_.at(index).article;
    ClickPanel *row = relatedRow(article, parent);
    if (article.slug)
        connect(row, &QAbstractButton::clicked, this, [this, slug = *article.slug] { Q_EMIT articleChosen(slug); });
    return row;
}

int RelatedArticleList::cardHeight(int index, int width) const
{
    return heights_.at(index, width, [&] { return measureRow(index, width); });
}

int RelatedArticleList::measureRow(int index, int width) const
{
    const Measures &m = *measures_;
    const Row &row = rows_.at(index);
    const int title = m.titles.limited(row.article.title, row.titleBound, width - m.besideTitle, titleLines);
    return m.frame + std::max(pictureSide, title + titleGap + m.dates.plain(row.article.publishedAt));
}

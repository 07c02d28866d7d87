/*
 * Shows the public articles as a painted list under a search field and topic chips. The chosen
 * topic and the search text are the state that currentLoad copies into a request; load hands that
 * request to the view and reloads, and buildList turns the reply into a model and a list view. The
 * model and its delegate share one row mapping: with a featured article, row 0 is that article,
 * row 1 the heading and the rest the ordinary articles. The topics come from the reply too, so
 * each reply also refreshes the chips. Opening a row pushes the detail page for its slug.
 */
#include "screens/public/public_articles_screen.h"

#include "screens/public/info_pages.h"
#include "screens/public/public_article_detail_screen.h"
#include "screens/public/public_course_item.h"
#include "screens/public/public_views.h"
#include "services/public_api.h"
#include "theme/fonts.h"
#include "utils/formatters.h"
#include "widgets/display_text.h"
#include "widgets/failure_view.h"
#include "widgets/filter_chips.h"
#include "widgets/navigation_stack.h"
#include "widgets/picture_cache.h"
#include "widgets/row_actions.h"
#include "widgets/search_field.h"
#include "widgets/service_text.h"

#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QColor brandBlue(0x1754F7);
const QColor ink(0x0F172A);
const QColor grey(0x64748B);

constexpr int maxRowWidth = 860;
constexpr int rowGap = 12;
constexpr int rowHeight = 104;
constexpr int rowPicture = 80;
constexpr int featuredPicture = 170;
// The 118 pixels under the picture hold the meta line, one title line and two excerpt lines that
// paintFeatured draws, 288 in all. A change to its steps needs a change here.
constexpr int featuredHeight = featuredPicture + 118;
constexpr int headingHeight = 52;

// Leaves 16 pixels on each side and stops growing at maxRowWidth: an item 400 wide gives a card of
// 368, one 1000 wide gives 860 with 70 on either side. The card starts at the top of the item, so
// any height the item has beyond it becomes the gap below.
QRect centred(const QRect &item, int height)
{
    const int width = std::min(item.width() - 32, maxRowWidth);
    return {item.left() + (item.width() - width) / 2, item.top(), width, height};
}

void paintCard(QPainter *painter, const QRect &card, bool hovered, bool focused, bool shadow)
{
    // The half pixel puts the outline on pixel centres. On whole coordinates an antialiased line
    // one pixel wide would blur over two.
    const QRectF box = QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5);
    painter->setPen(Qt::NoPen);
    // Drawn first and two pixels lower, so the white card covers all but the lower edge of it.
    if (shadow) {
        painter->setBrush(QColor(15, 23, 42, 12));
        painter->drawRoundedRect(box.translated(0, 2), 18, 18);
    }
    painter->setBrush(Qt::white);
    // Focus wins over hover: a focused card gets the thicker blue outline even with the pointer on
    // it.
    painter->setPen(QPen(focused ? brandBlue : (hovered ? QColor(0xBFDBFE) : QColor(0xE2E8F0)), focused ? 2 : 1));
    painter->drawRoundedRect(box, 18, 18);
}

void paintPicture(QPainter *painter, const QRect &box, const QString &url, qreal radius, const QColor &placeholder,
                  const QPainterPath &shape)
{
    const qreal ratio = painter->device()->devicePixelRatioF();
    // The size asked for is in device pixels: at a ratio of 2, a box of 80 by 80 asks for 160 by
    // 160. A null picture leaves the placeholder colour in the same shape, so the card's layout
    // does not depend on the picture.
    QImage picture = PictureCache::instance().picture(url, box.size() * ratio);
    if (picture.isNull()) {
        painter->fillPath(shape, placeholder);
        return;
    }
    picture.setDevicePixelRatio(ratio);
    // The clip has to be undone before returning, or the text painted next would be cut to the
    // picture's shape.
    painter->save();
    painter->setClipPath(shape);
    painter->drawImage(box, picture);
    painter->restore();
    Q_UNUSED(radius);
}

// The category at the start and the publication text at the end of one line.
void paintMetaLine(QPainter *painter, const QRect &line, const PublicArticleItem &article)
{
    const QFont categoryFont = Fonts::inter(11.5, QFont::Bold);
    const QFont dateFont = Fonts::inter(11.5, QFont::Medium);
    const QFontMetrics dateMetrics(dateFont);
    // Rounded up: the whole pixels of a rounded width can fall short of the
    // text they were measured for, which would cut it.
    const int dateWidth =
        std::min(int(std::ceil(QFontMetricsF(dateFont).horizontalAdvance(article.publishedAt))) + 1, line.width() / 2);
    painter->setFont(dateFont);
    painter->setPen(grey);
    // QRect::right() is the last pixel inside the line, so the 1 is added to make the box end
    // exactly there.
    painter->drawText(QRect(line.right() - dateWidth + 1, line.top(), dateWidth, line.height()), Qt::AlignRight | Qt::AlignVCenter,
                      dateMetrics.elidedText(article.publishedAt, Qt::ElideRight, dateWidth));
    painter->setFont(categoryFont);
    painter->setPen(brandBlue);
    // The date has first claim, up to half of the line, and the category gets the rest less a gap
    // of 10: a line of 300 with a date of 90 leaves 200. The lower bound keeps a very narrow line
    // from giving a negative width.
    const int categoryWidth = std::max(0, line.width() - dateWidth - 10);
    painter->drawText(QRect(line.left(), line.top(), categoryWidth, line.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(categoryFont).elidedText(article.category, Qt::ElideRight, categoryWidth));
}

// Draws at most maxLines lines and returns the y just under the last one, so the caller can place
// the next text there. With no lines to draw, top comes back unchanged. The painter keeps the font
// and pen set here.
int paintLines(QPainter *painter, int left, int top, int width, const QString &text, const QFont &font, const QColor &color,
               int maxLines)
{
    painter->setFont(font);
    painter->setPen(color);
    const int step = QFontMetrics(font).lineSpacing();
    for (const QString &line : wrappedLines(text, font, width, maxLines)) {
        painter->drawText(QRect(left, top, width, step), Qt::AlignLeft | Qt::AlignVCenter, line);
        top += step;
    }
    return top;
}

// Works only on a view whose model is a PublicArticleListModel, because it casts the index's model
// without a check; a proxy model in between would break it. sizeHint and paint share the height
// constants and have to stay in step.
class ArticleDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The height beyond the card is the gap under it: 288 + 8 for the featured article and 104 +
    // 12 for a row.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        const auto *model = static_cast<const PublicArticleListModel *>(index.model());
        switch (model->kindAt(index.row())) {
        case PublicArticleListModel::Kind::featured:
            return {320, featuredHeight + 8};
        case PublicArticleListModel::Kind::heading:
            return {320, headingHeight};
        case PublicArticleListModel::Kind::article:
            break;
        }
        return {320, rowHeight + rowGap};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const auto *model = static_cast<const PublicArticleListModel *>(index.model());
        // The view uses the same painter for item after item, so the hint, fonts and pens set here
        // must not leak into the next one.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const bool hovered = option.state & QStyle::State_MouseOver;
        const bool focused = option.state & QStyle::State_HasFocus;
        switch (model->kindAt(index.row())) {
        case PublicArticleListModel::Kind::featured:
            paintFeatured(painter, centred(option.rect, featuredHeight), model->articleAt(index.row()), hovered, focused);
            break;
        case PublicArticleListModel::Kind::heading: {
            const QRect line = centred(option.rect, headingHeight);
            painter->setFont(Fonts::jakarta(18, QFont::ExtraBold));
            painter->setPen(ink);
            // Taking 8 off the top moves the centred text down by 4, nearer to the rows it heads.
            painter->drawText(line.adjusted(2, 8, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Recent Articles"));
            break;
        }
        case PublicArticleListModel::Kind::article:
            paintRow(painter, centred(option.rect, rowHeight), model->articleAt(index.row()), hovered, focused);
            break;
        }
        painter->restore();
    }

private:
    static void paintFeatured(QPainter *painter, const QRect &card, const PublicArticleItem &article, bool hovered, bool focused)
    {
        paintCard(painter, card, hovered, focused, true);
        // One pixel in from the left, top and right keeps the card's outline visible. The corner
        // radius of 17 below is the card's 18 less that pixel.
        const QRect picture(card.left() + 1, card.top() + 1, card.width() - 2, featuredPicture);
        QPainterPath top;
        // Rounds the upper corners only: the rectangle starts 20 pixels down, past the radius of
        // 17, and squares off the lower ones. With the default odd-even rule the area where the
        // two shapes overlap would drop out of the path.
        top.setFillRule(Qt::WindingFill);
        top.addRoundedRect(picture, 17, 17);
        top.addRect(picture.adjusted(0, 20, 0, 0));
        paintPicture(painter, picture, article.image, 17, QColor(0xE2E8F0), top);

        const QFont badgeFont = Fonts::inter(11, QFont::Bold);
        const QString badgeText = QStringLiteral("Featured Article");
        // Sized from the measured text plus 10 on each side. The radius of 12 is half the height,
        // which makes the ends round.
        const QRect badge(picture.left() + 12, picture.top() + 12, QFontMetrics(badgeFont).horizontalAdvance(badgeText) + 20, 24);
        painter->setPen(Qt::NoPen);
        painter->setBrush(brandBlue);
        painter->drawRoundedRect(badge, 12, 12);
        painter->setFont(badgeFont);
        painter->setPen(Qt::white);
        painter->drawText(badge, Qt::AlignCenter, badgeText);

        const int left = card.left() + 16;
        const int width = card.width() - 32;
        int y = picture.bottom() + 12;
        paintMetaLine(painter, QRect(left, y, width, 18), article);
        y += 24;
        y = paintLines(painter, left, y, width, article.title, Fonts::jakarta(18, QFont::ExtraBold), ink, 1);
        y += 4;
        paintLines(painter, left, y, width, article.excerpt, Fonts::inter(13, QFont::Normal), grey, 2);
    }

    static void paintRow(QPainter *painter, const QRect &card, const PublicArticleItem &article, bool hovered, bool focused)
    {
        paintCard(painter, card, hovered, focused, false);
        // Centred in height: (104 - 80) / 2 = 12, the same as the distance from the left edge.
        const QRect picture(card.left() + 12, card.top() + (card.height() - rowPicture) / 2, rowPicture, rowPicture);
        QPainterPath shape;
        shape.addRoundedRect(picture, 12, 12);
        paintPicture(painter, picture, article.image, 12, QColor(0xF1F5F9), shape);
        // The 1 steps past the picture's last pixel, so that the 14 is the whole gap.
        const int left = picture.right() + 1 + 14;
        const int width = std::max(0, card.right() - 14 - left);
        int y = card.top() + 12;
        paintMetaLine(painter, QRect(left, y, width, 18), article);
        y += 21;
        y = paintLines(painter, left, y, width, article.title, Fonts::inter(14.5, QFont::Bold), ink, 2);
        const QFont authorFont = Fonts::inter(12, QFont::Medium);
        painter->setFont(authorFont);
        painter->setPen(grey);
        // The author normally sits 12 pixels above the card's lower edge. When the title reaches
        // further down, the line moves to 2 pixels under it, so the two do not overlap.
        const int authorTop = std::max(y + 2, card.bottom() - 12 - QFontMetrics(authorFont).height());
        painter->drawText(QRect(left, authorTop, width, QFontMetrics(authorFont).height()), Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(authorFont).elidedText(QStringLiteral("By ") + ServiceText::isolated(article.author), Qt::ElideRight, width));
    }
};

// The article as its row lays it out: the texts cut to the display length.
PublicArticleItem shown(PublicArticleItem article)
{
    // Going through pointers changes the parameter, which is this function's own copy. The slug
    // and the image address are left as received, since they are used for fetching and not shown.
    for (QString *text : {&article.title, &article.category, &article.publishedAt, &article.author, &article.excerpt})
        *text = displayText(*text);
    return article;
}

} // namespace

// Cutting the texts once here spares the delegate from doing it on each paint. The reset encloses
// both assignments, so an attached view drops its old indexes and sees the featured article and
// the list change together.
void PublicArticleListModel::setArticles(std::optional<PublicArticleItem> featured, QList<PublicArticleItem> articles)
{
    if (featured)
        featured = shown(std::move(*featured));
    for (PublicArticleItem &article : articles)
        article = shown(std::move(article));
    beginResetModel();
    featured_ = std::move(featured);
    articles_ = std::move(articles);
    endResetModel();
}

// The heading exists only along with a featured article; without one, row 0 is already an ordinary
// article. The row is not checked against the range here.
PublicArticleListModel::Kind PublicArticleListModel::kindAt(int row) const
{
    if (featured_ && row == 0)
        return Kind::featured;
    if (featured_ && row == 1)
        return Kind::heading;
    return Kind::article;
}

// The heading row has no article: row 1 would become index -1. Callers therefore check kindAt
// first. With a featured article, row 2 is the first entry of the list.
const PublicArticleItem &PublicArticleListModel::articleAt(int row) const
{
    if (featured_ && row == 0)
        return *featured_;
    return articles_.at(featured_ ? row - 2 : row);
}

// A featured article adds two rows, itself and the heading, so five articles make seven rows. The
// list is flat, hence no rows under a valid parent.
int PublicArticleListModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return int(articles_.size()) + (featured_ ? 2 : 0);
}

// Supplies the text for display and screen readers only. The delegate reads the articles from the
// model directly, so a change here does not alter what is painted.
QVariant PublicArticleListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Kind kind = kindAt(index.row());
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        if (kind == Kind::heading)
            return QStringLiteral("Recent Articles");
        const PublicArticleItem &article = articleAt(index.row());
        return (kind == Kind::featured ? QStringLiteral("Featured Article: ") : QString()) + article.title + QStringLiteral(", ")
               + article.category + QStringLiteral(", ") + article.publishedAt;
    }
    return {};
}

PublicArticlesScreen::PublicArticlesScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PublicArticlesScreen"));
    auto *page = new QVBoxLayout(this);
    InfoPages::setUpPage(this, page, QStringLiteral("Articles & Insights"), PublicViews::pageGrey);
    // Has to come before the view is created and updateChips is called, because buildPanel sets
    // search_ and chips_, which both of them read.
    page->addWidget(buildPanel());

    view_ = new AsyncView<ArticleList>(currentLoad(), [this](const ArticleList &list, const auto &) { return buildList(list); });
    InfoPages::setUpLoading(view_);
    view_->setFailureLook([](const QString &message, const std::function<void()> &retry) {
        return failureView(QStringLiteral("error_outline_rounded"), QStringLiteral("Error: ") + message, QStringLiteral("Retry"),
                           retry, QStringLiteral("articlesError"));
    });
    page->addWidget(view_, 1);
    updateChips();
}

QWidget *PublicArticlesScreen::buildPanel()
{
    const PublicViews::SearchPanel parts =
        PublicViews::searchPanel(QStringLiteral("articlesPanel"), QStringLiteral("Search editorial articles, guides & news..."), QStringLiteral("Topics"));
    search_ = parts.search;
    chips_ = parts.chips;
    // The signal only triggers the load; the text itself is read from the field in currentLoad.
    connect(search_, &SearchField::submitted, this, &PublicArticlesScreen::load);
    connect(chips_, &FilterChips::chipClicked, this, &PublicArticlesScreen::selectChip);
    return parts.panel;
}

// Chip 1 stands for categories_[0], hence the index - 1. A negative index, or one past the end of
// the list, falls back to "all".
void PublicArticlesScreen::selectChip(int index)
{
    // The first chip is "All Topics".
    category_ = index <= 0 ? QStringLiteral("all") : categories_.value(index - 1, QStringLiteral("all"));
    load();
}

void PublicArticlesScreen::open(const QModelIndex &index)
{
    const auto *model = static_cast<const PublicArticleListModel *>(index.model());
    // An invalid index gives a null model, so the validity test has to come first to keep kindAt
    // from being called on it.
    if (!index.isValid() || model->kindAt(index.row()) == PublicArticleListModel::Kind::heading)
        return;
    const PublicArticleItem &article = model->articleAt(index.row());
    // An article without a slug cannot be fetched, so it does not open.
    if (!article.slug)
        return;
    // Pushed on top of this page, so back returns to the list with its topic and search.
    if (NavigationStack *stack = NavigationStack::containing(this))
        stack->push(new PublicArticleDetailScreen(*article.slug));
}

// Topic and query are captured by value, so a request stands for the moment it was made. What is
// typed later counts only once load builds a new one.
AsyncView<ArticleList>::Load PublicArticlesScreen::currentLoad() const
{
    return [category = category_, search = search_->query()] { return PublicApi::articles(category, search); };
}

void PublicArticlesScreen::load()
{
    // The new request has to be in place before reload, which would otherwise repeat the former
    // one.
    view_->setLoad(currentLoad());
    // Another topic or search: the new articles from the first.
    view_->reload(AsyncViewBase::Place::top);
    // Marks the chosen chip at once instead of waiting for the reply.
    updateChips();
}

QWidget *PublicArticlesScreen::buildList(const ArticleList &list)
{
    // Stored before updateChips, which builds its labels from this list, and kept because
    // selectChip later looks up the topic by position in it.
    categories_ = list.categories;
    updateChips();

    auto *body = new QStackedWidget;
    QLabel *empty = InfoPages::label(QStringLiteral("No articles found matching your query."), Fonts::inter(14, QFont::Medium), grey, true);
    empty->setObjectName(QStringLiteral("articlesEmpty"));
    empty->setAlignment(Qt::AlignCenter);
    body->addWidget(empty);

    auto *view = new QListView;
    view->setObjectName(QStringLiteral("articleList"));
    view->setAccessibleName(QStringLiteral("Articles"));
    // The view is the parent of both model and delegate, as neither setModel nor setItemDelegate
    // takes ownership. They go when the view goes.
    auto *model = new PublicArticleListModel(view);
    model->setArticles(list.featured, list.articles);
    view->setModel(model);
    view->setItemDelegate(new ArticleDelegate(view));
    PublicViews::setUpCardList(view, [this](const QModelIndex &index) { open(index); });
    // "Recent Articles" heads the rows under it.
    RowActions::forView(view)->setHeadings([model](const QModelIndex &index) {
        return model->kindAt(index.row()) == PublicArticleListModel::Kind::heading;
    });
    body->addWidget(view);
    // Counting the model's rows rather than list.articles keeps the list visible when the reply
    // has a featured article and nothing else. The cast gives both branches a common type.
    body->setCurrentWidget(model->rowCount() == 0 ? static_cast<QWidget *>(empty) : view);
    return body;
}

void PublicArticlesScreen::updateChips()
{
    search_->updateClear();
    // With no topics the row is hidden, rather than showing "All Topics" alone.
    if (categories_.isEmpty()) {
        chips_->hide();
        return;
    }
    QStringList labels{QStringLiteral("All Topics")};
    labels << categories_;
    // A topic at index 2 is chip 3, after "All Topics". One missing from the list gives -1 + 1 =
    // 0, the number of "All Topics" itself; the test in the next statement tells the two apart and
    // passes -1, so a filtered list is not presented as all topics.
    const int selected = category_ == QLatin1String("all") ? 0 : int(categories_.indexOf(category_)) + 1;
    chips_->setChips(labels, selected == 0 && category_ != QLatin1String("all") ? -1 : selected);
    chips_->show();
}

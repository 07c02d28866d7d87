/*
 * Loads one article by its slug and shows it under a title bar that follows the state of the load.
 * Loading and failure put "Article" in the bar, while a reply with an article puts its category
 * there and goes on to buildArticle. A reply without an article is treated as a failure and also
 * ends in buildFailure. buildArticle adds the related list when there is one, and choosing an
 * entry there puts a new page for that slug in place of this one.
 */
#include "screens/public/public_article_detail_screen.h"

#include "screens/public/info_pages.h"
#include "screens/public/related_article_list.h"
#include "services/public_api.h"
#include "theme/fonts.h"
#include "utils/formatters.h"
#include "widgets/display_text.h"
#include "widgets/elided_label.h"
#include "widgets/failure_view.h"
#include "widgets/formatted_html_text.h"
#include "widgets/navigation_stack.h"
#include "widgets/network_image.h"
#include "widgets/page_title_bar.h"
#include "widgets/view_helpers.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <utility>

using InfoPages::brandBlue;
using InfoPages::ink;
using InfoPages::label;
using InfoPages::slate;

// The bar is created ahead of the view because the callbacks given to the view write to it.
PublicArticleDetailScreen::PublicArticleDetailScreen(QString slug, QWidget *parent)
    : QWidget(parent)
    , slug_(std::move(slug))
    , bar_(new PageTitleBar(QStringLiteral("Article")))
{
    setObjectName(QStringLiteral("PublicArticleDetailScreen"));
    auto *page = new QVBoxLayout(this);
    InfoPages::setUpPage(this, page, bar_, QColor(Qt::white));
    // The request holds its own copy of the slug, so running it does not reach back into this
    // page.
    view_ = new AsyncView<ArticleDetail>([slug = slug_] { return PublicApi::articleDetail(slug); },
                                         [this](const ArticleDetail &detail, const std::function<void()> &refresh) {
                                             // A load can succeed and still bring no article. The
                                             // refresh callback then acts as the retry of the
                                             // failure page.
                                             if (!detail.article)
                                                 return buildFailure(QStringLiteral("Article not found"), refresh);
                                             bar_->setTitle(detail.article->category);
                                             return buildArticle(*detail.article, detail.related);
                                         });
    InfoPages::setUpLoading(view_);
    // Puts the title back when the spinner comes up, so a reload does not leave the former
    // category above it.
    view_->setLoadingLook([this] {
        bar_->setTitle(QStringLiteral("Article"));
        return InfoPages::spinnerPage();
    });
    view_->setFailureLook([this](const QString &message, const std::function<void()> &retry) { return buildFailure(message, retry); });
    page->addWidget(view_, 1);
}

QWidget *PublicArticleDetailScreen::buildArticle(const ArticleBody &article, const QList<RelatedArticle> &related)
{
    QVBoxLayout *column = nullptr;
    QScrollArea *scroll = InfoPages::scrollColumn(column, 18, 820);
    scroll->setObjectName(QStringLiteral("articleContent"));
    // The spacing applies between the parts added below, so none of them adds a gap of its own.
    column->setSpacing(14);

    auto *tags = new QHBoxLayout;
    QLabel *tag = label(displayText(article.category), Fonts::inter(12, QFont::Bold), brandBlue);
    tag->setObjectName(QStringLiteral("articleCategory"));
    tag->setStyleSheet(QStringLiteral("#articleCategory { background: #EFF6FF; border-radius: 8px; padding: 4px 10px; }"));
    tags->addWidget(tag);
    // Pushes the read count to the far end while the category stays at the start.
    tags->addStretch(1);
    tags->addWidget(iconLabel(QStringLiteral("visibility_outlined"), 16, slate));
    QLabel *reads = label(displayText(article.viewsCount) + QStringLiteral(" reads"),
                          Fonts::inter(12.5, QFont::DemiBold), slate);
    reads->setObjectName(QStringLiteral("articleReads"));
    tags->addWidget(reads);
    column->addLayout(tags);

    QLabel *title = label(displayText(article.title), Fonts::jakarta(26, QFont::ExtraBold), ink, true);
    title->setObjectName(QStringLiteral("articleTitle"));
    column->addWidget(title);

    auto *author = new QHBoxLayout;
    author->setSpacing(10);
    const QString &authorName = article.authorName;
    // A blank name gives an empty text, so the disc is drawn without a letter.
    QLabel *avatar = label(authorName.trimmed().left(1).toUpper(), Fonts::inter(13, QFont::Bold), brandBlue);
    avatar->setObjectName(QStringLiteral("authorInitial"));
    // The radius of 14 in the style is half of this side. Change both together to keep the disc
    // round.
    avatar->setFixedSize(28, 28);
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setStyleSheet(QStringLiteral("#authorInitial { background: #DBEAFE; border-radius: 14px; }"));
    author->addWidget(avatar);
    // A long name gives way, cut with an ellipsis, rather than widening the page past the window.
    ElidedLabel *name = elidedLabel(authorName, Fonts::inter(13.5, QFont::Bold), ink);
    name->setObjectName(QStringLiteral("articleAuthor"));
    // The stretch gives the name whatever width the disc and the date leave, which is the width it
    // is cut to.
    author->addWidget(name, 1);
    QLabel *published = label(displayText(article.publishedAt), Fonts::inter(12.5, QFont::Medium), slate);
    published->setObjectName(QStringLiteral("articlePublished"));
    author->addWidget(published);
    column->addLayout(author);

    // A relative address is joined to the service host.
    auto *picture = new NetworkImage(resolveImageUrl(article.image), InfoPages::greyBox(18, QStringLiteral("articlePicturePlaceholder")));
    picture->setObjectName(QStringLiteral("articlePicture"));
    // Only the height is fixed, so the width follows the column.
    picture->setFixedHeight(200);
    picture->setCornerRadius(18);
    column->addWidget(picture);

    auto *body = new FormattedHtmlText(article.html, FormattedHtmlText::Style{Fonts::inter(15.5, QFont::Normal), QColor(0x334155), 1.6});
    body->setObjectName(QStringLiteral("articleBody"));
    column->addWidget(body);

    // Without this test an empty list would leave a separator and a heading with nothing under
    // them.
    if (!related.isEmpty())
        column->addWidget(buildRelated(related));
    column->addStretch(1);
    return scroll;
}

QWidget *PublicArticleDetailScreen::buildRelated(const QList<RelatedArticle> &relatedArticles)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("relatedArticles"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(10);
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: #E2E8F0;"));
    column->addWidget(line);
    column->addWidget(label(QStringLiteral("Related Articles"), Fonts::jakarta(18, QFont::ExtraBold), ink));
    auto *list = new RelatedArticleList(relatedArticles);
    list->setObjectName(QStringLiteral("relatedList"));
    list->setAccessibleName(QStringLiteral("Related Articles"));
    // The signal carries the slug of the chosen article, which is all openRelated needs to build
    // the next page.
    connect(list, &RelatedArticleList::articleChosen, this, &PublicArticleDetailScreen::openRelated);
    column->addWidget(list);
    return box;
}

// Serves both a failed load and a reply without an article. It resets the title itself, since the
// bar may still show a category from an earlier reply.
QWidget *PublicArticleDetailScreen::buildFailure(const QString &message, const std::function<void()> &retry)
{
    bar_->setTitle(QStringLiteral("Article"));
    return failureView(QStringLiteral("error_outline_rounded"), message, QStringLiteral("Retry"), retry, QStringLiteral("articleError"));
}

// Does nothing when the page is not inside a navigation stack. The new page is built with its own
// copy of the slug before replaceTop runs, so it does not depend on the list that sent the slug.
void PublicArticleDetailScreen::openRelated(const QString &slug)
{
    // In this page's place, so that back returns to the page that opened the first article.
    if (NavigationStack *stack = NavigationStack::containing(this))
        stack->replaceTop(new PublicArticleDetailScreen(slug));
}

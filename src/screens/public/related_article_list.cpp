/*
 * Shows related articles as one column of clickable rows, with heights worked out from text
 * measurements and not from the live widgets. The constructor prepares the texts once and stores
 * them in rows_, and make(), bind() and the height code read them from there by index. Measures
 * lays out a single probe row to learn the fixed space around the texts, so measureRow() must keep
 * to the fonts, gap and line limit that RelatedRow uses. A row can change its article through
 * bind(), so a click looks up the current one before articleChosen is emitted.
 */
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
// The row's layout and the height sums both use this gap; a different value in one of them would
// make rows too tall or too short.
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

// Clicks go through it to the row.
QWidget *pictureOf(const RelatedArticle &related)
{
    auto *picture = new NetworkImage(resolveImageUrl(related.image), InfoPages::greyBox(10, QStringLiteral("relatedPicturePlaceholder")));
    picture->setFixedSize(pictureSide, pictureSide);
    picture->setCornerRadius(10);
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (QWidget *child : picture->findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    return picture;
}

// A related article's row; one without a slug has nothing to open. The list
// shows another article on it with bind().
class RelatedRow final : public ClickPanel
{
public:
    explicit RelatedRow(const RelatedArticle &related, QWidget *parent = nullptr)
        : ClickPanel(PanelLook{Qt::white, QColor(0xE2E8F0), 14}, QMargins(10, 10, 10, 10), parent)
    {
        setObjectName(QStringLiteral("relatedArticle"));
        content_ = new QHBoxLayout;
        content_->setSpacing(12);
        picture_ = static_cast<NetworkImage *>(pictureOf(related));
        content_->addWidget(picture_, 0, Qt::AlignTop);
        auto *text = new QVBoxLayout;
        text->setSpacing(titleGap);
        title_ = new LimitedText(related.title, titleFont(), ink, titleLines);
        title_->setObjectName(QStringLiteral("relatedTitle"));
        text->addWidget(title_);
        date_ = label(related.publishedAt, dateFont(), slate);
        date_->setObjectName(QStringLiteral("relatedDate"));
        text->addWidget(date_);
        content_->addLayout(text, 1);
        column()->addLayout(content_);
        // This pass reaches only the children present now. A picture that bind() puts in later
        // gets the attribute from pictureOf().
        for (QWidget *child : findChildren<QWidget *>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
        setNames(related);
    }

    void bind(const RelatedArticle &related)
    {
        const QString url = resolveImageUrl(related.image);
        // An unchanged address keeps the present picture, so it is not built again.
        if (url != picture_->url()) {
            auto *picture = static_cast<NetworkImage *>(pictureOf(related));
            // replaceWidget() hands back the old layout item and leaves the old widget alive, so
            // both are deleted here.
            delete content_->replaceWidget(picture_, picture);
            delete picture_;
            picture_ = picture;
            if (isVisible())
                picture_->show();
        }
        title_->setText(related.title);
        date_->setText(related.publishedAt);
        setNames(related);
    }

private:
    // Runs on every bind as well as at construction, so a row that was disabled for an article
    // without a slug is enabled again for one that has a slug.
    void setNames(const RelatedArticle &related)
    {
        setAccessibleName(nameOf(related));
        // Without a slug there is nothing to open.
        setEnabled(related.slug.has_value());
    }

    QHBoxLayout *content_;
    NetworkImage *picture_;
    LimitedText *title_;
    QLabel *date_;
};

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
        const auto row = std::make_unique<RelatedRow>(article);
        row->ensurePolished();
        const int height = row->heightForWidth(probeWidth);
        // The probe is never shown, so it is sized and laid out by hand before the title's width
        // is read.
        row->resize(probeWidth, height);
        layOutNow(row.get());
        const auto *title = row->findChild<LimitedText *>(QStringLiteral("relatedTitle"));
        // If the title came out 900 wide in the 1000 of the probe, besideTitle would be 100, and a
        // row 400 wide would leave its title 300.
        besideTitle = probeWidth - (title ? title->width() : probeWidth);
        frame = height - std::max(pictureSide, titles.limited(article.title, titles.widthBound(article.title), probeWidth, titleLines)
                                                   + titleGap + dates.lineHeight());
    }

    // Both are initialised before the constructor's body runs, which already measures with them.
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
    // Each article is a copy, so preparing its texts leaves the caller's list as it was.
    for (RelatedArticle article : related) {
        article.title = displayText(article.title);
        article.publishedAt = displayText(article.publishedAt);
        // Taken from the prepared title, the one that is drawn, and before the article is moved
        // into its row.
        const qreal bound = measures_->titles.widthBound(article.title);
        rows.append({std::move(article), bound});
    }
    setFollowsRows(true);
    rows_.setTexts([](const Row &row) { return nameOf(row.article); });
    rows_.setRecords(std::move(rows));
    setModel(&rows_, this);
}

// Defined here because the unique_ptr needs the complete Measures type to delete it.
RelatedArticleList::~RelatedArticleList() = default;

QWidget *RelatedArticleList::make(int index, QWidget *parent)
{
    auto *row = new RelatedRow(rows_.at(index).article, parent);
    // The row shows other articles as the list scrolls: a click opens the one it shows then.
    connect(row, &QAbstractButton::clicked, this, [this, row] {
        const int shown = cardIndexOf(row);
        if (shown >= 0 && rows_.at(shown).article.slug)
            Q_EMIT articleChosen(*rows_.at(shown).article.slug);
    });
    return row;
}

void RelatedArticleList::bind(int index, QWidget *card)
{
    static_cast<RelatedRow *>(card)->bind(rows_.at(index).article);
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
    // With a title of 36 and a date of 15 the texts take 36 + 3 + 15 = 54 and decide the height;
    // with a title of 18 they take 36, and the picture's 50 decides.
    return m.frame + std::max(pictureSide, title + titleGap + m.dates.plain(row.article.publishedAt));
}

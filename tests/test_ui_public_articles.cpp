// The articles list and the article page against the fake service: queries,
// featured card and empty text, fallbacks, errors, and related articles that
// open in the page's place.

#include "accessibility_support.h"
#include "public_pages_test_support.h"
#include "screens/public/public_article_detail_screen.h"
#include "screens/public/public_articles_screen.h"
#include "screens/public/public_views.h"
#include "test_support.h"
#include "widgets/elided_label.h"
#include "widgets/formatted_html_text.h"
#include "widgets/network_image.h"
#include "widgets/page_title_bar.h"
#include "widgets/search_field.h"

#include <QApplication>
#include <QListView>
#include <QPaintEngine>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using namespace PublicPagesTest;

namespace {

// Gives four rows: the featured article, the heading, "JEE or NEET" and "No slug". The last one
// has neither slug nor author, for the fallbacks and the click that opens nothing. The two
// categories make three chips, with "All Topics" in front.
const QByteArray listReply = "{\"featured_article\":{\"slug\":\"plan\",\"title\":\"Plan\",\"excerpt\":\"Thirty days.\","
                             "\"published_at\":\"2025-01-18T09:30:00Z\"},"
                             "\"articles\":[{\"slug\":\"jee\",\"title\":\"JEE or NEET\",\"category\":\"Careers\",\"author_name\":\"Dr. Arjun\"},"
                             "{\"title\":\"No slug\"}],"
                             "\"categories\":[\"Exam Tips\",\"Careers\"]}";

// The related article's slug is the article's own with "-next" added, so "a" leads to "a-next" and
// that to "a-next-next". A test can follow the chain as far as it has registered replies.
QByteArray articleReply(const QString &slug)
{
    const std::string s = slug.toStdString();
    return TestSupport::toBytes(boost::json::object{
        {"article", boost::json::object{{"title", "Article " + s}, {"content", "<p>Body of <b>" + s + "</b></p>"}}},
        {"related_articles", boost::json::array{boost::json::object{{"slug", s + "-next"}, {"title", "Next of " + s}}}}});
}

// `count` articles and the two topics.
QByteArray manyArticles(int count)
{
    // The slugs run from a1 to the count, and the comma goes before every article but the first,
    // so a count of zero still gives a valid empty array.
    QByteArray json = "{\"articles\":[";
    for (int i = 0; i < count; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        json += QByteArray(i ? "," : "") + "{\"slug\":\"a" + n + "\",\"title\":\"Article " + n + "\",\"category\":\"Careers\"}";
    }
    return json + "],\"categories\":[\"Exam Tips\",\"Careers\"]}";
}

// The chips a load rebuilds show through an event their layout posts:
// past settle() they are there to be found.
// A device that keeps the texts painted on it and draws nothing else.
class PaintedTexts : public QPaintDevice
{
public:
    // Given the size of the widget to be rendered, so that nothing it paints falls outside the
    // device.
    explicit PaintedTexts(QSize size)
        : size_(size)
    {
    }

    QStringList texts() const { return engine_.texts; }
    QPaintEngine *paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt reads this metric as the ratio multiplied by its own fixed scale, so a ratio of 1
            // is returned as that scale and not as 1.
            return int(devicePixelRatioFScale());
        case PdmWidthMM:
        case PdmHeightMM:
            // Pixels to millimetres at 96 dots per inch: 25.4 / 96 is written as 254 / 960 to stay
            // in whole numbers, so 960 pixels give 254 mm.
            return (metric == PdmWidthMM ? size_.width() : size_.height()) * 254 / 960;
        default:
            // The logical and physical dots per inch end here and agree with the millimetres
            // worked out above.
            return 96;
        }
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        // Claiming all features keeps QPainter from emulating what an engine lacks, so that text
        // arrives in drawTextItem() as text.
        Engine()
            : QPaintEngine(QPaintEngine::AllFeatures)
        {
        }
        // QPainter does not start painting when this returns false.
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawPath(const QPainterPath &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        // Each text item becomes one entry, as it is painted. A text that was cut short beforehand
        // is therefore recorded in its cut form, which is what the tests look for.
        void drawTextItem(const QPointF &, const QTextItem &item) override { texts << item.text(); }
        Type type() const override { return QPaintEngine::User; }

        QStringList texts;
    };

    QSize size_;
    // Mutable because paintEngine() is const in the base class yet has to return an engine that
    // can be written to.
    mutable Engine engine_;
};

// The spinner going away is not enough for callers that look up chips next, hence the settle().
// Tests that look only at the list poll the spinner by itself.
void waitLoaded(QWidget *screen)
{
    QTRY_VERIFY(!spinnerShown(screen));
    QVERIFY(settle());
}

// Keeps only the visible chips, so index 0 is "All Topics" and the topics follow from 1. Call it
// again after each load and do not keep its result, as a load rebuilds the chips.
QList<QAbstractButton *> chips(QWidget *screen)
{
    QList<QAbstractButton *> shown;
    for (QAbstractButton *chip : screen->findChildren<QAbstractButton *>(u"filterChip"_s))
        if (chip->isVisibleTo(screen))
            shown << chip;
    return shown;
}

} // namespace

class TestPublicArticles : public FakeServiceCase
{
    Q_OBJECT

private Q_SLOTS:
    void queriesOfEachLoad()
    {
        service->onJson("GET", u"/articles"_s, 200, listReply);
        auto *screen = new PublicArticlesScreen;
        Stage stage(screen);
        waitLoaded(screen);
        // The first load sends neither search nor category, not even as empty parameters.
        QCOMPARE(service->queries(u"/articles"_s), QStringList{u"page=1"_s});
        QCOMPARE(chips(screen).size(), 3);

        QTest::mouseClick(chips(screen).at(1), Qt::LeftButton);
        waitLoaded(screen);
        QCOMPARE(service->queries(u"/articles"_s).last(), u"category=Exam%20Tips&page=1"_s);
        auto *search = screen->findChild<SearchField *>();
        // The typed text has spaces around it and an ampersand within. The spaces are trimmed, and
        // "&" has to become %26 or it would end the search parameter early. The topic chosen
        // before stays in the query.
        QTest::keyClicks(search, u"  tips & tricks "_s);
        QTest::keyClick(search, Qt::Key_Return);
        waitLoaded(screen);
        QCOMPARE(service->queries(u"/articles"_s).last(), u"search=tips%20%26%20tricks&category=Exam%20Tips&page=1"_s);
        // "All Topics" takes the category out of the query but leaves the search in place.
        QTest::mouseClick(chips(screen).at(0), Qt::LeftButton);
        waitLoaded(screen);
        QCOMPARE(service->queries(u"/articles"_s).last(), u"search=tips%20%26%20tricks&page=1"_s);
    }

    // A topic pressed from the keyboard keeps the focus once its articles
    // come, so Space again loads the same topic rather than "All Topics".
    void aChosenChipKeepsTheFocus()
    {
        service->onJson("GET", u"/articles"_s, 200, listReply);
        auto *screen = new PublicArticlesScreen;
        Stage stage(screen);
        waitLoaded(screen);
        // Focus goes to a widget only in an active window, so the window is activated first and
        // the focus is waited for.
        stage.stack.activateWindow();
        chips(screen).at(1)->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(chips(screen).at(1)->hasFocus());
        for (int press = 0; press < 2; ++press) {
            // The key goes to whatever holds the focus, not to a known chip. Had the focus slipped
            // to chip 0 after the first press, the second would load "page=1" without the
            // category.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            waitLoaded(screen);
            QCOMPARE(service->queries(u"/articles"_s).last(), u"category=Exam%20Tips&page=1"_s);
            // The chip is looked up afresh, so this compares the focus with the chip that stands
            // there after the load.
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(chips(screen).at(1)));
            QVERIFY(chips(screen).at(1)->isChecked());
        }
    }

    // Another topic or search opens its articles from the first; the same
    // list again (F5) keeps the article in view.
    void aNewQueryOpensAtTheTop_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("top");
        QTest::newRow("a topic") << u"chip"_s << true;
        QTest::newRow("a search") << u"search"_s << true;
        QTest::newRow("F5") << u"refresh"_s << false;
    }

    void aNewQueryOpensAtTheTop()
    {
        QFETCH(QString, how);
        QFETCH(bool, top);
        // Enough articles for row 55 to be scrolled to the very top with many more below it.
        service->onJson("GET", u"/articles"_s, 200, manyArticles(300));
        auto *screen = new PublicArticlesScreen;
        Stage stage(screen);
        waitLoaded(screen);
        stage.stack.activateWindow();
        // Looks the list up on each call because a load puts a new one in its place. The point
        // lies one pixel below the upper edge, so it falls in the first row in view.
        const auto topRow = [screen] {
            auto *list = screen->findChild<QListView *>(u"articleList"_s);
            return list->indexAt(QPoint(list->viewport()->width() / 2, 1)).row();
        };
        // The list of the first load, kept to be told apart from its successor. After the reload
        // it is only compared and no longer used.
        auto *list = screen->findChild<QListView *>(u"articleList"_s);
        list->scrollTo(list->model()->index(55, 0), QAbstractItemView::PositionAtTop);
        QTRY_COMPARE(topRow(), 55);
        if (how == u"chip") {
            QTest::mouseClick(chips(screen).at(1), Qt::LeftButton);
        } else if (how == u"search") {
            auto *search = screen->findChild<SearchField *>();
            QTest::keyClicks(search, u"Article"_s);
            QTest::keyClick(search, Qt::Key_Return);
        } else {
            list->setFocus(Qt::TabFocusReason);
            QTest::keyClick(list, Qt::Key_F5);
        }
        // Counts the first load and the one just caused, so that the checks below speak of the
        // second.
        QTRY_COMPARE(service->queries(u"/articles"_s).size(), 2);
        waitLoaded(screen);
        // Waits until the new list has replaced the old one; before that topRow() would still read
        // the old position.
        QTRY_VERIFY(screen->findChild<QListView *>(u"articleList"_s) != list);
        // A new query starts at row 0, while F5 has to carry row 55 over into the newly built
        // list.
        QCOMPARE(topRow(), top ? 0 : 55);
    }

    void featuredAndRows()
    {
        service->onJson("GET", u"/articles"_s, 200, listReply);
        auto *screen = new PublicArticlesScreen;
        Stage stage(screen);
        QTRY_VERIFY(!spinnerShown(screen));
        auto *list = screen->findChild<QListView *>(u"articleList"_s);
        auto *model = static_cast<PublicArticleListModel *>(list->model());
        // One featured row, one heading and two articles, so the articles start at row 2.
        QCOMPARE(model->rowCount(), 4);
        QCOMPARE(model->kindAt(0), PublicArticleListModel::Kind::featured);
        QCOMPARE(model->kindAt(1), PublicArticleListModel::Kind::heading);
        QCOMPARE(model->index(1).data().toString(), u"Recent Articles"_s);
        QCOMPARE(model->articleAt(0).publishedAt, u"2025-01-18T09:30:00Z"_s);
        // The featured article names no category and the last row no author, so both show their
        // fallbacks.
        QCOMPARE(model->articleAt(0).category, u"General"_s);
        QCOMPARE(model->articleAt(2).author, u"Dr. Arjun"_s);
        QCOMPARE(model->articleAt(3).author, u"Editorial Team"_s);

        // A row opens its article; one without a slug opens nothing.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(model->index(3)).center());
        // The stage starts with two pages, so a depth of 2 means that the click on the row without
        // a slug opened nothing. It is clicked first, while the list is still on top; the next
        // click covers the list with the article.
        QCOMPARE(stage.stack.depth(), 2);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(model->index(2)).center());
        QCOMPARE(stage.stack.depth(), 3);
        QCOMPARE(qobject_cast<PublicArticleDetailScreen *>(stage.stack.top())->slug(), u"jee"_s);
    }

    // "Recent Articles" reads as the heading of the rows under it, which
    // a reader cannot open; the articles read as items it can.
    void recentArticlesIsAHeading()
    {
        service->onJson("GET", u"/articles"_s, 200, listReply);
        auto *screen = new PublicArticlesScreen;
        Stage stage(screen);
        QTRY_VERIFY(!spinnerShown(screen));
        const QString heading = u"Recent Articles"_s;
        // Found by role and text together, and then sought again as a list item, so that the row
        // cannot be exposed under both roles.
        QAccessibleInterface *found = Accessibility::findInTree(screen, QAccessible::Heading, heading);
        QVERIFY(found);
        QVERIFY(!Accessibility::findInTree(screen, QAccessible::ListItem, heading));
        QVERIFY(!found->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        auto *list = screen->findChild<QListView *>(u"articleList"_s);
        // Pairs of row and column. Row 1, the heading, is missing from them, which leaves the
        // featured article and the two below it.
        QCOMPARE(Accessibility::cellsOffering(list, QAccessibleActionInterface::pressAction()),
                 (QList<std::pair<int, int>>{{0, 0}, {2, 0}, {3, 0}}));
    }

    void emptyStates_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("emptyText");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("chipCount");

        // A featured article alone still counts as content: its row and the heading make 2, and
        // the empty text stays away. Without categories there is no chip at all, not even "All
        // Topics".
        QTest::newRow("featured only") << QByteArray(R"({"featured_article":{"slug":"a"},"articles":[]})") << false << 2 << 0;
        // With neither kind of article the heading goes too, so there are 0 rows. The one category
        // still gives 2 chips, so the user can change the query.
        QTest::newRow("nothing") << QByteArray(R"({"articles":[],"categories":["A"]})") << true << 0 << 2;
    }

    void emptyStates()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, emptyText);
        QFETCH(int, rows);
        QFETCH(int, chipCount);
        service->onJson("GET", u"/articles"_s, 200, reply);
        auto *screen = new PublicArticlesScreen;
        Stage stage(screen);
        waitLoaded(screen);
        QCOMPARE(allShownTexts(screen).contains(u"No articles found matching your query."_s), emptyText);
        QCOMPARE(screen->findChild<QListView *>()->model()->rowCount(), rows);
        QCOMPARE(chips(screen).size(), chipCount);
    }

    void listError()
    {
        service->onJson("GET", u"/articles"_s, 500, R"({"message":"Articles are offline."})");
        auto *screen = new PublicArticlesScreen;
        Stage stage(screen);
        QTRY_VERIFY(allShownTexts(screen).contains(u"Error: Articles are offline."_s));
        // The good reply has to replace the failing one before the button is pressed, or the retry
        // would meet the same error.
        service->onJson("GET", u"/articles"_s, 200, listReply);
        QTest::mouseClick(screen->findChild<QPushButton *>(u"retryButton"_s), Qt::LeftButton);
        // The list is built with the reply.
        QTRY_VERIFY(screen->findChild<QListView *>() && screen->findChild<QListView *>()->isVisibleTo(screen));
    }

    // A row's publication text stands whole where the line has room for it.
    void publicationTextStandsWhole_data()
    {
        QTest::addColumn<QString>("published");
        // Several dates, since the width of the text can vary with its digits and a tight column
        // might cut only some of them. Each date also names its row.
        for (const char *date : {"2025-01-18", "2024-12-02", "2024-11-20", "2024-10-05", "2025-02-10", "2025-03-01"})
            QTest::newRow(date) << QString::fromLatin1(date);
    }

    void publicationTextStandsWhole()
    {
        QFETCH(QString, published);
        service->onJson("GET", u"/articles"_s, 200,
                        "{\"articles\":[{\"slug\":\"jee\",\"title\":\"JEE or NEET\",\"category\":\"Careers\","
                        "\"published_at\":\"" + published.toUtf8() + "\"}]}");
        auto *screen = new PublicArticlesScreen;
        // A wide window, so that a shortened date could not be put down to lack of room.
        Stage stage(screen, 1280);
        waitLoaded(screen);
        auto *view = screen->findChild<QListView *>();
        QVERIFY(view);
        // The recording device takes its size from the viewport, so the layout has to have given
        // it a width first.
        QTRY_VERIFY(view->isVisible() && view->viewport()->width() > 0);
        PaintedTexts painted(view->viewport()->size());
        view->viewport()->render(&painted);
        // The date must be an entry by itself and complete; one cut with an ellipsis would be
        // another string. On failure the message lists all that was painted.
        QVERIFY2(painted.texts().contains(published), qPrintable(painted.texts().join(u" | "_s)));
    }

    void articleFallbacks()
    {
        // The slug "a b" has to be encoded as "a%20b" in the path, or the request would miss this
        // reply. The article has only an excerpt and an image, so everything else on the page is a
        // fallback.
        service->onJson("GET", u"/articles/a%20b"_s, 200, R"({"article":{"excerpt":"Only the excerpt.","image":"/storage/a.jpg"}})");
        auto *screen = new PublicArticleDetailScreen(u"a b"_s);
        Stage stage(screen);
        QTRY_VERIFY(!spinnerShown(screen));
        QCOMPARE(screen->findChild<PageTitleBar *>()->title(), u"General"_s);
        QCOMPARE(shownText(screen, u"articleCategory"_s), u"General"_s);
        QCOMPARE(shownText(screen, u"articleReads"_s), u"100 reads"_s);
        QCOMPARE(shownText(screen, u"articleAuthor"_s), u"Editorial Team"_s);
        // Taken from the fallback author: "Editorial Team" gives "E".
        QCOMPARE(shownText(screen, u"authorInitial"_s), u"E"_s);
        QCOMPARE(shownText(screen, u"articleTitle"_s), u"Article"_s);
        // Without content the excerpt stands in as the body.
        QCOMPARE(screen->findChild<FormattedHtmlText *>()->plainText(), u"Only the excerpt."_s);
        QVERIFY(screen->findChild<NetworkImage *>(u"articlePicture"_s)->url().startsWith(u"http"_s));
        // With no related articles the section is not built at all, rather than left empty.
        QVERIFY(!screen->findChild<QWidget *>(u"relatedArticles"_s));
    }

    // At 420 a long author's name is cut with an ellipsis, the date beside
    // it whole, and the page stands within the window.
    void longAuthorAt420()
    {
        const QString author = u"Dr. Meera Iyer Venkataraghavan Subramaniam-Chandrasekharan"_s;
        service->onJson("GET", u"/articles/plan"_s, 200,
                        "{\"article\":{\"title\":\"Plan\",\"author_name\":\"" + author.toUtf8()
                            + "\",\"published_at\":\"2025-01-18\",\"content\":\"<p>Thirty days.</p>\"}}");
        auto *screen = new PublicArticleDetailScreen(u"plan"_s);
        Stage stage(screen, 420);
        QTRY_VERIFY(!spinnerShown(screen));
        auto *name = screen->findChild<ElidedLabel *>(u"articleAuthor"_s);
        QVERIFY(name);
        // The label keeps the full name in text() and shortens only what it paints.
        QCOMPARE(name->text(), author);
        // Whether the name is cut is known only after the layout has given the label a width, so
        // both are waited for.
        QTRY_VERIFY(name->width() > 0 && name->isElided());
        auto *published = screen->findChild<QLabel *>(u"articlePublished"_s);
        QCOMPARE(published->text(), u"2025-01-18"_s);
        // A label at least as wide as its size hint shows its text whole, so the author's name is
        // the one that gives way.
        QVERIFY(published->width() >= published->sizeHint().width());
        QWidget *title = screen->findChild<QWidget *>(u"articleTitle"_s);
        // Maps the right edge of the title, and then that of the date, into the screen's
        // coordinates. Either one past the screen's width would mean that the long name had pushed
        // the page out of the window.
        QVERIFY(title->mapTo(screen, QPoint(title->width(), 0)).x() <= screen->width());
        QVERIFY(published->mapTo(screen, QPoint(published->width(), 0)).x() <= screen->width());
    }

    void articleMissingThenRetry()
    {
        // The status is 200, so it is the lack of an article in the reply that has to be treated
        // as an error.
        service->onJson("GET", u"/articles/x"_s, 200, R"({})");
        auto *screen = new PublicArticleDetailScreen(u"x"_s);
        Stage stage(screen);
        QTRY_VERIFY(allShownTexts(screen).contains(u"Article not found"_s));
        service->onJson("GET", u"/articles/x"_s, 200, articleReply(u"x"_s));
        QTest::mouseClick(screen->findChild<QPushButton *>(u"retryButton"_s), Qt::LeftButton);
        // Checked straight after the click, without waiting: the retry must show the spinner at
        // once in place of the error.
        QVERIFY(spinnerShown(screen));
        QTRY_COMPARE(shownText(screen, u"articleTitle"_s), u"Article x"_s);
    }

    void threeRelatedThenBackOnce()
    {
        // Three steps along the chain need four articles, from "a" to the one the last click
        // opens.
        for (const QString &slug : {u"a"_s, u"a-next"_s, u"a-next-next"_s, u"a-next-next-next"_s})
            service->onJson("GET", u"/articles/"_s + slug, 200, articleReply(slug));
        NavigationStack stack;
        // A plain widget stands in for the list, so that the test can recognise the page it should
        // come back to.
        auto *list = new QWidget;
        stack.push(list);
        stack.push(new PublicArticleDetailScreen(u"a"_s));
        stack.resize(760, 900);
        stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stack));
        for (int i = 0; i < 3; ++i) {
            // Fetched anew in each round, as the related article takes the place of the page that
            // held the button.
            QWidget *top = stack.top();
            QTRY_VERIFY(!spinnerShown(top));
            auto *related = top->findChild<QAbstractButton *>(u"relatedArticle"_s);
            QVERIFY(related);
            QTest::mouseClick(related, Qt::LeftButton);
            // Still two pages after each step: the article was replaced and not pushed on top,
            // where the depth would grow to 5.
            QCOMPARE(stack.depth(), 2);
        }
        QCOMPARE(qobject_cast<PublicArticleDetailScreen *>(stack.top())->slug(), u"a-next-next-next"_s);
        // One press goes past all the articles read and lands on the list.
        QTest::mouseClick(stack.top()->findChild<QAbstractButton *>(u"backButton"_s), Qt::LeftButton);
        QCOMPARE(stack.depth(), 1);
        QCOMPARE(stack.top(), list);
    }
};

QTEST_MAIN(TestPublicArticles)
#include "test_ui_public_articles.moc"

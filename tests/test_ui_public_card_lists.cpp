// The public pages' long card lists: far down a list the cards in view are
// those it made for its top, each looking, reading and acting as a card
// made for the record at its place does.

#include "card_parts.h"
#include "config.h"
#include "screens/public/course_chapter_list.h"
#include "screens/public/faq_list.h"
#include "screens/public/related_article_list.h"
#include "screens/public/roadmap_branch_grid.h"
#include "screens/public/roadmap_course_list.h"
#include "widgets/card_grid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int longList = 300;
// The records of the short list made for comparison: the long list's last.
constexpr int shortFrom = 292;

// A list of the records first..first+count-1 of its kind.
using Maker = std::function<CardGrid *(int first, int count)>;
// Presses the card at the index as a visitor does and tells what it opened.
using Press = std::function<QString(CardGrid *grid, int index)>;

QString numbered(const QString &text, int i)
{
    return text + QString::number(i + 1);
}

// Every third title long enough to wrap.
QString titleOf(const QString &text, int i)
{
    return i % 3 == 1 ? numbered(text + u"a title long enough to take a second line of the card and more: "_s, i) : numbered(text, i);
}

QAbstractButton *buttonOf(CardGrid *grid, int index, const QString &name)
{
    QWidget *card = grid->cardAt(index);
    if (!card)
        return nullptr;
    if (auto *button = qobject_cast<QAbstractButton *>(card); button && name.isEmpty())
        return button;
    return card->findChild<QAbstractButton *>(name);
}

// The list shown in a window of its own, its scroll bar always there so a
// short list's cards are as wide as a long one's.
struct Shown
{
    QWidget host;
    CardGrid *grid;

    explicit Shown(CardGrid *list)
        : grid(list)
    {
        auto *column = new QVBoxLayout(&host);
        column->addWidget(grid);
        column->addStretch(1);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        host.resize(700, 640);
        host.show();
    }
};

// What tells two cards apart to the eye and to a reader.
struct Look
{
    QImage picture;
    QString name;
    QStringList parts;

    explicit Look(QWidget *card)
        : picture(card->grab().toImage())
        , name(card->accessibleName())
        , parts(cardParts(card))
    {
    }
};

} // namespace

class TestUiPublicCardLists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Pictures stand as their placeholders at once: an address without a
        // host is not fetched.
        Config::setApiBaseUrlForTesting(u"offline"_s);
    }

    void reusedCardsShowTheirOwnRecord_data()
    {
        QTest::addColumn<Maker>("make");
        QTest::addColumn<Press>("press");

        QTest::newRow("questions") << Maker([](int first, int count) {
            QList<FaqEntry> entries;
            QList<qsizetype> indices;
            QSet<qsizetype> opened;
            // The list shows the page's entries at `indices`.
            for (int i = 0; i < first + count; ++i)
                entries << FaqEntry{titleOf(u"Question "_s, i), numbered(u"Answer "_s, i)};
            for (int i = first; i < first + count; ++i) {
                indices << i;
                if (i % 4 == 0)
                    opened << i;
            }
            auto *list = new FaqList(entries, indices, opened);
            list->setFixedHeight(600);
            return static_cast<CardGrid *>(list);
        }) << Press([](CardGrid *grid, int index) {
            QSignalSpy toggled(static_cast<FaqList *>(grid), &FaqList::toggled);
            QTest::mouseClick(buttonOf(grid, index, u"faqQuestion"_s), Qt::LeftButton);
            return toggled.size() == 1 ? u"%1 %2"_s.arg(toggled.first().at(0).toLongLong()).arg(toggled.first().at(1).toBool())
                                       : QString();
        });
        QTest::newRow("related articles") << Maker([](int first, int count) {
            QList<RelatedArticle> related;
            for (int i = first; i < first + count; ++i) {
                RelatedArticle article;
                article.title = titleOf(u"Article "_s, i);
                article.publishedAt = numbered(u"Day "_s, i);
                article.image = i % 2 ? u"/storage/articles/%1.jpg"_s.arg(i) : QString();
                if (i % 5 != 2)
                    article.slug = numbered(u"article-"_s, i);
                related << article;
            }
            return static_cast<CardGrid *>(new RelatedArticleList(related));
        }) << Press([](CardGrid *grid, int index) {
            QSignalSpy chosen(static_cast<RelatedArticleList *>(grid), &RelatedArticleList::articleChosen);
            QTest::mouseClick(buttonOf(grid, index, {}), Qt::LeftButton);
            return chosen.size() == 1 ? chosen.first().at(0).toString() : QString();
        });
        QTest::newRow("roadmap branches") << Maker([](int first, int count) {
            QList<RoadmapBranch> branches;
            for (int i = first; i < first + count; ++i) {
                RoadmapBranch branch;
                branch.name = titleOf(u"Branch "_s, i);
                branch.slug = numbered(u"branch-"_s, i);
                branch.coursesCount = QString::number(i);
                branches << branch;
            }
            return static_cast<CardGrid *>(new RoadmapBranchGrid(branches));
        }) << Press([](CardGrid *grid, int index) {
            QSignalSpy chosen(static_cast<RoadmapBranchGrid *>(grid), &RoadmapBranchGrid::branchChosen);
            QTest::mouseClick(buttonOf(grid, index, {}), Qt::LeftButton);
            return chosen.size() == 1 ? chosen.first().at(0).value<RoadmapBranch>().slug.value_or(QString()) : QString();
        });
        QTest::newRow("roadmap courses") << Maker([](int first, int count) {
            QList<RoadmapCourse> courses;
            for (int i = first; i < first + count; ++i) {
                RoadmapCourse course;
                // Every third opens nothing.
                course.id = i % 3 == 2 ? QString() : QString::number(i + 1);
                course.title = titleOf(u"Course "_s, i);
                course.teacherName = numbered(u"Teacher "_s, i);
                course.thumbnail = i % 2 ? u"/storage/courses/%1.jpg"_s.arg(i) : QString();
                course.effectivePrice = QString::number(100 + i);
                courses << course;
            }
            return static_cast<CardGrid *>(new RoadmapCourseList(courses));
        }) << Press([](CardGrid *grid, int index) {
            QSignalSpy chosen(static_cast<RoadmapCourseList *>(grid), &RoadmapCourseList::courseChosen);
            QTest::mouseClick(buttonOf(grid, index, {}), Qt::LeftButton);
            return chosen.size() == 1 ? chosen.first().at(0).toString() : QString();
        });
        QTest::newRow("course chapters") << Maker([](int first, int count) {
            QList<CourseDetailSection> sections;
            for (int i = first; i < first + count; ++i) {
                CourseDetailSection section;
                section.title = titleOf(u"Chapter "_s, i);
                for (int lesson = 0; lesson <= i % 3; ++lesson) {
                    CourseDetailLesson shown;
                    shown.title = numbered(u"Lecture "_s, lesson);
                    shown.durationText = u"12 min"_s;
                    shown.isFree = lesson == 0;
                    section.lessons << shown;
                }
                sections << section;
            }
            return static_cast<CardGrid *>(new CourseChapterList(sections, {}));
        }) << Press([](CardGrid *grid, int index) {
            QTest::mouseClick(buttonOf(grid, index, u"chapterHead"_s), Qt::LeftButton);
            // It opens on its own chapter's lectures.
            QStringList lectures;
            for (auto *rows : grid->cardAt(index)->findChildren<CardGrid *>()) {
                if (rows->isVisibleTo(grid))
                    lectures << u"%1: %2"_s.arg(rows->accessibleName()).arg(rows->count());
            }
            return lectures.join(u", "_s);
        });
    }

    void reusedCardsShowTheirOwnRecord()
    {
        QFETCH(Maker, make);
        QFETCH(Press, press);

        Shown shown(make(0, longList));
        CardGrid *grid = shown.grid;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.host));
        QApplication::processEvents();
        QCOMPARE(grid->count(), longList);
        // An open chapter, far from where the list goes, closes on the card that leaves it.
        if (QAbstractButton *head = buttonOf(grid, 1, u"chapterHead"_s)) {
            QTest::mouseClick(head, Qt::LeftButton);
            QVERIFY(head->isChecked());
            head->clearFocus();
        }
        QPointer<QWidget> first = grid->cardAt(0);
        QVERIFY(first);

        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        QApplication::processEvents();
        // The top's cards moved down rather than staying beside new ones.
        QVERIFY(!grid->cardAt(0));
        QVERIFY(first);
        QVERIFY(first->isVisible());
        QVERIFY(grid->cardIndexOf(first) > 0);

        // Each stands as a card a short list of the same records made for it.
        Shown fresh(make(shortFrom, longList - shortFrom));
        QVERIFY(QTest::qWaitForWindowExposed(&fresh.host));
        fresh.grid->verticalScrollBar()->setValue(fresh.grid->verticalScrollBar()->maximum());
        QApplication::processEvents();
        int compared = 0;
        for (int index = shortFrom; index < longList; ++index) {
            QWidget *reused = grid->cardAt(index);
            QWidget *made = fresh.grid->cardAt(index - shortFrom);
            if (!reused || !made)
                continue;
            const Look was(reused);
            const Look now(made);
            QCOMPARE(was.name, now.name);
            QCOMPARE(was.parts, now.parts);
            QVERIFY2(was.picture == now.picture, qPrintable(u"card %1 looks otherwise"_s.arg(index)));
            ++compared;
        }
        QVERIFY(compared >= 4);
        // The one before the last: the last course opens nothing.
        const int pressed = longList - 2;
        const QString opened = press(grid, pressed);
        QVERIFY(!opened.isEmpty());
        QCOMPARE(opened, press(fresh.grid, pressed - shortFrom));
    }
};

QTEST_MAIN(TestUiPublicCardLists)
#include "test_ui_public_card_lists.moc"

// The card grid over a model: the records are the model's, the cards the
// binder's. A reset keeps the card at the top of the view and the focus on
// the same records by their keys, rows inserted or changed re-bind only the
// live cards they touch, and a card's kind tells its height and its row's.

#include "test_support.h"

#include "widgets/card_binder.h"
#include "widgets/card_grid.h"
#include "widgets/card_list_model.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Used both to build the grid and to work out where the next row must stand.
constexpr int gap = 10;

struct Item
{
    QString id;
    int kind = 0;
};

// Kinds 1 and 2 share a height, so three kinds give the heights 80, 140, 140 in turn.
int heightOfKind(int kind)
{
    return kind == 0 ? 80 : 140;
}

// The id follows the index, so a far `from` gives new keys: items(3, 2000) holds k2000 to k2002.
// With one kind i % 1 is 0, and the cards are all 80 tall.
QList<Item> items(int count, int from = 0, int kinds = 1)
{
    QList<Item> list;
    for (int i = from; i < from + count; ++i)
        list << Item{u"k%1"_s.arg(i), i % kinds};
    return list;
}

using Items = CardRecords<Item>;

// Cards of one button that names the record shown; it notes what it made and bound.
class Cards final : public CardBinder
{
public:
    // `own` is passed on through ownHeights(), which decides whether a card keeps its height or
    // fills its row.
    Cards(const Items *items, bool own)
        : items_(items)
        , own_(own)
    {
    }

    QWidget *make(int row, QWidget *parent) override
    {
        // A new card is filled through show(), not bind(), so `bound` holds only the calls that
        // came from outside and `made` only new cards.
        made << row;
        auto *card = new QWidget(parent);
        auto *column = new QVBoxLayout(card);
        column->addWidget(new QPushButton(card));
        show(row, card);
        return card;
    }
    bool rebinds() const override { return true; }
    void bind(int row, QWidget *card) override
    {
        bound << row;
        show(row, card);
    }
    int cardHeight(int row, int) const override { return heightOfKind(items_->at(row).kind); }
    bool ownHeights() const override { return own_; }

    // Tests clear both lists once the stage is set, so what they hold later comes from the change
    // under test alone.
    QList<int> made;
    QList<int> bound;

private:
    void show(int row, QWidget *card) const
    {
        // The object name carries the key, which lets a test tell which record a card shows
        // without going through the grid.
        card->setObjectName(items_->at(row).id);
        card->findChild<QPushButton *>()->setText(u"Open "_s + items_->at(row).id);
    }

    const Items *items_;
    bool own_;
};

struct Stage
{
    // The view is 600 by 500. Cards of 80 with a gap of 10 start 90 pixels apart, so about six
    // rows show and a list of 300 has many records without a card.
    explicit Stage(int count, int columns = 1, bool own = false, int kinds = 1)
    {
        grid = new CardGrid([columns](int) { return columns; }, gap);
        // The grid is the window itself and the parent of the model, so freeing it frees both.
        window.reset(grid);
        model = new Items([](const Item &item) { return item.id; }, [](const Item &item) { return item.kind; }, grid);
        model->setRecords(items(count, 0, kinds));
        // The plain pointer is taken before the binder is moved into the grid, so that tests can
        // still read its lists.
        auto binder = std::make_unique<Cards>(model, own);
        cards = binder.get();
        grid->setModel(model, std::move(binder));
        grid->resize(600, 500);
        grid->show();
        ok = QTest::qWaitForWindowExposed(grid);
    }

    // The key of the card at the top of the view.
    QString topKey() const
    {
        // Card rectangles are relative to the view, so a card scrolled out above has a negative
        // bottom. The first card with even one line of pixels left in view is the top one.
        for (int i = 0; i < grid->count(); ++i) {
            if (grid->cardRect(i).bottom() >= 0)
                return grid->keyAt(i);
        }
        return {};
    }
    QString focusedKey() const { return grid->keyAt(grid->cardIndexOf(QApplication::focusWidget())); }

    std::unique_ptr<QWidget> window;
    CardGrid *grid = nullptr;
    Items *model = nullptr;
    Cards *cards = nullptr;
    bool ok = false;
};

} // namespace

class TestCardGridModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void resetKeepsPlaceAndFocusByKey_data();
    void resetKeepsPlaceAndFocusByKey();
    void insertedRowsBindNoLiveCard();
    void changedRowsBindTheirLiveCards();
    void removedRowsLeaveTheOthers();
    void kindTellsHeights_data();
    void kindTellsHeights();
};

// `before` new records go in front and `dropped` old ones are taken from the front, so the kept
// records move down, move up or stay.
void TestCardGridModel::resetKeepsPlaceAndFocusByKey_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("dropped");
    QTest::newRow("same records") << 0 << 0;
    QTest::newRow("records put before") << 25 << 0;
    QTest::newRow("records taken from before") << 0 << 30;
}

void TestCardGridModel::resetKeepsPlaceAndFocusByKey()
{
    QFETCH(int, before);
    QFETCH(int, dropped);
    Stage stage(300);
    QVERIFY(stage.ok);
    stage.grid->setCurrentIndex(120);
    // The extra 37 pixels move the view off the place setCurrentIndex() chose, so the test asks
    // for the exact offset and not just for the right card.
    stage.grid->verticalScrollBar()->setValue(stage.grid->verticalScrollBar()->value() + 37);
    const QString top = stage.topKey();
    const int into = stage.grid->cardRect(stage.grid->indexOfKey(top)).top();
    QCOMPARE(stage.focusedKey(), u"k120"_s);

    // The new records start at k1000 and share no key with the old. Dropping 30 makes k30 the
    // first.
    QList<Item> next = items(before, 1000) + items(300, 0).mid(dropped);
    stage.model->setRecords(next);

    QCOMPARE(stage.grid->count(), int(next.size()));
    QCOMPARE(stage.topKey(), top);
    QCOMPARE(stage.grid->cardRect(stage.grid->indexOfKey(top)).top(), into);
    QCOMPARE(stage.focusedKey(), u"k120"_s);
    // Card k120 ends at 120 + 25 = 145 or 120 - 30 = 90.
    QCOMPARE(stage.grid->currentIndex(), 120 + before - dropped);
    // The focus is on the button, so its parent is the card. The position read out counts from
    // one: "card 146 of 325" or "card 91 of 270".
    QCOMPARE(QApplication::focusWidget()->parentWidget()->accessibleDescription(),
             u"card %1 of %2"_s.arg(121 + before - dropped).arg(next.size()));
}

void TestCardGridModel::insertedRowsBindNoLiveCard()
{
    Stage stage(300);
    QVERIFY(stage.ok);
    stage.grid->setCurrentIndex(150);
    const QString top = stage.topKey();
    // The pointer is kept to show later that the very same widget stands for the record.
    QWidget *focusedCard = stage.grid->cardAt(150);
    stage.cards->made.clear();
    stage.cards->bound.clear();

    // Rows 300 to 304 are far below the view around 150, so no card may be made or bound.
    stage.model->append(items(5, 300));
    QVERIFY(stage.cards->bound.isEmpty());
    QVERIFY(stage.cards->made.isEmpty());

    // Records put before the view move the live cards, which keep their records.
    stage.model->insert(0, items(3, 2000));
    QVERIFY(stage.cards->bound.isEmpty());
    QCOMPARE(stage.grid->count(), 308);
    QCOMPARE(stage.grid->cardAt(153), focusedCard);
    QCOMPARE(focusedCard->objectName(), u"k150"_s);
    QCOMPARE(stage.grid->currentIndex(), 153);
    QCOMPARE(stage.topKey(), top);
    // The position changes from 151 to 154 although bind() was not called, so this text must be
    // kept up to date apart from binding.
    QCOMPARE(focusedCard->accessibleDescription(), u"card 154 of 308"_s);
}

void TestCardGridModel::changedRowsBindTheirLiveCards()
{
    Stage stage(300);
    QVERIFY(stage.ok);
    stage.grid->setCurrentIndex(2);
    stage.cards->bound.clear();
    stage.cards->made.clear();

    // The kind stays 0, so the height does not change and only the content and the key do.
    stage.model->replace(2, Item{u"renamed"_s, 0});
    QCOMPARE(stage.cards->bound, QList<int>{2});
    QCOMPARE(stage.grid->cardAt(2)->objectName(), u"renamed"_s);
    // The key is new but the card is not replaced: the focus stays in it and now reports the new
    // key.
    QCOMPARE(stage.focusedKey(), u"renamed"_s);

    // A record far from the view has no card to bind.
    stage.cards->bound.clear();
    stage.model->replace(280, Item{u"far"_s, 0});
    QVERIFY(stage.cards->bound.isEmpty());
    QVERIFY(stage.cards->made.isEmpty());
}

void TestCardGridModel::removedRowsLeaveTheOthers()
{
    Stage stage(40);
    QVERIFY(stage.ok);
    stage.grid->setCurrentIndex(3);
    QWidget *card = stage.grid->cardAt(3);
    stage.cards->bound.clear();
    // The removed record stands before the current one, so index 3 becomes 2 while widget and
    // record stay the same.
    stage.model->removeAt(1);
    QVERIFY(stage.cards->bound.isEmpty());
    QCOMPARE(stage.grid->count(), 39);
    QCOMPARE(stage.grid->cardAt(2), card);
    QCOMPARE(stage.grid->currentIndex(), 2);
    QCOMPARE(card->accessibleDescription(), u"card 3 of 39"_s);
}

void TestCardGridModel::kindTellsHeights_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("own");
    QTest::newRow("a column") << 1 << false;
    QTest::newRow("rows of two, stretched") << 2 << false;
    QTest::newRow("rows of two, own heights") << 2 << true;
}

// The expected places are worked out row by row from the kinds and compared with the grid's
// rectangles.
void TestCardGridModel::kindTellsHeights()
{
    QFETCH(int, columns);
    QFETCH(bool, own);
    Stage stage(12, columns, own, 3);
    QVERIFY(stage.ok);
    int top = stage.grid->cardRect(0).top();
    for (int first = 0; first < 12; first += columns) {
        int row = 0;
        // The tallest card sets the row. In two columns cards 0 and 1 are 80 and 140 tall, so
        // their row is 140.
        for (int i = first; i < first + columns; ++i)
            row = std::max(row, heightOfKind(i % 3));
        for (int i = first; i < first + columns; ++i) {
            const QRect card = stage.grid->cardRect(i);
            QCOMPARE(card.top(), top);
            // With own heights card 0 stays 80 tall in that row; otherwise it is stretched to 140.
            QCOMPARE(card.height(), own ? heightOfKind(i % 3) : row);
        }
        // The next row starts below the tallest card in both modes, here 140 + 10 further down, so
        // own heights never pull rows together.
        top += row + gap;
    }
}

QTEST_MAIN(TestCardGridModel)
#include "test_ui_card_grid_model.moc"

// A strip of cards as the public home page uses it: one Tab stop however
// many cards it holds, its current card moved by the arrow keys along it,
// Home and End, made and scrolled into view when reached, and each card
// telling a reader its place in the strip.

#include "test_support.h"

#include "screens/public/lazy_card_strip.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Indexes run from 0 to 299, so the last card's button is named open299 while a reader hears "card
// 300 of 300".
constexpr int count = 300;

// A card with one button, or with two, or with none (it is then its own stop).
enum class Controls { one, two, none };

// Object names take the index as it is and the shown texts add one: index 0 gives card0 and open0,
// reading "Card 1" and "Open 1". The tests tell where focus went by these object names.
QWidget *makeCard(int index, Controls controls)
{
    auto *card = new QWidget;
    card->setObjectName(u"card%1"_s.arg(index));
    card->setAccessibleName(u"Card %1"_s.arg(index + 1));
    auto *column = new QVBoxLayout(card);
    if (controls != Controls::none) {
        auto *open = new QPushButton(u"Open %1"_s.arg(index + 1));
        open->setObjectName(u"open%1"_s.arg(index));
        column->addWidget(open);
    }
    if (controls == Controls::two) {
        auto *more = new QPushButton(u"More %1"_s.arg(index + 1));
        more->setObjectName(u"more%1"_s.arg(index));
        column->addWidget(more);
    }
    return card;
}

// A button, the strip, a button, in a shown window.
struct Stage
{
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    // Made without a parent; adding them to the window's layout hands them to the window, which
    // deletes them with itself.
    QPushButton *before = new QPushButton(u"Before"_s);
    QPushButton *after = new QPushButton(u"After"_s);
    LazyCardStrip *strip = nullptr;

    Stage(Qt::Orientation orientation, Controls controls)
    {
        auto *column = new QVBoxLayout(window.get());
        before->setObjectName(u"before"_s);
        after->setObjectName(u"after"_s);
        // The choice of controls is captured by value because the strip calls this again for cards
        // reached later, after the constructor's argument is gone.
        strip = new LazyCardStrip(orientation, count, QSize(150, 80), 10,
                                  [controls](int index) { return makeCard(index, controls); });
        // The order of adding is also the Tab order, so the strip has a neighbour on either side
        // to be entered from and left to.
        column->addWidget(before);
        column->addWidget(strip);
        column->addWidget(after);
        window->resize(800, 400);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        // Keys go to whichever widget has the focus, so it must be placed before the first press;
        // each row's first Tab then steps from here into the strip.
        before->setFocus(Qt::OtherFocusReason);
    }

    // Gives "(none)" when nothing has the focus, so a lost focus shows up in the compared list as
    // a step of its own.
    static QString focused()
    {
        const QWidget *widget = QApplication::focusWidget();
        return widget ? widget->objectName() : u"(none)"_s;
    }
    void press(int key, Qt::KeyboardModifiers modifiers = {}) const { QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers); }
};

} // namespace

// Each row or test builds its own Stage, so no current card or focus carries over from one to the
// next.
class TestUiLazyCardStrip : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Where each key takes the focus from the button before the strip.
    void keys_data()
    {
        // Both enums travel as int and are cast back in keys(). The focus list holds one name for
        // each key, in the same order.
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("controls");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QStringList>("focus");
        const int sideways = Qt::Horizontal;
        const int upright = Qt::Vertical;
        const int one = int(Controls::one);
        QTest::newRow("tab crosses the strip in one stop")
            << sideways << one << QList<int>{Qt::Key_Tab, Qt::Key_Tab} << QStringList{u"open0"_s, u"after"_s};
        QTest::newRow("through the current card's controls")
            << sideways << int(Controls::two) << QList<int>{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab}
            << QStringList{u"open0"_s, u"more0"_s, u"after"_s};
        QTest::newRow("a card without controls is its own stop")
            << sideways << int(Controls::none) << QList<int>{Qt::Key_Tab, Qt::Key_Right, Qt::Key_Tab}
            << QStringList{u"card0"_s, u"card1"_s, u"after"_s};
        QTest::newRow("right and left")
            << sideways << one << QList<int>{Qt::Key_Tab, Qt::Key_Right, Qt::Key_Right, Qt::Key_Left}
            << QStringList{u"open0"_s, u"open1"_s, u"open2"_s, u"open1"_s};
        QTest::newRow("left at the start stays")
            << sideways << one << QList<int>{Qt::Key_Tab, Qt::Key_Left} << QStringList{u"open0"_s, u"open0"_s};
        // Right on card 299 neither wraps to open0 nor leaves the strip; only the Tab after it
        // moves on to the button behind.
        QTest::newRow("end, then tab past the strip")
            << sideways << one << QList<int>{Qt::Key_Tab, Qt::Key_End, Qt::Key_Right, Qt::Key_Tab}
            << QStringList{u"open0"_s, u"open299"_s, u"open299"_s, u"after"_s};
        // Shift+Tab must land on open1, the card left, and not on open0, the strip's first.
        QTest::newRow("tab comes back to the card it left")
            << sideways << one << QList<int>{Qt::Key_Tab, Qt::Key_Right, Qt::Key_Tab, Qt::Key_Backtab}
            << QStringList{u"open0"_s, u"open1"_s, u"after"_s, u"open1"_s};
        QTest::newRow("home")
            << sideways << one << QList<int>{Qt::Key_Tab, Qt::Key_End, Qt::Key_Home} << QStringList{u"open0"_s, u"open299"_s, u"open0"_s};
        QTest::newRow("upright down and up")
            << upright << one << QList<int>{Qt::Key_Tab, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Tab}
            << QStringList{u"open0"_s, u"open1"_s, u"open2"_s, u"open1"_s, u"after"_s};
    }
    void keys()
    {
        QFETCH(int, orientation);
        QFETCH(int, controls);
        QFETCH(QList<int>, keys);
        QFETCH(QStringList, focus);
        Stage stage{Qt::Orientation(orientation), Controls(controls)};
        QStringList reached;
        for (int key : std::as_const(keys)) {
            // Shift+Tab is sent as Tab with the modifier held, which Qt takes as a step backwards.
            if (key == Qt::Key_Backtab)
                stage.press(Qt::Key_Tab, Qt::ShiftModifier);
            else
                stage.press(key);
            reached << Stage::focused();
        }
        QCOMPARE(reached, focus);
        // Holds after End too: jumping from card 0 to card 299 must not leave all the cards
        // between them made.
        QVERIFY(stage.strip->madeCount() <= LazyCardStrip::liveBudget);
    }

    // The card reached at the far end is made, in view, and reads its place.
    void reachedCardShowsAndReadsItsPlace()
    {
        Stage stage(Qt::Horizontal, Controls::one);
        stage.press(Qt::Key_Tab);
        QCOMPARE(stage.strip->cardAt(0)->accessibleDescription(), u"card 1 of 300"_s);
        stage.press(Qt::Key_End);
        QWidget *last = stage.strip->cardAt(count - 1);
        // Stops the test on a null card before its description and geometry are read.
        QVERIFY(last);
        QCOMPARE(stage.strip->currentIndex(), count - 1);
        QCOMPARE(last->accessibleDescription(), u"card 300 of 300"_s);
        // The whole card must lie inside the viewport; one scrolled only partly into view fails.
        QVERIFY(stage.strip->viewport()->rect().contains(last->geometry()));
        // Only the current card's controls take Tab.
        for (QPushButton *button : stage.strip->findChildren<QPushButton *>()) {
            // Buttons of hidden cards are passed over. Of those still shown, open299 alone may
            // keep the Tab bit in its focus policy, or Tab would stop at a neighbouring card
            // instead of leaving the strip.
            if (button->isVisibleTo(stage.strip))
                QCOMPARE(bool(button->focusPolicy() & Qt::TabFocus), button->objectName() == u"open299"_s);
        }
    }
};

QTEST_MAIN(TestUiLazyCardStrip)
#include "test_ui_lazy_card_strip.moc"

// A card that changes what it tells a reader of itself while its grid holds
// it keeps the place the grid gave it, as a re-bound card does.

#include "accessibility_support.h"
#include "function_cards.h"

#include "widgets/card_description.h"
#include "widgets/card_grid.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A card whose one button chooses its record; the card says so in place.
QWidget *choosableCard(int index, QWidget *parent)
{
    auto *card = new QWidget(parent);
    card->setObjectName(u"card%1"_s.arg(index));
    auto *column = new QVBoxLayout(card);
    auto *choose = new QPushButton(u"Choose %1"_s.arg(index + 1));
    choose->setObjectName(u"choose%1"_s.arg(index));
    choose->setCheckable(true);
    QObject::connect(choose, &QPushButton::toggled, card,
                     [card](bool chosen) { CardDescription::set(card, chosen ? u"Chosen"_s : QString()); });
    column->addWidget(choose);
    return card;
}

} // namespace

class TestCardDescription : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placeStaysAfterAChangeInPlace_data()
    {
        QTest::addColumn<int>("presses");
        QTest::addColumn<bool>("byKeyboard");
        QTest::addColumn<QString>("heard");
        QTest::newRow("chosen by a click") << 1 << false << u"Chosen, card 2 of 3"_s;
        QTest::newRow("chosen and unchosen") << 2 << false << u"card 2 of 3"_s;
        QTest::newRow("chosen by Space") << 1 << true << u"Chosen, card 2 of 3"_s;
        QTest::newRow("chosen thrice by Space") << 3 << true << u"Chosen, card 2 of 3"_s;
    }

    void placeStaysAfterAChangeInPlace()
    {
        QFETCH(int, presses);
        QFETCH(bool, byKeyboard);
        QFETCH(QString, heard);
        std::unique_ptr<CardGrid> grid(
            FunctionCards::grid(3, [](int) { return 1; }, 10, [](int, int, int) { return 80; }, &choosableCard));
        grid->resize(400, 400);
        grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
        QWidget *card = grid->cardAt(1);
        QVERIFY(card);
        QCOMPARE(Accessibility::read(card).description, u"card 2 of 3"_s);
        auto *choose = card->findChild<QPushButton *>(u"choose1"_s);
        if (byKeyboard) {
            grid->setCurrentIndex(1);
            QTRY_COMPARE(QApplication::focusWidget(), choose);
        }
        for (int i = 0; i < presses; ++i) {
            if (byKeyboard)
                QTest::keyClick(choose, Qt::Key_Space);
            else
                QTest::mouseClick(choose, Qt::LeftButton);
        }
        QCOMPARE(Accessibility::read(card).description, heard);
        // The card beside it is told nothing new.
        QCOMPARE(Accessibility::read(grid->cardAt(0)).description, u"card 1 of 3"_s);
    }

    // Away from any grid the description is the card's own.
    void cardOutsideAGrid()
    {
        auto card = std::unique_ptr<QWidget>(choosableCard(0, nullptr));
        card->findChild<QPushButton *>()->click();
        QCOMPARE(card->accessibleDescription(), u"Chosen"_s);
    }
};

QTEST_MAIN(TestCardDescription)
#include "test_ui_card_description.moc"

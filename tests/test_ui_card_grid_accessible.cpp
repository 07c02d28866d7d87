// A card grid read through the accessibility tree as a list view over the
// same records is read: every record a node below the grid's, in order,
// whether its card is made or not, named as the list view names its row; a
// far record's press makes its card current and focuses it; and the nodes
// follow the records when they change.

#include "widgets/card_binder.h"
#include "widgets/card_grid.h"
#include "widgets/card_list_model.h"

#include <QAccessible>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The title is handed to the model twice, once as its key function and once as its text function,
// so a record's key and its accessible name are the same string. The titles made below are
// numbered, so no two records of one list share a key.
QString keyOf(const QString &title)
{
    return title;
}

// `from` counts from zero and the number shown from one, so titles(1, 199) is just "Lesson 200",
// the name expected of row 199.
QList<QString> titles(int count, int from = 0)
{
    QList<QString> list;
    for (int i = from; i < from + count; ++i)
        list << u"Lesson %1"_s.arg(i + 1);
    return list;
}

using Titles = CardRecords<QString>;

// A card named by its record, with one button.
class Cards final : public CardBinder
{
public:
    // The model is only borrowed. In a Stage it is a child of the window.
    explicit Cards(const Titles *titles)
        : titles_(titles)
    {
    }

    // The card is bound before it is returned, so it has its name from the start. Its button gives
    // the card something that can take the focus, which the press test looks for.
    QWidget *make(int row, QWidget *parent) override
    {
        auto *card = new QWidget(parent);
        auto *column = new QVBoxLayout(card);
        column->addWidget(new QPushButton(u"Open"_s, card));
        bind(row, card);
        return card;
    }
    bool rebinds() const override { return true; }
    // The title is looked up by row at each call, so a card bound again to another row takes that
    // row's name.
    void bind(int row, QWidget *card) override { card->setAccessibleName(titles_->at(row)); }
    // One height for any row and width. With the gap of 8 a row of cards takes 78 pixels, so 300
    // records in one column are far taller than the 600 pixel window and most have no need of a
    // card.
    int cardHeight(int, int) const override { return 70; }

private:
    const Titles *titles_;
};

// A grid and a list view side by side over one model.
struct Stage
{
    // The records and the texts are in the model before either view gets it, and the window is
    // shown last. A test must check `ok` before it goes on.
    Stage(int count, int columns, bool header, bool footer)
    {
        auto *row = new QHBoxLayout(&window);
        // The width is ignored, so the test alone sets the number of columns. The grid has no
        // parent yet; adding it to the layout gives it to the window.
        grid = new CardGrid([columns](int) { return columns; }, 8);
        grid->setAccessibleName(u"Lessons"_s);
        model = new Titles(keyOf, nullptr, &window);
        // A title is its card's name, made or not.
        model->setTexts(keyOf);
        model->setRecords(titles(count));
        if (header)
            grid->setHeader(new QLabel(u"All lessons"_s));
        if (footer)
            grid->setFooter(new QPushButton(u"Load more"_s));
        grid->setModel(model, std::make_unique<Cards>(model));
        list = new QListView;
        list->setModel(model);
        row->addWidget(grid, 2);
        row->addWidget(list, 1);
        window.resize(900, 600);
        window.show();
        window.activateWindow();
        // Active, not merely exposed: QApplication::focusWidget() is null while no window of the
        // application is active.
        ok = QTest::qWaitForWindowActive(&window);
        headers = header ? 1 : 0;
        footers = footer ? 1 : 0;
    }

    // The node a reader finds the cards below, as a list view's rows below its node.
    QAccessibleInterface *gridNode() const { return QAccessible::queryAccessibleInterface(grid->viewport()); }
    QAccessibleInterface *listNode() const { return QAccessible::queryAccessibleInterface(list); }
    // A header is child 0 and pushes the records down by one, so row 0 is child 1 with a header
    // and child 0 without.
    QAccessibleInterface *gridRow(int row) const { return gridNode()->child(headers + row); }

    // Grid, list and model are its children, so the plain pointers below hold as long as the Stage
    // does.
    QWidget window;
    CardGrid *grid = nullptr;
    QListView *list = nullptr;
    Titles *model = nullptr;
    int headers = 0;
    int footers = 0;
    bool ok = false;
};

} // namespace

class TestCardGridAccessible : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsAsTheListView_data();
    void readsAsTheListView();
    void farRowPressFocusesItsCard_data();
    void farRowPressFocusesItsCard();
    void changedRecordsChangeTheNodes_data();
    void changedRecordsChangeTheNodes();
};

// Five cards take 5 * 70 + 4 * 8 = 382 pixels and fit the window; 300 do not, even in three
// columns. The header and footer columns cover both ends of the child order, each with and without
// the extra node.
void TestCardGridAccessible::readsAsTheListView_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("header");
    QTest::addColumn<bool>("footer");
    QTest::newRow("short list") << 5 << 1 << false << false;
    QTest::newRow("long list") << 300 << 1 << true << true;
    QTest::newRow("long list in three columns") << 300 << 3 << true << false;
    QTest::newRow("long list with a footer only") << 300 << 2 << false << true;
}

void TestCardGridAccessible::readsAsTheListView()
{
    QFETCH(int, count);
    QFETCH(int, columns);
    QFETCH(bool, header);
    QFETCH(bool, footer);
    Stage stage(count, columns, header, footer);
    QVERIFY(stage.ok);
    QAccessibleInterface *grid = stage.gridNode();
    QAccessibleInterface *list = stage.listNode();
    QVERIFY(grid && list);
    QCOMPARE(grid->role(), QAccessible::List);
    QCOMPARE(grid->text(QAccessible::Name), u"Lessons"_s);

    QCOMPARE(list->childCount(), count);
    // With a header and a footer, 300 records give 302 children, though few of the cards are made.
    QCOMPARE(grid->childCount(), stage.headers + count + stage.footers);
    if (header)
        QCOMPARE(grid->child(0)->object(), stage.grid->header());
    if (footer)
        QCOMPARE(grid->child(grid->childCount() - 1)->object(), stage.grid->footer());

    // Mismatches are gathered and reported together, so one failing run names each row that is
    // wrong.
    QStringList misread, misplaced;
    for (int row = 0; row < count; ++row) {
        QAccessibleInterface *cell = list->child(row);
        QAccessibleInterface *node = stage.gridRow(row);
        QVERIFY2(node && node->isValid(), qPrintable(QString::number(row)));
        // A live row may have the role of its own card widget, so the role and the offscreen state
        // are compared only where there is no card.
        const bool live = stage.grid->cardAt(row) != nullptr;
        if (node->text(QAccessible::Name) != cell->text(QAccessible::Name))
            misread << QString::number(row) + u": "_s + node->text(QAccessible::Name);
        // Only the end is fixed, which leaves room for text before it. Row 0 of 5 must end in
        // "card 1 of 5".
        if (!node->text(QAccessible::Description).endsWith(u"card %1 of %2"_s.arg(row + 1).arg(count)))
            misread << QString::number(row) + u": "_s + node->text(QAccessible::Description);
        // A record far from the view reads as the list view's far row does.
        if (!live && (node->role() != cell->role() || !node->state().offscreen))
            misread << QString::number(row) + u" role "_s + QString::number(node->role());
        // Child and index must agree both ways: the node found at an index gives that index back
        // and names the grid's node as its parent.
        if (grid->indexOfChild(node) != stage.headers + row || node->parent() != grid)
            misplaced << QString::number(row);
    }
    QVERIFY2(misread.isEmpty(), qPrintable(misread.join(u"; "_s)));
    QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced.join(u"; "_s)));
    // The index just past the last child gives null.
    QVERIFY(grid->child(grid->childCount()) == nullptr);
}

// Each row lies well below the first view. Row 199 in one column starts 199 * 78 = 15522 pixels
// below the first card; row 249 in two columns is in the 125th row of cards, 124 * 78 = 9672
// pixels down.
void TestCardGridAccessible::farRowPressFocusesItsCard_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("row");
    QTest::newRow("card 200 of 300") << 300 << 1 << 199;
    QTest::newRow("last card of 300") << 300 << 1 << 299;
    QTest::newRow("card 250 of 300 in two columns") << 300 << 2 << 249;
}

void TestCardGridAccessible::farRowPressFocusesItsCard()
{
    QFETCH(int, count);
    QFETCH(int, columns);
    QFETCH(int, row);
    Stage stage(count, columns, true, true);
    QVERIFY(stage.ok);
    // The case means nothing if the card is already live, so its absence is checked first.
    QVERIFY(!stage.grid->cardAt(row));
    QAccessibleInterface *node = stage.gridRow(row);
    QVERIFY(node);
    QCOMPARE(node->text(QAccessible::Name), titles(1, row).constFirst());
    QAccessibleActionInterface *actions = node->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->actionNames().value(0), QAccessibleActionInterface::pressAction());

    // What follows is checked without running the event loop, so the card must be made, current
    // and focused by the time the call returns.
    actions->doAction(QAccessibleActionInterface::pressAction());

    QWidget *card = stage.grid->cardAt(row);
    QVERIFY(card);
    QCOMPARE(stage.grid->currentIndex(), row);
    QVERIFY(QApplication::focusWidget() && card->isAncestorOf(QApplication::focusWidget()));
    // Any overlap will do; the card need not be wholly in view.
    QVERIFY(stage.grid->viewport()->rect().intersects(stage.grid->cardRect(row)));
    // The row is now the card's own node, in the same place.
    QAccessibleInterface *now = stage.gridRow(row);
    QCOMPARE(now->object(), card);
    QCOMPARE(now->text(QAccessible::Name), titles(1, row).constFirst());
    QCOMPARE(stage.gridNode()->indexOfChild(now), stage.headers + row);
}

// The rows differ in whether the count falls, rises or drops to zero, and in whether the old
// records stay.
void TestCardGridAccessible::changedRecordsChangeTheNodes_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("appended");
    QTest::newRow("reset to fewer") << 300 << 40 << false;
    QTest::newRow("reset to more") << 40 << 300 << false;
    QTest::newRow("reset to none") << 300 << 0 << false;
    QTest::newRow("records appended") << 200 << 300 << true;
}

void TestCardGridAccessible::changedRecordsChangeTheNodes()
{
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(bool, appended);
    // The header keeps the offset of one between row and child in play after the change.
    Stage stage(before, 1, true, false);
    QVERIFY(stage.ok);
    // A reader holds the node of the last record, far from the view.
    const int held = before - 1;
    QAccessibleInterface *far = stage.gridRow(held);
    QVERIFY(far && !stage.grid->cardAt(held));
    // The id is kept, not the pointer, because the change may delete the interface. An id can
    // still be looked up afterwards.
    const QAccessible::Id heldId = QAccessible::uniqueId(far);

    // Appending 100 to 200 goes on at "Lesson 201", so the old records stay. A reset starts at
    // "Lesson 1001", so no new record shares a key with an old one.
    if (appended)
        stage.model->append(titles(after - before, before));
    else
        stage.model->setRecords(titles(after, 1000));

    QAccessibleInterface *grid = stage.gridNode();
    QCOMPARE(stage.listNode()->childCount(), after);
    QCOMPARE(grid->childCount(), stage.headers + after);
    // The nodes the change moved are let go, not kept for rows they no longer stand for.
    QVERIFY(!QAccessible::accessibleInterface(heldId));
    // With no records left the loop does not run, and the check after it asks for child 1, just
    // past the header.
    for (int row = 0; row < after; ++row) {
        QAccessibleInterface *node = stage.gridRow(row);
        QVERIFY2(node, qPrintable(QString::number(row)));
        QCOMPARE(node->text(QAccessible::Name), stage.listNode()->child(row)->text(QAccessible::Name));
        QCOMPARE(grid->indexOfChild(node), stage.headers + row);
    }
    QVERIFY(grid->child(stage.headers + after) == nullptr);
}

QTEST_MAIN(TestCardGridAccessible)
#include "test_ui_card_grid_accessible.moc"

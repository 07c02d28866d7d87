// Layout metrics for a window width, with the boundaries where an off-by-one shows.

#include "widgets/responsive.h"

#include <QTest>
#include <QWidget>

using namespace Qt::StringLiterals;

// Feeds Responsive widths on both sides of its steps and checks the metrics it derives from them.
// Each data function fills a table for the test of the same name, which then runs once per row.
// The last case takes the width from a live widget instead and checks that it is the window's.
class TestUiResponsive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void responsiveValue_data();
    void responsiveValue();
    void fontSize_data();
    void fontSize();
    void responsiveOfWindow();
};

void TestUiResponsive::responsiveValue_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("hp");
    QTest::addColumn<int>("vp");

    QTest::newRow("wide") << 1600 << 3.0 << 28 << 24;
    QTest::newRow("exactly 1200") << 1200 << 3.0 << 28 << 24;
    QTest::newRow("1199") << 1199 << 2.0 << 24 << 20;
    QTest::newRow("exactly 840") << 840 << 2.0 << 24 << 20;
    QTest::newRow("839") << 839 << 16.0 << 16 << 16;
    QTest::newRow("phone") << 360 << 16.0 << 16 << 16;
}

void TestUiResponsive::responsiveValue()
{
    QFETCH(int, width);
    QFETCH(int, hp);
    QFETCH(int, vp);
    const Responsive metrics(width);
    // QTEST fetches the "value" column itself, so it has no QFETCH above. Below 840 neither
    // argument comes back: 1199 gives 2, 839 gives 16.
    QTEST(metrics.value(3, 2), "value");
    QCOMPARE(metrics.hp(), hp);
    QCOMPARE(metrics.vp(), vp);
    QCOMPARE(metrics.pagePadding(), QMargins(hp, vp, hp, vp));
}

void TestUiResponsive::fontSize_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("factor");

    QTest::newRow("479") << 479 << 0.88;
    QTest::newRow("exactly 480") << 480 << 0.92;
    QTest::newRow("599") << 599 << 0.92;
    QTest::newRow("exactly 600") << 600 << 0.96;
    QTest::newRow("839") << 839 << 0.96;
    QTest::newRow("exactly 840") << 840 << 1.0;
    QTest::newRow("desktop") << 1440 << 1.0;
}

void TestUiResponsive::fontSize()
{
    QFETCH(int, width);
    QFETCH(double, factor);
    // At 479 this expects 25 * 0.88 = 22, at 480 already 23.
    QCOMPARE(Responsive(width).fontSize(25), 25 * factor);
}

void TestUiResponsive::responsiveOfWindow()
{
    QWidget window;
    window.resize(1000, 700);
    auto *child = new QWidget(&window);
    child->resize(100, 100);
    // The child is only 100 wide, so 1000 can come only from its window; taken from the child, hp
    // would be 16.
    QCOMPARE(Responsive::forWidget(child).width(), 1000);
    QCOMPARE(Responsive::forWidget(child).hp(), 24);
    // Taken when made: a later resize does not change it.
    const Responsive before = Responsive::forWidget(child);
    window.resize(500, 700);
    QCOMPARE(before.width(), 1000);
    QCOMPARE(Responsive::forWidget(child).width(), 500);
}

QTEST_MAIN(TestUiResponsive)
#include "test_ui_responsive.moc"

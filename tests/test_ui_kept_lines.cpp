// The kit's labels and the catalogue's rows draw their lines from the line
// laid out once: each is held, pixel for pixel, against QLabel or the
// painter drawing the same text in the same box, font and colour, drawn
// twice (the second from the kept line). A LimitedText keeps its lines per
// width only for its text and font.

#include "test_support.h"

#include "theme/fonts.h"
#include "widgets/elided_label.h"
#include "widgets/limited_text.h"
#include "widgets/measured_label.h"
#include "widgets/row_paint.h"
#include "widgets/view_helpers.h"

#include <QLabel>
#include <QPainter>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Renders the widget into an image without showing it. At a ratio of 2, a label of 150 by 40 gives
// 300 by 80 pixels while the widget still paints in its own units.
QImage drawn(QWidget &widget, qreal ratio)
{
    QImage image(widget.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // An opaque ground, so both pictures blend their text edges into the same white.
    image.fill(Qt::white);
    widget.render(&image);
    return image;
}

// The label, and QLabel of the same text and look, at the same size.
struct Pair
{
    explicit Pair(QLabel *label)
        : ours(label)
    {
    }
    // Not owned: the label has to outlive the pair, so the tests declare it first.
    QLabel *ours;
    QLabel plain;

    // Gives both labels the same look in one place, so a difference between their pictures comes
    // from the drawing and not from the setup. The texts are left to the caller.
    void look(const QFont &font, const QColor &colour, Qt::Alignment alignment, int margin, int indent, const QSize &size)
    {
        for (QLabel *label : {ours, &plain}) {
            label->setFont(font);
            setTextColor(label, colour);
            label->setAlignment(alignment);
            label->setMargin(margin);
            label->setIndent(indent);
            label->resize(size);
        }
        // Without this QLabel would guess from the text whether it is rich text.
        plain.setTextFormat(Qt::PlainText);
    }
};

} // namespace

class TestKeptLines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void labelLooksAsQLabel_data();
    void labelLooksAsQLabel();
    void elidedLabelLooksAsQLabelOfItsCut_data();
    void elidedLabelLooksAsQLabelOfItsCut();
    void catalogueTextLooksAsThePaintersOwn_data();
    void catalogueTextLooksAsThePaintersOwn();
    void limitedTextAnswersForItsNewTextAndFont_data();
    void limitedTextAnswersForItsNewTextAndFont();
};

void TestKeptLines::labelLooksAsQLabel_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("indent");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<qreal>("ratio");

    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    // An indent of -1 is QLabel's own default, so this row shows a label nobody has adjusted.
    QTest::newRow("left") << u"Questions"_s << left << 0 << -1 << true << 1.0;
    QTest::newRow("centred") << u"40"_s << int(Qt::AlignCenter) << 0 << -1 << true << 1.0;
    QTest::newRow("right, bottom") << u"Total Marks"_s << int(Qt::AlignRight | Qt::AlignBottom) << 0 << -1 << true << 1.0;
    QTest::newRow("top") << u"Dr. Meera Iyer"_s << int(Qt::AlignLeft | Qt::AlignTop) << 0 << -1 << true << 1.0;
    QTest::newRow("margin") << u"Class 12 Physics"_s << left << 3 << -1 << true << 1.0;
    QTest::newRow("indent") << u"Class 12 Physics"_s << left << 0 << 7 << true << 1.0;
    // The text is wider than the 150 units of the label, so both must cut it off at the same
    // pixel.
    QTest::newRow("runs past the label") << u"A course title far too long for its narrow label"_s << left << 0 << -1 << true << 1.0;
    // With right alignment the spaces show in where the word lands, so a line measured without
    // them would sit too far right.
    QTest::newRow("trailing spaces") << u"Paid   "_s << int(Qt::AlignRight | Qt::AlignVCenter) << 0 << -1 << true << 1.0;
    // The same layout must also hold at another pixel ratio, where a line kept for one pixel to a
    // unit would look coarse.
    QTest::newRow("twice the pixels") << u"Negative Marking:"_s << left << 0 << -1 << true << 2.0;
    // This row and the two after it are cases left to QLabel's own drawing, as their names say.
    // The pictures must match there as well.
    QTest::newRow("right to left, QLabel's own") << u"\u0645\u0631\u062D\u0628\u0627"_s << left << 0 << -1 << true << 1.0;
    QTest::newRow("two lines, QLabel's own") << u"Two\nlines"_s << left << 0 << -1 << true << 1.0;
    QTest::newRow("disabled, QLabel's own") << u"Questions"_s << left << 0 << -1 << false << 1.0;
}

void TestKeptLines::labelLooksAsQLabel()
{
    QFETCH(QString, text);
    QFETCH(int, alignment);
    QFETCH(int, margin);
    QFETCH(int, indent);
    QFETCH(bool, enabled);
    QFETCH(qreal, ratio);
    MeasuredLabel label(text);
    Pair pair(&label);
    pair.plain.setText(text);
    // Set on both labels before either is drawn, as the font, margins and size all decide where
    // the line falls.
    pair.look(Fonts::inter(12, QFont::ExtraBold), QColor(0x47, 0x55, 0x69), Qt::Alignment(alignment), margin, indent,
              QSize(150, 40));
    label.setEnabled(enabled);
    pair.plain.setEnabled(enabled);
    const QImage own = drawn(pair.plain, ratio);
    // The first pass lays the line out and the second draws it from what was kept, so a line
    // stored with a wrong position or colour shows up in the second.
    for (int time = 0; time < 2; ++time)
        QCOMPARE(drawn(label, ratio), own);
}

void TestKeptLines::elidedLabelLooksAsQLabelOfItsCut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("width");

    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    // Wide enough for the whole text, so nothing is cut and the label must look like a plain one.
    QTest::newRow("whole") << u"Class 12 Physics"_s << left << 200;
    // The same text as the overlong row above, but here the label shortens it instead of letting
    // it run out of its box.
    QTest::newRow("cut") << u"A course title far too long for its narrow label"_s << left << 120;
    QTest::newRow("centred") << u"Physics"_s << int(Qt::AlignCenter) << 120;
    QTest::newRow("right") << u"Dr. Meera Iyer"_s << int(Qt::AlignRight | Qt::AlignVCenter) << 160;
}

void TestKeptLines::elidedLabelLooksAsQLabelOfItsCut()
{
    QFETCH(QString, text);
    QFETCH(int, alignment);
    QFETCH(int, width);
    ElidedLabel label(text);
    Pair pair(&label);
    // Must come before shownText() is read: where the text is cut depends on the font and on the
    // width.
    pair.look(Fonts::inter(11, QFont::Medium), QColor(0x64, 0x74, 0x8B), Qt::Alignment(alignment), 0, -1, QSize(width, 24));
    // QLabel gets the text as already cut, so the test holds the drawing of the line and takes the
    // cut itself from the label.
    pair.plain.setText(label.shownText());
    const QImage own = drawn(pair.plain, 1);
    for (int time = 0; time < 2; ++time)
        QCOMPARE(drawn(label, 1), own);
}

// The catalogue row's texts, in its fonts and boxes.
void TestKeptLines::catalogueTextLooksAsThePaintersOwn_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QFont>("font");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<qreal>("ratio");

    // The flags travel as an int because that is what QPainter::drawText takes.
    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    // The boxes keep their places within the row, away from the origin, so an offset that is
    // dropped or added twice moves the text and fails the row.
    QTest::newRow("medium badge") << u"Hindi"_s << Fonts::inter(10.5, QFont::Bold) << int(Qt::AlignCenter) << QRect(116, 11, 48, 20)
                                  << 1.0;
    QTest::newRow("rating") << u"4.5"_s << Fonts::inter(12, QFont::Bold) << left << QRect(300, 11, 30, 20) << 1.0;
    QTest::newRow("title line") << u"Class 9 Science: complete course 12"_s << Fonts::inter(14.5, QFont::Bold) << left
                                << QRect(116, 36, 260, 22) << 1.0;
    QTest::newRow("teacher") << u"Dr. Meera Iyer"_s << Fonts::inter(12.5, QFont::DemiBold) << left << QRect(116, 80, 260, 18) << 1.0;
    // The rupee sign sits beside plain digits here, and this is the one row in the jakarta font.
    QTest::newRow("price") << u"\u20B91000"_s << Fonts::jakarta(15, QFont::ExtraBold) << left
                           << QRect(250, 110, 60, 22) << 1.0;
    QTest::newRow("title, twice the pixels") << u"Class 9 Science: complete course 12"_s << Fonts::inter(14.5, QFont::Bold) << left
                                             << QRect(116, 36, 260, 22) << 2.0;
}

void TestKeptLines::catalogueTextLooksAsThePaintersOwn()
{
    QFETCH(QString, text);
    QFETCH(QFont, font);
    QFETCH(int, flags);
    QFETCH(QRect, box);
    QFETCH(qreal, ratio);
    // Paints on a fresh white image with the font, pen and smoothing already set, so the two
    // callers differ in nothing but the call that draws the text. Within this test it hides the
    // function of the same name above, which draws widgets.
    const auto drawn = [&](const std::function<void(QPainter &)> &draw) {
        QImage image(QSize(400, 140) * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(font);
        // A plain RGB number gives an opaque colour, so no alpha has to be written.
        painter.setPen(QColor(0x0F172A));
        draw(painter);
        return image;
    };
    const QImage own = drawn([&](QPainter &painter) { painter.drawText(box, flags, text); });
    // Each pass has a new painter and image, so what the second one reuses can come only from the
    // line RowPaint kept.
    for (int time = 0; time < 2; ++time)
        QCOMPARE(drawn([&](QPainter &painter) { RowPaint::drawText(&painter, box, flags, text); }), own);
}

void TestKeptLines::limitedTextAnswersForItsNewTextAndFont_data()
{
    QTest::addColumn<QString>("then");
    QTest::addColumn<qreal>("points");

    // The first two rows change the text and leave the font at 14 points. The third keeps the
    // starting text and changes the font, so each cause is tested alone.
    QTest::newRow("a longer text") << u"Test 1: a full-length mock paper on mechanics, thermodynamics and optics"_s << 14.0;
    QTest::newRow("a shorter text") << u"Test 2"_s << 14.0;
    QTest::newRow("a larger font") << u"Test 1: a mock paper"_s << 22.0;
}

// Asked at the same widths after a new text or font, it lays out anew, as a
// new LimitedText of them does.
void TestKeptLines::limitedTextAnswersForItsNewTextAndFont()
{
    QFETCH(QString, then);
    QFETCH(qreal, points);
    LimitedText text(u"Test 1: a mock paper"_s, Fonts::inter(14, QFont::ExtraBold), Qt::black, 2);
    // These widths are asked before the change, so there are kept lines that could wrongly be
    // given again. Without this loop the test would pass even if they were never dropped.
    const int widths[] = {90, 160, 240};
    for (int width : widths)
        text.heightForWidth(width);
    text.setText(then);
    text.setFont(Fonts::inter(points, QFont::ExtraBold));
    // Never held another text or font, so its answers can't come from old lines. The colour and
    // the last argument match those of the first one.
    LimitedText fresh(then, Fonts::inter(points, QFont::ExtraBold), Qt::black, 2);
    for (int width : widths)
        QCOMPARE(text.heightForWidth(width), fresh.heightForWidth(width));
    // 160 is among the widths asked before the change, so the lines shown are also tested at a
    // width with an older answer.
    text.resize(160, 100);
    fresh.resize(160, 100);
    QCOMPARE(text.shownLines(), fresh.shownLines());
}

QTEST_MAIN(TestKeptLines)
#include "test_ui_kept_lines.moc"

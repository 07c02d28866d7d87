// The kit's text measures held against the labels they stand for: a wrapped
// QLabel and the kit's wrapped label in a card's column, a LimitedText, a
// one-line label, and the line QTextLayout lays out. Each text in plain
// fonts and spaced ones (pixels added or taken away, or a percentage), at
// widths from a narrow column to a wide page.

#include "test_support.h"

#include "theme/fonts.h"
#include "widgets/limited_text.h"
#include "widgets/line_heights.h"
#include "widgets/view_helpers.h"

#include <QLabel>
#include <QTest>
#include <QTextLayout>
#include <QVBoxLayout>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

QFont inPercent(QFont font, qreal percent)
{
    font.setLetterSpacing(QFont::PercentageSpacing, percent);
    return font;
}

// The width QTextLayout gives the text on one line.
qreal laidOutWidth(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setNumColumns(int(text.size()));
    layout.endLayout();
    return line.isValid() ? line.naturalTextWidth() : 0;
}

// A widget alone in a column, as a card holds it.
struct InColumn
{
    explicit InColumn(QWidget *widget)
    {
        auto *column = new QVBoxLayout(&box);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(widget);
    }

    int at(int width) const { return box.hasHeightForWidth() ? box.heightForWidth(width) : box.sizeHint().height(); }

    QWidget box;
};

// A label showing the text as a list re-binds it, another text before: at
// some sizes a QLabel never given a text stands a pixel shorter.
QLabel *rebound(QLabel *label, const QString &text)
{
    label->setText(u"x"_s);
    label->setText(text);
    return label;
}

QLabel *qtLabel(const QString &text, const QFont &font, bool wrapped)
{
    auto *label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrapped);
    label->setFont(font);
    return rebound(label, text);
}

} // namespace

class TestUiLineHeights : public QObject
{
    Q_OBJECT

private:
    static void addRows()
    {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<QString>("text");
        const std::pair<const char *, QFont> fonts[] = {
            {"plain", Fonts::inter(14, QFont::Bold)},
            {"plain in points", QFont(u"Inter"_s, 14, QFont::Bold)},
            {"plain small", Fonts::inter(10.5, QFont::DemiBold)},
            {"spaced 0.8 px", Fonts::spaced(Fonts::inter(13, QFont::ExtraBold), 0.8)},
            {"spaced 0.5 px", Fonts::spaced(Fonts::inter(9.5, QFont::ExtraBold), 0.5)},
            {"spaced 1.6 px", Fonts::spaced(Fonts::inter(11, QFont::Bold), 1.6)},
            {"tightened 0.5 px", Fonts::spaced(Fonts::inter(17.5, QFont::Black), -0.5)},
            {"spaced 120 percent", inPercent(Fonts::inter(12, QFont::Bold), 120)},
            {"tightened 90 percent", inPercent(Fonts::inter(14, QFont::Medium), 90)},
        };
        const std::pair<const char *, QString> texts[] = {
            {"one line", u"SI unit of force?"_s},
            {"two lines", u"A body starts from rest with uniform acceleration two metres a second; its velocity after five seconds is"_s},
            {"many lines", u"Physics "_s.repeated(60).trimmed()},
            {"capitals", u"AVAILABLE & ASSIGNED EXAMS · UPCOMING THIS WEEK · AMOUNT TO PAY"_s},
            {"hyphens and brackets", u"A velocity-time graph (of a ball thrown up) gives the acceleration - its slope - and the distance"_s},
            {"marks after spaces", u"Work , energy ; power ! and the rest : a list ( of things ) that never ends ?"_s},
            {"ligatures", u"The office's first affinity: fifty fluffy waffles fit, filled and fixed"_s},
            {"figures", u"12,500 marks in 3 h 20 min: 98.5% of 1,200,000 at 10:45 on 28/11/2027"_s},
            {"one long word", u"Pneumonoultramicroscopicsilicovolcanoconiosis-and-more-of-the-same-kind"_s},
            {"another script", u"कक्षा 10 विज्ञान (Class 10 Science, Hindi Medium) for the board examination of the year"_s},
            {"isolated", u"Instructor: \u2068Dr. Meera Iyer\u2069 • \u2068Physics and Chemistry for the boards\u2069"_s},
            {"empty", QString()},
        };
        for (const auto &[fontName, font] : fonts) {
            for (const auto &[textName, text] : texts)
                QTest::newRow(qPrintable(u"%1, %2"_s.arg(QLatin1String(fontName), QLatin1String(textName)))) << font << text;
        }
    }

    static QList<int> widths()
    {
        QList<int> widths;
        for (int width = 40; width <= 1200; width += 13)
            widths << width;
        return widths;
    }

private Q_SLOTS:
    // Laid out, a text stands within the width told for it on one line.
    void aLineStandsWithinItsBound_data() { addRows(); }
    void aLineStandsWithinItsBound()
    {
        QFETCH(QFont, font);
        QFETCH(QString, text);
        const LineHeights heights(font);
        const qreal bound = heights.widthBound(text);
        if (bound >= 0)
            QVERIFY2(laidOutWidth(text, font) <= bound, qPrintable(u"laid out %1, bound %2"_s.arg(laidOutWidth(text, font)).arg(bound)));
    }

    // What it tells of a line within a width holds for the metrics' width,
    // as a row deciding whether a text stands beside its buttons reads it.
    void aLineIsWithinAWidthAsTold_data() { addRows(); }
    void aLineIsWithinAWidthAsTold()
    {
        QFETCH(QFont, font);
        QFETCH(QString, text);
        const LineHeights heights(font);
        const int advance = QFontMetrics(font).horizontalAdvance(text);
        QCOMPARE(heights.advance(text), advance);
        const qreal bound = heights.widthBound(text);
        QStringList wrong;
        int told = 0;
        for (int width = 0; width <= 1200; ++width) {
            const std::optional<bool> within = heights.surelyWithin(bound, text.size(), width);
            told += within.has_value();
            if (within && *within != (advance <= width))
                wrong << u"%1: told %2, %3 wide"_s.arg(width).arg(*within).arg(advance);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u"; "_s)));
        // Most widths are told from the bound alone.
        if (bound >= 0)
            QVERIFY(told > 1000);
    }

    // A one-line label stands as tall as told.
    void aLineStandsAsTold_data() { addRows(); }
    void aLineStandsAsTold()
    {
        QFETCH(QFont, font);
        QFETCH(QString, text);
        const LineHeights heights(font);
        const std::unique_ptr<QLabel> label(qtLabel(text, font, false));
        QCOMPARE(heights.plain(text), label->sizeHint().height());
        const std::unique_ptr<QLabel> kit(rebound(plainLabel(QString(), font, Qt::black), text));
        QCOMPARE(heights.plain(text), kit->sizeHint().height());
    }

    // Wrapped labels and limited texts stand as tall as told at every
    // width, whether the text surely fits one line, surely takes two, or
    // is laid out to know.
    void wrappedTextsStandAsTold_data() { addRows(); }
    void wrappedTextsStandAsTold()
    {
        QFETCH(QFont, font);
        QFETCH(QString, text);
        const LineHeights heights(font);
        const qreal bound = heights.widthBound(text);
        const InColumn label(qtLabel(text, font, true));
        const InColumn kit(rebound(wrappedLabel(QString(), font, Qt::black), text));
        const InColumn twoLines(new LimitedText(text, font, Qt::black, 2));
        const InColumn threeLines(new LimitedText(text, font, Qt::black, 3));
        QStringList wrong;
        for (int width : widths()) {
            const int wrapped = heights.wrapped(text, bound, width);
            if (wrapped != label.at(width) || wrapped != kit.at(width))
                wrong << u"wrapped at %1: told %2, QLabel %3, kit %4"_s.arg(width).arg(wrapped).arg(label.at(width)).arg(kit.at(width));
            const int two = heights.limited(text, bound, width, 2);
            if (two != twoLines.at(width))
                wrong << u"two lines at %1: told %2, laid out %3"_s.arg(width).arg(two).arg(twoLines.at(width));
            const int three = heights.limited(text, bound, width, 3);
            if (three != threeLines.at(width))
                wrong << u"three lines at %1: told %2, laid out %3"_s.arg(width).arg(three).arg(threeLines.at(width));
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u"; "_s)));
    }
};

QTEST_MAIN(TestUiLineHeights)
#include "test_ui_line_heights.moc"

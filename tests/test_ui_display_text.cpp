// The cut of a service text to the length the interface lays out: short
// texts pass untouched, long ones end on a whole character as the reader
// sees one, and the labels of the kit show the cut text only, measured and
// cut as Qt's own labels do.

#include "utils/api_exception.h"
#include "widgets/async_view.h"
#include "widgets/banner.h"
#include "widgets/captioned_figure.h"
#include "widgets/display_text.h"
#include "widgets/elided_label.h"
#include "widgets/failure_view.h"
#include "widgets/measured_label.h"
#include "widgets/message_bar.h"
#include "widgets/status_badge.h"

#include <QApplication>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// `count` copies of the text.
QString times(const QString &text, qsizetype count)
{
    return text.repeated(count);
}

bool atGraphemeBoundary(const QString &text, qsizetype position)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    graphemes.setPosition(position);
    return graphemes.isAtBoundary();
}

// A kit view showing the text: the widget to look into, on a page kept alive
// for the check.
using KitView = std::function<QWidget *(QWidget *page, const QString &text)>;

} // namespace

Q_DECLARE_METATYPE(KitView)

class TestDisplayText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cut_data()
    {
        QTest::addColumn<QString>("text");
        // How many characters of the text stay before the ellipsis; -1: the text is left as it is.
        QTest::addColumn<qsizetype>("kept");
        const QString emoji = u"\U0001F600"_s; // two UTF-16 units
        const QString flag = u"\U0001F1EE\U0001F1F3"_s; // two regional indicators, one flag
        const QString family = u"\U0001F468\u200D\U0001F469\u200D\U0001F467"_s; // eight units, one picture
        const QString accented = u"e\u0301"_s; // a letter and its combining accent

        QTest::newRow("empty") << QString() << qsizetype(-1);
        QTest::newRow("short") << u"Class 12 Physics"_s << qsizetype(-1);
        QTest::newRow("exactly the length") << times(u"a"_s, 500) << qsizetype(-1);
        QTest::newRow("one past the length") << times(u"a"_s, 501) << qsizetype(499);
        QTest::newRow("a megabyte") << times(u"Physics "_s, 131072) << qsizetype(499);
        // 498 letters, then a character of two units across the cut.
        QTest::newRow("surrogate pair at the cut") << times(u"a"_s, 498) + times(emoji, 10) << qsizetype(498);
        QTest::newRow("accent after the cut") << times(u"a"_s, 498) + times(accented, 10) << qsizetype(498);
        QTest::newRow("flag across the cut") << times(u"a"_s, 497) + times(flag, 10) << qsizetype(497);
        QTest::newRow("joined picture across the cut") << times(u"a"_s, 495) + times(family, 10) << qsizetype(495);
        QTest::newRow("right-to-left") << times(u"\u0627\u0644\u0639\u0631\u0628\u064A\u0629 "_s, 100) << qsizetype(499);
    }

    void cut()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, kept);
        const QString shown = displayText(text);
        QVERIFY(shown.size() <= displayTextLength);
        if (kept < 0) {
            QCOMPARE(shown, text);
            return;
        }
        QCOMPARE(shown, text.left(kept) + QChar(0x2026));
        QVERIFY(atGraphemeBoundary(text, kept));
    }

    // A single character longer than the whole length is cut between code points.
    void oneEndlessCharacter()
    {
        const QString text = u"a"_s + times(u"\u0301"_s, 100000);
        const QString shown = displayText(text);
        QVERIFY(shown.size() <= displayTextLength);
        QVERIFY(shown.startsWith(u"a\u0301"_s));
        QVERIFY(shown.endsWith(QChar(0x2026)));
    }

    void elidedLabelKeepsTheCutText()
    {
        const QString title = times(u"Organic Chemistry "_s, 60000);
        ElidedLabel label(title);
        label.resize(200, 30);
        QCOMPARE(label.text(), displayText(title));
        QCOMPARE(label.accessibleName(), displayText(title));
        QVERIFY(label.isElided());
        QVERIFY(label.shownText().size() < 40);
        QCOMPARE(label.toolTip(), displayText(title));

        // The cut line follows the width and the font.
        const QString narrow = label.shownText();
        label.resize(400, 30);
        QVERIFY(label.shownText().size() > narrow.size());
        const QString wide = label.shownText();
        QFont larger = label.font();
        larger.setPixelSize(40);
        label.setFont(larger);
        QVERIFY(label.shownText().size() < wide.size());

        label.setText(u"Physics"_s);
        QCOMPARE(label.shownText(), u"Physics"_s);
        QVERIFY(!label.isElided());
        QVERIFY(label.toolTip().isEmpty());
    }

    // The kit's views that show the service's words lay out no more of them
    // than the display length, and a pill stands no wider for a long label.
    void kitViewsLayOutCutTexts_data()
    {
        QTest::addColumn<KitView>("make");
        QTest::newRow("failure view") << KitView([](QWidget *page, const QString &text) {
            QWidget *view = failureView(u"error_outline_rounded"_s, text, u"Retry"_s, [] {}, u"failed"_s);
            view->setParent(page);
            return view;
        });
        QTest::newRow("banner") << KitView([](QWidget *page, const QString &text) {
            auto *banner = new Banner(page);
            banner->setContent(Banner::Tone{Qt::white, Qt::red, u"error_outline_rounded"_s, Qt::red, Qt::white, Qt::black, Qt::black},
                               text, text);
            return banner;
        });
        QTest::newRow("message bar") << KitView([](QWidget *page, const QString &text) {
            auto *bar = new MessageBar(page);
            bar->showMessage(text);
            return bar;
        });
        QTest::newRow("figure") << KitView([](QWidget *page, const QString &text) {
            return new CaptionedFigure(u"Duration"_s, text, CaptionedFigure::Style(), page);
        });
        QTest::newRow("pill") << KitView([](QWidget *page, const QString &text) { return new StatusBadge(text, Qt::blue, page); });
        QTest::newRow("failed load") << KitView([](QWidget *page, const QString &text) {
            auto *view = new AsyncView<QString>(
                [text]() -> QCoro::Task<QString> {
                    throw ApiException(text, std::nullopt, 500);
                    co_return QString();
                },
                [](const QString &, const auto &) { return new QWidget; }, page);
            [&] { QTRY_COMPARE(view->phase(), AsyncViewBase::Phase::failed); }();
            return view;
        });
    }

    void kitViewsLayOutCutTexts()
    {
        QFETCH(KitView, make);
        const QString text = times(u"Projectile motion "_s, 58255);
        QWidget page;
        page.resize(800, 600);
        QWidget *view = make(&page, text);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        int shown = 0;
        for (const QLabel *label : view->findChildren<QLabel *>()) {
            QVERIFY2(label->text().size() <= displayTextLength, qPrintable(label->objectName()));
            shown += label->text().startsWith(u"Projectile"_s);
        }
        if (auto *label = qobject_cast<QLabel *>(view))
            shown += label->text().size() <= displayTextLength && label->text().startsWith(u"Projectile"_s);
        if (auto *pill = qobject_cast<StatusBadge *>(view)) {
            QCOMPARE(pill->label(), displayText(text));
            QVERIFY(pill->sizeHint().width() <= StatusBadge::widestLabel + 18);
            QCOMPARE(pill->toolTip(), displayText(text));
            ++shown;
        }
        QVERIFY(shown > 0);
    }

    // The label draws what Qt's own elision gives at every width, whether
    // the text fits, just fits or does not; its size hint is QLabel's.
    void elidedLabelCutsAsQtDoes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Qt::Alignment>("alignment");
        QTest::addColumn<QString>("styleSheet");
        QTest::newRow("a word") << u"Physics"_s << Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter) << QString();
        QTest::newRow("words") << u"Instructor: Dr. Meera Iyer"_s << Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter) << QString();
        QTest::newRow("right aligned") << u"Class 12 Physics"_s << Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter) << QString();
        QTest::newRow("centred") << u"Starts 1 Mar 2026, 09:30"_s << Qt::Alignment(Qt::AlignCenter) << QString();
        QTest::newRow("padded") << u"Class 12 Physics"_s << Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter)
                                << u"QLabel { padding: 3px 10px; }"_s;
        QTest::newRow("bordered") << u"Class 12 Physics"_s << Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter)
                                  << u"QLabel { border: 2px solid black; }"_s;
        QTest::newRow("trailing space") << u"Mechanics "_s << Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter) << QString();
        QTest::newRow("two lines") << u"Mechanics\nOptics"_s << Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter) << QString();
        QTest::newRow("devanagari") << u"\u092D\u094C\u0924\u093F\u0915\u0940"_s << Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter)
                                    << QString();
        QTest::newRow("right-to-left") << u"\u0627\u0644\u0641\u064A\u0632\u064A\u0627\u0621"_s
                                       << Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter) << QString();
        QTest::newRow("empty") << QString() << Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter) << QString();
    }

    void elidedLabelCutsAsQtDoes()
    {
        QFETCH(QString, text);
        QFETCH(Qt::Alignment, alignment);
        QFETCH(QString, styleSheet);
        ElidedLabel label;
        label.setAlignment(alignment);
        label.setStyleSheet(styleSheet);
        label.setText(text);
        // A plain label of the same look is what the hint must equal.
        QLabel plain;
        plain.setTextFormat(Qt::PlainText);
        plain.setAlignment(alignment);
        plain.setStyleSheet(styleSheet);
        plain.setText(text);
        QCOMPARE(label.sizeHint(), plain.sizeHint());
        QCOMPARE(label.minimumSizeHint().height(), plain.minimumSizeHint().height());

        const int whole = label.sizeHint().width();
        label.show();
        for (int width = std::max(1, whole - 12); width <= whole + 3; ++width) {
            label.resize(width, label.sizeHint().height());
            const int room = label.contentsRect().width();
            const QString expected = label.fontMetrics().elidedText(text, Qt::ElideRight, room);
            QCOMPARE(label.shownText(), expected);
            QCOMPARE(label.isElided(), expected != text);
            QCOMPARE(label.toolTip().isEmpty(), expected == text);
        }

        // A new text, font or margin measures anew.
        label.setText(text + u" and more"_s);
        plain.setText(text + u" and more"_s);
        QCOMPARE(label.sizeHint(), plain.sizeHint());
        QFont larger = label.font();
        larger.setPixelSize(30);
        label.setFont(larger);
        plain.setFont(larger);
        QCOMPARE(label.sizeHint(), plain.sizeHint());
        label.setMargin(7);
        plain.setMargin(7);
        QCOMPARE(label.sizeHint(), plain.sizeHint());
        label.setIndent(5);
        plain.setIndent(5);
        QCOMPARE(label.sizeHint(), plain.sizeHint());
        // A QLabel keeps its hints through a new least width: one made anew.
        label.setMinimumWidth(900);
        QLabel wide;
        wide.setTextFormat(Qt::PlainText);
        wide.setAlignment(alignment);
        wide.setStyleSheet(styleSheet);
        wide.setText(text + u" and more"_s);
        wide.setFont(larger);
        wide.setMargin(7);
        wide.setIndent(5);
        wide.setMinimumWidth(900);
        QCOMPARE(label.sizeHint(), wide.sizeHint());
    }

    // A measured label's hints and heights are a QLabel's, for a new text,
    // font, margin, indent or least width too, wrapped or not, and QLabel's
    // own where it lays the text out as a document.
    void measuredLabelStandsAsQLabel_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wrapped");
        QTest::addColumn<Qt::Alignment>("alignment");
        QTest::addColumn<QString>("styleSheet");
        QTest::addColumn<bool>("selectable");
        const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
        const QString long_ = u"Motion and Force: the whole term's chapters again, with worked answers to every question set"_s;
        QTest::newRow("figure") << u"12"_s << false << Qt::Alignment(Qt::AlignCenter) << QString() << false;
        QTest::newRow("words") << u"Instructor: Dr. Meera Iyer"_s << false << left << QString() << false;
        QTest::newRow("right aligned") << u"60m"_s << false << Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter) << QString() << false;
        QTest::newRow("padded") << u"Class 12 Physics"_s << false << left << u"QLabel { padding: 3px 10px; }"_s << false;
        QTest::newRow("two lines") << u"Mechanics\nOptics"_s << false << left << QString() << false;
        QTest::newRow("devanagari") << u"\u092D\u094C\u0924\u093F\u0915\u0940"_s << false << left << QString() << false;
        QTest::newRow("wrapped") << long_ << true << Qt::Alignment(Qt::AlignLeft | Qt::AlignTop) << QString() << false;
        QTest::newRow("wrapped, padded") << long_ << true << Qt::Alignment(Qt::AlignLeft | Qt::AlignTop)
                                         << u"QLabel { padding: 4px; }"_s << false;
        QTest::newRow("wrapped right-to-left") << u"\u0627\u0644\u0641\u064A\u0632\u064A\u0627\u0621 "_s.repeated(12) << true
                                               << Qt::Alignment(Qt::AlignLeft | Qt::AlignTop) << QString() << false;
        QTest::newRow("selectable") << long_ << true << Qt::Alignment(Qt::AlignLeft | Qt::AlignTop) << QString() << true;
        QTest::newRow("empty") << QString() << false << left << QString() << false;
    }

    void measuredLabelStandsAsQLabel()
    {
        QFETCH(QString, text);
        QFETCH(bool, wrapped);
        QFETCH(Qt::Alignment, alignment);
        QFETCH(QString, styleSheet);
        QFETCH(bool, selectable);
        // Each step's look on a measured label and on a QLabel made anew
        // (a QLabel keeps its hints through a new least width).
        struct Style
        {
            QString text;
            QFont font;
            int margin = 0;
            int indent = -1;
            int minimumWidth = 0;
            QMargins margins;
        } look{text, QFont(), 0, -1, 0, QMargins()};
        MeasuredLabel label;
        const auto apply = [&](QLabel *each) {
            each->setWordWrap(wrapped);
            each->setAlignment(alignment);
            each->setStyleSheet(styleSheet);
            if (selectable)
                each->setTextInteractionFlags(Qt::TextSelectableByMouse);
            each->setText(look.text);
            each->setFont(look.font);
            each->setMargin(look.margin);
            each->setIndent(look.indent);
            each->setMinimumWidth(look.minimumWidth);
            each->setContentsMargins(look.margins);
        };
        const auto same = [&](const char *step) {
            apply(&label);
            QLabel plain;
            plain.setTextFormat(Qt::PlainText);
            apply(&plain);
            QVERIFY2(label.sizeHint() == plain.sizeHint(), step);
            QVERIFY2(label.minimumSizeHint() == plain.minimumSizeHint(), step);
            for (int width : {0, 80, 150, 151, 300, 2000}) {
                // Asked twice: the second answer comes from what was kept.
                QVERIFY2(label.heightForWidth(width) == plain.heightForWidth(width), step);
                QVERIFY2(label.heightForWidth(width) == plain.heightForWidth(width), step);
            }
        };
        same("as made");
        look.text += u" and more"_s;
        same("a new text");
        look.font.setPixelSize(30);
        same("a new font");
        look.margin = 7;
        same("a margin");
        look.indent = 5;
        same("an indent");
        look.minimumWidth = 240;
        same("a least width");
        look.margins = QMargins(3, 4, 5, 6);
        same("contents margins");
    }

    // A wrapped label its column (600 wide) centres reads whole: as wide as
    // its text on one line or the column, up to its most and to the 80
    // average characters QLabel would like at most, and as tall as its lines
    // at that width.
    void wrappedLabelReadsWholeInAColumn_data()
    {
        QTest::addColumn<Qt::Alignment>("placed");
        QTest::addColumn<int>("most");
        QTest::addColumn<QString>("text");
        const QString short_ = u"Failed to load website home"_s;
        const QString long_ = u"Could not reach the server. Check that the API is running and reachable, then try again. "_s.repeated(2);
        const Qt::Alignment across = Qt::AlignHCenter;
        QTest::newRow("centred across") << across << 0 << short_;
        QTest::newRow("centred across, long") << across << 0 << long_;
        QTest::newRow("centred, long") << Qt::Alignment(Qt::AlignCenter) << 0 << long_;
        QTest::newRow("centred across, at most 300") << across << 300 << long_;
    }

    void wrappedLabelReadsWholeInAColumn()
    {
        QFETCH(Qt::Alignment, placed);
        QFETCH(int, most);
        QFETCH(QString, text);
        QWidget column;
        auto *layout = new QVBoxLayout(&column);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *label = new MeasuredLabel(text);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        if (most > 0)
            label->setMaximumWidth(most);
        layout->addStretch(1);
        layout->addWidget(label, 0, placed);
        layout->addStretch(1);
        column.resize(600, 800);
        column.show();
        QVERIFY(QTest::qWaitForWindowExposed(&column));
        layout->activate();

        QLabel plain(text);
        plain.setTextFormat(Qt::PlainText);
        plain.setAlignment(Qt::AlignCenter);
        const int oneLine = plain.sizeHint().width();
        plain.setWordWrap(true);
        const int widest = std::min(label->fontMetrics().averageCharWidth() * 80, most > 0 ? most : 600);
        QCOMPARE(label->width(), std::min({600, oneLine, widest}));
        QCOMPARE(label->height(), plain.heightForWidth(label->width()));
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestDisplayText test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_ui_display_text.moc"

#include "theme/app_theme.h"
#include "theme/fonts.h"
#include "widgets/formatted_html_text.h"

#include <QApplication>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

using Span = FormattedHtmlText::Span;
Q_DECLARE_METATYPE(QList<FormattedHtmlText::Span>)

namespace {

// "b", "i", "u" flags written as a short code after the text: "Title|b".
QList<Span> spans(std::initializer_list<const char *> items)
{
    QList<Span> list;
    for (const char *item : items) {
        const QString text = QString::fromUtf8(item);
        const qsizetype bar = text.lastIndexOf(QLatin1Char('|'));
        Span span;
        span.text = bar < 0 ? text : text.left(bar);
        const QString flags = bar < 0 ? QString() : text.mid(bar + 1);
        span.bold = flags.contains(QLatin1Char('b'));
        span.italic = flags.contains(QLatin1Char('i'));
        span.underline = flags.contains(QLatin1Char('u'));
        list.append(span);
    }
    return list;
}

QString describe(const QList<Span> &list)
{
    QStringList parts;
    for (const Span &span : list) {
        QString flags;
        if (span.bold)
            flags += QLatin1Char('b');
        if (span.italic)
            flags += QLatin1Char('i');
        if (span.underline)
            flags += QLatin1Char('u');
        QString text = span.text;
        text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
        parts << QLatin1Char('[') + text + (flags.isEmpty() ? QString() : QLatin1Char('|') + flags) + QLatin1Char(']');
    }
    return parts.join(QLatin1Char(' '));
}

FormattedHtmlText::Style baseStyle()
{
    return {Fonts::inter(14, QFont::Normal), QColor(0x47, 0x55, 0x69), 1.6};
}

} // namespace

class TestFormattedHtmlText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parsesFragments_data();
    void parsesFragments();
    void decodesEntities_data();
    void decodesEntities();
    void showsSpansWithFormats();
    void emptyFragmentTakesNoSpace();
    void wrapsToTheWidthGiven();
};

void TestFormattedHtmlText::parsesFragments_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QList<Span>>("expected");

    QTest::newRow("blank fragment") << QStringLiteral("  \n\t ") << QList<Span>();
    QTest::newRow("empty fragment") << QString() << QList<Span>();
    QTest::newRow("plain text") << QStringLiteral("Hello") << spans({"Hello"});
    QTest::newRow("two paragraphs")
        << QStringLiteral("<p>First</p><p>Second</p>") << spans({"First\n\n", "Second"});
    QTest::newRow("heading then paragraph")
        << QStringLiteral("<h2>About</h2><p>Body text</p>") << spans({"About|b", "\n\n", "Body text"});
    QTest::newRow("heading with a blank before its end")
        << QStringLiteral("<h3>Title</h3 >after") << spans({"Title|b", "after"});
    QTest::newRow("list of three")
        << QStringLiteral("<ul><li>One</li><li class=\"x\">Two</li><li>Three</li></ul>")
        << spans({"\u2022 One\n\u2022 Two\n\u2022 Three"});
    QTest::newRow("upper-case tags")
        << QStringLiteral("<P><B>Bold</B> <I>it</I> <U>under</U></P><BR/>x")
        << spans({"Bold|b", " ", "it|i", " ", "under|u", "\n\n\nx"});
    QTest::newRow("line breaks in all forms")
        << QStringLiteral("a<br>b<br/>c<br  />d") << spans({"a\nb\nc\nd"});
    QTest::newRow("nested bold ends at the first close")
        << QStringLiteral("<b>one <strong>two</strong> three</b> four")
        << spans({"one |b", "two|b", " three", " four"});
    QTest::newRow("bold and italic together")
        << QStringLiteral("<b><em>both</em></b>") << spans({"both|bi"});
    QTest::newRow("other tags dropped with their attributes")
        << QStringLiteral("<div class=\"c\"><span style=\"color:red\">Hi</span> <a href=\"https://x.test\">link</a>"
                          "<img src=\"p.png\"></div>")
        << spans({"Hi", " ", "link", ""});
    QTest::newRow("script shown as plain text, tags dropped")
        << QStringLiteral("<script>alert('x')</script>ok") << spans({"alert('x')", "ok"});
    QTest::newRow("a letter after < makes a tag")
        << QStringLiteral("if a <b and c> d") << spans({"if a ", " d|b"});
    QTest::newRow("< with a blank and a comment stay as text")
        << QStringLiteral("1 < 2 <!-- note -->") << spans({"1 < 2 <!-- note -->"});
    QTest::newRow("escaped tag is text, never a tag")
        << QStringLiteral("&lt;b&gt;not bold&lt;/b&gt;") << spans({"<b>not bold</b>"});
    QTest::newRow("white space and single line breaks kept")
        << QStringLiteral("a  b\nc") << spans({"a  b\nc"});
    QTest::newRow("leading and trailing breaks trimmed, spaces kept")
        << QStringLiteral("<br><br> x <p>y</p>") << spans({" x ", "y"});
    QTest::newRow("first span emptied by trimming stays")
        << QStringLiteral("<p></p><b>x</b>") << spans({"", "x|b"});
    QTest::newRow("division ends a line")
        << QStringLiteral("<div>a</div><div>b</div>") << spans({"a\n", "b"});
}

void TestFormattedHtmlText::parsesFragments()
{
    QFETCH(QString, html);
    QFETCH(QList<Span>, expected);
    const QList<Span> actual = FormattedHtmlText::parseHtmlSpans(html);
    QCOMPARE(describe(actual), describe(expected));
}

void TestFormattedHtmlText::decodesEntities_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("all fourteen")
        << QStringLiteral("&nbsp;&amp;&lt;&gt;&quot;&#39;&apos;&bull;&#8217;&#8216;&#8220;&#8221;&mdash;&ndash;")
        << QStringLiteral(" &<>\"''\u2022\u2019\u2018\u201C\u201D\u2014\u2013");
    QTest::newRow("escaped entity decodes once") << QStringLiteral("&amp;lt;") << QStringLiteral("&lt;");
    QTest::newRow("escaped nbsp decodes once") << QStringLiteral("&amp;nbsp;") << QStringLiteral("&nbsp;");
    QTest::newRow("escaped quote decodes once") << QStringLiteral("&amp;quot;") << QStringLiteral("&quot;");
    QTest::newRow("other numeric entities stay") << QStringLiteral("&#8212; &#x27;") << QStringLiteral("&#8212; &#x27;");
    QTest::newRow("letter case as written") << QStringLiteral("&AMP; &Lt;") << QStringLiteral("&AMP; &Lt;");
    QTest::newRow("lone ampersand") << QStringLiteral("R&D & co") << QStringLiteral("R&D & co");
    QTest::newRow("unfinished entity at the end") << QStringLiteral("a &amp") << QStringLiteral("a &amp");
}

void TestFormattedHtmlText::decodesEntities()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(FormattedHtmlText::unescapeEntities(text), expected);
}

void TestFormattedHtmlText::showsSpansWithFormats()
{
    FormattedHtmlText view(QStringLiteral("<h2>Intro</h2><p>Plain <i>slanted</i> <u>lined</u> &amp;lt;x&amp;gt;</p>"),
                           baseStyle());
    QCOMPARE(view.plainText(), QStringLiteral("Intro\n\nPlain slanted lined &lt;x&gt;"));
    QCOMPARE(view.accessibleName(), view.plainText());

    struct Seen
    {
        QString text;
        int weight;
        bool italic;
        bool underline;
        QColor color;
    };
    QList<Seen> seen;
    for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next()) {
        QCOMPARE(block.blockFormat().lineHeightType(), int(QTextBlockFormat::FixedHeight));
        QCOMPARE(block.blockFormat().lineHeight(), 1.6 * 14);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            seen.append({it.fragment().text(), format.font().weight(), format.font().italic(),
                         format.font().underline(), format.foreground().color()});
        }
    }
    QVERIFY(seen.size() >= 5);
    QCOMPARE(seen.first().text, QStringLiteral("Intro"));
    QCOMPARE(seen.first().weight, int(QFont::Bold));
    for (const Seen &fragment : seen) {
        QCOMPARE(fragment.color, QColor(0x47, 0x55, 0x69));
        if (fragment.text.contains(QLatin1String("slanted")))
            QVERIFY(fragment.italic && !fragment.underline && fragment.weight == QFont::Normal);
        if (fragment.text.contains(QLatin1String("lined")))
            QVERIFY(fragment.underline && !fragment.italic);
        if (fragment.text.contains(QLatin1String("Plain")))
            QVERIFY(!fragment.italic && !fragment.underline && fragment.weight == QFont::Normal);
    }
}

void TestFormattedHtmlText::emptyFragmentTakesNoSpace()
{
    FormattedHtmlText view(QStringLiteral("   "), baseStyle());
    QVERIFY(view.spans().isEmpty());
    QCOMPARE(view.sizeHint(), QSize(0, 0));
    QCOMPARE(view.heightForWidth(300), 0);
}

void TestFormattedHtmlText::wrapsToTheWidthGiven()
{
    const QString words = QStringLiteral("word ").repeated(60);
    FormattedHtmlText view(words, baseStyle());
    QVERIFY(view.hasHeightForWidth());
    const int narrow = view.heightForWidth(120);
    const int wide = view.heightForWidth(600);
    QVERIFY2(narrow > wide, qPrintable(QStringLiteral("%1 <= %2").arg(narrow).arg(wide)));
    // A line is the style's line height.
    QCOMPARE(FormattedHtmlText(QStringLiteral("one line"), baseStyle()).heightForWidth(600), qCeil(1.6 * 14));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    AppTheme::apply(app);
    TestFormattedHtmlText test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_ui_formatted_html_text.moc"

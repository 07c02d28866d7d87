/*
 * Parses an HTML fragment into styled runs once, in the constructor, and paints them through a
 * QTextDocument that the widget owns. parseHtmlSpans first rewrites block tags as line breaks and
 * bullets, then walks the remaining tags, which switch the style flags and cut the text into runs.
 * buildDocument inserts these runs with one character format each. The size queries borrow the
 * document's text width and put it back, while resizing and painting set it to the widget's own
 * width.
 */
#include "widgets/formatted_html_text.h"

#include "theme/fonts.h"
#include "widgets/static_text_accessible.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>
#include <utility>

namespace {

// An entity exactly as it is written, ampersand and semicolon included, and the text shown for it.
struct Entity
{
    QLatin1String text;
    QString replacement;
};

const QList<Entity> &entities()
{
    // Built on first use and shared by later calls. Every entry ends at its only semicolon, so
    // none is a prefix of another and the order of the rows cannot change a match.
    static const QList<Entity> table = {
        {QLatin1String("&nbsp;"), QStringLiteral(" ")},
        {QLatin1String("&amp;"), QStringLiteral("&")},
        {QLatin1String("&lt;"), QStringLiteral("<")},
        {QLatin1String("&gt;"), QStringLiteral(">")},
        {QLatin1String("&quot;"), QStringLiteral("\"")},
        {QLatin1String("&#39;"), QStringLiteral("'")},
        {QLatin1String("&apos;"), QStringLiteral("'")},
        {QLatin1String("&bull;"), QStringLiteral("\u2022")},
        {QLatin1String("&#8217;"), QStringLiteral("\u2019")},
        {QLatin1String("&#8216;"), QStringLiteral("\u2018")},
        {QLatin1String("&#8220;"), QStringLiteral("\u201C")},
        {QLatin1String("&#8221;"), QStringLiteral("\u201D")},
        {QLatin1String("&mdash;"), QStringLiteral("\u2014")},
        {QLatin1String("&ndash;"), QStringLiteral("\u2013")},
    };
    return table;
}

QRegularExpression caseless(const QString &pattern)
{
    return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption);
}

// Only line feeds go, spaces stay: "\n\n a" becomes " a".
void trimLeadingBreaks(QString &text)
{
    qsizetype count = 0;
    while (count < text.size() && text.at(count) == QLatin1Char('\n'))
        ++count;
    text.remove(0, count);
}

void trimTrailingBreaks(QString &text)
{
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
}

} // namespace

// The flags only add to the base: a base font that is already bold stays bold in a span without
// the flag.
QFont FormattedHtmlText::Span::font(const Style &base) const
{
    QFont font = base.font;
    if (bold)
        font.setWeight(QFont::Bold);
    if (italic)
        font.setItalic(true);
    if (underline)
        font.setUnderline(true);
    return font;
}

QString FormattedHtmlText::unescapeEntities(const QString &text)
{
    // One pass, so the output of one entity is never read as part of another.
    QString out;
    out.reserve(text.size());
    const QStringView view(text);
    qsizetype i = 0;
    while (i < view.size()) {
        bool replaced = false;
        // An ampersand that begins no entry of the table is copied as it stands. The match minds
        // the case, so "&AMP;" stays as written.
        if (view.at(i) == QLatin1Char('&')) {
            const QStringView rest = view.mid(i);
            for (const Entity &entity : entities()) {
                if (rest.startsWith(entity.text)) {
                    out += entity.replacement;
                    i += entity.text.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            out += view.at(i++);
    }
    return out;
}

QList<FormattedHtmlText::Span> FormattedHtmlText::parseHtmlSpans(const QString &html)
{
    // Blank input gives no spans, which the widget later takes as a height of zero.
    if (html.trimmed().isEmpty())
        return {};

    static const QRegularExpression lineBreak = caseless(QStringLiteral("<br\\s*/?>"));
    static const QRegularExpression itemEnd = caseless(QStringLiteral("</li>"));
    static const QRegularExpression itemStart = caseless(QStringLiteral("<li[^>]*>"));
    static const QRegularExpression paragraphEnd = caseless(QStringLiteral("</p>"));
    static const QRegularExpression divisionEnd = caseless(QStringLiteral("</div>"));
    static const QRegularExpression headingEnd = caseless(QStringLiteral("</h[1-6]>"));
    // A letter or digit must follow the "<" or "</", so the sign in "a < b" stays text.
    static const QRegularExpression tag(QStringLiteral("<(/?)([A-Za-z0-9]+)[^>]*>"));

    // Block ends and list items turn into characters before the tag walk, which would drop them
    // without a trace. "<ul><li>A</li><li>B</li></ul>" becomes "<ul>• A\n• B\n</ul>". Line feeds
    // already in the source are kept too, not folded into spaces as a browser does.
    QString text = html;
    text.replace(lineBreak, QStringLiteral("\n"));
    text.replace(itemEnd, QStringLiteral("\n"));
    text.replace(itemStart, QStringLiteral("\u2022 "));
    text.replace(paragraphEnd, QStringLiteral("\n\n"));
    text.replace(divisionEnd, QStringLiteral("\n"));
    // The closing bold tag ends the heading's bold where the heading ends.
    text.replace(headingEnd, QStringLiteral("</b>\n\n"));

    QList<Span> spans;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // The flags are captured by reference, so a span takes the style in force before the tag that
    // ends it. Entities are decoded only now, after the tags were found: "&lt;b&gt;" shows as
    // "<b>" and does not start bold text. Empty pieces between adjacent tags leave no span.
    auto addSpan = [&](QStringView raw) {
        QString shown = unescapeEntities(raw.toString());
        if (!shown.isEmpty())
            spans.append(Span{std::move(shown), bold, italic, underline});
    };

    qsizetype last = 0;
    auto matches = tag.globalMatch(text);
    // Each round adds the text between the previous tag and this one, then applies this tag. "Hi
    // <b>you</b>" gives "Hi " in plain and "you" in bold; the empty rest adds nothing.
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        addSpan(QStringView(text).mid(last, match.capturedStart() - last));
        last = match.capturedEnd();

        // The slash is kept in front of the name, so "</STRONG>" is compared as "/strong". The
        // styles are flags, not counters: one closing tag ends the style however often it was
        // opened.
        const QString name = (match.captured(1) + match.captured(2)).toLower();
        static const QRegularExpression boldOn(QStringLiteral("^(b|strong|h[1-6])$"));
        static const QRegularExpression boldOff(QStringLiteral("^/(b|strong|h[1-6])$"));
        if (boldOn.match(name).hasMatch())
            bold = true;
        else if (boldOff.match(name).hasMatch())
            bold = false;
        else if (name == QLatin1String("i") || name == QLatin1String("em"))
            italic = true;
        else if (name == QLatin1String("/i") || name == QLatin1String("/em"))
            italic = false;
        else if (name == QLatin1String("u"))
            underline = true;
        else if (name == QLatin1String("/u"))
            underline = false;
    }
    // The text after the last tag, or the whole text when there was no tag.
    addSpan(QStringView(text).mid(last));

    // Closing paragraphs leave breaks at the end that would show as blank lines: "<p>A</p>"
    // arrives here as "A\n\n" and leaves as "A".
    if (!spans.isEmpty()) {
        trimLeadingBreaks(spans.first().text);
        trimTrailingBreaks(spans.last().text);
    }
    return spans;
}

FormattedHtmlText::FormattedHtmlText(const QString &html, const Style &style, QWidget *parent)
    : QWidget(parent)
    , spans_(parseHtmlSpans(html))
    , style_(style)
    , document_(new QTextDocument(this))
{
    // Read as a label reads, not as an empty pane.
    static const bool readsAsText = (readAsStaticText(staticMetaObject), true);
    // The static's initialiser makes the call run once, with the first widget of this class; the
    // macro only quiets the unused-variable warning.
    Q_UNUSED(readsAsText);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Wrapping makes the height depend on the width, so layouts have to ask heightForWidth.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    buildDocument();
    // The name is read back from the document, so this has to follow buildDocument.
    setAccessibleName(plainText());
}

FormattedHtmlText::~FormattedHtmlText() = default;

void FormattedHtmlText::buildDocument()
{
    // A document margin would inset the text and add to the measured height.
    document_->setDocumentMargin(0);
    document_->setDefaultFont(style_.font);
    QTextOption option;
    option.setAlignment(Qt::AlignLeading);
    // A word wider than the widget is broken rather than run past its edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document_->setDefaultTextOption(option);

    QTextCursor cursor(document_);
    if (style_.lineHeight > 0) {
        QTextBlockFormat block;
        // A factor of 1.5 on a 14 pixel font fixes each line at 21 pixels.
        block.setLineHeight(style_.lineHeight * Fonts::pixelSize(style_.font), QTextBlockFormat::FixedHeight);
        // Set before any text goes in, because the blocks that line feeds start during insertText
        // take over the current block's format.
        cursor.setBlockFormat(block);
    }
    const QColor color = style_.color.isValid() ? style_.color : palette().color(QPalette::WindowText);
    // Plain text with formats: nothing in the fragment is read as markup here.
    for (const Span &span : std::as_const(spans_)) {
        QTextCharFormat format;
        format.setFont(span.font(style_));
        format.setForeground(color);
        cursor.insertText(span.text, format);
    }
}

QString FormattedHtmlText::plainText() const
{
    return document_->toPlainText();
}

bool FormattedHtmlText::hasHeightForWidth() const
{
    return true;
}

int FormattedHtmlText::heightForWidth(int width) const
{
    // An empty document still measures one line high, so a widget without spans answers zero
    // itself.
    if (spans_.isEmpty())
        return 0;
    // Measuring lays the document out anew at the asked width. The former width is put back, or
    // the next painting could start from a layout made for another size.
    const qreal shown = document_->textWidth();
    document_->setTextWidth(width);
    // Rounded up, so a fraction of a pixel does not cut the last line.
    const int height = int(std::ceil(document_->size().height()));
    document_->setTextWidth(shown);
    return height;
}

QSize FormattedHtmlText::sizeHint() const
{
    if (spans_.isEmpty())
        return {0, 0};
    const qreal shown = document_->textWidth();
    // A width of -1 turns wrapping off, so idealWidth gives the longest line. At 200.2 the hint is
    // 201 wide; at 612.3 it is 480, with the height of the wrapped text.
    document_->setTextWidth(-1);
    const qreal natural = document_->idealWidth();
    document_->setTextWidth(shown);
    // Long texts wrap rather than ask for their whole line.
    const int width = std::min(int(std::ceil(natural)), 480);
    return {width, heightForWidth(width)};
}

QSize FormattedHtmlText::minimumSizeHint() const
{
    return {0, 0};
}

void FormattedHtmlText::resizeEvent(QResizeEvent *event)
{
    document_->setTextWidth(width());
    QWidget::resizeEvent(event);
}

void FormattedHtmlText::paintEvent(QPaintEvent *)
{
    if (spans_.isEmpty())
        return;
    // Setting the width lays the text out again, so it is done only when the two differ.
    if (document_->textWidth() != width())
        document_->setTextWidth(width());
    QPainter painter(this);
    painter.setClipRect(rect());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    document_->documentLayout()->draw(&painter, context);
}

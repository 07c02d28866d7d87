#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

class QTextDocument;

// A small HTML fragment from the service shown as one block of styled text:
// bold, italic and underline are honoured; paragraphs, line breaks, list items
// and headings become line breaks and bullets; a fixed set of entities is
// decoded; every other tag is dropped. The fragment is never handed to a
// rich-text renderer: the text is built span by span as plain text with
// character formats, so nothing in it can load, link or run anything.
class FormattedHtmlText : public QWidget
{
    Q_OBJECT

public:
    struct Style
    {
        QFont font;
        QColor color;
        // Line height as a multiple of the font size; 0 keeps the face's own.
        qreal lineHeight = 0;
    };

    struct Span
    {
        QString text;
        bool bold = false;
        bool italic = false;
        bool underline = false;

        // The base style with this span's weight, slant and decoration.
        QFont font(const Style &base) const;
        bool operator==(const Span &) const = default;
    };

    FormattedHtmlText(const QString &html, const Style &style, QWidget *parent = nullptr);
    ~FormattedHtmlText() override;

    static QList<Span> parseHtmlSpans(const QString &html);
    // Decodes each entity once, left to right: "&amp;lt;" gives "&lt;".
    static QString unescapeEntities(const QString &text);

    const QList<Span> &spans() const { return spans_; }
    // The text as shown.
    QString plainText() const;
    QTextDocument *document() const { return document_; }

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildDocument();

    QList<Span> spans_;
    Style style_;
    QTextDocument *document_;
};

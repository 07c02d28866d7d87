#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>

// Plain text wrapped to at most `maxLines` lines, the last one cut with an
// ellipsis when the text goes on. A reader hears it as a label of the whole
// text.
class LimitedText : public QWidget
{
    Q_OBJECT

public:
    LimitedText(const QString &text, const QFont &font, const QColor &color, int maxLines, QWidget *parent = nullptr);

    QString text() const { return text_; }
    // The lines as drawn at the present width.
    QStringList shownLines() const { return lines(width()); }
    // Also the accessible name, as at construction.
    void setText(const QString &text);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The lines shown at the width, the last one elided when needed.
    QStringList lines(int width) const;
    QStringList laidOut(int width) const;

    QString text_;
    QColor color_;
    int maxLines_;
    // The lines at the last widths asked, for this text and font: a layout
    // asks a card's height at a width many times over, and each time the
    // text was laid out anew.
    struct Kept
    {
        int width = -1;
        QStringList lines;
    };
    mutable std::array<Kept, 4> kept_;
    mutable std::size_t nextKept_ = 0;
    void forget();
};

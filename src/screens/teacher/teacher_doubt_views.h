#pragma once

// What the teacher's doubt list and conversation share: their colours and a
// wrapped plain text with a taller line than a label gives.

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace TeacherDoubtViews {

inline const QColor indigo{0x43, 0x38, 0xCA};
inline const QColor darkSlate{0x1E, 0x29, 0x3B};
inline const QColor slate{0x64, 0x74, 0x8B};
inline const QColor lightGrey{0x94, 0xA3, 0xB8};
inline const QColor border{0xE2, 0xE8, 0xF0};

// Plain text wrapped at word boundaries, each line `lineHeight` times the
// font's size tall. With `maxLines` above 0 the text stops there, the last
// line cut with an ellipsis. Its natural width is the widest paragraph, so a
// box around it shrinks to a short text.
class SpacedText : public QWidget
{
    Q_OBJECT

public:
    SpacedText(const QString &text, const QFont &font, const QColor &color, qreal lineHeight, int maxLines = 0,
               QWidget *parent = nullptr);

    QString text() const { return text_; }
    // Shows another text, as one made with it would.
    void setText(const QString &text);
    // The lines as drawn at the width.
    QStringList lines(int width) const;
    // How many lines the text takes at the width, never fewer than one.
    int lineCount(int width) const;
    int linePitch() const;

    // The height the text needs at the width, without building a widget.
    static int heightFor(const QString &text, const QFont &font, qreal lineHeight, int maxLines, int width);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString text_;
    QColor color_;
    qreal lineHeight_;
    int maxLines_;
};

} // namespace TeacherDoubtViews

#pragma once

#include <QFont>
#include <QLabel>

// A one-line plain-text label that cuts its text with an ellipsis when short
// of room. text() and the accessible name keep the whole text, up to the
// display length (displayText); the tooltip shows it while it is cut.
class ElidedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidedLabel(const QString &text = QString(), QWidget *parent = nullptr);

    void setText(const QString &text);
    // The text as drawn now.
    QString shownText() const;
    bool isElided() const { return shownText() != text(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateTip();
    // The text's room on one line as QLabel tells it, measured once per
    // text and look: QLabel lays its text out three times for its hints
    // whenever it changes, and a list re-binding its cards changes many.
    struct Measure
    {
        QString text;
        QFont font;
        QMargins margins;
        int margin = 0;
        int indent = -1;
        int frame = 0;
        Qt::Alignment alignment;
        // The text's bounding box and the size hint around it.
        QSize box;
        QSize hint;
        bool valid = false;
    };
    const Measure &measure() const;
    // Whether the text is surely drawn whole at the width, without cutting
    // it anew.
    bool fitsWhole(int width) const;

    // The cut text for the width and font it was cut at: paints reuse it.
    mutable QString shown_;
    mutable int shownWidth_ = -1;
    mutable QFont shownFont_;
    mutable Measure measure_;
};

#pragma once

#include "widgets/measured_label.h"

#include <QFont>

// A one-line plain-text label that cuts its text with an ellipsis when short
// of room. text() and the accessible name keep the whole text, up to the
// display length (displayText); the tooltip shows it while it is cut.
class ElidedLabel : public MeasuredLabel
{
    Q_OBJECT

public:
    explicit ElidedLabel(const QString &text = QString(), QWidget *parent = nullptr);

    void setText(const QString &text);
    // The text as drawn now.
    QString shownText() const;
    bool isElided() const { return shownText() != text(); }

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateTip();
    // Whether the text is surely drawn whole at the width, without cutting
    // it anew.
    bool fitsWhole(int width) const;

    // The cut text for the width and font it was cut at: paints reuse it.
    mutable QString shown_;
    mutable int shownWidth_ = -1;
    mutable QFont shownFont_;
};

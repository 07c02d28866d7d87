#pragma once

#include <QPushButton>

// A push button whose text is cut with an ellipsis to the width it is given,
// so a long text from the service never holds the window wider than it is.
// text() and the reader's name keep the whole text; the tooltip shows it
// while it is cut.
class ElidedButton : public QPushButton
{
    Q_OBJECT

public:
    explicit ElidedButton(const QString &text = QString(), QWidget *parent = nullptr);

    void setText(const QString &text);
    // The text as drawn now.
    QString shownText() const;
    bool isElided() const { return shownText() != text(); }

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The room the button's icon, padding and border leave for its text.
    int textRoom(int width) const;
    void updateTip();
};

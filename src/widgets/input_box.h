#pragma once

#include <QColor>
#include <QFrame>

class QHBoxLayout;

// Colours of an input box in its idle, focused and error states.
struct InputLook
{
    QColor fill;
    QColor errorFill;
    QColor border;
    QColor focusBorder;
    QColor errorBorder;
    qreal focusWidth = 1.5;
    qreal errorFocusWidth = 1.5;
};

// A rounded, filled outline around an editor and its icons, drawn by focus
// and error state. Clicks anywhere in it go to the editor.
class InputBox : public QFrame
{
    Q_OBJECT

public:
    explicit InputBox(InputLook look, QWidget *parent = nullptr);

    // The row that holds the editor and whatever stands beside it.
    QHBoxLayout *row() const { return row_; }
    // The editor that takes the focus for the box.
    void setEditor(QWidget *editor);
    void setError(bool error);
    bool hasError() const { return error_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool focused() const;

    InputLook look_;
    QHBoxLayout *row_;
    QWidget *editor_ = nullptr;
    bool error_ = false;
};

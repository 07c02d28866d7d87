#pragma once

#include <QLineEdit>

// The theme's input field with a floating label: the label stands in the
// field while it is empty and unfocused, and moves onto the top border,
// smaller, when the field is focused or filled. The hint shows only while the
// label floats. The look (fill, padding, outline by state, the room above
// the outline) comes from the application style; setError(true) draws the
// error outline.
class TextField : public QLineEdit
{
    Q_OBJECT

public:
    explicit TextField(const QString &label = QString(), QWidget *parent = nullptr);

    QString label() const { return label_; }
    void setLabel(const QString &label);
    QString hint() const { return hint_; }
    void setHint(const QString &hint);

    bool hasError() const;
    void setError(bool error);

    bool labelFloats() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void updatePlaceholder();

    QString label_;
    QString hint_;
};

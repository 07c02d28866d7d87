#pragma once

#include <QLineEdit>
#include <QString>

class QAction;

// A search input with a search icon in front. Enter or the icon submits; the
// clear cross at its end shows only when the page asks for it (after a load,
// while the field holds text), goes when the field is emptied, and empties
// the field and submits.
class SearchField : public QLineEdit
{
    Q_OBJECT

public:
    explicit SearchField(const QString &hint, QWidget *parent = nullptr);

    // The trimmed text.
    QString query() const { return text().trimmed(); }
    // Shows the clear cross while the field holds text.
    void updateClear();
    QAction *clearAction() const { return clear_; }

Q_SIGNALS:
    void submitted();

private:
    QAction *clear_;
};

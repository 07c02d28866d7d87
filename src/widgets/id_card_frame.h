#pragma once

// The blue identity card of the profile pages: its shadow and gradient, the
// brand line with the card's pill, the avatar at the head of the person row,
// and the faint rule under that row. The cards add their texts and facts.

#include <QWidget>

class AvatarBox;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

class IdCardFrame : public QWidget
{
    Q_OBJECT

public:
    IdCardFrame(const QString &brand, const QString &badge, QWidget *parent = nullptr);

    AvatarBox *avatar() const { return avatar_; }

protected:
    // The card's column, where the facts go below the rule.
    QVBoxLayout *lines() const { return lines_; }
    // The row after the avatar, where the person's texts go.
    QHBoxLayout *person() const { return person_; }
    // A fact's upper-case caption in pale blue.
    static QLabel *caption(const QString &text);

    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *lines_;
    QHBoxLayout *person_;
    AvatarBox *avatar_;
};

#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class BusyButton;
class QLineEdit;

// The spacing and type of a PinCard, as its page gives them.
struct PinCardLook
{
    QFont titleFont;
    // Above the divider, below it, between the fields and above the button.
    int headGap = 0;
    int dividerGap = 0;
    int fieldGap = 0;
    int buttonGap = 0;
    // The inputs' type; the PIN input's own unless given.
    std::optional<QFont> inputFont;
};

// A settings page's PIN change: its title and note over a divider, the
// current, new and confirmed PIN under their captions, and the page's button
// that sends them. What is checked and sent is the page's.
class PinCard : public QWidget
{
    Q_OBJECT

public:
    // `captions` names the current, new and confirmed PIN, in that order.
    PinCard(const QString &title, const QString &note, const QStringList &captions, BusyButton *button,
            const PinCardLook &look, QWidget *parent = nullptr);

    QLineEdit *currentPin() const { return current_; }
    QLineEdit *newPin() const { return next_; }
    QLineEdit *confirmedPin() const { return confirmed_; }
    BusyButton *button() const { return button_; }
    // Empties the three inputs.
    void clear();
    // Tab goes from `before` through the inputs and the button to `after`.
    void chainTabs(QWidget *before, QWidget *after) const;

private:
    QLineEdit *current_;
    QLineEdit *next_;
    QLineEdit *confirmed_;
    BusyButton *button_;
};

#pragma once

#include "models/student_payments.h"
#include "widgets/card_grid.h"
#include "widgets/card_list_model.h"

// The enrolled courses of the payments page, one card each, two abreast from
// 720 pixels: what was bought, when and for how much, with "Go to Course"
// and "Receipt". It stands in the page as tall as its cards, up to the
// page's visible height, and makes only the cards near the view; cards that
// leave the view show the enrolments that come into it.
class SubscriptionGrid : public CardGrid
{
    Q_OBJECT

public:
    SubscriptionGrid(QList<StudentEnrollment> enrollments, QList<StudentOrder> orders, QWidget *parent = nullptr);

    static constexpr int cardHeight = 260;

Q_SIGNALS:
    // "Go to Course" on a card: its course's id, empty when it names none.
    void courseChosen(const QString &courseId);
    // "Receipt" on a card: its own order, or one made of the card's facts.
    void receiptChosen(const StudentOrder &order);

private:
    class Cards;

    QWidget *makeCard(int index, QWidget *parent);
    void bindCard(int index, QWidget *card) const;

    CardRecords<StudentEnrollment> enrollments_{nullptr};
    QList<StudentOrder> orders_;
};

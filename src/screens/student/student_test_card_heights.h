#pragma once

#include "models/test_model.h"
#include "screens/student/student_test_card.h"
#include "widgets/line_heights.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <vector>

// The heights of a list's test cards at a card width, known without making
// the cards, as a grid needs them for every row of any length of list. A
// card's height follows from a few things: which parts it shows, the lines
// of its title, whether its footer stacks, and the height of the lines its
// service texts take (a script the font lacks comes in taller). Those are
// read once per test through the kit's LineHeights, most of them without
// laying a text out, and StudentTestCard::heightOf adds them up as the
// card's layouts do.
class StudentTestCardHeights
{
public:
    explicit StudentTestCardHeights(QList<TestModel> tests);
    ~StudentTestCardHeights();

    int count() const { return int(tests_.size()); }
    int at(int index, int cardWidth);
    // The tallest of the cards first to last.
    int tallest(int first, int last, int cardWidth);

private:
    struct Test;

    Test &test(int index);
    int titleHeight(Test &test, int cardWidth);
    bool stacks(int index, Test &test, int cardWidth);
    int footerEndWidth(int kind);

    QList<TestModel> tests_;
    std::vector<Test> read_;
    // Looked up once: the footers' dates are shown in it.
    QTimeZone userZone_;
    // In the fonts of the card's labels.
    LineHeights course_;
    LineHeights instructor_;
    LineHeights titles_;
    LineHeights footers_;
    LineHeights footerPills_;
    StudentTestCard::Lines lines_;
    // By footer kind (state and certificate): the width of its actions.
    QHash<int, int> endWidths_;
    // The lines' heights by the texts they are made of, known by where the
    // records keep them: a list's rows share one copy of each text they
    // repeat (a teacher, a subject, a course), so most rows find theirs.
    using TextKey = std::pair<const QChar *, qsizetype>;
    QHash<std::pair<TextKey, TextKey>, int> instructorHeights_;
    QHash<TextKey, int> courseHeights_;
};

#include "screens/student/student_test_card_heights.h"

#include "screens/student/student_test_card.h"
#include "screens/student/student_tests_rules.h"
#include "widgets/display_text.h"
#include "widgets/elided_label.h"
#include "widgets/limited_text.h"
#include "widgets/responsive_row.h"

#include <QLabel>

#include <algorithm>
#include <memory>

namespace {

enum Part { schedulePart = 1 << 4, pillPart = 1 << 5, stackedPart = 1 << 6 };

// The font of a label as the card makes it.
template<typename Label>
QFont fontOf(Label *(*make)())
{
    const std::unique_ptr<Label> label(make());
    return label->font();
}

} // namespace

struct StudentTestCardHeights::Test
{
    bool read = false;
    // The footer's kind (its state and whether it offers the certificate)
    // and the parts shown.
    int kind = 0;
    int parts = 0;
    int course = 0;
    int instructor = 0;
    // The title as shown, kept beside the rest: a grid asking at a new width
    // reads no record (read from 100,000 records, the heights at a new width
    // took about 15 ms more in bench_card_grids).
    QString shownTitle;
    // The widths the texts stay within on one line (LineHeights::widthBound).
    qreal footerBound = -1;
    qsizetype footerLength = 0;
    qreal titleBound = -1;
    // The last answers, for the width the grid asks at.
    int titleWidth = -1;
    int title = 0;
    int width = -1;
    int height = 0;
};

size_t qHash(const StudentTestCardHeights::Key &key, size_t seed)
{
    return qHashMulti(seed, key.width, key.title, key.course, key.instructor, key.parts);
}

StudentTestCardHeights::StudentTestCardHeights(QList<TestModel> tests)
    : tests_(std::move(tests))
    , read_(tests_.size())
    , userZone_(QTimeZone::systemTimeZone())
    , course_(fontOf(&StudentTestCard::makeCourse))
    , instructor_(fontOf(&StudentTestCard::makeInstructor))
    , titles_(fontOf(&StudentTestCard::makeTitle))
    , footers_(StudentTestCard::footerFont())
{
}

StudentTestCardHeights::~StudentTestCardHeights() = default;

StudentTestCardHeights::Test &StudentTestCardHeights::test(int index)
{
    Test &test = read_[size_t(index)];
    if (test.read)
        return test;
    test.read = true;
    const TestModel &model = tests_.at(index);
    test.kind = StudentTestCard::kindOf(model);
    test.parts = test.kind | (TestsRules::hasSchedule(model) ? schedulePart : 0) | (model.hasNegativeMarking ? pillPart : 0);
    // Texts held in one place are the same texts, and the records keep
    // them for as long as this does.
    const auto key = [](const QString &text) { return TextKey{text.constData(), text.size()}; };
    const TextKey courseKey = key(model.courseTitle);
    auto course = courseHeights_.constFind(courseKey);
    if (course == courseHeights_.constEnd())
        course = courseHeights_.insert(courseKey, course_.plain(displayText(TestsRules::courseChip(model))));
    test.course = *course;
    // A test without a teacher's name shows the default, one text for all.
    const std::pair instructorKey{model.teacherName ? key(*model.teacherName) : TextKey{}, key(model.subject)};
    auto instructor = instructorHeights_.constFind(instructorKey);
    if (instructor == instructorHeights_.constEnd())
        instructor = instructorHeights_.insert(instructorKey, instructor_.plain(displayText(TestsRules::instructorLine(model))));
    test.instructor = *instructor;
    const QString footer = TestsRules::footerText(model, userZone_);
    test.footerBound = footers_.widthBound(footer);
    test.footerLength = footer.size();
    test.shownTitle = displayText(model.title);
    test.titleBound = titles_.widthBound(test.shownTitle);
    return test;
}

int StudentTestCardHeights::titleHeight(Test &test, int cardWidth)
{
    const int width = cardWidth - StudentTestCard::bodyInset;
    if (test.titleWidth != width) {
        test.titleWidth = width;
        // At most two lines, as the card's title shows it.
        test.title = titles_.limited(test.shownTitle, test.titleBound, width, 2);
    }
    return test.title;
}

bool StudentTestCardHeights::stacks(int index, Test &test, int cardWidth)
{
    // As the card's footer row decides it: the state's text whole beside the actions.
    const auto state = TestsRules::Footer(test.kind / 2);
    const int room = cardWidth - StudentTestCard::footerInset;
    const int beside = room - StudentTestCard::footerFrom(state, 0, footerEndWidth(index, test.kind));
    if (const std::optional<bool> within = footers_.surelyWithin(test.footerBound, test.footerLength, beside))
        return !*within;
    return footers_.advance(TestsRules::footerText(tests_.at(index), userZone_)) > beside;
}

int StudentTestCardHeights::footerEndWidth(int index, int kind)
{
    if (auto found = endWidths_.constFind(kind); found != endWidths_.constEnd())
        return *found;
    const StudentTestCard card(tests_.at(index));
    return *endWidths_.insert(kind, card.footerEnd_->sizeHint().width());
}

int StudentTestCardHeights::at(int index, int cardWidth)
{
    Test &test = this->test(index);
    if (test.width == cardWidth)
        return test.height;
    const Key key{cardWidth, titleHeight(test, cardWidth), test.course, test.instructor,
                  test.parts | (stacks(index, test, cardWidth) ? stackedPart : 0)};
    auto found = heights_.constFind(key);
    if (found == heights_.constEnd()) {
        // The first card of its kind at this width, laid out as the grid will.
        StudentTestCard card(tests_.at(index));
        card.ensurePolished();
        card.footerRow_->arrange(cardWidth - StudentTestCard::footerInset);
        // As a layout asks it: without a title nothing in it wraps.
        found = heights_.insert(key, card.hasHeightForWidth() ? card.heightForWidth(cardWidth) : card.sizeHint().height());
    }
    test.width = cardWidth;
    test.height = *found;
    return test.height;
}

int StudentTestCardHeights::tallest(int first, int last, int cardWidth)
{
    int height = 0;
    for (int index = first; index <= last; ++index)
        height = std::max(height, at(index, cardWidth));
    return height;
}

#include "screens/student/student_test_card_heights.h"

#include "screens/student/student_test_card.h"
#include "screens/student/student_tests_rules.h"
#include "widgets/display_text.h"

#include <algorithm>

namespace {

enum Part { schedulePart = 1 << 4, pillPart = 1 << 5 };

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

StudentTestCardHeights::StudentTestCardHeights(QList<TestModel> tests)
    : tests_(std::move(tests))
    , read_(tests_.size())
    , userZone_(QTimeZone::systemTimeZone())
    , course_(StudentTestCard::courseFont())
    , instructor_(StudentTestCard::instructorFont())
    , titles_(StudentTestCard::titleFont())
    , footers_(StudentTestCard::footerFont())
    , footerPills_(StudentTestCard::footerPillFont())
{
    const auto line = [](const QFont &font) { return LineHeights(font).lineHeight(); };
    lines_.badge = line(StudentTestCard::badgeFont());
    lines_.duration = line(StudentTestCard::durationFont());
    lines_.schedule = line(StudentTestCard::scheduleFont());
    lines_.caption = line(StudentTestCard::captionFont());
    lines_.figure = line(StudentTestCard::figureFont());
    lines_.negativeCaption = line(StudentTestCard::negativeCaptionFont());
    lines_.negativeValue = line(StudentTestCard::negativeValueFont());
    lines_.negativePill = line(StudentTestCard::negativePillFont());
    lines_.footer = footers_.lineHeight();
    lines_.footerPill = footerPills_.lineHeight();
    lines_.button = line(StudentTestCard::buttonFont());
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
    const int beside = room - StudentTestCard::footerFrom(state, 0, footerEndWidth(test.kind));
    if (const std::optional<bool> within = footers_.surelyWithin(test.footerBound, test.footerLength, beside))
        return !*within;
    return footers_.advance(TestsRules::footerText(tests_.at(index), userZone_)) > beside;
}

int StudentTestCardHeights::footerEndWidth(int kind)
{
    if (auto found = endWidths_.constFind(kind); found != endWidths_.constEnd())
        return *found;
    return *endWidths_.insert(kind, StudentTestCard::footerEndWidth(kind, footerPills_, QFontMetrics(StudentTestCard::buttonFont())));
}

int StudentTestCardHeights::at(int index, int cardWidth)
{
    Test &test = this->test(index);
    if (test.width == cardWidth)
        return test.height;
    StudentTestCard::Shape shape;
    shape.kind = test.kind;
    shape.schedule = test.parts & schedulePart;
    shape.negativePill = test.parts & pillPart;
    shape.stacked = stacks(index, test, cardWidth);
    shape.course = test.course;
    shape.title = titleHeight(test, cardWidth);
    shape.instructor = test.instructor;
    test.width = cardWidth;
    test.height = StudentTestCard::heightOf(shape, lines_);
    return test.height;
}

int StudentTestCardHeights::tallest(int first, int last, int cardWidth)
{
    int height = 0;
    for (int index = first; index <= last; ++index)
        height = std::max(height, at(index, cardWidth));
    return height;
}

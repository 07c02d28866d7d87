#include "screens/student/student_test_card_heights.h"

#include "screens/student/student_test_card.h"
#include "screens/student/student_tests_rules.h"
#include "widgets/display_text.h"
#include "widgets/elided_label.h"
#include "widgets/limited_text.h"
#include "widgets/responsive_row.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QRawFont>

#include <algorithm>
#include <cmath>

namespace TestCardHeightsDetail {

// What one font draws of a text, read once per character: whether it has
// each glyph itself (a line of such text stands at the font's own height),
// and the text's width as the sum of its characters' advances, which the
// laid-out width differs from by kerning only.
class Glyphs
{
public:
    explicit Glyphs(const QFont &font)
        : raw_(QRawFont::fromFont(font))
        , metrics_(font)
        , owned_(0x10000, -1)
        , advances_(0x10000, -1)
    {
    }

    // Invisible format characters (the marks that isolate a service text)
    // pass where `formats` says so.
    bool owns(QStringView text, bool formats)
    {
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (c.isSurrogate() || u < 0x20 || (u >= 0x7F && u < 0xA0))
                return false;
            // Line and paragraph separators break the line.
            if (u >= 0x2000 && (c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph))
                return false;
            qint8 &owned = owned_[u];
            if (owned < 0)
                owned = raw_.supportsCharacter(c) ? 1 : 0;
            if (!owned && !(formats && c.category() == QChar::Other_Format))
                return false;
        }
        return true;
    }

    qreal estimate(QStringView text)
    {
        qreal sum = 0;
        for (const QChar c : text)
            sum += advance(c);
        return sum;
    }

    qreal advance(QChar c)
    {
        float &advance = advances_[c.unicode()];
        if (advance < 0)
            advance = float(metrics_.horizontalAdvance(c));
        return advance;
    }

private:
    QRawFont raw_;
    QFontMetricsF metrics_;
    std::vector<qint8> owned_;
    std::vector<float> advances_;
};

// A one-line label of the card: the height of the line each text takes.
struct Line
{
    explicit Line(QLabel *label)
        : probe(label)
        , glyphs(label->font())
    {
        probe->setText(QStringLiteral("A"));
        own = probe->sizeHint().height();
    }

    int height(const QString &text)
    {
        const QString shown = displayText(text);
        if (glyphs.owns(shown, true))
            return own;
        if (auto found = measured.constFind(shown); found != measured.constEnd())
            return *found;
        probe->setText(shown);
        const int height = probe->sizeHint().height();
        measured.insert(shown, height);
        return height;
    }

    std::unique_ptr<QLabel> probe;
    Glyphs glyphs;
    int own = 0;
    QHash<QString, int> measured;
};

} // namespace TestCardHeightsDetail

using TestCardHeightsDetail::Glyphs;
using TestCardHeightsDetail::Line;

namespace {

// Kerning moves a laid-out text from the sum of its advances by a few
// pixels at most: wider by under 2, narrower by under a tenth.
int widest(qreal estimate)
{
    return int(std::ceil(estimate * 1.02 + 2));
}

int narrowest(qreal estimate)
{
    return int(std::floor(estimate * 0.88 - 2));
}

enum Part { schedulePart = 1 << 4, pillPart = 1 << 5, stackedPart = 1 << 6 };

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
    bool footerOwned = false;
    qreal footerEstimate = 0;
    bool titleOwned = false;
    qreal titleEstimate = 0;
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
    , course_(std::make_unique<Line>(StudentTestCard::makeCourse()))
    , instructor_(std::make_unique<Line>(StudentTestCard::makeInstructor()))
    , title_(StudentTestCard::makeTitle())
    , titleGlyphs_(std::make_unique<Glyphs>(title_->font()))
    , footerGlyphs_(std::make_unique<Glyphs>(StudentTestCard::footerFont()))
{
    title_->setText(QStringLiteral("A"));
    titleLine_ = title_->heightForWidth(QWIDGETSIZE_MAX / 2);
    title_->setText(QStringLiteral("A A"));
    titleLines_ = title_->heightForWidth(1);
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
        course = courseHeights_.insert(courseKey, course_->height(TestsRules::courseChip(model)));
    test.course = *course;
    // A test without a teacher's name shows the default, one text for all.
    const std::pair instructorKey{model.teacherName ? key(*model.teacherName) : TextKey{}, key(model.subject)};
    auto instructor = instructorHeights_.constFind(instructorKey);
    if (instructor == instructorHeights_.constEnd())
        instructor = instructorHeights_.insert(instructorKey, instructor_->height(TestsRules::instructorLine(model)));
    test.instructor = *instructor;
    const QString footer = TestsRules::footerText(model, userZone_);
    test.footerOwned = footerGlyphs_->owns(footer, false);
    test.footerEstimate = test.footerOwned ? footerGlyphs_->estimate(footer) : 0;
    const QString title = displayText(model.title);
    test.titleOwned = !title.isEmpty() && titleGlyphs_->owns(title, false);
    test.titleEstimate = test.titleOwned ? titleGlyphs_->estimate(title) : 0;
    return test;
}

int StudentTestCardHeights::titleHeight(int index, Test &test, int cardWidth)
{
    const int width = cardWidth - StudentTestCard::bodyInset;
    if (test.titleWidth == width)
        return test.title;
    test.titleWidth = width;
    // A title that surely fits takes one line, one that surely takes two
    // takes two; any other is laid out.
    if (test.titleOwned && widest(test.titleEstimate) <= width) {
        test.title = titleLine_;
        return test.title;
    }
    const QString title = displayText(tests_.at(index).title);
    if (test.titleOwned && twoLines(title, test.titleEstimate, width)) {
        test.title = titleLines_;
        return test.title;
    }
    if (title_->text() != title)
        title_->setText(title);
    test.title = title_->heightForWidth(width);
    return test.title;
}

bool StudentTestCardHeights::twoLines(const QString &title, qreal estimate, int width)
{
    if (narrowest(estimate) <= width)
        return false;
    // The lines are filled one after the other, so two do if the title can
    // be cut at a space into two parts that each surely fit.
    qreal before = 0;
    for (const QChar c : title) {
        if (c == u' ') {
            if (widest(before) > width)
                return false;
            if (widest(estimate - before - titleGlyphs_->advance(c)) <= width)
                return true;
        }
        before += titleGlyphs_->advance(c);
    }
    return false;
}

bool StudentTestCardHeights::stacks(int index, Test &test, int cardWidth)
{
    // As the card's footer row decides it: the state's text whole beside the actions.
    const auto state = TestsRules::Footer(test.kind / 2);
    const int room = cardWidth - StudentTestCard::footerInset;
    const int rest = StudentTestCard::footerFrom(state, 0, footerEndWidth(index, test.kind));
    if (test.footerOwned) {
        if (room >= rest + widest(test.footerEstimate))
            return false;
        if (room < rest + narrowest(test.footerEstimate))
            return true;
    }
    const QString text = TestsRules::footerText(tests_.at(index), userZone_);
    auto found = footerAdvances_.constFind(text);
    if (found == footerAdvances_.constEnd())
        found = footerAdvances_.insert(text, QFontMetrics(StudentTestCard::footerFont()).horizontalAdvance(text));
    return room < rest + *found;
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
    const Key key{cardWidth, titleHeight(index, test, cardWidth), test.course, test.instructor,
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
